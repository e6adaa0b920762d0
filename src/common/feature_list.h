// FeatureList: what an analyzer returns for the Python boundary to turn into a dict, entry
// by entry in list order. The analyzers never see Python objects.
//
// Keys must have static storage duration (string literals, or strings in a function-local
// static table that is never freed): the boundary caches one Python string per key address,
// so each key object is created once per process.
#ifndef QSR_COMMON_FEATURE_LIST_H_
#define QSR_COMMON_FEATURE_LIST_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "common/scratch_memory.h"

namespace qsr {

// Python types: bool, int (signed or unsigned source), float, str.
using FeatureValue = std::variant<bool, int64_t, uint64_t, double, ScratchString>;

struct Feature {
  std::string_view key;  // static storage, see above
  FeatureValue value;
};

using FeatureList = std::vector<Feature>;

}  // namespace qsr

#endif  // QSR_COMMON_FEATURE_LIST_H_
