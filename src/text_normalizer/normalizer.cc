// TextNormalizer: the pass loop over the eighteen-step chain, and the statistics call.
//
// Tested by tests/cpp/text_normalizer/pass_loop_test.cc and tests/python.
#include "text_normalizer/normalizer.h"

#include "text_normalizer/pass.h"
#include "text_normalizer/pass_loop.h"
#include "text_normalizer/statistics/text_stats.h"

namespace qsr::text_normalizer {

ScratchString TextNormalizer::normalize(std::string_view text,
                                      std::optional<uint64_t> max_passes) const {
  return run_pass_loop(text, max_passes.value_or(default_max_passes_), run_pass);
}

FeatureList TextNormalizer::normalize_with_stats(std::string_view text,
                                                 std::optional<uint64_t> max_passes) const {
  // The empty prompt's dictionary holds no normalized text.
  return build_stats(text, text.empty() ? ScratchString() : normalize(text, max_passes));
}

}  // namespace qsr::text_normalizer
