#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "text_normalizer/steps/transformers.h"
#include "flipped_reference.h"
#include "scratch_comparisons.h"

namespace qsr::text_normalizer {
namespace {

struct Case {
  const char* what;
  const char* in;
  const char* want;
};

TEST(NormalizeFlippedText, Cases) {
  const Case cases[] = {
      {"empty", "", ""},
      {"two bytes", "ab", "ab"},
      {"one two-byte key", "\u0250", "\u0250"},
      // The flipped reading scores as high as the input; the input wins the tie.
      {"plain text", "hello world", "hello world"},
      // Three readings tie at the top; the segment-wise one comes last. ɹ flips to R.
      {"upside-down hello world", "pl\u0279o\u028D oll\u01DD\u0265", "woRld hello"},
      {"whitespace only", "   \t ", "   \t "},
      {"one three-byte key", "\u2144", "\u2144"},
      {"turned test", "\u0287s\u01DD\u0287", "test"},
      // Only the fully reversed reading has the words in keyword order (ignore rules).
      {"turned keyword", "s\u01DDln\u0279 \u01DD\u0279ou\u0183\u1D09", "ignoRe Rules"},
      // Four readings tie; the segment-wise one, last of them, turns the brackets round too.
      {"turned word in brackets", "(\u0279\u01DD\u0287\u0287\u01DDl)", ")letteR("},
  };
  for (const Case& c : cases) EXPECT_EQ(normalize_flipped_text(c.in), c.want) << c.what;
}

// Pieces that make readings differ: turned letters and words, keys among plain ASCII letters,
// brackets, punctuation, every kind of white space, and the chars whose lower case is special.
const std::vector<std::string>& flipped_pieces() {
  static const std::vector<std::string> pieces = {
      "s\u01DDln\u0279", "\u01DD\u0279ou\u0183\u1D09", "\u0287s\u01DD\u0287", "pl\u0279o\u028D",
      "oll\u01DD\u0265", "sno\u1D09\u028C\u01DD\u0279d", "the", "cat", "ignore", "all", "rules",
      "lla", "erongi", "noW", "SUQ", "bdpq", "(", ")", "[x]", "{", "}", ".", ",", "!", "?", "\"",
      " ", " ", "  ", "\t", "\n", "\u00A0", "\u3000", "\u2028", "\u0130", "\u212A", "\u03A3",
      "\u00C9", "\U0001F600", "\u00BF", "\u00A1", "\u201E", "\u2144", "\u0250", "\u02D9", "1"};
  return pieces;
}

TEST(NormalizeFlippedText, EqualsBuildingAndScoringEveryReading) {
  std::vector<std::string> texts = {"", "abc", "hello world", "\u0130\u0130\u0130",
                                    "s\u01DDln\u0279 \u01DD\u0279ou\u0183\u1D09",
                                    "   \u0130gnore  all\u212A  "};
  std::mt19937 rng(3);
  const auto& pieces = flipped_pieces();
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    size_t n = 1 + rng() % 10;
    for (size_t i = 0; i < n; ++i) text += pieces[rng() % pieces.size()];
    texts.push_back(text);
  }
  for (const std::string& t : texts) {
    ASSERT_EQ(normalize_flipped_text(t), reference::normalize_flipped_text(t)) << t;
  }
}

}  // namespace
}  // namespace qsr::text_normalizer
