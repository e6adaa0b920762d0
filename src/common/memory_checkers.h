// Whether a memory checker watches this process: AddressSanitizer, compiled in, or valgrind,
// known at run time. Memory the code manages itself (such as a mapping of its own) is then
// handed out as ordinary heap blocks, whose bounds and lifetime the checkers know.
#ifndef QSR_COMMON_MEMORY_CHECKERS_H_
#define QSR_COMMON_MEMORY_CHECKERS_H_

#if defined(__SANITIZE_ADDRESS__)
#define QSR_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QSR_ADDRESS_SANITIZER 1
#endif
#endif

#if __has_include(<valgrind/valgrind.h>)
#include <valgrind/valgrind.h>
#define QSR_VALGRIND_CLIENT_REQUESTS 1
#endif

namespace qsr {

#ifdef QSR_ADDRESS_SANITIZER
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif

// A build without valgrind's header cannot ask, and answers false.
inline bool running_on_valgrind() {
#ifdef QSR_VALGRIND_CLIENT_REQUESTS
  static const bool running = RUNNING_ON_VALGRIND != 0;
  return running;
#else
  return false;
#endif
}

inline bool memory_checker_watches() { return kAddressSanitizer || running_on_valgrind(); }

}  // namespace qsr

#endif  // QSR_COMMON_MEMORY_CHECKERS_H_
