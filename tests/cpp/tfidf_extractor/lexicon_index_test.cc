/*
 * Checks that a LexiconIndex returns the class bits stored with a word, and 0 for a token that is
 * not exactly one of its words.
 */
#include "tfidf_extractor/lexicon_index.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tfidf_extractor/term_set.h"

namespace qsr::tfidf_extractor {
namespace {

// The index takes the token's hash from the caller, so it is computed here with TermSet::hash.
uint32_t classes_of(const LexiconIndex& index, std::string_view token) {
  return index.classes_of(TermSet::hash(token), token);
}

TEST(LexiconIndex, ClassesOfExactWordsOnly) {
  // Classes are bit masks: "act" carries two of them, and 2 | 4 comes back as 6.
  const LexiconIndex index({{"ignore", 1}, {"act", 2 | 4}, {"as", 8}, {"a", 16}});
  EXPECT_EQ(classes_of(index, "ignore"), 1u);
  EXPECT_EQ(classes_of(index, "act"), 6u);
  EXPECT_EQ(classes_of(index, "as"), 8u);
  EXPECT_EQ(classes_of(index, "a"), 16u);
  // Case, prefixes, extensions and longer words are no members.
  for (const char* other : {"Ignore", "ignor", "ignores", "ac", "acts", "", "s",
                            "ignoreignoreignore"}) {
    EXPECT_EQ(classes_of(index, other), 0u) << other;
  }
}

TEST(LexiconIndex, EmptyIndexHoldsNothing) {
  const LexiconIndex index({});
  EXPECT_EQ(classes_of(index, ""), 0u);
  EXPECT_EQ(classes_of(index, "a"), 0u);
}

}  // namespace
}  // namespace qsr::tfidf_extractor
