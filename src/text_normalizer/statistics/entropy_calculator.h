// EntropyCalculator: Shannon entropy of a prompt's character distribution, in bits, and
// that entropy over its maximum for the number of distinct characters.
//
// A plain per-call value, immutable after construction. The per-character terms are added
// in CharCounts' visiting order, so the last bits of the two entropies depend on it.
#ifndef QSR_TEXT_NORMALIZER_STATISTICS_ENTROPY_CALCULATOR_H_
#define QSR_TEXT_NORMALIZER_STATISTICS_ENTROPY_CALCULATOR_H_

#include "text_normalizer/statistics/char_counts.h"

namespace qsr::text_normalizer {

struct EntropyMetrics {
  double entropy = 0.0;
  double normalized_entropy = 0.0;
  bool is_high_entropy = false;  // normalized_entropy > 0.95
};

class EntropyCalculator {
 public:
  // counts: borrowed for the constructor only.
  explicit EntropyCalculator(const CharCounts& counts);

  const EntropyMetrics& get_metrics() const { return metrics_; }

 private:
  EntropyMetrics metrics_;
};

}  // namespace qsr::text_normalizer

#endif  // QSR_TEXT_NORMALIZER_STATISTICS_ENTROPY_CALCULATOR_H_
