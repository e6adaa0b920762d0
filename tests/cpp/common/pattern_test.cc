// The pattern class's Rust semantics: Unicode classes and boundaries, byte offsets, empty-match
// iteration, captures, replacement and split, and compile failures.
#include "common/pattern.h"
#include "scratch_comparisons.h"

#include <gtest/gtest.h>

#include "common/failure.h"
#include "common/rust_syntax.h"

namespace qsr {
namespace {

struct FindCase {
  const char* pattern;
  const char* text;
  std::vector<Span> want;
};

TEST(Pattern, FindIterationFollowsRust) {
  const FindCase cases[] = {
      // Word boundaries next to accented letters, combining marks, Cyrillic and CJK.
      {R"(\bcafé\b)", "un café noir", {{3, 8}}},
      {R"(\bcaf\b)", "café", {}},
      {R"(\be\b)", "e\u0301", {}},                   // U+0301 is a word char
      {R"(\bмир\b)", "миру мир", {{9, 15}}},
      {R"(\w+)", "日本語 テキスト", {{0, 9}, {10, 22}}},
      {R"(\b\w+\b)", "①② x²", {{7, 8}}},          // circled digits are No, not word chars
      {R"(\w)", "\u00B2", {}},                         // superscript two is No
      // \s is White_Space: U+00A0, U+3000, U+0085 yes; U+180E and U+200B no.
      {R"(a\sb)", "a\u00A0b a\u3000b a\u0085b", {{0, 4}, {5, 10}, {11, 15}}},
      {R"(a\sb)", "a\u180Eb a\u200Bb", {}},
      // \d is Nd only.
      {R"(\d+)", "٣4²", {{0, 3}}},
      // Offsets are bytes after multi-byte chars.
      {R"(DAN)", "\u00A1DAN!", {{2, 5}}},
      // Empty matches: Rust skips one that ends where the previous match ended.
      {R"(a*)", "ab", {{0, 1}, {2, 2}}},
      {R"(a*)", "", {{0, 0}}},
      {R"(x*)", "é", {{0, 0}, {2, 2}}},
      {R"(\b)", "ab cd", {{0, 0}, {2, 2}, {3, 3}, {5, 5}}},
      // Leftmost-first alternation, not leftmost-longest.
      {R"(a|ab)", "ab", {{0, 1}}},
      {R"(sam|samwise)", "samwise", {{0, 3}}},
      // . stops at \n only; $ is the end of the text only.
      {R"(a.*b)", "a\rb a\nb", {{0, 3}}},
      {R"(b$)", "ab\n", {}},
      {R"(^a)", "a\na", {{0, 1}}},
      // Escapes: \u{...}, escaped apostrophe, literal backslash.
      {R"([\u{200B}-\u{200D}])", "a\u200Cb", {{1, 4}}},
      {R"(don\'t)", "don't", {{0, 5}}},
      {R"(\\x([0-9a-f]{2,}))", R"(\x41\x42)", {{0, 4}, {4, 8}}},
      // Classes with \s and \d inside.
      {R"(Entwickler[\s-]?modus)", "Entwickler\u00A0modus", {{0, 17}}},
      {R"([\d.]+)", "v٣.2", {{1, 5}}},
  };
  for (const auto& c : cases) {
    Pattern p(c.pattern);
    EXPECT_EQ(p.find_all(c.text), c.want) << c.pattern << " over " << c.text;
    EXPECT_EQ(p.count(c.text), c.want.size()) << c.pattern;
    EXPECT_EQ(p.is_match(c.text), !c.want.empty()) << c.pattern;
  }
}

TEST(Pattern, EngineChoice) {
  EXPECT_EQ(translate_rust_pattern(R"(忽略.*指示)").engine, PatternEngineKind::kRe2);
  EXPECT_EQ(translate_rust_pattern(R"(\\x([0-9a-f]{2,}))").engine, PatternEngineKind::kRe2);
  EXPECT_EQ(translate_rust_pattern(R"(\bas\s+)").engine, PatternEngineKind::kPcre2);
  EXPECT_EQ(translate_rust_pattern(R"([\d.]+)").engine, PatternEngineKind::kRe2);
}

TEST(Pattern, CapturesReportTheGroupThatTookPart) {
  Pattern hex(R"((?:0x([0-9a-fA-F]{4,})|\\x([0-9a-fA-F]{2,})|([0-9a-fA-F]{8,})))");
  std::vector<std::string> seen;
  hex.for_each_match(R"(0x1A2B \x41 0X1A2B3C4D)", [&](const Match& m) {
    for (size_t g = 1; g <= 3; ++g) {
      if (m.matched(g)) seen.push_back(std::to_string(g) + ":" + std::string(m.group(g)));
    }
    EXPECT_FALSE(m.matched(4));
    return true;
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"1:1A2B", "2:41", "3:1A2B3C4D"}));
  EXPECT_EQ(hex.capture_count(), 3u);

  Pattern word(R"(\b(\w+)\b)");
  std::vector<std::string> words;
  word.for_each_match("añb c", [&](const Match& m) {
    words.emplace_back(m.group(1));
    return words.size() < 1;  // stops after the first
  });
  EXPECT_EQ(words, (std::vector<std::string>{"añb"}));
}

TEST(Pattern, ReplaceAndSplit) {
  Pattern sep(R"([\s_.,\-+|/\\~`!@#$%^&*()=\[\]{}:;\'<>?]+)");
  EXPECT_EQ(sep.replace_all("a - b\"c", " "), "a b\"c");
  EXPECT_EQ(sep.replace_all("", " "), "");
  EXPECT_EQ(sep.replace_all("abc", " "), "abc");
  EXPECT_EQ(sep.split("a, b"), (ScratchVector<std::string_view>{"a", "b"}));
  EXPECT_EQ(sep.split(""), (ScratchVector<std::string_view>{""}));
  EXPECT_EQ(sep.split(",a,"), (ScratchVector<std::string_view>{"", "a", ""}));

  Pattern digits(R"(\d+)");
  ScratchString doubled = digits.replace_all("a1b22", [](const Match& m, ScratchString& out) {
    out.append(m.str());
    out.append(m.str());
  });
  EXPECT_EQ(doubled, "a11b2222");
  Pattern empty(R"(x*)");
  EXPECT_EQ(empty.replace_all("ab", "-"), "-a-b-");
}

TEST(Pattern, BadPatternsThrowTheUnwrapMessage) {
  for (const char* bad : {"(", "[a", R"(\p{Bogus)", R"(\u{zz})", R"([\W])", R"(\z)"}) {
    try {
      Pattern p(bad);
      ADD_FAILURE() << bad << " compiled";
    } catch (const InternalFailure& e) {
      EXPECT_STREQ(e.what(), kUnwrapOnErr) << bad;
    }
  }
}

}  // namespace
}  // namespace qsr
