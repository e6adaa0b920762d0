// Lets the tests compare the analyzers' scratch strings and vectors with plain ones and print
// them as text. Found by argument-dependent lookup through the scratch allocator's namespace.
#ifndef QSR_TESTS_CPP_SCRATCH_COMPARISONS_H_
#define QSR_TESTS_CPP_SCRATCH_COMPARISONS_H_

#include <algorithm>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "common/scratch_memory.h"

namespace qsr {

inline bool operator==(const ScratchString& a, const std::string& b) {
  return std::string_view(a) == std::string_view(b);
}

template <class T>
bool operator==(const ScratchVector<T>& a, const std::vector<T>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

inline void PrintTo(const ScratchString& s, std::ostream* os) {
  *os << '"' << std::string_view(s) << '"';
}

}  // namespace qsr

#endif  // QSR_TESTS_CPP_SCRATCH_COMPARISONS_H_
