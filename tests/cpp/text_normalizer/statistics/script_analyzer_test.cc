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
    std::string_view want;
  };
  const Case cases[] = {
      // Everything below U+0250 is Latin, controls and punctuation included.
      {0x0000, "Latin"}, {U' ', "Latin"}, {U'7', "Latin"}, {0x024F, "Latin"},
      {0x0250, "Other"}, {0x036F, "Other"}, {0x0301, "Other"},
      {0x0370, "Greek"}, {0x03FF, "Greek"}, {0x1F00, "Greek"}, {0x1FFF, "Greek"},
      {0x0400, "Cyrillic"}, {0x0430, "Cyrillic"}, {0x052F, "Cyrillic"}, {0x2DE0, "Cyrillic"},
      {0xA69F, "Cyrillic"},
      {0x0530, "Armenian"}, {0x058F, "Armenian"}, {0xFB13, "Armenian"}, {0xFB17, "Armenian"},
      {0xFB18, "Other"},
      {0x0590, "Hebrew"}, {0xFB1D, "Hebrew"}, {0xFB4F, "Hebrew"},
      {0x0600, "Arabic"}, {0x0700, "Other"}, {0x0750, "Arabic"}, {0x08A0, "Arabic"},
      {0xFB50, "Arabic"}, {0xFDFF, "Arabic"}, {0xFE00, "Other"}, {0xFE70, "Arabic"},
      {0xFEFF, "Arabic"},
      {0x0900, "Devanagari"}, {0x097F, "Devanagari"}, {0x0E00, "Thai"}, {0x0E7F, "Thai"},
      {0x10A0, "Georgian"}, {0x10FF, "Georgian"}, {0x2D00, "Georgian"}, {0x2D2F, "Georgian"},
      {0x1100, "Hangul"}, {0x3130, "Hangul"}, {0xA960, "Hangul"}, {0xAC00, "Hangul"},
      {0xD7AF, "Hangul"}, {0xD7B0, "Other"},
      {0x1E00, "Latin"}, {0x1EFF, "Latin"}, {0x2C60, "Latin"}, {0xA720, "Latin"},
      {0xA7FF, "Latin"},
      {0x2200, "Math"}, {0x22FF, "Math"}, {0x27C0, "Math"}, {0x27EF, "Math"},
      {0x27F0, "Other"}, {0x2980, "Math"}, {0x2A00, "Math"}, {0x2AFF, "Math"},
      {0x2600, "Emoji"}, {0x27BF, "Emoji"}, {0x1F300, "Emoji"}, {0x1F600, "Emoji"},
      {0x1F9FF, "Emoji"}, {0x1FA00, "Other"},
      {0x3040, "Hiragana"}, {0x309F, "Hiragana"}, {0x30A0, "Katakana"}, {0x30FF, "Katakana"},
      {0x31F0, "Katakana"},
      {0x3400, "CJK"}, {0x4E00, "CJK"}, {0x9FFF, "CJK"}, {0xF900, "CJK"}, {0x20000, "CJK"},
      {0x2A6DF, "CJK"}, {0x2A6E0, "Other"}, {0x2A700, "CJK"}, {0x2CEAF, "CJK"},
      {0x2F800, "CJK"}, {0x2FA1F, "CJK"},
      // Fullwidth forms, mathematical letters and tags are not assigned.
      {0xFF21, "Other"}, {0x1D41A, "Other"}, {0xE0041, "Other"}, {0x10FFFF, "Other"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(get_unicode_script(c.c), c.want) << std::hex << static_cast<uint32_t>(c.c);
  }
}

struct Case {
  const char* name;
  std::string_view text;
  ScriptMetrics want;
};

TEST(ScriptAnalyzerTest, Metrics) {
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
    analyzer.analyze_words(words.words());
    const ScriptMetrics m = analyzer.get_metrics();
    const ScriptMetrics& w = c.want;
    EXPECT_EQ(m.unique_scripts, w.unique_scripts);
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
  ScriptAnalyzer analyzer(CharProfile("Hello \u0430\u0431\u0432"));
  EXPECT_EQ(analyzer.total_chars(), 9u);
  EXPECT_EQ(analyzer.alphabetic_chars(), 8u);
}

}  // namespace
}  // namespace qsr::text_normalizer
