// standardize_spacing: spaced-out letters joined (by double-space pieces, or by runs of
// one-byte words when enough words are one byte long), then separators collapsed and trimmed.
#include <gtest/gtest.h>

#include <string>

#include "text_normalizer/steps/word_steps.h"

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

}  // namespace
}  // namespace qsr::text_normalizer
