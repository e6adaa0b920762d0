#include "tfidf_extractor/tokenizer.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "common/pattern.h"
#include "tfidf_extractor/lexicons.h"

namespace qsr::tfidf_extractor {
namespace {

std::vector<std::string> tokens_of(std::string_view text) {
  static const Tokenizer tokenizer;
  std::vector<std::string> out;
  tokenizer.for_each_token(text, [&](std::string_view t) { out.emplace_back(t); });
  return out;
}

std::vector<std::string> pattern_matches(std::string_view text) {
  static const Pattern word(kWordPattern);
  std::vector<std::string> out;
  for (Span s : word.find_all(text)) out.emplace_back(text.substr(s.start, s.end - s.start));
  return out;
}

// The byte walk of ASCII texts finds exactly the pattern's matches.
TEST(Tokenizer, AsciiWalkAgreesWithTheWordPattern) {
  const char* cases[] = {
      "", " ", "a", "_", "ignore_previous", "a-b", "  two  words  ", "x1 2y", "end.",
      "tab\tand\nnewline", "\x01\x7f", "system-mode!", "__init__", "a,b;c", "9",
  };
  for (const char* text : cases) EXPECT_EQ(tokens_of(text), pattern_matches(text)) << text;
  // Every ASCII byte between two letters.
  for (int b = 0; b < 0x80; ++b) {
    const std::string text = std::string("a") + static_cast<char>(b) + "z";
    EXPECT_EQ(tokens_of(text), pattern_matches(text)) << b;
  }
  std::mt19937 rng(7);
  for (int i = 0; i < 2000; ++i) {
    std::string text;
    for (size_t n = rng() % 40; n > 0; --n) text.push_back(static_cast<char>(rng() % 0x80));
    EXPECT_EQ(tokens_of(text), pattern_matches(text)) << text;
  }
}

// Other texts are the pattern's: which chars are word chars follows its Unicode tables.
TEST(Tokenizer, NonAsciiTextsTakeThePattern) {
  const char* cases[] = {
      "\u00E9t\u00E9 d'\u00E9t\u00E9", "a\u0301b c", "\u200Dx\u200C", "\u65E5\u672C \u8A9E",
      "\xF0\xB2\x80\x8B", "ab\u00A0cd", "\U0001F600smile",
  };
  for (const char* text : cases) EXPECT_EQ(tokens_of(text), pattern_matches(text)) << text;
}

}  // namespace
}  // namespace qsr::tfidf_extractor
