// The control-order dialog over a test order: Up on the first row and Down
// on the last change nothing; a display change counts as a change; a row
// dropped on the row below it stays, one dropped further down moves there;
// an empty order opens no dialog; the modal script confirms a move.
#include <string>
#include <utility>
#include <vector>

#include "design/properties/zorder_dialog.h"
#include "tests/design/dialogs/kit_fixture.h"

namespace vorn::kit_tests {
namespace {

struct TestOrder : IZOrder {
  std::vector<std::u16string> names{u"FIRST", u"SECOND", u"THIRD"}, texts{u"", u"", u"Three"};
  std::vector<std::pair<int, int>> moves;
  int current = 1, byRows = 0, byColumns = 0;
  std::u16string shown;
  int Count() override { return static_cast<int>(names.size()); }
  const std::u16string& ItemText(int i, bool nameOnly) override {
    shown = nameOnly || texts[static_cast<size_t>(i)].empty() ? names[static_cast<size_t>(i)]
                                                               : texts[static_cast<size_t>(i)];
    return shown;
  }
  bool IsCurrent(int i) override { return i == current; }
  int SetCurrent(int i) override { return current = i, 1; }
  int Move(int from, int to) override {
    moves.emplace_back(from, to);
    auto name = names[static_cast<size_t>(from)];
    auto text = texts[static_cast<size_t>(from)];
    names.erase(names.begin() + from);
    texts.erase(texts.begin() + from);
    names.insert(names.begin() + to, name);
    texts.insert(texts.begin() + to, text);
    return 1;
  }
  void OrderByColumns() override { ++byColumns; }
  void OrderByRows() override { ++byRows; }
};

struct ZOrderDialogTest : KitFixture {
  TestOrder order;
  std::vector<std::u16string> Rows(CZOrderDialog& d) {
    std::vector<std::u16string> rows;
    for (int i = 0; i < d.list.GetCount(); ++i) rows.push_back(d.list.GetText(i));
    return rows;
  }
  POINT RowPoint(CZOrderDialog& d, int row) {
    RECT r{};
    d.list.SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
};

TEST_F(ZOrderDialogTest, TheEndRowsStayAndADisplayChangeCounts) {
  CZOrderDialog d(&order, frame);
  ASSERT_TRUE(d.CreateModeless(frame));
  dialog = d.hwnd;
  EXPECT_EQ(d.list.GetCurSel(), 1) << "the surface's current control";
  EXPECT_EQ(IsDlgButtonChecked(dialog, kZOrderNames), static_cast<UINT>(BST_CHECKED));
  d.list.SetCurSel(0);
  d.SendMessage(WM_COMMAND, kZOrderUp);
  d.list.SetCurSel(2);
  d.SendMessage(WM_COMMAND, kZOrderDown);
  EXPECT_TRUE(order.moves.empty());
  EXPECT_FALSE(d.Changed());
  // Texts, where a control has one, then names again: a change all the same.
  CheckRadioButton(dialog, kZOrderNames, kZOrderTexts, kZOrderTexts);
  d.SendMessage(WM_COMMAND, kZOrderTexts);
  EXPECT_EQ(Rows(d), (std::vector<std::u16string>{u"FIRST", u"SECOND", u"Three"}));
  d.SendMessage(WM_COMMAND, kZOrderNames);
  EXPECT_EQ(Rows(d), (std::vector<std::u16string>{u"FIRST", u"SECOND", u"THIRD"}));
  EXPECT_TRUE(d.Changed());
  EXPECT_TRUE(order.moves.empty());
  // By rows asks the surface and shows its order anew.
  d.SendMessage(WM_COMMAND, kZOrderByRows);
  d.SendMessage(WM_COMMAND, kZOrderByColumns);
  EXPECT_EQ(order.byRows, 1);
  EXPECT_EQ(order.byColumns, 1);
  d.DestroyWindow();
}

TEST_F(ZOrderDialogTest, ADropOnTheRowBelowStaysFurtherDownMoves) {
  CZOrderDialog d(&order, frame);
  ASSERT_TRUE(d.CreateModeless(frame));
  dialog = d.hwnd;
  d.list.Dropped(0, RowPoint(d, 1));
  EXPECT_TRUE(order.moves.empty());
  EXPECT_FALSE(d.Changed());
  d.list.Dropped(0, RowPoint(d, 2));
  EXPECT_EQ(order.moves, (std::vector<std::pair<int, int>>{{0, 2}}));
  EXPECT_EQ(Rows(d), (std::vector<std::u16string>{u"SECOND", u"THIRD", u"FIRST"}));
  EXPECT_EQ(d.list.GetCurSel(), 2);
  // A drag with the mouse: the pressed row over the first row moves up.
  ShowWindow(dialog, SW_SHOW);
  RECT r{};
  GetWindowRect(d.list.hwnd, &r);
  const POINT from = RowPoint(d, 2), to = RowPoint(d, 0);
  InjectMouseMove(r.left + from.x, r.top + from.y);
  Pump();
  InjectMouseButton(0, true, r.left + from.x, r.top + from.y);
  Pump();
  EXPECT_TRUE(d.list.IsDragging());
  InjectMouseMove(r.left + to.x, r.top + to.y);
  Pump();
  EXPECT_EQ(d.list.InsertMark(), 0) << "the mark before the row under the mouse";
  InjectMouseButton(0, false, r.left + to.x, r.top + to.y);
  Pump();
  EXPECT_FALSE(d.list.IsDragging());
  EXPECT_EQ(d.list.InsertMark(), -1);
  EXPECT_EQ(Rows(d), (std::vector<std::u16string>{u"FIRST", u"SECOND", u"THIRD"}));
  d.DestroyWindow();
}

TEST_F(ZOrderDialogTest, TheLauncherAnswersTrueOnlyForAConfirmedChange) {
  TestOrder empty;
  empty.names.clear();
  empty.texts.clear();
  PushModalAnswer(u"dialog 1");
  EXPECT_FALSE(RunZOrderDialog(&empty, frameHandle)) << "no control: no dialog";
  EXPECT_FALSE(RunZOrderDialog(nullptr, frameHandle));
  // The answer pushed above is still there: OK without a change.
  EXPECT_FALSE(RunZOrderDialog(&order, frameHandle));
  PushModalAnswer(u"dialog 2 202#2 !200");
  EXPECT_FALSE(RunZOrderDialog(&order, frameHandle)) << "cancelled";
  order.moves.clear();
  PushModalAnswer(u"dialog 1 202#2 !200");
  EXPECT_TRUE(RunZOrderDialog(&order, frameHandle));
  EXPECT_EQ(order.moves, (std::vector<std::pair<int, int>>{{2, 1}}));
}

}  // namespace
}  // namespace vorn::kit_tests
