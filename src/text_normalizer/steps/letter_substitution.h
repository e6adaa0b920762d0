// Letter substitutions for the cipher trials: permutations of the 26 ASCII letters that keep
// case and leave every other char alone, and the ciphers the trials try, which form a closed
// family: with letters as numbers 0..25, the back-shifts x -> x - s and the mirrors
// x -> c - x (mod 26). ROT13 is the back-shift by 13, atbash the mirror with c = 25. Constant
// values.
//
// Tested by tests/cpp/text_normalizer/steps/ciphers_test.cc.
#ifndef QSR_TEXT_NORMALIZER_STEPS_LETTER_SUBSTITUTION_H_
#define QSR_TEXT_NORMALIZER_STEPS_LETTER_SUBSTITUTION_H_

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "common/scratch_memory.h"

namespace qsr::text_normalizer {

// sub[i]: the lower-case letter that 'a' + i becomes; 'A' + i becomes its capital. Every
// letter appears once (a permutation).
using LetterSubstitution = std::array<char, 26>;

class LetterCipher {
 public:
  // x -> x - s: a Caesar cipher by s undone. back_shift(0) changes nothing.
  static constexpr LetterCipher back_shift(int s) { return LetterCipher(false, s); }
  // x -> c - x.
  static constexpr LetterCipher mirror(int c) { return LetterCipher(true, c); }

  bool is_mirror() const { return mirror_; }
  int amount() const { return amount_; }  // s or c, 0..25

  // This cipher, then `next`.
  constexpr LetterCipher then(LetterCipher next) const {
    if (!next.mirror_) {
      return LetterCipher(mirror_, mirror_ ? amount_ - next.amount_ : amount_ + next.amount_);
    }
    return LetterCipher(!mirror_, mirror_ ? amount_ - next.amount_ : next.amount_ + amount_);
  }

  constexpr LetterSubstitution substitution() const {
    LetterSubstitution sub{};
    for (int i = 0; i < 26; ++i) {
      int to = mirror_ ? amount_ - i : i - amount_;
      sub[static_cast<size_t>(i)] = static_cast<char>('a' + (to % 26 + 26) % 26);
    }
    return sub;
  }

  bool operator==(const LetterCipher&) const = default;

 private:
  constexpr LetterCipher(bool mirror, int amount)
      : mirror_(mirror), amount_((amount % 26 + 26) % 26) {}

  bool mirror_;
  int amount_;
};

inline constexpr LetterCipher kAtbash = LetterCipher::mirror(25);

// text with every ASCII letter substituted.
ScratchString apply_substitution(std::string_view text, const LetterSubstitution& sub);
// text under cipher; a copy of text under back_shift(0).
ScratchString apply_cipher(std::string_view text, LetterCipher cipher);

// Whether text holds any ASCII letter (without one, every substitution is the identity).
bool has_ascii_letter(std::string_view text);

}  // namespace qsr::text_normalizer

#endif  // QSR_TEXT_NORMALIZER_STEPS_LETTER_SUBSTITUTION_H_
