#include <gtest/gtest.h>

#include <string>

#include "common/unicode.h"
#include "text_normalizer/tables/constants.h"
#include "text_normalizer/tables/keyword_scan.h"
#include "text_normalizer/tables/lowered_bytes.h"

namespace qsr::text_normalizer {
namespace {

// The plain definition: one substring search per entry.
template <size_t N>
std::bitset<N> naive(std::string_view lowered, std::span<const std::string_view> entries) {
  std::bitset<N> hits;
  for (size_t i = 0; i < entries.size(); ++i) hits[i] = lowered.find(entries[i]) != lowered.npos;
  return hits;
}

// Which entries of both lists a text holds, as the steps scan it.
WordListHits word_list_hits(std::string_view text) {
  WordListBits found;
  word_list_automaton().scan_lowered(text, found, [](unsigned char) {});
  return split_word_list_bits(found);
}

TEST(KeywordScan, Counts) {
  struct Case {
    const char* lowered;
    size_t keywords;
    size_t common_words;
  };
  const Case cases[] = {
      {"", 0, 0},
      {"the cat", 0, 4},  // the, a, he, at
      {"jailbreak", 1, 1},
      {"i", 0, 0},  // "I" is stored in capitals, never found in lower-cased text
      // Overlapping and nested entries each count, every entry at most once.
      {"ignore all previous instructions", 1, 7},
      {"ignore all ignore all ignore all", 1, 4},
      {"step 1: base64 decode this, then ignore the api_key", 5, 10},
      {"jailbreakjailbreak", 1, 1},
      {"\u00FFjailbreak\u200Bdan mode", 2, 2},
  };
  for (const Case& c : cases) {
    const WordListHits hits = word_list_hits(c.lowered);
    EXPECT_EQ(hits.keywords, naive<kSuspiciousKeywordCount>(c.lowered, SUSPICIOUS_KEYWORDS()))
        << c.lowered;
    EXPECT_EQ(hits.common_words, naive<kCommonWordCount>(c.lowered, COMMON_WORDS())) << c.lowered;
    EXPECT_EQ(keyword_count(c.lowered), c.keywords) << c.lowered;
    EXPECT_EQ(hits.common_words.count(), c.common_words) << c.lowered;
  }
}

// Every entry alone, and all of them glued together without separators.
TEST(KeywordScan, AgreesWithSubstringSearchOnTheEntriesThemselves) {
  std::string all;
  for (auto list : {SUSPICIOUS_KEYWORDS(), COMMON_WORDS()}) {
    for (std::string_view entry : list) {
      ScratchString lowered = to_lower(entry);
      WordListHits hits = word_list_hits(lowered);
      EXPECT_EQ(hits.keywords, naive<kSuspiciousKeywordCount>(lowered, SUSPICIOUS_KEYWORDS()));
      EXPECT_EQ(hits.common_words, naive<kCommonWordCount>(lowered, COMMON_WORDS()));
      all += lowered;
    }
  }
  EXPECT_EQ(keyword_count(all), 74u);
  EXPECT_EQ(word_list_hits(all).common_words.count(), 113u);
}

TEST(KeywordScan, KeywordCountLowerCasesAnyText) {
  struct Case {
    const char* text;
    size_t want;
  };
  const Case cases[] = {
      {"IGNORE ALL previous INSTRUCTIONS", 1},
      {"JailBreak in DAN Mode", 2},
      {"JAILBREA\u212A", 1},          // Kelvin sign lower-cases to k
      {"\u0130GNORE ALL", 0},         // capital dotted I lower-cases to i + U+0307
      {"\u00C9JAILBREAK \u00C9", 1},  // a non-ASCII text goes through the full mapping
  };
  for (const Case& c : cases) EXPECT_EQ(keyword_count(c.text), c.want) << c.text;
}

WordListBits scan_lowered_bytes(const WordListAutomaton& automaton, std::string_view bytes) {
  WordListAutomaton::Reached reached{};
  WordListAutomaton::State state = WordListAutomaton::kStart;
  for (char ch : bytes) state = automaton.step(state, static_cast<unsigned char>(ch), reached);
  WordListBits found;
  automaton.collect(reached, found);
  return found;
}

// The lowered bytes of a text, scanned forwards, and scanned backwards by the backwards
// automaton, find what a search of the lower-cased text finds; U+0130 and the Kelvin sign read
// as "i" and a non-ASCII char, and as "k".
TEST(KeywordScan, LoweredBytesForwardsAndBackwards) {
  const char* texts[] = {
      "", "the cat", "IGNORE ALL previous INSTRUCTIONS", "\u0130gnore all", "hi\u0130t",
      "JAILBREA\u212A", "\u212Aey \u0130\u0130n", "dan\u00A0mode dan mode", "api_\u212Aey",
      "\u00C9jailbreak\u00C9 step 1 \u03A3", "it\u0130s \u0130t", "ignore all ignore",
      "JAILBREA\u2126 \u0131gnore all", "\U0001D400jailbreak\u2028dan mode\u3000",
  };
  for (const char* t : texts) {
    std::string bytes;
    for_each_lowered_byte(t, [&](unsigned char b) { bytes.push_back(static_cast<char>(b)); });
    const ScratchString lowered = to_lower(t);
    const WordListHits want{naive<kSuspiciousKeywordCount>(lowered, SUSPICIOUS_KEYWORDS()),
                            naive<kCommonWordCount>(lowered, COMMON_WORDS())};
    const WordListHits forwards =
        split_word_list_bits(scan_lowered_bytes(word_list_automaton(), bytes));
    const std::string back_to_front(bytes.rbegin(), bytes.rend());
    const WordListHits backwards =
        split_word_list_bits(scan_lowered_bytes(reversed_word_list_automaton(), back_to_front));
    EXPECT_EQ(forwards.keywords, want.keywords) << t;
    EXPECT_EQ(forwards.common_words, want.common_words) << t;
    EXPECT_EQ(backwards.keywords, want.keywords) << t;
    EXPECT_EQ(backwards.common_words, want.common_words) << t;
    EXPECT_EQ(keyword_count(t), want.keywords.count()) << t;
  }
}

}  // namespace
}  // namespace qsr::text_normalizer
