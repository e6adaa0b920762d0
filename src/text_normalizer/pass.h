// One pass of the normalizer: a fixed chain of eighteen steps, each taking the previous
// step's output and returning a new text. The chain is data (kPassSteps in pass.cc), in pass
// order; steps 11 to 13 (the cipher trials) run as one entry, try_ciphers.
#ifndef QSR_TEXT_NORMALIZER_PASS_H_
#define QSR_TEXT_NORMALIZER_PASS_H_

#include <string>
#include <string_view>

#include "common/scratch_memory.h"

namespace qsr::text_normalizer {

// Runs every step once over text.
ScratchString run_pass(std::string_view text);

// Steps 17 and 18.
ScratchString lower_case_step(std::string_view text);
ScratchString trim_step(std::string_view text);

}  // namespace qsr::text_normalizer

#endif  // QSR_TEXT_NORMALIZER_PASS_H_
