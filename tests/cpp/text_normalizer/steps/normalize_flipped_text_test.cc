#include <gtest/gtest.h>

#include "text_normalizer/steps/transformers.h"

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

}  // namespace
}  // namespace qsr::text_normalizer
