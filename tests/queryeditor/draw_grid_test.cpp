// The query editor's draw grid: the current cell and its errors, the
// in-place editor loaded for a cell and written back when it moves on,
// cells that refuse to become current, Tab's moves and the cell rectangles.
#include <gtest/gtest.h>

#include <map>

#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"
#include "queryeditor/grids/draw_grid.h"
#include "tests/controls/test_parent.h"

namespace vorn::queryeditor {
namespace {

LRESULT ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

class TextGrid : public TDrawGrid {
 public:
  std::map<std::pair<int, int>, std::string> cells;
  std::string GetEditText(int col, int row) override { return cells[{col, row}]; }
  void SetEditText(int col, int row, const std::string& text) override { cells[{col, row}] = text; }
};

class DrawGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    parent_ = testing_windows::MakeTestParent(u"DrawGridParent", &ParentProc, 500, 300);
    grid_.Create(parent_, RECT{0, 0, 400, 200});
  }
  void TearDown() override { DestroyWindow(parent_); }
  HWND parent_ = nullptr;
  TextGrid grid_;
};

TEST_F(DrawGridTest, CurrentCellAndItsErrors) {
  EXPECT_EQ(grid_.ColCount(), 5);
  EXPECT_EQ(grid_.RowCount(), 5);
  EXPECT_EQ(grid_.Col(), 1);
  EXPECT_EQ(grid_.Row(), 1);
  const struct {
    int col, row;
  } outside[] = {{5, 1}, {1, 5}, {-1, 1}, {1, -1}};
  for (const auto& o : outside) {
    try {
      grid_.SetCurrentCell(o.col, o.row, true, true);
      ADD_FAILURE() << o.col << "," << o.row;
    } catch (const EInvalidGridOperation& e) {
      EXPECT_STREQ(e.what(), "Grid index out of range");
    }
  }
  EXPECT_THROW(grid_.SetColCount(1), EInvalidGridOperation);
  EXPECT_THROW(grid_.SetRowCount(1), EInvalidGridOperation);
  // A cell that refuses leaves the current cell where it was.
  grid_.OnSelectCell = [](int col, int) { return col != 3; };
  grid_.SetCurrentCell(3, 2, true, true);
  EXPECT_EQ(grid_.Col(), 1);
  grid_.SetCurrentCell(2, 2, true, true);
  EXPECT_EQ(grid_.Col(), 2);
  EXPECT_EQ(grid_.Row(), 2);
  // Cells follow their widths and one line each.
  const RECT r = grid_.CellRect(2, 1);
  EXPECT_EQ(r.left, 2 * (64 + 1));
  EXPECT_EQ(r.top, 24 + 1);
  EXPECT_EQ(r.right - r.left, 64);
}

TEST_F(DrawGridTest, TheEditorIsLoadedForACellAndWritesItBack) {
  grid_.Options |= goEditing | goAlwaysShowEditor | goTabs;
  grid_.EditorMode = true;
  grid_.cells[{2, 1}] = "NAME";
  int clicks = 0;
  grid_.OnClick = [&] { ++clicks; };
  grid_.GoToCell(2, 1, true);
  ASSERT_NE(grid_.Editor(), nullptr);
  EXPECT_EQ(grid_.Editor()->Text(), "NAME");
  EXPECT_TRUE(grid_.Editor()->Visible());
  EXPECT_EQ(grid_.LoadedCell().x, 2);
  EXPECT_EQ(clicks, 1);
  RECT e{};
  GetWindowRect(grid_.Editor()->Handle(), &e);
  POINT at{e.left, e.top};
  ScreenToClient(grid_.Handle(), &at);
  EXPECT_EQ(at.x, grid_.CellRect(2, 1).left);
  grid_.Editor()->SetText("CITY");
  // Tab goes to the next cell; the old one takes the editor's text.
  SendMessageW(grid_.Handle(), WM_KEYDOWN, VK_TAB, 0);
  EXPECT_EQ(grid_.Col(), 3);
  EXPECT_EQ(grid_.cells[(std::pair<int, int>{2, 1})], "CITY");
  EXPECT_EQ(grid_.LoadedCell().x, 3);
  // From the last column Tab wraps to the first cell of the next row.
  grid_.GoToCell(4, 1, true);
  SendMessageW(grid_.Handle(), WM_KEYDOWN, VK_TAB, 0);
  EXPECT_EQ(grid_.Col(), 1);
  EXPECT_EQ(grid_.Row(), 2);
  // Hiding with no cell loaded writes nothing; without always-show the
  // editor stays hidden when the grid takes the focus back.
  grid_.Options &= ~goAlwaysShowEditor;
  grid_.HideCellEditor();
  const size_t before = grid_.cells.size();
  grid_.HideCellEditor();
  EXPECT_EQ(grid_.cells.size(), before);
  EXPECT_FALSE(grid_.Editor()->Visible());
}

}  // namespace
}  // namespace vorn::queryeditor
