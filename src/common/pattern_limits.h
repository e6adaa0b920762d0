// Resource limits of the pattern engines, in one place. Each says what happens when it is hit:
// a search that hits a limit throws InternalFailure (the boundary raises the module's panic
// exception); it is never reported as "no match". The module's patterns are routed so that
// none of them can reach these limits on any input; they are the backstop, not the plan.
// Only PCRE2's step budget grows with the text, so that a search whose steps grow with the
// text alone never hits it; where that budget is at its maximum, hitting it is a text too long
// (TextTooLong, OverflowError at the boundary) rather than a failure.
#ifndef QSR_COMMON_PATTERN_LIMITS_H_
#define QSR_COMMON_PATTERN_LIMITS_H_

#include <cstddef>
#include <cstdint>

namespace qsr {

// PCRE2's step budget: its match limit (backtracking steps per start offset) for a search over
// a given number of bytes. A search over up to base / steps_per_byte bytes gets base steps;
// past that, steps_per_byte steps a byte from its start offset to the text's end, up to max.
struct Pcre2StepBudget {
  uint32_t base;
  uint64_t steps_per_byte;
  uint32_t max;
};

// A greedy run that fails at its end gives back one char after another, about two steps a
// char (\b[A-Za-z0-9+/]{20,}={0,2}\b over a run of letters ended by a letter outside the
// class), so such a search passes over a text of up to about 2 GB. The maximum is PCRE2's own
// (a uint32_t).
inline constexpr Pcre2StepBudget kPcre2StepBudget = {50'000'000, 8, UINT32_MAX};

// The match limit of a search over bytes_searched bytes.
constexpr uint32_t pcre2_match_limit(size_t bytes_searched,
                                     const Pcre2StepBudget& budget = kPcre2StepBudget) {
  const uint64_t steps = bytes_searched >= budget.max / budget.steps_per_byte
                             ? budget.max
                             : bytes_searched * budget.steps_per_byte;
  return steps > budget.base ? static_cast<uint32_t>(steps) : budget.base;
}

// PCRE2 depth limit (interpreter only; the JIT ignores it).
inline constexpr uint32_t kPcre2DepthLimit = 1'000'000;
// PCRE2 JIT stack per thread: starts small, may grow to the maximum.
inline constexpr size_t kPcre2JitStackStart = 32 * 1024;
inline constexpr size_t kPcre2JitStackMax = 8 * 1024 * 1024;
// RE2 memory budget per compiled pattern (DFA caches included).
inline constexpr int64_t kRe2MaxMem = 64 << 20;

}  // namespace qsr

#endif  // QSR_COMMON_PATTERN_LIMITS_H_
