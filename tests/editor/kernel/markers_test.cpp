// Markers: numbering, chunks, the adjustment rules and host position lists.
#include "editor/kernel/line_list.h"

#include <gtest/gtest.h>

#include "tests/editor/kernel/test_host.h"

namespace vorn::editor {
namespace {

// Checks how stored positions follow edits, first on a bare Markers table, then through a LineList
// whose splits, joins and deletions move them. A marker is known by the number Add returns, and
// {0, 0} is the answer for one that is unset or unknown. Position lists are the same idea in
// memory owned by the host, rewritten in place.
class MarkersTest : public ::testing::Test, protected test::SharedServices {
 protected:
};

bool Same(KernelPosition a, KernelPosition b) { return a.index == b.index && a.line == b.line; }

TEST_F(MarkersTest, NumbersAfterResetAndReuseOfTheNewest) {
  Markers m(&shared);
  for (int i = 0; i <= 5; ++i) EXPECT_TRUE(Same(m.Get(i), {0, 0}));
  // Numbers 0 to 5 are the fixed markers, so the first added one is 6.
  EXPECT_EQ(m.Add({1, 1}), 6);
  EXPECT_EQ(m.Add({1, 1}), 7);
  m.Remove(7);
  EXPECT_EQ(m.Add({1, 1}), 7);
  EXPECT_TRUE(Same(m.Get(99), {0, 0}));
}

TEST_F(MarkersTest, TheSixtyFifthDynamicMarkerStartsASecondChunk) {
  Markers m(&shared);
  int32_t last = 0;
  for (int i = 0; i < 58; ++i) last = m.Add({0, 1});  // fills the first chunk (6 fixed + 58)
  EXPECT_EQ(m.ChunkCount(), 1);
  for (int i = 0; i < 7; ++i) last = m.Add({0, 1});
  EXPECT_EQ(m.ChunkCount(), 2);
  // The numbers run up to 70. Removing 70 down to 64, newest first, empties the second chunk,
  // which is then released; the first chunk does not count in the shared storage.
  for (int i = 0; i < 7; ++i) m.Remove(last - i);
  EXPECT_EQ(m.ChunkCount(), 1);
  EXPECT_EQ(shared.storage.Bytes(), 0);
}

TEST_F(MarkersTest, AdjustmentRules) {
  LineList list(&shared, 4096);
  list.EnsureFirstLine();
  for (int i = 0; i < 20; ++i) {
    std::u16string t(20, u'a');
    list.InsertCharsRaw({0, list.GetLineCount()}, t.data(), 20);
    list.SplitLine({20, list.GetLineCount()});
  }
  // At a split point: index 0 of the new line.
  int32_t atSplit = list.Add({4, 3});
  list.SplitLine({4, 3});
  EXPECT_TRUE(Same(list.Get(atSplit), {0, 4}));
  list.JoinLine({4, 3});
  EXPECT_TRUE(Same(list.Get(atSplit), {4, 3}));
  // Deleting from (3, 10) to (2, 12).
  int32_t a = list.Add({5, 12}), b = list.Add({1, 15}), c = list.Add({0, 11}), d = list.Add({2, 10});
  list.DeleteRange({3, 10}, {2, 12});
  EXPECT_TRUE(Same(list.Get(a), {6, 10}));
  EXPECT_TRUE(Same(list.Get(b), {1, 13}));
  EXPECT_TRUE(Same(list.Get(c), {3, 10}));
  EXPECT_TRUE(Same(list.Get(d), {2, 10}));
  // A marker exactly at the insertion point moves behind the new characters.
  list.CharsInserted({1, 13}, 4);
  EXPECT_TRUE(Same(list.Get(b), {5, 13}));
}

int callbackCalls = 0;
void CountCall(void*, void*) { ++callbackCalls; }

TEST_F(MarkersTest, PositionListEntryInsideADeletedRangeGetsTheReplacementLine) {
  LineList list(&shared, 4096);
  list.EnsureFirstLine();
  for (int i = 0; i < 6; ++i) list.SplitLine({0, 1});
  // Two entries: 1-based columns, 0-based lines; stride 8.
  uint8_t host[2 + 2 * 8] = {};
  auto put = [&](int i, int16_t col, int32_t line) {
    std::memcpy(host + 2 + i * 8, &col, 2);
    std::memcpy(host + 2 + i * 8 + 2, &line, 4);
  };
  int16_t count = 2;
  std::memcpy(host, &count, 2);
  put(0, 1, 2);  // line 3, inside the deletion
  put(1, 1, 5);  // line 6, below it
  callbackCalls = 0;
  EXPECT_TRUE(list.AddPositionList(host, 77, 0, 1, 8, &CountCall, nullptr));
  list.DeleteRange({0, 2}, {0, 4});
  int32_t line0, line1;
  std::memcpy(&line0, host + 2 + 2, 4);
  std::memcpy(&line1, host + 10 + 2, 4);
  EXPECT_EQ(line0, 77);
  EXPECT_EQ(line1, 3);
  EXPECT_EQ(callbackCalls, 1);
  // Five slots at most.
  uint8_t other[2] = {};
  // One slot is already taken by host. Registering the same address again still uses a slot.
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(list.AddPositionList(other + 0, 0, 0, 0, 8, nullptr, nullptr));
  EXPECT_FALSE(list.AddPositionList(other, 0, 0, 0, 8, nullptr, nullptr));
}

}  // namespace
}  // namespace vorn::editor
