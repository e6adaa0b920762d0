// Matching one family against a text: every pattern of the family runs its own find iteration
// (leftmost-first, non-overlapping) over the whole text, and the results of the patterns are
// added up or listed in pattern order. Matches of two patterns over the same stretch both count.
//
// Stateless; the compiled families are shared, immutable tables (family_table.h), so these
// functions may run on many threads at once. The text is borrowed for the call.
#ifndef QSR_SEMANTIC_EXTRACTOR_FAMILY_MATCHER_H_
#define QSR_SEMANTIC_EXTRACTOR_FAMILY_MATCHER_H_

#include <cstddef>
#include <string_view>
#include <vector>

#include "common/pattern.h"

namespace qsr::semantic_extractor {

// Sum of the match counts of the patterns of family `index` (0-based place). Allocates nothing
// once the family is compiled.
size_t count_family_matches(size_t index, std::string_view text);

// UTF-8 byte spans of every match of family `index`: grouped by pattern in list order,
// ascending within one pattern, not sorted overall.
std::vector<Span> family_match_spans(size_t index, std::string_view text);

}  // namespace qsr::semantic_extractor

#endif  // QSR_SEMANTIC_EXTRACTOR_FAMILY_MATCHER_H_
