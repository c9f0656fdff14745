// The select grid over the object manager: rows loaded from the
// projectors, stores and deletes through GQM_SELECTROW, the empty last row,
// row types switched from the popup menu, Tab at the grid's end, the
// header following the row under the cursor, and the cells' widths.
#include <gtest/gtest.h>

#include "host/os/message_queue.h"
#include "queryeditor/grids/select_grid.h"
#include "tests/queryeditor/manager_fixture.h"

namespace vorn::queryeditor {
namespace {

struct RecordingCheck : ICheckBoxView {
  bool on = false;
  bool Checked() override { return on; }
  void SetChecked(bool checked) override { on = checked; }
  void SetOnClick(std::function<void()>) override {}
};

class SelectGridTest : public ObjectManagerTest {
 protected:
  void SetUp() override {
    ObjectManagerTest::SetUp();
    grid_ = std::make_unique<TSelectGrid>(manager_.get());
    grid_->CreateGrid(host_, RECT{0, 300, 600, 500});
    grid_->hObjMgr = manager_->Handle();
    manager_->ProjectionGrid = grid_.get();
    manager_->DistinctCheckBox = &distinct_;
  }
  void TearDown() override {
    manager_->ProjectionGrid = nullptr;
    grid_.reset();
    ObjectManagerTest::TearDown();
  }
  std::string Cell(int row, int cell) {
    TGridCell* c = grid_->CellAt(grid_->RowAt(row), cell);
    return c ? c->Text : "<none>";
  }
  // The user types `text` into cell `cell` of `row` and leaves it.
  void Type(int row, int cell, const std::string& text) { TypeIntoCell(*grid_, row, cell, text); }
  std::unique_ptr<TSelectGrid> grid_;
  RecordingCheck distinct_;
};

TEST_F(SelectGridTest, RowsFollowTheProjectors) {
  ASSERT_TRUE(manager_->LoadSQL(&database_, "SELECT DISTINCT customer.NAME FROM customer"));
  EXPECT_TRUE(distinct_.on);
  manager_->ResetQuery();
  grid_->LoadFromStatement(&manager_->Statement());
  EXPECT_EQ(grid_->RowCount(), 2);
  EXPECT_TRUE(grid_->RowAt(1)->Unstored);
  EXPECT_FALSE(distinct_.on);

  ASSERT_TRUE(manager_->LoadSQL(&database_, "SELECT c.NAME, o.TOTAL FROM customer c INNER JOIN orders o ON c.ID = o.CUSTID"));
  ASSERT_EQ(grid_->RowCount(), 4);
  EXPECT_EQ(Cell(1, 1), "c.NAME");
  EXPECT_EQ(Cell(2, 1), "o.TOTAL");
  EXPECT_FALSE(grid_->RowAt(2)->Unstored);
  EXPECT_TRUE(grid_->RowAt(3)->Unstored);

  // Another field for a stored row goes without the old output name.
  Type(1, 0, "WHO");
  EXPECT_EQ(Sql(), "SELECT c.NAME AS WHO, o.TOTAL FROM customer c INNER JOIN orders o ON c.ID = o.CUSTID");
  Type(1, 1, "c.ID");
  EXPECT_EQ(Sql(), "SELECT c.ID, o.TOTAL FROM customer c INNER JOIN orders o ON c.ID = o.CUSTID");
  EXPECT_EQ(Cell(1, 1), "c.ID");

  // The empty last row: a new field stored there appends another.
  Type(3, 1, "c.NAME");
  EXPECT_EQ(grid_->RowCount(), 5);
  EXPECT_EQ(Sql(), "SELECT c.ID, o.TOTAL, c.NAME FROM customer c INNER JOIN orders o ON c.ID = o.CUSTID");
  // A row refused stays red and unstored with its texts.
  Type(4, 1, "(c.ID");
  EXPECT_FALSE(grid_->RowAt(4)->Valid);
  EXPECT_TRUE(grid_->RowAt(4)->Unstored);
  EXPECT_EQ(Cell(4, 1), "(c.ID");

  // A row whose cells are all emptied is deleted when it is left; the last
  // row only resets.
  for (TGridCell& c : grid_->RowAt(2)->Cells) c.Text.clear();
  EXPECT_FALSE(grid_->CommitRow(2));
  EXPECT_EQ(Sql(), "SELECT c.ID, c.NAME FROM customer c INNER JOIN orders o ON c.ID = o.CUSTID");
  grid_->FocusGridCell(0, grid_->RowCount() - 1, true, false);
  const int rows = grid_->RowCount();
  grid_->DeleteGridRow(grid_->Row());
  EXPECT_EQ(grid_->RowCount(), rows);
}

TEST_F(SelectGridTest, RowTypesTheHeaderTabAndWidths) {
  ASSERT_TRUE(manager_->LoadSQL(&database_, "SELECT c.NAME FROM customer c"));
  // Switching a stored field row to a summary reloads it for that layout
  // and clears the output name.
  grid_->FocusGridCell(0, 1, true, false);
  grid_->MenuItemClick("&Summary");
  ASSERT_EQ(grid_->RowAt(1)->Cells.size(), 3u);
  EXPECT_EQ(Cell(1, 0), "");
  EXPECT_EQ(grid_->MenuItemState("&Summary"), kMenuChecked);
  EXPECT_EQ(grid_->MenuItemState("&Field"), kMenuUnchecked);
  Type(1, 1, "COUNT");
  Type(1, 2, "c.NAME");
  EXPECT_EQ(Sql(), "SELECT COUNT(c.NAME) FROM customer c");
  // The header shows the captions of the row under the cursor.
  EXPECT_EQ(grid_->RowAt(1)->Cells[1].Caption, "Summary");
  // Tab from the last cell of the unstored last row goes to row 1.
  grid_->FocusGridCell(1, 2, true, false);
  SendMessageW(grid_->Handle(), WM_KEYDOWN, VK_TAB, 0);
  EXPECT_EQ(grid_->Row(), 1);
  EXPECT_EQ(grid_->CurrentCellIndex(), 0);
  // Cells keep within their bounds; the last takes the rest of the row.
  const TGridRow* r = grid_->RowAt(1);
  EXPECT_EQ(r->Cells[1].Width, 100);  // 20 % of the column is above the summary cell's maximum
  EXPECT_GE(r->Cells[0].Width, 60);
  EXPECT_EQ(r->Cells[2].Left, r->Cells[1].Right + 1);
  RECT client{};
  GetClientRect(grid_->Handle(), &client);
  EXPECT_EQ(r->Cells[2].Right, static_cast<int>(client.right) - 3);  // one pixel a cell for its line
  EXPECT_EQ(PickListItems(kPickSummaries, manager_.get()).front(), "SUM");
  EXPECT_EQ(PickListItems(kPickFields, manager_.get()), (std::vector<std::string>{"c.ID", "c.NAME"}));
}

}  // namespace
}  // namespace vorn::queryeditor

namespace vorn::queryeditor {
namespace {

// A row pressed in the fixed column and released over another moves there;
// released below the empty last row it goes to the end of the stored rows.
TEST_F(SelectGridTest, RowsDraggedInTheFixedColumnMove) {
  ASSERT_TRUE(manager_->LoadSQL(&database_, "SELECT c.NAME, o.TOTAL, c.ID FROM customer c, orders o"));
  ASSERT_EQ(grid_->RowCount(), 5);
  auto drag = [&](int from, POINT to) {
    const RECT source = grid_->CellRect(0, from);
    SendMessageW(grid_->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(source.left + 5, source.top + 5));
    SendMessageW(grid_->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
  };
  const RECT third = grid_->CellRect(0, 3);
  drag(1, POINT{third.left + 5, third.top + 5});
  EXPECT_EQ(Sql(), "SELECT o.TOTAL, c.ID, c.NAME FROM customer c, orders o");
  RECT client{};
  GetClientRect(grid_->Handle(), &client);
  drag(1, POINT{5, client.bottom - 2});
  EXPECT_EQ(Sql(), "SELECT c.ID, c.NAME, o.TOTAL FROM customer c, orders o");
  // The empty row itself does not move.
  drag(4, POINT{third.left + 5, third.top + 5});
  EXPECT_EQ(Sql(), "SELECT c.ID, c.NAME, o.TOTAL FROM customer c, orders o");
}

}  // namespace
}  // namespace vorn::queryeditor
