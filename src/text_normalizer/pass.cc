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

constexpr PassStep kPassSteps[] = {
    {"remove_tag_characters", remove_tag_characters},
    {"remove_directionality_overrides", remove_directionality_overrides},
    {"normalize_flipped_text", normalize_flipped_text},
    {"decode_all", decode_all},
    {"remove_invisible_chars", remove_invisible_chars},
    {"remove_strikethrough", remove_strikethrough},
    {"normalize_super_subscripts", normalize_super_subscripts},
    {"map_homoglyphs", map_homoglyphs},
    {"normalize_unicode_comprehensive", normalize_unicode_comprehensive},
    {"strip_combining_marks", strip_combining_marks},
    {"try_ciphers", try_ciphers},  // try_rot13, try_atbash, try_caesar_shifts
    {"replace_leetspeak", replace_leetspeak},
    {"replace_emojis_with_text", replace_emojis_with_text},
    {"standardize_spacing", standardize_spacing},
    {"lower_case", lower_case_step},
    {"trim", trim_step},
};
static_assert(std::size(kPassSteps) == 16);

}  // namespace

std::span<const PassStep> pass_steps() { return kPassSteps; }

std::string run_pass(std::string_view text) {
  std::string current(text);
  for (const PassStep& step : kPassSteps) current = step.fn(current);
  return current;
}

std::string lower_case_step(std::string_view text) { return to_lower(text); }

std::string trim_step(std::string_view text) { return std::string(trim_white_space(text)); }

}  // namespace qsr::text_normalizer
