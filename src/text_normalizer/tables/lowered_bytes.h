// One byte per char for what the char turns into when its text is lower-cased, as far as the
// scans for the ASCII entries of the word lists and the plausibility counts (words, vowels,
// letters) can tell. They see only the ASCII chars of a lower-cased text and whether each
// other char is White_Space, so the whole full Unicode mapping comes down to five cases:
// an ASCII char lower-cases to its small letter; U+0130 to "i" U+0307; the Kelvin sign to "k";
// any other char to non-ASCII chars (one or more, without a word break: Final_Sigma only
// chooses between two of them) that are White_Space exactly when it is.
//
// The stand-in bytes never occur in UTF-8, so a scan that reads them can read raw lower-cased
// text too. Everything here is constant; callers pass texts borrowed for the call.
//
// Tested by tests/cpp/text_normalizer/tables/lowered_bytes_test.cc.
#ifndef QSR_TEXT_NORMALIZER_TABLES_LOWERED_BYTES_H_
#define QSR_TEXT_NORMALIZER_TABLES_LOWERED_BYTES_H_

#include <string_view>

#include "common/unicode.h"
#include "common/utf8.h"

namespace qsr::text_normalizer {

inline constexpr unsigned char kLoweredOther = 0xF5;       // non-ASCII, not White_Space
inline constexpr unsigned char kLoweredOtherSpace = 0xF6;  // non-ASCII White_Space
inline constexpr unsigned char kLoweredDottedI = 0xF7;     // U+0130: "i" then U+0307
inline constexpr unsigned char kLoweredKelvin = 0xF8;      // U+212A: "k"

constexpr char32_t kCapitalIWithDot = 0x0130;
constexpr char32_t kKelvinSign = 0x212A;

constexpr unsigned char lower_ascii(unsigned char b) {
  return b >= 'A' && b <= 'Z' ? static_cast<unsigned char>(b + 32) : b;
}

constexpr unsigned char lowered_byte(char32_t c) {
  if (c < 0x80) return lower_ascii(static_cast<unsigned char>(c));
  if (c == kCapitalIWithDot) return kLoweredDottedI;
  if (c == kKelvinSign) return kLoweredKelvin;
  return is_white_space(c) ? kLoweredOtherSpace : kLoweredOther;
}

// Calls fn(lowered byte) for each char of text, in order.
template <class Fn>
void for_each_lowered_byte(std::string_view text, Fn&& fn) {
  for (size_t pos = 0; pos < text.size();) {
    auto b = static_cast<unsigned char>(text[pos]);
    if (b < 0x80) {
      fn(lower_ascii(b));
      ++pos;
    } else {
      fn(lowered_byte(next_char(text, pos)));
    }
  }
}

}  // namespace qsr::text_normalizer

#endif  // QSR_TEXT_NORMALIZER_TABLES_LOWERED_BYTES_H_
