// The grid's keys, row selection and mouse over the test source: where
// the current cell goes for each key, what a Shift range selects, and what
// dragging borders and headings does to the layout.
#include <gtest/gtest.h>

#include "grid/grid.h"
#include "host/os/clock.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/user_types.h"
#include "tests/grid/grid_fixture.h"

namespace vorn {
namespace {

using testing_grid::FakeGridSource;
using testing_grid::GridFixture;

void PumpAll() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

// A key as the grid's dispatcher gets it, with Shift held when asked.
void Key(CGrid& grid, UINT key, bool shift = false) {
  if (shift) {
    InjectKey(VK_SHIFT, true);
    PumpAll();
  }
  grid.DispatchKey(key);
  if (shift) {
    InjectKey(VK_SHIFT, false);
    PumpAll();
  }
}

struct Navigation : ::testing::Test {
  FakeGridSource source{6, {50, 50, 50, 50}};
  std::unique_ptr<GridFixture> f;
  void SetUp() override {
    f.reset();
    source = FakeGridSource(6, {50, 50, 50, 50});
    source.notifyMoves = true;
    f = std::make_unique<GridFixture>(&source, 300, 200);
  }
  void TearDown() override { f.reset(); }
  // The source's current row and the grid's current column index.
  std::pair<int, int> Where() const { return {source.current, f->grid->CurrentColumnIndex()}; }
  void StandOn(int row, int column) {
    for (int r = source.current; r < row; ++r) f->grid->DownStep();
    f->grid->PlaceCellEditor(column);
  }
};

TEST_F(Navigation, KeysMoveTheCurrentCell) {
  struct Case {
    const char* what;
    int row, column;
    UINT key;
    bool shift, frozen;
    int wantRow, wantColumn;
  };
  const Case cases[] = {
      {"Tab on the last column", 1, 4, VK_TAB, false, false, 2, 1},
      {"Shift+Tab on the first column", 3, 1, VK_TAB, true, false, 2, 4},
      {"Shift+Tab on the first row", 1, 1, VK_TAB, true, false, 1, 1},
      {"Right", 2, 2, VK_RIGHT, false, false, 2, 3},
      {"Left", 2, 2, VK_LEFT, false, false, 2, 1},
      {"Home", 2, 3, VK_HOME, false, false, 2, 1},
      {"End", 2, 2, VK_END, false, false, 2, 4},
      {"Enter", 2, 2, VK_RETURN, false, false, 2, 3},
      {"Down", 2, 2, VK_DOWN, false, false, 3, 2},
      {"Up", 2, 2, VK_UP, false, false, 1, 2},
      {"Down on the last row", 6, 2, VK_DOWN, false, false, 6, 2},
      {"frozen: Left", 2, 2, VK_LEFT, false, true, 2, 2},
      {"frozen: Right", 2, 2, VK_RIGHT, false, true, 2, 2},
      {"frozen: Tab", 2, 2, VK_TAB, false, true, 3, 2},
      {"frozen: Home", 4, 2, VK_HOME, false, true, 1, 2},
      {"frozen: End", 2, 2, VK_END, false, true, 6, 2},
  };
  for (const Case& c : cases) {
    SetUp();
    f->grid->SetAllowAddRows(false);
    StandOn(c.row, c.column);
    ASSERT_EQ(Where(), std::make_pair(c.row, c.column)) << c.what;
    if (c.frozen) {
      source.markedColumn = 1;  // the second source column
      f->grid->SetFrozenColumn(true);
    }
    Key(*f->grid, c.key, c.shift);
    EXPECT_EQ(Where(), std::make_pair(c.wantRow, c.wantColumn)) << c.what;
  }
}

TEST_F(Navigation, DownOnTheLastRowAppendsOnlyWhenAllowed) {
  StandOn(6, 1);
  source.Clear();
  Key(*f->grid, VK_DOWN);
  EXPECT_EQ(source.Count("AppendRow"), 1);
  f->grid->SetAllowAddRows(false);
  source.Clear();
  Key(*f->grid, VK_DOWN);
  EXPECT_EQ(source.Count("AppendRow"), 0);
}

TEST_F(Navigation, MultiSelectGrowsAndShrinksWithShift) {
  f->grid->multiSelect = true;
  Key(*f->grid, VK_DOWN);
  EXPECT_EQ(source.current, 1) << "a fresh selection takes the current row without moving";
  EXPECT_EQ(f->grid->SelectedRowCount(), 1u);
  Key(*f->grid, VK_DOWN, true);
  Key(*f->grid, VK_DOWN, true);
  EXPECT_EQ(f->grid->SelectedRowCount(), 3u);
  Key(*f->grid, VK_UP, true);
  EXPECT_EQ(f->grid->SelectedRowCount(), 2u) << "moving back toward the anchor deselects";
  Key(*f->grid, VK_DOWN);
  EXPECT_EQ(f->grid->SelectedRowCount(), 1u) << "a move without Shift starts again";
  f->grid.reset();
  EXPECT_EQ(source.LiveBookmarks(), 0);
}

TEST_F(Navigation, RowSelectMovesTheOneHighlightedRow) {
  f->grid->rowSelect = true;
  Key(*f->grid, VK_DOWN);
  EXPECT_EQ(source.current, 1);
  ASSERT_EQ(f->grid->SelectedRowCount(), 1u);
  EXPECT_EQ(testing_grid::BookmarkRow(f->grid->SelectedRowAt(0)), 1);
  Key(*f->grid, VK_DOWN);
  ASSERT_EQ(f->grid->SelectedRowCount(), 1u);
  EXPECT_EQ(testing_grid::BookmarkRow(f->grid->SelectedRowAt(0)), 2);
}

TEST_F(Navigation, DraggingARowBorderSizesEveryRow) {
  struct Case {
    int start, by, want;
  };
  for (const Case& c : {Case{17, 10, 27}, Case{17, -10, 15}}) {
    SetUp();
    f->grid->SetRowHeight(c.start);
    CGridHeaderWnd& indicator = f->grid->IndicatorWindow();
    const int border = c.start + 1;  // below the heading row and its line
    indicator.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, border));
    indicator.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, border + c.by));
    indicator.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, border + c.by));
    EXPECT_EQ(f->grid->GetRowHeight(), c.want) << c.by;
  }
}

TEST_F(Navigation, ColumnSizingAndMovingByTheHeadings) {
  CGridHeaderWnd& headings = f->grid->HeadingWindow();
  // The heading window starts at the indicator's right edge (x 20); the
  // first data column's right border lies at 71.
  headings.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(51, 5));
  headings.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(0, 5));
  EXPECT_EQ(f->grid->Columns()[1]->width, 1) << "never narrower than a pixel";
  // Without column moving a heading click makes its column current.
  f->grid->SetAllowColumnMoving(false);
  headings.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(60, 5));
  headings.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(60, 5));
  EXPECT_EQ(f->grid->CurrentColumnIndex(), 3);
  EXPECT_EQ(source.current, 1);
  // A move that would put a column outside the data columns is refused.
  EXPECT_FALSE(f->grid->ExchangeColumns(0, 1));
  EXPECT_FALSE(f->grid->ExchangeColumns(4, 5));
  EXPECT_FALSE(f->grid->ExchangeColumns(1, 3));
  EXPECT_EQ(f->grid->Columns()[1]->sourceColumn, 1);
}

TEST_F(Navigation, AHeadingHeldRightOfTheDataMovesEveryScrollRate) {
  UseTestClock(1000, 0);
  CGridHeaderWnd& headings = f->grid->HeadingWindow();
  // The second data column (heading x 52 to 102) is dragged past the right.
  headings.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(80, 5));
  ASSERT_TRUE(f->grid->ColumnMoving());
  headings.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(275, 5));
  for (int step = 0; step < 4; ++step) {
    AdvanceTestClock(300);
    PumpAll();
  }
  headings.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(275, 5));
  EXPECT_FALSE(f->grid->ColumnMoving());
  const auto& columns = f->grid->Columns();
  ASSERT_EQ(columns.size(), 5u);
  EXPECT_EQ(columns[4]->sourceColumn, 2) << "it went to the last place and no further";
  EXPECT_EQ(columns[2]->sourceColumn, 3);
  UseRealClock();
}

}  // namespace
}  // namespace vorn
