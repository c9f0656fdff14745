#include "engine/compiler/pools.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/interp/exceptions.h"

namespace vorn {
namespace {

struct Handle {
  char16_t* data = nullptr;
  std::u16string expected;
};

char16_t* Store(MovablePool& pool, Handle& h, const std::u16string& text) {
  h.expected = text;
  return MovablePoolStoreText(pool, text.c_str(), static_cast<uint32_t>(text.size() + 1), &h.data);
}

TEST(MovablePools, BlockCapacityOfAccount) {
  MovablePool pool;
  ASSERT_TRUE(pool.Create(1024, 0, kPoolSnippets));
  EXPECT_EQ(pool.first->capacity, 2u * 1024 - 37);
  InitMovablePools();
  EXPECT_EQ(PoolOfKind(kPoolNames).first->capacity, 2u * 4096 - 37);
  EXPECT_EQ(PoolOfKind(kPoolRuntimeCode).first->capacity, 2u * 512 - 37);
  EXPECT_EQ(PoolOfKind(kPoolInterpreter).liveMark, 2);
}

TEST(MovablePools, AnItemExactlyAsLargeAsTheRoomLeftDoesNotFit) {
  MovablePool pool;
  ASSERT_TRUE(pool.Create(512, 0, kPoolNames));
  const uint32_t room = pool.first->RoomLeft();  // 987, odd: 2n + 9 can equal it
  Handle exact, smaller;
  const uint32_t n = (room - 9) / 2;
  ASSERT_EQ(2 * n + 9, room);
  ASSERT_NE(MovablePoolAllocFor(pool, n, &exact.data), nullptr);
  EXPECT_EQ(pool.BlockCount(), 2);  // went to a new block
  EXPECT_EQ(pool.first->used, 0u);

  MovablePool other;
  ASSERT_TRUE(other.Create(512, 0, kPoolNames));
  ASSERT_NE(MovablePoolAllocFor(other, n - 1, &smaller.data), nullptr);
  EXPECT_EQ(other.BlockCount(), 1);
  EXPECT_EQ(other.first->RoomLeft(), 2u);
}

TEST(MovablePools, CompactionKeepsEveryHandleValid) {
  MovablePool pool;
  ASSERT_TRUE(pool.Create(512, 0, kPoolSnippets));
  std::vector<Handle> items(60);
  for (size_t i = 0; i < items.size(); ++i) {
    ASSERT_NE(Store(pool, items[i], std::u16string(10 + i % 7, static_cast<char16_t>(u'a' + i % 26))), nullptr);
  }
  ASSERT_GT(pool.BlockCount(), 1);
  for (size_t i = 0; i < items.size(); ++i) {
    if (i % 3) MovablePoolFree(items[i].data);
  }
  const int before = pool.BlockCount();
  MovablePoolCompact(pool);
  EXPECT_LT(pool.BlockCount(), before);
  for (size_t i = 0; i < items.size(); i += 3) {
    EXPECT_EQ(std::u16string(items[i].data), items[i].expected) << i;
    EXPECT_EQ(MovablePoolItemState(items[i].data), kItemAllocated);
  }
  // Room freed by compaction is used again without a new block.
  Handle more;
  const int blocks = pool.BlockCount();
  ASSERT_NE(Store(pool, more, u"after"), nullptr);
  EXPECT_EQ(pool.BlockCount(), blocks);
}

TEST(MovablePools, FullSnippetPoolCompactsBeforeGrowing) {
  MovablePool pool;
  ASSERT_TRUE(pool.Create(512, 0, kPoolSnippets));
  Handle a, b, c;
  ASSERT_NE(MovablePoolAllocFor(pool, 300, &a.data), nullptr);
  ASSERT_NE(MovablePoolAllocFor(pool, 150, &b.data), nullptr);
  MovablePoolFree(a.data);
  // No room left in the block; compaction makes it.
  ASSERT_NE(MovablePoolAllocFor(pool, 300, &c.data), nullptr);
  EXPECT_EQ(pool.BlockCount(), 1);
  EXPECT_EQ(b.data, reinterpret_cast<char16_t*>(pool.first->Items() + 14));
}

TEST(MovablePools, InterpreterPoolKeepsOnlyMarkedItems) {
  MovablePool pool;
  ASSERT_TRUE(pool.Create(512, 2, kPoolInterpreter));
  Handle keep, drop;
  Store(pool, drop, u"drop me");
  Store(pool, keep, u"keep me");
  MovablePoolMark(keep.data);
  MovablePoolCompact(pool);
  EXPECT_EQ(std::u16string(keep.data), u"keep me");
  EXPECT_EQ(MovablePoolItemState(keep.data), kItemAllocated);
  EXPECT_EQ(pool.first->used, 2u * 8 + 9);
}

TEST(MovablePools, AnEmptiedBlockIsFreedButNeverTheFirst) {
  MovablePool pool;
  ASSERT_TRUE(pool.Create(512, 0, kPoolRuntimeCode));
  Handle a, b;
  ASSERT_NE(MovablePoolAllocFor(pool, 400, &a.data), nullptr);
  ASSERT_NE(MovablePoolAllocFor(pool, 400, &b.data), nullptr);
  ASSERT_EQ(pool.BlockCount(), 2);
  MovablePoolFree(a.data);
  MovablePoolFree(b.data);
  MovablePoolCompact(pool);
  EXPECT_EQ(pool.BlockCount(), 1);
  EXPECT_EQ(pool.first->used, 0u);
  EXPECT_EQ(pool.current, pool.first);
}

TEST(MovablePools, CodeMovesAreReportedToTheInterpreter) {
  static int moves;
  moves = 0;
  SetPoolRelocationHook([](int32_t kind, void*, void*) {
    EXPECT_EQ(kind, kPoolRuntimeCode);
    ++moves;
  });
  MovablePool pool;
  ASSERT_TRUE(pool.Create(512, 0, kPoolRuntimeCode));
  Handle a, b;
  Store(pool, a, u"first");
  Store(pool, b, u"second");
  MovablePoolFree(a.data);
  MovablePoolCompact(pool);
  SetPoolRelocationHook(nullptr);
  EXPECT_EQ(moves, 1);
  EXPECT_EQ(std::u16string(b.data), u"second");
}

}  // namespace
}  // namespace vorn
