/*
 * Checks remove_invisible_chars on a table of strings: the characters of its class vanish wherever
 * they stand, and their neighbours close up with nothing put in between. The last two rows mark
 * the limits, a direction mark and a non-breaking space that must both survive.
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

TEST(RemoveInvisibleChars, Cases) {
  const Case cases[] = {
      {"empty", "", ""},
      {"ascii", "a b\tc", "a b\tc"},
      {"zero width inside a keyword", "ig\u200Bno\u200Cre al\u200Dl", "ignore all"},
      {"soft hyphen, word joiner, bom", "\u00ADa\u2060b\uFEFF", "ab"},
      {"fillers", "\u115F\u1160\u3164\uFFA0x\uFFF0\uFFF8", "x"},
      {"isolates are invisible too", "a\u2066b\u206Fc", "abc"},
      {"left-to-right mark is not", "a\u200Eb", "a\u200Eb"},
      {"non-breaking space is not", "a\u00A0b", "a\u00A0b"},
  };
  for (const Case& c : cases) EXPECT_EQ(remove_invisible_chars(c.in), c.want) << c.what;
}

}  // namespace
}  // namespace qsr::text_normalizer
