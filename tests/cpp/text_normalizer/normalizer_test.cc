// normalize and normalize_with_stats on a large prompt, called as the module calls them: in a
// scope, with every text-sized buffer a large block.
#include "text_normalizer/normalizer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "common/scratch_memory.h"
#include "large_prompt.h"
#include "text_normalizer/stats_lookup.h"

namespace qsr::text_normalizer {
namespace {

// The paragraph normalizes on its own to what each of its copies normalizes to, and the line
// breaks between copies go with the sentence ends.
TEST(TextNormalizer, ALargePromptNormalizesToItsParagraphOverAndOver) {
  const testing::LargePrompt& large = testing::large_prompt();
  const TextNormalizer normalizer;
  const ScratchString one = normalizer.normalize(large.paragraph, std::nullopt);
  const std::string expected = testing::repeated(one, large.copies);
  FeatureList stats;
  {
    ScratchScope call;
    EXPECT_TRUE(std::string_view(normalizer.normalize(large.text, std::nullopt)) == expected);
  }
  {
    ScratchScope call;
    stats = normalizer.normalize_with_stats(large.text, std::nullopt);
  }
  EXPECT_TRUE(std::string_view(std::get<ScratchString>(value_of(stats, "normalized_prompt"))) ==
              expected);
  EXPECT_TRUE(std::string_view(std::get<ScratchString>(value_of(stats, "original_prompt"))) ==
              large.text);
  const FeatureList paragraph = normalizer.normalize_with_stats(large.paragraph, std::nullopt);
  for (std::string_view key :
       {"invisible_chars_count", "directionality_chars_count", "homoglyph_count",
        "leetspeak_count", "emoji_count", "word_count", "base64_match_count"}) {
    const uint64_t count = count_of(paragraph, key);
    EXPECT_GT(count, 0u) << key;
    EXPECT_EQ(count_of(stats, key), count * large.copies) << key;
  }
}

}  // namespace
}  // namespace qsr::text_normalizer
