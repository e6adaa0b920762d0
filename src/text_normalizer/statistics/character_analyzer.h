// CharacterAnalyzer: per-character measures of how a prompt is disguised (invisible and
// bidirectional controls, tags, homoglyphs, flipped and leetspeak characters, emoji,
// strikethrough overlays, stacked combining marks, super- and subscripts), and the indices of
// the characters that count as obfuscated.
//
// A plain per-call value: everything is measured in the constructor, the class counts read
// from the prompt's CharProfile, the runs and positions in one backward walk over its
// properties; the accessors only read. Positions and counts are in characters.
#ifndef QSR_TEXT_NORMALIZER_STATISTICS_CHARACTER_ANALYZER_H_
#define QSR_TEXT_NORMALIZER_STATISTICS_CHARACTER_ANALYZER_H_

#include <cstdint>
#include <vector>

#include "common/scratch_memory.h"

#include "text_normalizer/statistics/char_profile.h"

namespace qsr::text_normalizer {

// Ordered as the statistics keys that report them. Every ratio is its count over
// total_chars.
struct CharacterMetrics {
  uint64_t invisible_chars_count = 0;
  double invisible_char_ratio = 0.0;
  uint64_t directionality_chars_count = 0;
  double directionality_char_ratio = 0.0;
  uint64_t tag_chars_count = 0;
  double tag_char_ratio = 0.0;
  uint64_t homoglyph_count = 0;  // HOMOGLYPH_MAP keys plus fullwidth forms, each test counted
  double homoglyph_ratio = 0.0;
  uint64_t flipped_chars_count = 0;
  double flipped_char_ratio = 0.0;
  uint64_t leetspeak_count = 0;
  double leetspeak_ratio = 0.0;
  uint64_t emoji_count = 0;
  double emoji_ratio = 0.0;
  uint64_t strikethrough_modifier_count = 0;
  uint64_t strikethrough_affected_chars = 0;
  double strikethrough_affected_ratio = 0.0;
  double strikethrough_avg_intensity = 0.0;
  uint64_t strikethrough_max_intensity = 0;
  uint64_t combining_marks_modifier_count = 0;
  uint64_t combining_marks_affected_chars = 0;
  double combining_marks_affected_ratio = 0.0;
  double combining_marks_avg_intensity = 0.0;
  uint64_t combining_marks_max_intensity = 0;
  bool is_zalgo_text = false;
  uint64_t zalgo_char_count = 0;
  uint64_t superscript_count = 0;
  uint64_t subscript_count = 0;
  double super_sub_script_ratio = 0.0;
};

class CharacterAnalyzer {
 public:
  // profile: borrowed for the constructor only.
  explicit CharacterAnalyzer(const CharProfile& profile);

  const CharacterMetrics& get_metrics() const { return metrics_; }
  // Ascending character indices, without repeats.
  const ScratchVector<uint64_t>& get_obfuscation_positions() const { return positions_; }
  uint64_t total_chars() const { return total_chars_; }

 private:
  uint64_t total_chars_ = 0;
  CharacterMetrics metrics_;
  ScratchVector<uint64_t> positions_;
};

}  // namespace qsr::text_normalizer

#endif  // QSR_TEXT_NORMALIZER_STATISTICS_CHARACTER_ANALYZER_H_
