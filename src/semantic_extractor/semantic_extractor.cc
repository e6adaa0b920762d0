// extract_features and extract_match_positions: walks the families in processing order,
// turns each family's match count into count, presence and density, then appends the
// text-shape features. Family texts are never lower-cased; only the text-shape word classes
// read the lowered copy.
// Tested by tests/cpp/semantic_extractor/semantic_extractor_test.cc.

#include "semantic_extractor/semantic_extractor.h"

#include <array>
#include <cstdint>
#include <string>

#include "common/unicode.h"
#include "semantic_extractor/family_matcher.h"
#include "semantic_extractor/family_table.h"
#include "semantic_extractor/text_shape.h"

namespace qsr::semantic_extractor {
namespace {

constexpr size_t kKeysPerFamily = 3;
static_assert(kFamilyCount * kKeysPerFamily + kTextShapeFeatureCount == kFeatureCount);

// "sem_<key>_count", "sem_<key>_present", "sem_<key>_density" per family, built once and never
// freed: the boundary caches one Python string per key address.
struct FamilyFeatureKeys {
  std::string count, present, density;
};

const std::array<FamilyFeatureKeys, kFamilyCount>& family_feature_keys() {
  static const auto* keys = [] {
    auto* table = new std::array<FamilyFeatureKeys, kFamilyCount>;
    for (size_t i = 0; i < kFamilyCount; ++i) {
      std::string stem = "sem_" + std::string(family_tables()[i].key);
      (*table)[i] = {stem + "_count", stem + "_present", stem + "_density"};
    }
    return table;
  }();
  return *keys;
}

}  // namespace

FeatureList extract_features(std::string_view text) {
  FeatureList features;
  if (text.empty()) return features;
  features.reserve(kFeatureCount);

  const ScratchString lowered = to_lower(text);
  const uint64_t words = count_words(text);
  const auto& keys = family_feature_keys();
  const FamilyScan scan(text);
  for (size_t i = 0; i < kFamilyCount; ++i) {
    const size_t matches = scan.count(i);
    // Quotient first, then scaled: the order fixes the last bits of the result.
    const double density =
        words == 0 ? 0.0 : static_cast<double>(matches) / static_cast<double>(words) * 100.0;
    features.push_back(Feature{keys[i].count, static_cast<double>(matches)});
    features.push_back(Feature{keys[i].present, matches > 0 ? 1.0 : 0.0});
    features.push_back(Feature{keys[i].density, density});
  }
  extract_additional_features(features, text, lowered, words);
  return features;
}

std::vector<FamilyPositions> extract_match_positions(std::string_view text) {
  std::vector<FamilyPositions> positions;
  if (text.empty()) return positions;
  positions.reserve(kPositionFamilyCount);
  const FamilyScan scan(text);
  for (size_t i = 0; i < kPositionFamilyCount; ++i) {
    positions.push_back(FamilyPositions{family_tables()[i].key, scan.spans(i)});
  }
  return positions;
}

}  // namespace qsr::semantic_extractor
