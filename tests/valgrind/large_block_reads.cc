// Two faulty reads of large scratch blocks, for scripts/valgrind-tests to see reported: one
// past the end of a 3 MiB block and one of a block freed while its scope is still open. A
// memcheck run that reports fewer than two errors is blind to the text-sized buffers.
#include <cstddef>

#include "common/scratch_memory.h"

namespace {

constexpr size_t kBlockBytes = size_t{3} << 20;

char read_at(const char* p) { return *static_cast<const volatile char*>(p); }

}  // namespace

int main() {
  const qsr::ScratchVector<char> block(kBlockBytes);
  read_at(block.data() + block.size());
  qsr::ScratchScope call;
  const char* freed;
  {
    const qsr::ScratchVector<char> gone(kBlockBytes);
    freed = gone.data();
  }
  read_at(freed);
  return 0;
}
