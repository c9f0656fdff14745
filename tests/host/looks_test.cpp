// How the standard controls look and the glyphs they share: a panel of
// check boxes, radio buttons, scroll-bar controls and a sunken static
// against its golden picture, pixels of the round radio and the arrow,
// DrawFrameControl's kinds, a window bar's pressed arrow, the dropped
// list's top index, list boxes cut to whole rows, and WM_NOTIFY.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/frame_control.h"
#include "host/os/gdi.h"
#include "host/os/input.h"
#include "host/os/menus.h"
#include "host/os/message_queue.h"
#include "host/os/nonclient.h"
#include "host/os/snapshot.h"
#include "host/os/window_tree.h"

namespace vorn {
namespace {

NMHDR g_notified{};
int g_notifications = 0;

LRESULT PanelProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_MEASUREITEM) {
    reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = 13;
    return 1;
  }
  if (message == WM_NOTIFY) {
    g_notified = *reinterpret_cast<const NMHDR*>(lParam);
    ++g_notifications;
    return 7;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// A control of the tests' own that tells its parent of a click as the common controls do.
LRESULT NotifyingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_LBUTTONDOWN) {
    NMHDR header{hwnd, static_cast<UINT_PTR>(GetDlgCtrlID(hwnd)), NM_CLICK};
    return SendMessageW(GetParent(hwnd), WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// What a window's own down arrow looked like when its press was told.
COLORREF g_arrowCorner = CLR_INVALID;
LRESULT BarWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_VSCROLL && LOWORD(wParam) == SB_LINEDOWN) g_arrowCorner = WindowPixel(hwnd, 84, 84);
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

class LooksTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("FONTCONFIG_FILE", VORN_FONTS_CONF, 0);
    RegisterStandardControls();
    WNDCLASSEXW wc{sizeof wc};
    wc.lpfnWndProc = PanelProc;
    wc.lpszClassName = u"VornLooksPanel";
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_BTNFACE + 1));
    RegisterClassExW(&wc);
    wc.lpfnWndProc = NotifyingProc;
    wc.lpszClassName = u"VornNotifying";
    RegisterClassExW(&wc);
    wc.lpfnWndProc = BarWindowProc;
    wc.lpszClassName = u"VornBarWindow";
    RegisterClassExW(&wc);
  }
  void SetUp() override {
    panel_ = CreateWindowExW(0, u"VornLooksPanel", u"", WS_POPUP | WS_VISIBLE, 40, 40, 200, 120, nullptr, nullptr,
                             nullptr, nullptr);
  }
  void TearDown() override {
    DestroyWindow(panel_);
    Pump();
  }
  HWND Make(const char16_t* cls, const char16_t* text, DWORD style, int x, int y, int w, int h, int id = 0) {
    return CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, panel_,
                           reinterpret_cast<HMENU>(static_cast<uintptr_t>(id)), nullptr, nullptr);
  }
  static void Pump() {
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
  }
  HWND panel_ = nullptr;
};

// The picture of `hwnd` against a golden one beside the tests, within 16 a
// channel on all but 0.5 % of the pixels. VORN_UPDATE_GOLDENS=1 (see
// scripts/update_goldens.sh) writes the golden instead, for a person to look at.
void ExpectGolden(HWND hwnd, const std::string& name) {
  const std::string golden = std::string(HOST_FIXTURES) + "/" + name;
  const std::string shot = ::testing::TempDir() + std::to_string(::getpid()) + "-" + name;
  ASSERT_TRUE(SaveWindowPng(hwnd, shot));
  if (const char* update = std::getenv("VORN_UPDATE_GOLDENS"); update && std::string(update) == "1") {
    ASSERT_TRUE(SaveWindowPng(hwnd, golden));
    return;
  }
  const PngDifference d = ComparePng(shot, golden, 16);
  ASSERT_TRUE(d.loaded) << shot << " against " << golden;
  ASSERT_TRUE(d.sameSize);
  EXPECT_LE(d.differing * 200, d.total) << d.differing << " of " << d.total << " pixels differ; see " << shot;
  if (d.differing * 200 <= d.total) std::remove(shot.c_str());
}

TEST_F(LooksTest, APanelOfButtonsBarsAndAStaticMatchesItsGoldenPicture) {
  Make(u"Button", u"Off", BS_AUTOCHECKBOX, 8, 8, 80, 16);
  SendMessageW(Make(u"Button", u"On", BS_AUTOCHECKBOX, 8, 26, 80, 16), BM_SETCHECK, BST_CHECKED, 0);
  SendMessageW(Make(u"Button", u"Some", BS_AUTO3STATE, 8, 44, 80, 16), BM_SETCHECK, BST_INDETERMINATE, 0);
  Make(u"Button", u"One", BS_AUTORADIOBUTTON | WS_GROUP, 8, 62, 80, 16);
  HWND two = Make(u"Button", u"Two", BS_AUTORADIOBUTTON, 8, 80, 80, 16);
  SendMessageW(two, BM_SETCHECK, BST_CHECKED, 0);
  const SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 100, 20, 30, 0};
  HWND horizontal = Make(u"ScrollBar", nullptr, SBS_HORZ, 96, 8, 96, 16);
  HWND vertical = Make(u"ScrollBar", nullptr, SBS_VERT, 176, 32, 16, 80);
  SetScrollInfo(horizontal, SB_CTL, &info, kTrue);
  SetScrollInfo(vertical, SB_CTL, &info, kTrue);
  Make(u"Static", u"Sunken", SS_LEFT | SS_SUNKEN, 96, 36, 72, 24);
  Pump();
  ExpectGolden(panel_, "controls_panel.png");

  // The chosen radio's 13-pixel cell (the button's middle rows): face at
  // the corners, the window text colour in the middle.
  const int left = 8, top = 80 + (16 - 13) / 2;
  for (POINT corner : {POINT{0, 0}, POINT{12, 0}, POINT{0, 12}, POINT{12, 12}})
    EXPECT_EQ(WindowPixel(panel_, left + corner.x, top + corner.y), GetSysColor(COLOR_BTNFACE))
        << corner.x << "," << corner.y;
  EXPECT_EQ(WindowPixel(panel_, left + 6, top + 6), GetSysColor(COLOR_WINDOWTEXT));
  EXPECT_EQ(WindowPixel(panel_, left + 6, top + 1), GetSysColor(COLOR_3DDKSHADOW)) << "the inner ring above";
  EXPECT_EQ(WindowPixel(panel_, left + 6, top + 11), GetSysColor(COLOR_BTNHIGHLIGHT)) << "the outer ring below";
  // The vertical bar's top arrow has its triangle's middle at its centre.
  EXPECT_EQ(WindowPixel(panel_, 176 + 8, 32 + 8), RGB(0, 0, 0));
  // The sunken static's edge: shadow above, highlight below.
  EXPECT_EQ(WindowPixel(panel_, 120, 36), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(WindowPixel(panel_, 120, 36 + 23), GetSysColor(COLOR_BTNHIGHLIGHT));
}

TEST_F(LooksTest, ChecksAndRadiosShowTheirStatesAndDisabledOnesAreGrey) {
  struct Case {
    DWORD kind;
    WPARAM check;
    bool enabled;
    POINT at;  // in the 13-pixel cell
    int color;
  } cases[] = {
      {BS_AUTOCHECKBOX, BST_UNCHECKED, true, {6, 6}, COLOR_WINDOW},        // an empty box
      {BS_AUTOCHECKBOX, BST_CHECKED, true, {6, 8}, COLOR_WINDOWTEXT},      // the tick's lowest run
      {BS_AUTOCHECKBOX, BST_CHECKED, true, {4, 4}, COLOR_WINDOW},          // beside the tick
      {BS_AUTOCHECKBOX, BST_CHECKED, false, {6, 8}, COLOR_GRAYTEXT},       // a disabled tick
      {BS_AUTOCHECKBOX, BST_CHECKED, false, {4, 4}, COLOR_BTNFACE},        // on the face when disabled
      {BS_AUTO3STATE, BST_INDETERMINATE, true, {6, 8}, COLOR_GRAYTEXT},    // the grey tick...
      {BS_AUTO3STATE, BST_INDETERMINATE, true, {4, 4}, COLOR_BTNFACE},     // ...on the face
      {BS_AUTORADIOBUTTON, BST_UNCHECKED, true, {6, 6}, COLOR_WINDOW},     // no dot
      {BS_AUTORADIOBUTTON, BST_CHECKED, false, {6, 6}, COLOR_GRAYTEXT},    // a disabled dot
      {BS_AUTORADIOBUTTON, BST_CHECKED, false, {3, 3}, COLOR_BTNFACE},     // in a face-coloured circle
  };
  for (const Case& c : cases) {
    HWND button = Make(u"Button", u"x", c.kind | WS_GROUP, 8, 8, 60, 16);
    SendMessageW(button, BM_SETCHECK, c.check, 0);
    EnableWindow(button, c.enabled ? kTrue : kFalse);
    Pump();
    EXPECT_EQ(WindowPixel(panel_, 8 + c.at.x, 9 + c.at.y), GetSysColor(c.color))
        << "kind " << c.kind << " check " << c.check << " enabled " << c.enabled;
    DestroyWindow(button);
  }
}

TEST_F(LooksTest, DrawFrameControlDrawsEachKindAndRefusesOthers) {
  HDC dc = GetDC(panel_);
  struct Case {
    UINT kind, state;
    POINT at;  // in a 16 x 16 rectangle at (10, 10)
    COLORREF color;
  } cases[] = {
      {DFC_SCROLL, DFCS_SCROLLDOWN, {8, 8}, RGB(0, 0, 0)},                         // the triangle's middle
      {DFC_SCROLL, DFCS_SCROLLUP | DFCS_INACTIVE, {8, 8}, GetSysColor(COLOR_BTNSHADOW)},  // embossed
      {DFC_SCROLL, DFCS_SCROLLUP | DFCS_INACTIVE, {12, 10}, GetSysColor(COLOR_BTNHIGHLIGHT)},  // its white copy
      {DFC_SCROLL, DFCS_SCROLLLEFT | DFCS_PUSHED, {0, 0}, GetSysColor(COLOR_BTNSHADOW)},  // a flat frame
      {DFC_SCROLL, DFCS_SCROLLRIGHT, {0, 0}, GetSysColor(COLOR_3DLIGHT)},           // a raised edge
      {DFC_CAPTION, DFCS_CAPTIONCLOSE, {8, 8}, RGB(0, 0, 0)},                       // the cross
      {DFC_CAPTION, DFCS_CAPTIONMAX, {4, 4}, RGB(0, 0, 0)},                         // the box's top
      {DFC_CAPTION, DFCS_CAPTIONRESTORE, {6, 3}, RGB(0, 0, 0)},                     // the back box's top...
      {DFC_CAPTION, DFCS_CAPTIONRESTORE, {3, 5}, GetSysColor(COLOR_BTNFACE)},       // ...beside the front one's
      {DFC_MENU, DFCS_MENUBULLET, {7, 7}, RGB(0, 0, 0)},
      {DFC_MENU, DFCS_MENUCHECK, {6, 9}, RGB(0, 0, 0)},                             // the tick, in the text colour
      {DFC_MENU, DFCS_MENUARROW, {7, 8}, RGB(0, 0, 0)},
      {DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_PUSHED, {0, 0}, GetSysColor(COLOR_BTNSHADOW)},
  };
  SetTextColor(dc, RGB(0, 0, 0));
  for (const Case& c : cases) {
    RECT face{0, 0, 200, 120};
    FillRect(dc, &face, GetSysColorBrush(COLOR_BTNFACE));
    RECT r{10, 10, 26, 26};
    EXPECT_TRUE(DrawFrameControl(dc, &r, c.kind, c.state));
    EXPECT_EQ(GetPixel(dc, 10 + c.at.x, 10 + c.at.y), c.color) << "kind " << c.kind << " state " << c.state;
  }
  RECT r{10, 10, 26, 26};
  EXPECT_FALSE(DrawFrameControl(dc, &r, 9, 0));
  EXPECT_FALSE(DrawFrameControl(dc, &r, DFC_SCROLL, 0x7));
  EXPECT_FALSE(DrawFrameControl(dc, nullptr, DFC_BUTTON, DFCS_BUTTONCHECK));
  ReleaseDC(panel_, dc);
}

TEST_F(LooksTest, AScrollBarControlShowsThePartHeldDown) {
  HWND bar = Make(u"ScrollBar", nullptr, SBS_VERT, 8, 8, 16, 100);
  const SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 100, 20, 30, 0};
  SetScrollInfo(bar, SB_CTL, &info, kTrue);
  Pump();
  // The raised arrow's top edge is light; held down it is a flat shadow frame.
  EXPECT_EQ(WindowPixel(panel_, 8 + 8, 8), GetSysColor(COLOR_3DLIGHT));
  SendMessageW(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(8, 8));
  Pump();
  EXPECT_EQ(WindowPixel(panel_, 8 + 8, 8), GetSysColor(COLOR_BTNSHADOW));
  // Moved off the arrow it shows raised; back on it, pressed again.
  SendMessageW(bar, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(40, 60));
  Pump();
  EXPECT_EQ(WindowPixel(panel_, 8 + 8, 8), GetSysColor(COLOR_3DLIGHT));
  SendMessageW(bar, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(8, 8));
  Pump();
  EXPECT_EQ(WindowPixel(panel_, 8 + 8, 8), GetSysColor(COLOR_BTNSHADOW));
  SendMessageW(bar, WM_LBUTTONUP, 0, MAKELPARAM(8, 8));
  Pump();
  EXPECT_EQ(WindowPixel(panel_, 8 + 8, 8), GetSysColor(COLOR_3DLIGHT));
  // The track below the thumb held down shows dark.
  SendMessageW(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(8, 80));
  Pump();
  EXPECT_EQ(WindowPixel(panel_, 8 + 8, 8 + 80), GetSysColor(COLOR_3DDKSHADOW));
  SendMessageW(bar, WM_LBUTTONUP, 0, MAKELPARAM(8, 80));
  // A disabled bar shows no thumb and grey arrows.
  EnableWindow(bar, kFalse);
  Pump();
  EXPECT_EQ(WindowPixel(panel_, 8 + 8, 8 + 8), GetSysColor(COLOR_BTNSHADOW));
}

TEST_F(LooksTest, AWindowsOwnArrowShowsPressedWhileHeld) {
  HWND h = CreateWindowExW(0, u"VornBarWindow", u"", WS_POPUP | WS_VISIBLE | WS_VSCROLL, 300, 40, 100, 100, nullptr,
                           nullptr, nullptr, nullptr);
  SetScrollRange(h, SB_VERT, 0, 100, kTrue);
  Pump();
  // The bar fills the right 16 pixels; its down arrow is the last 16 of them.
  EXPECT_EQ(WindowPixel(h, 84, 84), GetSysColor(COLOR_3DLIGHT)) << "raised";
  g_arrowCorner = CLR_INVALID;
  SendMessageW(h, WM_NCLBUTTONDOWN, HTVSCROLL, MAKELPARAM(300 + 92, 40 + 92));
  EXPECT_EQ(g_arrowCorner, GetSysColor(COLOR_BTNSHADOW)) << "pressed when the window hears of it";
  EXPECT_EQ(WindowPixel(h, 84, 84), GetSysColor(COLOR_3DLIGHT)) << "raised again once let go";
  DestroyWindow(h);
}

TEST_F(LooksTest, TheDroppedListStartsAtTheFirstItemWhenAllFit) {
  HWND combo = Make(u"ComboBox", nullptr, CBS_DROPDOWNLIST | WS_VSCROLL, 8, 8, 100, 120);
  // Room below the face for eight items.
  const int face = static_cast<int>(SendMessageW(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
  const int item = static_cast<int>(SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0));
  MoveWindow(combo, 8, 8, 100, face + 8 * item + 2, kTrue);
  for (const char16_t* name : {u"Red", u"Green", u"Blue"})
    SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
  SendMessageW(combo, CB_SETCURSEL, 1, 0);
  SendMessageW(combo, CB_SHOWDROPDOWN, kTrue, 0);
  EXPECT_EQ(SendMessageW(combo, CB_GETTOPINDEX, 0, 0), 0);
  SendMessageW(combo, CB_SHOWDROPDOWN, kFalse, 0);
  // With more items than the list shows, it scrolls no further than the selection needs.
  for (int i = 0; i < 12; ++i) SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"Zz"));
  SendMessageW(combo, CB_SETCURSEL, 10, 0);
  SendMessageW(combo, CB_SHOWDROPDOWN, kTrue, 0);
  EXPECT_EQ(SendMessageW(combo, CB_GETTOPINDEX, 0, 0), 10 - 8 + 1);
  SendMessageW(combo, CB_SHOWDROPDOWN, kFalse, 0);
  SendMessageW(combo, CB_SETCURSEL, 0, 0);
  SendMessageW(combo, CB_SHOWDROPDOWN, kTrue, 0);
  EXPECT_EQ(SendMessageW(combo, CB_GETTOPINDEX, 0, 0), 0);
  SendMessageW(combo, CB_SHOWDROPDOWN, kFalse, 0);
}

TEST_F(LooksTest, ListBoxesShowWholeRowsUnlessToldNot) {
  struct Case {
    DWORD style;
    int asked, height, resized;  // made `asked` high, then sized to 13 more
  } cases[] = {
      {WS_BORDER, 90, 80, 93},                         // 88 inside: six rows of 13
      {WS_BORDER | LBS_NOINTEGRALHEIGHT, 90, 90, 103}, // as asked
      {0, 39, 39, 52},                                 // three rows exactly
      {0, 8, 8, 13},                                   // less than a row stays
  };
  for (const Case& c : cases) {
    HWND list = Make(u"ListBox", nullptr, c.style | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, 8, 8, 100, c.asked);
    RECT r;
    GetWindowRect(list, &r);
    EXPECT_EQ(r.bottom - r.top, c.height) << "style " << c.style << " asked " << c.asked;
    // Resized, it is cut again.
    SetWindowPos(list, nullptr, 0, 0, 100, c.asked + 13, SWP_NOMOVE | SWP_NOZORDER);
    GetWindowRect(list, &r);
    EXPECT_EQ(r.bottom - r.top, c.resized) << "style " << c.style << " resized";
    DestroyWindow(list);
  }
}

TEST_F(LooksTest, WmNotifyReachesTheParentAsSent) {
  HWND control = Make(u"VornNotifying", nullptr, 0, 8, 8, 40, 20, 321);
  g_notifications = 0;
  EXPECT_EQ(SendMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, 0), 7) << "the parent's answer comes back";
  EXPECT_EQ(g_notifications, 1);
  EXPECT_EQ(g_notified.hwndFrom, control);
  EXPECT_EQ(g_notified.idFrom, 321u);
  EXPECT_EQ(g_notified.code, NM_CLICK);
  EXPECT_EQ(static_cast<int>(NM_CLICK), -2);
  EXPECT_EQ(static_cast<int>(NM_KILLFOCUS), -8);
  NMHDR header{control, 321, NM_DBLCLK};
  EXPECT_EQ(DefWindowProcW(panel_, WM_NOTIFY, 321, reinterpret_cast<LPARAM>(&header)), 0);
}

}  // namespace
}  // namespace vorn
