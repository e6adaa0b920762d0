// The rules of the three cipher trials, on the keyword counts of one text: each takes the
// cipher applied to the text so far and returns it, followed by the trial's own cipher when
// the trial keeps that. Chained, they give steps 11 to 13 (try_ciphers) from one count of the
// text.
//
// Tested by tests/cpp/text_normalizer/steps/ciphers_test.cc.
#ifndef QSR_TEXT_NORMALIZER_STEPS_CIPHER_TRIALS_H_
#define QSR_TEXT_NORMALIZER_STEPS_CIPHER_TRIALS_H_

#include "text_normalizer/steps/cipher_keyword_counts.h"
#include "text_normalizer/steps/letter_substitution.h"

namespace qsr::text_normalizer {

// Step 11: applied then ROT13, when that holds more keywords than applied.
LetterCipher rot13_trial(CipherKeywordCounts& counts, LetterCipher applied);
// Step 12: applied then atbash, when that holds more keywords than applied.
LetterCipher atbash_trial(CipherKeywordCounts& counts, LetterCipher applied);
// Step 13: applied then the first back-shift by 1..25 with the most keywords, when it holds
// any.
LetterCipher caesar_trial(CipherKeywordCounts& counts, LetterCipher applied);

}  // namespace qsr::text_normalizer

#endif  // QSR_TEXT_NORMALIZER_STEPS_CIPHER_TRIALS_H_
