// The type-ahead queue: the limit of typed records, a full buffer at the
// back and at the front, the codes NEXTKEY() sees, resizing, removing a
// window's records (also from the wrapped part) and flushing.
#include <gtest/gtest.h>

#include <vector>

#include "app/message_que.h"
#include "host/os/input.h"

namespace vorn {
namespace {

// Feeds hand-made MSG records into a CMessageQue and checks which of them stay, in what order and
// with which flags. Each test builds its own queue, fills it through Add() or PutChar(), then
// peeks, resizes, searches, removes or flushes; Params() reads the survivors back from oldest to
// newest. Several tests also check TypedCount(), because dropping a typed record must lower that
// count along with Count(). No window is created: the handles are null or small made-up numbers
// that only have to differ.
MSG Message(UINT message, WPARAM wParam = 0, HWND window = nullptr) {
  MSG msg{};
  msg.hwnd = window;
  msg.message = message;
  msg.wParam = wParam;
  return msg;
}

// The wParams of the live records, oldest first.
std::vector<WPARAM> Params(const CMessageQue& queue) {
  std::vector<WPARAM> params;
  for (int i = 0; i < queue.Count(); ++i) params.push_back(queue.At(i).msg.wParam);
  return params;
}

// Recounts the typed records from their own flags, so that a test can hold TypedCount() against
// what the buffer contains.
int CountTyped(const CMessageQue& queue) {
  int typed = 0;
  for (int i = 0; i < queue.Count(); ++i) typed += (queue.At(i).flags & kQueTyped) != 0;
  return typed;
}

TEST(MessageQue, TypedRecordsBeyondTheLimitBeepAndOthersStillQueue) {
  CMessageQue queue;
  queue.typeAheadLimit = 4;
  // Only the difference is checked later, so beeps from earlier tests do not matter.
  const UINT beeps = MessageBeepCount();
  // A typed record is refused once the count is above the limit, not at it: with a limit of 4 the
  // fifth key still gets in, and the sixth, meeting a count of 5, is dropped with one beep.
  for (int i = 0; i < 6; ++i) queue.Add(Message(WM_KEYDOWN, 'A' + i), kQueTyped);
  EXPECT_EQ(queue.TypedCount(), 5);
  EXPECT_EQ(MessageBeepCount(), beeps + 1);
  queue.Add(Message(WM_PAINT, 99), kQueOther);
  EXPECT_EQ(queue.Count(), 6);
  EXPECT_EQ(queue.At(5).msg.wParam, 99u);
}

TEST(MessageQue, AFullBufferLosesItsOldestAtTheBackAndOverwritesItAtTheFront) {
  CMessageQue queue(4);
  for (WPARAM i = 1; i <= 4; ++i) queue.Add(Message(WM_KEYDOWN, i), kQueTyped);
  // The four slots hold 1 to 4, so 5 pushes out 1. That was a typed record, and the typed count
  // falls from 4 to 3.
  queue.Add(Message(WM_PAINT, 5), kQueOther);
  EXPECT_EQ(Params(queue), (std::vector<WPARAM>{2, 3, 4, 5}));
  EXPECT_EQ(queue.TypedCount(), 3);
  // Added at the front, 6 takes the place of 2 and is now the oldest; 3, 4 and 5 stay, and the
  // typed count falls to 2.
  queue.Add(Message(WM_PAINT, 6), kQueOther, true);
  EXPECT_EQ(Params(queue), (std::vector<WPARAM>{6, 3, 4, 5}));
  EXPECT_EQ(queue.TypedCount(), 2);
}

TEST(MessageQue, NextKeyCodesOfACharacterAndOfATypedKeyDown) {
  CMessageQue queue;
  queue.Add(Message(WM_CHAR, 'a'), kQueTyped);
  queue.Add(Message(WM_KEYUP, 'A'), kQueTyped);
  queue.Add(Message(WM_KEYDOWN, VK_SHIFT), kQueTyped | kQueShift);
  queue.Add(Message(WM_KEYDOWN, 'A'), kQueTyped | kQueShift);
  queue.Add(Message(WM_KEYDOWN, 'B'), kQueTyped | kQueShift | kQueCapsLock);
  bool isCharacter = true;
  // Positions count keys from 1, and 0 answers like 1. The low byte is the character or key, 0x61
  // for 'a' and 0x41 for 'A'. Three of the five records count, so position 4 gives 0. Peeking
  // takes nothing out, which is why the same key can be asked for twice.
  EXPECT_EQ(queue.PeekKeyCodes(1, &isCharacter), 0x3061);
  EXPECT_FALSE(isCharacter);
  EXPECT_EQ(queue.PeekKeyCodes(0), 0x3061);
  EXPECT_EQ(queue.PeekKeyCodes(2), 0x8141);  // key-ups and Shift itself do not count
  EXPECT_EQ(queue.PeekKeyCodes(3), 0x8042);  // Shift and Caps Lock cancel each other
  EXPECT_EQ(queue.PeekKeyCodes(4), 0);
}

TEST(MessageQue, ResizingKeepsSmallBuffersAndEveryRecordInOrder) {
  CMessageQue queue;
  for (WPARAM i = 0; i < 300; ++i) queue.Add(Message(WM_PAINT, i), kQueOther);  // wraps
  // 300 records in 200 slots leave 100 to 299. Asking for 20 succeeds, yet the capacity stays at
  // 200 and no record is lost.
  EXPECT_TRUE(queue.Resize(20));
  EXPECT_EQ(queue.Capacity(), 200);
  const std::vector<WPARAM> before = Params(queue);
  EXPECT_EQ(before.front(), 100u);
  // The wrapped buffer has its oldest record somewhere in the middle, so growing has to carry the
  // records over by age, not by slot.
  EXPECT_TRUE(queue.Resize(3208));
  EXPECT_EQ(queue.Capacity(), 3208);
  EXPECT_EQ(Params(queue), before);
  queue.Add(Message(WM_PAINT, 1000), kQueOther);
  EXPECT_EQ(queue.Count(), 201);
  // A size that cannot be had keeps the old buffer and its records.
  EXPECT_FALSE(queue.Resize(CMessageQue::kMaxCapacity + 1));
  EXPECT_EQ(queue.Capacity(), 3208);
  EXPECT_EQ(queue.Count(), 201);
}

TEST(MessageQue, RemovingAWindowsRecordsTakesConsecutiveAndWrappedOnes) {
  HWND one = reinterpret_cast<HWND>(uintptr_t{1}), two = reinterpret_cast<HWND>(uintptr_t{2});
  CMessageQue queue(8);
  // Six records, four taken: the next ones wrap round to slot 0.
  for (WPARAM i = 0; i < 6; ++i) queue.Add(Message(WM_PAINT, 90 + i, two), kQueOther);
  MSG taken;
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(queue.TakeHead(&taken, nullptr));
  const struct {
    WPARAM param;
    HWND window;
    BYTE flags;
  } rows[] = {{1, one, kQueTyped}, {2, one, kQueTyped}, {3, two, kQueOther}, {4, one, kQueTyped},
              {5, two, kQueTyped}, {6, one, kQueOther}};
  // 94 and 95 are still in slots 4 and 5, so these rows land in slots 6, 7, 0, 1, 2 and 3 and fill
  // the buffer.
  for (const auto& row : rows) queue.Add(Message(WM_KEYDOWN, row.param, row.window), row.flags);
  ASSERT_EQ(queue.Count(), 8);
  // Takes out 1 and 2 next to each other before the wrap, then 4 and 6 after it, whatever their
  // flags. Of the four left only 5 is typed.
  queue.RemoveWindowMessages(one);
  EXPECT_EQ(Params(queue), (std::vector<WPARAM>{94, 95, 3, 5}));
  EXPECT_EQ(queue.TypedCount(), 1);
  EXPECT_EQ(queue.TypedCount(), CountTyped(queue));
  // The queue still adds and takes in order afterwards.
  queue.Add(Message(WM_PAINT, 7, two), kQueOther);
  EXPECT_EQ(Params(queue), (std::vector<WPARAM>{94, 95, 3, 5, 7}));
}

TEST(MessageQue, SearchTakesARecordFromTheMiddleAndRetargetsStuffedOnes) {
  HWND target = reinterpret_cast<HWND>(uintptr_t{7});
  CMessageQue queue;
  queue.Add(Message(WM_KEYDOWN, 1), kQueTyped);
  queue.Add(Message(WM_KEYDOWN, 2), kQueTyped | kQueStuffed);
  queue.Add(Message(WM_PAINT, 4), kQueOther);  // another window's
  queue.Add(Message(WM_PAINT, 3, target), kQueOther);
  MSG found;
  // The 0 to 0 message range filters nothing here; the window does, so the older paint record 4,
  // which has a null handle, is passed over.
  ASSERT_TRUE(queue.Search(target, 0, 0, kQueOther, true, &found));
  EXPECT_EQ(found.wParam, 3u);
  // Key 1 is older, but it is not stuffed and its null window is not the target, so key 2 is
  // taken.
  ASSERT_TRUE(queue.Search(target, WM_KEYDOWN, WM_KEYDOWN, kQueTyped, true, &found));
  EXPECT_EQ(found.wParam, 2u);  // the stuffed key matches every window and takes the target
  EXPECT_EQ(found.hwnd, target);
  EXPECT_EQ(queue.lastFlags, kQueTyped | kQueStuffed);
  EXPECT_EQ(Params(queue), (std::vector<WPARAM>{1, 4}));
  EXPECT_EQ(queue.TypedCount(), 1);
}

TEST(MessageQue, FlushingAFullBufferOfTypedKeysEmptiesIt) {
  CMessageQue queue(6);
  queue.Add(Message(WM_PAINT, 1), kQueOther);
  // Nine records go into six slots, so the paint record is pushed out and only typed keys remain
  // to be flushed.
  for (WPARAM i = 0; i < 8; ++i) queue.Add(Message(WM_KEYDOWN, i), kQueTyped);
  ASSERT_EQ(queue.Count(), 6);
  queue.Flush();
  EXPECT_EQ(queue.Count(), 0);
  EXPECT_EQ(queue.TypedCount(), 0);
  // Flushing keeps the other records in their order.
  queue.Add(Message(WM_PAINT, 2), kQueOther);
  queue.Add(Message(WM_KEYDOWN, 3), kQueTyped);
  // The mouse move goes in the flush as well, although it is queued as kQueOther; the two paint
  // records stay.
  queue.Add(Message(WM_MOUSEMOVE, 4), kQueOther);
  queue.Add(Message(WM_PAINT, 5), kQueOther);
  queue.Flush();
  EXPECT_EQ(Params(queue), (std::vector<WPARAM>{2, 5}));
}

TEST(MessageQue, StuffedKeysAndTheEscapeTest) {
  CMessageQue queue;
  queue.PutChar(VK_ESCAPE, 0);
  ASSERT_EQ(queue.Count(), 2);
  EXPECT_EQ(queue.At(0).msg.message, static_cast<UINT>(WM_KEYDOWN));
  EXPECT_EQ(queue.At(0).flags, kQueTyped | kQueStuffed);
  EXPECT_EQ(queue.At(1).msg.message, static_cast<UINT>(WM_KEYUP));
  EXPECT_FALSE(queue.HasEscape());  // a stuffed Esc interrupts nothing
  // Each key put this way makes a down and an up record, so this pair fills 2 and 3 and the next
  // record is at 4. In lParam, bit 29 says Alt is held and the low word is a repeat count of 1.
  queue.PutChar(0x0400 | 'F', 0);    // Alt+F
  EXPECT_EQ(queue.At(2).msg.message, static_cast<UINT>(WM_SYSKEYDOWN));
  EXPECT_EQ(queue.At(2).msg.lParam, 0x20000001);
  EXPECT_EQ(queue.At(2).flags, 0x94);
  queue.PutChar(0x2000 | 'x', 0);
  EXPECT_EQ(queue.At(4).msg.message, static_cast<UINT>(WM_CHAR));
  queue.Add(Message(WM_KEYDOWN, VK_ESCAPE), kQueTyped);
  EXPECT_TRUE(queue.HasEscape());
}

}  // namespace
}  // namespace vorn
