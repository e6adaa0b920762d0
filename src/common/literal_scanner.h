// LiteralScanner: finds every occurrence of a fixed set of byte strings in one pass over a text
// (an Aho-Corasick automaton compiled to a table indexed by state and byte class).
// Occurrences may overlap; each is reported once, in the order of its end offset.
//
// Immutable after construction; scan may run on many threads at once. Texts are borrowed for
// the call. Tested by tests/cpp/common/literal_scanner_test.cc.
#ifndef QSR_COMMON_LITERAL_SCANNER_H_
#define QSR_COMMON_LITERAL_SCANNER_H_

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/scratch_memory.h"

namespace qsr {

class LiteralScanner {
 public:
  // Literal i gets id i. Empty literals are never reported; duplicates are reported under
  // each of their ids.
  explicit LiteralScanner(const std::vector<std::string>& literals);

  // Calls on_match(id, end) for every occurrence, in ascending order of end, the offset
  // just past the occurrence.
  template <class OnMatch>
  void scan(std::string_view text, OnMatch&& on_match) const {
    // Locals, so that the callback's stores cannot force reloads in the loops.
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const uint8_t* classes = byte_class_.data();
    const uint32_t* next = next_.data();
    const uint32_t mask = row_mask_;
    auto report = [&](uint32_t target, size_t end) {
      uint32_t slot = target >> row_bits_;
      for (uint32_t k = report_begin_[slot - 1]; k < report_begin_[slot]; ++k) {
        on_match(reports_[k], end);
      }
    };
    // Walks text[i, end) on from state row, reporting occurrences whose last byte is at
    // report_from or later.
    auto walk = [&](uint32_t row, size_t i, size_t end, size_t report_from) {
      for (; i < end; ++i) {
        uint32_t target = next[row + classes[bytes[i]]];
        row = target & mask;
        if (target > mask && i >= report_from) report(target, i + 1);
      }
    };
    const size_t size = text.size();
    if (size < kInterleaveMinBytes) {
      walk(0, 0, size, 0);
      return;
    }
    // One walk is a chain of dependent loads; four walks over the quarters of the text,
    // interleaved, overlap their latencies. Each later walk starts `lead` bytes before its
    // quarter, without reporting there, so that it reaches its quarter in the state one walk
    // over the whole text would have. The later walks keep their finds until the earlier
    // ones are reported, and the loop leaves reporting out so that its state stays in
    // registers.
    const size_t quarter = size / 4;
    const size_t lead = std::min(warm_up_, quarter);
    const size_t together = quarter - lead;
    const unsigned char* p0 = bytes;
    const unsigned char* p1 = bytes + quarter - lead;
    const unsigned char* p2 = bytes + 2 * quarter - lead;
    const unsigned char* p3 = bytes + 3 * quarter - lead;
    uint32_t r0 = 0, r1 = 0, r2 = 0, r3 = 0;
    struct Found {
      uint32_t target;
      size_t k;
    };
    ScratchVector<Found> later[3];
    Found block_found[4][kBlock];
    for (size_t block = 0; block < together; block += kBlock) {
      const size_t stop = std::min(together, block + kBlock);
      size_t n0 = 0, n1 = 0, n2 = 0, n3 = 0;
      for (size_t k = block; k < stop; ++k) {
        uint32_t t0 = next[r0 + classes[p0[k]]];
        uint32_t t1 = next[r1 + classes[p1[k]]];
        uint32_t t2 = next[r2 + classes[p2[k]]];
        uint32_t t3 = next[r3 + classes[p3[k]]];
        r0 = t0 & mask;
        r1 = t1 & mask;
        r2 = t2 & mask;
        r3 = t3 & mask;
        if ((t0 | t1 | t2 | t3) > mask) {
          if (t0 > mask) block_found[0][n0++] = {t0, k};
          if (k >= lead) {
            if (t1 > mask) block_found[1][n1++] = {t1, k};
            if (t2 > mask) block_found[2][n2++] = {t2, k};
            if (t3 > mask) block_found[3][n3++] = {t3, k};
          }
        }
      }
      for (size_t e = 0; e < n0; ++e) report(block_found[0][e].target, block_found[0][e].k + 1);
      later[0].insert(later[0].end(), block_found[1], block_found[1] + n1);
      later[1].insert(later[1].end(), block_found[2], block_found[2] + n2);
      later[2].insert(later[2].end(), block_found[3], block_found[3] + n3);
    }
    walk(r0, together, quarter, 0);
    const uint32_t rows[3] = {r1, r2, r3};
    for (size_t j = 1; j < 4; ++j) {
      const size_t begin = j * quarter - lead;  // where walk j started
      for (const Found& found : later[j - 1]) report(found.target, begin + found.k + 1);
      walk(rows[j - 1], begin + together, j == 3 ? size : (j + 1) * quarter, j * quarter);
    }
  }

 private:
  // Below this, the four-way walk saves less than its warm-up costs.
  static constexpr size_t kInterleaveMinBytes = 256;
  static constexpr size_t kBlock = 128;

  std::array<uint8_t, 256> byte_class_{};
  size_t warm_up_ = 0;  // longest literal minus one
  size_t class_count_ = 1;
  // A transition holds the target's row offset (state * class_count_) in its low row_bits_
  // bits and, above them, the target's report slot: 0 for none, else k + 1 for the reports
  // reports_[report_begin_[k] .. report_begin_[k + 1]).
  uint32_t row_bits_ = 0;
  uint32_t row_mask_ = 0;
  std::vector<uint32_t> next_;
  std::vector<uint32_t> report_begin_;
  std::vector<uint32_t> reports_;  // literal ids
};

}  // namespace qsr

#endif  // QSR_COMMON_LITERAL_SCANNER_H_
