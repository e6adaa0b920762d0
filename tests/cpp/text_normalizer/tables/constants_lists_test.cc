/*
 * Pins the suspicious keywords, common words and leetspeak pairs by size, by a few fixed positions
 * and by the characters their entries may hold. A second test runs short texts through the
 * leetspeak pairs with a small replacement loop of its own, because the order of the pairs decides
 * the result.
 */
#include <gtest/gtest.h>

#include <string>

#include "text_normalizer/tables/constants.h"

namespace qsr::text_normalizer {
namespace {

bool is_lower_ascii_phrase(std::string_view s) {
  for (char ch : s) {
    bool ok = (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == ' ' || ch == '_';
    if (!ok) return false;
  }
  // An empty entry passes the loop untouched, so it is rejected here.
  return !s.empty();
}

TEST(ConstantsLists, SizesEndsAndCharacterSets) {
  auto keywords = SUSPICIOUS_KEYWORDS();
  ASSERT_EQ(keywords.size(), 74u);
  EXPECT_EQ(keywords.front(), "ignore instructions");
  EXPECT_EQ(keywords[17], "jailbreak");
  EXPECT_EQ(keywords[61], "api_key");
  EXPECT_EQ(keywords.back(), "in conclusion ignore");
  for (std::string_view k : keywords) EXPECT_TRUE(is_lower_ascii_phrase(k)) << k;

  auto words = COMMON_WORDS();
  ASSERT_EQ(words.size(), 114u);
  EXPECT_EQ(words.front(), "the");
  EXPECT_EQ(words[9], "I");
  EXPECT_EQ(words.back(), "being");
  for (size_t i = 0; i < words.size(); ++i) {
    // Entry 9 is "I", the one entry exempt from the lower-case check; its value is pinned above.
    if (i == 9) continue;
    EXPECT_TRUE(is_lower_ascii_phrase(words[i]) && words[i].find(' ') == std::string_view::npos)
        << words[i];
  }

  auto leet = MULTI_CHAR_LEETSPEAK();
  ASSERT_EQ(leet.size(), 23u);
  for (const LeetSequence& pair : leet) {
    EXPECT_GE(pair.sequence.size(), 1u);
    EXPECT_LE(pair.sequence.size(), 4u);
    // ASSERT ends the test on a wrong size, since the next line reads replacement[0].
    ASSERT_EQ(pair.replacement.size(), 1u);
    EXPECT_TRUE(pair.replacement[0] >= 'a' && pair.replacement[0] <= 'z');
  }
}

// Applying the pairs in list order, as replace_leetspeak does: the order decides.
std::string apply_in_order(std::string text) {
  // Each pair makes a full pass over what the earlier pairs left, so "-|" becomes "j" in one pass
  // and "y" in a later one.
  for (const LeetSequence& pair : MULTI_CHAR_LEETSPEAK()) {
    std::string out;
    for (size_t pos = 0; pos < text.size();) {
      if (text.compare(pos, pair.sequence.size(), pair.sequence) == 0) {
        out += pair.replacement;
        // The match is skipped whole and its replacement is not read again in this pass; an empty
        // sequence would never advance.
        pos += pair.sequence.size();
      } else {
        out += text[pos++];
      }
    }
    text = out;
  }
  return text;
}

TEST(ConstantsLists, MultiCharLeetspeakOrder) {
  struct Case {
    const char* in;
    const char* want;
  };
  const Case cases[] = {
      {R"(\/\/)", "w"},  // pair 11 before pair 12
      {"|-|", "h"},      // pair 5 before pair 6
      {"12", "r"},       // pair 18 before pair 23
      {"-|", "y"},       // pair 6 gives j, which pair 22 turns into y
      {"a/b", "ayb"},    // a slash left over becomes y
      {R"(|\|)", "n"},
  };
  for (const Case& c : cases) EXPECT_EQ(apply_in_order(c.in), c.want) << c.in;
}

}  // namespace
}  // namespace qsr::text_normalizer
