#include "text_normalizer/statistics/character_analyzer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "common/utf8.h"
#include "text_normalizer/statistics/char_profile.h"

namespace qsr::text_normalizer {
namespace {

// The counts of CharacterMetrics (ratios and averages are checked separately).
struct Counts {
  uint64_t invisible = 0;
  uint64_t directionality = 0;
  uint64_t tag = 0;
  uint64_t homoglyph = 0;
  uint64_t flipped = 0;
  uint64_t leetspeak = 0;
  uint64_t emoji = 0;
  uint64_t strike_modifiers = 0;
  uint64_t strike_affected = 0;
  uint64_t strike_max = 0;
  uint64_t combining_modifiers = 0;
  uint64_t combining_affected = 0;
  uint64_t combining_max = 0;
  bool zalgo = false;
  uint64_t zalgo_chars = 0;
  uint64_t superscript = 0;
  uint64_t subscript = 0;
  ScratchVector<uint64_t> positions;
  bool operator==(const Counts&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Counts& c) {
  os << "{invisible " << c.invisible << ", directionality " << c.directionality << ", tag "
     << c.tag << ", homoglyph " << c.homoglyph << ", flipped " << c.flipped << ", leetspeak "
     << c.leetspeak << ", emoji " << c.emoji << ", strike " << c.strike_modifiers << "/"
     << c.strike_affected << "/" << c.strike_max << ", combining " << c.combining_modifiers
     << "/" << c.combining_affected << "/" << c.combining_max << ", zalgo " << c.zalgo << "/"
     << c.zalgo_chars << ", super " << c.superscript << ", sub " << c.subscript
     << ", positions [";
  for (uint64_t p : c.positions) os << p << " ";
  return os << "]}";
}

Counts counts_of(const CharacterAnalyzer& a) {
  const CharacterMetrics& m = a.get_metrics();
  return {m.invisible_chars_count,          m.directionality_chars_count,
          m.tag_chars_count,                m.homoglyph_count,
          m.flipped_chars_count,            m.leetspeak_count,
          m.emoji_count,                    m.strikethrough_modifier_count,
          m.strikethrough_affected_chars,   m.strikethrough_max_intensity,
          m.combining_marks_modifier_count, m.combining_marks_affected_chars,
          m.combining_marks_max_intensity,  m.is_zalgo_text,
          m.zalgo_char_count,               m.superscript_count,
          m.subscript_count,                a.get_obfuscation_positions()};
}

std::string utf8(std::u32string_view chars) { return encode_utf8(chars); }

struct Case {
  const char* name;
  std::u32string text;
  Counts want;
};

TEST(CharacterAnalyzerTest, Counts) {
  const Case cases[] = {
      // Plain ASCII: l, l, o are flipped keys, the digits leetspeak keys.
      {"ascii", U"hello 123",
       {.flipped = 3, .leetspeak = 3, .positions = {2, 3, 4, 6, 7, 8}}},
      {"letters without map keys", U"ace", {}},
      // Every index before an overlay run is recorded, inside the run too; overlays are
      // combining marks as well.
      {"strikethrough run", U"a\u0336\u0336\u0336e",
       {.strike_modifiers = 3, .strike_affected = 3, .strike_max = 3,
        .combining_modifiers = 3, .combining_affected = 3, .combining_max = 3,
        .positions = {0, 1, 2}}},
      {"six marks are zalgo", U"a\u0301\u0301\u0301\u0301\u0301\u0301",
       {.combining_modifiers = 6, .combining_affected = 6, .combining_max = 6, .zalgo = true,
        .zalgo_chars = 1, .positions = {0, 1, 2, 3, 4, 5}}},
      {"seven marks", U"a\u0301\u0301\u0301\u0301\u0301\u0301\u0301",
       {.combining_modifiers = 7, .combining_affected = 7, .combining_max = 7, .zalgo = true,
        .zalgo_chars = 2, .positions = {0, 1, 2, 3, 4, 5, 6}}},
      {"five marks are not", U"e\u0301\u0301\u0301\u0301\u0301",
       {.combining_modifiers = 5, .combining_affected = 5, .combining_max = 5,
        .positions = {0, 1, 2, 3, 4}}},
      // A leading mark is a modifier; index 0 only counts when a mark follows it.
      {"lone leading mark", U"\u0301", {.combining_modifiers = 1}},
      {"two leading marks", U"\u0301\u0301",
       {.combining_modifiers = 2, .combining_affected = 1, .combining_max = 1,
        .positions = {0}}},
      {"trailing overlay", U"ace\u0338",
       {.strike_modifiers = 1, .strike_affected = 1, .strike_max = 1,
        .combining_modifiers = 1, .combining_affected = 1, .combining_max = 1,
        .positions = {2}}},
      // Fullwidth capital A is also a homoglyph key; fullwidth small a is not.
      {"fullwidth capital", U"\uFF21", {.homoglyph = 2, .positions = {0}}},
      {"fullwidth small", U"\uFF41", {.homoglyph = 1, .positions = {0}}},
      {"cyrillic a", U"\u0430", {.homoglyph = 1, .positions = {0}}},
      // Bidirectional controls hide text; the historic right-to-left letters do not.
      {"left-to-right mark", U"\u200E", {.directionality = 1, .positions = {0}}},
      {"override", U"a\u202Ee", {.directionality = 1, .positions = {1}}},
      {"cypriot letter", U"\U00010800", {.directionality = 1}},
      {"isolate is both", U"\u2067", {.invisible = 1, .directionality = 1, .positions = {0}}},
      {"zero width space", U"ace\u200Bace", {.invisible = 1, .positions = {3}}},
      {"tag", U"\U000E0041", {.tag = 1, .positions = {0}}},
      // A variation selector of the supplement block is a tag and a combining mark.
      {"variation selector supplement", U"\U000E0100",
       {.tag = 1, .combining_modifiers = 1, .positions = {0}}},
      {"emoji", U"\U0001F600", {.emoji = 1}},
      // The skin-tone modifier is only part of a sequence, not an emoji of its own.
      {"emoji with skin tone", U"\U0001F44D\U0001F3FB", {.emoji = 1}},
      // x and H are flipped keys (each its own upright form).
      {"super and subscripts", U"x\u00B2H\u2082",
       {.flipped = 2, .superscript = 1, .subscript = 1, .positions = {0, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CharacterAnalyzer analyzer(CharProfile(utf8(c.text)));
    EXPECT_EQ(analyzer.total_chars(), c.text.size());
    EXPECT_EQ(counts_of(analyzer), c.want);
  }
}

TEST(CharacterAnalyzerTest, RatiosAndAverages) {
  // Two overlay runs: 3 after 'a' (recorded at 0, 1, 2) and 1 after 'e' (at 4).
  CharacterAnalyzer analyzer(CharProfile(utf8(U"a\u0336\u0336\u0336e\u0337\u200B\u00B2")));
  const CharacterMetrics& m = analyzer.get_metrics();
  EXPECT_EQ(m.strikethrough_affected_chars, 4u);
  EXPECT_DOUBLE_EQ(m.strikethrough_avg_intensity, 7.0 / 4.0);
  EXPECT_DOUBLE_EQ(m.strikethrough_affected_ratio, 4.0 / 8.0);
  EXPECT_DOUBLE_EQ(m.combining_marks_avg_intensity, 7.0 / 4.0);
  EXPECT_DOUBLE_EQ(m.invisible_char_ratio, 1.0 / 8.0);
  EXPECT_DOUBLE_EQ(m.super_sub_script_ratio, 1.0 / 8.0);
  EXPECT_EQ(m.strikethrough_avg_intensity, 1.75);
}

TEST(CharacterAnalyzerTest, EmptyTextHasZeroMetrics) {
  CharacterAnalyzer analyzer(CharProfile(""));
  EXPECT_EQ(analyzer.total_chars(), 0u);
  EXPECT_EQ(analyzer.get_metrics().invisible_char_ratio, 0.0);
  EXPECT_EQ(analyzer.get_metrics().super_sub_script_ratio, 0.0);
  EXPECT_TRUE(analyzer.get_obfuscation_positions().empty());
}

}  // namespace
}  // namespace qsr::text_normalizer
