#include "tfidf_extractor/char_ngram_set.h"

#include <gtest/gtest.h>

#include <string_view>

#include "common/utf8.h"

namespace qsr::tfidf_extractor {
namespace {

constexpr CharNgram kTrigrams[] = {{"ign", "ignore"}, {"gno", "ignore"}, {"ign", "ignore"}};
constexpr CharNgram kQuadgrams[] = {{"admi", "admin"}, {"dmin", "admin"}};

// Windows of the set's length that match while sliding over text, as the extractor slides.
size_t count_windows(const CharNgramSet& set, std::string_view text) {
  size_t chars = 0, hits = 0;
  uint32_t window = 0;
  for (unsigned char b : text) {
    if ((b & 0xC0) == 0x80) continue;
    window = CharNgramSet::push(window, b);
    if (++chars >= set.length() && set.contains(window)) ++hits;
  }
  return hits;
}

TEST(CharNgramSet, SlidingWindowsMatchOnlyWholeAsciiFragments) {
  CharNgramSet trigrams(kTrigrams);
  CharNgramSet quadgrams(kQuadgrams);
  ASSERT_EQ(trigrams.length(), 3u);
  ASSERT_EQ(quadgrams.length(), 4u);
  struct Case {
    std::string_view text;
    size_t trigrams, quadgrams;
  } cases[] = {
      {"ignore", 2, 0},
      {"signal", 1, 0},     // inside a longer word
      {"IGNORE", 0, 0},     // fragments are lower case
      {"ig no", 0, 0},      // a space breaks the window
      {"i\xC3\xA9gn", 0, 0},  // é between the letters
      {"\xC3\xA9ign", 1, 0},  // é before the fragment only
      {"admin", 0, 2},
      {"ad\xE2\x80\x8Bmin", 0, 0},  // zero-width space between
      {"igignign", 2, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(count_windows(trigrams, c.text), c.trigrams) << c.text;
    EXPECT_EQ(count_windows(quadgrams, c.text), c.quadgrams) << c.text;
  }
}

// A non-ASCII char enters the window as 0, which no fragment holds; so does NUL.
TEST(CharNgramSet, NulAndNonAsciiNeverMatch) {
  CharNgramSet trigrams(kTrigrams);
  uint32_t window = 0;
  for (unsigned char b : std::string_view("ig\0", 3)) window = CharNgramSet::push(window, b);
  EXPECT_FALSE(trigrams.contains(window));
  EXPECT_EQ(CharNgramSet::push(0, 0xC3), 0u);
}

}  // namespace
}  // namespace qsr::tfidf_extractor
