// The tab strip window "TAZRAWIN_TABCCC" as a window of the window layer:
// its list-box protocol, the selection by key and mouse with the parent's
// notices, the layout, the edge bitmaps and the picture.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "controls/classes/tab_window.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/snapshot.h"
#include "host/os/window_tree.h"
#include "tests/controls/test_parent.h"
#include "tests/golden_png.h"

namespace vorn {
namespace {

constexpr UINT kTabId = 77;
constexpr COLORREF kParentBack = RGB(200, 220, 240);

struct Notice {
  WPARAM wParam;
  LPARAM lParam;
};
std::vector<Notice> notices;
HBRUSH parentBrush;

LRESULT ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) notices.push_back({wParam, lParam});
  if (message == WM_CTLCOLORBTN) {
    SetBkColor(reinterpret_cast<HDC>(wParam), kParentBack);
    return reinterpret_cast<LRESULT>(parentBrush);
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

class TabWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(RegisterTabControlClass(nullptr));
    ASSERT_TRUE(RegisterTabControlClass(nullptr));  // an identical class is kept
    parentBrush = CreateSolidBrush(RGB(192, 192, 192));
    parent_ = testing_windows::MakeTestParent(u"TabTestParent", &ParentProc, 300, 60);
    tab_ = CreateWindowExW(0, kTabWindowClass, u"", WS_CHILD | WS_VISIBLE, 0, 0, 300, 40, parent_,
                           reinterpret_cast<HMENU>(static_cast<uintptr_t>(kTabId)), nullptr, nullptr);
    ASSERT_NE(tab_, nullptr);
    font_ = CreateFontW(-13, 0, 0, 0, 400, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"DejaVu Sans");
    SendMessageW(tab_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), 0);
    notices.clear();
  }
  void TearDown() override {
    DestroyWindow(parent_);
    DeleteObject(font_);
    DeleteObject(parentBrush);
  }
  LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) { return SendMessageW(tab_, message, wParam, lParam); }
  LRESULT Add(const char16_t* caption) { return Send(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(caption)); }
  void Paint() {
    InvalidateRect(tab_, nullptr, kTrue);
    UpdateWindow(tab_);
  }
  void Click(int x, int y) { Send(WM_LBUTTONDOWN, 0, MAKELPARAM(x, y)); }
  int Width(const char16_t* text) {
    HDC dc = GetDC(tab_);
    HGDIOBJ old = SelectObject(dc, font_);
    SIZE size{};
    GetTextExtentPoint32W(dc, text, static_cast<int>(std::char_traits<char16_t>::length(text)), &size);
    SelectObject(dc, old);
    ReleaseDC(tab_, dc);
    return size.cx;
  }
  HWND parent_ = nullptr, tab_ = nullptr;
  HFONT font_ = nullptr;
};

TEST_F(TabWindow, ListBoxProtocol) {
  EXPECT_EQ(Send(LB_GETCURSEL), -1);
  EXPECT_EQ(Add(u"One"), 0);
  EXPECT_EQ(Add(u"Two"), 1);
  EXPECT_EQ(Add(u"Three"), 2);
  EXPECT_EQ(Send(LB_ADDSTRING, 0, 0), LB_ERR);  // a null text appends nothing
  EXPECT_EQ(Send(LB_GETCOUNT), 3);
  EXPECT_EQ(Send(LB_GETSELCOUNT), 3);
  struct Row {
    UINT message;
    WPARAM wParam;
    LRESULT answer;
    LRESULT selection;
  } rows[] = {
      {LB_SETCURSEL, 1, 0, 1},
      {LB_SETCURSEL, static_cast<WPARAM>(-1), LB_ERR, 1},  // keeps the selection
      {LB_SETCURSEL, 3, LB_ERR, 1},
      {LB_GETTEXT, 0, 0, 1},  // captions cannot be read back
      {LB_GETTEXTLEN, 0, 0, 1},
      {LB_INSERTSTRING, 0, 0, 1},
      {WM_GETDLGCODE, 0, 0x81, 1},
      {LB_DELETESTRING, 7, LB_ERR, 1},
      {LB_DELETESTRING, 1, 2, 1},  // the selected tab: the index stays
      {LB_DELETESTRING, 1, 1, 1},  // now past the end
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.message);
    EXPECT_EQ(Send(row.message, row.wParam), row.answer);
    EXPECT_EQ(Send(LB_GETCURSEL), row.selection);
  }
  EXPECT_TRUE(notices.empty());  // LB_SETCURSEL never notifies
  // A current index past the end is no selection: painting and keys do not read past the tabs.
  Paint();
  Send(WM_KEYDOWN, VK_LEFT);
  EXPECT_EQ(Send(LB_GETCURSEL), 1);
  Send(WM_KEYDOWN, VK_RIGHT);
  EXPECT_EQ(Send(LB_GETCURSEL), 0);
  EXPECT_EQ(Send(LB_RESETCONTENT), 0);
  EXPECT_EQ(Send(LB_GETCOUNT), 0);
  EXPECT_EQ(Send(LB_GETCURSEL), 0);
  Paint();
}

TEST_F(TabWindow, KeysAndClicksNotifyTheParent) {
  for (const char16_t* caption : {u"One", u"Two", u"Three"}) Add(caption);
  Send(WM_KEYDOWN, VK_RIGHT);  // no selection: the first tab
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].wParam, (static_cast<WPARAM>(LBN_SELCHANGE) << 16) | kTabId);
  EXPECT_EQ(notices[0].lParam, reinterpret_cast<LPARAM>(tab_));
  Send(WM_KEYDOWN, VK_LEFT);  // at the first tab
  Send(WM_KEYDOWN, VK_HOME);
  EXPECT_EQ(notices.size(), 1u);
  Send(WM_KEYDOWN, VK_END);
  EXPECT_EQ(Send(LB_GETCURSEL), 2);
  Send(WM_KEYDOWN, VK_DOWN);  // at the last tab
  EXPECT_EQ(notices.size(), 2u);
  Send(WM_KEYDOWN, VK_UP);
  EXPECT_EQ(Send(LB_GETCURSEL), 1);
  EXPECT_EQ(notices.size(), 3u);

  notices.clear();
  Click(20, 5);  // before the first paint the tab height is unknown: ignored
  EXPECT_TRUE(notices.empty());
  Paint();
  const int height = static_cast<int>(Send(LB_GETITEMHEIGHT));
  SIZE tj{};
  HDC dc = GetDC(tab_);
  HGDIOBJ old = SelectObject(dc, font_);
  GetTextExtentPoint32W(dc, u"Tj", 2, &tj);
  SelectObject(dc, old);
  ReleaseDC(tab_, dc);
  EXPECT_EQ(height, tj.cy + 4);
  Click(20, height);  // below the tabs
  EXPECT_TRUE(notices.empty());
  // Tab bodies: the first at 14, each caption + 10 wide, then a 9-pixel edge.
  const int second = 14 + Width(u"One") + 10 + 9;
  struct Row {
    int x, selected;
    size_t notices;
  } rows[] = {
      {13, 1, 0},                  // the first edge selects nothing
      {14, 0, 1},
      {second - 9, 0, 1},          // the edge after it
      {second, 1, 2},
      {second, 1, 3},              // the selected tab notifies again
      {second + Width(u"Two") + 10, 1, 3},  // the edge after the second tab
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.x);
    Click(row.x, height - 1);
    EXPECT_EQ(Send(LB_GETCURSEL), row.selected);
    EXPECT_EQ(notices.size(), row.notices);
  }
  EXPECT_EQ(GetFocus(), tab_);  // a click takes the focus
}

TEST_F(TabWindow, EmptyCaptionIsTenPixelsWide) {
  Add(u"");
  Add(u"B");
  Paint();
  Click(14 + 10 + 9, 3);
  EXPECT_EQ(Send(LB_GETCURSEL), 1);
  Click(14 + 9, 3);
  EXPECT_EQ(Send(LB_GETCURSEL), 0);
}

TEST_F(TabWindow, EdgeKinds) {
  // Three tabs, tab 1 selected.
  EXPECT_EQ(LeadingEdgeKind(0, 1), 1);
  EXPECT_EQ(LeadingEdgeKind(1, 1), 4);
  EXPECT_EQ(LeadingEdgeKind(2, 1), 5);
  EXPECT_EQ(TrailingEdgeKind(2, 1), 3);
  // Tab 0 selected; none selected.
  EXPECT_EQ(LeadingEdgeKind(0, 0), 0);
  EXPECT_EQ(LeadingEdgeKind(2, 0), 6);
  EXPECT_EQ(TrailingEdgeKind(2, 2), 2);
  EXPECT_EQ(LeadingEdgeKind(0, -1), 1);
  EXPECT_EQ(LeadingEdgeKind(1, -1), 6);
}

TEST_F(TabWindow, EdgeBitmapsAreRebuiltOnlyWhenNeeded) {
  EXPECT_EQ(ChooseEdgeKeyColor(GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNTEXT)), RGB(255, 0, 0));
  EXPECT_EQ(ChooseEdgeKeyColor(RGB(255, 0, 0), GetSysColor(COLOR_BTNTEXT)), RGB(0, 255, 0));
  Add(u"One");
  Add(u"Two");
  const int start = TabEdgeBitmapBuilds();
  Paint();
  Paint();  // a plain repaint makes none
  EXPECT_EQ(TabEdgeBitmapBuilds(), start + 1);
  struct Row {
    const char* what;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    int builds;
  } rows[] = {
      {"size", WM_SIZE, 0, MAKELPARAM(280, 40), 1},
      {"font", WM_SETFONT, 0, 0, 1},
      {"tab colour", TB_SETCOLOR, 2, static_cast<LPARAM>(RGB(255, 0, 0)), 1},
      {"same tab colour", TB_SETCOLOR, 2, static_cast<LPARAM>(RGB(255, 0, 0)), 0},
      {"text colour", TB_SETCOLOR, 1, static_cast<LPARAM>(RGB(0, 0, 255)), 1},
  };
  for (Row& row : rows) {
    SCOPED_TRACE(row.what);
    if (row.message == WM_SETFONT) row.wParam = reinterpret_cast<WPARAM>(font_);
    const int before = TabEdgeBitmapBuilds();
    Send(row.message, row.wParam, row.lParam);
    Paint();
    EXPECT_EQ(TabEdgeBitmapBuilds(), before + row.builds);
  }
}

TEST_F(TabWindow, NoPaintWhileRedrawIsOff) {
  Add(u"One");
  Paint();
  const int builds = TabEdgeBitmapBuilds();
  Send(WM_SETREDRAW, 0);
  Send(TB_SETCOLOR, 2, static_cast<LPARAM>(RGB(0, 0, 255)));
  Send(LB_SETCURSEL, 0);
  UpdateWindow(tab_);
  RECT update{};
  EXPECT_TRUE(GetUpdateRect(tab_, &update, kFalse));
  EXPECT_EQ(TabEdgeBitmapBuilds(), builds);
  EXPECT_NE(WindowPixel(parent_, 20, 5), RGB(0, 0, 255));
  Send(WM_SETREDRAW, 1);
  UpdateWindow(tab_);
  EXPECT_FALSE(GetUpdateRect(tab_, &update, kFalse));
  EXPECT_EQ(WindowPixel(parent_, 16, 5), RGB(0, 0, 255));
}

TEST_F(TabWindow, Picture) {
  for (const char16_t* caption : {u"First", u"Second", u"Third"}) Add(caption);
  Send(LB_SETCURSEL, 1);
  Paint();
  const int height = static_cast<int>(Send(LB_GETITEMHEIGHT));
  const int selected = 14 + Width(u"First") + 10 + 9;
  // The selected tab has the background colour the parent set (tab colour
  // -1) and no top lines; the others are in the window colour under the
  // shadow and frame lines.
  EXPECT_EQ(WindowPixel(parent_, selected + 2, 0), kParentBack);
  EXPECT_EQ(WindowPixel(parent_, selected + 2, 1), kParentBack);
  EXPECT_EQ(WindowPixel(parent_, selected + 2, height - 2), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(WindowPixel(parent_, 16, 0), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(WindowPixel(parent_, 16, 1), GetSysColor(COLOR_WINDOWFRAME));
  EXPECT_EQ(WindowPixel(parent_, 16, 3), GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(WindowPixel(parent_, 16, height - 1), GetSysColor(COLOR_WINDOWFRAME));
  EXPECT_EQ(WindowPixel(parent_, 250, 30), RGB(192, 192, 192));  // the parent's brush below

  testing_pictures::ExpectMatchesGolden(parent_, CONTROLS_GOLDEN, "tab_strip");
}

}  // namespace
}  // namespace vorn
