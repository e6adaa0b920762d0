// Fuzz target: the SemanticExtractor operations, extract_features and
// extract_match_positions, on the same text. Checks the entry counts (none for the empty
// text), finite features, and that every span lies inside the text on character boundaries.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/feature_list.h"
#include "fuzz_text.h"
#include "semantic_extractor/semantic_extractor.h"

namespace {

bool on_boundary(const std::string& text, size_t offset) {
  return offset == text.size() ||
         (static_cast<unsigned char>(text[offset]) & 0xC0) != 0x80;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using qsr::fuzz::require;
  namespace se = qsr::semantic_extractor;
  const std::string text = qsr::fuzz::to_text(data, size);

  const qsr::FeatureList features = se::extract_features(text);
  require(features.size() == (text.empty() ? 0u : se::kFeatureCount),
          "wrong number of features");
  qsr::fuzz::require_sound_values(features);

  const std::vector<se::FamilyPositions> positions = se::extract_match_positions(text);
  require(positions.size() == (text.empty() ? 0u : 26u), "wrong number of families");
  for (const se::FamilyPositions& family : positions) {
    for (const qsr::Span& span : family.spans) {
      require(span.start <= span.end && span.end <= text.size(), "span outside the text");
      require(on_boundary(text, span.start) && on_boundary(text, span.end),
              "span splits a character");
    }
  }
  return 0;
}
