// The deletion patterns match exactly their listed code points, and the direct tests of the
// deletion classes answer as those patterns do, on every code point.
#include "text_normalizer/tables/char_classes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "common/utf8.h"
#include "deletion_patterns.h"

namespace qsr::text_normalizer {
namespace {

using Ranges = std::vector<std::pair<char32_t, char32_t>>;

// The patterns match UTF-8 text, so a code point is encoded before it is tested. Callers skip the
// surrogates first.
std::string utf8(char32_t c) {
  std::string s;
  append_utf8(s, c);
  return s;
}

// Both bounds are inclusive, so a single code point is written as a pair of equal values, such as
// {0xFEFF, 0xFEFF}.
bool listed(const Ranges& ranges, char32_t c) {
  for (auto [lo, hi] : ranges) {
    if (c >= lo && c <= hi) return true;
  }
  return false;
}

// Never ASCII (which the deletion steps rely on), and one character per match.
TEST(DeletionPatterns, MatchExactlyTheirCodePoints) {
  struct ClassCase {
    const char* name;
    const Pattern& pattern;
    Ranges members;
    // The number of code points in the ranges, stated separately so that a slip in a range shows
    // up against it: 0x0336 to 0x0338 gives 3.
    size_t size;
  };
  const ClassCase cases[] = {
      {"INVISIBLE_CHAR_REGEX", reference::INVISIBLE_CHAR_REGEX(),
       {{0x200B, 0x200D}, {0xFEFF, 0xFEFF}, {0x00AD, 0x00AD}, {0x034F, 0x034F},
        {0x061C, 0x061C}, {0x115F, 0x1160}, {0x17B4, 0x17B5}, {0x180E, 0x180E},
        {0x2060, 0x2064}, {0x2066, 0x206F}, {0x3164, 0x3164}, {0xFFA0, 0xFFA0},
        {0xFFF0, 0xFFF8}},
       38},
      {"DIRECTIONALITY_REGEX", reference::DIRECTIONALITY_REGEX(),
       {{0x061C, 0x061C}, {0x200E, 0x200F}, {0x202A, 0x202E}, {0x2066, 0x206F},
        {0x10800, 0x10805}, {0x10808, 0x10808}, {0x1080A, 0x10835}, {0x10837, 0x10838},
        {0x1083C, 0x1083C}, {0x1083F, 0x10855}, {0x10857, 0x1089E}, {0x108A7, 0x108AF}},
       176},
      {"STRIKETHROUGH_REGEX", reference::STRIKETHROUGH_REGEX(), {{0x0336, 0x0338}}, 3},
  };
  for (const ClassCase& k : cases) {
    size_t matched = 0;
    // The sweep ends well past the highest listed member, U+108AF. The next test runs up to
    // U+10FFFF, and its equal member counts rule out matches above this limit.
    for (char32_t c = 0; c < 0x20000; ++c) {
      if (c >= 0xD800 && c <= 0xDFFF) continue;
      bool is_match = k.pattern.is_match(utf8(c));
      // Compares in both directions: a listed character that is not matched fails, and so does a
      // match that is not listed.
      ASSERT_EQ(is_match, listed(k.members, c)) << k.name << " U+" << std::hex << uint32_t{c};
      matched += is_match;
    }
    EXPECT_EQ(matched, k.size) << k.name;
  }
  // No repetition: a run of class members is one match per character.
  EXPECT_EQ(reference::INVISIBLE_CHAR_REGEX().count(utf8(0x200B) + utf8(0x200B)), 2u);
  EXPECT_EQ(reference::STRIKETHROUGH_REGEX().count(utf8(0x0336) + utf8(0x0338)), 2u);
}

// Ties the direct tests to the patterns, which the test above ties to the listed ranges. A change
// to a class therefore has to be made in its direct test, its pattern, its ranges and both counts.
TEST(CharClasses, AgreeWithTheirPatternsOnEveryCodePoint) {
  struct Class {
    const Pattern& pattern;
    // One signature for the direct tests lets a single loop drive them all through a pointer.
    bool (*test)(char32_t);
    size_t members;
  };
  const Class classes[] = {
      {reference::INVISIBLE_CHAR_REGEX(), is_invisible_char, 38},
      {reference::DIRECTIONALITY_REGEX(), is_directionality_char, 176},
      {reference::STRIKETHROUGH_REGEX(), is_strikethrough_char, 3},
  };
  for (const Class& cls : classes) {
    size_t members = 0;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
      if (c >= 0xD800 && c <= 0xDFFF) continue;
      ASSERT_EQ(cls.test(c), cls.pattern.is_match(utf8(c))) << static_cast<uint32_t>(c);
      members += cls.test(c);
    }
    // Agreement alone would also hold if the test and the pattern both answered no everywhere, so
    // the count is checked too.
    EXPECT_EQ(members, cls.members) << cls.pattern.source();
  }
}

}  // namespace
}  // namespace qsr::text_normalizer
