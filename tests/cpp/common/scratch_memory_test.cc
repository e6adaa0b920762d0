#include "common/scratch_memory.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <thread>
#include <vector>

#include "common/memory_checkers.h"

namespace qsr {
namespace {

constexpr size_t kMiB = size_t{1} << 20;

// True while the page holding p is mapped.
bool mapped(const void* p) {
  const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  void* start = reinterpret_cast<void*>(reinterpret_cast<uintptr_t>(p) & ~(page - 1));
  unsigned char resident;
  if (mincore(start, 1, &resident) == 0) return true;
  EXPECT_EQ(errno, ENOMEM);
  return false;
}

// A large block written end to end, as a call's buffer would be.
ScratchString filled(size_t bytes) { return ScratchString(bytes, 'x'); }

// The mappings and the blocks a scope keeps; a memory checker gets heap blocks instead.
class ScratchMemory : public ::testing::Test {
 protected:
  void SetUp() override {
    if (memory_checker_watches()) GTEST_SKIP() << "large blocks are heap blocks here";
  }
};

TEST_F(ScratchMemory, LargeBlocksLeaveWithTheirOwnerOutsideAScope) {
  const char* data;
  {
    ScratchString s = filled(4 * kMiB);
    data = s.data();
    EXPECT_TRUE(mapped(data));
    EXPECT_TRUE(mapped(data + s.size() - 1));
  }
  EXPECT_FALSE(mapped(data));
  // Freed on another thread, whatever that thread's scopes.
  auto* moved = new ScratchVector<uint64_t>(kMiB, 7);
  data = reinterpret_cast<const char*>(moved->data());
  std::thread([moved] { delete moved; }).join();
  EXPECT_FALSE(mapped(data));
}

TEST_F(ScratchMemory, AScopeReusesItsBlocksAndUnmapsThemWhenTheOutermostCloses) {
  const char* data;
  {
    ScratchScope call;
    {
      ScratchScope nested;
      data = filled(4 * kMiB).data();
    }
    EXPECT_TRUE(mapped(data)) << "kept after a nested scope closes";
    // The smallest kept block that fits serves the next request, larger or smaller.
    EXPECT_EQ(filled(3 * kMiB).data(), data);
    EXPECT_EQ(filled(4 * kMiB).data(), data);
  }
  EXPECT_FALSE(mapped(data));
}

TEST_F(ScratchMemory, ARequestNoKeptBlockFitsUnmapsTheSmallerOnes) {
  ScratchScope call;
  const char* small = filled(2 * kMiB).data();
  ASSERT_TRUE(mapped(small));
  const ScratchString large = filled(8 * kMiB);
  // The system may place the new block where the small one was.
  const bool covered = small >= large.data() && small < large.data() + large.size();
  EXPECT_TRUE(covered || !mapped(small));
}

TEST_F(ScratchMemory, AFullScopeKeepsItsLargestBlocks) {
  ScratchScope call;
  std::vector<ScratchString> held;
  std::vector<const char*> data;
  for (size_t mib = 1; mib <= 10; ++mib) {
    held.push_back(filled(mib * kMiB));
    data.push_back(held.back().data());
  }
  held.clear();
  // Four are kept; the six smaller ones went back to the system.
  for (size_t i = 0; i < data.size(); ++i) EXPECT_EQ(mapped(data[i]), i >= 6) << i;
}

char read_at(const char* p) { return *static_cast<const volatile char*>(p); }

// A fault in a large buffer must not pass the sanitizer build unseen.
TEST(ScratchMemoryDeathTest, TheSanitizerSeesALargeBlocksBoundsAndLifetime) {
  if (!kAddressSanitizer) GTEST_SKIP() << "needs an AddressSanitizer build";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        const ScratchVector<char> block(3 * kMiB);
        read_at(block.data() + block.size());
      },
      "heap-buffer-overflow");
  EXPECT_DEATH(
      {
        ScratchScope call;
        const char* freed;
        {
          const ScratchVector<char> gone(3 * kMiB);
          freed = gone.data();
        }
        read_at(freed);
      },
      "heap-use-after-free");
}

}  // namespace
}  // namespace qsr
