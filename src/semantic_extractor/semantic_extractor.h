// SemanticExtractor's two operations for the Python boundary: the 134 features of a prompt
// (three per pattern family, then 26 text-shape features) and the match positions of the 26
// families that report them.
//
// Stateless: the compiled families and the key table are process-wide tables built once on
// first use and never freed, so both functions may run on many threads at once. The text is
// borrowed for the call and must be valid UTF-8. Errors: only InternalFailure (a built-in
// pattern that does not compile, an engine limit), never a partial result.
#ifndef QSR_SEMANTIC_EXTRACTOR_SEMANTIC_EXTRACTOR_H_
#define QSR_SEMANTIC_EXTRACTOR_SEMANTIC_EXTRACTOR_H_

#include <cstddef>
#include <string_view>
#include <vector>

#include "common/feature_list.h"
#include "common/pattern.h"

namespace qsr::semantic_extractor {

inline constexpr size_t kFeatureCount = 134;

// 134 double-valued features in key order ("sem_<family key>_count", "_present", "_density"
// for each family in processing order, then the text-shape features); an empty list for an
// empty text. Keys have static storage.
FeatureList extract_features(std::string_view text);

struct FamilyPositions {
  std::string_view key;     // the bare family key, static storage
  ScratchVector<Span> spans;  // UTF-8 byte offsets, grouped by pattern in list order
};

// 26 entries in processing order; empty for an empty text.
std::vector<FamilyPositions> extract_match_positions(std::string_view text);

}  // namespace qsr::semantic_extractor

#endif  // QSR_SEMANTIC_EXTRACTOR_SEMANTIC_EXTRACTOR_H_
