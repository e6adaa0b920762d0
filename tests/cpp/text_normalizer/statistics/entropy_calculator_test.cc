/*
 * Checks how characters are counted and how those counts become an entropy, a normalized entropy
 * and a high-entropy flag. CharCounts takes UTF-8 text, and EntropyCalculator reads its counts.
 * Because floating-point sums depend on the order of the terms, the tests fix the order in which
 * counts are visited as well as their values.
 */
#include "text_normalizer/statistics/entropy_calculator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/utf8.h"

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

// The other characters are visited in the order of a hash map counted into char by char,
// the order the entropy has always been summed in; chars crafted to share that map's
// buckets are still counted exactly, and quickly.
TEST(CharCountsTest, VisitingOrderAndCrowdedBuckets) {
  auto visits = [](const CharCounts& counts) {
    std::vector<uint64_t> out;
    counts.for_each_count([&](uint64_t count) { out.push_back(count); });
    return out;
  };
  auto map_order = [](const std::u32string& chars) {
    std::unordered_map<char32_t, uint64_t> map;
    for (char32_t c : chars) ++map[c];
    std::vector<uint64_t> out;
    for (const auto& entry : map) out.push_back(entry.second);
    return out;
  };
  std::u32string chars;
  // 37 and 700 share no factor, so these 300 characters are distinct and arrive out of numeric
  // order.
  for (int i = 0; i < 300; ++i) chars += static_cast<char32_t>(0x400 + (i * 37) % 700);
  // 50 characters over 7 code points give counts of 8 and 7 beside the 1s above, so a wrong
  // visiting order can show up in the compared vectors.
  for (int i = 0; i < 50; ++i) chars += static_cast<char32_t>(0x1F600 + i % 7);
  EXPECT_EQ(visits(CharCounts(encode_utf8(chars))), map_order(chars));

  // 1000 distinct chars, all multiples of the bucket count such a map has for 1000 keys.
  std::unordered_map<char32_t, uint64_t> sized;
  // Only the bucket count of this map is used. At the default load factor it is at least 1000,
  // which keeps its multiples above Latin-1.
  for (char32_t c = 0x100; c < 0x100 + 1000; ++c) ++sized[c];
  const auto buckets = static_cast<char32_t>(sized.bucket_count());
  std::u32string crowded;
  for (char32_t c = buckets; crowded.size() < 1000; c += buckets) {
    // Surrogates have no UTF-8 encoding, so they are skipped and the loop runs on until it has
    // 1000 characters.
    if (c < 0xD800 || c > 0xDFFF) crowded += c;
  }
  std::u32string text;
  // Repeating the whole sequence puts equal characters 1000 positions apart, so each repeat has to
  // be found again among the crowded keys.
  for (int i = 0; i < 3; ++i) text += crowded;
  const CharCounts counts(encode_utf8(text));
  EXPECT_EQ(counts.total(), 3000u);
  EXPECT_EQ(counts.distinct(), 1000u);
  EXPECT_EQ(visits(counts), std::vector<uint64_t>(1000, 3));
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
  // 8 distinct characters among 11 allow at most log2(8) = 3 bits, and 2.845351 / 3 = 0.948450.
  const EntropyMetrics m = EntropyCalculator(CharCounts("hello world")).get_metrics();
  EXPECT_NEAR(m.entropy, 2.845351, 1e-6);
  EXPECT_NEAR(m.normalized_entropy, 0.948450, 1e-6);
  EXPECT_FALSE(m.is_high_entropy);
}

TEST(EntropyCalculatorTest, OneRepeatedCharacterIsNegativeZero) {
  const EntropyMetrics m = EntropyCalculator(CharCounts("aaaa")).get_metrics();
  EXPECT_EQ(m.entropy, 0.0);
  // 0.0 == -0.0 holds, so the comparison above cannot see the sign; signbit pins it.
  EXPECT_TRUE(std::signbit(m.entropy));
  EXPECT_EQ(m.normalized_entropy, 0.0);
  EXPECT_FALSE(std::signbit(m.normalized_entropy));
  EXPECT_FALSE(m.is_high_entropy);
}

TEST(EntropyCalculatorTest, EmptyText) {
  // With no characters there is no total to divide by, and the results must still be plain zeros
  // rather than NaN.
  const EntropyMetrics m = EntropyCalculator(CharCounts("")).get_metrics();
  EXPECT_EQ(m.entropy, 0.0);
  EXPECT_EQ(m.normalized_entropy, 0.0);
  EXPECT_FALSE(m.is_high_entropy);
}

}  // namespace
}  // namespace qsr::text_normalizer
