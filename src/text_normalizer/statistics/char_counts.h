// CharCounts: how often each distinct character occurs in a prompt. Built once per
// statistics call and read by the entropy and distribution analyzers.
//
// A plain per-call value, immutable after construction. Latin-1 characters are counted in a
// direct-index table, the others in pages of 256 counters found by direct index too, so no
// prompt can make counting slow. for_each_count visits the Latin-1 counts in character
// order, then the others in the order of a hash map filled with them in order of first
// occurrence (the order the entropy has always been summed in); a prompt crafted to crowd
// one bucket of that map is visited in order of first occurrence instead. The order carries
// no meaning beyond the last bits of the entropy.
#ifndef QSR_TEXT_NORMALIZER_STATISTICS_CHAR_COUNTS_H_
#define QSR_TEXT_NORMALIZER_STATISTICS_CHAR_COUNTS_H_

#include <array>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/scratch_memory.h"

namespace qsr::text_normalizer {

class CharCounts {
 public:
  // text: borrowed for the constructor only.
  explicit CharCounts(std::string_view text);

  uint64_t total() const { return total_; }
  uint64_t distinct() const { return distinct_; }

  // Calls fn(count) once per distinct character.
  template <class Fn>
  void for_each_count(Fn&& fn) const {
    for (uint64_t count : latin1_) {
      if (count > 0) fn(count);
    }
    if (in_map_order_) {
      for (const auto& entry : order_) fn(entry.second);
    } else {
      for (char32_t c : first_seen_) fn(count_of(c));
    }
  }

 private:
  using Page = std::array<uint64_t, 256>;
  uint64_t count_of(char32_t c) const { return pages_[page_numbers_[c >> 8] - 1][c & 0xFF]; }

  std::array<uint64_t, 256> latin1_{};
  std::vector<uint16_t> page_numbers_;  // by c >> 8: 0 = no page yet, else index + 1
  ScratchVector<Page> pages_;
  ScratchVector<char32_t> first_seen_;  // the other characters, in order of first occurrence
  std::unordered_map<char32_t, uint64_t, std::hash<char32_t>, std::equal_to<char32_t>,
                     ScratchAllocator<std::pair<const char32_t, uint64_t>>>
      order_;
  bool in_map_order_ = true;
  uint64_t total_ = 0;
  uint64_t distinct_ = 0;
};

}  // namespace qsr::text_normalizer

#endif  // QSR_TEXT_NORMALIZER_STATISTICS_CHAR_COUNTS_H_
