// Resource limits of the pattern engines, in one place. Each says what happens when it is hit:
// a search that hits a limit throws InternalFailure (the boundary raises the module's panic
// exception); it is never reported as "no match". The module's patterns are routed so that
// none of them can reach these limits on any input; they are the backstop, not the plan.
#ifndef QSR_COMMON_PATTERN_LIMITS_H_
#define QSR_COMMON_PATTERN_LIMITS_H_

#include <cstddef>
#include <cstdint>

namespace qsr {

// PCRE2 match limit (backtracking steps per start offset).
inline constexpr uint32_t kPcre2MatchLimit = 50'000'000;
// PCRE2 depth limit (interpreter only; the JIT ignores it).
inline constexpr uint32_t kPcre2DepthLimit = 1'000'000;
// PCRE2 JIT stack per thread: starts small, may grow to the maximum.
inline constexpr size_t kPcre2JitStackStart = 32 * 1024;
inline constexpr size_t kPcre2JitStackMax = 8 * 1024 * 1024;
// RE2 memory budget per compiled pattern (DFA caches included).
inline constexpr int64_t kRe2MaxMem = 64 << 20;

}  // namespace qsr

#endif  // QSR_COMMON_PATTERN_LIMITS_H_
