#include "text_normalizer/statistics/distribution_analyzer.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>

#include "common/pattern.h"
#include "text_normalizer/tables/constants.h"

namespace qsr::text_normalizer {
namespace {

DistributionMetrics metrics_of(std::string_view text) {
  return DistributionAnalyzer(text, CharProfile(text), CharCounts(text)).get_metrics();
}

TEST(DistributionAnalyzerTest, CharacterClasses) {
  struct Case {
    const char* name;
    std::string_view text;
    uint64_t non_ascii, printable, control, whitespace, punctuation, digit, alpha, unique;
  };
  const Case cases[] = {
      // A tab is control and white space; a space printable and white space.
      {"ascii", "Hi, 42!\t", 0, 7, 1, 2, 2, 2, 2, 8},
      // U+00A0 is non-ASCII white space; é a non-ASCII letter.
      {"latin-1", "\u00E9\u00A0", 2, 0, 0, 1, 0, 0, 1, 2},
      // Only ASCII punctuation and digits count; DEL is a control character.
      {"others", "\u00BF\u0663\u4E00\x7F~", 3, 1, 1, 0, 1, 0, 1, 5},
      {"repeats", "aaa  ", 0, 5, 0, 2, 0, 0, 3, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DistributionMetrics m = metrics_of(c.text);
    EXPECT_EQ(m.non_ascii_count, c.non_ascii);
    EXPECT_EQ(m.ascii_printable_count, c.printable);
    EXPECT_EQ(m.ascii_control_count, c.control);
    EXPECT_EQ(m.whitespace_count, c.whitespace);
    EXPECT_EQ(m.punctuation_count, c.punctuation);
    EXPECT_EQ(m.digit_count, c.digit);
    EXPECT_EQ(m.alpha_count, c.alpha);
    EXPECT_EQ(m.unique_char_count, c.unique);
  }
}

TEST(DistributionAnalyzerTest, Ratios) {
  const DistributionMetrics m = metrics_of("aaa\u00E9");
  EXPECT_EQ(m.non_ascii_ratio, 1.0 / 4.0);
  EXPECT_EQ(m.char_repetition_ratio, 1.0 - 2.0 / 4.0);
  EXPECT_EQ(metrics_of("Hi, 42!\t").char_repetition_ratio, 0.0);
}

TEST(DistributionAnalyzerTest, EncodedSegments) {
  struct Case {
    const char* name;
    std::string_view text;
    uint64_t base64_matches, base64_chars, hex_matches, hex_chars, url_runs;
    double encoding_char_ratio;
  };
  const Case cases[] = {
      {"plain", "nothing to see", 0, 0, 0, 0, 0, 0.0},
      // One segment counts as base64 (all 36) and as hex (the first 34).
      {"base64 and hex", "ABCDEF0123456789ABCDEF0123456789AB==", 1, 36, 1, 34, 0, 70.0 / 36.0},
      // Hex lengths include the prefixes.
      {"hex prefixes", "0x1A2B \\x41\\x42", 0, 0, 3, 14, 0, 14.0 / 15.0},
      // Each run of escapes weighs 3, however long.
      {"percent runs", "%41%42%43 and %44%45", 0, 0, 0, 0, 2, 6.0 / 20.0},
      {"lone escape", "%41", 0, 0, 0, 0, 0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DistributionMetrics m = metrics_of(c.text);
    EXPECT_EQ(m.has_base64, c.base64_matches > 0);
    EXPECT_EQ(m.base64_match_count, c.base64_matches);
    EXPECT_EQ(m.base64_char_count, c.base64_chars);
    EXPECT_EQ(m.has_hex, c.hex_matches > 0);
    EXPECT_EQ(m.hex_match_count, c.hex_matches);
    EXPECT_EQ(m.hex_char_count, c.hex_chars);
    EXPECT_EQ(m.has_url_encoding, c.url_runs > 0);
    EXPECT_EQ(m.url_encoding_count, c.url_runs);
    EXPECT_EQ(m.encoding_char_ratio, c.encoding_char_ratio);
  }
}

// The encoded-segment counts of the byte scanners equal the plain searches of the three
// patterns.
TEST(DistributionAnalyzerTest, EncodedSegmentsMatchThePlainSearch) {
  auto expect_plain = [](std::string_view text) {
    SCOPED_TRACE(std::string(text));
    uint64_t base64_count = 0, base64_chars = 0, hex_count = 0, hex_chars = 0;
    BASE64_REGEX().for_each_match(text, [&](const Match& m) {
      ++base64_count;
      base64_chars += m.end() - m.start();
      return true;
    });
    HEX_REGEX().for_each_match(text, [&](const Match& m) {
      ++hex_count;
      hex_chars += m.end() - m.start();
      return true;
    });
    const DistributionMetrics m = metrics_of(text);
    EXPECT_EQ(m.base64_match_count, base64_count);
    EXPECT_EQ(m.base64_char_count, base64_chars);
    EXPECT_EQ(m.hex_match_count, hex_count);
    EXPECT_EQ(m.hex_char_count, hex_chars);
    EXPECT_EQ(m.url_encoding_count, URL_DECODE_REGEX().count(text));
  };
  const std::string_view cases[] = {
      // Padding right after 21, 22 and 23 chars of the alphabet, at the text's start.
      "ABCDEFGHIJKLMNOPQRSTU==", "ABCDEFGHIJKLMNOPQRSTUV==", "ABCDEFGHIJKLMNOPQRSTUVW=",
      "x ABCDEFGHIJKLMNOPQRSTUVW= y", "====", "A+/AAAAAAAAAAAAAAAAAAA=A==",
      // "0x" and "\x" prefixes, bare runs of 7 and 8 digits, a digit run cut by a letter.
      "0x12", "0x1234", "\\x1", "\\x12", "1234567", "12345678", "1234567g8", "x0x", "\\",
      // Percent runs: one escape, two, an escape cut short.
      "%41", "%41%42", "%4%41%42", "%41%4", "%%41%42", "%", "%41%42%",
      // Runs longer than a match: the match starts inside the run.
      "ABCDEFGHIJKLMNOPQRSTUVWXY==", "ABCDEFGHIJKLMNOPQRSTUVWXYZ=", "ABCDEFGHIJKLMNOPQRSTUVWXYZa==",
      "12345678901234567890", "12345670x1234", "0x0x1234", "\\x1g", "0x123\\x12",
  };
  for (std::string_view text : cases) expect_plain(text);
  // Random texts built from pieces of the three encodings.
  std::mt19937 rng(13);
  const std::string_view pieces[] = {"AbC+", "z/9", "A", "=", "==", "0x", "\\x", "fF",
                                     "1234567", "g", "%", "%4", "%41", " ", "\u00E9"};
  for (int i = 0; i < 20000; ++i) {
    std::string text;
    for (size_t n = rng() % 40; n > 0; --n) text += pieces[rng() % std::size(pieces)];
    expect_plain(text);
  }
}

}  // namespace
}  // namespace qsr::text_normalizer
