// Stop rules, in the order they are tested: cycle (before a pass runs: its input was already
// the input of an earlier pass), fixed point, similarity above 0.98 (fourth pass on, strict),
// budget. Every rule returns the current text.
//
// Tested by tests/cpp/text_normalizer/pass_loop_test.cc.
#include "text_normalizer/pass_loop.h"

#include <unordered_set>

#include "text_normalizer/similarity.h"

namespace qsr::text_normalizer {
namespace {

constexpr double kSimilarityStop = 0.98;

}  // namespace

ScratchString run_pass_loop(std::string_view text, uint64_t budget,
                          const std::function<ScratchString(std::string_view)>& pass) {
  ScratchString current(text);
  if (budget == 0) return current;
  std::unordered_set<ScratchString, ScratchStringHash> seen;
  for (uint64_t i = 0;; ++i) {
    if (!seen.insert(current).second) break;
    ScratchString next = pass(current);
    if (next == current) break;
    bool similar = i > 2 && calculate_similarity(current, next) > kSimilarityStop;
    current = std::move(next);
    if (similar || i + 1 == budget) break;
  }
  return current;
}

}  // namespace qsr::text_normalizer
