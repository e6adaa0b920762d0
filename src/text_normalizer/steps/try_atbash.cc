// try_atbash: the atbash image of the text (a<->z, b<->y, ..., case kept) when it holds
// strictly more keywords than the text; equal counts keep the input. Only ASCII letters
// change.
// Tested by tests/cpp/text_normalizer/steps/ciphers_test.cc.
#include "text_normalizer/steps/cipher_trials.h"
#include "text_normalizer/steps/ciphers.h"

namespace qsr::text_normalizer {

LetterCipher atbash_trial(CipherKeywordCounts& counts, LetterCipher applied) {
  const LetterCipher deciphered = applied.then(kAtbash);
  return counts.of(deciphered) > counts.of(applied) ? deciphered : applied;
}

std::string try_atbash(std::string_view text) {
  if (!has_ascii_letter(text)) return std::string(text);
  CipherKeywordCounts counts(text);
  return apply_cipher(text, atbash_trial(counts, LetterCipher::back_shift(0)));
}

}  // namespace qsr::text_normalizer
