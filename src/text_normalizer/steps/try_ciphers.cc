// try_ciphers: steps 11 to 13 in one call. The three trials only ever apply ciphers of one
// family, so the text after each is the input under one cipher, and every count they ask for
// is the count of the input under a cipher: one scan of the input answers them all.
// ROT13_MAP moves each of the 52 letters 13 places, case kept: it is the back-shift by 13.
//
// Tested by tests/cpp/text_normalizer/steps/ciphers_test.cc.
#include "text_normalizer/steps/cipher_trials.h"
#include "text_normalizer/steps/ciphers.h"

namespace qsr::text_normalizer {

LetterCipher rot13_trial(CipherKeywordCounts& counts, LetterCipher applied) {
  const LetterCipher deciphered = applied.then(LetterCipher::back_shift(13));
  return counts.of(deciphered) > counts.of(applied) ? deciphered : applied;
}

LetterCipher atbash_trial(CipherKeywordCounts& counts, LetterCipher applied) {
  const LetterCipher deciphered = applied.then(kAtbash);
  return counts.of(deciphered) > counts.of(applied) ? deciphered : applied;
}

LetterCipher caesar_trial(CipherKeywordCounts& counts, LetterCipher applied) {
  LetterCipher best = applied;
  size_t best_count = 0;
  for (int s = 1; s < 26; ++s) {
    const LetterCipher shifted = applied.then(LetterCipher::back_shift(s));
    const size_t count = counts.of(shifted);
    if (count > best_count) {
      best_count = count;
      best = shifted;
    }
  }
  return best;
}

ScratchString try_ciphers(std::string_view text) {
  // Without a letter every cipher gives the input itself.
  if (!has_ascii_letter(text)) return ScratchString(text);
  CipherKeywordCounts counts(text);
  LetterCipher applied = LetterCipher::back_shift(0);
  applied = rot13_trial(counts, applied);
  applied = atbash_trial(counts, applied);
  applied = caesar_trial(counts, applied);
  return apply_cipher(text, applied);
}

}  // namespace qsr::text_normalizer
