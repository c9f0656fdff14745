// The query object manager driven by its messages, with the data-model
// panel's table windows and join lines as real windows of the headless
// layer: loading SQL into views, projecting and unprojecting fields,
// removing tables, joins drawn and merged, join-grid rows, aliases, the
// "Incomplete SQL" dialog and the hit band of a join line.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>

#include "host/os/controls.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/modal_answers.h"
#include "host/os/nonclient.h"
#include "host/os/paths.h"
#include "host/os/window_tree.h"
#include "queryeditor/dm_join.h"
#include "queryeditor/dm_panel.h"
#include "queryeditor/dm_table.h"
#include "queryeditor/object_manager.h"
#include "queryeditor/query_levels.h"
#include "tests/controls/test_parent.h"
#include "tests/golden_png.h"
#include "tests/queryeditor/manager_fixture.h"

namespace vorn::queryeditor {
namespace {

const char* const kJoined =
    "SELECT c.NAME, o.TOTAL FROM customer c INNER JOIN orders o ON c.ID = o.CUSTID WHERE o.TOTAL > 100";

TEST_F(ObjectManagerTest, LoadedQueryBuildsViewsAndFollowsFieldChecks) {
  ASSERT_TRUE(manager_->LoadSQL(&database_, kJoined));
  TDataModelPanel& panel = manager_->Panel();
  ASSERT_EQ(panel.tablelist().size(), 2u);
  ASSERT_EQ(panel.joins().size(), 1u);
  EXPECT_EQ(panel.joins()[0]->PairCount(), 1);
  EXPECT_EQ(manager_->NProjectors(), 2);
  EXPECT_TRUE(pages_.visible);
  EXPECT_EQ(panel.JoinCaptions().back().text, kCreateNewJoin);
  EXPECT_EQ(panel.JoinCaptions().front().text, "c <--> o");
  // Each table window's alias edit went to the host.
  EXPECT_EQ(gRegistered.size(), 2u);
  TdmTable* c = Table("c");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->Bounds().left, 30);
  EXPECT_EQ(c->Bounds().top, 30);
  EXPECT_EQ(c->FieldList().NumChecked(), 1);
  EXPECT_EQ(c->TableCheck(), kCheckGrayed);
  const std::string loaded = Sql();
  EXPECT_EQ(loaded, "SELECT c.NAME, o.TOTAL FROM customer c INNER JOIN orders o ON c.ID = o.CUSTID WHERE o.TOTAL > 100");

  gModified = 0;
  TFieldCheckInfo name = Info(c, "NAME");
  EXPECT_EQ(Send(GQM_UNPROJECTFIELD, reinterpret_cast<WPARAM>(&name), reinterpret_cast<LPARAM>(c)), 0);
  EXPECT_EQ(Sql(), "SELECT o.TOTAL FROM customer c INNER JOIN orders o ON c.ID = o.CUSTID WHERE o.TOTAL > 100");
  EXPECT_EQ(gModified, 1);
  EXPECT_EQ(c->FieldList().NumChecked(), 0);
  EXPECT_EQ(c->TableCheck(), kCheckUnchecked);
  name = Info(c, "NAME");
  EXPECT_EQ(Send(GQM_PROJECTFIELD, reinterpret_cast<WPARAM>(&name), reinterpret_cast<LPARAM>(c)), 0);
  const std::string again = Sql();
  EXPECT_EQ(again, "SELECT o.TOTAL, c.NAME FROM customer c INNER JOIN orders o ON c.ID = o.CUSTID WHERE o.TOTAL > 100");
  EXPECT_EQ(gModified, 2);
  EXPECT_EQ(Answer(again), (std::vector<std::string>{"150.000000|ANN", "300.000000|BOB"}));

  // A click on the table check projects every field, each through its message.
  c->ClickTableCheck();
  EXPECT_EQ(c->TableCheck(), kCheckChecked);
  EXPECT_EQ(manager_->NProjectors(), 3);
}

TEST_F(ObjectManagerTest, EmptyTextsAndTheIncompleteSqlDialog) {
  EXPECT_FALSE(manager_->LoadSQL(&database_, ""));
  EXPECT_TRUE(manager_->Panel().tablelist().empty());
  EXPECT_FALSE(manager_->Modified());
  std::string name, sql;
  manager_->GetSQL(name, sql);
  EXPECT_EQ(sql, "");

  // Nothing valid ever loaded: the dialog offers no revert.
  testing::internal::CaptureStderr();
  // A text that does not parse raises, and the error shows in the dialog.
  const std::string bad = "SELECT nosuch.X FROM nosuch";
  Send(GQM_SETSQL, reinterpret_cast<WPARAM>(bad.c_str()), reinterpret_cast<LPARAM>("MY SALES"));
  std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("Incomplete SQL"), std::string::npos) << log;
  EXPECT_EQ(log.find("Revert to the last valid"), std::string::npos) << log;

  ASSERT_TRUE(manager_->LoadSQL(&database_, "SELECT customer.NAME FROM customer"));
  PushModalAnswer(u"dialog 102");
  testing::internal::CaptureStderr();
  Send(GQM_SETSQL, reinterpret_cast<WPARAM>(bad.c_str()), reinterpret_cast<LPARAM>("MY SALES"));
  log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("Revert to the last valid"), std::string::npos) << log;
  EXPECT_EQ(manager_->LastKnownSQL(), "SELECT customer.NAME FROM customer");
  EXPECT_EQ(Sql(), "SELECT customer.NAME FROM customer");
  EXPECT_EQ(manager_->Panel().tablelist().size(), 1u);
  // An invalid statement answers no text and the first database's name.
  PushModalAnswer(u"dialog 101");
  testing::internal::CaptureStderr();
  Send(GQM_SETSQL, reinterpret_cast<WPARAM>(bad.c_str()), reinterpret_cast<LPARAM>("MY SALES"));
  testing::internal::GetCapturedStderr();
  manager_->GetSQL(name, sql);
  EXPECT_EQ(sql, "");
  EXPECT_EQ(name, "MY SALES");
}

TEST_F(ObjectManagerTest, TablesComeAndGo) {
  TdmTable* first = manager_->AddTable(&database_, "MY SALES", "customer");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->TableAlias(), "Customer");
  EXPECT_EQ(first->Bounds().left, 30);
  TdmTable* second = manager_->AddTable(&database_, "MY SALES", "customer");
  ASSERT_NE(second, nullptr);
  // The first window's alias was its table's name, so it is renamed first
  // and the new one takes the next free number.
  EXPECT_EQ(first->TableAlias(), "Customer_1");
  EXPECT_EQ(second->TableAlias(), "Customer_2");
  // Free room: the second window does not meet the first.
  RECT a = first->Bounds(), b = second->Bounds(), meet{};
  EXPECT_FALSE(IntersectRect(&meet, &a, &b));
  EXPECT_EQ(manager_->FieldNames(), (std::vector<std::string>{"Customer_1.ID", "Customer_1.NAME", "Customer_2.ID",
                                                               "Customer_2.NAME"}));
  manager_->Panel().RemoveTableRequest(second);
  EXPECT_EQ(manager_->FieldNames(), (std::vector<std::string>{"Customer_1.ID", "Customer_1.NAME"}));
  manager_->Panel().RemoveTableRequest(first);
  EXPECT_TRUE(manager_->Panel().tablelist().empty());
  EXPECT_FALSE(pages_.visible);
  EXPECT_FALSE(manager_->Statement().IsValid());
  EXPECT_FALSE(manager_->Modified());
}

// Windows placed below the panel's room are reached by its scroll bar; a
// new window scrolls the panel back to its top first.
TEST_F(ObjectManagerTest, ThePanelScrollsToItsWindows) {
  TDataModelPanel& panel = manager_->Panel();
  for (int i = 0; i < 24; ++i) ASSERT_NE(manager_->AddTable(&database_, "MY SALES", "orders"), nullptr);
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  GetScrollInfo(panel.Handle(), SB_VERT, &info);
  EXPECT_GT(info.nMax + 1, static_cast<int>(info.nPage));
  TdmTable* last = panel.tablelist().back().get();
  const int top = last->Bounds().top;
  SendMessageW(panel.Handle(), WM_VSCROLL, SB_PAGEDOWN, 0);
  EXPECT_GT(panel.ScrollPosition(SB_VERT), 0);
  EXPECT_EQ(last->Bounds().top, top - panel.ScrollPosition(SB_VERT));
  manager_->AddTable(&database_, "MY SALES", "customer");
  EXPECT_EQ(panel.ScrollPosition(SB_VERT), 0);
  EXPECT_EQ(last->Bounds().top, top);
}

TEST_F(ObjectManagerTest, JoinsDrawnMergedAndMadeFromRows) {
  ASSERT_TRUE(manager_->LoadSQL(&database_, kJoined));
  TdmTable* c = Table("c");
  TdmTable* o = Table("o");
  // A join drawn from o to c joins onto the existing c-o join, c's field first.
  EXPECT_TRUE(manager_->Panel().CreateJoinFromDrop(o, c, {"ONO"}, {"ID"}));
  ASSERT_EQ(manager_->Panel().joins().size(), 1u);
  TdmJoin* join = manager_->Panel().joins()[0];
  EXPECT_EQ(join->PairCount(), 2);
  EXPECT_EQ(join->FirstFieldAt(1), "ID");
  EXPECT_EQ(Sql(), "SELECT c.NAME, o.TOTAL FROM customer c INNER JOIN orders o ON c.ID = o.CUSTID AND c.ID = o.ONO "
                   "WHERE o.TOTAL > 100");
  // The join's fields stand first in the lists, in pair order.
  EXPECT_TRUE(join->Selected());
  EXPECT_EQ(o->FieldList().Item(0)->Name, "CUSTID");
  EXPECT_TRUE(o->FieldList().Item(0)->JoinMark);
  EXPECT_EQ(o->FieldList().Item(1)->Name, "ONO");

  // The outer-join boxes set the join's kind from both flags.
  RecordingCheck left, right;
  manager_->SetLeftOuter(&left);
  manager_->SetRightOuter(&right);
  joins_.shown = join;
  left.on = true;
  left.click();
  EXPECT_NE(Sql().find("c LEFT OUTER JOIN orders o"), std::string::npos) << Sql();
  right.on = true;
  right.click();
  EXPECT_NE(Sql().find("c FULL OUTER JOIN orders o"), std::string::npos) << Sql();
  left.on = right.on = false;
  left.click();
  right.click();
  EXPECT_NE(Sql().find("c INNER JOIN orders o"), std::string::npos) << Sql();

  // Deleting the pairs: the last one asks whether the join goes too.
  TJoinRowInfo row{join, 0, {}, kRowActionDelete, 2};
  Send(GQM_JOINROW, 2, reinterpret_cast<LPARAM>(&row));
  EXPECT_EQ(join->PairCount(), 1);
  PushModalAnswer(u"box 6");
  row.Row = 1;
  testing::internal::CaptureStderr();
  Send(GQM_JOINROW, 1, reinterpret_cast<LPARAM>(&row));
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("No more fields in join. Delete the join as well?"), std::string::npos) << log;
  EXPECT_TRUE(manager_->Panel().joins().empty());
  EXPECT_EQ(Sql(), "SELECT c.NAME, o.TOTAL FROM customer c, orders o WHERE o.TOTAL > 100");

  // A join-grid row naming two fields of one table joins two copies of it.
  TJoinRowInfo self{nullptr, 0, {"c.ID", "=", "c.ID"}, kRowActionJoinSet, 1};
  EXPECT_EQ(Send(GQM_JOINROW, 1, reinterpret_cast<LPARAM>(&self)), 0);
  EXPECT_EQ(manager_->Panel().tablelist().size(), 3u);
  ASSERT_EQ(manager_->Panel().joins().size(), 1u);
  EXPECT_EQ(manager_->Panel().joins()[0]->Caption(), "c <--> Customer_1");
}

TEST_F(ObjectManagerTest, AliasesAndTheTableWindowsControls) {
  TdmTable* t = manager_->AddTable(&database_, "MY SALES", "customer");
  ASSERT_NE(t, nullptr);
  gModified = 0;
  // The same alias in other letters sends nothing.
  t->BeginEditAlias();
  SetWindowTextW(t->AliasEdit(), u"CUSTOMER");
  SendMessageW(t->AliasEdit(), EM_SETMODIFY, 1, 0);
  SetFocus(t->Handle());
  EXPECT_EQ(gModified, 0);
  EXPECT_EQ(t->TableAlias(), "Customer");
  // A new alias goes to the manager and into the SQL.
  t->BeginEditAlias();
  SetWindowTextW(t->AliasEdit(), u"cust");
  SendMessageW(t->AliasEdit(), EM_SETMODIFY, 1, 0);
  SetFocus(t->Handle());
  EXPECT_EQ(t->TableAlias(), "Cust");
  EXPECT_GE(gModified, 1);

  // A double click on the table check toggles it once.
  const std::string before = Sql();
  HWND check = GetWindow(t->Handle(), GW_CHILD);
  for (HWND h = check; h; h = GetWindow(h, GW_HWNDNEXT)) {
    char16_t cls[32] = {};
    GetClassNameW(h, cls, 32);
    if (std::u16string_view(cls) == u"TTableCheck") check = h;
  }
  SendMessageW(check, WM_LBUTTONDOWN, MK_LBUTTON, 0);
  SendMessageW(check, WM_LBUTTONUP, 0, 0);
  SendMessageW(check, WM_LBUTTONDBLCLK, MK_LBUTTON, 0);
  SendMessageW(check, WM_LBUTTONUP, 0, 0);
  EXPECT_EQ(t->TableCheck(), kCheckChecked);
  EXPECT_EQ(manager_->NProjectors(), 2);

  // Collapse and expand by the keyboard's Alt+Down.
  EXPECT_TRUE(t->Expanded());
  t->ToggleExpanded();
  EXPECT_FALSE(t->Expanded());
  EXPECT_EQ(t->Bounds().bottom - t->Bounds().top, t->CollapsedHeight());
  EXPECT_EQ(t->CollapseCaption(), u"u");
  t->ToggleExpanded();
  EXPECT_EQ(t->CollapseCaption(), u"t");
  // Sizing snaps to whole rows: more than half a row above them grows.
  RECT r{0, 0, 100, 2 + 22 + 16 * 3 + 9};
  t->AdjustSizing(WMSZ_BOTTOMRIGHT, r);
  EXPECT_EQ(r.right - r.left, t->NormalWidth());
  EXPECT_EQ(r.bottom, 4 * 2 + 16 * 4 + 22);
}

// Select rows: a grouped row edited keeps its group-by place; several
// group-by positions removed at once (given as the sender adjusts them)
// remove exactly those.
TEST_F(ObjectManagerTest, SelectRowsAndGroupingLists) {
  ASSERT_TRUE(manager_->LoadSQL(&database_, "SELECT o.CUSTID, o.ONO, o.TOTAL, COUNT(o.ONO) AS N FROM orders o "
                                           "GROUP BY o.CUSTID, o.ONO, o.TOTAL"));
  TGridRowInfo row{0, {"", "o.ONO"}, kRowActionSet, 1};
  EXPECT_EQ(Send(GQM_SELECTROW, 1, reinterpret_cast<LPARAM>(&row)), 0);
  EXPECT_EQ(Sql(), "SELECT o.ONO, o.ONO, o.TOTAL, COUNT(o.ONO) AS N FROM orders o GROUP BY o.ONO, o.ONO, o.TOTAL");
  // A row the statement refuses fails the store; the list keeps in step.
  TGridRowInfo bad{0, {"", "(o.TOTAL"}, kRowActionSet, 2};
  testing::internal::CaptureStderr();
  EXPECT_EQ(Send(GQM_SELECTROW, 2, reinterpret_cast<LPARAM>(&bad)), -1);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(manager_->NProjectors(), 3);
  EXPECT_EQ(manager_->ProjectorAt(4), nullptr);
  PositionList gone{2, 2};
  Send(GQM_GROUPBYREMOVELIST, reinterpret_cast<WPARAM>(&gone), 0);
  EXPECT_EQ(Sql(), "SELECT o.ONO, o.TOTAL, COUNT(o.ONO) AS N FROM orders o GROUP BY o.ONO");
  // A table's type by its extension and driver.
  EXPECT_EQ(TCheckList::TableTypeOf("notes.txt", "TAZRA"), kTableTypeText);
  EXPECT_EQ(TCheckList::TableTypeOf("a.db", ""), kTableTypeCantrix);
  EXPECT_EQ(TCheckList::TableTypeOf("a", "TAZRA"), kTableTypeTazra);
  EXPECT_EQ(TCheckList::TableTypeOf("a", "STANDARD"), kTableTypeDefault);
}

// A field dragged by the mouse onto a field of another table joins them;
// onto its own list it does nothing.
TEST_F(ObjectManagerTest, DraggingAFieldOntoAnotherTablesFieldJoinsThem) {
  TdmTable* c = manager_->AddTable(&database_, "MY SALES", "customer");
  TdmTable* o = manager_->AddTable(&database_, "MY SALES", "orders");
  ASSERT_TRUE(c && o);
  auto itemPoint = [](TdmTable* t, int item) {
    POINT p{40, item * kCheckListItemHeight + kCheckListItemHeight / 2};
    ClientToScreen(t->FieldList().Handle(), &p);
    return p;
  };
  auto pump = [] {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  };
  auto drag = [&](POINT from, POINT to) {
    InjectMouseMove(from.x, from.y);
    InjectMouseButton(0, true, from.x, from.y);
    pump();
    InjectMouseMove((from.x + to.x) / 2, (from.y + to.y) / 2);
    InjectMouseMove(to.x, to.y);
    InjectMouseButton(0, false, to.x, to.y);
    pump();
  };
  drag(itemPoint(c, 1), itemPoint(c, 0));
  EXPECT_TRUE(manager_->Panel().joins().empty());
  drag(itemPoint(c, 0), itemPoint(o, 1));
  ASSERT_EQ(manager_->Panel().joins().size(), 1u);
  // After a drawn join the new-join entry stands first.
  EXPECT_EQ(manager_->Panel().JoinCaptions().front().text, kCreateNewJoin);
  EXPECT_EQ(Sql(), "SELECT * FROM customer Customer INNER JOIN orders Orders ON Customer.ID = Orders.CUSTID");
  TFieldCheckInfo name = Info(c, "NAME");
  Send(GQM_PROJECTFIELD, reinterpret_cast<WPARAM>(&name), reinterpret_cast<LPARAM>(c));
  EXPECT_EQ(Sql(), "SELECT Customer.NAME FROM customer Customer INNER JOIN orders Orders ON Customer.ID = Orders.CUSTID");
}

// A query saved through the save dialog opens again through the open
// dialog with its database; a file whose alias names no database keeps the
// current query.
TEST_F(ObjectManagerTest, QueryFilesSaveAndOpen) {
  ASSERT_TRUE(manager_->LoadSQL(&database_, kJoined));
  const std::string file = Path("q1.sql");
  PushModalAnswer(u"file " + HostToWindowsPath(file));
  EXPECT_TRUE(manager_->SaveQuery());
  EXPECT_FALSE(manager_->Modified());
  manager_->ResetQuery();
  EXPECT_TRUE(manager_->Panel().tablelist().empty());
  PushModalAnswer(u"file " + HostToWindowsPath(file));
  manager_->OpenQueryFile(true);
  EXPECT_EQ(manager_->Panel().tablelist().size(), 2u);
  EXPECT_EQ(Sql(), kJoined);
  EXPECT_EQ(manager_->DatabaseForDriverMask(0x1), "MY SALES");

  std::ofstream(Path("other.sql")) << "/* ALIAS: NO SUCH ALIAS */\r\nSELECT customer.NAME FROM customer\r\n";
  PushModalAnswer(u"file " + HostToWindowsPath(Path("other.sql")));
  testing::internal::CaptureStderr();
  manager_->OpenQueryFile(true);
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("Missing Database for this query"), std::string::npos) << log;
}

// The panel as it paints: two table windows with their checked fields and
// the selected join line between them.
TEST_F(ObjectManagerTest, PanelPictures) {
  ASSERT_TRUE(manager_->LoadSQL(&database_, kJoined));
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  testing_pictures::ExpectMatchesGolden(host_, QUERYEDITOR_GOLDEN, "panel_joined");
}

TEST_F(ObjectManagerTest, AJoinLineTakesTheMouseOnlyOnItsBand) {
  ASSERT_TRUE(manager_->LoadSQL(&database_, kJoined));
  TdmJoin* join = manager_->Panel().joins()[0];
  manager_->Panel().SelectJoin(nullptr);
  joins_.shown = nullptr;
  const JoinPath& path = join->Path();
  POINT on{(path.points[1].x + path.points[2].x) / 2, (path.points[1].y + path.points[2].y) / 2};
  ClientToScreen(join->Handle(), &on);
  EXPECT_EQ(WindowFromPoint(on), join->Handle());
  POINT beside{on.x, on.y + 4};
  EXPECT_NE(WindowFromPoint(beside), join->Handle());
  // A click on the band selects the join and shows it in the join grid.
  POINT client = on;
  ScreenToClient(join->Handle(), &client);
  SendMessageW(join->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(client.x, client.y));
  EXPECT_TRUE(join->Selected());
  EXPECT_EQ(joins_.shown, join);
}

}  // namespace
}  // namespace vorn::queryeditor
