// The editor form in a host window: QueryOpen and the host messages, the
// pages and their boxes, the table box's type-ahead, New and closing; and
// the library itself loaded by its file.
#include <gtest/gtest.h>

#include "host/os/common_controls.h"
#include "host/os/dialogs.h"
#include "host/os/gdi.h"
#include "host/os/menus.h"
#include "host/os/modules.h"
#include "host/os/nonclient.h"
#include "host/os/system_info.h"
#include "host/os/text.h"
#include "tests/golden_png.h"
#include "queryeditor/form/gqe_commands.h"
#include "queryeditor/form/gqe_form.h"
#include "queryeditor/form/query_open.h"
#include "queryeditor/query_windows.h"
#include "tests/queryeditor/manager_fixture.h"

namespace vorn::queryeditor {
namespace {

class FormTest : public ObjectManagerTest {
 protected:
  void SetUp() override {
    ObjectManagerTest::SetUp();
    SetQueryMessageBoxHook([this](const std::string& text) { errors_.push_back(text); });
    manager_.reset();  // the form brings its own
    gModified = 0;
    formWindow_ = OpenQueryEditor(host_);
    ASSERT_NE(formWindow_, nullptr);
    form_ = WindowObject<TfrmGQE>(formWindow_);
  }
  void TearDown() override {
    if (IsWindow(formWindow_)) SendMessageW(formWindow_, WM_CLOSE, 0, 0);
    SetQueryMessageBoxHook(nullptr);
    ObjectManagerTest::TearDown();
  }
  LRESULT Load(WPARAM code, const char* text) {
    GqmSourceRecord record{text, "my sales", "", static_cast<uintptr_t>(db_)};
    return SendMessageW(formWindow_, GQM_LOADSQL, code, reinterpret_cast<LPARAM>(&record));
  }
  std::string FormSql() {
    const LRESULT length = SendMessageW(formWindow_, GQM_GETSQL, kGetSqlLength, 0);
    if (length <= 0) return {};
    std::string buffer(static_cast<size_t>(length) + 1, 'x');
    SendMessageW(formWindow_, GQM_GETSQL, kGetSqlCopy, reinterpret_cast<LPARAM>(buffer.data()));
    EXPECT_EQ(buffer.back(), '\0');
    buffer.pop_back();
    return buffer;
  }
  std::string BoxText(WORD id) {
    char16_t text[128] = {};
    GetWindowTextW(form_->Item(id), text, 128);
    return Utf16ToUtf8(text);
  }
  void Choose(WORD id, int index) {
    HWND box = form_->Item(id);
    SendMessageW(box, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageW(GetParent(box), WM_COMMAND, static_cast<WPARAM>(MAKELPARAM(id, CBN_SELCHANGE)), reinterpret_cast<LPARAM>(box));
  }

  HWND formWindow_ = nullptr;
  TfrmGQE* form_ = nullptr;
  std::vector<std::string> errors_;
};

TEST_F(FormTest, OpensAsAChildThatTellsItsEditorsAndAnEmptyQuery) {
  EXPECT_EQ(GetParent(formWindow_), host_);
  EXPECT_FALSE(GetWindowLongW(form_->Item(kIdToolBar), GWL_STYLE) & WS_VISIBLE);
  // The four cell editors, before QueryOpen returned, in grid order.
  ASSERT_EQ(gRegistered.size(), 4u);
  EXPECT_EQ(gRegistered[0], form_->SelectGrid()->Editor()->Handle());
  EXPECT_EQ(gRegistered[1], form_->WhereGrid()->Editor()->Handle());
  EXPECT_EQ(gRegistered[2], form_->HavingGrid()->Editor()->Handle());
  EXPECT_EQ(gRegistered[3], form_->JoinGrid()->Editor()->Handle());
  for (WORD id : {kIdWhereBlockOp, kIdHavingBlockOp}) EXPECT_EQ(BoxText(id), "ALL");
  EXPECT_FALSE(form_->PagesVisible());
  EXPECT_EQ(SendMessageW(formWindow_, GQM_GETSQL, kGetSqlLength, 0), 0);
  EXPECT_EQ(SendMessageW(formWindow_, WM_QUERYENDSESSION, 0, 0), 1);
  // The page captions in their order.
  HWND tabs = form_->Item(kIdPages);
  ASSERT_EQ(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0), kPageCount);
}

TEST_F(FormTest, LoadsSqlAndTablesAndAnswersTheText) {
  // Codes other than 2 and 3 do nothing.
  for (WPARAM code : {WPARAM{1}, WPARAM{4}}) EXPECT_EQ(Load(code, "SELECT customer.NAME FROM customer"), 0);
  EXPECT_EQ(gModified, 0);
  EXPECT_EQ(FormSql(), "");

  EXPECT_EQ(Load(kLoadSqlText, "SELECT customer.NAME FROM customer"), 0);
  EXPECT_EQ(FormSql(), "SELECT customer.NAME FROM customer");
  EXPECT_TRUE(form_->PagesVisible());
  // The host's open database is bound, not a connection of the editor's own.
  ASSERT_FALSE(form_->Manager()->DBList().empty());
  EXPECT_EQ(form_->Manager()->DBList().back()->Handle, db_);

  // Loading again replaces the tables shown, which is a change the host hears
  // while it is still inside its call.
  gModified = 0;
  Load(kLoadSqlText, "SELECT orders.TOTAL FROM orders");
  EXPECT_GT(gModified, 0);
  EXPECT_EQ(form_->Manager()->TableNames().size(), 1u);

  // A table added by name joins the query; one that does not open changes nothing.
  Load(kLoadSqlTable, "customer");
  EXPECT_EQ(form_->Manager()->TableNames().size(), 2u);
  const std::string before = FormSql();
  Load(kLoadSqlTable, "nosuchtable");
  EXPECT_EQ(FormSql(), before);
  EXPECT_EQ(form_->Manager()->TableNames().size(), 2u);
  EXPECT_FALSE(errors_.empty());

  // SQL that does not parse leaves an invalid statement: no text.
  errors_.clear();
  Load(kLoadSqlText, "SELECT FROM WHERE");
  EXPECT_EQ(SendMessageW(formWindow_, GQM_GETSQL, kGetSqlLength, 0), 0);
}

TEST_F(FormTest, BindsTheLastDatabaseOfTheNameAndNoHandleWhenThereIsNone) {
  GqmSourceRecord none{"", "FolderA", "", 0};
  TDatabase* first = form_->BindHostDatabase(none);
  EXPECT_EQ(first->Handle, 0u);
  GqmSourceRecord second{"", "other", "", 0};
  form_->BindHostDatabase(second);
  // A second entry whose name differs only in case, then the lookup.
  auto extra = std::make_unique<TDatabase>();
  extra->DatabaseName = "FOLDERA";
  form_->Manager()->AppendDatabase(extra.get());
  EXPECT_EQ(form_->BindHostDatabase(none), extra.get());
  form_->Manager()->ClearDBList();
}

TEST_F(FormTest, BlockOperatorJoinSelectorAndPagesFollowTheGrids) {
  Load(kLoadSqlText, "SELECT c.NAME FROM customer c, orders o WHERE o.TOTAL > 100 OR c.ID = 1");
  EXPECT_EQ(BoxText(kIdWhereBlockOp), "ANY");
  Choose(kIdWhereBlockOp, 2);
  EXPECT_EQ(form_->WhereGrid()->BlockOperator(), "NONE");
  EXPECT_EQ(FormSql(), "SELECT c.NAME FROM customer c, orders o WHERE NOT (o.TOTAL > 100 OR c.ID = 1)");
  // "Row &Info" puts the column at the grid's left and takes it away again.
  TWhereGrid* where = form_->WhereGrid();
  RECT before{};
  GetWindowRect(where->Handle(), &before);
  where->MenuItemClick("Row &Info");
  ASSERT_NE(where->RowInfo(), nullptr);
  EXPECT_EQ(where->MenuItemState("Row &Info"), kMenuChecked);
  RECT after{};
  GetWindowRect(where->Handle(), &after);
  EXPECT_EQ(after.left - before.left, 28);
  EXPECT_EQ(where->RowInfo()->LineTexts(1000), (std::vector<std::string>{"NOT", "OR", "OR"}));
  Choose(kIdWhereBlockOp, 0);
  EXPECT_EQ(where->RowInfo()->LineTexts(1000), (std::vector<std::string>{"", "AND", "AND"}));
  where->MenuItemClick("Row &Info");
  EXPECT_EQ(where->RowInfo(), nullptr);
  GetWindowRect(where->Handle(), &after);
  EXPECT_EQ(after.left, before.left);

  // The page control's change notice makes the page current.
  HWND tabs = form_->Item(kIdPages);
  SendMessageW(tabs, TCM_SETCURSEL, kPageOrderBy, 0);
  NMHDR notice{tabs, kIdPages, TCN_SELCHANGE};
  SendMessageW(formWindow_, WM_NOTIFY, kIdPages, reinterpret_cast<LPARAM>(&notice));
  EXPECT_EQ(form_->Manager()->CurPage, QueryPage::qpOrderBy);
  EXPECT_TRUE(GetWindowLongW(form_->Sheet(kPageOrderBy), GWL_STYLE) & WS_VISIBLE);
  EXPECT_FALSE(GetWindowLongW(form_->Sheet(kPageWhere), GWL_STYLE) & WS_VISIBLE);
  EXPECT_EQ(form_->OrderByPanel()->ProjectorList(), std::vector<std::string>{"c.NAME"});

  // The join selector shows the grid's entries; a join typed there shows up.
  Load(kLoadSqlText, "SELECT c.NAME FROM customer c INNER JOIN orders o ON c.ID = o.CUSTID");
  HWND joins = form_->Item(kIdJoinCombo);
  EXPECT_EQ(SendMessageW(joins, CB_GETCOUNT, 0, 0), static_cast<LRESULT>(form_->JoinGrid()->SelectorItems().size()));
  EXPECT_GE(SendMessageW(joins, CB_GETCOUNT, 0, 0), 2);
  Choose(kIdJoinCombo, 1);
  EXPECT_EQ(form_->JoinGrid()->ShownJoin(), nullptr);  // "<Create a new join>"
  EXPECT_FALSE(IsWindowEnabled(form_->Item(kIdLeftOuter)));
  Choose(kIdJoinCombo, 0);
  EXPECT_EQ(form_->JoinGrid()->SelectorIndex(), 0);
  EXPECT_NE(form_->JoinGrid()->ShownJoin(), nullptr);
  EXPECT_TRUE(IsWindowEnabled(form_->Item(kIdLeftOuter)));
}

TEST_F(FormTest, TableBoxTypesAheadAndStepsWithinItsItems) {
  HWND box = form_->Item(kIdTableBox);
  for (const char16_t* name : {u"orders.dbf", u"customer.dbf", u"custom.dbf", u"items.dbf"})
    SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
  form_->BoxEnter(box);
  EXPECT_TRUE(form_->BoxKeyPress(box, u'c'));
  EXPECT_TRUE(form_->BoxKeyPress(box, u'u'));
  // Sorted: custom.dbf comes before customer.dbf.
  EXPECT_EQ(BoxText(kIdTableBox), "custom.dbf");
  DWORD from = 0, to = 0;
  SendMessageW(box, CB_GETEDITSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
  EXPECT_EQ(from, 2u);
  EXPECT_EQ(form_->TypeAheadText(), "CU");
  EXPECT_TRUE(form_->BoxKeyPress(box, u's'));
  EXPECT_TRUE(form_->BoxKeyPress(box, u't'));
  EXPECT_TRUE(form_->BoxKeyPress(box, u'o'));
  EXPECT_TRUE(form_->BoxKeyPress(box, u'm'));
  EXPECT_TRUE(form_->BoxKeyPress(box, u'e'));
  EXPECT_EQ(BoxText(kIdTableBox), "customer.dbf");
  // No item begins with the prefix: the key goes on to the box.
  EXPECT_FALSE(form_->BoxKeyPress(box, u'z'));
  SendMessageW(box, CB_SETEDITSEL, 0, MAKELPARAM(3, 3));
  EXPECT_FALSE(form_->BoxKeyPress(box, VK_BACK));
  EXPECT_EQ(form_->TypeAheadText(), "CUSTOME");
  form_->BoxKeyPress(box, VK_ESCAPE);
  EXPECT_EQ(form_->TypeAheadText(), "");

  SendMessageW(box, CB_SETCURSEL, 0, 0);
  EXPECT_TRUE(form_->BoxKeyDown(box, VK_UP));
  EXPECT_EQ(SendMessageW(box, CB_GETCURSEL, 0, 0), 0);
  SendMessageW(box, CB_SETCURSEL, 3, 0);
  EXPECT_TRUE(form_->BoxKeyDown(box, VK_DOWN));
  EXPECT_EQ(SendMessageW(box, CB_GETCURSEL, 0, 0), 3);
  EXPECT_EQ(BoxText(kIdTableBox), "orders.dbf");
  EXPECT_FALSE(form_->BoxKeyDown(box, VK_LEFT));
}

TEST_F(FormTest, DatabaseBoxListsTablesAndTheTableBoxAddsThem) {
  HWND databases = form_->Item(kIdDatabaseBox);
  // The aliases, then the entry for a folder.
  const int count = static_cast<int>(SendMessageW(databases, CB_GETCOUNT, 0, 0));
  ASSERT_GE(count, 1);
  SetWindowTextW(databases, u"nowhere at all");
  form_->BoxClick(databases);
  EXPECT_EQ(SendMessageW(form_->Item(kIdTableBox), CB_GETCOUNT, 0, 0), 0);

  SetWindowTextW(databases, u"MY SALES");
  form_->BoxClick(databases);
  HWND tables = form_->Item(kIdTableBox);
  EXPECT_EQ(SendMessageW(tables, CB_GETCOUNT, 0, 0), 2);
  EXPECT_TRUE(form_->Manager()->TableNames().empty());
  SetWindowTextW(tables, u"orders");
  form_->BoxClick(tables);
  EXPECT_EQ(form_->Manager()->TableNames().size(), 1u);
  EXPECT_EQ(BoxText(kIdTableBox), "");

  // The folder entry without a chooser is reported and chooses nothing.
  SetWindowTextW(databases, u"<Local Directory>");
  errors_.clear();
  form_->BoxClick(databases);
  EXPECT_FALSE(errors_.empty());
  EXPECT_EQ(SendMessageW(tables, CB_GETCOUNT, 0, 0), 0);
  // A chosen folder joins the list and is chosen.
  SetQueryFolderChooser([this](HWND, std::string& folder) {
    folder = folder_;
    return true;
  });
  SetWindowTextW(databases, u"<Local Directory>");
  form_->BoxClick(databases);
  SetQueryFolderChooser(nullptr);
  EXPECT_EQ(BoxText(kIdDatabaseBox), folder_);
  // The query had a table already: it is kept.
  EXPECT_EQ(form_->Manager()->TableNames().size(), 1u);
}

TEST_F(FormTest, NewAsksAboutChangesAndClosingTakesTheForm) {
  Load(kLoadSqlText, "SELECT customer.NAME FROM customer");
  ASSERT_TRUE(form_->Manager()->Modified());
  PushModalAnswer(u"box 2");  // Cancel
  form_->NewQuery();
  EXPECT_EQ(FormSql(), "SELECT customer.NAME FROM customer");
  PushModalAnswer(u"box 7");  // No
  form_->NewQuery();
  EXPECT_EQ(FormSql(), "");
  EXPECT_FALSE(form_->PagesVisible());

  SendMessageW(formWindow_, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(formWindow_));
}

TEST_F(FormTest, PickListsDropBelowOrAboveTheEditorAndTakeTheirItem) {
  Load(kLoadSqlText, "SELECT c.NAME FROM customer c WHERE c.ID = 1");
  TWhereGrid* where = form_->WhereGrid();
  where->FocusGridCell(1, 1, true, false);
  HWND edit = where->Editor()->Handle();
  SendMessageW(edit, WM_SYSKEYDOWN, VK_DOWN, 0);
  HWND list = where->PickListWindow();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), 14);
  RECT editor{}, dropped{};
  GetWindowRect(edit, &editor);
  GetWindowRect(list, &dropped);
  EXPECT_EQ(dropped.top, editor.bottom);
  EXPECT_GE(dropped.right - dropped.left, editor.right - editor.left);
  // Typing searches the items; Enter takes the one found into the row.
  for (char16_t c : std::u16string(u"not l")) SendMessageW(edit, WM_CHAR, c, 0);
  SendMessageW(edit, WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_EQ(where->PickListWindow(), nullptr);
  EXPECT_EQ(FormSql(), "SELECT c.NAME FROM customer c WHERE c.ID NOT LIKE 1");
  // Escape closes without taking anything.
  where->FocusGridCell(1, 1, true, false);
  where->DropDownPickList();
  SendMessageW(where->PickListWindow(), LB_SETCURSEL, 0, 0);
  SendMessageW(where->Editor()->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_EQ(where->PickListWindow(), nullptr);
  EXPECT_EQ(FormSql(), "SELECT c.NAME FROM customer c WHERE c.ID NOT LIKE 1");

  // Near the bottom of the screen the list opens above the editor.
  const int screen = GetSystemMetrics(SM_CYSCREEN);
  where->FocusGridCell(0, 1, true, false);
  GetWindowRect(where->Editor()->Handle(), &editor);
  RECT hostRect{};
  GetWindowRect(host_, &hostRect);
  MoveWindow(host_, hostRect.left, hostRect.top + (screen - 10 - editor.bottom), hostRect.right - hostRect.left,
             hostRect.bottom - hostRect.top, kTrue);
  where->DropDownPickList();
  list = where->PickListWindow();
  ASSERT_NE(list, nullptr);
  GetWindowRect(where->Editor()->Handle(), &editor);
  GetWindowRect(list, &dropped);
  EXPECT_EQ(dropped.bottom, editor.top);
  // The field list holds the query's fields, sorted.
  EXPECT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), 2);
  where->CloseUpPickList(false);
}

// The form filling its host: two table windows above, the splitter, and the
// Criteria page with the block operator box, the column of connectives and
// the where grid's rows.
TEST_F(FormTest, FormPictures) {
  MoveWindow(formWindow_, 0, 0, 800, 600, kTrue);
  Load(kLoadSqlText, "SELECT c.NAME, o.TOTAL FROM customer c INNER JOIN orders o ON c.ID = o.CUSTID "
                     "WHERE o.TOTAL > 100 AND c.NAME = 'ANN'");
  form_->WhereGrid()->MenuItemClick("Row &Info");
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  testing_pictures::ExpectMatchesGolden(host_, QUERYEDITOR_GOLDEN, "form_criteria");
}

// A form of its own window shows its main menu and its tool bar of picture
// buttons with hints; the buttons, the menu and its shortcuts reach the
// same commands.
TEST_F(FormTest, AFormOfItsOwnShowsItsMenuAndToolBar) {
  EXPECT_EQ(GetMenu(formWindow_), nullptr);  // a child shows none
  TfrmGQE* own = TfrmGQE::Create(nullptr);
  ASSERT_NE(own, nullptr);
  HWND window = own->Handle();
  HMENU menu = GetMenu(window);
  ASSERT_NE(menu, nullptr);
  auto text = [](HMENU m, int position) {
    char16_t buffer[64] = {};
    GetMenuStringW(m, static_cast<UINT>(position), buffer, 64, MF_BYPOSITION);
    return Utf16ToUtf8(buffer);
  };
  ASSERT_EQ(GetMenuItemCount(menu), 4);
  EXPECT_EQ(text(menu, 0) + "|" + text(menu, 1) + "|" + text(menu, 2) + "|" + text(menu, 3), "&File|&Edit|&Query|&Help");
  EXPECT_EQ(GetMenuItemCount(GetSubMenu(menu, 0)), 6);
  EXPECT_EQ(text(GetSubMenu(menu, 0), 3), "Save &As...\tCtrl+A");
  EXPECT_EQ(text(GetSubMenu(menu, 2), 0), "&Run Query\tF9");

  // Its components speak Arial (the system is not a Japanese double-byte one).
  LOGFONTW log{};
  GetObjectW(reinterpret_cast<HGDIOBJ>(SendMessageW(own->Item(kIdTableBox), WM_GETFONT, 0, 0)), sizeof log, &log);
  EXPECT_EQ(Utf16ToUtf8(log.lfFaceName), "Arial");

  HWND bar = GetDlgItem(own->Item(kIdToolBar), kIdToolButtons);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(SendMessageW(bar, TB_BUTTONCOUNT, 0, 0), 11);  // eight buttons, three dividers
  NMTTDISPINFOW tip{};
  tip.hdr.idFrom = kCmdRun;
  tip.hdr.code = TTN_GETDISPINFOW;
  SendMessageW(window, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&tip));
  ASSERT_NE(tip.lpszText, nullptr);
  EXPECT_EQ(Utf16ToUtf8(tip.lpszText), "Execute Query");

  // New from the tool bar asks about the loaded query's changes; Ctrl+N, the
  // menu's shortcut, does the same.
  GqmSourceRecord record{"SELECT customer.NAME FROM customer", "my sales", "", static_cast<uintptr_t>(db_)};
  SendMessageW(window, GQM_LOADSQL, kLoadSqlText, reinterpret_cast<LPARAM>(&record));
  ASSERT_TRUE(own->Manager()->Modified());
  PushModalAnswer(u"box 2");  // Cancel
  SendMessageW(GetParent(bar), WM_COMMAND, kCmdNew, reinterpret_cast<LPARAM>(bar));
  EXPECT_TRUE(own->Manager()->Modified());
  PushModalAnswer(u"box 7");  // No
  EXPECT_EQ(MenuShortcut('N', true), kCmdNew);
  SendMessageW(window, WM_COMMAND, MenuShortcut('N', true), 0);
  EXPECT_EQ(SendMessageW(window, GQM_GETSQL, kGetSqlLength, 0), 0);
  EXPECT_EQ(MenuShortcut('N', false), 0u);
  ShowWindow(window, SW_SHOW);
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  testing_pictures::ExpectMatchesGolden(window, QUERYEDITOR_GOLDEN, "form_own_window");
  SendMessageW(window, WM_COMMAND, kCmdExit, 0);
  EXPECT_FALSE(IsWindow(window));
}

TEST_F(FormTest, TheLibraryOpensTheFormByItsExport) {
  HMODULE library = LoadLibraryW(Utf8ToUtf16(GRAFQUERY_PATH).c_str());
  ASSERT_NE(library, nullptr);
  auto open = reinterpret_cast<QueryOpenFunction>(GetProcAddress(library, "QueryOpen"));
  ASSERT_NE(open, nullptr);
  EXPECT_EQ(open(nullptr, "q.sql", nullptr), nullptr);
  gRegistered.clear();
  HWND form = open(host_, "q.sql", nullptr);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(gRegistered.size(), 4u);
  EXPECT_EQ(SendMessageW(form, GQM_GETSQL, kGetSqlLength, 0), 0);
  SendMessageW(form, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(form));
  FreeLibrary(library);
}

}  // namespace
}  // namespace vorn::queryeditor

namespace vorn::queryeditor {
namespace {

TEST(BlockOpInfoTest, WritesTheConnectiveOfEachVisibleRow) {
  struct Case {
    const char* caption;
    int scroll;
    std::vector<std::string> lines;
  } cases[] = {
      {"ALL", 1, {"", "AND", "AND"}},
      {"ANY", 1, {"", "OR", "OR"}},
      {"NONE", 1, {"NOT", "OR", "OR"}},
      {"NOT ALL", 1, {"NOT", "AND", "AND"}},
      {"whatever", 1, {"", "OR", "OR"}},
      // Scrolled: the first visible row is joined to the rows above it.
      {"ALL", 2, {"AND", "AND"}},
  };
  for (const Case& c : cases) {
    TBlockOpInfo info;
    info.HeaderHeight = 23;
    info.RowHeight = 19;
    info.SetRowCount(4);
    info.SetScroll(c.scroll);
    info.SetBlockCaption(c.caption);
    EXPECT_EQ(info.LineTexts(500), c.lines) << c.caption << " " << c.scroll;
  }
  // Lines stop at the column's height.
  TBlockOpInfo info;
  info.HeaderHeight = 23;
  info.RowHeight = 19;
  info.SetRowCount(10);
  info.SetBlockCaption("ALL");
  EXPECT_EQ(info.LineTexts(23 + 19).size(), 2u);
}

}  // namespace
}  // namespace vorn::queryeditor
