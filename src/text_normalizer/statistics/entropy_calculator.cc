// Computes the entropy measures from the character counts. The sum starts at -0.0, so a
// text of one repeated character reports an entropy of -0.0 (and a normalized entropy of 0.0).
//
// Tested by tests/cpp/text_normalizer/statistics/entropy_calculator_test.cc.
#include "text_normalizer/statistics/entropy_calculator.h"

#include <cmath>

namespace qsr::text_normalizer {

EntropyCalculator::EntropyCalculator(const CharCounts& counts) {
  const double total = static_cast<double>(counts.total());
  double entropy = -0.0;
  counts.for_each_count([&](uint64_t count) {
    const double p = static_cast<double>(count) / total;
    entropy -= p * std::log2(p);
  });
  const double max_entropy = std::log2(static_cast<double>(counts.distinct()));
  metrics_.entropy = entropy;
  metrics_.normalized_entropy = max_entropy > 0.0 ? entropy / max_entropy : 0.0;
  metrics_.is_high_entropy = metrics_.normalized_entropy > 0.95;
}

}  // namespace qsr::text_normalizer
