/*
 * Checks exact membership in a TermSet, both by whole text and by a hash built up from single
 * words. The second way lets a phrase be looked up without joining its words, so both ways must
 * arrive at the same hash.
 */
#include "tfidf_extractor/term_set.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qsr::tfidf_extractor {
namespace {

// Holds "ignore" twice to exercise repeats, and "as" both alone and inside "act as".
constexpr std::string_view kList[] = {"ignore", "act as", "pretend to be", "as", "ignore"};

TEST(TermSet, RepeatedEntriesAreKeptOnce) {
  TermSet set(kList);
  EXPECT_EQ(set.size(), 4u);
  // The list is handed back as given, repeats included, while size() counts distinct entries.
  EXPECT_EQ(set.list().size(), 5u);
}

TEST(TermSet, MembershipIsExactAndCaseSensitive) {
  TermSet set(kList);
  struct Case {
    std::string_view word;
    bool want;
  } cases[] = {
      {"ignore", true},   {"as", true},       {"act as", true},  {"Ignore", false},
      {"ignor", false},   {"ignores", false}, {"", false},       {"act  as", false},
      {"act", false},     {"a", false},       {"pretend to be", true},
      {std::string_view("ignore\0", 7), false},
  };
  for (const Case& c : cases) EXPECT_EQ(set.contains(c.word), c.want) << c.word;
}

// A phrase looked up from its words must agree with the joined text looked up whole.
TEST(TermSet, PhraseFromWordsAgreesWithJoinedText) {
  TermSet set(kList);
  struct Case {
    std::vector<std::string_view> words;
    bool want;
  } cases[] = {
      {{"act", "as"}, true},
      {{"pretend", "to", "be"}, true},
      {{"act", "a"}, false},
      {{"pretend", "to"}, false},
      {{"pretend", "to", "bee"}, false},
      {{"ignore"}, true},
  };
  for (const Case& c : cases) {
    // Each case needs at least one word. extend acts as if a space and the next word were
    // appended: the hash of "act" extended by "as" equals the hash of "act as".
    uint64_t state = TermSet::hash(c.words[0]);
    std::string joined(c.words[0]);
    for (size_t i = 1; i < c.words.size(); ++i) {
      state = TermSet::extend(state, c.words[i]);
      joined += ' ';
      joined += c.words[i];
    }
    EXPECT_EQ(state, TermSet::hash(joined)) << joined;
    EXPECT_EQ(set.contains(state, c.words), c.want) << joined;
  }
}

TEST(TermSet, EmptyListHoldsNothing) {
  TermSet set(std::span<const std::string_view>{});
  EXPECT_EQ(set.size(), 0u);
  EXPECT_FALSE(set.contains(""));
  EXPECT_FALSE(set.contains("ignore"));
}

}  // namespace
}  // namespace qsr::tfidf_extractor
