// The pass loop, independent of what a pass does: runs `pass` over the text until a cycle,
// a fixed point, a change of less than 2% (from the fourth pass on) or the budget. A budget
// of 0 returns the text unchanged.
#ifndef QSR_TEXT_NORMALIZER_PASS_LOOP_H_
#define QSR_TEXT_NORMALIZER_PASS_LOOP_H_

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "common/scratch_memory.h"

namespace qsr::text_normalizer {

ScratchString run_pass_loop(std::string_view text, uint64_t budget,
                          const std::function<ScratchString(std::string_view)>& pass);

}  // namespace qsr::text_normalizer

#endif  // QSR_TEXT_NORMALIZER_PASS_LOOP_H_
