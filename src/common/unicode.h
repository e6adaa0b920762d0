// Unicode character properties, case mapping and normalization, all answered by ICU so the
// whole module agrees on one Unicode version. Every function is safe to call from any
// thread; none allocates except where it returns a new text.
//
// Tested by tests/cpp/common/unicode_test.cc.
#ifndef QSR_COMMON_UNICODE_H_
#define QSR_COMMON_UNICODE_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/scratch_memory.h"

namespace qsr {

// White_Space: U+0009..U+000D, U+0020, U+0085, U+00A0, U+1680, U+2000..U+200A, U+2028,
// U+2029, U+202F, U+205F, U+3000. A direct test, no table lookup.
constexpr bool is_white_space(char32_t c) {
  if (c <= 0x20) return c == 0x20 || (c >= 0x09 && c <= 0x0D);
  if (c < 0x85) return false;
  return c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 ||
         c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

bool is_alphabetic(char32_t c);  // Alphabetic property
bool is_uppercase(char32_t c);   // Uppercase property
// General category Nd, Nl or No.
bool is_numeric(char32_t c);
// General category Mn, Mc or Me.
bool is_combining_mark(char32_t c);
// Alphabetic, or general category Nd/Nl/No.
bool is_alphanumeric(char32_t c);
// General category Cc.
bool is_control(char32_t c);

// The two-letter general category abbreviation ("Lu", "Mn", "Cn", ...).
const char* general_category(char32_t c);

// Full lower-case mapping of a whole text: a char may become several (U+0130 -> "i" U+0307),
// and capital sigma becomes final sigma U+03C2 where Final_Sigma holds. A text of any length
// is mapped, in pieces where needed (common/unicode_limits.h), but for one that has more than
// 1073741823 UTF-16 code units in a row with no place to cut them: TextTooLong.
ScratchString to_lower(std::string_view text);

// Canonical decomposition (NFD). TextTooLong for a text or a decomposition of more than
// 2147483647 UTF-16 code units, ICU's limit.
ScratchString nfd(std::string_view text);

// Words: maximal non-empty runs of chars without White_Space, as views into text.
ScratchVector<std::string_view> split_whitespace(std::string_view text);
size_t count_words(std::string_view text);

// Removes leading and trailing White_Space chars.
std::string_view trim_white_space(std::string_view text);

}  // namespace qsr

#endif  // QSR_COMMON_UNICODE_H_
