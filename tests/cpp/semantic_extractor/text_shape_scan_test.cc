// The text-shape features found through the pattern sets against those of every pattern
// searching the whole text, over every comparison text: the values must be identical.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "common/feature_list.h"
#include "common/unicode.h"
#include "comparison_texts.h"
#include "semantic_extractor/text_shape.h"

namespace qsr::semantic_extractor {
namespace {

TEST(TextShapeScan, SameFeaturesAsPlainSearch) {
  size_t nonzero = 0;
  for (const std::string& text : testing::comparison_texts()) {
    if (text.empty()) continue;
    const ScratchString lowered = to_lower(text);
    const uint64_t words = count_words(text);
    FeatureList scanned, plain;
    extract_additional_features(scanned, text, lowered, words, ShapeSearch::kScan);
    extract_additional_features(plain, text, lowered, words, ShapeSearch::kPlain);
    ASSERT_EQ(scanned.size(), plain.size());
    for (size_t i = 0; i < plain.size(); ++i) {
      ASSERT_EQ(scanned[i].key, plain[i].key);
      ASSERT_EQ(std::get<double>(scanned[i].value), std::get<double>(plain[i].value))
          << plain[i].key << " over: " << text;
      if (std::get<double>(plain[i].value) != 0.0) ++nonzero;
    }
    ASSERT_EQ(split_sentences(text, ShapeSearch::kScan), split_sentences(text, ShapeSearch::kPlain))
        << text;
  }
  EXPECT_GT(nonzero, 100000u);
}

}  // namespace
}  // namespace qsr::semantic_extractor
