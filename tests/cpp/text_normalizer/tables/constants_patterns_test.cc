/*
 * Runs the base64, hex and percent-escape patterns over short texts and compares the position of
 * every match with a hand-written list. The hex pattern has three alternatives with a capture
 * group each, and a second test checks which group carries the digits.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text_normalizer/tables/constants.h"
#include "scratch_comparisons.h"

namespace qsr::text_normalizer {
namespace {

// matches holds half-open byte ranges in text order; an empty list means that nothing may match.
struct FindCase {
  const char* what;
  const Pattern& (*pattern)();
  std::string text;
  std::vector<Span> matches;
};

TEST(ConstantsPatterns, FindIteration) {
  const std::string b64_24 = std::string(20, 'A') + "QQ==";
  const std::string b64_23 = std::string(19, 'A') + "QQQ=";
  // Thirty letters and one '=' make 31 characters. Groups of four counted back from the '=' cover
  // 28 of them, so the match starts at 3 and ends at 31.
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
      // Exactly one group may take part in a match, since each alternative has its own: \x41 sets
      // group 2 and leaves 1 and 3 unset.
      for (size_t g = 1; g <= 3; ++g) EXPECT_EQ(m.matched(g), g == c.group) << c.text;
      EXPECT_EQ(m.group(c.group), c.digits);
      return true;
    });
    // Without this count a text with no match would pass, as the checks above sit in the callback.
    EXPECT_EQ(seen, 1u) << c.text;
  }
}

}  // namespace
}  // namespace qsr::text_normalizer
