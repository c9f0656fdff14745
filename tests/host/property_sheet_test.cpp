// Property sheets: pages made when first shown, the notifications each
// page hears on OK, on a change of tab and when it refuses to be left, the
// sheet's title, sheets whose pages cannot be made, pages added and taken
// away while the sheet is open, and wizards stepping through their pages.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "host/os/common_controls.h"
#include "host/os/dialogs.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/modal_answers.h"
#include "host/os/window_tree.h"

namespace vorn {
namespace {

// The page procedure is a plain function with no fixture to write to, so it shares this state with
// the tests. Entries stay in order of arrival, and a test clears the list when it wants only what
// follows.
std::vector<std::pair<LPARAM, UINT>> heard;  // (page, code)
// Pages are numbered from 1, so -1 matches no page and nothing is refused.
LPARAM refusingPage = -1;                    // answers TRUE to PSN_KILLACTIVE
LPARAM stayingPage = -1;                     // answers -1 to PSN_WIZNEXT

// One procedure serves all pages. The sheet passes the page's own PROPSHEETPAGEW with
// WM_INITDIALOG, and the lParam kept from it in DWLP_USER tells later notifications which page
// they are for.
intptr_t PageProc(HWND hwnd, UINT message, WPARAM, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    SetWindowLongPtrW(hwnd, DWLP_USER, reinterpret_cast<const PROPSHEETPAGEW*>(lParam)->lParam);
    return 1;
  }
  if (message != WM_NOTIFY) return 0;
  const LPARAM page = GetWindowLongPtrW(hwnd, DWLP_USER);
  const UINT code = reinterpret_cast<const NMHDR*>(lParam)->code;
  heard.emplace_back(page, code);
  // The refusal applies to one code and one page. With refusingPage at 2, PSN_KILLACTIVE gives 1
  // for page 2 and 0 for page 1. PSN_WIZNEXT gives -1 only for stayingPage, and other codes give
  // 0, which lets the sheet go on.
  const LRESULT answer = code == PSN_KILLACTIVE ? page == refusingPage : code == PSN_WIZNEXT && page == stayingPage ? -1 : 0;
  // A dialog procedure's return value only says that the message was handled. The answer itself
  // travels in DWLP_MSGRESULT and must be stored before returning 1.
  SetWindowLongPtrW(hwnd, DWLP_MSGRESULT, answer);
  return 1;
}

// Filters by page but keeps the order, so a test can check one page's sequence without caring how
// it interleaves with another's.
std::vector<UINT> Heard(LPARAM page) {
  std::vector<UINT> out;
  for (const auto& [p, code] : heard)
    if (p == page) out.push_back(code);
  return out;
}

class PropertySheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // These globals outlive a test, so a refusal or a record left by one would otherwise leak into
    // the next.
    heard.clear();
    refusingPage = stayingPage = -1;
    ClearModalAnswers();
    DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | DS_SETFONT;
    t.cx = 160;
    t.cy = 90;
    t.face = u"MS Shell Dlg";
    t.pointSize = 8;
    ItemTemplate edit;
    edit.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    edit.x = edit.y = 10;
    edit.cx = 100;
    edit.cy = 12;
    edit.id = 100;
    edit.className = u"Edit";
    t.items.push_back(edit);
    // Both pages share one layout and differ only in title, since t is reused and built anew on
    // each pass.
    for (const char16_t* title : {u"General", u"Fonts"}) {
      t.title = title;
      templates_.push_back(BuildDialogTemplate(t));
    }
    // Runs after the first loop has finished, because growing templates_ can move its strings and
    // leave earlier data() pointers dangling.
    for (size_t k = 0; k < templates_.size(); ++k) {
      PROPSHEETPAGEW page{sizeof page};
      page.dwFlags = PSP_DLGINDIRECT;
      page.pszTemplate = templates_[k].data();
      page.pfnDlgProc = PageProc;
      // Starts at 1, which leaves 0 free for PageShown to mean that no page is shown.
      page.lParam = static_cast<LPARAM>(k + 1);
      pages_.push_back(page);
    }
  }
  void TearDown() override { ClearModalAnswers(); }
  // The header borrows pages_ instead of copying it, and nPages is fixed here. Change pages_
  // first, and do not let it grow while a header is in use.
  PROPSHEETHEADERW Header(DWORD flags) {
    PROPSHEETHEADERW h{sizeof h};
    h.dwFlags = PSH_PROPSHEETPAGE | flags;
    h.pszCaption = u"Settings";
    h.nPages = static_cast<UINT>(pages_.size());
    h.ppsp = pages_.data();
    return h;
  }
  // Handles what is already queued and returns once the queue is empty, where a GetMessage loop
  // would block.
  static void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  static void ClickTab(HWND sheet, int index) {
    HWND tab = reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETTABCONTROL, 0, 0));
    RECT r{};
    SendMessageW(tab, TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
    // The item rectangle is in the tab control's client coordinates. Four pixels in from the
    // corner lands inside the tab, and the point is then converted to screen coordinates for the
    // injected mouse.
    POINT p{r.left + 4, r.top + 4};
    ClientToScreen(tab, &p);
    InjectMouseMove(p.x, p.y);
    InjectMouseButton(0, true, p.x, p.y);
    InjectMouseButton(0, false, p.x, p.y);
    // Lets the tab control handle the click before the caller checks its effect.
    Pump();
  }
  std::vector<std::string> templates_;
  std::vector<PROPSHEETPAGEW> pages_;
};

TEST_F(PropertySheetTest, OkAppliesThePagesThatWereMade) {
  // The answer has to be queued first, because a modal PropertySheetW returns only after the sheet
  // has closed.
  PushModalAnswer(u"dialog 1");
  const PROPSHEETHEADERW h = Header(0);
  EXPECT_EQ(PropertySheetW(&h), 1);
  EXPECT_EQ(Heard(1), (std::vector<UINT>{PSN_SETACTIVE, PSN_KILLACTIVE, PSN_APPLY}));
  EXPECT_TRUE(Heard(2).empty()) << "a page never shown is never made";

  heard.clear();
  PushModalAnswer(u"cancel");
  EXPECT_EQ(PropertySheetW(&h), 0);
  // Cancel sends PSN_RESET without asking the page through PSN_KILLACTIVE, so a page cannot hold
  // the sheet open that way.
  EXPECT_EQ(Heard(1), (std::vector<UINT>{PSN_SETACTIVE, PSN_RESET}));
}

TEST_F(PropertySheetTest, TabsChangeThePageUnlessItRefusesToBeLeft) {
  const PROPSHEETHEADERW h = Header(PSH_MODELESS);
  // A modeless sheet returns its window handle at once, so the test drives it with messages and
  // must destroy it itself.
  HWND sheet = reinterpret_cast<HWND>(PropertySheetW(&h));
  ASSERT_TRUE(IsWindow(sheet));
  SetActiveWindow(sheet);
  EXPECT_EQ(SendMessageW(sheet, PSM_SETTITLEW, 0, reinterpret_cast<LPARAM>(u"Options")), 0);
  char16_t title[32] = {};
  GetWindowTextW(sheet, title, 32);
  EXPECT_EQ(std::u16string(title), u"Options");
  HWND first = reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
  ASSERT_TRUE(first);
  EXPECT_TRUE(IsWindowVisible(first));

  ClickTab(sheet, 1);
  EXPECT_EQ(Heard(1), (std::vector<UINT>{PSN_SETACTIVE, PSN_KILLACTIVE}));
  EXPECT_EQ(Heard(2), (std::vector<UINT>{PSN_SETACTIVE}));
  HWND second = reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
  EXPECT_NE(second, first);
  EXPECT_FALSE(IsWindowVisible(first));
  EXPECT_TRUE(IsWindowVisible(second));

  // Page 2 is showing and now answers TRUE to PSN_KILLACTIVE. The tab selection, the current page
  // and a later PSM_SETCURSEL must all agree that nothing moved.
  refusingPage = 2;
  ClickTab(sheet, 0);
  HWND tab = reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETTABCONTROL, 0, 0));
  EXPECT_EQ(SendMessageW(tab, TCM_GETCURSEL, 0, 0), 1) << "the page that refused stays";
  EXPECT_EQ(reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0)), second);
  EXPECT_FALSE(SendMessageW(sheet, PSM_SETCURSEL, 0, 0));

  refusingPage = -1;
  EXPECT_TRUE(SendMessageW(sheet, PSM_SETCURSEL, 0, 0));
  EXPECT_EQ(reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0)), first);
  // Changing pages alone does not enable Apply; a page has to report an edit with PSM_CHANGED.
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(sheet, kSheetApplyId)));
  SendMessageW(sheet, PSM_CHANGED, reinterpret_cast<WPARAM>(first), 0);
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(sheet, kSheetApplyId)));
  DestroyWindow(sheet);
  // Drains what the destroyed sheet left queued, so that it does not reach the next test.
  Pump();
}

TEST_F(PropertySheetTest, PagesThatCannotBeMadeAreLeftOut) {
  PROPSHEETHEADERW none = Header(0);
  none.nPages = 0;
  // No pages and no header are both errors, reported as -1. That differs from the 0 returned for
  // Cancel.
  EXPECT_EQ(PropertySheetW(&none), -1);
  EXPECT_EQ(PropertySheetW(nullptr), -1);

  // The first page names a dialog resource that is not there.
  pages_[0].dwFlags = PSP_DEFAULT;
  pages_[0].pszTemplate = MAKEINTRESOURCEW(4711);
  PushModalAnswer(u"dialog 1");
  const PROPSHEETHEADERW h = Header(0);
  EXPECT_EQ(PropertySheetW(&h), 1);
  EXPECT_TRUE(Heard(1).empty());
  EXPECT_EQ(Heard(2), (std::vector<UINT>{PSN_SETACTIVE, PSN_KILLACTIVE, PSN_APPLY})) << "the other page opens";

  // Now neither page can be made, so no sheet opens and no modal answer is needed.
  pages_[1] = pages_[0];
  const PROPSHEETHEADERW empty = Header(0);
  EXPECT_EQ(PropertySheetW(&empty), -1);
}

// Gives the number PageProc stored for the page on show, or 0 if there is none.
LPARAM PageShown(HWND sheet) {
  HWND page = reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
  return page ? GetWindowLongPtrW(page, DWLP_USER) : 0;
}

TEST_F(PropertySheetTest, PagesAreAddedAndTakenAwayWhileTheSheetIsOpen) {
  const PROPSHEETHEADERW h = Header(PSH_MODELESS);
  HWND sheet = reinterpret_cast<HWND>(PropertySheetW(&h));
  ASSERT_TRUE(IsWindow(sheet));
  HWND tab = reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETTABCONTROL, 0, 0));
  // Borrows page 1's template and procedure; only the number 3 tells it apart in the record.
  PROPSHEETPAGEW third = pages_[0];
  third.lParam = 3;
  HPROPSHEETPAGE handle = CreatePropertySheetPageW(&third);
  EXPECT_EQ(SendMessageW(sheet, PSM_ADDPAGE, 0, reinterpret_cast<LPARAM>(handle)), 1);
  EXPECT_EQ(SendMessageW(tab, TCM_GETITEMCOUNT, 0, 0), 3);
  EXPECT_TRUE(Heard(3).empty()) << "made only when first shown";
  // The handle takes precedence over the index. Index 0 alone would have selected page 1, yet page
  // 3 shows.
  EXPECT_EQ(SendMessageW(sheet, PSM_SETCURSEL, 0, reinterpret_cast<LPARAM>(handle)), 1);
  EXPECT_EQ(PageShown(sheet), 3);
  EXPECT_EQ(Heard(3), std::vector<UINT>{PSN_SETACTIVE});

  EXPECT_EQ(SendMessageW(sheet, PSM_ADDPAGE, 0, 0), 0) << "no page: nothing added";
  EXPECT_EQ(SendMessageW(tab, TCM_GETITEMCOUNT, 0, 0), 3);

  // The page shown taken away: its neighbour shows.
  SendMessageW(sheet, PSM_REMOVEPAGE, 2, 0);
  EXPECT_EQ(SendMessageW(tab, TCM_GETITEMCOUNT, 0, 0), 2);
  EXPECT_EQ(PageShown(sheet), 2);
  // Index 0 is page 1, which is hidden. Page 2 moves from index 1 to 0 and stays on show.
  SendMessageW(sheet, PSM_REMOVEPAGE, 0, 0);
  EXPECT_EQ(SendMessageW(tab, TCM_GETITEMCOUNT, 0, 0), 1);
  EXPECT_EQ(PageShown(sheet), 2) << "a page not shown goes quietly";
  SendMessageW(sheet, PSM_REMOVEPAGE, 7, 0);
  EXPECT_EQ(SendMessageW(tab, TCM_GETITEMCOUNT, 0, 0), 1) << "no such page: nothing goes";
  DestroyPropertySheetPage(handle);
  DestroyWindow(sheet);
  Pump();
}

TEST_F(PropertySheetTest, AWizardStepsThroughItsPagesAndFinishes) {
  const PROPSHEETHEADERW h = Header(PSH_MODELESS | PSH_WIZARD);
  HWND sheet = reinterpret_cast<HWND>(PropertySheetW(&h));
  ASSERT_TRUE(IsWindow(sheet));
  // A wizard still has a tab control, but keeps it hidden because the buttons do the stepping.
  EXPECT_FALSE(IsWindowVisible(reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETTABCONTROL, 0, 0))));
  EXPECT_EQ(GetDlgItem(sheet, kSheetApplyId), nullptr);
  HWND back = GetDlgItem(sheet, kSheetBackId), next = GetDlgItem(sheet, kSheetNextId),
       finish = GetDlgItem(sheet, kSheetFinishId);
  ASSERT_TRUE(back && next && finish);
  // The flags replace the whole button state: Back is not named and so is disabled, and Finish
  // stays hidden.
  SendMessageW(sheet, PSM_SETWIZBUTTONS, 0, PSWIZB_NEXT);
  EXPECT_FALSE(IsWindowEnabled(back));
  EXPECT_TRUE(IsWindowEnabled(next));
  EXPECT_FALSE(IsWindowVisible(finish));

  stayingPage = 1;
  SendMessageW(sheet, WM_COMMAND, static_cast<WPARAM>(kSheetNextId), 0);
  EXPECT_EQ(PageShown(sheet), 1) << "the page asked to stay";
  stayingPage = -1;
  // Drops the PSN_WIZNEXT from the step that was refused, so the lists below cover only the step
  // that succeeds.
  heard.clear();
  SendMessageW(sheet, WM_COMMAND, static_cast<WPARAM>(kSheetNextId), 0);
  EXPECT_EQ(PageShown(sheet), 2);
  // The page is asked about Next first and about being left second, so a page that stays never
  // gets to PSN_KILLACTIVE.
  EXPECT_EQ(Heard(1), (std::vector<UINT>{PSN_WIZNEXT, PSN_KILLACTIVE}));
  EXPECT_EQ(Heard(2), std::vector<UINT>{PSN_SETACTIVE});

  // Finish takes the place of Next, so only one of the two is visible.
  SendMessageW(sheet, PSM_SETWIZBUTTONS, 0, PSWIZB_BACK | PSWIZB_FINISH);
  EXPECT_FALSE(IsWindowVisible(next));
  EXPECT_TRUE(IsWindowVisible(finish));
  SendMessageW(sheet, WM_COMMAND, static_cast<WPARAM>(kSheetBackId), 0);
  EXPECT_EQ(PageShown(sheet), 1);
  // Returns to page 2 by index, and the record is cleared afterwards so that only Finish is
  // counted.
  SendMessageW(sheet, PSM_SETCURSEL, 1, 0);
  heard.clear();
  SendMessageW(sheet, PSM_PRESSBUTTON, PSBTN_FINISH, 0);
  Pump();
  EXPECT_EQ(Heard(2), std::vector<UINT>{PSN_WIZFINISH});
  EXPECT_FALSE(IsWindow(sheet)) << "Finish ends the wizard";
}

}  // namespace
}  // namespace vorn
