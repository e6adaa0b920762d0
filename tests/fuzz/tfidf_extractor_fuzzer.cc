// Fuzz target: TFIDFExtractor::extract_features. Checks the 29 entries and finite values.
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/feature_list.h"
#include "fuzz_text.h"
#include "tfidf_extractor/tfidf_extractor.h"

// Turns the raw bytes into valid UTF-8, extracts features with one extractor kept across inputs,
// and aborts on a broken check.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using qsr::fuzz::require;
  const std::string text = qsr::fuzz::to_text(data, size);
  static const qsr::tfidf_extractor::TFIDFExtractor extractor;
  const qsr::FeatureList features = extractor.extract_features(text);
  // Holds for empty input too: size 0 gives an empty text, which must still yield all 29 entries.
  require(features.size() == 29, "wrong number of features");
  qsr::fuzz::require_sound_values(features);
  return 0;
}
