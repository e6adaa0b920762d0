// The step chain of one pass, and steps 17 (full lower-case mapping) and 18 (trim of
// White_Space at both ends).
//
// Tested by tests/cpp/text_normalizer/pass_loop_test.cc.
#include "text_normalizer/pass.h"

#include "common/unicode.h"

namespace qsr::text_normalizer {
namespace {

constexpr PassStep kPassSteps[] = {
    {"lower_case", lower_case_step},
    {"trim", trim_step},
};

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
