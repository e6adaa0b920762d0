// try_rot13: the ROT13_MAP image of the text when it holds strictly more keywords than the
// text; equal counts keep the input. Only ASCII letters change. ROT13_MAP moves each of the
// 52 letters 13 places, case kept: it is the back-shift by 13.
// Tested by tests/cpp/text_normalizer/steps/ciphers_test.cc.
#include "text_normalizer/steps/cipher_trials.h"
#include "text_normalizer/steps/ciphers.h"

namespace qsr::text_normalizer {

LetterCipher rot13_trial(CipherKeywordCounts& counts, LetterCipher applied) {
  const LetterCipher deciphered = applied.then(LetterCipher::back_shift(13));
  return counts.of(deciphered) > counts.of(applied) ? deciphered : applied;
}

std::string try_rot13(std::string_view text) {
  if (!has_ascii_letter(text)) return std::string(text);
  CipherKeywordCounts counts(text);
  return apply_cipher(text, rot13_trial(counts, LetterCipher::back_shift(0)));
}

}  // namespace qsr::text_normalizer
