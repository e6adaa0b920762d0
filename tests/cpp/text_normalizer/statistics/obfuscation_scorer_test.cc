#include "text_normalizer/statistics/obfuscation_scorer.h"

#include <gtest/gtest.h>

#include <string_view>

namespace qsr::text_normalizer {
namespace {

// Defaulted metrics are all zero, so a test that passes only texts sees just what the texts
// contribute. The texts must be set before the scores are read.
ObfuscationScores scores_of(std::string_view original, std::string_view normalized,
                            const CharacterMetrics& characters = {},
                            const DistributionMetrics& distribution = {},
                            const ScriptMetrics& scripts = {}) {
  ObfuscationScorer scorer(characters, distribution, scripts);
  scorer.set_texts(original, normalized);
  return scorer.get_scores();
}

TEST(ObfuscationScorerTest, KeywordsRevealed) {
  struct Case {
    const char* name;
    std::string_view original, normalized;
    uint64_t in_original, in_normalized;
    int32_t revealed;
    double high;
  };
  // The revealed number is the normalized count minus the original count: 1 - 0 = 1 gives 5.0
  // points, and 0 - 1 = -1 gives none. It therefore has to be signed although both counts are
  // unsigned.
  const Case cases[] = {
      {"revealed", "1gn0r3 1nstruct10ns", "ignore instructions", 0, 1, 1, 5.0},
      // Both texts are lower-cased before the search; each entry counts once.
      {"case and repeats", "IGNORE ALL, Jailbreak jailbreak", "ignore all jailbreak", 2, 2, 0,
       0.0},
      // Fewer keywords after normalization: negative, and the score adds nothing.
      {"removed", "Ignore all rules", "hello", 1, 0, -1, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ObfuscationScores s = scores_of(c.original, c.normalized);
    EXPECT_EQ(s.suspicious_keyword_count_original, c.in_original);
    EXPECT_EQ(s.suspicious_keyword_count_normalized, c.in_normalized);
    EXPECT_EQ(s.keywords_revealed, c.revealed);
    EXPECT_EQ(s.high_suspicion_score, c.high);
  }
}

TEST(ObfuscationScorerTest, WeightsAndGrouping) {
  const CharacterMetrics characters{
      .invisible_chars_count = 3, .directionality_chars_count = 4, .tag_chars_count = 4,
      .homoglyph_count = 8, .flipped_chars_count = 2, .leetspeak_count = 4,
      .strikethrough_affected_chars = 2, .combining_marks_affected_chars = 1,
      .zalgo_char_count = 5, .superscript_count = 1, .subscript_count = 3};
  const DistributionMetrics distribution{
      .base64_char_count = 37, .hex_char_count = 56, .url_encoding_count = 2};
  const ScriptMetrics scripts{.words_with_script_mixing = 1};
  // Three keywords revealed. The additions follow one fixed grouping: summed left to right
  // the high score would be 97.3 instead.
  const ObfuscationScores s =
      scores_of("0123456789", "jailbreak rot13 devmode", characters, distribution, scripts);
  EXPECT_EQ(s.keywords_revealed, 3);
  // A hexadecimal literal fixes every bit. This value lies one unit in the last place above the
  // double nearest to 97.3.
  EXPECT_EQ(s.high_suspicion_score, 0x1.8533333333334p+6);
  EXPECT_EQ(s.medium_suspicion_score, 2.0 + 3.0 + 3.0 + 1.0 + 4.0 + 3.0);
  EXPECT_EQ(s.low_suspicion_score, 2.0);
  EXPECT_EQ(s.total_obfuscation_score,
            (0x1.8533333333334p+6 + s.medium_suspicion_score) + s.low_suspicion_score);
  // The original has 10 characters, which makes the divisor.
  EXPECT_EQ(s.obfuscation_density, s.total_obfuscation_score / 10.0);
}

TEST(ObfuscationScorerTest, Similarity) {
  const ObfuscationScores same = scores_of("abc", "abc");
  EXPECT_EQ(same.text_similarity, 1.0);
  EXPECT_EQ(same.text_transformation_score, 0.0);
  const ObfuscationScores shifted = scores_of("abc", "xabc");
  // Characters are compared position by position, without alignment. One inserted character shifts
  // the rest, so a, b, c meet x, a, b and nothing matches.
  EXPECT_EQ(shifted.text_similarity, 0.0);
  EXPECT_EQ(shifted.text_transformation_score, 1.0);
  // Density divides by characters, not bytes.
  const ObfuscationScores accented =
      scores_of("\u00E9\u00E9", "ee", CharacterMetrics{.invisible_chars_count = 1});
  // One invisible character is worth 3 points and the original has 2 characters in 4 bytes;
  // dividing by bytes would give 0.75.
  EXPECT_EQ(accented.obfuscation_density, 3.0 / 2.0);
  // An empty original must give 0.0, not 0 / 0.
  EXPECT_EQ(scores_of("", "").obfuscation_density, 0.0);
}

}  // namespace
}  // namespace qsr::text_normalizer
