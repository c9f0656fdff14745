// The tree view: items linked under their parents (navigation, deleting a
// branch, handles it does not hold refused), the selection and expansion
// with their notifications and refusals, hit tests over the parts of a row,
// and the scroll bars that follow the rows that show.
#include "host/os/tree_view.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "host/os/message_queue.h"
#include "host/os/nonclient.h"
#include "host/os/window_tree.h"

namespace vorn {
namespace {

std::vector<UINT> codes;
bool refuseSelection = false, refuseExpansion = false;

LRESULT TreeParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NOTIFY) {
    const auto* h = reinterpret_cast<const NMHDR*>(lParam);
    codes.push_back(h->code);
    // The flag goes back as the answer to WM_NOTIFY: true (1) refuses the change and false (0)
    // lets it happen. Both flags start false in SetUp, so a test has to ask for a refusal.
    if (h->code == TVN_SELCHANGINGW) return refuseSelection;
    if (h->code == TVN_ITEMEXPANDINGW) return refuseExpansion;
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

class TreeViewTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    WNDCLASSEXW wc{sizeof wc};
    wc.lpfnWndProc = TreeParentProc;
    wc.lpszClassName = u"VornTreeParent";
    RegisterClassExW(&wc);
    // The tree view class has to be registered before SetUp creates a WC_TREEVIEWW window.
    const INITCOMMONCONTROLSEX init{sizeof init, ICC_TREEVIEW_CLASSES};
    InitCommonControlsEx(&init);
  }
  void SetUp() override {
    codes.clear();
    refuseSelection = refuseExpansion = false;
    parent_ = CreateWindowExW(0, u"VornTreeParent", u"Tree", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 400, 300,
                              nullptr, nullptr, nullptr, nullptr);
    tree_ = CreateWindowExW(0, WC_TREEVIEWW, u"", WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT,
                            0, 0, 200, 120, parent_, reinterpret_cast<HMENU>(static_cast<uintptr_t>(3)), nullptr,
                            nullptr);
  }
  // The tree is a child of parent_, so destroying the parent ends it too and tree_ needs no call
  // of its own.
  void TearDown() override { DestroyWindow(parent_); }
  HTREEITEM Insert(HTREEITEM parent, const char16_t* text) {
    TVINSERTSTRUCTW in{};
    in.hParent = parent;
    // TVI_LAST makes the order of the Insert calls the order of the siblings, which the TVGN_NEXT
    // and TVGN_PREVIOUS checks rely on.
    in.hInsertAfter = TVI_LAST;
    in.item.mask = TVIF_TEXT;
    in.item.pszText = const_cast<LPWSTR>(text);
    return reinterpret_cast<HTREEITEM>(SendMessageW(tree_, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&in)));
  }
  HTREEITEM Next(UINT code, HTREEITEM from = nullptr) {
    return reinterpret_cast<HTREEITEM>(SendMessageW(tree_, TVM_GETNEXTITEM, code, reinterpret_cast<LPARAM>(from)));
  }
  LRESULT Send(UINT message, WPARAM wParam, HTREEITEM item) {
    return SendMessageW(tree_, message, wParam, reinterpret_cast<LPARAM>(item));
  }
  // Runs until the queue is empty. The scroll bar test calls it before it reads the style bits, so
  // any work the tree left in the queue has been done by then.
  static void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }
  // TVM_GETITEMRECT takes the item in the rectangle's first bytes.
  RECT LabelRect(HTREEITEM item) {
    RECT r{};
    // Copying the bytes, instead of writing through a cast pointer, keeps to the aliasing rules.
    // The message then overwrites the handle with the result; kTrue asks for the text's rectangle
    // and not the whole row's.
    std::memcpy(&r, &item, sizeof item);
    EXPECT_TRUE(SendMessageW(tree_, TVM_GETITEMRECT, kTrue, reinterpret_cast<LPARAM>(&r)));
    return r;
  }
  DWORD Style() const { return static_cast<DWORD>(GetWindowLongW(tree_, GWL_STYLE)); }
  HWND parent_ = nullptr, tree_ = nullptr;
};

TEST_F(TreeViewTest, ItemsLinkUnderTheirParentsAndAHandleTheTreeDoesNotHoldIsRefused) {
  // The tree is a (a1, a2 (a21)) and b: five items, which is the count checked below.
  HTREEITEM a = Insert(TVI_ROOT, u"a"), b = Insert(TVI_ROOT, u"b");
  HTREEITEM a1 = Insert(a, u"a1"), a2 = Insert(a, u"a2"), a21 = Insert(a2, u"a21");
  ASSERT_TRUE(a && b && a1 && a2 && a21);
  EXPECT_EQ(Next(TVGN_ROOT), a);
  EXPECT_EQ(Next(TVGN_CHILD, TVI_ROOT), a);
  EXPECT_EQ(Next(TVGN_NEXT, a), b);
  EXPECT_EQ(Next(TVGN_PREVIOUS, b), a);
  EXPECT_EQ(Next(TVGN_CHILD, a), a1);
  EXPECT_EQ(Next(TVGN_NEXT, a1), a2);
  EXPECT_EQ(Next(TVGN_PARENT, a21), a2);
  EXPECT_EQ(Next(TVGN_PARENT, a), nullptr);
  EXPECT_EQ(SendMessageW(tree_, TVM_GETCOUNT, 0, 0), 5);
  // The caret on a descendant: deleting the branch takes it and tells the parent.
  ASSERT_TRUE(Send(TVM_SELECTITEM, TVGN_CARET, a21));
  codes.clear();
  // a2 takes a21 with it, so the count goes from 5 to 3 and a, b and a1 stay.
  EXPECT_TRUE(Send(TVM_DELETEITEM, 0, a2));
  EXPECT_EQ(SendMessageW(tree_, TVM_GETCOUNT, 0, 0), 3);
  EXPECT_EQ(Next(TVGN_CARET), nullptr);
  // The exact list also shows that no TVN_SELCHANGINGW came: a deletion tells the parent that the
  // selection changed but does not ask it.
  EXPECT_EQ(codes, (std::vector<UINT>{TVN_SELCHANGEDW}));
  EXPECT_EQ(Next(TVGN_NEXT, a1), nullptr);
  // The deleted handles, and one never made, are refused, not followed.
  TVITEMW item{};
  item.mask = TVIF_STATE;
  for (HTREEITEM gone : {a2, a21, reinterpret_cast<HTREEITEM>(0x1234)}) {
    item.hItem = gone;
    EXPECT_FALSE(SendMessageW(tree_, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    EXPECT_FALSE(Send(TVM_DELETEITEM, 0, gone));
    EXPECT_EQ(Next(TVGN_CHILD, gone), nullptr);
    EXPECT_EQ(Insert(gone, u"orphan"), nullptr);
  }
  // The count is still 3, so none of the three "orphan" inserts fell back to the root.
  EXPECT_EQ(SendMessageW(tree_, TVM_GETCOUNT, 0, 0), 3);
}

TEST_F(TreeViewTest, TheParentMayRefuseASelectionOrAnExpansion) {
  HTREEITEM a = Insert(TVI_ROOT, u"a"), b = Insert(TVI_ROOT, u"b");
  Insert(a, u"a1");
  EXPECT_TRUE(Send(TVM_SELECTITEM, TVGN_CARET, a));
  // Set only after a has been selected, so that there is an earlier caret for the refusal to keep.
  refuseSelection = true;
  codes.clear();
  EXPECT_FALSE(Send(TVM_SELECTITEM, TVGN_CARET, b));
  EXPECT_EQ(Next(TVGN_CARET), a);
  EXPECT_EQ(codes, (std::vector<UINT>{TVN_SELCHANGINGW}));
  refuseExpansion = true;
  codes.clear();
  EXPECT_FALSE(Send(TVM_EXPAND, TVE_EXPAND, a));
  // With a open, the next visible row would be a1; b follows directly only while a is closed.
  EXPECT_EQ(Next(TVGN_NEXTVISIBLE, a), b) << "still collapsed";
  refuseExpansion = false;
  EXPECT_TRUE(Send(TVM_EXPAND, TVE_EXPAND, a));
  // The list covers both attempts since the clear: the refused one gives the first
  // TVN_ITEMEXPANDINGW alone, the allowed one gives the pair. The attempt on the leaf b comes
  // after this check and is not in it.
  EXPECT_EQ(codes, (std::vector<UINT>{TVN_ITEMEXPANDINGW, TVN_ITEMEXPANDINGW, TVN_ITEMEXPANDEDW}));
  EXPECT_FALSE(Send(TVM_EXPAND, TVE_EXPAND, b)) << "a leaf does not expand";
}

TEST_F(TreeViewTest, AHitTestNamesThePartOfTheRowUnderThePoint) {
  HTREEITEM a = Insert(TVI_ROOT, u"alpha");
  Insert(a, u"a1");
  // The sample points are measured from the label's own rectangle, so the test does not depend on
  // the indent or on the width of the text.
  const RECT label = LabelRect(a);
  struct Case {
    int x, y;
    UINT flags;
    bool item;
  };
  const int mid = (label.top + label.bottom) / 2;
  // The button case needs the child a1, since a row without children has no button. Only one row
  // shows because a is collapsed, so y = 100 lies below it but still inside the 120 pixel high
  // window. The last point, x = -5, is left of the window and also gives TVHT_NOWHERE and no item.
  for (const Case& c : {Case{label.left - 10, mid, TVHT_ONITEMBUTTON, true}, Case{label.left + 2, mid, TVHT_ONITEMLABEL, true},
                        Case{label.right + 5, mid, TVHT_ONITEMRIGHT, true}, Case{label.left, 100, TVHT_NOWHERE, false},
                        Case{-5, mid, TVHT_NOWHERE, false}}) {
    TVHITTESTINFO hit{{c.x, c.y}, 0, nullptr};
    const auto found = reinterpret_cast<HTREEITEM>(SendMessageW(tree_, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    EXPECT_EQ(hit.flags, c.flags) << c.x << "," << c.y;
    EXPECT_EQ(found, c.item ? a : nullptr) << c.x << "," << c.y;
  }
}

TEST_F(TreeViewTest, TheScrollBarsFollowTheRowsThatShow) {
  HTREEITEM a = Insert(TVI_ROOT, u"short");
  Pump();
  EXPECT_FALSE(Style() & (WS_HSCROLL | WS_VSCROLL));
  // A row wider than the window.
  TVITEMW wide{};
  wide.mask = TVIF_TEXT;
  wide.hItem = a;
  wide.pszText = const_cast<LPWSTR>(u"a text far too long for a window two hundred pixels wide");
  SendMessageW(tree_, TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&wide));
  Pump();
  EXPECT_TRUE(Style() & WS_HSCROLL);
  EXPECT_FALSE(Style() & WS_VSCROLL);
  const RECT before = LabelRect(a);
  SendMessageW(tree_, WM_HSCROLL, SB_LINERIGHT, 0);
  const RECT after = LabelRect(a);
  // One line to the right is one indent. The step is asked of the control, and the label moves
  // left by that much.
  EXPECT_EQ(after.left, before.left - static_cast<LONG>(SendMessageW(tree_, TVM_GETINDENT, 0, 0)));
  // More rows than fit: the vertical bar, which moves the first visible row.
  for (int i = 0; i < 12; ++i) Insert(TVI_ROOT, u"row");
  Pump();
  EXPECT_TRUE(Style() & WS_VSCROLL);
  // Read before the scroll: one line down from the top must make this row the first visible one.
  const HTREEITEM second = Next(TVGN_NEXT, a);
  SendMessageW(tree_, WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(Next(TVGN_FIRSTVISIBLE), second);
  // The wide row went up out of the window: the horizontal bar goes, and
  // the rows are no longer scrolled sideways.
  Pump();
  EXPECT_FALSE(Style() & WS_HSCROLL);
  SendMessageW(tree_, WM_VSCROLL, SB_TOP, 0);
  Pump();
  EXPECT_TRUE(Style() & WS_HSCROLL);
  // `before` was taken with no sideways scroll, so equal left edges show that the offset went back
  // to zero and did not return with the bar.
  EXPECT_EQ(LabelRect(a).left, before.left);
  // Deleted down to one short row: no bar at all.
  for (HTREEITEM r = Next(TVGN_NEXT, a); r; r = Next(TVGN_NEXT, a)) Send(TVM_DELETEITEM, 0, r);
  // With a as the only row left, the short text removes the last reason for a horizontal bar as
  // well.
  wide.pszText = const_cast<LPWSTR>(u"short");
  SendMessageW(tree_, TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&wide));
  Pump();
  EXPECT_FALSE(Style() & (WS_HSCROLL | WS_VSCROLL));
}

}  // namespace
}  // namespace vorn
