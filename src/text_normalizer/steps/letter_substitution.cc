// Applying a letter substitution or cipher.
// Tested by tests/cpp/text_normalizer/steps/ciphers_test.cc.
#include "text_normalizer/steps/letter_substitution.h"

namespace qsr::text_normalizer {

ScratchString apply_substitution(std::string_view text, const LetterSubstitution& sub) {
  ScratchString out(text);
  for (char& ch : out) {
    if (ch >= 'a' && ch <= 'z') {
      ch = sub[static_cast<size_t>(ch - 'a')];
    } else if (ch >= 'A' && ch <= 'Z') {
      // The table holds lower-case letters only, so the result is shifted back to a capital: under
      // kAtbash, 'C' reads sub[2], 'x', and becomes 'X'.
      ch = static_cast<char>(sub[static_cast<size_t>(ch - 'A')] - 'a' + 'A');
    }
  }
  return out;
}

ScratchString apply_cipher(std::string_view text, LetterCipher cipher) {
  // Amounts are reduced mod 26, so back_shift(26) also returns here, while mirror(0) compares
  // unequal and is applied.
  if (cipher == LetterCipher::back_shift(0)) return ScratchString(text);
  return apply_substitution(text, cipher.substitution());
}

bool has_ascii_letter(std::string_view text) {
  for (char ch : text) {
    // Setting bit 0x20 folds capitals onto lower case; '@' and '[' become '`' and '{', just
    // outside the range.
    if ((ch | 0x20) >= 'a' && (ch | 0x20) <= 'z') return true;
  }
  return false;
}

}  // namespace qsr::text_normalizer
