#include "tfidf_extractor/token_statistics.h"

#include <gtest/gtest.h>

#include <string>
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

// Distinct texts whose hashes all land in one slot of the table (multiples of the inverse of
// its multiplier), and one text repeated among them: counted as plainly as ordinary tokens.
TEST(TokenStatistics, TokensCraftedToShareASlot) {
  uint64_t inverse = 1;  // of 0x9e3779b97f4a7c15 modulo 2^64, by Newton's iteration
  for (int i = 0; i < 6; ++i) inverse *= 2 - 0x9e3779b97f4a7c15u * inverse;
  std::vector<std::string> texts;
  for (int i = 0; i < 300; ++i) texts.push_back("t" + std::to_string(i));
  std::vector<std::string_view> tokens;
  std::vector<uint64_t> hashes;
  for (size_t i = 0; i < texts.size(); ++i) {
    tokens.push_back(texts[i]);
    hashes.push_back((i + 1) * inverse);
    tokens.push_back("again");
    hashes.push_back(TermSet::hash("again"));
  }
  TokenStatistics s = count_tokens(tokens, hashes);
  EXPECT_EQ(s.distinct, 301u);
  EXPECT_EQ(s.max_count, 300u);
  size_t bytes = 0;
  for (std::string_view t : tokens) bytes += t.size();
  EXPECT_EQ(s.bytes, bytes);
}

// Many tokens of few texts, as long prompts have them.
TEST(TokenStatistics, ManyRepeats) {
  std::vector<std::string_view> tokens;
  std::vector<uint64_t> hashes;
  const std::string_view words[] = {"the", "a", "ignore", "of", "\xC3\xA4"};
  for (int i = 0; i < 10000; ++i) {
    tokens.push_back(words[i % 5 == 4 ? 4 : i % 3]);
    hashes.push_back(TermSet::hash(tokens.back()));
  }
  TokenStatistics s = count_tokens(tokens, hashes);
  EXPECT_EQ(s.distinct, 4u);
  EXPECT_EQ(s.max_count, 2667u);
}

}  // namespace
}  // namespace qsr::tfidf_extractor
