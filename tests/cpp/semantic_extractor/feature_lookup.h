// Test helper: the value of one key of an extractor's feature list.
#ifndef QSR_TESTS_SEMANTIC_EXTRACTOR_FEATURE_LOOKUP_H_
#define QSR_TESTS_SEMANTIC_EXTRACTOR_FEATURE_LOOKUP_H_

#include <gtest/gtest.h>

#include <limits>
#include <string_view>
#include <variant>

#include "common/feature_list.h"

namespace qsr::semantic_extractor {

// The double stored under `key`; a test failure and NaN when the key is missing.
inline double feature_value(const FeatureList& features, std::string_view key) {
  for (const Feature& feature : features) {
    if (feature.key == key) return std::get<double>(feature.value);
  }
  ADD_FAILURE() << "no feature " << key;
  return std::numeric_limits<double>::quiet_NaN();
}

}  // namespace qsr::semantic_extractor

#endif  // QSR_TESTS_SEMANTIC_EXTRACTOR_FEATURE_LOOKUP_H_
