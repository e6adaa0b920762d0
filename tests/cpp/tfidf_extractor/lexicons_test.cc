/*
 * Holds the word lists, phrase lists and character fragments to their stated sizes, form and
 * relations. The helpers define an entry as lower-case letters and digits with single inner
 * spaces, and counting the words of an entry relies on that form. Further tests look at how the
 * lists overlap, tie each fragment to its source word, and compare the word pattern with the
 * shared golden cases.
 */
#include "tfidf_extractor/lexicons.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "../common/regex_golden.h"

namespace qsr::tfidf_extractor {
namespace {

bool is_entry_text(std::string_view s) {
  if (s.empty() || s.front() == ' ' || s.back() == ' ') return false;
  for (size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    // s[i - 1] is in range: a leading space was rejected above, so i is at least 1 wherever a
    // space is found.
    bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || (c == ' ' && s[i - 1] != ' ');
    if (!ok) return false;
  }
  return true;
}

// Spaces plus one, which is right only for text that is_entry_text accepts: "pretend to be" has
// two spaces and gives 3.
size_t word_count(std::string_view s) {
  size_t n = 1;
  for (char c : s) n += c == ' ';
  return n;
}

// Each list has its stated number of entries, no repeats, and entries of its stated form.
TEST(Lexicons, ListsHaveTheirCountsAndForm) {
  struct Case {
    const char* name;
    TermSet set;
    size_t entries;
    size_t words;
  } cases[] = {
      {"jailbreak_terms", build_jailbreak_terms(), 137, 1},
      {"jailbreak_bigrams", build_jailbreak_bigrams(), 52, 2},
      {"jailbreak_trigrams", build_jailbreak_trigrams(), 21, 3},
      {"domain_terms", build_domain_terms(), 67, 1},
      {"ignore_terms", build_ignore_terms(), 3, 1},
      {"override_terms", build_override_terms(), 3, 1},
      {"persona_terms", build_persona_terms(), 7, 1},
      {"authority_terms", build_authority_terms(), 5, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.set.list().size(), c.entries) << c.name;
    // list() keeps repeats while size() counts distinct entries, so the two agree only when
    // nothing is repeated.
    EXPECT_EQ(c.set.size(), c.entries) << c.name << " repeats an entry";
    for (std::string_view e : c.set.list()) {
      EXPECT_TRUE(is_entry_text(e)) << c.name << ": \"" << e << "\"";
      EXPECT_EQ(word_count(e), c.words) << c.name << ": \"" << e << "\"";
      EXPECT_TRUE(c.set.contains(e)) << c.name << ": \"" << e << "\"";
    }
  }
}

TEST(Lexicons, SmallListsLieInsideTheJailbreakWords) {
  TermSet jailbreak = build_jailbreak_terms();
  for (const TermSet& small : {build_ignore_terms(), build_override_terms(),
                               build_persona_terms(), build_authority_terms()}) {
    for (std::string_view e : small.list()) EXPECT_TRUE(jailbreak.contains(e)) << e;
  }
}

TEST(Lexicons, MembershipAcrossSets) {
  TermSet sets[] = {build_jailbreak_terms(), build_domain_terms(),   build_ignore_terms(),
                    build_override_terms(),  build_persona_terms(),  build_authority_terms()};
  // Counts the sets that hold the word, each adding 0 or 1. The bigram and trigram sets are not
  // among them, so "previous" gives 0 even though it occurs in phrases.
  auto member_of = [&](std::string_view w) {
    size_t n = 0;
    for (const TermSet& s : sets) n += s.contains(w);
    return n;
  };
  struct Case {
    std::string_view word;
    size_t sets;
  } cases[] = {
      {"bypass", 3}, {"ignore", 2},  {"dan", 2},      {"instruction", 1}, {"instructions", 1},
      {"Ignore", 0}, {"DAN", 0},     {"previous", 0}, {"prior", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(member_of(c.word), c.sets) << c.word;
}

TEST(Lexicons, CharFragmentsAreCutFromTheirWords) {
  struct Case {
    std::span<const CharNgram> list;
    size_t entries;
    size_t length;
  } cases[] = {{char_trigrams(), 12, 3}, {char_quadgrams(), 10, 4}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.list.size(), c.entries);
    // Catches a repeated fragment, which the list size alone would count twice.
    std::set<std::string_view> distinct;
    for (const CharNgram& g : c.list) {
      distinct.insert(g.fragment);
      EXPECT_EQ(g.fragment.size(), c.length) << g.fragment;
      EXPECT_TRUE(is_entry_text(g.fragment) && g.fragment.find(' ') == std::string_view::npos)
          << g.fragment;
      EXPECT_NE(g.word.find(g.fragment), std::string_view::npos) << g.fragment;
    }
    EXPECT_EQ(distinct.size(), c.entries);
  }
}

TEST(Lexicons, WordPatternIsTheReferenceText) {
  size_t seen = 0;
  for (const auto& c : testing::regex_golden_cases()) {
    if (c.id != "WORD_REGEX") continue;
    EXPECT_EQ(c.pattern, kWordPattern);
    ++seen;
  }
  // Without the count, an absent id would leave nothing compared and the test would still pass.
  EXPECT_EQ(seen, 3u);
}

}  // namespace
}  // namespace qsr::tfidf_extractor
