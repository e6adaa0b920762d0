#include "text_normalizer/statistics/entropy_calculator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string_view>

#include "text_normalizer/statistics/char_counts.h"

namespace qsr::text_normalizer {
namespace {

TEST(CharCountsTest, CountsDistinctCharacters) {
  // Latin-1 and other characters are counted in different tables.
  CharCounts counts("a\u00E9a\u20AC\U0001F600\u20AC");
  EXPECT_EQ(counts.total(), 6u);
  EXPECT_EQ(counts.distinct(), 4u);
  uint64_t visited = 0;
  uint64_t sum = 0;
  counts.for_each_count([&](uint64_t count) {
    ++visited;
    sum += count;
  });
  EXPECT_EQ(visited, 4u);
  EXPECT_EQ(sum, 6u);
}

TEST(EntropyCalculatorTest, Metrics) {
  struct Case {
    std::string_view text;
    double entropy;
    double normalized;
    bool high;
  };
  const Case cases[] = {
      {"ab", 1.0, 1.0, true},
      {"\u00E9\u20AC\U0001F600\u0430", 2.0, 1.0, true},
      {"aabb", 1.0, 1.0, true},
      {"aaab", 0.8112781244591328, 0.8112781244591328, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const EntropyMetrics m = EntropyCalculator(CharCounts(c.text)).get_metrics();
    EXPECT_DOUBLE_EQ(m.entropy, c.entropy);
    EXPECT_DOUBLE_EQ(m.normalized_entropy, c.normalized);
    EXPECT_EQ(m.is_high_entropy, c.high);
  }
}

TEST(EntropyCalculatorTest, JustBelowTheThreshold) {
  const EntropyMetrics m = EntropyCalculator(CharCounts("hello world")).get_metrics();
  EXPECT_NEAR(m.entropy, 2.845351, 1e-6);
  EXPECT_NEAR(m.normalized_entropy, 0.948450, 1e-6);
  EXPECT_FALSE(m.is_high_entropy);
}

TEST(EntropyCalculatorTest, OneRepeatedCharacterIsNegativeZero) {
  const EntropyMetrics m = EntropyCalculator(CharCounts("aaaa")).get_metrics();
  EXPECT_EQ(m.entropy, 0.0);
  EXPECT_TRUE(std::signbit(m.entropy));
  EXPECT_EQ(m.normalized_entropy, 0.0);
  EXPECT_FALSE(std::signbit(m.normalized_entropy));
  EXPECT_FALSE(m.is_high_entropy);
}

TEST(EntropyCalculatorTest, EmptyText) {
  const EntropyMetrics m = EntropyCalculator(CharCounts("")).get_metrics();
  EXPECT_EQ(m.entropy, 0.0);
  EXPECT_EQ(m.normalized_entropy, 0.0);
  EXPECT_FALSE(m.is_high_entropy);
}

}  // namespace
}  // namespace qsr::text_normalizer
