#include "text_normalizer/statistics/word_analyzer.h"
#include "scratch_comparisons.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "text_normalizer/statistics/char_profile.h"
#include "text_normalizer/statistics/character_analyzer.h"

namespace qsr::text_normalizer {
namespace {

struct Case {
  const char* name;
  std::string_view text;
  // Ascending in every row; an index on a space or past the end marks no word.
  std::vector<uint64_t> positions;  // obfuscated character indices
  WordMetrics want;
};

void expect_metrics(const WordMetrics& got, const WordMetrics& want) {
  EXPECT_EQ(got.word_count, want.word_count);
  // Averages and ratios are compared exactly, without tolerance, so the rows spell them as
  // quotients such as 7.0 / 3.0 instead of rounded decimals.
  EXPECT_EQ(got.avg_word_length, want.avg_word_length);
  EXPECT_EQ(got.single_char_words, want.single_char_words);
  EXPECT_EQ(got.single_char_word_ratio, want.single_char_word_ratio);
  // Counts words, not positions: in "abcd e fg" the indices 0 to 3 all fall in "abcd" and 7 is the
  // "f", so five positions give 2.
  EXPECT_EQ(got.obfuscated_word_count, want.obfuscated_word_count);
  EXPECT_EQ(got.obfuscated_word_ratio, want.obfuscated_word_ratio);
}

TEST(WordAnalyzerTest, Metrics) {
  const Case cases[] = {
      {"empty", "", {}, {}},
      {"spaces only", "   ", {}, {}},
      // Word lengths are UTF-8 bytes: é is one character of two bytes.
      {"one accented letter", "\u00E9", {}, {1, 2.0, 1, 1.0, 0, 0.0}},
      {"words", "ab  cde\tf", {}, {3, 6.0 / 3.0, 1, 1.0 / 3.0, 0, 0.0}},
      // Every White_Space character separates, the ideographic space included.
      {"unicode spaces", "a\u3000b\u00A0c\u2029d", {}, {4, 1.0, 4, 1.0, 0, 0.0}},
      // Positions are characters: the second word starts at character 2, byte 3.
      {"position in second word", "\u00E9 ab", {3}, {2, 2.0, 1, 0.5, 1, 0.5}},
      {"position on a space", "ab cd", {2}, {2, 2.0, 0, 0.0, 0, 0.0}},
      {"positions past the end", "ab", {5, 9}, {1, 2.0, 0, 0.0, 0, 0.0}},
      {"several positions in one word", "abcd e fg", {0, 1, 2, 3, 7},
       {3, 7.0 / 3.0, 1, 1.0 / 3.0, 2, 2.0 / 3.0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WordAnalyzer analyzer(c.text, CharProfile(c.text).word_count());
    analyzer.mark_obfuscated_words(c.positions);
    expect_metrics(analyzer.get_metrics(), c.want);
  }
}

TEST(WordAnalyzerTest, WordsAreViewsInOrder) {
  // The leading, trailing and doubled spaces must not produce empty words.
  const std::string_view text = " one\ntwo  three ";
  WordAnalyzer analyzer(text, CharProfile(text).word_count());
  EXPECT_EQ(analyzer.words(), (std::vector<std::string_view>{"one", "two", "three"}));
}

TEST(WordAnalyzerTest, HomoglyphWordsFromTheCharacterAnalyzer) {
  // Two single Cyrillic a's: the second word starts at character 2, where its homoglyph is.
  const std::string_view text = "\u0430 \u0430";
  const CharProfile profile(text);
  CharacterAnalyzer characters(profile);
  WordAnalyzer words(text, profile.word_count());
  words.mark_obfuscated_words(characters.get_obfuscation_positions());
  const WordMetrics m = words.get_metrics();
  // Read as a byte offset, 2 would hit the space, since each Cyrillic letter takes two bytes, and
  // only the first word would count.
  EXPECT_EQ(m.obfuscated_word_count, 2u);
  EXPECT_EQ(m.obfuscated_word_ratio, 1.0);
}

}  // namespace
}  // namespace qsr::text_normalizer
