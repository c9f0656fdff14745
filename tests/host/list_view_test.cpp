// The list view and its header: texts cut to the caller's buffer, finding
// items, a click selecting in list mode with its notifications, label
// editing, columns through the header, and what the list refuses.
#include "host/os/list_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"

namespace vorn {
namespace {

// Drives a list view and its header with messages and injected input under a parent window, then
// checks the replies, the rectangles and the notifications the parent hears. ParentProc records
// WM_NOTIFY traffic in the two vectors and answers from the two flags, so a test steers the
// control by setting a flag before it acts. These globals are shared by the tests, and SetUp
// resets them for each one. Injected input is followed by Pump, which dispatches the resulting
// messages before the outcome is read.
std::vector<NMLISTVIEW> changes;  // LVN_ITEMCHANGED
std::vector<UINT> codes;
bool refuseChange = false, acceptEdit = true;

LRESULT ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NOTIFY) {
    // Every notification structure begins with an NMHDR, so the code can be read before it is
    // known which larger structure lParam points to.
    const auto* h = reinterpret_cast<const NMHDR*>(lParam);
    codes.push_back(h->code);
    // Copied by value, because the sender's structure need not outlive the notification.
    if (h->code == LVN_ITEMCHANGED) changes.push_back(*reinterpret_cast<const NMLISTVIEW*>(lParam));
    // The two answers have opposite senses: nonzero here forbids the change, while nonzero for
    // LVN_ENDLABELEDITW accepts the new text. The code has already been recorded, so `codes` also
    // holds refused notifications.
    if (h->code == LVN_ITEMCHANGING) return refuseChange;
    if (h->code == LVN_ENDLABELEDITW) return acceptEdit;
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

class ListViewTest : public ::testing::Test {
 protected:
  // Runs once for the suite, since registering the same class name again would fail.
  static void SetUpTestSuite() {
    WNDCLASSEXW wc{sizeof wc};
    wc.lpfnWndProc = ParentProc;
    wc.lpszClassName = u"VornListParent";
    RegisterClassExW(&wc);
    const INITCOMMONCONTROLSEX init{sizeof init, ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&init);
  }
  void SetUp() override {
    changes.clear();
    codes.clear();
    refuseChange = false;
    acceptEdit = true;
    parent_ = CreateWindowExW(0, u"VornListParent", u"List", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 400, 300,
                              nullptr, nullptr, nullptr, nullptr);
    SetActiveWindow(parent_);
  }
  // Destroying the parent destroys its child windows too, so tests may leave their lists open.
  void TearDown() override { DestroyWindow(parent_); }
  HWND Make(DWORD style) {
    // For a WS_CHILD window the menu argument carries the control id, here 7.
    return CreateWindowExW(0, WC_LISTVIEWW, u"", WS_CHILD | WS_VISIBLE | style, 0, 0, 300, 200, parent_,
                           reinterpret_cast<HMENU>(static_cast<uintptr_t>(7)), nullptr, nullptr);
  }
  // Gives each item the lParam `at + 100`, so item 2 carries 102; the tests use this to recognise
  // an item apart from its text. The returned index must equal `at`, so callers insert from 0
  // upwards.
  static void Insert(HWND list, int at, const char16_t* text) {
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = at;
    item.pszText = const_cast<LPWSTR>(text);
    item.lParam = at + 100;
    ASSERT_EQ(SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)), at);
  }
  // The row travels in wParam for this message, so neither iItem nor a mask is filled in.
  static void SetSubText(HWND list, int index, int subItem, const char16_t* text) {
    LVITEMW item{};
    item.iSubItem = subItem;
    item.pszText = const_cast<LPWSTR>(text);
    ASSERT_TRUE(SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)));
  }
  static void Column(HWND list, int at, const char16_t* title, int width) {
    LVCOLUMNW c{};
    c.mask = LVCF_TEXT | LVCF_WIDTH;
    c.pszText = const_cast<LPWSTR>(title);
    c.cx = width;
    ASSERT_EQ(SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(&c)), at);
  }
  // Empties the queue without waiting. TranslateMessage is needed for key presses to yield
  // character messages as well.
  static void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  // Takes `p` in the window's client coordinates and converts it, as the injected positions are on
  // the screen. With `twice`, both press and release pairs go in before Pump runs, at the same
  // point, so they can count as a double click.
  static void ClickAt(HWND hwnd, POINT p, bool twice = false) {
    ClientToScreen(hwnd, &p);
    InjectMouseMove(p.x, p.y);
    for (int k = 0; k < (twice ? 2 : 1); ++k) {
      InjectMouseButton(0, true, p.x, p.y);
      InjectMouseButton(0, false, p.x, p.y);
    }
    Pump();
  }
  static POINT ItemPoint(HWND list, int index) {
    // The `left` field carries the request in, naming which rectangle is wanted, and the reply
    // overwrites it.
    RECT r{LVIR_BOUNDS};
    // EXPECT rather than ASSERT, because ASSERT can only be used in a function returning void.
    EXPECT_TRUE(SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r)));
    return POINT{r.left + 4, r.top + 3};
  }
  HWND parent_ = nullptr;
};

TEST_F(ListViewTest, ReportModeTextsAreCutToTheBufferAndFound) {
  HWND list = Make(LVS_REPORT);
  Column(list, 0, u"Name", 100);
  Column(list, 1, u"Kind", 80);
  Insert(list, 0, u"customer");
  Insert(list, 1, u"orders");
  Insert(list, 2, u"items");
  SetSubText(list, 1, 1, u"a table of orders");
  EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 3);

  char16_t buffer[12];
  std::fill(std::begin(buffer), std::end(buffer), u'#');
  LVITEMW get{};
  get.iSubItem = 1;
  get.pszText = buffer;
  // Ten characters include the terminator: nine of text fill indexes 0 to 8 and the zero goes to
  // 9, so index 10 must keep its '#'.
  get.cchTextMax = 10;
  EXPECT_EQ(SendMessageW(list, LVM_GETITEMTEXTW, 1, reinterpret_cast<LPARAM>(&get)), 9);
  EXPECT_EQ(std::u16string(buffer), u"a table o");
  EXPECT_EQ(buffer[10], u'#') << "nothing is written past the stated size";

  // Upper case finds "orders", so the match ignores case. The message's wParam is the item to
  // start after, with -1 for the beginning; from 1 only item 2 is left, until LVFI_WRAP brings the
  // search round to 1 again.
  LVFINDINFOW find{LVFI_STRING, u"ORDERS"};
  EXPECT_EQ(SendMessageW(list, LVM_FINDITEMW, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&find)), 1);
  EXPECT_EQ(SendMessageW(list, LVM_FINDITEMW, 1, reinterpret_cast<LPARAM>(&find)), -1) << "the search starts after 1";
  find.flags |= LVFI_WRAP;
  EXPECT_EQ(SendMessageW(list, LVM_FINDITEMW, 1, reinterpret_cast<LPARAM>(&find)), 1);
  LVFINDINFOW partial{LVFI_PARTIAL | LVFI_STRING, u"it"};
  EXPECT_EQ(SendMessageW(list, LVM_FINDITEMW, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&partial)), 2);
  // 100 is the lParam Insert gave to item 0; the text pointer is not needed for this kind of
  // search.
  LVFINDINFOW byData{LVFI_PARAM, nullptr, 100};
  EXPECT_EQ(SendMessageW(list, LVM_FINDITEMW, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&byData)), 0);

  EXPECT_GT(SendMessageW(list, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(u"orders")),
            SendMessageW(list, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(u"or")));

  // The header holds the columns; its width change reaches the list view.
  HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
  ASSERT_TRUE(IsWindow(header));
  EXPECT_TRUE(IsWindowVisible(header));
  EXPECT_EQ(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0), 2);
  HDITEMW width{};
  width.mask = HDI_WIDTH;
  width.cxy = 140;
  ASSERT_TRUE(SendMessageW(header, HDM_SETITEMW, 0, reinterpret_cast<LPARAM>(&width)));
  EXPECT_EQ(SendMessageW(list, LVM_GETCOLUMNWIDTH, 0, 0), 140);
  EXPECT_EQ(SendMessageW(list, LVM_SETCOLUMNWIDTH, 1, 55), 1);
  RECT second{};
  SendMessageW(header, HDM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&second));
  EXPECT_EQ(second.right - second.left, 55);

  // A click on a title is the list view's column click; dragging a divider
  // changes the column's width.
  codes.clear();
  RECT title{};
  SendMessageW(header, HDM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&title));
  ClickAt(header, POINT{title.left + 10, title.top + 4});
  EXPECT_NE(std::find(codes.begin(), codes.end(), LVN_COLUMNCLICK), codes.end());
  // The drag starts on the right edge of column 1, which is 55 wide, and ends 30 pixels further
  // right, giving 85.
  POINT from{title.right, title.top + 4}, to{title.right + 30, title.top + 4};
  ClientToScreen(header, &from);
  ClientToScreen(header, &to);
  InjectMouseMove(from.x, from.y);
  InjectMouseButton(0, true, from.x, from.y);
  InjectMouseMove(to.x, to.y);
  InjectMouseButton(0, false, to.x, to.y);
  Pump();
  EXPECT_EQ(SendMessageW(list, LVM_GETCOLUMNWIDTH, 1, 0), 85);

  // Bad input: no item, no record, a sub-item that is not there.
  EXPECT_EQ(SendMessageW(list, LVM_GETITEMTEXTW, 9, reinterpret_cast<LPARAM>(&get)), 0);
  EXPECT_EQ(SendMessageW(list, LVM_INSERTITEMW, 0, 0), -1);
  EXPECT_FALSE(SendMessageW(list, LVM_DELETEITEM, 3, 0));
  get.iSubItem = 5;
  EXPECT_EQ(SendMessageW(list, LVM_GETITEMTEXTW, 0, reinterpret_cast<LPARAM>(&get)), 0);
  // The refused insert and delete must leave the count alone.
  EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 3);
}

TEST_F(ListViewTest, AClickInListModeSelectsOneItem) {
  HWND list = Make(LVS_LIST | LVS_SINGLESEL);
  for (int k = 0; k < 4; ++k) Insert(list, k, (std::u16string(u"name") + char16_t(u'0' + k)).c_str());
  Pump();
  // Drops what the insertions sent, leaving only the click's notifications.
  codes.clear();
  ClickAt(list, ItemPoint(list, 2));
  ASSERT_FALSE(changes.empty());
  EXPECT_EQ(changes.back().iItem, 2);
  EXPECT_TRUE(changes.back().uNewState & LVIS_SELECTED);
  EXPECT_EQ(changes.back().lParam, 102);
  EXPECT_NE(std::find(codes.begin(), codes.end(), NM_CLICK), codes.end());
  EXPECT_EQ(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 2);

  ClickAt(list, ItemPoint(list, 0));
  EXPECT_EQ(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 0);
  EXPECT_EQ(SendMessageW(list, LVM_GETSELECTEDCOUNT, 0, 0), 1) << "single selection drops the other";

  // A parent that refuses the change keeps the selection.
  refuseChange = true;
  // Item 0 stays selected, so neither the new selection nor the loss of the old one may go
  // through.
  ClickAt(list, ItemPoint(list, 3));
  EXPECT_EQ(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 0);
  refuseChange = false;

  // Keys move the selection; a double click activates.
  SetFocus(list);
  // Down goes from 0 to 1, which also shows that the refused click on 3 did not move the starting
  // point.
  InjectKey(VK_DOWN, true);
  InjectKey(VK_DOWN, false);
  Pump();
  EXPECT_EQ(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 1);
  codes.clear();
  ClickAt(list, ItemPoint(list, 1), true);
  EXPECT_NE(std::find(codes.begin(), codes.end(), NM_DBLCLK), codes.end());
  EXPECT_NE(std::find(codes.begin(), codes.end(), LVN_ITEMACTIVATE), codes.end());
}

TEST_F(ListViewTest, MultipleSelectionAndLabelEditing) {
  HWND list = Make(LVS_REPORT | LVS_EDITLABELS);
  Column(list, 0, u"Name", 120);
  for (int k = 0; k < 3; ++k) Insert(list, k, u"x");
  LVITEMW select{};
  // The mask names the bits to change and the state gives their values, so both need the bit.
  // Index -1 applies it to all items.
  select.state = select.stateMask = LVIS_SELECTED;
  ASSERT_TRUE(SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&select)));
  EXPECT_EQ(SendMessageW(list, LVM_GETSELECTEDCOUNT, 0, 0), 3);
  // The search begins after item 0, so it reports 1 although 0 is selected too.
  EXPECT_EQ(SendMessageW(list, LVM_GETNEXTITEM, 0, LVNI_SELECTED), 1);

  HWND edit = reinterpret_cast<HWND>(SendMessageW(list, LVM_EDITLABELW, 1, 0));
  ASSERT_TRUE(IsWindow(edit));
  SetWindowTextW(edit, u"renamed");
  // Return ends the edit; the parent is asked through LVN_ENDLABELEDITW and accepts, so the text
  // is stored and the edit window goes away.
  InjectKey(VK_RETURN, true);
  InjectKey(VK_RETURN, false);
  Pump();
  EXPECT_FALSE(IsWindow(edit));
  char16_t text[20] = {};
  LVITEMW get{};
  get.pszText = text;
  get.cchTextMax = 20;
  SendMessageW(list, LVM_GETITEMTEXTW, 1, reinterpret_cast<LPARAM>(&get));
  EXPECT_EQ(std::u16string(text), u"renamed");

  acceptEdit = false;  // the parent refuses the new text
  edit = reinterpret_cast<HWND>(SendMessageW(list, LVM_EDITLABELW, 2, 0));
  SetWindowTextW(edit, u"refused");
  InjectKey(VK_RETURN, true);
  InjectKey(VK_RETURN, false);
  Pump();
  // The same buffer still holds "renamed", so reading "x" proves that it was written afresh.
  SendMessageW(list, LVM_GETITEMTEXTW, 2, reinterpret_cast<LPARAM>(&get));
  EXPECT_EQ(std::u16string(text), u"x");

  ASSERT_TRUE(SendMessageW(list, LVM_DELETEALLITEMS, 0, 0));
  EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 0);
  EXPECT_EQ(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), -1);
}

// In every mode an item's rectangle and the hit test agree, and an item
// made visible lies inside the window.
TEST_F(ListViewTest, EveryModePlacesAndFindsItsItems) {
  for (DWORD mode : {LVS_ICON, LVS_SMALLICON, LVS_LIST, LVS_REPORT}) {
    HWND list = Make(mode);
    // Report mode lays its items out in columns, so it needs one before there is anything to
    // place.
    if (mode == LVS_REPORT) Column(list, 0, u"Name", 120);
    // Labels repeat after 26 items (0, 26 and 52 are all "item A"), so items are told apart by
    // index alone.
    for (int k = 0; k < 60; ++k) Insert(list, k, (u"item " + std::u16string(1, char16_t(u'A' + k % 26))).c_str());
    for (int k : {0, 7, 59}) {
      ASSERT_TRUE(SendMessageW(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(k), 0));
      RECT r{LVIR_BOUNDS};
      ASSERT_TRUE(SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(k), reinterpret_cast<LPARAM>(&r)));
      RECT client;
      GetClientRect(list, &client);
      // Only the left edge must be inside horizontally; a row may run past the right side. One
      // pixel of overhang is allowed at the bottom.
      EXPECT_TRUE(r.top >= 0 && r.bottom <= client.bottom + 1 && r.left >= 0 && r.left < client.right)
          << "mode " << mode << " item " << k;
      // The middle of the rectangle just reported, taken after scrolling, must lead back to the
      // same index.
      LVHITTESTINFO hit{{(r.left + r.right) / 2, (r.top + r.bottom) / 2}};
      EXPECT_EQ(SendMessageW(list, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), k) << "mode " << mode;
    }
    DestroyWindow(list);
  }
}

}  // namespace
}  // namespace vorn
