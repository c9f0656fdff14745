// Typing and line editing through command lists, and the scripted edit
// sequence under a failing allocation at every point.
#include <gtest/gtest.h>

#include <functional>

#include "tests/editor/kernel/kernel_fixture.h"

namespace vorn::editor {
namespace {

using test::CommandListBuilder;
using test::Hook;
using test::HookLog;
using test::KernelTest;

// Checks edits by running command lists on a kernel and comparing the lines, the cursor, the
// too-long notification and the list invariants. A table covers single steps, each undone again to
// its starting text; a few tests look at undo grouping, line identity and the modified state. At
// the end one long script is repeated with a different allocation failing each time, until a run
// finishes without reaching the failing one.
struct TypingCase {
  const char* what;
  std::vector<std::string> lines;
  int column;
  int32_t line;
  std::u16string keys;   // typed as one step, or
  // When this is not null it is run and keys is ignored.
  const char* command;   // one command as one step
  std::vector<std::string> expected;
  int expectedColumn;
  int32_t expectedLine;
  // Mode bits taken away from those Make sets; clearing kModeInsert gives overtyping.
  uint16_t clearModes = 0;
  uint16_t options = 0;
  int16_t maxLine = 4096;
  // True when the edit would pass maxLine: the text and cursor stay, and the notification must
  // come.
  bool refused = false;
};

TEST_F(KernelTest, TypingCases) {
  // Columns count from 1 and may lie past the line's end. Tab stops are 8 apart: a tab at column 3
  // leads to column 9, and an indent of 12 becomes one tab and four blanks under optimal fill.
  // SmartTab under "abc  def" goes to column 6, where the next word starts. Joining "abcde" and
  // "fghij" would give 10 characters against a limit of 8, so it is refused.
  const TypingCase cases[] = {
      {"a letter beyond the end pads", {"0123456789"}, 20, 1, u"x", nullptr, {"0123456789         x"}, 21, 1},
      {"insert in the middle", {"abc"}, 2, 1, u"X", nullptr, {"aXbc"}, 3, 1},
      {"overtype replaces", {"abc"}, 2, 1, u"X", nullptr, {"aXc"}, 3, 1, kModeInsert},
      {"Enter in overtype mode moves only", {"abcdef", "abcdef", "abcdef", "abcdef", "abcdef"}, 3, 3, u"\r",
       nullptr, {"abcdef", "abcdef", "abcdef", "abcdef", "abcdef"}, 1, 4, kModeInsert},
      {"Enter before the first non-blank", {"first", "    word", "last"}, 3, 2, u"\r", nullptr,
       {"first", "", "    word", "last"}, 3, 3},
      {"Enter at the end indents", {"    abc"}, 8, 1, u"\r", nullptr, {"    abc", "    "}, 5, 2},
      {"Enter at the end with option 0x10", {"    abc"}, 8, 1, u"\r", nullptr, {"    abc", ""}, 5, 2, 0, 0x10},
      {"Enter indents with tabs and spaces (optimal fill)", {"            abc"}, 16, 1, u"\r", nullptr,
       {"            abc", "\t    "}, 13, 2},
      {"Enter indents with spaces only", {"            abc"}, 16, 1, u"\r", nullptr,
       {"            abc", "            "}, 13, 2, kModeOptimalFill},
      {"Enter in the middle splits", {"abcd"}, 3, 1, u"\r", nullptr, {"ab", "cd"}, 1, 2},
      {"Backspace outdents", {"    a", "        b"}, 9, 2, u"", "BackspaceDelete", {"    a", "    b"}, 5, 2},
      {"Backspace deletes left", {"abc"}, 3, 1, u"", "BackspaceDelete", {"ac"}, 2, 1},
      {"Backspace at column 1 joins", {"ab", "cd"}, 1, 2, u"", "BackspaceDelete", {"abcd"}, 3, 1},
      {"Delete at the end joins", {"ab", "cd"}, 3, 1, u"", "DeleteChar", {"abcd"}, 3, 1},
      {"Tab as spaces", {"ab"}, 3, 1, u"\t", nullptr, {"ab      "}, 9, 1, kModeTabChars},
      {"Tab as a character", {"ab"}, 3, 1, u"\t", nullptr, {"ab\t"}, 9, 1},
      {"SmartTab to the next word above", {"abc  def", ""}, 1, 2, u"", "SmartTab", {"abc  def", "     "}, 6, 2},
      {"a full line refuses", {"abcdefgh"}, 9, 1, u"x", nullptr, {"abcdefgh"}, 9, 1, 0, 0x10, 8, true},
      {"padding past L refuses", {"abc"}, 9, 1, u"x", nullptr, {"abc"}, 9, 1, 0, 0x10, 8, true},
      {"a join past L refuses", {"abcde", "fghij"}, 6, 1, u"", "DeleteChar", {"abcde", "fghij"}, 6, 1, 0, 0, 8,
       true},
  };
  for (const TypingCase& c : cases) {
    Make(c.lines, c.maxLine);
    k->modes &= static_cast<uint16_t>(~c.clearModes);
    k->options = c.options;
    // The hook keeps a pointer to this log, so the kernel is destroyed at the end of the same
    // pass, while the log still exists.
    HookLog log;
    k->hooks[0] = NotificationHook{kNotifyLineTooLong, &Hook, &log};
    Cursor(c.column, c.line);
    if (c.command != nullptr)
      Step(c.command);
    else
      Type(c.keys);
    EXPECT_EQ(Lines(), c.expected) << c.what;
    EXPECT_EQ(view.cursorColumn, c.expectedColumn) << c.what;
    EXPECT_EQ(view.cursorLine, c.expectedLine) << c.what;
    // Checked in both directions: a refused edit must notify, and an accepted one must not.
    EXPECT_EQ(log.calls > 0, c.refused) << c.what;
    EXPECT_EQ(k->docLines.CheckInvariants(), nullptr) << c.what;
    // Every change is undone to the text it started from.
    while (Undo()) {
    }
    // This holds for refused edits too, which must not leave padding or half a join behind.
    EXPECT_EQ(Lines(), c.lines) << c.what << " (undone)";
    // The kernel goes before the table it was made from. Both pointers are cleared so that nothing
    // keeps using the freed objects and the next pass starts anew.
    EditKernel::Destroy(k);
    k = nullptr;
    DestroyEditKernelApi(api);
    api = nullptr;
  }
}

TEST_F(KernelTest, PaddingAndTheLetterAreOneUndoOfTwoRecords) {
  Make({"0123456789"});
  Cursor(20, 1);
  size_t before = k->shared.storage.Bytes();
  (void)before;
  Type(u"x");
  // Ten characters, nine blanks of padding up to column 19, and the letter.
  EXPECT_EQ(Line(1).size(), 20u);
  EXPECT_TRUE(Undo());
  EXPECT_EQ(Line(1), "0123456789");
  // One undo took back both the letter and the padding, and no separate step for the padding is
  // left.
  EXPECT_FALSE(k->undo.CanUndo());
  EXPECT_TRUE(Redo());
  EXPECT_EQ(Line(1), "0123456789         x");
}

TEST_F(KernelTest, EnterKeepsTheIdentityWithTheMovedText) {
  Make({"first", "    word", "last"});
  Step("SnapshotLineNumbers");
  Cursor(3, 2);
  Type(u"\r");
  EXPECT_EQ(k->docLines.GetSnapshotLine(3), 2);
  EXPECT_EQ(k->docLines.GetSnapshotLine(2), 0);
  EXPECT_EQ(k->docLines.GetSnapshotLine(4), 3);
  EXPECT_TRUE(Undo());
  EXPECT_EQ(k->docLines.GetSnapshotLine(2), 2);
  EXPECT_TRUE(Redo());
  EXPECT_EQ(k->docLines.GetSnapshotLine(3), 2);
}

TEST_F(KernelTest, TrimTrailingBlanksIsUndoableButLeavesTheModifiedState) {
  Make({"abc   "});
  Step("ClearModified");
  uint16_t modifiedBefore = k->modified;
  k->modes &= static_cast<uint16_t>(~kModeLiteral);
  Cursor(4, 1);
  Step("BeginUndoStep");
  // The trim is called directly, between two separate command lists, so the undo step opened by
  // the first has to stay open until the second commits it.
  RunUnderFrame(k->shared.exception, [&] { k->TrimTrailingBlanks(); });
  Step("EndAndCommit");
  EXPECT_EQ(Line(1), "abc");
  EXPECT_EQ(k->modified, modifiedBefore);
  EXPECT_TRUE(Undo());
  EXPECT_EQ(Line(1), "abc   ");
  EXPECT_EQ(k->modified, modifiedBefore);
}

// The scripted sequence: every command list, then the invariants of both lists.
void EditScript(KernelTest& t, std::function<uint16_t(CommandListBuilder&)> run, std::function<void()> check,
                EditKernel* k, ViewPosition& view) {
  auto step = [&](CommandListBuilder list) {
    run(list);
    check();
  };
  // The whole string is one undo step, with one InsertChar command for each character.
  auto keys = [&](const std::u16string& text) {
    CommandListBuilder list;
    list.Add("BeginUndoStep");
    for (char16_t c : text) list.Add("InsertChar", {c});
    list.Add("EndAndCommit");
    step(list);
  };
  auto command = [&](const char* name) {
    CommandListBuilder list;
    list.Add("BeginUndoStep").Add(name).Add("EndAndCommit");
    step(list);
  };
  (void)t;
  keys(u"hello world");
  keys(u"\r    indented\r");
  keys(u"more text here");
  keys(u"\rline one\rline two\rline three\rline four\rline five\r");
  view.cursorLine = 2;
  keys(u"\r\r");
  // Thirty lines of thirty characters: one record a block, the block table grows.
  std::u16string many;
  for (int i = 0; i < 30; ++i) many += u"abcdefghijklmnopqrstuvwxyz0123\r";
  keys(many);
  // At column 1 Backspace has nothing to delete on the left and joins the line to the one above.
  view.cursorColumn = 1;
  command("BackspaceDelete");  // joins two lines
  view.cursorColumn = 3;
  view.cursorLine = 1;
  for (int i = 0; i < 4; ++i) command("DeleteChar");  // a range of characters
  RunUnderFrame(k->shared.exception, [&] {
    // After a failed allocation the text may have fewer lines than the script typed, so the range
    // is deleted only if its second line exists.
    if (k->docLines.GetLineCount() >= 2) k->DeleteRange({1, 1}, {2, 2}, true, true);  // across lines
  });
  check();
  // Three undos and one redo leave undone steps behind, so the typing that follows must also drop
  // records that could still be redone.
  for (int i = 0; i < 3; ++i) {
    RunUnderFrame(k->shared.exception, [&] { k->Undo(); });
    check();
  }
  RunUnderFrame(k->shared.exception, [&] { k->Redo(); });
  check();
  keys(u"end");
}

TEST_F(KernelTest, AFailingAllocationAnywhereLeavesConsistentListsAndLeaksNothing) {
  long allocationsOfAFullRun = 0;
  for (long failAt = 1;; ++failAt) {
    // The counters are reset before the table is made, so that live counts its block too and no
    // failure is armed while it is allocated.
    test::FaultingAllocator::Reset();
    api = NewApi();
    ASSERT_NE(api, nullptr);
    // Failures are counted from here, so failAt = 1 means the first allocation after the table
    // exists.
    long base = test::FaultingAllocator::allocations;
    test::FaultingAllocator::failAt = base + failAt;
    // Short lines in small blocks, so that the script splits, moves and merges blocks.
    api->maxLineLength = 40;
    ViewPosition v;
    v.windowHeight = 20;
    // Creation may itself meet the failing allocation. The script is then skipped, but the count
    // of live blocks below must still be right.
    if (api->create(100, &v, api) == 1) {
      EditKernel* kernel = EditKernel::From(v.kernel);
      auto run = [&](CommandListBuilder& list) { return api->runCommands(list.Data(), &v); };
      auto check = [&] {
        // A failed ASSERT leaves only this lambda, so the script runs on after it.
        ASSERT_EQ(kernel->docLines.CheckInvariants(), nullptr) << "failing allocation " << failAt;
        ASSERT_EQ(kernel->tempLines.CheckInvariants(), nullptr) << "failing allocation " << failAt;
        ASSERT_GE(kernel->docLines.GetLineCount(), 1);
      };
      EditScript(*this, run, check, kernel, v);
      EXPECT_EQ(api->destroy(kernel), 1);
    }
    // Taken before the table is released, so exactly one block may be left, whether creation
    // failed or the kernel was destroyed.
    EXPECT_EQ(test::FaultingAllocator::live, 1) << "failing allocation " << failAt;  // the entry table
    // If a full run makes 25 allocations, failAt = 26 is never reached; that run had no failure,
    // and its count ends the loop.
    bool reached = test::FaultingAllocator::allocations >= base + failAt;
    DestroyEditKernelApi(api);
    api = nullptr;
    if (!reached) {
      allocationsOfAFullRun = test::FaultingAllocator::allocations - base;
      break;
    }
  }
  // Guards against a script that hardly allocates and would pass without testing much.
  EXPECT_GT(allocationsOfAFullRun, 20);
}

}  // namespace
}  // namespace vorn::editor
