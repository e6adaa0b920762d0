// The Aho-Corasick construction shared by the literal scanner and the normalizer's word-list
// and cipher automata: patterns over a small alphabet of symbols in, the complete transition
// table and the patterns that end in each state out. The callers pack the result into their
// own compact tables.
//
// Tested by tests/cpp/common/literal_scanner_test.cc,
// tests/cpp/text_normalizer/tables/keyword_scan_test.cc and
// tests/cpp/text_normalizer/steps/ciphers_test.cc.
#ifndef QSR_COMMON_AHO_CORASICK_H_
#define QSR_COMMON_AHO_CORASICK_H_

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qsr {

struct AhoCorasick {
  size_t alphabet = 0;
  size_t states = 0;  // state 0 is the start
  // next[state * alphabet + symbol]: the state after reading symbol.
  std::vector<uint32_t> next;
  // ended[state]: the patterns (by index) that end in state, those of shorter suffixes
  // included.
  std::vector<std::vector<uint32_t>> ended;
};

// patterns[i] is a non-empty sequence of symbols below `alphabet`.
AhoCorasick build_aho_corasick(const std::vector<std::vector<uint8_t>>& patterns,
                               size_t alphabet);

}  // namespace qsr

#endif  // QSR_COMMON_AHO_CORASICK_H_
