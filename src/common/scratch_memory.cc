// Large blocks: one anonymous mapping each, with a header before the block that records the
// mapping's length; a per-thread list of the blocks an open scope keeps. Under a memory
// checker, heap blocks.
#include "common/scratch_memory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

#include "common/memory_checkers.h"

namespace qsr {
namespace {

// Room for the mapping's length, and the block stays aligned for any scalar type.
constexpr size_t kHeaderBytes = 64;
// Blocks a scope keeps at most; a call holds a few text-sized buffers at a time.
constexpr size_t kKeptBlocks = 4;

struct Kept {
  unsigned depth;  // open scopes on this thread
  size_t count;
  char* mappings[kKeptBlocks];
};

constinit thread_local Kept kept = {0, 0, {}};

size_t mapped_length(const char* mapping) { return *reinterpret_cast<const size_t*>(mapping); }

void unmap(char* mapping) { munmap(mapping, mapped_length(mapping)); }

void drop_kept(size_t i) { kept.mappings[i] = kept.mappings[--kept.count]; }

void unmap_kept() {
  while (kept.count > 0) unmap(kept.mappings[--kept.count]);
}

// The smallest kept mapping of at least `length` bytes, taken from the list; null when none
// fits, after unmapping every kept one: the call has outgrown them (a container doubling, a
// text grown longer), so they would only add to its peak while it maps the larger block.
char* take_kept(size_t length) {
  size_t best = kKeptBlocks;
  for (size_t i = 0; i < kept.count; ++i) {
    size_t have = mapped_length(kept.mappings[i]);
    if (have >= length && (best == kKeptBlocks || have < mapped_length(kept.mappings[best]))) {
      best = i;
    }
  }
  if (best != kKeptBlocks) {
    char* mapping = kept.mappings[best];
    drop_kept(best);
    return mapping;
  }
  unmap_kept();
  return nullptr;
}

size_t page_size() {
  static const size_t size = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  return size;
}

}  // namespace

void* allocate_large_block(size_t bytes) {
  if (memory_checker_watches()) return ::operator new(bytes);
  const size_t page = page_size();
  if (bytes > SIZE_MAX - kHeaderBytes - page) throw std::bad_alloc();
  const size_t length = (bytes + kHeaderBytes + page - 1) / page * page;
  char* mapping = kept.depth > 0 ? take_kept(length) : nullptr;
  if (mapping == nullptr) {
    void* m = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (m == MAP_FAILED) throw std::bad_alloc();
    mapping = static_cast<char*>(m);
    *reinterpret_cast<size_t*>(mapping) = length;
  }
  return mapping + kHeaderBytes;
}

void free_large_block(void* block) noexcept {
  if (memory_checker_watches()) {
    ::operator delete(block);
    return;
  }
  char* mapping = static_cast<char*>(block) - kHeaderBytes;
  if (kept.depth == 0) {
    unmap(mapping);
    return;
  }
  if (kept.count == kKeptBlocks) {
    // Keep the larger blocks: they serve any request the smaller ones would.
    size_t smallest = 0;
    for (size_t i = 1; i < kept.count; ++i) {
      if (mapped_length(kept.mappings[i]) < mapped_length(kept.mappings[smallest])) smallest = i;
    }
    if (mapped_length(kept.mappings[smallest]) >= mapped_length(mapping)) {
      unmap(mapping);
      return;
    }
    unmap(kept.mappings[smallest]);
    drop_kept(smallest);
  }
  kept.mappings[kept.count++] = mapping;
}

ScratchScope::ScratchScope() { ++kept.depth; }

ScratchScope::~ScratchScope() {
  if (--kept.depth == 0) unmap_kept();
}

}  // namespace qsr
