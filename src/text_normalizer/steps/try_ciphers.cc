// try_ciphers: steps 11 to 13 in one call. The three trials only ever apply ciphers of one
// family, so the text after each is the input under one cipher, and every count they ask for
// is the count of the input under a cipher: one scan of the input answers them all.
// Tested by tests/cpp/text_normalizer/steps/ciphers_test.cc.
#include "text_normalizer/steps/cipher_trials.h"
#include "text_normalizer/steps/ciphers.h"

namespace qsr::text_normalizer {

std::string try_ciphers(std::string_view text) {
  if (!has_ascii_letter(text)) return std::string(text);
  CipherKeywordCounts counts(text);
  LetterCipher applied = LetterCipher::back_shift(0);
  applied = rot13_trial(counts, applied);
  applied = atbash_trial(counts, applied);
  applied = caesar_trial(counts, applied);
  return apply_cipher(text, applied);
}

}  // namespace qsr::text_normalizer
