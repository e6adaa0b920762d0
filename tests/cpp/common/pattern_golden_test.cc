// Every pattern text of the module against the Rust regex crate's own results: the pattern
// class (translation, engine choice, iteration) must reproduce each count and span exactly.
#include <gtest/gtest.h>

#include "common/pattern.h"
#include "regex_golden.h"

namespace qsr {
namespace {

TEST(PatternGolden, EveryPatternMatchesTheRustResults) {
  const auto& cases = testing::regex_golden_cases();
  ASSERT_EQ(cases.size(), 1545u);
  size_t compared = 0;
  for (const auto& c : cases) {
    Pattern p(c.pattern);
    const std::string& text = testing::regex_golden_text(c.text_file);
    const ScratchVector<Span> found = p.find_all(text);
    const std::vector<Span> got(found.begin(), found.end());
    EXPECT_EQ(got.size(), c.count) << c.id << " over " << c.text_file;
    EXPECT_EQ(got, c.spans) << c.id << " over " << c.text_file;
    EXPECT_EQ(p.count(text), c.count) << c.id;
    ++compared;
  }
  EXPECT_EQ(compared, 515u * 3);
}

}  // namespace
}  // namespace qsr
