// The kernel instance, its entry table, tab stops, notifications, lexer
// upkeep and undo, driven as the host drives it.
#include <gtest/gtest.h>

#include "tests/editor/kernel/kernel_fixture.h"

namespace vorn::editor {
namespace {

using test::CommandListBuilder;
using test::KernelTest;
using test::Hook;
using test::HookLog;
using test::Ptr;

// The table is made only for a version that the kernel accepts; otherwise, or when memory runs
// out, the answer is null.
TEST_F(KernelTest, EntryTableByVersion) {
  auto make = [](uint32_t version) {
    return CreateEditKernelApi(1, &test::AsciiIsBlank, &test::AsciiIsWord, &test::AsciiIsUpper, &test::AsciiLower,
                               &test::AsciiUpper, &test::MoveBytes, &test::FaultingAllocator::Release,
                               &test::FaultingAllocator::Allocate, version);
  };
  KernelApi* same = make(0x010A1401);
  ASSERT_NE(same, nullptr);
  EXPECT_EQ(same->version, kKernelApiVersion);
  EXPECT_EQ(same->one, 1);
  EXPECT_EQ(same->languageSlotCount, 8);
  DestroyEditKernelApi(same);
  EXPECT_EQ(make(0x010B0000), nullptr);
  test::FaultingAllocator::failAt = test::FaultingAllocator::allocations + 1;
  EXPECT_EQ(make(kKernelApiVersion), nullptr);
  // The balance of zero covers both ends: the first table was released completely, and the failed
  // attempt left nothing allocated.
  EXPECT_EQ(test::FaultingAllocator::live, 0);
}

// These values are what a host sees before it sets anything, and other tests build on them, such
// as insert mode being on and the block hidden.
TEST_F(KernelTest, CreationDefaults) {
  Make({}, 4096, 100);
  // The 100 bytes asked for are too few, so both line stores get the same larger block size.
  EXPECT_EQ(k->docLines.BlockSize(), 8216);
  EXPECT_EQ(k->tempLines.BlockSize(), 8216);
  EXPECT_EQ(k->modes, 0x2DF);
  EXPECT_EQ(k->options, 0);
  EXPECT_EQ(k->blockType, 3);
  EXPECT_EQ(k->undoLimit, 256);
  EXPECT_EQ(k->rightMargin, 80);
  EXPECT_EQ(k->notificationMask, 0xFFFF);
  EXPECT_EQ(k->docLines.GetLineCount(), 1);
  EXPECT_EQ(k->tempLines.GetLineCount(), 0);
  // The views of a document form a ring, so a single view is its own successor.
  EXPECT_EQ(view.nextView, &view);
  int32_t count = -1;
  CommandListBuilder list;
  list.Add("GetLineCount", {Ptr(&count)}).Add("EndList");
  Run(list);
  // The command and the line store count differently: the store always holds at least this one
  // line, while the command reports an empty document as 0.
  EXPECT_EQ(count, 0);  // one empty line without a line end
  Type(u"x");
  Run(list);
  EXPECT_EQ(count, 1);
}

// A refused destroy must leave the kernel usable and tell no hook, as the same instance is
// unlocked and destroyed afterwards.
TEST_F(KernelTest, DestroyIsRefusedUnderTheChangeLockAndNotifies) {
  Make({"abc"});
  HookLog log;
  k->hooks[0] = NotificationHook{kNotifyDestroyed, &Hook, &log};
  uint8_t lockRecord[14] = {};
  CommandListBuilder lock;
  lock.Add("LockText", {Ptr(lockRecord)}).Add("EndList");
  Run(lock);
  EXPECT_EQ(k->changeLock, 1);
  EXPECT_EQ(api->destroy(k), 0);
  EXPECT_EQ(log.calls, 0);
  CommandListBuilder unlock;
  unlock.Add("UnlockText").Add("EndList");
  Run(unlock);
  EXPECT_EQ(api->destroy(k), 1);
  // The kernel is gone, so the fixture's destructor must not destroy it again; it still releases
  // the entry table.
  k = nullptr;
  EXPECT_EQ(log.calls, 1);
  EXPECT_EQ(log.bits, kNotifyDestroyed);
}

TEST_F(KernelTest, NotificationMaskZeroSendsNothing) {
  Make({"abc"});
  HookLog log;
  k->hooks[1] = NotificationHook{0xFFFF, &Hook, &log};
  Type(u"x");
  // One run makes one call with all its bits together, not a call for each reason.
  EXPECT_EQ(log.calls, 1);
  EXPECT_EQ(log.bits, kNotifyTextChanged | kNotifyUndoState);
  // The kernel's mask comes before the hook's own: the hook still asks for every bit, yet neither
  // the typing nor the undo reaches it.
  k->notificationMask = 0;
  Type(u"y");
  Undo();
  EXPECT_EQ(log.calls, 1);
}

// Both searches are strict: from a stop they go on to the next one, so with interval 8 column 9
// leads to 17 or back to 1. Past the last listed stop the interval counts from that stop, so {5,
// 12} with 4 continues at 12 + 4 = 16. Column 1 is the lowest answer.
TEST(TabStopsTest, NextAndPreviousStops) {
  struct Case {
    std::vector<int16_t> stops;
    int16_t interval;
    bool next;
    int column, expected;
  };
  const Case cases[] = {
      {{}, 8, true, 1, 9},      {{}, 8, true, 8, 9},      {{}, 8, true, 9, 17},
      {{}, 8, false, 9, 1},     {{}, 8, false, 10, 9},    {{5, 12}, 4, true, 3, 5},
      {{5, 12}, 4, true, 12, 16}, {{5, 12}, 4, true, 13, 16}, {{5, 12}, 4, false, 5, 1},
      {{5, 12}, 4, false, 12, 5}, {{5, 12}, 4, false, 17, 16},
  };
  for (const Case& c : cases) {
    // The object is placed in a zeroed buffer that must have room for its fields and for the stops
    // written below.
    alignas(TabStops) uint8_t memory[64] = {};
    auto* tabs = new (memory) TabStops{};
    tabs->count = static_cast<int16_t>(c.stops.size());
    tabs->interval = c.interval;
    for (size_t i = 0; i < c.stops.size(); ++i) tabs->stops[i] = c.stops[i];
    int got = c.next ? tabs->NextStop(c.column) : tabs->PreviousStop(c.column);
    EXPECT_EQ(got, c.expected) << (c.next ? "NextStop(" : "PreviousStop(") << c.column << ") with "
                               << c.stops.size() << " stops";
  }
}

// The lexer gives state 7 for any text, so a rescanned line always ends in the state it had
// before. That makes the number of calls depend only on when the kernel stops.
struct CountingLanguage {
  static inline int calls = 0;
  static uint8_t Lex(EditKernelState*, int16_t, const char16_t*, uint8_t) {
    ++calls;
    return 7;
  }
};

TEST_F(KernelTest, TypingRescansOnlyUntilTheStatesAgree) {
  std::vector<std::string> lines(30, "some text");
  Make(lines);
  LanguageRecord language;
  language.id = 1;
  language.lexLine = &CountingLanguage::Lex;
  k->language = 1;
  k->languageRecord = &language;
  // The scan answers the line after the last one it did, hence the minus one.
  k->lexValidLine = k->ScanLexStates(0, 0, 30) - 1;
  EXPECT_EQ(k->lexValidLine, 30);
  CountingLanguage::calls = 0;
  Cursor(3, 10);
  Type(u"x");
  EXPECT_EQ(CountingLanguage::calls, 2);  // lines 10 and 11
  EXPECT_EQ(k->docLines.GetLine(10).LexState(), 7);
}

// ---- undo ----

TEST_F(KernelTest, ThreeCharactersInOneListAreOneUndo) {
  Make({"abc"});
  Cursor(2, 1);
  Type(u"xyz");
  EXPECT_EQ(Line(1), "axyzbc");
  // Three characters typed from column 2 end at column 5. Undo and redo have to bring back the
  // cursor as well as the text.
  EXPECT_EQ(view.cursorColumn, 5);
  EXPECT_TRUE(Undo());
  EXPECT_EQ(Line(1), "abc");
  EXPECT_EQ(view.cursorColumn, 2);
  EXPECT_FALSE(k->undo.CanUndo());
  EXPECT_TRUE(Redo());
  EXPECT_EQ(Line(1), "axyzbc");
  EXPECT_EQ(view.cursorColumn, 5);
}

// Deleted text is parked as lines in tempLines for as long as an undo record needs it. Dropping a
// record must release its line too, or the store would grow without end.
TEST_F(KernelTest, UndoLimitDropsTheOldestChangeAndItsParkedText) {
  Make({"abcdef"});
  CommandListBuilder limit;
  limit.Add("SetUndoLimit", {2}).Add("EndList");
  Run(limit);
  Cursor(1, 1);
  for (int i = 0; i < 3; ++i) Step("DeleteChar");
  EXPECT_EQ(Line(1), "def");
  EXPECT_EQ(k->tempLines.GetLineCount(), 2);  // "a" released, "b" and "c" parked
  EXPECT_TRUE(Undo());
  EXPECT_TRUE(Undo());
  // Only two changes were kept, so the third undo finds nothing and the 'a' stays lost.
  EXPECT_FALSE(Undo());
  EXPECT_EQ(Line(1), "bcdef");
}

TEST_F(KernelTest, ANewChangeAfterUndoDiscardsTheRedoRecords) {
  Make({"abcdef"});
  Cursor(1, 1);
  Step("DeleteChar");
  Step("DeleteChar");
  EXPECT_EQ(k->tempLines.GetLineCount(), 2);
  EXPECT_TRUE(Undo());
  EXPECT_TRUE(k->undo.CanRedo());
  // After the undo the text is "bcdef" with the deletion of "b" open to redo. Typing makes that
  // record useless, so its parked line goes with it and only "a" remains.
  Type(u"x");
  EXPECT_FALSE(k->undo.CanRedo());
  EXPECT_EQ(k->tempLines.GetLineCount(), 1);
  EXPECT_EQ(Line(1), "xbcdef");
  EXPECT_TRUE(Undo());
  EXPECT_TRUE(Undo());
  EXPECT_EQ(Line(1), "abcdef");
}

// With the join mode on, 'a' and 'b' become one undo. A step of class none joins neither the step
// before it nor the one after, so three undos are needed whatever the mode.
TEST_F(KernelTest, StepsOfTheSameClassJoin) {
  for (bool join : {true, false}) {
    for (bool classNoneBetween : {false, true}) {
      Make({""});
      if (join) k->modes |= kModeJoinSameClass;
      Type(u"a");
      if (classNoneBetween) {
        k->undoClassSet = 1;
        k->undoClass = kClassNone;
        Type(u"-");
      }
      Type(u"b");
      int undos = 0;
      while (Undo()) ++undos;
      EXPECT_EQ(undos, classNoneBetween ? 3 : (join ? 1 : 2))
          << "join " << join << ", class none between " << classNoneBetween;
      EXPECT_EQ(Line(1), "");
      EditKernel::Destroy(k);
      k = nullptr;
      DestroyEditKernelApi(api);
      api = nullptr;
    }
  }
}

// The two typed steps between the bracket commands would otherwise be separate undos; the bracket
// makes one call take back or repeat them both.
TEST_F(KernelTest, AMacroBracketUndoesAndRedoesAsOneUnit) {
  Make({""});
  Step("BeginUndoGroup");
  Type(u"ab");
  Type(u"cd");
  Step("EndUndoGroup");
  EXPECT_EQ(Line(1), "abcd");
  EXPECT_EQ(k->undoGroupCount, 1);
  EXPECT_TRUE(Undo());
  EXPECT_EQ(Line(1), "");
  EXPECT_FALSE(k->undo.CanUndo());
  EXPECT_TRUE(Redo());
  EXPECT_EQ(Line(1), "abcd");
  EXPECT_FALSE(k->undo.CanRedo());
}

TEST_F(KernelTest, UndoingTheChangeAfterASaveLeavesTheDocumentUnmodified) {
  Make({"abc"});
  Type(u"x");
  // Bit 0 says that there are unsaved changes, bit 1 that the text was changed since loading.
  // Saving clears only bit 0, which leaves 2.
  EXPECT_EQ(k->modified, 3);
  Step("ClearModified");
  EXPECT_EQ(k->modified, 2);
  Type(u"y");
  EXPECT_EQ(k->modified, 3);
  EXPECT_TRUE(Undo());
  EXPECT_EQ(k->modified, 2);
  EXPECT_TRUE(Undo());
  EXPECT_EQ(k->modified, 0);  // back past the first change since loading
}

// Forty records of 255 bytes make 10200 bytes, so the stack has to open new pages while pushing
// and step back across them while undoing.
TEST_F(KernelTest, RecordsOf255BytesFitAPage) {
  Make({""});
  // Pushing can fail for lack of memory and needs a frame to return to; code 0 means that nothing
  // was raised.
  int16_t code = RunUnderFrame(k->shared.exception, [&] {
    for (int i = 0; i < 40; ++i) {
      UndoRecord r = k->undo.Push(*k, 255);
      // Each record both begins and ends a group, so one undo takes exactly one record.
      r.SetGroup(kGroupBegin | kGroupEnd);
    }
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(k->shared.storage.Blocks() >= 3, true);
  int undos = 0;
  while (Undo()) ++undos;
  EXPECT_EQ(undos, 40);
  for (int i = 0; i < int(kUndoKindCount); ++i) EXPECT_LE(kUndoKinds[i].size, 50) << kUndoKinds[i].name;
}

}  // namespace
}  // namespace vorn::editor

namespace vorn::editor {
namespace {

using test::CommandListBuilder;
using test::KernelTest;

// Two views share one document in a ring. A run works at the cursor of the view it is given, makes
// that view the current one and leaves the other cursor alone.
TEST_F(KernelTest, AListRunsForTheViewItIsGiven) {
  Make({"abc"});
  ViewPosition second;
  second.kernel = k;
  second.nextView = &view;
  view.nextView = &second;
  second.cursorColumn = 3;
  CommandListBuilder list;
  list.Add("InsertChar", {'X'}).Add("EndList");
  api->runCommands(list.Data(), &second);
  EXPECT_EQ(Line(1), "abXc");
  EXPECT_EQ(second.cursorColumn, 4);
  EXPECT_EQ(view.cursorColumn, 1);
  EXPECT_EQ(k->view, &second);
}

TEST_F(KernelTest, OvertypingATabIsUndoneWithItsColumns) {
  Make({"a\tb"});
  k->modes &= static_cast<uint16_t>(~kModeInsert);
  Cursor(2, 1);
  Type(u"x");
  EXPECT_EQ(Line(1), "axb");
  // The tab filled columns 2 to 8 and put 'b' in column 9. With one narrow character in its place
  // 'b' stands in column 3, and undo must restore the old column.
  EXPECT_EQ(k->PositionToColumn({2, 1}), 3);
  EXPECT_TRUE(Undo());
  EXPECT_EQ(Line(1), "a\tb");
  EXPECT_EQ(k->PositionToColumn({2, 1}), 9);
}

TEST_F(KernelTest, ResetDocumentEmptiesEverything) {
  Make({"abc", "def"});
  Cursor(2, 2);
  Type(u"xyz");
  // The deletion parks its character in tempLines, so the reset has something to clear there.
  Step("DeleteChar");
  // The bookmark and block type get values unlike their defaults, so the checks below can tell a
  // reset from a value never touched.
  k->bookmarks[3] = 9;
  k->blockType = 1;
  k->ResetDocument();
  EXPECT_EQ(k->docLines.GetLineCount(), 1);
  EXPECT_EQ(k->docLines.GetLine(1).Kind(), kEndNone);
  EXPECT_EQ(k->tempLines.GetLineCount(), 0);
  EXPECT_FALSE(k->undo.CanUndo());
  EXPECT_EQ(k->bookmarks[3], 0);
  EXPECT_EQ(k->blockType, 3);
  EXPECT_EQ(view.cursorLine, 1);
  EXPECT_EQ(view.cursorColumn, 1);
}

}  // namespace
}  // namespace vorn::editor
