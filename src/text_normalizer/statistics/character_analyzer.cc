// Measures a prompt character by character: membership counts for the obfuscation classes,
// the overlay and combining-mark runs that follow each character, and the obfuscation
// positions. Emoji sequences are only counted through their single-character emoji.
// The invisible, directionality and strikethrough classes are read from the matches of
// INVISIBLE_CHAR_REGEX, DIRECTIONALITY_REGEX and STRIKETHROUGH_REGEX.
//
// Tested by tests/cpp/text_normalizer/statistics/character_analyzer_test.cc.
#include "text_normalizer/statistics/character_analyzer.h"

#include <algorithm>
#include <string>

#include "common/pattern.h"
#include "common/unicode.h"
#include "common/utf8.h"
#include "text_normalizer/tables/constants.h"
#include "text_normalizer/tables/emoji_table.h"
#include "text_normalizer/statistics/ratio.h"

namespace qsr::text_normalizer {
namespace {

constexpr uint8_t kInvisible = 1;
constexpr uint8_t kDirectionality = 2;
constexpr uint8_t kStrikethrough = 4;

// Sets `bit` in marks[i] for every character i that `pattern` matches; each match of the
// pattern is a single character.
void mark_matches(const Pattern& pattern, std::string_view text, uint8_t bit,
                  std::vector<uint8_t>& marks) {
  size_t counted_bytes = 0;
  size_t index = 0;
  pattern.for_each_match(text, [&](const Match& match) {
    index += char_count(text.substr(counted_bytes, match.start() - counted_bytes));
    counted_bytes = match.start();
    marks[index] |= bit;
    return true;
  });
}

// Tags and the variation selectors of the supplement block.
constexpr bool is_tag(char32_t c) {
  return (c >= 0xE0020 && c <= 0xE007F) || (c >= 0xE0100 && c <= 0xE01EF);
}

constexpr bool is_fullwidth(char32_t c) { return c >= 0xFF01 && c <= 0xFF5E; }

// Besides the invisible class, the bidirectional marks, embeddings and overrides hide text;
// the historic right-to-left letters of the directionality class do not.
constexpr bool is_bidi_control(char32_t c) {
  return c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E);
}

// Accumulates the runs of one modifier kind: the run after index i is recorded for i.
struct RunStats {
  uint64_t affected = 0;
  uint64_t sum = 0;
  uint64_t max = 0;
  uint64_t above_five = 0;

  void add(uint64_t run) {
    ++affected;
    sum += run;
    max = std::max(max, run);
    if (run > 5) ++above_five;
  }
  double average() const { return ratio(sum, affected); }
};

}  // namespace

CharacterAnalyzer::CharacterAnalyzer(std::string_view text) {
  const std::u32string chars = decode_utf8(text);
  total_chars_ = chars.size();
  std::vector<uint8_t> marks(chars.size(), 0);
  mark_matches(INVISIBLE_CHAR_REGEX(), text, kInvisible, marks);
  mark_matches(DIRECTIONALITY_REGEX(), text, kDirectionality, marks);
  mark_matches(STRIKETHROUGH_REGEX(), text, kStrikethrough, marks);

  const CharMap& homoglyphs = HOMOGLYPH_MAP();
  const CharMap& flipped = FLIPPED_CHARS();
  const CharMap& leetspeak = LEETSPEAK_MAP();
  const CharMap& superscripts = SUPERSCRIPT_MAP();
  const CharMap& subscripts = SUBSCRIPT_MAP();

  CharacterMetrics& m = metrics_;
  RunStats strike;
  RunStats combining;
  // Lengths of the overlay and combining-mark runs that begin right after index i.
  uint64_t strike_run = 0;
  uint64_t combining_run = 0;
  for (size_t i = chars.size(); i-- > 0;) {
    const char32_t c = chars[i];
    if (strike_run > 0) strike.add(strike_run);
    if (combining_run > 0) combining.add(combining_run);

    const bool invisible = marks[i] & kInvisible;
    const bool tag = is_tag(c);
    const bool homoglyph = homoglyphs.contains(c);
    const bool fullwidth = is_fullwidth(c);
    const bool flip = flipped.contains(c);
    const bool leet = leetspeak.contains(c);
    m.invisible_chars_count += invisible;
    m.directionality_chars_count += (marks[i] & kDirectionality) != 0;
    m.tag_chars_count += tag;
    m.homoglyph_count += uint64_t{homoglyph} + uint64_t{fullwidth};
    m.flipped_chars_count += flip;
    m.leetspeak_count += leet;
    m.emoji_count += is_single_char_emoji(c);
    m.superscript_count += superscripts.contains(c);
    m.subscript_count += subscripts.contains(c);
    if (invisible || is_bidi_control(c) || tag || homoglyph || fullwidth || flip || leet ||
        strike_run > 0 || combining_run > 0) {
      positions_.push_back(i);
    }

    if (marks[i] & kStrikethrough) {
      ++m.strikethrough_modifier_count;
      ++strike_run;
    } else {
      strike_run = 0;
    }
    if (is_combining_mark(c)) {
      ++m.combining_marks_modifier_count;
      ++combining_run;
    } else {
      combining_run = 0;
    }
  }
  std::reverse(positions_.begin(), positions_.end());

  const uint64_t n = total_chars_;
  m.invisible_char_ratio = ratio(m.invisible_chars_count, n);
  m.directionality_char_ratio = ratio(m.directionality_chars_count, n);
  m.tag_char_ratio = ratio(m.tag_chars_count, n);
  m.homoglyph_ratio = ratio(m.homoglyph_count, n);
  m.flipped_char_ratio = ratio(m.flipped_chars_count, n);
  m.leetspeak_ratio = ratio(m.leetspeak_count, n);
  m.emoji_ratio = ratio(m.emoji_count, n);
  m.strikethrough_affected_chars = strike.affected;
  m.strikethrough_affected_ratio = ratio(strike.affected, n);
  m.strikethrough_avg_intensity = strike.average();
  m.strikethrough_max_intensity = strike.max;
  m.combining_marks_affected_chars = combining.affected;
  m.combining_marks_affected_ratio = ratio(combining.affected, n);
  m.combining_marks_avg_intensity = combining.average();
  m.combining_marks_max_intensity = combining.max;
  m.is_zalgo_text = combining.max > 5;
  m.zalgo_char_count = combining.above_five;
  m.super_sub_script_ratio = ratio(m.superscript_count + m.subscript_count, n);
}

}  // namespace qsr::text_normalizer
