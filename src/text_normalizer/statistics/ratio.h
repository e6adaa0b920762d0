// ratio(): the count-over-length quotient every statistic uses, 0.0 for an empty length.
// Both operands are converted to double before the division, so a ratio agrees to the bit
// with the plain quotient of the two counts.
#ifndef QSR_TEXT_NORMALIZER_STATISTICS_RATIO_H_
#define QSR_TEXT_NORMALIZER_STATISTICS_RATIO_H_

#include <cstdint>

namespace qsr::text_normalizer {

constexpr double ratio(uint64_t count, uint64_t total) {
  return total == 0 ? 0.0 : static_cast<double>(count) / static_cast<double>(total);
}

}  // namespace qsr::text_normalizer

#endif  // QSR_TEXT_NORMALIZER_STATISTICS_RATIO_H_
