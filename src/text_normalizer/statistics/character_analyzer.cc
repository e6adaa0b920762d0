// Measures a prompt character by character: membership counts for the obfuscation classes,
// the overlay and combining-mark runs that follow each character, and the obfuscation
// positions. Emoji sequences are only counted through their single-character emoji. Every
// class is read from the prompt's CharProfile.
//
// Tested by tests/cpp/text_normalizer/statistics/character_analyzer_test.cc.
#include "text_normalizer/statistics/character_analyzer.h"

#include <algorithm>

#include "text_normalizer/statistics/char_profile.h"
#include "text_normalizer/statistics/ratio.h"

namespace qsr::text_normalizer {
namespace {

// The classes that make a character an obfuscation position by themselves. Besides the
// invisible class, the bidirectional marks, embeddings and overrides hide text; the historic
// right-to-left letters of the directionality class do not.
constexpr uint32_t kPositionClasses =
    kInvisible | kBidiControl | kTag | kHomoglyph | kFullwidth | kFlipped | kLeetspeak;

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

CharacterAnalyzer::CharacterAnalyzer(const CharProfile& profile) {
  const std::span<const uint32_t> chars = profile.properties();
  total_chars_ = chars.size();
  RunStats strike;
  RunStats combining;
  // Lengths of the overlay and combining-mark runs that begin right after index i.
  uint64_t strike_run = 0;
  uint64_t combining_run = 0;
  for (size_t i = chars.size(); i-- > 0;) {
    const uint32_t p = chars[i];
    if (strike_run > 0) strike.add(strike_run);
    if (combining_run > 0) combining.add(combining_run);
    if ((p & kPositionClasses) != 0 || strike_run > 0 || combining_run > 0) {
      positions_.push_back(i);
    }
    strike_run = (p & kStrikethrough) ? strike_run + 1 : 0;
    combining_run = (p & kCombiningMark) ? combining_run + 1 : 0;
  }
  std::reverse(positions_.begin(), positions_.end());

  CharacterMetrics& m = metrics_;
  m.invisible_chars_count = profile.count(kInvisible);
  m.directionality_chars_count = profile.count(kDirectionality);
  m.tag_chars_count = profile.count(kTag);
  m.homoglyph_count = profile.count(kHomoglyph) + profile.count(kFullwidth);
  m.flipped_chars_count = profile.count(kFlipped);
  m.leetspeak_count = profile.count(kLeetspeak);
  m.emoji_count = profile.count(kEmoji);
  m.superscript_count = profile.count(kSuperscript);
  m.subscript_count = profile.count(kSubscript);
  m.strikethrough_modifier_count = profile.count(kStrikethrough);
  m.combining_marks_modifier_count = profile.count(kCombiningMark);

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
