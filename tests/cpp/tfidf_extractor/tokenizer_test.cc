#include "tfidf_extractor/tokenizer.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "common/pattern.h"
#include "common/utf8.h"
#include "tfidf_extractor/lexicons.h"

namespace qsr::tfidf_extractor {
namespace {

std::vector<std::string> tokens_of(std::string_view text) {
  std::vector<std::string> out;
  for_each_token(text, [&](std::string_view t) { out.emplace_back(t); });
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

// Other texts split as the pattern splits them, its Unicode tables deciding which chars are
// word chars: chars new to the latest Unicode versions, marks at a token's edges, joiners.
TEST(Tokenizer, NonAsciiWalkAgreesWithTheWordPattern) {
  const char* cases[] = {
      "\u00E9t\u00E9 d'\u00E9t\u00E9", "a\u0301b c", "\u0301a", "\u200Dx\u200C",
      "\u65E5\u672C \u8A9E",
      "\xF0\xB2\x80\x8B", "a\xF0\xB2\x80\x8B" "b", "ab\u00A0cd", "\U0001F600smile", "\u2160\u2161",
      "x\u00B2", "\u0660\u0661", "\uFF3F\u203F", "\U000E0041a", "\U0010FFFF",
  };
  for (const char* text : cases) EXPECT_EQ(tokens_of(text), pattern_matches(text)) << text;
  // Random texts over chars from every plane, ASCII separators among them.
  std::mt19937 rng(11);
  for (int i = 0; i < 3000; ++i) {
    std::string text;
    for (size_t n = rng() % 30; n > 0; --n) {
      char32_t c;
      switch (rng() % 4) {
        case 0: c = rng() % 0x80; break;
        case 1: c = 0x80 + rng() % 0x2F80; break;
        case 2: c = 0x3000 + rng() % 0xD000; break;
        default: c = 0x10000 + rng() % 0x100000; break;
      }
      if (c >= 0xD800 && c <= 0xDFFF) continue;
      append_utf8(text, c);
    }
    EXPECT_EQ(tokens_of(text), pattern_matches(text)) << text;
  }
}

}  // namespace
}  // namespace qsr::tfidf_extractor
