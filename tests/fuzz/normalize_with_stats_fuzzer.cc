// Fuzz target: TextNormalizer::normalize_with_stats, the statistics of the prompt. The first
// byte picks the pass budget (0 to 25), the rest is the prompt. Checks the entry count (40
// for the empty prompt, else 106), valid UTF-8 texts and finite floats.
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/feature_list.h"
#include "fuzz_text.h"
#include "text_normalizer/normalizer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using qsr::fuzz::require;
  if (size == 0) return 0;
  const uint64_t passes = data[0] % 26;
  const std::string prompt = qsr::fuzz::to_text(data + 1, size - 1);
  static const qsr::text_normalizer::TextNormalizer normalizer;
  const qsr::FeatureList stats = normalizer.normalize_with_stats(prompt, passes);
  require(stats.size() == (prompt.empty() ? 40u : 106u), "wrong number of statistics");
  qsr::fuzz::require_sound_values(stats);
  return 0;
}
