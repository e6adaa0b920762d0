// Scratch memory: the containers a call builds and drops, whose size follows the text. A
// block of about kLargeBlockBytes or more is mapped from the system for itself and handed back
// when freed, so the text-sized buffers of a large prompt leave nothing in the process heap
// after its call, and a call's cost never depends on how fragmented the host's heap is.
// Smaller blocks come from operator new as usual, whose heap may keep them once freed.
//
// While a ScratchScope is open on a thread, large blocks freed on that thread are kept for
// the scope's later requests (the steps of a pass free one text-sized buffer as they make the
// next), so such a buffer is mapped and first touched once rather than at every step. A
// container that grows by doubling still maps a new block at each step that outgrows the kept
// ones. Closing the outermost scope unmaps what was kept. Blocks may be freed on any thread.
//
// Where a memory checker watches (an AddressSanitizer build, or valgrind running a build made
// with valgrind's header), a large block is an ordinary heap block instead, freed when its
// container frees it and never kept, so the checker sees its bounds and its use after free. A
// build without the header cannot tell that valgrind runs it, and maps its large blocks.
//
// Tested by tests/cpp/common/scratch_memory_test.cc.
#ifndef QSR_COMMON_SCRATCH_MEMORY_H_
#define QSR_COMMON_SCRATCH_MEMORY_H_

#include <cstddef>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

namespace qsr {

inline constexpr size_t kLargeBlockBytes = size_t{1} << 20;

// A block of at least `bytes`, aligned for any scalar type. ScratchAllocator sends here every
// request of kLargeBlockBytes / sizeof(T) elements or more, which is a few bytes short of
// kLargeBlockBytes when sizeof(T) does not divide it. Throws std::bad_alloc when the system
// refuses.
void* allocate_large_block(size_t bytes);
// Ends a block of allocate_large_block.
void free_large_block(void* block) noexcept;

// Keeps freed large blocks of this thread for reuse until the outermost scope closes. Scopes
// nest; open one per call, on the calling thread.
class ScratchScope {
 public:
  ScratchScope();
  ~ScratchScope();
  ScratchScope(const ScratchScope&) = delete;
  ScratchScope& operator=(const ScratchScope&) = delete;
};

template <class T>
struct ScratchAllocator {
  using value_type = T;

  ScratchAllocator() = default;
  template <class U>
  constexpr ScratchAllocator(const ScratchAllocator<U>&) noexcept {}

  T* allocate(size_t n) {
    if (n >= kLargeBlockBytes / sizeof(T)) {
      if (n > size_t(-1) / sizeof(T)) throw std::bad_array_new_length();
      return static_cast<T*>(allocate_large_block(n * sizeof(T)));
    }
    return std::allocator<T>().allocate(n);
  }
  void deallocate(T* p, size_t n) noexcept {
    if (n >= kLargeBlockBytes / sizeof(T)) {
      free_large_block(p);
    } else {
      std::allocator<T>().deallocate(p, n);
    }
  }
  friend bool operator==(const ScratchAllocator&, const ScratchAllocator&) { return true; }
};

using ScratchString = std::basic_string<char, std::char_traits<char>, ScratchAllocator<char>>;

template <class T>
using ScratchVector = std::vector<T, ScratchAllocator<T>>;

// std::hash has no specialization for a string with another allocator.
struct ScratchStringHash {
  size_t operator()(const ScratchString& s) const {
    return std::hash<std::string_view>()(std::string_view(s));
  }
};

}  // namespace qsr

#endif  // QSR_COMMON_SCRATCH_MEMORY_H_
