// LazyBlocks: a table over the scalar values below a limit, kept as blocks of 256 entries
// that are built on the first lookup in the block and never freed. For answers that cost
// much to work out and little to keep, when texts draw their chars from few blocks.
//
// Ownership and sharing: meant for static storage (constant-initialized, so usable from
// any static initializer); any thread may look up at any time without a lock: a thread
// that loses the race to publish a block drops its own copy and reads the winner's.
// Blocks stay reachable from the table, so leak checkers see no leak.
//
// Used by the normalizer's statistics and the lexicon extractor.
#ifndef QSR_COMMON_LAZY_BLOCKS_H_
#define QSR_COMMON_LAZY_BLOCKS_H_

#include <atomic>

namespace qsr {

template <class Block, char32_t kLimit>
class LazyBlocks {
 public:
  static_assert(kLimit % 256 == 0);

  // The block of c, c < kLimit; build(first) returns a new Block for the 256 chars from
  // first on.
  template <class Build>
  const Block& block_of(char32_t c, Build&& build) {
    std::atomic<const Block*>& slot = blocks_[c >> 8];
    const Block* block = slot.load(std::memory_order_acquire);
    if (block == nullptr) {
      const Block* fresh = build(c & ~char32_t{0xFF});
      if (slot.compare_exchange_strong(block, fresh, std::memory_order_acq_rel,
                                       std::memory_order_acquire)) {
        block = fresh;
      } else {
        delete fresh;
      }
    }
    return *block;
  }

 private:
  std::atomic<const Block*> blocks_[kLimit / 256] = {};
};

}  // namespace qsr

#endif  // QSR_COMMON_LAZY_BLOCKS_H_
