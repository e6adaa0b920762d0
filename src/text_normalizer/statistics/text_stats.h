// The statistics of one normalize_with_stats call: every analyzer's metric record for the
// prompt, the derived counts and ratios, the scores and the indicators, and the builder of
// the statistics dictionary.
//
// TextStats is a plain value computed once per call; each record in it is computed once and
// read by every later stage and by the dictionary writer. The texts passed in are borrowed
// for the call.
#ifndef QSR_TEXT_NORMALIZER_STATISTICS_TEXT_STATS_H_
#define QSR_TEXT_NORMALIZER_STATISTICS_TEXT_STATS_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "common/feature_list.h"
#include "text_normalizer/statistics/character_analyzer.h"
#include "text_normalizer/statistics/clustering_analyzer.h"
#include "text_normalizer/statistics/distribution_analyzer.h"
#include "text_normalizer/statistics/entropy_calculator.h"
#include "text_normalizer/statistics/maliciousness_detector.h"
#include "text_normalizer/statistics/obfuscation_scorer.h"
#include "text_normalizer/statistics/script_analyzer.h"
#include "text_normalizer/statistics/word_analyzer.h"

namespace qsr::text_normalizer {

struct TextStats {
  uint64_t original_length = 0;    // characters of the prompt
  uint64_t normalized_length = 0;  // characters of the normalized text
  uint64_t original_bytes = 0;

  CharacterMetrics characters;
  WordMetrics words;
  ScriptMetrics scripts;
  EntropyMetrics entropy;
  ClusteringMetrics clustering;
  DistributionMetrics distribution;

  // Derived from the character counts; one character may be counted by several classes,
  // so obfuscated_char_count may exceed the length (clean_char_count then stays 0).
  uint64_t clean_char_count = 0;
  double clean_text_ratio = 0.0;
  uint64_t obfuscated_char_count = 0;
  double obfuscated_text_ratio = 0.0;
  uint64_t total_modifiers = 0;  // an overlay is also a combining mark and counts twice
  uint64_t base_chars = 0;
  double modifier_overhead = 0.0;

  ObfuscationScores scores;
  MaliciousnessIndicators indicators;
};

// Measures a non-empty prompt; normalized is what the pass loop made of it.
TextStats compute_text_stats(std::string_view prompt, std::string_view normalized);

// The statistics dictionary of normalize_with_stats, in key order: 106 entries, or the
// 40-entry dictionary when the prompt is empty (normalized is then not read). The normalized
// text is moved into the dictionary's first entry.
FeatureList build_stats(std::string_view prompt, ScratchString normalized);

}  // namespace qsr::text_normalizer

#endif  // QSR_TEXT_NORMALIZER_STATISTICS_TEXT_STATS_H_
