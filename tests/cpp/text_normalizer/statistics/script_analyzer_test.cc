/*
 * Checks how code points map to scripts and how a text's script mix is summarized. A CharProfile
 * of the text supplies the character-level figures to ScriptAnalyzer, while WordAnalyzer splits
 * the same text into words for the per-word figures. Spaces, digits and punctuation in the low
 * range count as Latin, which shapes many of the expected ratios: the dominant script's count can
 * include characters that are not letters.
 */
#include "text_normalizer/statistics/script_analyzer.h"

#include <gtest/gtest.h>

#include <string_view>

#include "text_normalizer/statistics/char_profile.h"
#include "text_normalizer/statistics/word_analyzer.h"

namespace qsr::text_normalizer {
namespace {

TEST(ScriptAnalyzerTest, UnicodeScript) {
  struct Case {
    char32_t c;
    Script want;
  };
  using S = Script;
  // Rows probe the edges of ranges, often with the first code point beyond one: 0xFB17 is still
  // Armenian and 0xFB18 is not. Adjacent ranges are checked on both sides, as with 0x27BF (emoji)
  // and 0x27C0 (math). A script may own several separate ranges, so one pair of bounds per script
  // would not do.
  const Case cases[] = {
      // Everything below U+0250 is Latin, controls and punctuation included.
      {0x0000, S::kLatin}, {U' ', S::kLatin}, {U'7', S::kLatin}, {0x024F, S::kLatin},
      {0x0250, S::kOther}, {0x036F, S::kOther}, {0x0301, S::kOther},
      {0x0370, S::kGreek}, {0x03FF, S::kGreek}, {0x1F00, S::kGreek}, {0x1FFF, S::kGreek},
      {0x0400, S::kCyrillic}, {0x0430, S::kCyrillic}, {0x052F, S::kCyrillic},
      {0x2DE0, S::kCyrillic}, {0xA69F, S::kCyrillic},
      {0x0530, S::kArmenian}, {0x058F, S::kArmenian}, {0xFB13, S::kArmenian},
      {0xFB17, S::kArmenian}, {0xFB18, S::kOther},
      {0x0590, S::kHebrew}, {0xFB1D, S::kHebrew}, {0xFB4F, S::kHebrew},
      {0x0600, S::kArabic}, {0x0700, S::kOther}, {0x0750, S::kArabic}, {0x08A0, S::kArabic},
      {0xFB50, S::kArabic}, {0xFDFF, S::kArabic}, {0xFE00, S::kOther}, {0xFE70, S::kArabic},
      {0xFEFF, S::kArabic},
      {0x0900, S::kDevanagari}, {0x097F, S::kDevanagari}, {0x0E00, S::kThai},
      {0x0E7F, S::kThai},
      {0x10A0, S::kGeorgian}, {0x10FF, S::kGeorgian}, {0x2D00, S::kGeorgian},
      {0x2D2F, S::kGeorgian},
      {0x1100, S::kHangul}, {0x3130, S::kHangul}, {0xA960, S::kHangul}, {0xAC00, S::kHangul},
      {0xD7AF, S::kHangul}, {0xD7B0, S::kOther},
      {0x1E00, S::kLatin}, {0x1EFF, S::kLatin}, {0x2C60, S::kLatin}, {0xA720, S::kLatin},
      {0xA7FF, S::kLatin},
      {0x2200, S::kMath}, {0x22FF, S::kMath}, {0x27C0, S::kMath}, {0x27EF, S::kMath},
      {0x27F0, S::kOther}, {0x2980, S::kMath}, {0x2A00, S::kMath}, {0x2AFF, S::kMath},
      {0x2600, S::kEmoji}, {0x27BF, S::kEmoji}, {0x1F300, S::kEmoji}, {0x1F600, S::kEmoji},
      {0x1F9FF, S::kEmoji}, {0x1FA00, S::kOther},
      {0x3040, S::kHiragana}, {0x309F, S::kHiragana}, {0x30A0, S::kKatakana},
      {0x30FF, S::kKatakana}, {0x31F0, S::kKatakana},
      {0x3400, S::kCjk}, {0x4E00, S::kCjk}, {0x9FFF, S::kCjk}, {0xF900, S::kCjk},
      {0x20000, S::kCjk}, {0x2A6DF, S::kCjk}, {0x2A6E0, S::kOther}, {0x2A700, S::kCjk},
      {0x2CEAF, S::kCjk}, {0x2F800, S::kCjk}, {0x2FA1F, S::kCjk},
      // Fullwidth forms, mathematical letters and tags are not assigned.
      {0xFF21, S::kOther}, {0x1D41A, S::kOther}, {0xE0041, S::kOther}, {0x10FFFF, S::kOther},
  };
  for (const Case& c : cases) {
    // The code point is printed in hex to identify the row. The cast is needed because C++20
    // deletes stream output of char32_t to narrow streams.
    EXPECT_EQ(unicode_script(c.c), c.want) << std::hex << static_cast<uint32_t>(c.c);
  }
}

// Fields left out of want are zero or false and are still compared, so an omission is an
// expectation too.
struct Case {
  const char* name;
  std::string_view text;
  ScriptMetrics want;
};

TEST(ScriptAnalyzerTest, Metrics) {
  // The mixing ratio is 1 minus the dominant script's share of all characters, and the alphabetic
  // one divides the same count by the letters. "Hello" plus three Cyrillic letters gives 1 - 6/9
  // and 1 - 6/8 = 0.25. In the mixed word row Latin has 7 characters but the text only 5 letters,
  // so the alphabetic ratio stops at 0 instead of going negative.
  const Case cases[] = {
      {"empty", "", {}},
      // Spaces are Latin: one script, no mixing.
      {"spaces", "   ", {.unique_scripts = 1, .has_latin = true}},
      // Latin 6 (the space included), Cyrillic 3; 8 letters, of which 6 are not the
      // dominant script's count.
      {"latin and cyrillic words", "Hello \u0430\u0431\u0432",
       {.unique_scripts = 2, .script_mixing_ratio = 1.0 - 6.0 / 9.0,
        .script_mixing_in_alphabetic_ratio = 0.25, .max_scripts_in_word = 1,
        .has_latin = true, .has_cyrillic = true, .latin_cyrillic_mixing = true}},
      // A word mixing letters of two scripts; its digit and punctuation add none.
      {"mixed word", "p\u0430y1! ok",
       {.unique_scripts = 2, .script_mixing_ratio = 1.0 - 7.0 / 8.0,
        .words_with_script_mixing = 1, .max_scripts_in_word = 2, .has_latin = true,
        .has_cyrillic = true, .latin_cyrillic_mixing = true}},
      {"greek", "a\u03B1",
       {.unique_scripts = 2, .script_mixing_ratio = 0.5,
        .script_mixing_in_alphabetic_ratio = 0.5, .words_with_script_mixing = 1,
        .max_scripts_in_word = 2, .has_latin = true, .has_greek = true,
        .latin_greek_mixing = true}},
      // Only emoji: one script, no letters.
      {"emoji only", "\U0001F600\U0001F601", {.unique_scripts = 1}},
      // Letters outside every real script: no dominant count, so no alphabetic mixing.
      {"mathematical letters", "\U0001D41A\U0001D41B",
       {.unique_scripts = 1, .max_scripts_in_word = 1}},
      // The dominant count (Latin, with its spaces) reaches the letter count.
      {"english", "This is a plain sentence.", {.unique_scripts = 1, .max_scripts_in_word = 1,
                                                .has_latin = true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CharProfile profile(c.text);
    ScriptAnalyzer analyzer(profile);
    WordAnalyzer words(c.text, profile.word_count());
    // The words reach the analyzer only through this call, so it comes before get_metrics.
    analyzer.analyze_words(words.words());
    const ScriptMetrics m = analyzer.get_metrics();
    const ScriptMetrics& w = c.want;
    EXPECT_EQ(m.unique_scripts, w.unique_scripts);
    // Exact equality works because the table spells out the same arithmetic. 1.0 - 6.0 / 9.0
    // differs from 1.0 / 3.0 in the last bit, so simplifying an expected value could break the
    // test.
    EXPECT_EQ(m.script_mixing_ratio, w.script_mixing_ratio);
    EXPECT_EQ(m.script_mixing_in_alphabetic_ratio, w.script_mixing_in_alphabetic_ratio);
    EXPECT_EQ(m.words_with_script_mixing, w.words_with_script_mixing);
    EXPECT_EQ(m.max_scripts_in_word, w.max_scripts_in_word);
    EXPECT_EQ(m.has_latin, w.has_latin);
    EXPECT_EQ(m.has_cyrillic, w.has_cyrillic);
    EXPECT_EQ(m.has_greek, w.has_greek);
    EXPECT_EQ(m.latin_cyrillic_mixing, w.latin_cyrillic_mixing);
    EXPECT_EQ(m.latin_greek_mixing, w.latin_greek_mixing);
  }
}

TEST(ScriptAnalyzerTest, CountsCharactersAndLetters) {
  // The space makes the difference between 9 characters and 8 letters. Both counts are available
  // without analyze_words.
  ScriptAnalyzer analyzer(CharProfile("Hello \u0430\u0431\u0432"));
  EXPECT_EQ(analyzer.total_chars(), 9u);
  EXPECT_EQ(analyzer.alphabetic_chars(), 8u);
}

}  // namespace
}  // namespace qsr::text_normalizer
