// Matching the families against a text: every pattern of a family runs its own find iteration
// (leftmost-first, non-overlapping) over the whole text, and the results of the patterns are
// added up or listed in pattern order. Matches of two patterns over the same stretch both count.
//
// FamilyScan gets those results from one pass over the text for all 36 families, searching
// only where a pattern can match; count_family_matches and family_match_spans get the same
// results by running every pattern over the whole text.
//
// The compiled families are shared, immutable tables (family_table.h), so everything here may
// run on many threads at once. Texts are borrowed and must outlive the call (or the FamilyScan).
#ifndef QSR_SEMANTIC_EXTRACTOR_FAMILY_MATCHER_H_
#define QSR_SEMANTIC_EXTRACTOR_FAMILY_MATCHER_H_

#include <cstddef>
#include <string_view>
#include <vector>

#include "common/pattern.h"
#include "common/pattern_set.h"

namespace qsr::semantic_extractor {

// One text against all families; built once per text, then asked per family (0-based place).
class FamilyScan {
 public:
  explicit FamilyScan(std::string_view text);

  // Sum of the match counts of the family's patterns.
  size_t count(size_t index) const;
  // UTF-8 byte spans of every match of the family: grouped by pattern in list order,
  // ascending within one pattern, not sorted overall.
  ScratchVector<Span> spans(size_t index) const;

 private:
  std::string_view text_;
  PatternSet::Candidates candidates_;
};

// The same results without the scan: each pattern of family `index` searches the whole text.
size_t count_family_matches(size_t index, std::string_view text);
ScratchVector<Span> family_match_spans(size_t index, std::string_view text);

}  // namespace qsr::semantic_extractor

#endif  // QSR_SEMANTIC_EXTRACTOR_FAMILY_MATCHER_H_
