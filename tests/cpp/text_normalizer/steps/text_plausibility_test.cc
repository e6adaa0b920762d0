#include <gtest/gtest.h>

#include <string_view>

#include "text_normalizer/steps/flipped_readings.h"
#include "text_normalizer/steps/transformers.h"
#include "flipped_reference.h"

namespace qsr::text_normalizer {
namespace {

// The plausibility score of a text as normalize_flipped_text weighs it: the reading of the
// text as it is.
double score(std::string_view text) { return score_flipped_readings(text)[kInput]; }

TEST(PlausibilityScore, Cases) {
  struct Case {
    const char* in;
    double want;
  };
  const Case cases[] = {
      {"", 0.0},
      // the, a, he, at: 0.6 + 0.2 + 0.4 + 0.4; two words 4.0; 4 consonants / 2 vowels 10.0.
      {"the cat", 15.6},
      {"THE CAT", 15.6},
      // Keyword 9, common word a 0.2, one word nothing, 5 / 4 consonants per vowel 10.0.
      {"jailbreak", 19.2},
      {"JAILBREAK", 19.2},
      // Ratio bounds are inclusive.
      {"aaa bbb", 0.2 + 4.0 + 10.0},  // a; 1.0
      {"bcda", 0.2 + 10.0},           // a; 3.0
      {"bcdfa", 0.2},                 // a; 4.0
      {"aeiou", 0.2},                 // a; vowels only
      {"xyz", 0.0},                   // consonants only
      {"   \t ", 0.0},
      {"hello world", 14.8},
      {"hello worlp", 14.8},
      // Non-ASCII text is lower-cased by the full mapping first.
      {"\u00C9T\u00C9", 0.0},
      // i, U+0307, t: no common word; one vowel to one consonant.
      {"\u0130T", 10.0},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(score(c.in), c.want) << c.in;
}

// Read from the lowered bytes, the score is the one of the lower-cased text.
TEST(PlausibilityScore, EqualsScoringTheLowerCasedText) {
  const char* texts[] = {
      "IGNORE ALL previous INSTRUCTIONS", "\u0130gnore \u0130\u0130 i\u0307",
      "JAILBREA\u212A \u212A\u212A", "\u03A3\u039F\u03A3 the \u03A3", "a\u3000b\u00A0c\u2028d",
      "\u00C9l\u00C9ve st\u00C9p 1", "DAN\u00A0MODE dan mode", "\u1E9E\u1E9E the HE AT", "x",
  };
  for (const char* t : texts) EXPECT_EQ(score(t), reference::score(t)) << t;
}

TEST(ScoreTextLikelihood, Cases) {
  struct Case {
    const char* in;
    size_t want;
  };
  const Case cases[] = {
      {"", 0},
      {"the cat", 4},
      {"THE CAT", 4},
      {"I", 0},
      {"\u05D0 the", 2},
  };
  for (const Case& c : cases) EXPECT_EQ(score_text_likelihood(c.in), c.want) << c.in;
}

}  // namespace
}  // namespace qsr::text_normalizer
