// ObfuscationScorer: weighs a prompt's obfuscation counts into high, medium and low
// suspicion scores, compares the prompt with its normalized form, and counts the suspicious
// keywords that normalization revealed.
//
// A plain per-call value. Call order: construct from the metrics, set_texts, then
// get_scores (which changes nothing). The texts are borrowed and must outlive the scorer.
#ifndef QSR_TEXT_NORMALIZER_STATISTICS_OBFUSCATION_SCORER_H_
#define QSR_TEXT_NORMALIZER_STATISTICS_OBFUSCATION_SCORER_H_

#include <cstdint>
#include <string_view>

#include "text_normalizer/statistics/character_analyzer.h"
#include "text_normalizer/statistics/distribution_analyzer.h"
#include "text_normalizer/statistics/script_analyzer.h"

namespace qsr::text_normalizer {

// Ordered as the statistics keys that report them.
struct ObfuscationScores {
  double high_suspicion_score = 0.0;
  double medium_suspicion_score = 0.0;
  double low_suspicion_score = 0.0;
  double total_obfuscation_score = 0.0;
  double obfuscation_density = 0.0;  // total over the prompt's characters
  double text_similarity = 0.0;
  double text_transformation_score = 0.0;
  uint64_t suspicious_keyword_count_original = 0;
  uint64_t suspicious_keyword_count_normalized = 0;
  int32_t keywords_revealed = 0;  // normalized minus original; negative when keywords vanished
};

class ObfuscationScorer {
 public:
  ObfuscationScorer(const CharacterMetrics& characters, const DistributionMetrics& distribution,
                    const ScriptMetrics& scripts);

  void set_texts(std::string_view original, std::string_view normalized);
  ObfuscationScores get_scores() const;

 private:
  uint64_t invisible_chars_count_;
  uint64_t directionality_chars_count_;
  uint64_t tag_chars_count_;
  uint64_t homoglyph_count_;
  uint64_t flipped_chars_count_;
  uint64_t combining_marks_affected_chars_;
  uint64_t strikethrough_affected_chars_;
  uint64_t zalgo_char_count_;
  uint64_t leetspeak_count_;
  uint64_t superscript_count_;
  uint64_t subscript_count_;
  uint64_t base64_char_count_;
  uint64_t hex_char_count_;
  uint64_t url_encoding_count_;
  uint64_t words_with_script_mixing_;
  std::string_view original_;
  std::string_view normalized_;
};

}  // namespace qsr::text_normalizer

#endif  // QSR_TEXT_NORMALIZER_STATISTICS_OBFUSCATION_SCORER_H_
