// The where and having grids over the object manager: rows that change
// shape with their operator, emptied conditions leaving the query, rows
// grouped into a sub-level under the derived block operator, drilling in
// and out, and the block operator after a reset.
#include <gtest/gtest.h>

#include "host/os/message_queue.h"
#include "host/os/snapshot.h"
#include "host/os/window_tree.h"
#include "queryeditor/grids/nested_grid.h"
#include "tests/queryeditor/manager_fixture.h"

namespace vorn::queryeditor {
namespace {

class NestedGridTest : public ObjectManagerTest {
 protected:
  void SetUp() override {
    ObjectManagerTest::SetUp();
    where_ = std::make_unique<TWhereGrid>(manager_.get());
    where_->CreateGrid(host_, RECT{0, 300, 700, 500});
    where_->hObjMgr = manager_->Handle();
    having_ = std::make_unique<THavingGrid>(manager_.get());
    having_->CreateGrid(host_, RECT{0, 500, 700, 600});
    having_->hObjMgr = manager_->Handle();
    manager_->WhereGrid = where_.get();
    manager_->HavingGrid = having_.get();
  }
  void TearDown() override {
    manager_->WhereGrid = manager_->HavingGrid = nullptr;
    where_.reset();
    having_.reset();
    ObjectManagerTest::TearDown();
  }
  void Type(TNestedGrid& grid, int row, int cell, const std::string& text) { TypeIntoCell(grid, row, cell, text); }
  std::vector<std::string> Cells(TNestedGrid& grid, int row) {
    std::vector<std::string> texts;
    if (TGridRow* r = grid.RowAt(row))
      for (const TGridCell& c : r->Cells) texts.push_back(c.Text);
    return texts;
  }
  // Black pixels in the drill mark's strip of a column-0 cell, as painted.
  int MarkPixels(TNestedGrid& grid, int row) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    InvalidateRect(grid.Handle(), nullptr, kTrue);
    UpdateWindow(grid.Handle());
    const RECT cell = grid.CellRect(0, row);
    POINT corner{cell.right - 10, cell.top};
    MapWindowPoints(grid.Handle(), host_, &corner, 1);
    int black = 0;
    for (int y = 0; y < cell.bottom - cell.top; ++y)
      for (int x = 0; x < 10; ++x) black += WindowPixel(host_, corner.x + x, corner.y + y) == 0;
    return black;
  }
  std::unique_ptr<TWhereGrid> where_;
  std::unique_ptr<THavingGrid> having_;
};

TEST_F(NestedGridTest, RowsTakeTheShapeOfTheirOperator) {
  ASSERT_TRUE(manager_->LoadSQL(&database_, "SELECT c.NAME FROM customer c WHERE c.ID > 1"));
  EXPECT_EQ(Cells(*where_, 1), (std::vector<std::string>{"c.ID", ">", "1"}));
  Type(*where_, 1, 1, "IS NULL");
  EXPECT_EQ(Cells(*where_, 1), (std::vector<std::string>{"c.ID", "IS NULL"}));
  EXPECT_EQ(Sql(), "SELECT c.NAME FROM customer c WHERE c.ID IS NULL");
  Type(*where_, 1, 1, "=");
  EXPECT_EQ(Cells(*where_, 1), (std::vector<std::string>{"c.ID", "=", ""}));
  Type(*where_, 1, 2, "2");
  EXPECT_EQ(Sql(), "SELECT c.NAME FROM customer c WHERE c.ID = 2");
  Type(*where_, 1, 1, "BETWEEN");
  EXPECT_EQ(Cells(*where_, 1), (std::vector<std::string>{"c.ID", "BETWEEN", "2", ""}));
  Type(*where_, 1, 3, "5");
  EXPECT_EQ(Sql(), "SELECT c.NAME FROM customer c WHERE c.ID BETWEEN 2 AND 5");
  // A new condition in the empty last row, then one emptied: it leaves.
  Type(*where_, 2, 0, "c.NAME");
  Type(*where_, 2, 2, "'ANN'");
  EXPECT_EQ(Sql(), "SELECT c.NAME FROM customer c WHERE c.ID BETWEEN 2 AND 5 AND c.NAME = 'ANN'");
  Type(*where_, 2, 2, "");
  EXPECT_EQ(Sql(), "SELECT c.NAME FROM customer c WHERE c.ID BETWEEN 2 AND 5");
}

TEST_F(NestedGridTest, RowsGroupIntoASubLevelAndDrillOutWhenOneIsLeft) {
  ASSERT_TRUE(manager_->LoadSQL(&database_, "SELECT c.NAME FROM customer c WHERE c.ID > 1 AND c.ID < 9 AND c.NAME = 'A'"));
  EXPECT_EQ(where_->BlockOperator(), "ALL");
  where_->SelectRows({1});
  where_->GroupSelectedRows();
  EXPECT_EQ(where_->RowCount(), 5);  // one row alone is not grouped
  where_->SelectRows({1, 2});
  where_->GroupSelectedRows();
  EXPECT_EQ(Sql(), "SELECT c.NAME FROM customer c WHERE c.NAME = 'A' AND (c.ID > 1 OR c.ID < 9)");
  ASSERT_EQ(where_->RowCount(), 4);
  EXPECT_TRUE(where_->RowAt(2)->HasSubLevel);
  // The group row shows the way in, a plain row none; the top level's
  // heading no way out, the sub-level's heading one.
  EXPECT_GT(MarkPixels(*where_, 2), 8);
  EXPECT_EQ(MarkPixels(*where_, 1), 0);
  EXPECT_EQ(MarkPixels(*where_, 0), 0);
  where_->DrillDown(2);
  EXPECT_GT(MarkPixels(*where_, 0), 8);
  EXPECT_EQ(where_->BlockOperator(), "ANY");
  // The grouped conditions come back as the texts they were grouped as.
  EXPECT_EQ(Cells(*where_, 1), (std::vector<std::string>{"c.ID > 1"}));
  EXPECT_EQ(where_->MenuItemState("Drill &Out"), kMenuVisible);
  // A group row cannot change its type.
  where_->DrillOut();
  where_->FocusGridCell(0, 2, true, false);
  testing::internal::CaptureStderr();
  where_->MenuItemClick("Simple &Equation");
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("Nested expression cannot be converted."), std::string::npos) << log;
  // Deleting all but one condition of the sub-level goes back up.
  where_->DrillDown(2);
  where_->FocusGridCell(0, 1, true, false);
  where_->DeleteGridRow(1);
  EXPECT_EQ(where_->BlockOperator(), "ALL");
  EXPECT_EQ(Sql(), "SELECT c.NAME FROM customer c WHERE c.NAME = 'A' AND c.ID < 9");
  // After a reset the where combo shows ALL again.
  manager_->ResetQuery();
  EXPECT_EQ(where_->BlockOperator(), "ALL");
}

TEST_F(NestedGridTest, HavingRowsAndTheirBetweenShape) {
  ASSERT_TRUE(manager_->LoadSQL(&database_, "SELECT o.CUSTID, COUNT(o.ONO) AS N FROM orders o GROUP BY o.CUSTID "
                                           "HAVING COUNT(o.ONO) > 1"));
  EXPECT_EQ(Cells(*having_, 1), (std::vector<std::string>{"COUNT", "o.ONO", ">", "1"}));
  Type(*having_, 1, 2, "BETWEEN");
  ASSERT_EQ(Cells(*having_, 1).size(), 5u);
  Type(*having_, 1, 4, "3");
  EXPECT_EQ(Sql(), "SELECT o.CUSTID, COUNT(o.ONO) AS N FROM orders o GROUP BY o.CUSTID HAVING COUNT(o.ONO) BETWEEN 1 AND 3");
}

}  // namespace
}  // namespace vorn::queryeditor
