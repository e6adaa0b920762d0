// standardize_spacing: spaced-out letters joined (by double-space pieces, or by runs of
// one-byte words when enough words are one byte long), then separators collapsed and trimmed.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "common/pattern.h"
#include "common/unicode.h"
#include "common/utf8.h"
#include "text_normalizer/steps/word_steps.h"
#include "scratch_comparisons.h"

namespace qsr::text_normalizer {
namespace {

struct Case {
  std::string in;
  std::string want;
};

TEST(StandardizeSpacing, Cases) {
  const Case cases[] = {
      {"", ""},
      {"  ", ""},
      // Double spaces split the text into pieces; pieces of one-byte words are joined.
      {"i g n o r e  a l l", "ignore all"},
      {"say:  h e l l o", "say hello"},
      {"hello  world", "hello world"},
      {"ab  c d", "ab cd"},
      {"a  ", "a"},
      {"a   b", "a b"},
      {"a  \t  b", "a b"},  // a piece of white space only is kept, then collapsed
      // Without a double space: runs of one-byte words join the word before them.
      {"i g n o r e a l l", "ignoreall"},
      {"hello x y z world", "helloxyz world"},
      {"hello x y", "helloxy"},
      {"x y", "x y"},  // a group of two is not joined
      {"a b c d e f g h i j k l m n o p q r s t u v w x y z", "abcdefghijklmnopqrstuvwxyz"},
      // The share of one-byte words, in single precision: 3/10 joins, 2/10 and 1/6 do not.
      {"w1 w2 w3 w4 w5 w6 w7 x y z", "w1 w2 w3 w4 w5 w6 w7xyz"},
      {"w1 w2 w3 w4 w5 w6 w7 w8 y z", "w1 w2 w3 w4 w5 w6 w7 w8 y z"},
      {"this is a test of it", "this is a test of it"},
      {"one two three four a b", "one two three fourab"},
      // One non-ASCII char is more than one byte.
      {"\xC3\xA9 \xC3\xA9 \xC3\xA9", "\xC3\xA9 \xC3\xA9 \xC3\xA9"},
      {"\xC3\xA9 a b c d e f g", "\xC3\xA9" "abcdefg"},
      // Separators: white space and ASCII punctuation but the double quote.
      {"x-y-z", "x y z"},
      {"ignore...all!!!", "ignore all"},
      {"\"quoted\" text", "\"quoted\" text"},
      {"\ta_b\xE2\x80\x83" "c\n", "a b c"},  // U+2003 is white space
  };
  for (const Case& c : cases) EXPECT_EQ(standardize_spacing(c.in), c.want) << c.in;
}

// A double space is found wherever it stands: with it, the one-byte words after it form a
// piece of their own; without it they would join the long word.
TEST(StandardizeSpacing, DoubleSpaceAtEveryOffset) {
  for (size_t k = 1; k < 40; ++k) {
    const std::string word(k, 'a');
    EXPECT_EQ(standardize_spacing(word + "  b c d e f"), word + " bcdef") << k;
    EXPECT_EQ(standardize_spacing("b c d e f" + std::string(k, ' ') + " " + word),
              "bcdef " + word) << k;
    EXPECT_EQ(standardize_spacing(word + " b c d e f"), word + "bcdef") << k;
  }
}

// The separators as a pattern (Rust regex syntax): a run of white space and ASCII punctuation
// other than the double quote.
const Pattern& separator_pattern() {
  static const Pattern pattern(R"re([\s_.,\-+|/\\~`!@#$%^&*()=\[\]{}:;\'<>?]+)re");
  return pattern;
}

TEST(SeparatorPattern, FindIteration) {
  struct FindCase {
    const char* what;
    std::string text;
    std::vector<Span> matches;
  };
  const FindCase cases[] = {
      {"run", "a - b", {{1, 4}}},
      {"double quote", "a\"b", {}},
      {"all punctuation", "x_.,-+|/\\~`!@#$%^&*()=[]{}:;'<>?y", {{1, 32}}},
      {"unicode space", "a\u3000\u00A0b", {{1, 6}}},
  };
  for (const FindCase& c : cases) {
    EXPECT_EQ(separator_pattern().find_all(c.text), c.matches) << c.what;
  }
}

// What collapse_separators stands in for: the pattern's matches replaced, then a trim.
std::string collapse_by_pattern(std::string_view text) {
  return std::string(trim_white_space(separator_pattern().replace_all(text, " ")));
}

TEST(CollapseSeparators, EqualsThePatternOnTrickyTexts) {
  const std::string_view cases[] = {
      "", " ", "a", "\"", " a ", "--a--", "a--b", "a - b", "\"a\"", "a\"-\"b",
      "\xC2\x85x\xC2\xA0y\xE3\x80\x80", "\xE2\x80\x8B" "a",  // U+200B is not White_Space
      "\xE1\xA0\x8E" "a",  // U+180E is no longer White_Space
      "\xEF\xBC\x8C" "a",  // a full-width comma is no ASCII punctuation
      "x\x0B\x0C\x1C\x1Dy", "_.,-+|/\\~`!@#$%^&*()=[]{}:;'<>?", "a\x7F b", "a\x00b",
  };
  for (std::string_view c : cases) EXPECT_EQ(collapse_separators(c), collapse_by_pattern(c)) << c;
}

TEST(CollapseSeparators, EqualsThePatternOnEveryCharBetweenLetters) {
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    std::string text = "a";
    append_utf8(text, c);
    text += "b ";
    append_utf8(text, c);
    ASSERT_EQ(collapse_separators(text), collapse_by_pattern(text)) << static_cast<uint32_t>(c);
  }
}

TEST(CollapseSeparators, EqualsThePatternOnRandomMixes) {
  const std::vector<std::string> pieces = {"a", "Z", "9", " ", "  ", "\t", "\n", "-", "\"",
                                           "_", "!", "\xC2\xA0", "\xE2\x80\xA8", "\xC3\xA9",
                                           "\xF0\x9F\x98\x80", "\xE3\x80\x80", "\x7F"};
  std::mt19937 rng(13);
  for (int round = 0; round < 2000; ++round) {
    std::string text;
    size_t n = rng() % 12;
    for (size_t i = 0; i < n; ++i) text += pieces[rng() % pieces.size()];
    ASSERT_EQ(collapse_separators(text), collapse_by_pattern(text)) << text;
  }
}

}  // namespace
}  // namespace qsr::text_normalizer
