// Test helpers: the value of one key of normalize_with_stats' entries.
#ifndef QSR_TESTS_TEXT_NORMALIZER_STATS_LOOKUP_H_
#define QSR_TESTS_TEXT_NORMALIZER_STATS_LOOKUP_H_

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>
#include <variant>

#include "common/feature_list.h"

namespace qsr::text_normalizer {

// The value stored under `key`; a test failure and a bool when the key is missing.
inline const FeatureValue& value_of(const FeatureList& list, std::string_view key) {
  for (const Feature& f : list) {
    if (f.key == key) return f.value;
  }
  ADD_FAILURE() << "no key " << key;
  static const FeatureValue kMissing;
  return kMissing;
}

inline uint64_t count_of(const FeatureList& list, std::string_view key) {
  return std::get<uint64_t>(value_of(list, key));
}

}  // namespace qsr::text_normalizer

#endif  // QSR_TESTS_TEXT_NORMALIZER_STATS_LOOKUP_H_
