// calculate_similarity: positional similarity of two texts, used by the pass loop's stop
// rule and by the obfuscation scorer.
#ifndef QSR_TEXT_NORMALIZER_SIMILARITY_H_
#define QSR_TEXT_NORMALIZER_SIMILARITY_H_

#include <string_view>

namespace qsr::text_normalizer {

// Chars equal at the same char index, over the larger char count; 1.0 for two empty texts,
// 0.0 when exactly one is empty. No alignment: an insertion shifts every later position.
double calculate_similarity(std::string_view a, std::string_view b);

}  // namespace qsr::text_normalizer

#endif  // QSR_TEXT_NORMALIZER_SIMILARITY_H_
