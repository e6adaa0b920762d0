/*
 * Checks remove_strikethrough on a table of strings: the overlay marks U+0336 to U+0338 are
 * dropped, while the letters under them, ASCII hyphens and other combining marks stay. A
 * precomposed letter is not taken apart on the way.
 */
#include <gtest/gtest.h>

#include "text_normalizer/steps/transformers.h"

namespace qsr::text_normalizer {
namespace {

struct Case {
  const char* what;
  const char* in;
  const char* want;
};

TEST(RemoveStrikethrough, Cases) {
  const Case cases[] = {
      {"empty", "", ""},
      {"ascii", "s-t-r-i-k-e", "s-t-r-i-k-e"},
      {"long stroke", "h\u0336i\u0336", "hi"},
      {"short and long solidus", "a\u0337b\u0338", "ab"},
      // Other marks, zalgo included, are left to strip_combining_marks.
      {"zalgo stays", "z\u0336\u0301\u0489", "z\u0301\u0489"},
      {"precomposed letters stay", "\u00E9\u0336", "\u00E9"},
  };
  for (const Case& c : cases) EXPECT_EQ(remove_strikethrough(c.in), c.want) << c.what;
}

}  // namespace
}  // namespace qsr::text_normalizer
