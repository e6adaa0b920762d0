/*
 * Checks strip_combining_marks on a table of strings. The text is decomposed canonically before
 * its marks go: U+00C5 becomes A and a ring, then A. Nothing is composed again, so a Hangul
 * syllable comes back as three jamo, and U+00F8, which has no decomposition, stays.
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

TEST(StripCombiningMarks, Cases) {
  const Case cases[] = {
      {"empty", "", ""},
      {"ascii", "plain, ASCII.", "plain, ASCII."},
      {"precomposed", "\u00C5\u00E9", "Ae"},
      {"decomposed", "e\u0301", "e"},
      {"zalgo", "z\u0336\u0301\u0489\u0315a\u035C\u0361l", "zal"},
      {"nukta is a mark", "\u0958", "\u0915"},
      {"spacing mark (Mc)", "\u0915\u093E", "\u0915"},
      {"enclosing mark (Me)", "1\u20E3", "1"},
      {"hangul stays decomposed", "\uD55C", "\u1112\u1161\u11AB"},
      {"not a mark", "\u00F8\u0131\u02BC", "\u00F8\u0131\u02BC"},
      {"marks between kept text", "a\u0300b\u0301c\u0302d", "abcd"},
  };
  for (const Case& c : cases) EXPECT_EQ(strip_combining_marks(c.in), c.want) << c.what;
}

}  // namespace
}  // namespace qsr::text_normalizer
