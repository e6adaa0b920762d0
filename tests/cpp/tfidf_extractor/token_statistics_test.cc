#include "tfidf_extractor/token_statistics.h"

#include <gtest/gtest.h>

#include <vector>

#include "tfidf_extractor/term_set.h"

namespace qsr::tfidf_extractor {
namespace {

struct Case {
  std::vector<std::string_view> tokens;
  size_t distinct, max_count, bytes;
};

const Case kCases[] = {
    {{}, 0, 0, 0},
    {{"ignore"}, 1, 1, 6},
    {{"ignore", "ignore", "ignore"}, 1, 3, 18},
    {{"a", "b", "a", "c", "b", "a"}, 3, 3, 6},
    {{"\xC3\xA4\xC3\xB6\xC3\xBC", "x"}, 2, 1, 7},
    {{"ab", "ba", "ab", "a", "b"}, 4, 2, 8},
};

TEST(TokenStatistics, CountsWithRealHashes) {
  for (const Case& c : kCases) {
    std::vector<uint64_t> hashes;
    for (std::string_view t : c.tokens) hashes.push_back(TermSet::hash(t));
    TokenStatistics s = count_tokens(c.tokens, hashes);
    EXPECT_EQ(s.distinct, c.distinct) << c.tokens.size();
    EXPECT_EQ(s.max_count, c.max_count) << c.tokens.size();
    EXPECT_EQ(s.bytes, c.bytes) << c.tokens.size();
  }
}

// Every token sharing one hash, and hashes shared in pairs: texts are still told apart.
TEST(TokenStatistics, CollidingHashesDoNotMergeTexts) {
  for (const Case& c : kCases) {
    for (uint64_t modulus : {1u, 2u}) {
      std::vector<uint64_t> hashes;
      for (std::string_view t : c.tokens) hashes.push_back(TermSet::hash(t) % modulus);
      TokenStatistics s = count_tokens(c.tokens, hashes);
      EXPECT_EQ(s.distinct, c.distinct) << c.tokens.size() << " mod " << modulus;
      EXPECT_EQ(s.max_count, c.max_count) << c.tokens.size() << " mod " << modulus;
      EXPECT_EQ(s.bytes, c.bytes) << c.tokens.size() << " mod " << modulus;
    }
  }
}

}  // namespace
}  // namespace qsr::tfidf_extractor
