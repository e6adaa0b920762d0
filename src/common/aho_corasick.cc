// A trie of the patterns, then breadth-first failure links; missing transitions are filled
// in from the failure state's, so the table answers every symbol in every state.
//
// Tested by tests/cpp/common/literal_scanner_test.cc,
// tests/cpp/text_normalizer/tables/keyword_scan_test.cc and
// tests/cpp/text_normalizer/steps/ciphers_test.cc.
#include "common/aho_corasick.h"

#include <deque>

namespace qsr {

AhoCorasick build_aho_corasick(const std::vector<std::vector<uint8_t>>& patterns,
                               size_t alphabet) {
  constexpr int32_t kNone = -1;
  std::vector<int32_t> trie(alphabet, kNone);
  AhoCorasick a;
  a.alphabet = alphabet;
  a.ended.emplace_back();
  for (size_t p = 0; p < patterns.size(); ++p) {
    size_t state = 0;
    for (uint8_t symbol : patterns[p]) {
      size_t slot = state * alphabet + symbol;
      if (trie[slot] == kNone) {
        trie[slot] = static_cast<int32_t>(a.ended.size());
        a.ended.emplace_back();
        trie.resize(a.ended.size() * alphabet, kNone);
      }
      state = static_cast<size_t>(trie[slot]);
    }
    a.ended[state].push_back(static_cast<uint32_t>(p));
  }
  a.states = a.ended.size();

  a.next.assign(a.states * alphabet, 0);
  std::vector<uint32_t> fail(a.states, 0);
  std::deque<size_t> queue{0};
  while (!queue.empty()) {
    size_t u = queue.front();
    queue.pop_front();
    for (size_t c = 0; c < alphabet; ++c) {
      int32_t child = trie[u * alphabet + c];
      uint32_t via_failure = u == 0 ? 0 : a.next[fail[u] * alphabet + c];
      if (child == kNone) {
        a.next[u * alphabet + c] = via_failure;
        continue;
      }
      auto v = static_cast<size_t>(child);
      fail[v] = via_failure;
      a.ended[v].insert(a.ended[v].end(), a.ended[fail[v]].begin(), a.ended[fail[v]].end());
      a.next[u * alphabet + c] = static_cast<uint32_t>(v);
      queue.push_back(v);
    }
  }
  return a;
}

}  // namespace qsr
