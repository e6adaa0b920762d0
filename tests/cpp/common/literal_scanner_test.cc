// LiteralScanner against a naive search: every occurrence of every literal, overlapping ones
// included, reported once and in ascending end order, for texts short enough for one walk and
// long enough for the four interleaved ones.
#include "common/literal_scanner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace qsr {
namespace {

using Found = std::vector<std::pair<size_t, uint32_t>>;  // (end, id)

Found naive(const std::vector<std::string>& literals, const std::string& text) {
  Found out;
  for (uint32_t id = 0; id < literals.size(); ++id) {
    if (literals[id].empty()) continue;
    for (size_t pos = text.find(literals[id]); pos != std::string::npos;
         pos = text.find(literals[id], pos + 1)) {
      out.emplace_back(pos + literals[id].size(), id);
    }
  }
  std::sort(out.begin(), out.end());
  return out;
}

Found scanned(const LiteralScanner& scanner, const std::string& text) {
  Found out;
  scanner.scan(text, [&](uint32_t id, size_t end) { out.emplace_back(end, id); });
  EXPECT_TRUE(std::is_sorted(out.begin(), out.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; }));
  std::sort(out.begin(), out.end());
  return out;
}

TEST(LiteralScanner, Examples) {
  struct Case {
    std::vector<std::string> literals;
    std::string text;
    Found want;
  };
  const Case cases[] = {
      // Overlapping and nested literals.
      {{"he", "she", "his", "hers"}, "ushers", {{4, 0}, {4, 1}, {6, 3}}},
      {{"aa"}, "aaaa", {{2, 0}, {3, 0}, {4, 0}}},
      // Duplicates are reported under each id; empty literals never.
      {{"ab", "", "ab"}, "xab", {{3, 0}, {3, 2}}},
      // Multi-byte literals and bytes that occur in no literal.
      {{"é", "ét"}, "été\xE2\x80\x8B", {{2, 0}, {3, 1}, {5, 0}}},
      {{"x"}, "", {}},
  };
  for (const Case& c : cases) {
    LiteralScanner scanner(c.literals);
    EXPECT_EQ(scanned(scanner, c.text), c.want) << c.text;
  }
}

TEST(LiteralScanner, AgreesWithNaiveSearch) {
  uint64_t seed = 12345;
  auto next = [&seed](uint64_t bound) {
    seed = seed * 6364136223846793005u + 1442695040888963407u;
    return (seed >> 33) % bound;
  };
  const std::string alphabet[] = {"a", "b", "c", " ", "é"};
  auto random_text = [&](size_t chars) {
    std::string s;
    for (size_t i = 0; i < chars; ++i) s += alphabet[next(std::size(alphabet))];
    return s;
  };
  for (int round = 0; round < 300; ++round) {
    std::vector<std::string> literals;
    size_t count = 1 + next(12);
    for (size_t i = 0; i < count; ++i) literals.push_back(random_text(1 + next(round % 3 == 0 ? 40 : 5)));
    LiteralScanner scanner(literals);
    // Lengths around the interleaving threshold and quarter boundaries.
    for (size_t chars : {0, 1, 7, 200, 255, 256, 257, 400, 1023, 1024, 1025, 3000}) {
      std::string text = random_text(chars);
      ASSERT_EQ(scanned(scanner, text), naive(literals, text)) << "round " << round;
    }
  }
}

}  // namespace
}  // namespace qsr
