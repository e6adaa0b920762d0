// FamilyScan against the plain search: over every comparison text, each family's count and
// match spans from the one-pass scan must equal those of every pattern searching the whole
// text. The scan may only skip work, never a match.
#include "semantic_extractor/family_matcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comparison_texts.h"
#include "semantic_extractor/family_table.h"

namespace qsr::semantic_extractor {
namespace {

std::string show(const ScratchVector<Span>& spans) {
  std::string out;
  for (Span s : spans) out += "(" + std::to_string(s.start) + "," + std::to_string(s.end) + ")";
  return out;
}

TEST(FamilyMatcher, ScanFindsWhatEveryPatternFinds) {
  const std::vector<std::string> texts = testing::comparison_texts();
  ASSERT_GT(texts.size(), 20000u);
  size_t matches = 0;
  for (const std::string& text : texts) {
    FamilyScan scan(text);
    for (size_t family = 0; family < kFamilyCount; ++family) {
      ScratchVector<Span> want = family_match_spans(family, text);
      ASSERT_EQ(scan.count(family), count_family_matches(family, text))
          << family_tables()[family].name << " over: " << text;
      ASSERT_EQ(scan.spans(family), want)
          << family_tables()[family].name << " over: " << text << "\nwant " << show(want)
          << "\ngot  " << show(scan.spans(family));
      matches += want.size();
    }
  }
  // The comparison means something only if the texts match plenty.
  EXPECT_GT(matches, 20000u);
}

TEST(FamilyMatcher, EmptyAndBlankTexts) {
  for (const char* text : {"", " ", "\n\t", "\u00A0"}) {
    FamilyScan scan(text);
    for (size_t family = 0; family < kFamilyCount; ++family) {
      EXPECT_EQ(scan.count(family), 0u);
      EXPECT_TRUE(scan.spans(family).empty());
    }
  }
}

}  // namespace
}  // namespace qsr::semantic_extractor
