// The Sorting and Grouping pages over the object manager: moves that would
// leave the list send nothing, a direction change keeps the selection,
// removals send positions that remove exactly the selected entries, and
// aggregates are never offered for grouping.
#include <gtest/gtest.h>

#include "host/os/controls.h"
#include "host/os/message_queue.h"
#include "queryeditor/grids/order_panels.h"
#include "tests/queryeditor/manager_fixture.h"

namespace vorn::queryeditor {
namespace {

// Wires two panels to the manager in both directions: a press reaches the manager's window through
// hObjMgr, and the manager finds the panels through its two panel pointers.
class OrderPanelsTest : public ObjectManagerTest {
 protected:
  void SetUp() override {
    ObjectManagerTest::SetUp();
    order_.Create(host_, RECT{0, 300, 600, 420});
    group_.Create(host_, RECT{0, 420, 600, 560});
    order_.hObjMgr = group_.hObjMgr = manager_->Handle();
    manager_->OrderByPanel = &order_;
    manager_->GroupByPanel = &group_;
  }
  // The panels belong to this fixture, so the manager's pointers to them are cleared before the
  // base teardown runs.
  void TearDown() override {
    manager_->OrderByPanel = manager_->GroupByPanel = nullptr;
    ObjectManagerTest::TearDown();
  }
  TOrderByPanel order_{nullptr};
  TGroupByPanel group_{nullptr};
};

TEST_F(OrderPanelsTest, SortEntriesMoveAndTurn) {
  ASSERT_TRUE(manager_->LoadSQL(&database_, "SELECT c.ID, c.NAME FROM customer c ORDER BY c.ID, c.NAME"));
  manager_->SetPage(4);
  manager_->RefreshOrderByPanel();
  EXPECT_EQ(order_.PositionList(), (std::vector<std::string>{"c.ID\tAscending", "c.NAME\tAscending"}));
  gModified = 0;
  // Entry 0 has no place above it and entry 1, the last of two, none below, so gModified stays at
  // the 0 set above.
  order_.Select(kPanelPositions, {0});
  order_.Press(kPanelMoveUp);
  order_.Select(kPanelPositions, {1});
  order_.Press(kPanelMoveDown);
  EXPECT_EQ(gModified, 0);
  order_.Select(kPanelPositions, {0, 1});
  order_.Press(kPanelDescending);
  EXPECT_EQ(order_.PositionList(), (std::vector<std::string>{"c.ID\tDescending", "c.NAME\tDescending"}));
  EXPECT_EQ(order_.Selected(kPanelPositions), (std::vector<int>{0, 1}));
  EXPECT_EQ(Sql(), "SELECT c.ID, c.NAME FROM customer c ORDER BY c.ID DESC, c.NAME DESC");
  order_.Select(kPanelPositions, {1});
  order_.Press(kPanelMoveUp);
  EXPECT_EQ(Sql(), "SELECT c.ID, c.NAME FROM customer c ORDER BY c.NAME DESC, c.ID DESC");
  // The selection follows the moved entry from 1 to 0, so the Remove below takes c.NAME without a
  // new Select.
  EXPECT_EQ(order_.Selected(kPanelPositions), (std::vector<int>{0}));
  order_.Press(kPanelRemove);
  EXPECT_EQ(Sql(), "SELECT c.ID, c.NAME FROM customer c ORDER BY c.ID DESC");
  EXPECT_EQ(order_.ProjectorList(), (std::vector<std::string>{"c.NAME"}));
  order_.Select(kPanelProjectors, {0});
  order_.Press(kPanelAdd);
  // The entry comes back last and ascending: the DESC it had before its removal is not remembered.
  EXPECT_EQ(Sql(), "SELECT c.ID, c.NAME FROM customer c ORDER BY c.ID DESC, c.NAME");
}

TEST_F(OrderPanelsTest, GroupEntriesComeAndGo) {
  ASSERT_TRUE(manager_->LoadSQL(&database_, "SELECT o.CUSTID, o.ONO, o.TOTAL, COUNT(o.ONO) AS N FROM orders o "
                                           "GROUP BY o.CUSTID, o.ONO, o.TOTAL"));
  manager_->SetPage(2);
  manager_->RefreshGroupByPanel();
  EXPECT_EQ(group_.PositionList(), (std::vector<std::string>{"o.CUSTID", "o.ONO", "o.TOTAL"}));
  EXPECT_TRUE(group_.ProjectorList().empty());
  // Two entries go in one press. They stand at 2 and 3 counted from one, but once o.ONO is gone
  // o.TOTAL stands at 2, so an unadjusted 3 would miss it.
  group_.Select(kPanelPositions, {1, 2});
  group_.Press(kPanelRemove);
  EXPECT_EQ(Sql(), "SELECT o.CUSTID, o.ONO, o.TOTAL, COUNT(o.ONO) AS N FROM orders o GROUP BY o.CUSTID");
  // The aggregate is never offered.
  EXPECT_EQ(group_.ProjectorList(), (std::vector<std::string>{"o.ONO", "o.TOTAL"}));
  // A press in the group list clears the projector list's selection.
  group_.Select(kPanelProjectors, {0});
  EXPECT_TRUE(IsWindowEnabled(group_.Item(kPanelAdd)));
  // Real mouse messages are sent because the clearing answers a press; Add is then disabled, as it
  // has no projector left to work on.
  SendMessageW(group_.Item(kPanelPositions), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  SendMessageW(group_.Item(kPanelPositions), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  EXPECT_TRUE(group_.Selected(kPanelProjectors).empty());
  EXPECT_FALSE(IsWindowEnabled(group_.Item(kPanelAdd)));
  // Both projectors are added in list order, which restores the grouping the test began with.
  group_.Select(kPanelProjectors, {0, 1});
  group_.Press(kPanelAdd);
  EXPECT_EQ(Sql(), "SELECT o.CUSTID, o.ONO, o.TOTAL, COUNT(o.ONO) AS N FROM orders o GROUP BY o.CUSTID, o.ONO, o.TOTAL");
}

}  // namespace
}  // namespace vorn::queryeditor
