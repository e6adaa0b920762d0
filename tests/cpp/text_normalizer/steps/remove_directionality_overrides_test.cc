#include <gtest/gtest.h>

#include "text_normalizer/steps/transformers.h"

namespace qsr::text_normalizer {
namespace {

struct Case {
  const char* what;
  const char* in;
  const char* want;
};

TEST(RemoveDirectionalityOverrides, Cases) {
  const Case cases[] = {
      {"empty", "", ""},
      {"ascii unchanged", "a.b  c\t", "a.b  c\t"},
      {"override inside latin", "ab\u202Edc\u202Cef", "abdcef"},
      {"marks, embeddings and isolates", "\u200E\u200Fa\u202A\u2066b\u2069\u061C", "ab"},
      {"historic right-to-left letters", "x\U00010800\U00010808\U000108AFy", "xy"},
      {"not directional", "x\U00010806\u2065y", "x\U00010806\u2065y"},
      // Right-to-left script plus ASCII letters: the word mixing punctuation with a non-ASCII
      // letter is reversed when that reveals common words (the, he: 2 > 0).
      {"reversed word", "\u05D0.eht", "the.\u05D0"},
      // ...after the controls are gone; the whole text is re-joined with single spaces.
      {"reversed after deletion", " \u202E\u05D0.eht\t \u05D1 ", "the.\u05D0 \u05D1"},
      // No word mixes punctuation with non-ASCII: the text is kept, layout included.
      {"no candidate word", "\u05D0\u05D1  the\tcat", "\u05D0\u05D1  the\tcat"},
      // A candidate that does not read better is refused.
      {"candidate not better", "\u05D0.xyz the", "\u05D0.xyz the"},
      // Right-to-left script without ASCII letters: no candidate at all.
      {"no latin", "\u05D0.\u05D1 \u05D2", "\u05D0.\u05D1 \u05D2"},
  };
  for (const Case& c : cases) EXPECT_EQ(remove_directionality_overrides(c.in), c.want) << c.what;
}

// The candidate must beat 1.5 times the text's common-word count, truncated: a text with
// score 2 needs 4, one with score 3 needs 5.
TEST(RemoveDirectionalityOverrides, AcceptanceThreshold) {
  struct Threshold {
    const char* in;
    const char* want;
  };
  const Threshold cases[] = {
      // "so" (so) plus "ti." reversed to ".it" gives it: 2 > 1.
      {"\u05D0 so \u05D0ti.", "\u05D0 so .it\u05D0"},
      // "the" scores the, he (2); the reversed word adds only it (3 <= 3): refused.
      {"\u05D0 the \u05D0ti.", "\u05D0 the \u05D0ti."},
  };
  for (const Threshold& c : cases) EXPECT_EQ(remove_directionality_overrides(c.in), c.want) << c.in;
}

}  // namespace
}  // namespace qsr::text_normalizer
