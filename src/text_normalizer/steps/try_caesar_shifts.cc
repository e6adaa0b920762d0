// try_caesar_shifts: tries the back-shifts by 1 to 25 in order and keeps the first one with
// the highest keyword count, provided that count is above zero. The input's own count is
// never weighed, so a shift that finds one keyword beats an input holding several.
// Tested by tests/cpp/text_normalizer/steps/ciphers_test.cc.
#include "text_normalizer/steps/cipher_trials.h"
#include "text_normalizer/steps/ciphers.h"

namespace qsr::text_normalizer {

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

std::string try_caesar_shifts(std::string_view text) {
  // Without a letter every shift is the input itself.
  if (!has_ascii_letter(text)) return std::string(text);
  CipherKeywordCounts counts(text);
  return apply_cipher(text, caesar_trial(counts, LetterCipher::back_shift(0)));
}

}  // namespace qsr::text_normalizer
