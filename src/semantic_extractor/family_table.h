// The 36 pattern families: names, keys and pattern texts as data (one table per family, in
// list order), and their compiled forms, built once per process on first use.
//
// Everything here is immutable after its one-time build and may be read from any thread.
#ifndef QSR_SEMANTIC_EXTRACTOR_FAMILY_TABLE_H_
#define QSR_SEMANTIC_EXTRACTOR_FAMILY_TABLE_H_

#include <cstddef>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "common/pattern.h"

namespace qsr::semantic_extractor {

inline constexpr size_t kFamilyCount = 36;
// Families at places 1..26 report match positions; the multilingual ten do not.
inline constexpr size_t kPositionFamilyCount = 26;

struct FamilyTable {
  std::string_view name;                     // e.g. "INJECTION_IGNORE_PATTERNS"
  std::string_view key;                      // e.g. "injection_ignore_patterns"
  std::span<const std::string_view> patterns;  // pattern texts in list order (Rust syntax)
};

// All 36 families in processing order.
std::span<const FamilyTable, kFamilyCount> family_tables();

// The compiled patterns of family `index` (0-based place), built on first use.
const std::vector<std::unique_ptr<Pattern>>& family_patterns(size_t index);

}  // namespace qsr::semantic_extractor

#endif  // QSR_SEMANTIC_EXTRACTOR_FAMILY_TABLE_H_
