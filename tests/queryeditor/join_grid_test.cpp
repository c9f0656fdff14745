// The join grid over the object manager: a pair typed on "<Create a new
// join>" makes the join and shows it, the outer-join boxes follow the join
// shown, deleting the only pair asks about the join, and a field the
// statement does not know is refused with its text.
#include <gtest/gtest.h>

#include "host/os/message_queue.h"
#include "queryeditor/grids/join_grid.h"
#include "tests/queryeditor/manager_fixture.h"

namespace vorn::queryeditor {
namespace {

struct OuterBox : ICheckBoxView {
  bool on = false, enabled = true;
  std::function<void()> click;
  bool Checked() override { return on; }
  void SetChecked(bool checked) override { on = checked; }
  void SetOnClick(std::function<void()> handler) override { click = std::move(handler); }
  void SetEnabled(bool e) override { enabled = e; }
};

class JoinGridTest : public ObjectManagerTest {
 protected:
  void SetUp() override {
    ObjectManagerTest::SetUp();
    grid_ = std::make_unique<TJoinGrid>(manager_.get());
    grid_->CreateGrid(host_, RECT{0, 300, 600, 500});
    grid_->hObjMgr = manager_->Handle();
    manager_->JoinGrid = grid_.get();
    manager_->SetLeftOuter(&left_);
    manager_->SetRightOuter(&right_);
  }
  void TearDown() override {
    manager_->JoinGrid = nullptr;
    grid_.reset();
    ObjectManagerTest::TearDown();
  }
  void Type(int row, int cell, const std::string& text) { TypeIntoCell(*grid_, row, cell, text); }
  std::string Cell(int row, int cell) {
    TGridCell* c = grid_->CellAt(grid_->RowAt(row), cell);
    return c ? c->Text : "<none>";
  }
  std::unique_ptr<TJoinGrid> grid_;
  OuterBox left_, right_;
};

TEST_F(JoinGridTest, APairTypedOnTheNewJoinEntryMakesTheJoin) {
  ASSERT_NE(manager_->AddTable(&database_, "MY SALES", "customer"), nullptr);
  ASSERT_NE(manager_->AddTable(&database_, "MY SALES", "orders"), nullptr);
  grid_->ShowJoinInGrid(nullptr);
  EXPECT_FALSE(left_.enabled);
  EXPECT_FALSE(right_.enabled);
  Type(1, 0, "Customer.ID");
  Type(1, 2, "Orders.CUSTID");
  ASSERT_EQ(manager_->Panel().joins().size(), 1u);
  TdmJoin* join = manager_->Panel().joins()[0];
  EXPECT_EQ(grid_->ShownJoin(), join);
  EXPECT_EQ(Cell(1, 0), "Customer.ID");
  EXPECT_EQ(Cell(1, 1), "=");
  EXPECT_EQ(Cell(1, 2), "Orders.CUSTID");
  EXPECT_TRUE(left_.enabled);
  EXPECT_EQ(grid_->SelectorItems()[static_cast<size_t>(grid_->SelectorIndex())].join, join);
  EXPECT_EQ(Sql(), "SELECT * FROM customer Customer INNER JOIN orders Orders ON Customer.ID = Orders.CUSTID");

  // The operator of a stored pair changes in place.
  Type(1, 1, ">=");
  EXPECT_EQ(Sql(), "SELECT * FROM customer Customer INNER JOIN orders Orders ON Customer.ID >= Orders.CUSTID");
  // Deleting the only pair asks; No keeps the empty join shown.
  PushModalAnswer(u"box 7");
  testing::internal::CaptureStderr();
  grid_->FocusGridCell(0, 1, true, false);
  grid_->DeleteGridRow(1);
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("No more fields in join"), std::string::npos) << log;
  ASSERT_EQ(manager_->Panel().joins().size(), 1u);
  EXPECT_EQ(grid_->ShownJoin(), join);
  EXPECT_EQ(join->PairCount(), 0);
}

TEST_F(JoinGridTest, AFieldTheStatementDoesNotKnowIsRefused) {
  ASSERT_NE(manager_->AddTable(&database_, "MY SALES", "customer"), nullptr);
  ASSERT_NE(manager_->AddTable(&database_, "MY SALES", "orders"), nullptr);
  grid_->ShowJoinInGrid(nullptr);
  Type(1, 0, "Customer.NOSUCH");
  testing::internal::CaptureStderr();
  Type(1, 2, "Orders.CUSTID");
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("You may need to use quotes.: Customer.NOSUCH"), std::string::npos) << log;
  EXPECT_TRUE(manager_->Panel().joins().empty());
  EXPECT_FALSE(grid_->RowAt(1)->Valid);
}

}  // namespace
}  // namespace vorn::queryeditor
