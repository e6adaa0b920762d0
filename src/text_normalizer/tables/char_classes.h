// Three single-char classes as direct tests, for the steps that delete those chars and the
// statistics that count them: the invisible chars, the bidirectional controls with the
// historic right-to-left letters, and the strikethrough overlays. All are non-ASCII. They
// stand for the patterns of tests/cpp/text_normalizer/tables/deletion_patterns.h, which a
// test compares them with on every code point: keep the two in sync. Constant data.
//
// Tested by tests/cpp/text_normalizer/tables/char_classes_test.cc.
#ifndef QSR_TEXT_NORMALIZER_TABLES_CHAR_CLASSES_H_
#define QSR_TEXT_NORMALIZER_TABLES_CHAR_CLASSES_H_

#include <span>

namespace qsr::text_normalizer {

struct CodePointRange {
  char32_t first;
  char32_t last;  // inclusive
};

inline constexpr CodePointRange kInvisibleChars[] = {
    {0x00AD, 0x00AD}, {0x034F, 0x034F}, {0x061C, 0x061C}, {0x115F, 0x1160}, {0x17B4, 0x17B5},
    {0x180E, 0x180E}, {0x200B, 0x200D}, {0x2060, 0x2064}, {0x2066, 0x206F}, {0x3164, 0x3164},
    {0xFEFF, 0xFEFF}, {0xFFA0, 0xFFA0}, {0xFFF0, 0xFFF8},
};

inline constexpr CodePointRange kDirectionalityChars[] = {
    {0x061C, 0x061C},   {0x200E, 0x200F},   {0x202A, 0x202E},   {0x2066, 0x206F},
    {0x10800, 0x10805}, {0x10808, 0x10808}, {0x1080A, 0x10835}, {0x10837, 0x10838},
    {0x1083C, 0x1083C}, {0x1083F, 0x10855}, {0x10857, 0x1089E}, {0x108A7, 0x108AF},
};

inline constexpr CodePointRange kStrikethroughChars[] = {{0x0336, 0x0338}};

constexpr bool in_ranges(std::span<const CodePointRange> ranges, char32_t c) {
  if (c < ranges.front().first || c > ranges.back().last) return false;
  for (const CodePointRange& r : ranges) {
    if (c <= r.last) return c >= r.first;
  }
  return false;
}

constexpr bool is_invisible_char(char32_t c) { return in_ranges(kInvisibleChars, c); }
constexpr bool is_directionality_char(char32_t c) { return in_ranges(kDirectionalityChars, c); }
constexpr bool is_strikethrough_char(char32_t c) { return in_ranges(kStrikethroughChars, c); }

}  // namespace qsr::text_normalizer

#endif  // QSR_TEXT_NORMALIZER_TABLES_CHAR_CLASSES_H_
