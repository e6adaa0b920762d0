// Fuzz target: TextNormalizer::normalize. The first byte picks the pass budget (0 to 25),
// the rest is the prompt. Checks that the result is valid UTF-8 and that a budget of 0
// returns the prompt unchanged.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_text.h"
#include "text_normalizer/normalizer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using qsr::fuzz::require;
  if (size == 0) return 0;
  const uint64_t passes = data[0] % 26;
  const std::string prompt = qsr::fuzz::to_text(data + 1, size - 1);
  static const qsr::text_normalizer::TextNormalizer normalizer;
  const qsr::ScratchString out = normalizer.normalize(prompt, passes);
  require(qsr::fuzz::is_well_formed(out), "normalized text is not valid UTF-8");
  if (passes == 0) require(std::string_view(out) == prompt, "a budget of 0 changed the prompt");
  return 0;
}
