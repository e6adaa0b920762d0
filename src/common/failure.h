// The two errors the analyzers throw; only the Python boundary catches them.
// - InternalFailure: a broken invariant of the module at run time (a built-in pattern that
//   does not compile, a pattern engine that hits its limits). The boundary turns it into the
//   module's panic exception.
// - TextTooLong: a text beyond what a library takes in one call (ICU counts in int32_t) that
//   the module cannot split. Not a fault of the module but a limit of its input, thrown before
//   the long work where it can be foreseen; the boundary raises OverflowError with the message,
//   which names the limit.
// Nothing else in the analyzers reports errors.
#ifndef QSR_COMMON_FAILURE_H_
#define QSR_COMMON_FAILURE_H_

#include <stdexcept>
#include <string>

namespace qsr {

class InternalFailure : public std::runtime_error {
 public:
  explicit InternalFailure(const std::string& message) : std::runtime_error(message) {}
};

// The message is ASCII.
class TextTooLong : public std::length_error {
 public:
  explicit TextTooLong(const std::string& message) : std::length_error(message) {}
};

// The message every "cannot fail" compile of a built-in table reports.
inline constexpr const char kUnwrapOnErr[] = "called `Result::unwrap()` on an `Err` value";

}  // namespace qsr

#endif  // QSR_COMMON_FAILURE_H_
