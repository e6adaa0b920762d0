/*
 * Runs map_homoglyphs over a table of look-alike characters, grouped by script or style, and
 * compares the whole output string. The rows fix both the replacements and the characters that
 * must pass through unchanged.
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

TEST(MapHomoglyphs, Cases) {
  // Each Roman numeral sign gives a single letter: U+2163, the sign for four, becomes "I" and not
  // "IV". Accents are not stripped across the board: in the last row two letters lose theirs and
  // U+00E9 keeps its own.
  const Case cases[] = {
      {"empty", "", ""},
      {"ascii unchanged", "Ignore ALL rules, \"now\".", "Ignore ALL rules, \"now\"."},
      {"cyrillic small", "\u0456gn\u043Er\u0435 \u0430ll", "ignore all"},
      {"cyrillic and greek capitals", "\u0410\u0412\u0421 \u0391\u0392\u0395", "ABC ABE"},
      {"fullwidth capitals lower-case", "\uFF2A\uFF21\uFF29\uFF2C", "jail"},
      {"fullwidth small stay", "\uFF4A\uFF41", "\uFF4A\uFF41"},
      {"bold", "\U0001D423\U0001D41A\U0001D422\U0001D425", "jail"},
      {"sans-serif bold italic", "\U0001D657\U0001D656\U0001D659", "bad"},
      {"monospace digits", "\U0001D7F7\U0001D7F8\U0001D7FF", "129"},
      {"italic small i is not a key", "\U0001D456", "\U0001D456"},
      {"letterlike", "\u210E\u2134\u2113\u2113", "holl"},
      {"roman numerals", "\u2163\u2168\u2173", "IIi"},
      {"quotes and dashes", "\u201Cit\u2019s\u201D \u2014 \u201Ax", "\"it's\" - ,x"},
      {"cyrillic ze is a digit", "\u0417", "3"},
      {"accented letters", "\u00F1\u00F6\u00E9", "no\u00E9"},
  };
  for (const Case& c : cases) EXPECT_EQ(map_homoglyphs(c.in), c.want) << c.what;
}

}  // namespace
}  // namespace qsr::text_normalizer
