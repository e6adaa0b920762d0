// Internal failures: a broken invariant of the module at run time (a built-in pattern
// that does not compile, a pattern engine that hits its limits). Analyzer code throws
// InternalFailure; only the Python boundary catches it and turns it into the module's
// panic exception. Nothing else in the analyzers reports errors.
#ifndef QSR_COMMON_FAILURE_H_
#define QSR_COMMON_FAILURE_H_

#include <stdexcept>
#include <string>

namespace qsr {

class InternalFailure : public std::runtime_error {
 public:
  explicit InternalFailure(const std::string& message) : std::runtime_error(message) {}
};

// The message every "cannot fail" compile of a built-in table reports.
inline constexpr const char kUnwrapOnErr[] = "called `Result::unwrap()` on an `Err` value";

}  // namespace qsr

#endif  // QSR_COMMON_FAILURE_H_
