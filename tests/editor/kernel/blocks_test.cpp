// Marking blocks with the shifted cursor keys, their life in persistent and
// non-persistent mode, and deleting stream, line and column blocks.
#include "tests/editor/kernel/kernel_fixture.h"

namespace vorn::editor::test {
namespace {

// Builds small documents, marks blocks in them, runs the block commands and compares text, block
// edges and cursor. Shifted and Do feed command lists to the kernel, while StreamBlock and
// ColumnBlock write the edges directly, so a test can start from a block without marking it by
// keys. Block type 1 is whole lines, 2 a column rectangle and 3 a stream. Stream edges are 0-based
// character indexes with an exclusive end; cursor columns and column edges are 1-based display
// columns, and the column end is inclusive.
class BlockTest : public KernelTest {
 protected:
  // A shifted cursor key: anchor, move, stretch.
  void Shifted(const char* move) {
    CommandListBuilder list;
    list.Add("ExtendBlockBeg").Add(move).Add("ExtendBlockEnd").Add("EndList");
    Run(list);
  }
  uint8_t Do(const char* command, std::vector<unsigned long long> operands = {}) {
    CommandListBuilder list;
    list.Add("BeginUndoStep").Add(command, operands).Add("EndAndCommit");
    Run(list);
    // Index 1 is the command itself, since BeginUndoStep is command 0. The step around it lets one
    // Undo() take back one Do(). The tests expect 255 for a refusal.
    return list.Result(1);
  }
  void NonPersistent() { k->modes = static_cast<uint16_t>(k->modes & ~kModePersistentBlock); }
  void ColumnBlock(KernelPosition begin, KernelPosition end) {
    k->blockType = 2;
    k->columnBlockBegin = begin;
    k->columnBlockEnd = end;
    k->modes = static_cast<uint16_t>(k->modes & ~kModeBlockHidden);
  }
  void StreamBlock(int16_t bi, int32_t bl, int16_t ei, int32_t el) {
    // Slots 2 and 3 of the position table hold the block's begin and end. blockType is left alone,
    // so after setting it to 1 a test can mark whole lines with this helper as well.
    k->docLines.Set(2, {bi, bl});
    k->docLines.Set(3, {ei, el});
    k->modes = static_cast<uint16_t>(k->modes & ~kModeBlockHidden);
  }
};

TEST_F(BlockTest, ANonPersistentBlockCollapsesOnTheNextCursorKeyAPersistentOneSurvives) {
  for (bool persistent : {false, true}) {
    SCOPED_TRACE(persistent ? "persistent" : "non-persistent");
    Drop();
    Make({"abcdef"});
    if (!persistent) NonPersistent();
    Cursor(1, 1);
    Shifted("CursorRight");
    Shifted("CursorRight");
    ASSERT_TRUE(k->IsBlockShown());
    EXPECT_EQ(k->docLines.Get(2).index, 0);
    EXPECT_EQ(k->docLines.Get(3).index, 2);
    Do("CursorRight");
    EXPECT_EQ(k->IsBlockShown(), persistent);
  }
}

TEST_F(BlockTest, MarkingFromInsideALooseBlockStartsANewOneAtTheCursor) {
  Make({"abcdefgh"});
  NonPersistent();
  StreamBlock(0, 1, 5, 1);
  Cursor(3, 1);
  Shifted("CursorRight");
  // Column 3 is index 2, inside the old range 0 to 5. The old edges are dropped, not stretched,
  // and the move makes the block 2 to 3.
  EXPECT_EQ(k->docLines.Get(2).index, 2);
  EXPECT_EQ(k->docLines.Get(3).index, 3);
  EXPECT_TRUE(k->IsBlockShown());
}

TEST_F(BlockTest, ALineBlockTakesItsLineEndExceptOnTheLastLine) {
  Make({"one", "two", "three", "four"});
  k->blockType = 1;
  StreamBlock(0, 3, 0, 3);
  EXPECT_EQ(Do("DeleteBlock", {0}), 0);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"one", "two", "four"}));
  StreamBlock(1, 3, 1, 3);
  EXPECT_EQ(Do("DeleteBlock", {0}), 0);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"one", "two", ""}));
  EXPECT_FALSE(k->IsBlockShown());
  EXPECT_TRUE(Undo());
  EXPECT_EQ(Lines(), (std::vector<std::string>{"one", "two", "four"}));
}

TEST_F(BlockTest, AColumnEdgeInsideATabGetsSpacesBeforeTheTab) {
  Make({"a\tbcdef", "xy"});
  // The tab covers columns 2 to 8 and b is column 9. Deleting from column 3 cuts the tab, and its
  // remaining column 2 becomes one space before cdef.
  ColumnBlock({3, 1}, {9, 2});
  EXPECT_EQ(Do("DeleteBlock", {0}), 0);
  EXPECT_EQ(Line(1), "a cdef");
  EXPECT_EQ(Line(2), "xy");  // does not reach column 3
}

TEST_F(BlockTest, ProtectedLinesRefuseDeletionAndTheTempRangeDeletesAsAStream) {
  Make({"abc", "def"});
  StreamBlock(1, 1, 2, 2);
  k->docLines.GetLine(2).SetFlags(kLineProtected);
  EXPECT_EQ(Do("DeleteBlock", {0}), 255);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"abc", "def"}));
  k->docLines.GetLine(2).SetFlags(0);
  k->docLines.Set(4, {1, 1});
  k->docLines.Set(5, {1, 2});
  EXPECT_EQ(Do("DeleteBlock", {1}), 0);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"aef"}));
}

TEST_F(BlockTest, DeleteCharTakesTheActiveBlock) {
  Make({"abcdef"});
  StreamBlock(1, 1, 4, 1);
  Cursor(2, 1);
  Do("DeleteChar");
  EXPECT_EQ(Line(1), "aef");
  k->docLines.GetLine(1).SetFlags(kLineProtected);
  EXPECT_EQ(Do("DeleteChar"), 255);
  EXPECT_EQ(Line(1), "aef");
}

TEST_F(BlockTest, UndoOfMarkingRestoresThePreviousBlock) {
  Make({"abcdef"});
  StreamBlock(0, 1, 1, 1);
  Cursor(1, 1);
  CommandListBuilder list;
  // The list opens an undo step, which Shifted() does not, and the marking is undone with it: the
  // end goes from 1 to 2 and back to 1.
  list.Add("BeginUndoStep").Add("ExtendBlockBeg").Add("CursorRight").Add("CursorRight").Add("ExtendBlockEnd").Add("EndAndCommit");
  Run(list);
  EXPECT_EQ(k->docLines.Get(3).index, 2);
  EXPECT_TRUE(Undo());
  EXPECT_EQ(k->docLines.Get(3).index, 1);
}

TEST_F(BlockTest, ShiftBlockIndentsEachLineAndAProtectedLineRefusesAll) {
  Make({"one", "two", "", "three", "four"});
  StreamBlock(1, 1, 0, 4);  // ends at index 0 of line 4: line 4 is not shifted
  EXPECT_EQ(Do("ShiftBlock", {4}), 0);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"    one", "    two", "", "three", "four"}));
  // The 16-bit operand is read as signed: -2 is passed as 65534 and takes two of the four spaces
  // away.
  EXPECT_EQ(Do("ShiftBlock", {static_cast<unsigned long long>(uint16_t(-2))}), 0);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"  one", "  two", "", "three", "four"}));
  EXPECT_TRUE(Undo());
  EXPECT_EQ(Line(1), "    one");
  k->docLines.GetLine(2).SetFlags(kLineProtected);
  EXPECT_EQ(Do("ShiftBlock", {4}), 255);
  EXPECT_EQ(Line(1), "    one");
}

TEST_F(BlockTest, CaseCommandsConvertTheBlockAndUndoPutsTheTextBack) {
  Make({"abc Def", "gHi jkl"});
  StreamBlock(2, 1, 3, 2);
  EXPECT_EQ(Do("UpperCaseBlock"), 0);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"abC DEF", "GHI jkl"}));
  EXPECT_EQ(Do("ToggleCase"), 0);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"abc def", "ghi jkl"}));
  EXPECT_TRUE(Undo());
  EXPECT_EQ(Lines(), (std::vector<std::string>{"abC DEF", "GHI jkl"}));
  EXPECT_TRUE(Undo());
  EXPECT_EQ(Lines(), (std::vector<std::string>{"abc Def", "gHi jkl"}));
  EXPECT_TRUE(Redo());
  EXPECT_EQ(Lines(), (std::vector<std::string>{"abC DEF", "GHI jkl"}));
  k->blockType = 2;
  // A rectangle one column wide, as begin and end are both column 5: it turns D into d, and j is
  // lower case already.
  k->columnBlockBegin = {5, 1};
  k->columnBlockEnd = {5, 2};
  EXPECT_EQ(Do("LowerCaseBlock"), 0);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"abC dEF", "GHI jkl"}));
}

TEST_F(BlockTest, CopyingAStreamBlockLeavesTheCursorAfterTheCopyAndUndoRestoresTheBlock) {
  Make({"abcdef", "xyz"});
  StreamBlock(1, 1, 3, 1);  // "bc"
  Cursor(2, 2);             // before y
  EXPECT_EQ(Do("CopyBlock"), 0);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"abcdef", "xbcyz"}));
  EXPECT_EQ(view.cursorColumn, 4);
  EXPECT_EQ(view.cursorLine, 2);
  EXPECT_EQ(k->docLines.Get(2).index, 1);
  EXPECT_EQ(k->docLines.Get(2).line, 2);
  EXPECT_EQ(k->docLines.Get(3).index, 3);
  EXPECT_FALSE(k->IsBlockShown());
  EXPECT_TRUE(Undo());
  EXPECT_EQ(Lines(), (std::vector<std::string>{"abcdef", "xyz"}));
  EXPECT_EQ(k->docLines.Get(2).line, 1);
  EXPECT_EQ(k->docLines.Get(3).index, 3);
  EXPECT_TRUE(k->IsBlockShown());
  EXPECT_TRUE(Redo());
  EXPECT_EQ(Lines(), (std::vector<std::string>{"abcdef", "xbcyz"}));
}

TEST_F(BlockTest, ALineBlockCopiedIntoItselfIsSafe) {
  Make({"one", "two", "three"});
  k->blockType = 1;
  StreamBlock(0, 1, 0, 2);
  Cursor(1, 2);
  EXPECT_EQ(Do("CopyBlock"), 0);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"one", "one", "two", "two", "three"}));
  EXPECT_EQ(k->docLines.Get(2).line, 2);
  EXPECT_EQ(k->docLines.Get(3).line, 3);  // the last whole line of the copy
  EXPECT_EQ(view.cursorLine, 4);
  EXPECT_TRUE(Undo());
  EXPECT_EQ(Lines(), (std::vector<std::string>{"one", "two", "three"}));
}

TEST_F(BlockTest, MovingABlockBelowItselfAndUndoingRestoresTextAndBlock) {
  Make({"one", "two", "three", "four"});
  k->blockType = 1;
  StreamBlock(0, 1, 0, 2);
  Cursor(1, 4);
  EXPECT_EQ(Do("MoveBlock"), 0);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"three", "one", "two", "four"}));
  EXPECT_EQ(k->docLines.Get(2).line, 2);
  EXPECT_EQ(k->docLines.Get(3).line, 3);
  EXPECT_EQ(view.cursorLine, 4);  // the cursor stays with its text
  EXPECT_TRUE(Undo());
  EXPECT_EQ(Lines(), (std::vector<std::string>{"one", "two", "three", "four"}));
  EXPECT_EQ(k->docLines.Get(2).line, 1);
  EXPECT_EQ(k->docLines.Get(3).line, 2);
  EXPECT_TRUE(Redo());
  EXPECT_EQ(Lines(), (std::vector<std::string>{"three", "one", "two", "four"}));
  // A stream block moved within its line, then into itself (refused).
  k->blockType = 3;
  StreamBlock(0, 1, 2, 1);  // "th"
  // Column 6 is index 5, the end of "three": taking th out leaves ree, and th follows it.
  Cursor(6, 1);
  EXPECT_EQ(Do("MoveBlock"), 0);
  EXPECT_EQ(Line(1), "reeth");
  StreamBlock(0, 1, 3, 1);
  Cursor(2, 1);
  EXPECT_EQ(Do("MoveBlock"), 0);
  EXPECT_EQ(Line(1), "reeth");
}

TEST_F(BlockTest, MovingAColumnBlockOntoItsOwnLinesDoesNothing) {
  Make({"abcdef", "ghijkl", "mnopqr"});
  ColumnBlock({2, 1}, {3, 2});
  Cursor(5, 2);
  EXPECT_EQ(Do("MoveBlock"), 0);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"abcdef", "ghijkl", "mnopqr"}));
}

std::pair<int, int32_t> At(KernelPosition p) { return {p.index, p.line}; }

struct ColumnTransferCase {
  const char* name;
  const char* command;
  std::vector<std::string> text;
  KernelPosition begin, end;  // display columns
  int column;
  int32_t line;  // the cursor
  uint8_t result;
  // Empty means the command must leave the text and the shown block as they were.
  std::vector<std::string> after;
};

TEST_F(BlockTest, ColumnBlocksCopyAndMoveLineByLineAndUndoRestoresTextAndBlock) {
  const std::vector<std::string> none;
  const ColumnTransferCase cases[] = {
      {"copy below, a missing line appended and padded", "CopyBlock", {"abcdef", "ghijkl", "mn"}, {2, 1}, {3, 2}, 2, 3,
       0, {"abcdef", "ghijkl", "mbcn", " hi"}},
      {"copy onto its own lower line reads each line before writing it", "CopyBlock", {"abcd", "efgh", "ijkl"},
       {1, 1}, {2, 2}, 1, 2, 0, {"abcd", "abefgh", "efijkl"}},
      {"copy inside itself on the same lines", "CopyBlock", {"abcd", "efgh"}, {1, 1}, {2, 2}, 2, 1, 0,
       {"aabbcd", "eeffgh"}},
      {"move below", "MoveBlock", {"abcdef", "ghijkl", "mnop"}, {2, 1}, {3, 2}, 1, 3, 0,
       {"adef", "gjkl", "bcmnop", "hi"}},
      {"move above, past the end of the target lines", "MoveBlock", {"12", "34", "abc", "def"}, {2, 3}, {3, 4}, 4,
       1, 0, {"12 bc", "34 ef", "a", "d"}},
      {"move onto a line the block holds", "MoveBlock", {"abc", "def", "ghi"}, {1, 2}, {2, 3}, 1, 1, 0, none},
      {"move onto the block's last line", "MoveBlock", {"abc", "def", "ghi"}, {1, 2}, {2, 3}, 1, 3, 0, none},
      {"copy onto a protected line", "CopyBlock", {"abc", "def", "ghi"}, {1, 1}, {1, 1}, 1, 3, 255, none},
      {"move onto a protected line", "MoveBlock", {"abc", "def", "ghi"}, {1, 1}, {1, 1}, 1, 3, 255, none},
  };
  for (const ColumnTransferCase& c : cases) {
    SCOPED_TRACE(c.name);
    Drop();
    Make(c.text);
    if (c.result == 255) k->docLines.GetLine(3).SetFlags(k->docLines.GetLine(3).Flags() | kLineProtected);
    ColumnBlock(c.begin, c.end);
    Cursor(c.column, c.line);
    EXPECT_EQ(Do(c.command), c.result);
    if (c.after.empty()) {
      EXPECT_EQ(Lines(), c.text);
      EXPECT_TRUE(k->IsBlockShown());
      continue;
    }
    EXPECT_EQ(Lines(), c.after);
    // The block is the rectangle at the cursor, hidden; the cursor stays.
    int16_t width = static_cast<int16_t>(c.end.index - c.begin.index);
    int32_t height = c.end.line - c.begin.line;
    EXPECT_EQ(At(k->columnBlockBegin), At(KernelPosition{static_cast<int16_t>(c.column), c.line}));
    EXPECT_EQ(At(k->columnBlockEnd), At(KernelPosition{static_cast<int16_t>(c.column + width), c.line + height}));
    EXPECT_FALSE(k->IsBlockShown());
    EXPECT_EQ(view.cursorLine, c.line);
    EXPECT_EQ(view.cursorColumn, c.column);
    EXPECT_TRUE(Undo());
    EXPECT_EQ(Lines(), c.text);
    EXPECT_EQ(At(k->columnBlockBegin), At(c.begin));
    EXPECT_EQ(At(k->columnBlockEnd), At(c.end));
    EXPECT_TRUE(k->IsBlockShown());
    EXPECT_TRUE(Redo());
    EXPECT_EQ(Lines(), c.after);
    EXPECT_EQ(At(k->columnBlockBegin), At(KernelPosition{static_cast<int16_t>(c.column), c.line}));
  }
}

TEST_F(BlockTest, AColumnMoveSplitsATabAtTheBlocksEdgeACopyLeavesTheSourceAsItIs) {
  Make({"a\tbc", "xy"});  // the tab covers columns 2 to 8
  ColumnBlock({3, 1}, {9, 1});
  Cursor(3, 2);
  EXPECT_EQ(Do("CopyBlock"), 0);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"a\tbc", "xy\tb"}));
  EXPECT_TRUE(Undo());
  // Undo keeps the rectangle in place, so the move needs no new marking. It takes the tab from
  // column 3 on and leaves one space at column 2.
  EXPECT_EQ(Do("MoveBlock"), 0);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"a c", "xy\tb"}));
  EXPECT_TRUE(Undo());
  EXPECT_EQ(Lines(), (std::vector<std::string>{"a\tbc", "xy"}));
}

// Digits class 5, anything else class 1.
void ClassifyDigits(uint8_t* classes, int16_t count, const char16_t* chars, uint8_t, LanguageRecord*) {
  for (int i = 0; i < count; ++i) classes[i] = chars[i] >= u'0' && chars[i] <= u'9' ? 5 : 1;
}

TEST_F(BlockTest, PaintRunsFollowTheClassifierAndTheBlockHighlight) {
  Make({"ab12\tc"});
  LanguageRecord language;
  language.id = 1;
  language.classify = &ClassifyDigits;
  k->language = 1;
  k->languageRecord = &language;
  StreamBlock(1, 1, 3, 1);  // columns 2 and 3
  char16_t text[64];
  PaintRun runs[16];
  LinePaintInfo info;
  info.text = text;
  info.textCapacity = 64;
  info.runs = runs;
  info.runCapacity = 16;
  ASSERT_EQ(api->getLineForPaint(&info, 1, &view), 1);
  std::vector<std::tuple<int, int, int>> got;
  for (int i = 0; i < info.runCount; ++i) got.emplace_back(runs[i].highlight, runs[i].colorClass, runs[i].endColumn);
  // A run ends where highlight or class changes, and the next starts one column later. The block
  // parts a from b and 1 from 2, the classifier parts b from 1 and 2 from the tab, and the last
  // run fills the rest of the line.
  const std::vector<std::tuple<int, int, int>> expected = {
      {0, 1, 1}, {1, 1, 2}, {1, 5, 3}, {0, 5, 4}, {0, 1, 9}, {0, 0, k->maxLineLength}};
  EXPECT_EQ(got, expected);  // the tab reaches its stop at column 8, c is column 9
  // Three entries cannot hold the six runs above.
  info.runCapacity = 3;
  EXPECT_EQ(api->getLineForPaint(&info, 1, &view), 0);  // a full table answers 0
  k->language = 0;
}

// Another instance's block comes in at the cursor and becomes the block;
// undo takes it out again. A column block comes span by span.
TEST_F(BlockTest, CopyFromKernelInsertsTheOtherInstancesBlock) {
  for (uint8_t otherType : {uint8_t{3}, uint8_t{2}}) {
    SCOPED_TRACE(otherType);
    Drop();
    Make({"12345", "abc"});
    ViewPosition otherView;
    otherView.windowHeight = 10;
    ASSERT_EQ(api->create(0, &otherView, api), 1);
    EditKernel* other = EditKernel::From(otherView.kernel);
    other->docLines.InsertCharsRaw({0, 1}, u"wxyz", 4);
    other->docLines.SplitLine({4, 1});
    other->docLines.InsertCharsRaw({0, 2}, u"WXYZ", 4);
    other->blockType = otherType;
    if (otherType == 2) {
      other->columnBlockBegin = {2, 1};
      other->columnBlockEnd = {3, 2};
    } else {
      other->docLines.Set(2, {1, 1});
      other->docLines.Set(3, {2, 2});
    }
    other->modes = static_cast<uint16_t>(other->modes & ~kModeBlockHidden);
    Cursor(3, 1);
    EXPECT_EQ(Do("CopyFromKernel", {Ptr(&otherView)}), 0);
    if (otherType == 2)
      EXPECT_EQ(Lines(), (std::vector<std::string>{"12xy345", "abXYc"}));
    else
      EXPECT_EQ(Lines(), (std::vector<std::string>{"12xyz", "WX345", "abc"}));
    EXPECT_TRUE(k->IsBlockShown());
    EXPECT_TRUE(Undo());
    EXPECT_EQ(Lines(), (std::vector<std::string>{"12345", "abc"}));
    // A protected cursor line refuses.
    k->docLines.GetLine(1).SetFlags(kLineProtected);
    EXPECT_EQ(Do("CopyFromKernel", {Ptr(&otherView)}), 255);
    EXPECT_EQ(Line(1), "12345");
    EditKernel::Destroy(other);
  }
}

// Typing over a loose block replaces it when typing replaces blocks; without
// that mode the block is only dropped.
TEST_F(BlockTest, TypingReplacesALooseBlockOnlyInThatMode) {
  for (bool replaces : {false, true}) {
    SCOPED_TRACE(replaces);
    Drop();
    Make({"abcdef"});
    NonPersistent();
    if (replaces) k->modes |= kModeTypingReplacesBlock;
    StreamBlock(1, 1, 4, 1);
    Cursor(5, 1);
    Type(u"X");
    // Column 5 is index 4, the block's end. Replacing bcd puts X after a; otherwise X goes in
    // before e. One Undo() takes back both the deletion and the typing.
    EXPECT_EQ(Line(1), replaces ? "aXef" : "abcdXef");
    EXPECT_FALSE(k->IsBlockShown());
    EXPECT_TRUE(Undo());
    EXPECT_EQ(Line(1), "abcdef");
  }
}

}  // namespace
}  // namespace vorn::editor::test
