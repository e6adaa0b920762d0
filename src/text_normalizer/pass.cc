// The step chain of one pass, and steps 17 (full lower-case mapping) and 18 (trim of
// White_Space at both ends).
//
// Tested by tests/cpp/text_normalizer/pass_loop_test.cc.
#include "text_normalizer/pass.h"

#include <iterator>

#include "common/unicode.h"
#include "text_normalizer/steps/ciphers.h"
#include "text_normalizer/steps/decoders.h"
#include "text_normalizer/steps/transformers.h"
#include "text_normalizer/steps/word_steps.h"

namespace qsr::text_normalizer {
namespace {

using StepFn = ScratchString (*)(std::string_view);

// Sixteen entries for the eighteen steps.
constexpr StepFn kPassSteps[] = {
    remove_tag_characters,
    remove_directionality_overrides,
    normalize_flipped_text,
    decode_all,
    remove_invisible_chars,
    remove_strikethrough,
    normalize_super_subscripts,
    map_homoglyphs,
    normalize_unicode_comprehensive,
    strip_combining_marks,
    try_ciphers,  // steps 11 to 13: ROT13, atbash, Caesar shifts
    replace_leetspeak,
    replace_emojis_with_text,
    standardize_spacing,
    lower_case_step,
    trim_step,
};
static_assert(std::size(kPassSteps) == 16);

}  // namespace

ScratchString run_pass(std::string_view text) {
  ScratchString current(text);
  for (StepFn step : kPassSteps) current = step(current);
  return current;
}

ScratchString lower_case_step(std::string_view text) { return to_lower(text); }

ScratchString trim_step(std::string_view text) { return ScratchString(trim_white_space(text)); }

}  // namespace qsr::text_normalizer
