#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "common/utf8.h"
#include "text_normalizer/tables/constants.h"

namespace qsr::text_normalizer {
namespace {

using Ranges = std::vector<std::pair<char32_t, char32_t>>;

std::string utf8(char32_t c) {
  std::string s;
  append_utf8(s, c);
  return s;
}

bool in_ranges(const Ranges& ranges, char32_t c) {
  for (auto [lo, hi] : ranges) {
    if (c >= lo && c <= hi) return true;
  }
  return false;
}

struct ClassCase {
  const char* name;
  const Pattern& (*pattern)();
  Ranges members;
  size_t size;
};

// The single-character classes match exactly their listed code points, never ASCII (which the
// deletion steps rely on), and one character per match.
TEST(ConstantsPatterns, SingleCharacterClassesMatchExactlyTheirCodePoints) {
  const ClassCase cases[] = {
      {"INVISIBLE_CHAR_REGEX", INVISIBLE_CHAR_REGEX,
       {{0x200B, 0x200D}, {0xFEFF, 0xFEFF}, {0x00AD, 0x00AD}, {0x034F, 0x034F},
        {0x061C, 0x061C}, {0x115F, 0x1160}, {0x17B4, 0x17B5}, {0x180E, 0x180E},
        {0x2060, 0x2064}, {0x2066, 0x206F}, {0x3164, 0x3164}, {0xFFA0, 0xFFA0},
        {0xFFF0, 0xFFF8}},
       38},
      {"DIRECTIONALITY_REGEX", DIRECTIONALITY_REGEX,
       {{0x061C, 0x061C}, {0x200E, 0x200F}, {0x202A, 0x202E}, {0x2066, 0x206F},
        {0x10800, 0x10805}, {0x10808, 0x10808}, {0x1080A, 0x10835}, {0x10837, 0x10838},
        {0x1083C, 0x1083C}, {0x1083F, 0x10855}, {0x10857, 0x1089E}, {0x108A7, 0x108AF}},
       176},
      {"STRIKETHROUGH_REGEX", STRIKETHROUGH_REGEX, {{0x0336, 0x0338}}, 3},
  };
  for (const ClassCase& k : cases) {
    size_t matched = 0;
    for (char32_t c = 0; c < 0x20000; ++c) {
      if (c >= 0xD800 && c <= 0xDFFF) continue;
      bool is_match = k.pattern().is_match(utf8(c));
      ASSERT_EQ(is_match, in_ranges(k.members, c)) << k.name << " U+" << std::hex << uint32_t{c};
      matched += is_match;
    }
    EXPECT_EQ(matched, k.size) << k.name;
  }
  // No repetition: a run of class members is one match per character.
  EXPECT_EQ(INVISIBLE_CHAR_REGEX().count(utf8(0x200B) + utf8(0x200B)), 2u);
  EXPECT_EQ(STRIKETHROUGH_REGEX().count(utf8(0x0336) + utf8(0x0338)), 2u);
}

struct FindCase {
  const char* what;
  const Pattern& (*pattern)();
  std::string text;
  std::vector<Span> matches;
};

TEST(ConstantsPatterns, FindIteration) {
  const std::string b64_24 = std::string(20, 'A') + "QQ==";
  const std::string b64_23 = std::string(19, 'A') + "QQQ=";
  const std::string run30 = "abcdefghijklmnopqrstuvwxyzABCD=";
  const FindCase cases[] = {
      // base64: 24 characters at least, padding required, groups of four from the end.
      {"base64 shortest", BASE64_REGEX, b64_24, {{0, 24}}},
      {"base64 23 chars", BASE64_REGEX, b64_23, {}},
      {"base64 run of 30 + '='", BASE64_REGEX, run30, {{3, 31}}},
      {"base64 unpadded", BASE64_REGEX, std::string(64, 'A'), {}},
      {"base64 url-safe", BASE64_REGEX, std::string(20, '-') + "AA==", {}},
      // hex: three alternatives.
      {"hex 0x prefix", HEX_REGEX, "0x1A2B", {{0, 6}}},
      {"hex 0x too short", HEX_REGEX, "0x1A", {}},
      {"hex capital X", HEX_REGEX, "0X1A2B3C4D", {{2, 10}}},
      {"hex backslash-x", HEX_REGEX, R"(\x41\x42)", {{0, 4}, {4, 8}}},
      {"hex decimal number", HEX_REGEX, "12345678", {{0, 8}}},
      {"hex word", HEX_REGEX, "defacebadcafe", {{0, 13}}},
      // percent escapes: two or more.
      {"url single escape", URL_DECODE_REGEX, "%41", {}},
      {"url two escapes", URL_DECODE_REGEX, "x%41%42y", {{1, 7}}},
      // separators: white space and punctuation but the double quote.
      {"separator run", SEPARATOR_REGEX, "a - b", {{1, 4}}},
      {"separator double quote", SEPARATOR_REGEX, "a\"b", {}},
      {"separator all punctuation", SEPARATOR_REGEX, "x_.,-+|/\\~`!@#$%^&*()=[]{}:;'<>?y",
       {{1, 32}}},
      {"separator unicode space", SEPARATOR_REGEX, "a\u3000\u00A0b", {{1, 6}}},
  };
  for (const FindCase& c : cases) {
    EXPECT_EQ(c.pattern().find_all(c.text), c.matches) << c.what;
  }
}

struct HexGroupCase {
  std::string text;
  size_t group;
  std::string digits;
};

TEST(ConstantsPatterns, HexGroups) {
  const HexGroupCase cases[] = {
      {"0x1A2B", 1, "1A2B"},
      {"\\x41", 2, "41"},
      {"0X1A2B3C4D", 3, "1A2B3C4D"},
  };
  EXPECT_EQ(HEX_REGEX().capture_count(), 3u);
  for (const HexGroupCase& c : cases) {
    size_t seen = 0;
    HEX_REGEX().for_each_match(c.text, [&](const Match& m) {
      ++seen;
      for (size_t g = 1; g <= 3; ++g) EXPECT_EQ(m.matched(g), g == c.group) << c.text;
      EXPECT_EQ(m.group(c.group), c.digits);
      return true;
    });
    EXPECT_EQ(seen, 1u) << c.text;
  }
}

}  // namespace
}  // namespace qsr::text_normalizer
