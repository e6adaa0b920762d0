// MaliciousnessDetector: ten yes-or-no judgements over the analyzers' results, each
// reported as 1.0 or 0.0, and their sum.
//
// A plain per-call value built from metric records already computed for the call (the
// records are copied from, not kept); get_indicators only reads.
#ifndef QSR_TEXT_NORMALIZER_STATISTICS_MALICIOUSNESS_DETECTOR_H_
#define QSR_TEXT_NORMALIZER_STATISTICS_MALICIOUSNESS_DETECTOR_H_

#include <cstdint>

#include "text_normalizer/statistics/character_analyzer.h"
#include "text_normalizer/statistics/clustering_analyzer.h"
#include "text_normalizer/statistics/distribution_analyzer.h"
#include "text_normalizer/statistics/entropy_calculator.h"
#include "text_normalizer/statistics/obfuscation_scorer.h"
#include "text_normalizer/statistics/script_analyzer.h"
#include "text_normalizer/statistics/word_analyzer.h"

namespace qsr::text_normalizer {

// Ordered as the statistics keys that report them; maliciousness_score is the sum of the
// ten indicators before it.
struct MaliciousnessIndicators {
  double malicious_indicator_keywords_revealed = 0.0;
  double malicious_indicator_invisible_chars = 0.0;
  double malicious_indicator_homoglyphs = 0.0;
  double malicious_indicator_encoded_content = 0.0;
  double malicious_indicator_char_spacing = 0.0;
  double malicious_indicator_modifier_stacking = 0.0;
  double malicious_indicator_script_mixing = 0.0;
  double malicious_indicator_high_entropy = 0.0;
  double malicious_indicator_clustering = 0.0;
  double malicious_indicator_modifier_overhead = 0.0;
  double maliciousness_score = 0.0;
};

// The prompt-level values the detector reads besides the metric records.
struct PromptTotals {
  uint64_t total_chars = 0;
  uint64_t alphabetic_chars = 0;
  double obfuscated_text_ratio = 0.0;
  double modifier_overhead = 0.0;
};

class MaliciousnessDetector {
 public:
  MaliciousnessDetector(const CharacterMetrics& characters, const WordMetrics& words,
                        const ScriptMetrics& scripts, const EntropyMetrics& entropy,
                        const ClusteringMetrics& clustering,
                        const DistributionMetrics& distribution, const ObfuscationScores& scores,
                        const PromptTotals& totals);

  MaliciousnessIndicators get_indicators() const;

 private:
  uint64_t total_chars_;
  uint64_t alphabetic_chars_;
  uint64_t word_count_;
  double single_char_word_ratio_;
  uint64_t invisible_chars_count_;
  uint64_t directionality_chars_count_;
  uint64_t tag_chars_count_;
  uint64_t homoglyph_count_;
  uint64_t strikethrough_max_intensity_;
  bool is_zalgo_text_;
  double script_mixing_in_alphabetic_ratio_;
  bool latin_cyrillic_mixing_;
  uint64_t obfuscation_cluster_count_;
  double clustering_coefficient_;
  double non_ascii_ratio_;
  uint64_t base64_match_count_;
  uint64_t hex_match_count_;
  uint64_t url_encoding_count_;
  bool has_base64_;
  bool has_hex_;
  double obfuscated_text_ratio_;
  double modifier_overhead_;
  double obfuscation_density_;
  double text_transformation_score_;
  int32_t keywords_revealed_;
  bool is_high_entropy_;
};

}  // namespace qsr::text_normalizer

#endif  // QSR_TEXT_NORMALIZER_STATISTICS_MALICIOUSNESS_DETECTOR_H_
