// Blocks of the memory-block allocator: a zero-filled block is zero
// throughout also where a freed block of its size class is used again, the
// blocks of one class held at once keep their own bytes, and the live count
// comes back when they go.
#include "engine/services/memory_blocks.h"

#include <cstring>
#include <vector>

#include <gtest/gtest.h>

namespace vorn {
namespace {

TEST(MemoryBlocks, AZeroFilledBlockIsZeroWhereAFreedBlockOfItsClassIsUsedAgain) {
  const size_t live = MemBlockLiveCount();
  for (size_t bytes : {1u, 20u, 32u, 33u, 64u, 200u, 256u, 257u, 1000u}) {
    void* dirty = MemBlockAllocUnfilledOrNull(bytes, kStringTextBlock);
    ASSERT_NE(dirty, nullptr);
    std::memset(dirty, 0xAB, bytes);
    MemBlockRelease(dirty);
    auto* clean = static_cast<unsigned char*>(MemBlockAlloc(bytes, kStringTextBlock));
    for (size_t i = 0; i < bytes; ++i) ASSERT_EQ(clean[i], 0) << bytes << " bytes, at " << i;
    EXPECT_EQ(MemBlockHeaderOf(clean)->bytes, bytes);
    EXPECT_EQ(MemBlockRefCount(clean), 1u);
    MemBlockRelease(clean);
  }
  EXPECT_EQ(MemBlockLiveCount(), live);
}

TEST(MemoryBlocks, BlocksOfOneClassHeldAtOnceKeepTheirOwnBytes) {
  // More blocks than a class keeps, of each size of the class (33 to 64
  // bytes), each written whole, twice over: none overlaps another.
  std::vector<unsigned char*> blocks;
  for (int round = 0; round < 2; ++round) {
    for (size_t k = 0; k < 100; ++k) {
      const size_t bytes = 33 + k % 32;
      auto* b = static_cast<unsigned char*>(MemBlockAlloc(bytes, kStringTextBlock));
      std::memset(b, static_cast<int>(k), bytes);
      blocks.push_back(b);
    }
    for (size_t k = 0; k < blocks.size(); ++k)
      for (size_t i = 0; i < 33 + k % 32; ++i) ASSERT_EQ(blocks[k][i], static_cast<unsigned char>(k)) << k;
    for (unsigned char* b : blocks) MemBlockRelease(b);
    blocks.clear();
  }
}

}  // namespace
}  // namespace vorn
