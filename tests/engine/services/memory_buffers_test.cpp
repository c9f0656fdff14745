// The code-buffer table: records taken until none is free, the least
// recently taken unlocked one given back then, -1 when all are locked, and
// error 151 for a record it may not reset.
#include "engine/services/memory_buffers.h"

#include <gtest/gtest.h>

#include "engine/interp/exceptions.h"
#include "engine/services/memory_blocks.h"

namespace vorn {
namespace {

int released = -1;
void NoteRelease(MemoryBufferRecord& record) { released = static_cast<int>(record.sequence); }

uint16_t ErrorOf(void (*reset)(int), int record) {
  try {
    reset(record);
  } catch (const RuntimeError& e) {
    return e.number;
  }
  return 0;
}

TEST(MemoryBuffers, TheOldestUnlockedRecordIsGivenBackWhenNoneIsFree) {
  InitMemoryBuffers();
  for (int k = 0; k < kMemoryBufferCount; ++k) {
    ASSERT_EQ(AcquireMemoryBuffer(3, 64), k);
    MemoryBufferAt(k)->release = NoteRelease;
    MemoryBufferAt(k)->locked = k != 7;
  }
  // Record 7 is the only unlocked one: it is taken back and reused.
  released = -1;
  EXPECT_EQ(AcquireMemoryBuffer(4, 32), 7);
  EXPECT_EQ(released, 8) << "the callback saw the old record";
  EXPECT_EQ(MemoryBufferAt(7)->ownerKind, 4);
  EXPECT_EQ(MemoryBufferAt(7)->sequence, 513u);
  // Every record in use and locked: nothing is had, nothing taken.
  MemoryBufferAt(7)->locked = 1;
  EXPECT_EQ(AcquireMemoryBuffer(4, 32), -1);
  EXPECT_EQ(MemoryBufferAt(7)->ownerKind, 4);
  // A reset record is free for the next.
  ResetMemoryBuffer(100);
  EXPECT_EQ(MemoryBufferAt(100)->ownerKind, 0);
  EXPECT_EQ(AcquireMemoryBuffer(2, 16), 100);
  for (int k = 0; k < kMemoryBufferCount; ++k) ResetMemoryBuffer(k);
}

TEST(MemoryBuffers, ARecordOfOwnerKind15OrOutsideTheTableRaises151) {
  InitMemoryBuffers();
  const int record = AcquireMemoryBuffer(15, 16);
  ASSERT_GE(record, 0);
  EXPECT_EQ(ErrorOf(ResetMemoryBuffer, record), 151);
  EXPECT_EQ(ErrorOf(ResetMemoryBuffer, -1), 151);
  EXPECT_EQ(ErrorOf(ResetMemoryBuffer, 512), 151);
  MemoryBufferAt(record)->ownerKind = 1;
  ResetMemoryBuffer(record);
}

TEST(MemoryBlocks, ABlockWithTwoMoreReferencesNeedsThreeReleases) {
  const size_t live = MemBlockLiveCount();
  void* block = MemBlockAlloc(16, 9);
  MemBlockAddRef(block);
  MemBlockAddRef(block);
  EXPECT_EQ(MemBlockRefCount(block), 3u);
  MemBlockRelease(block);
  MemBlockRelease(block);
  EXPECT_EQ(MemBlockLiveCount(), live + 1);
  MemBlockRelease(block);
  EXPECT_EQ(MemBlockLiveCount(), live);
}

}  // namespace
}  // namespace vorn
