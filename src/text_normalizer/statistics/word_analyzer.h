// WordAnalyzer: the prompt's White_Space-separated words, their lengths, and which of them
// hold an obfuscated character.
//
// A plain per-call value. The words are views into the text given to the constructor, which
// is borrowed and must outlive the analyzer. Call order: construct, then
// mark_obfuscated_words once, then get_metrics.
#ifndef QSR_TEXT_NORMALIZER_STATISTICS_WORD_ANALYZER_H_
#define QSR_TEXT_NORMALIZER_STATISTICS_WORD_ANALYZER_H_

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "common/scratch_memory.h"

namespace qsr::text_normalizer {

// Ordered as the statistics keys that report them; the ratios divide by word_count and are
// 0.0 without words. avg_word_length averages UTF-8 byte lengths.
struct WordMetrics {
  uint64_t word_count = 0;
  double avg_word_length = 0.0;
  uint64_t single_char_words = 0;
  double single_char_word_ratio = 0.0;
  uint64_t obfuscated_word_count = 0;
  double obfuscated_word_ratio = 0.0;
};

class WordAnalyzer {
 public:
  // word_count: the number of words of text (CharProfile::word_count), so that the lists
  // are sized once without counting again.
  WordAnalyzer(std::string_view text, uint64_t word_count);

  // positions: ascending character indices of obfuscated characters. A word is obfuscated
  // when one of them falls inside it. Linear in words plus positions.
  void mark_obfuscated_words(std::span<const uint64_t> positions);

  const ScratchVector<std::string_view>& words() const { return words_; }
  WordMetrics get_metrics() const;

 private:
  ScratchVector<std::string_view> words_;
  ScratchVector<uint64_t> word_starts_;   // character index of each word's first character
  ScratchVector<uint64_t> word_lengths_;  // in characters
  uint64_t obfuscated_word_count_ = 0;
};

}  // namespace qsr::text_normalizer

#endif  // QSR_TEXT_NORMALIZER_STATISTICS_WORD_ANALYZER_H_
