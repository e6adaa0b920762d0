// TextNormalizer: multi-pass de-obfuscation of a prompt. An instance holds only its default
// pass budget; it is immutable after construction and may be shared across threads.
#ifndef QSR_TEXT_NORMALIZER_NORMALIZER_H_
#define QSR_TEXT_NORMALIZER_NORMALIZER_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/scratch_memory.h"

#include "common/feature_list.h"

namespace qsr::text_normalizer {

class TextNormalizer {
 public:
  static constexpr uint64_t kDefaultMaxPasses = 20;

  uint64_t default_max_passes() const { return default_max_passes_; }

  // Runs passes until a cycle, a fixed point, a pass that changes less than 2% (from the
  // fourth pass on), or the budget (max_passes, else the default). A budget of 0 returns the
  // text unchanged.
  ScratchString normalize(std::string_view text, std::optional<uint64_t> max_passes) const;

  // The normalized text and the statistics of the prompt, as the dictionary's entries.
  FeatureList normalize_with_stats(std::string_view text,
                                   std::optional<uint64_t> max_passes) const;

 private:
  uint64_t default_max_passes_ = kDefaultMaxPasses;
};

}  // namespace qsr::text_normalizer

#endif  // QSR_TEXT_NORMALIZER_NORMALIZER_H_
