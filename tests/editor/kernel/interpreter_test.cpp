// The command-list interpreter: encoding, status word, conditional and nested
// lists, the dry-run check, failures inside commands.
#include <gtest/gtest.h>

#include "editor/kernel/command_table.h"
#include "tests/editor/kernel/kernel_fixture.h"

namespace vorn::editor {
namespace {

using test::CommandListBuilder;
using test::KernelTest;
using test::Hook;
using test::HookLog;
using test::Ptr;

// The size of a pointer is passed in, so the table can be checked at four bytes whatever the
// pointer width of the build that runs the test.
TEST(CommandTableTest, LengthsWithFourBytePointersAreTheListedOnes) {
  // The length column of the command set, opcode by opcode.
  const int listed[kOpcodeCount] = {
      2, 2, 2, 2, 10, 11, 10, 11, 2, 16, 10, 2, 6, 2, 6, 10,   // 0-15
      2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2,          // 16-31
      2, 2, 6, 2, 2, 2, 2, 2, 2, 2, 3, 2, 4, 4, 2, 4,          // 32-47
      12, 16, 6, 2, 2, 2, 10, 6, 6, 4, 2, 2, 2, 2, 5, 2,       // 48-63
      2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 6, 6, 3, 2, 2,          // 64-79
      6, 2, 2, 2, 8, 2, 2, 14, 14, 6, 6, 6, 2, 2, 2, 2,        // 80-95
      2, 3, 6, 6, 10, 2, 6, 22, 6, 8, 2, 2, 2, 2, 7, 3,        // 96-111
      3, 10, 12, 2, 2, 10, 6, 14, 6, 10, 8, 7, 6, 6, 2, 6,     // 112-127
      11, 10, 20, 3, 2, 9, 2, 3,                               // 128-135
  };
  for (int op = 0; op < kOpcodeCount; ++op)
    EXPECT_EQ(FixedCommandLength(op, 4), listed[op]) << kCommandLayouts[op].name;
  // In this build pointers are pointer-wide.
  EXPECT_EQ(FixedCommandLength(OpcodeByName("CallCommands"), sizeof(void*)), 2 + int(sizeof(void*)));
  // Opcode 46 has a fixed length of only 2, the opcode word itself. CommandLength must add the
  // text behind it: two characters of two bytes and a two-byte terminator, so 2 + 4 + 2 = 8.
  uint8_t inlineText[] = {46, 0, 'a', 0, 'b', 0, 0, 0};
  EXPECT_EQ(CommandLength(inlineText), 8);
}

// A list holding nothing but EndList still recounts the lines, pulls the cursor back to the line's
// end and sends notifications that are due. Other tests rely on this when they run such a list
// after calling the kernel directly.
TEST_F(KernelTest, AnEmptyListRunsTheClosingStepsOnly) {
  Make({"abc", "defgh"});
  HookLog log;
  k->hooks[0] = NotificationHook{0xFFFF, &Hook, &log};
  k->lineCount = 0;
  k->textChanged = 1;
  k->notificationMask = 0xFFFE;  // the text-changed flag survives the start of the run
  // Column 50 lies far past "abc"; the closing steps lower it to 4, one past the last character.
  Cursor(50, 1);
  CommandListBuilder list;
  list.Add("EndList");
  EXPECT_EQ(Run(list), 0);
  EXPECT_EQ(k->lineCount, 2);
  EXPECT_EQ(view.cursorColumn, 4);
  EXPECT_EQ(log.calls, 0);  // bit 1 is masked out
  k->notificationMask = 0xFFFF;
  k->reportedCanUndo = 1;  // differs from the stack: notification 2 is due
  Run(list);
  // The comparison is exact: the text-changed flag set for the first run must not be reported
  // late, now that the mask lets its bit through.
  EXPECT_EQ(log.bits, kNotifyUndoState);
  Cursor(2, 1);
  Run(list);
  EXPECT_EQ(view.cursorColumn, 2);  // only lowered, never raised
}

// The low byte collects flags: 1 for an invalid opcode, 2 for a change refused under the lock, 4
// for memory running out. The high byte carries a command's own result, so 255 shows as 0xFF00.
TEST_F(KernelTest, StatusWord) {
  Make({"abc"});
  // A changing command under the change lock: refused, text left alone.
  k->changeLock = 1;
  CommandListBuilder typing;
  typing.Add("InsertChar", {'x'}).Add("EndList");
  EXPECT_EQ(Run(typing), 2);
  EXPECT_EQ(Line(1), "abc");
  // A nested list under the lock is walked: only its changing commands are skipped.
  CommandListBuilder nested;
  nested.Add("ToggleInsert").Add("InsertChar", {'y'}).Add("EndList");
  CommandListBuilder outer;
  outer.Add("CallCommands", {Ptr(nested.Data())}).Add("EndList");
  EXPECT_EQ(Run(outer), 2);
  // The toggle before the refused InsertChar did take effect, which proves that the inner list was
  // entered and not skipped as a whole.
  EXPECT_EQ(k->modes & kModeInsert, 0);
  EXPECT_EQ(Line(1), "abc");
  k->changeLock = 0;
  // The nested list switched insert mode off. It is put back here because the last part of the
  // test recognises a single toggle by the flag being clear.
  k->modes |= kModeInsert;
  // A refused command's 255 lands in the high byte.
  k->docLines.GetLine(1).SetFlags(kLineProtected);
  CommandListBuilder del;
  del.Add("DeleteChar").Add("EndList");
  EXPECT_EQ(Run(del), 0xFF00);
  EXPECT_EQ(del.Result(0), 255);
  EXPECT_EQ(Line(1), "abc");
  // An invalid opcode stops the run with exactly 1.
  CommandListBuilder invalid;
  invalid.Add("ToggleInsert").Raw(200).Add("ToggleInsert").Add("EndList");
  EXPECT_EQ(Run(invalid), 1);
  // One toggle leaves the flag clear. Had the run gone on past opcode 200, the second toggle would
  // have set it again.
  EXPECT_EQ(k->modes & kModeInsert, 0);
}

// The operands 2 and 1 match the number of commands in each branch: 'T' with its EndList, then 'E'
// alone. That inner EndList closes the branch and not the list, so '!' is typed in both cases.
TEST_F(KernelTest, IfConditionRunsOneBranch) {
  for (bool holds : {true, false}) {
    Make({""});
    // Kind 6 asks for overtype mode: 0 in insert mode.
    CommandListBuilder list;
    // The second operand is the value the inquiry is compared with. The answer is 0 in insert
    // mode, so 0 takes the first branch and 1 the second.
    list.Add("IfCondition", {6, holds ? 0u : 1u, 2, 1})
        .Add("InsertChar", {'T'})
        .Add("EndList")
        .Add("InsertChar", {'E'})
        .Add("InsertChar", {'!'})
        .Add("EndList");
    Run(list);
    EXPECT_EQ(Line(1), holds ? "T!" : "E!");
    // Make overwrites both pointers, so each pass has to release its own kernel and table first.
    // Clearing k also keeps the fixture's destructor from destroying the kernel a second time.
    EditKernel::Destroy(k);
    k = nullptr;
    DestroyEditKernelApi(api);
    api = nullptr;
  }
}

TEST_F(KernelTest, CommandsAfterInlineTextRun) {
  Make({""});
  CommandListBuilder list;
  // The next opcode is found only if the interpreter steps over the text and its terminator; a
  // wrong length would make it read characters as commands.
  list.Inline(u"ab").Add("InsertChar", {'c'}).Add("EndList");
  Run(list);
  EXPECT_EQ(Line(1), "abc");
  // 9 is neither of the answers 0 and 1, so a command that wrote nothing would be noticed.
  uint8_t answer = 9;
  CommandListBuilder inquiry;
  inquiry.Add("InqCondition", {1, 1, Ptr(&answer)}).Add("EndList");  // cursor after the last character
  Run(inquiry);
  EXPECT_EQ(answer, 1);
}

// The check reads a list without running it and answers 1 for an invalid opcode, 2 for a command
// that changes text and 0 otherwise. The line is still empty at the end although several of the
// lists hold InsertChar.
TEST_F(KernelTest, CheckCommandList) {
  Make({""});
  CommandListBuilder invalid;
  // The changing command comes before the invalid opcode, yet the answer is 1: invalidity outranks
  // the finding of a change.
  invalid.Add("InsertChar", {'x'}).Raw(200);
  EXPECT_EQ(api->checkCommandList(invalid.Data(), &view), 1);
  CommandListBuilder changing;
  changing.Add("ToggleInsert").Add("InsertChar", {'x'}).Add("EndList");
  EXPECT_EQ(api->checkCommandList(changing.Data(), &view), 2);
  CommandListBuilder nested;
  // The outer list has no changing command of its own, so the 2 can only come from following the
  // pointer into the inner list.
  nested.Add("CallCommands", {Ptr(changing.Data())}).Add("EndAndCommit");
  EXPECT_EQ(api->checkCommandList(nested.Data(), &view), 2);
  CommandListBuilder quiet;
  quiet.Add("ToggleInsert").Add("EndList");
  EXPECT_EQ(api->checkCommandList(quiet.Data(), &view), 0);
  EXPECT_EQ(Line(1), "");
}

TEST_F(KernelTest, OutOfMemoryInsideACommandAddsFourAndTheListGoesOn) {
  Make({""});
  // failAt names an allocation by its running number, so the count so far plus one makes the very
  // next request fail. Later requests succeed again, which is why 'y' arrives and 'x' does not.
  test::FaultingAllocator::failAt = test::FaultingAllocator::allocations + 1;  // the first undo page
  CommandListBuilder list;
  list.Add("BeginUndoStep").Add("InsertChar", {'x'}).Add("InsertChar", {'y'}).Add("EndAndCommit");
  uint16_t status = Run(list);
  EXPECT_EQ(status & 4, 4);
  EXPECT_EQ(Line(1), "y");
  // The failing command is left in the middle, so the line store is checked for consistency as
  // well; a null answer means that no rule is broken.
  EXPECT_EQ(k->docLines.CheckInvariants(), nullptr);
}

TEST_F(KernelTest, MarkerLineAndSnapshotQueries) {
  Make({"one", "two", "three"});
  CommandListBuilder list;
  int16_t length = -1, lengthPast = -1;
  uint16_t flags = 1;
  uint8_t numbered = 9;
  int32_t saved[3] = {};
  uint8_t position[6] = {};
  list.Add("SnapshotLineNumbers")
      .Add("GetLineLength", {3, Ptr(&length)})
      .Add("GetLineLength", {4, Ptr(&lengthPast)})
      .Add("SetLineFlags", {2, 0x81})
      .Add("GetLineFlags", {2, Ptr(&flags)})
      .Add("InqLineSnapshot", {Ptr(&numbered)})
      .Add("SetMarkPosition", {4, 2, 3})
      .Add("GetMarkPosition", {4, Ptr(position)})
      .Add("GetSavedLines", {1, 3, Ptr(saved)})
      .Add("EndList");
  Run(list);
  EXPECT_EQ(length, 5);
  EXPECT_EQ(lengthPast, 0);
  EXPECT_EQ(flags, 0x81);
  EXPECT_EQ(numbered, 1);
  const uint8_t expected[6] = {2, 0, 3, 0, 0, 0};
  EXPECT_EQ(std::memcmp(position, expected, 6), 0);
  EXPECT_EQ(saved[0], 1);
  EXPECT_EQ(saved[2], 3);
  // The saved number follows its line; a line not saved is not found.
  Cursor(1, 1);
  Type(u"\r");
  CommandListBuilder go;
  go.Add("GotoSavedLine", {3}).Add("GotoSavedLine", {9}).Add("EndList");
  Run(go);
  EXPECT_EQ(view.cursorLine, 4);
  // Saved number 9 was never given out. The command reports 1 and leaves the cursor where the
  // first jump put it.
  EXPECT_EQ(go.Result(1), 1);
  int32_t setNumbers[2] = {40, 41};
  CommandListBuilder set;
  set.Add("SetSavedLines", {4, 2, Ptr(setNumbers)}).Add("DropLineSnapshot").Add("InqLineSnapshot", {Ptr(&numbered)})
      .Add("EndList");
  Run(set);
  EXPECT_EQ(numbered, 0);
}

}  // namespace
}  // namespace vorn::editor

namespace vorn::editor {
namespace {

using test::CommandListBuilder;
using test::KernelTest;
using test::Ptr;

TEST_F(KernelTest, InquireKinds) {
  Make({"ab\tc", ""});
  view.firstVisibleLine = 1;
  view.windowHeight = 10;
  struct Case {
    int column;
    int32_t line;
    int kind;
    int16_t expected;
  };
  const Case cases[] = {
      {1, 1, 0, 1},   {2, 1, 0, 0},  {10, 1, 1, 1},  {9, 1, 1, 0},  {1, 3, 1, 1},  {1, 1, 2, 1},
      {1, 9, 3, 1},   {1, 1, 4, 1},  {1, 1, 5, 1},   {1, 1, 6, 0},  {2, 1, 7, 'b'}, {5, 1, 7, '\t'},
      {20, 1, 7, 0},  {1, 3, 7, -1}, {1, 1, 8, 0},   {1, 1, 9, 3},  {1, 2, 10, 1}, {1, 1, 10, 0},
      {1, 3, 10, 1},  {1, 1, 11, 0}, {10, 1, 12, 1}, {9, 1, 12, 0}, {1, 3, 12, -1}, {1, 3, 13, 1},
      {1, 2, 13, 0},  {1, 3, 14, 0}, {81, 1, 15, 1}, {80, 1, 15, 0}, {1, 1, 16, 0}, {1, 1, 17, -1},
  };
  for (const Case& c : cases) {
    // The cursor is written straight into the view and no list is run, so positions past the text
    // stay as given. The closing steps of a run would lower the column.
    Cursor(c.column, c.line);
    EXPECT_EQ(k->Inquire(c.kind), c.expected) << "kind " << c.kind << " at " << c.column << "," << c.line;
  }
  // A block: fixed markers 2 and 3.
  k->docLines.Set(2, {1, 1});
  // Markers hold a character index from 0 and a line from 1. From index 1 to index 3 the block
  // takes in 'b' and the tab, and stops before 'c'.
  k->docLines.Set(3, {3, 1});
  k->modes &= static_cast<uint16_t>(~kModeBlockHidden);
  Cursor(2, 1);
  EXPECT_EQ(k->Inquire(8), 1);
  EXPECT_EQ(k->Inquire(14), 1);
  Cursor(5, 1);  // inside the tab's expansion: the tab is in the block
  EXPECT_EQ(k->Inquire(14), 1);
  Cursor(9, 1);  // on the block's end, which an exclusive block leaves out
  EXPECT_EQ(k->Inquire(14), 0);
  // With both ends on the same position the block is empty: kind 8 no longer counts it as a block,
  // while kind 16 now answers 1.
  k->docLines.Set(3, {1, 1});
  EXPECT_EQ(k->Inquire(8), 0);
  EXPECT_EQ(k->Inquire(16), 1);
}

// This mode turns undo recording off for the length of a run. It must be turned on again on the
// early exit too, or later edits could not be undone.
TEST_F(KernelTest, UndoRecordingIsPutBackAfterAnInvalidOpcode) {
  Make({""});
  k->modes |= kModeNoUndoWhileRunning;
  CommandListBuilder list;
  list.Add("InsertChar", {'x'}).Raw(250);
  EXPECT_EQ(Run(list), 1);
  EXPECT_TRUE(k->undo.enabled);
  EXPECT_FALSE(k->undo.CanUndo());  // nothing was recorded while the list ran
  EXPECT_EQ(Line(1), "x");
}

int listChanges = 0;
void ListChanged(void*, void*) { ++listChanges; }

TEST_F(KernelTest, PositionListsRegisteredByCommandFollowEdits) {
  Make({"one", "two", "three"});
  // The layout is a two-byte count followed by one record of eight bytes, with the column at its
  // start and the line two bytes in. The fields are copied with memcpy because a byte array
  // promises no alignment.
  uint8_t list[2 + 8] = {};
  int16_t count = 1, column = 0;
  int32_t line = 2;
  std::memcpy(list, &count, 2);
  std::memcpy(list + 2, &column, 2);
  std::memcpy(list + 4, &line, 4);
  CommandListBuilder add;
  add.Add("AddPositionList", {Ptr(list), 1, 0, 8, 0, Ptr(reinterpret_cast<void*>(&ListChanged)), 0}).Add("EndList");
  Run(add);
  Cursor(1, 1);
  Type(u"\r");
  std::memcpy(&line, list + 4, 4);
  EXPECT_EQ(line, 3);
  EXPECT_EQ(listChanges, 1);
  CommandListBuilder remove;
  remove.Add("RemovePositionList", {Ptr(list)}).Add("EndList");
  Run(remove);
  Type(u"\r");
  std::memcpy(&line, list + 4, 4);
  EXPECT_EQ(line, 3);
}

TEST_F(KernelTest, PaintEntries) {
  Make({"a\tbc", "xyz"});
  LinePaintInfo info;
  char16_t text[32];
  PaintRun runs[4];
  info.text = text;
  info.textCapacity = 32;
  info.runs = runs;
  info.runCapacity = 4;
  EXPECT_EQ(api->getLineForPaint(&info, 1, &view), 1);
  // length counts characters, columns the cells on screen: 'a' takes one, the tab the seven up to
  // column 8, and 'b' and 'c' one each, so 4 against 10.
  EXPECT_EQ(info.length, 4);
  EXPECT_EQ(info.columns, 10);
  EXPECT_EQ(std::u16string(text), u"a       bc");
  EXPECT_EQ(info.runCount, 1);
  EXPECT_EQ(runs[0].colorClass, 14);
  // A row below the document is no failure: the call answers 1 with an empty line.
  EXPECT_EQ(api->getLineForPaint(&info, 3, &view), 1);
  EXPECT_EQ(info.length, 0);
  info.textCapacity = 4;  // fewer than the line's length + 1
  EXPECT_EQ(api->getLineForPaint(&info, 1, &view), 0);
  // The block part: hidden answers 0; shown, its ends as display columns.
  EXPECT_EQ(api->getBlockForPaint(5, &info, &view), 0);
  // The first argument is handed through to value even when the call answers 0.
  EXPECT_EQ(info.value, 5);
  k->modes &= static_cast<uint16_t>(~kModeBlockHidden);
  k->docLines.Set(2, {1, 1});
  k->docLines.Set(3, {2, 2});
  EXPECT_EQ(api->getBlockForPaint(5, &info, &view), 1);
  EXPECT_EQ(info.blockShown, 1);
  EXPECT_EQ(info.blockBeginColumn, 2);
  EXPECT_EQ(info.blockBeginLine, 1);
  EXPECT_EQ(info.blockEndColumn, 3);
  EXPECT_EQ(info.blockEndLine, 2);
}

}  // namespace
}  // namespace vorn::editor
