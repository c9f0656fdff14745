// Cursor movement through command lists, over a fixed-pitch view (the
// default: every column one unit) and a proportional fake view whose
// characters have widths from a table.
#include "tests/editor/kernel/kernel_fixture.h"

namespace vorn::editor::test {
namespace {

// Proportional fake: W is 16 pixels wide, every other character and every
// column past the end 8; counted from the first visible column.
int32_t Width(ViewPosition* v, int32_t line, int column) {
  EditKernel* k = EditKernel::From(v->kernel);
  if (line < 1 || line > k->docLines.GetLineCount()) return 8;
  LineRecordRef r = k->docLines.GetLine(line);
  return column - 1 < r.Length() && r.Chars()[column - 1] == u'W' ? 16 : 8;
}
int32_t PixelOfColumn(ViewPosition* v, int32_t line, int16_t column) {
  int32_t x = 0;
  for (int c = v->firstVisibleColumn; c < column; ++c) x += Width(v, line, c);
  return x;
}
int16_t VisibleColumns(ViewPosition* v, int32_t line, int32_t pixels) {
  int16_t n = 0;
  int32_t x = 0;
  for (int c = v->firstVisibleColumn; x + Width(v, line, c) / 2 <= pixels; ++c, ++n) x += Width(v, line, c);
  return n;
}
const ViewQueries kProportional{&VisibleColumns, &PixelOfColumn};

class CursorTest : public KernelTest {
 protected:
  void MakeView(const std::vector<std::string>& lines) {
    Make(lines);
    view.visibleWidth = 80;
    k->modes = static_cast<uint16_t>(k->modes & ~kModeCursorThroughTabs);
  }
  uint16_t Do(const char* command, std::vector<unsigned long long> operands = {}) {
    CommandListBuilder list;
    list.Add(command, operands).Add("EndList");
    return Run(list);
  }
};

TEST_F(CursorTest, ProportionalVerticalMovesKeepThePreferredPixelPosition) {
  MakeView({"WWWW", "iiiiiiii", "WWWW"});
  view.fixedPitch = 0;
  view.queries = &kProportional;
  view.visibleWidth = 640;
  Cursor(3, 1);  // pixel 32
  Do("CursorDown");
  EXPECT_EQ(view.cursorLine, 2);
  EXPECT_EQ(view.cursorColumn, 5);  // four narrow columns make the same 32 pixels
  Do("CursorDown");
  EXPECT_EQ(view.cursorColumn, 3);
  Do("CursorLeft");  // a horizontal change forgets the preferred position
  EXPECT_EQ(view.preferredXValid, 0);
}

struct MoveCase {
  const char* name;
  std::vector<std::string> lines;
  int column;
  int32_t line;
  const char* command;
  unsigned long long operand;
  uint16_t modes;  // added to the view's modes
  int expectColumn;
  int32_t expectLine;
};

const MoveCase kMoveCases[] = {
    {"word left crossing at column 1", {"a", "b", "c", "four", "five"}, 1, 5, "SkipCursor", 0x20, 0, 5, 4},
    {"word left without crossing stays", {"a", "b", "c", "four", "five"}, 1, 5, "SkipCursor", 0x00, 0, 1, 5},
    {"non-white left stops after white space", {"ab cd"}, 6, 1, "SkipCursor", 3, 0, 4, 1},
    {"word right", {"abc def"}, 1, 1, "SkipCursor", 0x10, 0, 4, 1},
    {"word right crossing at the end", {"abc", "def"}, 4, 1, "SkipCursor", 0x30, 0, 1, 2},
    {"right of line skips trailing blanks", {"abc   "}, 1, 1, "RightOfLine", 0, 0, 4, 1},
    {"right of line in literal mode", {"abc   "}, 1, 1, "RightOfLine", 0, kModeLiteral, 7, 1},
    {"char right wraps", {"ab", "cd"}, 3, 1, "CursorCharRight", 0, 0, 1, 2},
    {"char left wraps", {"ab", "cd"}, 1, 2, "CursorCharLeft", 0, 0, 3, 1},
    {"switched right leaves a tab forward", {"a\tb"}, 2, 1, "CursorSwitchedRight", 0, 0, 9, 1},
    {"switched right through tabs stays", {"a\tb"}, 2, 1, "CursorSwitchedRight", 0, kModeCursorThroughTabs, 3, 1},
    {"switched left leaves a tab backward", {"a\tb"}, 9, 1, "CursorSwitchedLeft", 0, 0, 2, 1},
    {"first non-blank", {"   x"}, 1, 1, "FirstNonBlank", 0, 0, 4, 1},
    {"end cursor", {"a", "bb  "}, 1, 1, "EndCursor", 0, 0, 3, 2},
    {"home cursor", {"a", "bb"}, 2, 2, "HomeCursor", 0, 0, 1, 1},
    {"fore tab", {"0123456789abcdef"}, 1, 1, "ForeTab", 0, 0, 9, 1},
    {"back tab", {"0123456789abcdef"}, 12, 1, "BackTab", 0, 0, 9, 1},
};

TEST_F(CursorTest, MovesByCharactersWordsAndLineEnds) {
  for (const MoveCase& c : kMoveCases) {
    SCOPED_TRACE(c.name);
    if (k != nullptr) {
      EditKernel::Destroy(k);
      DestroyEditKernelApi(api);
      k = nullptr;
    }
    MakeView(c.lines);
    k->modes |= c.modes;
    Cursor(c.column, c.line);
    std::vector<unsigned long long> ops;
    if (std::string(c.command) == "SkipCursor") ops.push_back(c.operand);
    Do(c.command, ops);
    EXPECT_EQ(view.cursorColumn, c.expectColumn);
    EXPECT_EQ(view.cursorLine, c.expectLine);
  }
}

TEST_F(CursorTest, PagesAndTheWindowFollowTheCursor) {
  std::vector<std::string> lines(100, "x");
  MakeView(lines);
  view.windowHeight = 10;
  Cursor(1, 5);
  Do("PageUp");  // the window is at line 1 already
  EXPECT_EQ(view.cursorLine, 1);
  Cursor(1, 5);
  Do("PageDown");
  EXPECT_EQ(view.firstVisibleLine, 9);
  EXPECT_EQ(view.cursorLine, 13);
  Do("PageUp");
  EXPECT_EQ(view.firstVisibleLine, 1);
  EXPECT_EQ(view.cursorLine, 5);
  // One column right of the window scrolls by exactly one column.
  view.firstVisibleColumn = 1;
  k->options |= 0x10;
  Cursor(80, 1);
  Do("FixScreenPos");
  EXPECT_EQ(view.firstVisibleColumn, 2);
  // A cursor below the window brings the window down the least distance.
  Cursor(1, 30);
  Do("FixScreenPos");
  EXPECT_EQ(view.firstVisibleLine, 22);
}

TEST_F(CursorTest, CursorRightStopsAtTheMaximumColumn) {
  MakeView({"x"});
  k->options |= 0x10;  // virtual space up to the maximum column
  Cursor(k->maxLineLength + 1, 1);
  Do("CursorRight");
  EXPECT_EQ(view.cursorColumn, k->maxLineLength + 1);
}

TEST_F(CursorTest, TabStateInsideAfterAndBeyondALine) {
  MakeView({"a\tb"});
  uint8_t state = 9;
  const std::pair<int, uint8_t> cases[] = {{4, 1}, {2, 0}, {10, 0}, {11, 2}};
  k->options |= 0x10;
  for (auto [column, expected] : cases) {
    Cursor(column, 1);
    Do("GetCursorTabState", {Ptr(&state)});
    EXPECT_EQ(state, expected) << "column " << column;
  }
  Cursor(1, 5);
  Do("GetCursorTabState", {Ptr(&state)});
  EXPECT_EQ(state, 2);
}

TEST_F(CursorTest, LeavingAModifiedLineTrimsItAndRewritesItsIndentation) {
  MakeView({"        x  ", "y"});
  k->modes |= kModeOptimalFill | kModeTabChars;
  Cursor(1, 1);
  k->modified |= 1;
  Do("CursorDown");
  EXPECT_EQ(Line(1), "\tx");
  // An unmodified document keeps its lines as they are.
  k->modified = 0;
  k->docLines.InsertCharsRaw({0, 2}, u"  ", 2);
  Do("CursorUp");
  EXPECT_EQ(Line(2), "  y");
}

TEST_F(CursorTest, EveryViewOfTheDocumentLearnsWhichRowsToRepaint) {
  std::vector<std::string> lines;
  for (int i = 1; i <= 60; ++i) lines.push_back("line " + std::to_string(i));
  MakeView(lines);
  view.windowHeight = 10;
  view.firstVisibleLine = 5;
  // A second view of the same document, in the ring.
  ViewPosition second;
  RowRepaint secondRows[10] = {};
  second.kernel = view.kernel;
  second.windowHeight = 10;
  second.rows = secondRows;
  second.firstVisibleLine = 3;
  second.nextView = view.nextView;
  view.nextView = &second;
  Cursor(3, 7);
  Type(u"x");
  EXPECT_NE(rows[7 - 5].leftColumn, 0);
  EXPECT_NE(secondRows[7 - 3].leftColumn, 0);
  std::fill(std::begin(rows), std::end(rows), RowRepaint{});
  std::fill(std::begin(secondRows), std::end(secondRows), RowRepaint{});
  // Two lines deleted above both windows.
  view.firstVisibleLine = 30;
  second.firstVisibleLine = 40;
  k->docLines.Set(4, {0, 1});
  k->docLines.Set(5, {0, 3});
  Cursor(1, 35);
  CommandListBuilder list;
  list.Add("DeleteBlock", {1}).Add("EndList");
  Run(list);
  EXPECT_EQ(Line(1), "line 3");
  EXPECT_EQ(view.firstVisibleLine, 28);
  EXPECT_EQ(second.firstVisibleLine, 38);
  EXPECT_EQ(rows[9].leftColumn, 1);
  EXPECT_EQ(secondRows[9].leftColumn, 1);
  EXPECT_EQ(rows[0].shift, -2);
  view.nextView = second.nextView;  // out of the ring before the kernel goes
}

}  // namespace
}  // namespace vorn::editor::test
