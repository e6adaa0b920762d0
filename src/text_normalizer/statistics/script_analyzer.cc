// Assigns characters to sixteen coarse scripts by fixed code-point ranges (no Unicode Script
// property: ranges outside the table, combining marks and fullwidth forms included, are
// "Other") and derives the script-mixing measures of a prompt and of its words.
//
// Tested by tests/cpp/text_normalizer/statistics/script_analyzer_test.cc.
#include "text_normalizer/statistics/script_analyzer.h"

#include <algorithm>
#include <bit>
#include <iterator>

#include "common/utf8.h"
#include "text_normalizer/statistics/char_profile.h"
#include "text_normalizer/statistics/ratio.h"

namespace qsr::text_normalizer {
namespace {

// Classifies characters with a sorted range table and turns the classes into mixing measures at
// two levels. For the prompt, the analyzer's constructor copies per-script totals out of the
// character profile; for words, analyze_words decodes each word and collects the scripts of its
// letters in a bit mask. get_metrics joins both, and its word measures stay zero until
// analyze_words has run. In a table entry both first and last belong to the range.
struct ScriptRange {
  char32_t first;
  char32_t last;
  Script script;
};

// Sorted by first code point; the ranges do not overlap.
constexpr ScriptRange kScriptRanges[] = {
    {0x0000, 0x024F, Script::kLatin},        {0x0370, 0x03FF, Script::kGreek},
    {0x0400, 0x052F, Script::kCyrillic},     {0x0530, 0x058F, Script::kArmenian},
    {0x0590, 0x05FF, Script::kHebrew},       {0x0600, 0x06FF, Script::kArabic},
    {0x0750, 0x077F, Script::kArabic},       {0x08A0, 0x08FF, Script::kArabic},
    {0x0900, 0x097F, Script::kDevanagari},   {0x0E00, 0x0E7F, Script::kThai},
    {0x10A0, 0x10FF, Script::kGeorgian},     {0x1100, 0x11FF, Script::kHangul},
    {0x1E00, 0x1EFF, Script::kLatin},        {0x1F00, 0x1FFF, Script::kGreek},
    {0x2200, 0x22FF, Script::kMath},         {0x2600, 0x27BF, Script::kEmoji},
    {0x27C0, 0x27EF, Script::kMath},         {0x2980, 0x29FF, Script::kMath},
    {0x2A00, 0x2AFF, Script::kMath},         {0x2C60, 0x2C7F, Script::kLatin},
    {0x2D00, 0x2D2F, Script::kGeorgian},     {0x2DE0, 0x2DFF, Script::kCyrillic},
    {0x3040, 0x309F, Script::kHiragana},     {0x30A0, 0x30FF, Script::kKatakana},
    {0x3130, 0x318F, Script::kHangul},       {0x31F0, 0x31FF, Script::kKatakana},
    {0x3400, 0x4DBF, Script::kCjk},          {0x4E00, 0x9FFF, Script::kCjk},
    {0xA640, 0xA69F, Script::kCyrillic},     {0xA720, 0xA7FF, Script::kLatin},
    {0xA960, 0xA97F, Script::kHangul},       {0xAC00, 0xD7AF, Script::kHangul},
    {0xF900, 0xFAFF, Script::kCjk},          {0xFB13, 0xFB17, Script::kArmenian},
    {0xFB1D, 0xFB4F, Script::kHebrew},       {0xFB50, 0xFDFF, Script::kArabic},
    {0xFE70, 0xFEFF, Script::kArabic},       {0x1F300, 0x1F9FF, Script::kEmoji},
    {0x20000, 0x2A6DF, Script::kCjk},        {0x2A700, 0x2CEAF, Script::kCjk},
    {0x2F800, 0x2FA1F, Script::kCjk},
};

// Checks that no range is reversed and that each one starts after the previous one ends. Adjacent
// ranges pass, such as Greek ending at 0x03FF and Cyrillic starting at 0x0400.
constexpr bool ranges_sorted() {
  for (size_t i = 0; i < std::size(kScriptRanges); ++i) {
    if (kScriptRanges[i].first > kScriptRanges[i].last) return false;
    if (i > 0 && kScriptRanges[i - 1].last >= kScriptRanges[i].first) return false;
  }
  return true;
}
// The binary search in unicode_script relies on this order, so a misplaced new entry stops the
// build instead of misclassifying characters.
static_assert(ranges_sorted());

// Gives each script its own bit; the sixteen values fit an unsigned with room to spare.
constexpr unsigned bit(Script s) { return 1u << static_cast<unsigned>(s); }

}  // namespace

// Finds the first range that starts after c and tests the one before it. For U+0410 that is 0x0400
// to 0x052F, so the result is kCyrillic; for U+0300 it is the first Latin range, which ends at
// 0x024F, so the gap yields kOther.
Script unicode_script(char32_t c) {
  if (c <= 0x024F) return Script::kLatin;
  // The table starts at 0, so the result is never the first entry and stepping back one stays
  // inside the array.
  const auto* after = std::upper_bound(
      std::begin(kScriptRanges), std::end(kScriptRanges), c,
      [](char32_t value, const ScriptRange& range) { return value < range.first; });
  const ScriptRange& range = *(after - 1);
  return c <= range.last ? range.script : Script::kOther;
}

// Copies the totals, so the profile can be dropped before analyze_words runs.
ScriptAnalyzer::ScriptAnalyzer(const CharProfile& profile) {
  for (size_t s = 0; s < kScriptCount; ++s) {
    script_counts_[s] = profile.count(static_cast<Script>(s));
  }
  alphabetic_chars_ = profile.count(kAlphabetic);
  total_chars_ = profile.size();
}

// Starts from zero on each call, so a second call replaces the word measures instead of adding to
// them.
void ScriptAnalyzer::analyze_words(const ScratchVector<std::string_view>& words) {
  words_with_script_mixing_ = 0;
  max_scripts_in_word_ = 0;
  for (std::string_view word : words) {
    // An ASCII word holds one script at most, so once a word has shown one it changes
    // nothing.
    if (max_scripts_in_word_ > 0 && is_ascii(word)) continue;
    // Repeated letters of one script set the same bit, so the mask holds distinct scripts. A word
    // with Latin p and y around a Cyrillic letter sets bits 0 and 1, and the popcount of 2 marks
    // it as mixed.
    unsigned scripts = 0;
    for (size_t pos = 0; pos < word.size();) {
      const char32_t c = next_char(word, pos);
      const uint32_t p = char_properties(c);
      // Digits, marks and punctuation are left out, so they cannot make a word look mixed.
      if (p & kAlphabetic) scripts |= bit(script_of(p));
    }
    // A word without letters has a count of 0 and changes neither measure.
    const uint64_t count = std::popcount(scripts);
    if (count > 1) ++words_with_script_mixing_;
    max_scripts_in_word_ = std::max(max_scripts_in_word_, count);
  }
}

ScriptMetrics ScriptAnalyzer::get_metrics() const {
  ScriptMetrics m;
  uint64_t largest = 0;
  uint64_t dominant_proper = 0;  // largest count of a real script (not Math, Emoji, Other)
  for (size_t s = 0; s < kScriptCount; ++s) {
    const uint64_t count = script_counts_[s];
    if (count == 0) continue;
    ++m.unique_scripts;
    largest = std::max(largest, count);
    const auto script = static_cast<Script>(s);
    if (script != Script::kMath && script != Script::kEmoji && script != Script::kOther) {
      dominant_proper = std::max(dominant_proper, count);
    }
  }
  // Measures the share of characters outside the largest script, with Math, Emoji and Other
  // counted as scripts here: 6 of 10 characters in the largest give 0.4. With a single script the
  // ratio keeps its 0.0.
  if (m.unique_scripts >= 2) m.script_mixing_ratio = 1.0 - ratio(largest, total_chars_);
  // The dominant count includes the script's non-letters, the denominator only letters.
  if (alphabetic_chars_ > dominant_proper && dominant_proper > 0) {
    // The condition above keeps this unsigned subtraction from wrapping when non-letters push the
    // dominant count past the letter count. With 20 letters and a dominant count of 15 the result
    // is 0.25.
    m.script_mixing_in_alphabetic_ratio =
        ratio(alphabetic_chars_ - dominant_proper, alphabetic_chars_);
  }
  m.words_with_script_mixing = words_with_script_mixing_;
  m.max_scripts_in_word = max_scripts_in_word_;
  m.has_latin = script_counts_[static_cast<size_t>(Script::kLatin)] > 0;
  m.has_cyrillic = script_counts_[static_cast<size_t>(Script::kCyrillic)] > 0;
  m.has_greek = script_counts_[static_cast<size_t>(Script::kGreek)] > 0;
  // One character of each script anywhere in the prompt is enough; they need not share a word.
  m.latin_cyrillic_mixing = m.has_latin && m.has_cyrillic;
  m.latin_greek_mixing = m.has_latin && m.has_greek;
  return m;
}

}  // namespace qsr::text_normalizer
