// Windows that draw: the paint cycle (one WM_PAINT for many invalidations,
// WM_ERASEBKGND only when erasing was asked, update regions), a context of
// its own kept between paints, the non-client layout that AdjustWindowRectEx,
// WM_NCCALCSIZE and WM_NCHITTEST share, the caret as an overlay, and a
// snapshot against its golden picture.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/message_queue.h"
#include "host/os/nonclient.h"
#include "host/os/snapshot.h"
#include "host/os/system_info.h"
#include "host/os/window_tree.h"

namespace vorn {
namespace {

std::vector<UINT> painted;  // WM_PAINT and WM_ERASEBKGND as they come
HPEN seenPen = nullptr;     // the pen of the context at the last paint

LRESULT CALLBACK_Paint(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ERASEBKGND) painted.push_back(message);
  if (message == WM_PAINT) {
    painted.push_back(message);
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    seenPen = GetCurrentObject(hdc, OBJ_PEN);
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

class PaintTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("FONTCONFIG_FILE", VORN_FONTS_CONF, 0);
    for (auto [name, style] :
         {std::pair{u"VornPaint", 0u}, std::pair{u"VornOwnDc", CS_OWNDC}, std::pair{u"VornClassDc", CS_CLASSDC}}) {
      WNDCLASSEXW wc{sizeof wc};
      wc.style = style;
      wc.lpfnWndProc = CALLBACK_Paint;
      wc.lpszClassName = name;
      wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_WINDOW + 1));
      RegisterClassExW(&wc);
    }
  }
  void TearDown() override {
    for (HWND h : made_)
      if (IsWindow(h)) DestroyWindow(h);
    Pump();
  }
  HWND Make(const char16_t* cls, const char16_t* title, DWORD style, int width, int height, HMENU menu = nullptr) {
    HWND h = CreateWindowExW(0, cls, title, style, 30, 40, width, height, nullptr, menu, nullptr, nullptr);
    made_.push_back(h);
    return h;
  }
  static void Pump() {
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
  }
  std::vector<HWND> made_;
};

TEST_F(PaintTest, InvalidationsGiveOnePaintAndEraseOnlyWhenAsked) {
  HWND h = Make(u"VornPaint", u"p", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 200, 150);
  Pump();
  painted.clear();
  RECT a{0, 0, 10, 10}, b{20, 20, 40, 30};
  InvalidateRect(h, &a, kFalse);
  InvalidateRect(h, &b, kFalse);
  Pump();
  EXPECT_EQ(painted, std::vector<UINT>{WM_PAINT}) << "one paint, no erase";
  painted.clear();
  InvalidateRect(h, &a, kTrue);
  Pump();
  EXPECT_EQ(painted, (std::vector<UINT>{WM_PAINT, WM_ERASEBKGND})) << "erased inside BeginPaint";
  // The frame a highlight keeps: the outer rectangle less the inner one.
  RECT outer{10, 10, 60, 50}, inner{12, 12, 58, 48};
  InvalidateRect(h, &outer, kTrue);
  ValidateRect(h, &inner);
  HRGN update = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetUpdateRgn(h, update, kFalse), COMPLEXREGION);
  HRGN frame = CreateRectRgnIndirect(&outer);
  HRGN hole = CreateRectRgnIndirect(&inner);
  CombineRgn(frame, frame, hole, RGN_DIFF);
  EXPECT_TRUE(EqualRgn(update, frame));
  EXPECT_FALSE(PtInRegion(update, 30, 30));
  EXPECT_TRUE(PtInRegion(update, 11, 30));
  for (HRGN r : {update, frame, hole}) DeleteObject(r);
  Pump();
  RECT none{};
  EXPECT_FALSE(GetUpdateRect(h, &none, kFalse));
}

TEST_F(PaintTest, AWindowsOwnContextKeepsItsStateBetweenPaints) {
  HWND h = Make(u"VornOwnDc", u"o", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 120, 90);
  Pump();
  HPEN pen = CreatePen(PS_DOT, 1, RGB(255, 0, 0));
  HDC hdc = GetDC(h);
  SelectObject(hdc, pen);
  ReleaseDC(h, hdc);
  EXPECT_EQ(GetDC(h), hdc) << "the same context every time";
  InvalidateRect(h, nullptr, kFalse);
  Pump();
  EXPECT_EQ(seenPen, pen);
  EXPECT_FALSE(DeleteObject(pen)) << "still selected into the window's context";
  SelectObject(hdc, GetStockObject(BLACK_PEN));
  EXPECT_TRUE(DeleteObject(pen));
}

TEST_F(PaintTest, TheWindowsOfAClassShareOneContext) {
  HWND a = Make(u"VornClassDc", u"a", WS_POPUP | WS_VISIBLE, 40, 30);
  HWND b = Make(u"VornClassDc", u"b", WS_POPUP | WS_VISIBLE, 40, 30);
  HWND plain = Make(u"VornPaint", u"p", WS_POPUP | WS_VISIBLE, 40, 30);
  Pump();
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  HDC hdc = GetDC(a);
  SelectObject(hdc, pen);
  ReleaseDC(a, hdc);
  EXPECT_EQ(GetDC(b), hdc) << "one context for the class";
  HDC other = GetDC(plain);
  EXPECT_NE(other, hdc);
  ReleaseDC(plain, other);
  InvalidateRect(b, nullptr, kFalse);
  Pump();
  EXPECT_EQ(seenPen, pen) << "the state set through one window is there at another's paint";
  // Handed to b, the context draws on b alone.
  RECT cell{0, 0, 10, 10};
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  FillRect(GetDC(b), &cell, red);
  EXPECT_EQ(WindowPixel(b, 5, 5), RGB(255, 0, 0));
  EXPECT_EQ(WindowPixel(a, 5, 5), GetSysColor(COLOR_WINDOW));
  // The window it was last handed to goes; the context stays and draws nowhere.
  DestroyWindow(b);
  FillRect(hdc, &cell, red);
  EXPECT_EQ(WindowPixel(a, 5, 5), GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(GetDC(a), hdc);
  EXPECT_EQ(GetCurrentObject(hdc, OBJ_PEN), pen);
  FillRect(hdc, &cell, red);
  EXPECT_EQ(WindowPixel(a, 5, 5), RGB(255, 0, 0));
  SelectObject(hdc, GetStockObject(BLACK_PEN));
  EXPECT_TRUE(DeleteObject(pen));
  DeleteObject(red);
}

TEST_F(PaintTest, NonClientLayoutIsOneForAdjustCalcAndHitTest) {
  RECT r{0, 0, 100, 100};
  ASSERT_TRUE(AdjustWindowRectEx(&r, WS_OVERLAPPEDWINDOW, kTrue, 0));
  EXPECT_EQ(r.left, -4);
  EXPECT_EQ(r.top, -42);
  EXPECT_EQ(r.right, 104);
  EXPECT_EQ(r.bottom, 104);
  HMENU menu = reinterpret_cast<HMENU>(static_cast<uintptr_t>(0x77));
  HWND h = Make(u"VornPaint", u"Hit", WS_OVERLAPPEDWINDOW | WS_VISIBLE, r.right - r.left, r.bottom - r.top, menu);
  RECT client{}, window{};
  GetClientRect(h, &client);
  EXPECT_EQ(client.right, 100);
  EXPECT_EQ(client.bottom, 100) << "WM_NCCALCSIZE gives the same client area";
  GetWindowRect(h, &window);
  POINT origin{0, 0};
  ClientToScreen(h, &origin);
  EXPECT_EQ(origin.x - window.left, 4);
  EXPECT_EQ(origin.y - window.top, 42);
  auto hit = [&](HWND w, int x, int y) { return SendMessageW(w, WM_NCHITTEST, 0, MAKELPARAM(x, y)); };
  const int captionMiddle = window.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2;
  // The menu bar holds the point below the frame's icon.
  const int x = window.left + GetSystemMetrics(SM_CXFRAME) + 1;
  const int y = window.top + GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME) - GetSystemMetrics(SM_CYBORDER) + 1;
  EXPECT_EQ(hit(h, x, y), HTMENU);
  EXPECT_EQ(hit(h, origin.x + 5, origin.y + 5), HTCLIENT);
  EXPECT_EQ(hit(h, window.right - 8, captionMiddle), HTCLOSE);
  EXPECT_EQ(hit(h, window.left + 1, (window.top + window.bottom) / 2), HTLEFT);
  HWND bar = Make(u"VornPaint", u"Bar", WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_VISIBLE, 150, 150);
  RECT barClient{}, barWindow{};
  GetClientRect(bar, &barClient);
  GetWindowRect(bar, &barWindow);
  EXPECT_EQ(barClient.right, 150 - 8 - GetSystemMetrics(SM_CXVSCROLL));
  EXPECT_EQ(hit(bar, barWindow.right - 4 - 8, (barWindow.top + barWindow.bottom) / 2), HTVSCROLL);
  EXPECT_EQ(hit(bar, (barWindow.left + barWindow.right) / 2, barWindow.top + captionMiddle - window.top), HTCAPTION)
      << "the caption's middle";
}

TEST_F(PaintTest, TheCaretIsAnOverlay) {
  HWND h = Make(u"VornPaint", u"c", WS_POPUP | WS_VISIBLE, 40, 30);
  Pump();
  ASSERT_TRUE(CreateCaret(h, nullptr, 2, 10));
  SetCaretPos(5, 5);
  ShowCaret(h);
  const std::string path = ::testing::TempDir() + "vorn_caret.png";
  ASSERT_TRUE(SaveWindowPng(h, path));
  EXPECT_EQ(WindowPixel(h, 6, 6), RGB(255, 255, 255)) << "the window's own pixels stay";
  // The picture shows the caret inverted over the white client.
  const std::string white = ::testing::TempDir() + "vorn_nocaret.png";
  HideCaret(h);
  ASSERT_TRUE(SaveWindowPng(h, white));
  const PngDifference d = ComparePng(path, white, 0);
  ASSERT_TRUE(d.loaded && d.sameSize);
  EXPECT_EQ(d.differing, 2 * 10);
  DestroyCaret();
  std::remove(path.c_str());
  std::remove(white.c_str());
}

TEST_F(PaintTest, ClippingScrollingAndRedrawSwitches) {
  const COLORREF red = RGB(255, 0, 0);
  HBRUSH brush = CreateSolidBrush(red);
  for (DWORD clip : {0u, static_cast<unsigned>(WS_CLIPCHILDREN)}) {
    HWND parent = Make(u"VornPaint", u"", WS_POPUP | WS_VISIBLE | clip, 60, 40);
    HWND child = CreateWindowExW(0, u"VornPaint", u"", WS_CHILD | WS_VISIBLE, 10, 10, 20, 20, parent, nullptr,
                                 nullptr, nullptr);
    Pump();
    HDC hdc = GetDC(parent);
    RECT all{0, 0, 60, 40};
    FillRect(hdc, &all, brush);
    ReleaseDC(parent, hdc);
    EXPECT_EQ(WindowPixel(parent, 2, 2), red);
    EXPECT_EQ(WindowPixel(parent, 15, 15), clip ? RGB(255, 255, 255) : red) << "clip children " << clip;
    (void)child;
  }
  HWND h = Make(u"VornPaint", u"", WS_POPUP | WS_VISIBLE, 40, 30);
  Pump();
  HDC hdc = GetDC(h);
  SetPixel(hdc, 5, 5, red);
  ReleaseDC(h, hdc);
  RECT uncovered{};
  EXPECT_EQ(ScrollWindowEx(h, 0, 10, nullptr, nullptr, nullptr, &uncovered, SW_INVALIDATE), SIMPLEREGION);
  EXPECT_EQ(WindowPixel(h, 5, 15), red) << "the pixels moved down";
  EXPECT_EQ(uncovered.bottom, 10);
  RECT update{};
  EXPECT_TRUE(GetUpdateRect(h, &update, kFalse));
  EXPECT_EQ(update.right, 40);
  Pump();
  painted.clear();
  SendMessageW(h, WM_SETREDRAW, kFalse, 0);
  InvalidateRect(h, nullptr, kTrue);
  Pump();
  EXPECT_TRUE(painted.empty()) << "no redrawing while switched off";
  SendMessageW(h, WM_SETREDRAW, kTrue, 0);
  RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  EXPECT_EQ(painted, (std::vector<UINT>{WM_PAINT, WM_ERASEBKGND}));
  DeleteObject(brush);
}

TEST_F(PaintTest, AWindowMatchesItsGoldenPicture) {
  HWND h = Make(u"VornPaint", u"Test", WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_VISIBLE, 200, 120);
  Pump();
  const std::string path = ::testing::TempDir() + "vorn_window.png";
  ASSERT_TRUE(SaveWindowPng(h, path));
  EXPECT_EQ(WindowPixel(h, 100, 8), RGB(0, 0, 128)) << "the caption between title and buttons";
  RECT client{};
  GetClientRect(h, &client);
  POINT inside{client.right / 2, client.bottom / 2};
  MapWindowPoints(h, nullptr, &inside, 1);
  RECT window{};
  GetWindowRect(h, &window);
  EXPECT_EQ(WindowPixel(h, inside.x - window.left, inside.y - window.top), GetSysColor(COLOR_WINDOW));
  const PngDifference d = ComparePng(path, HOST_FIXTURES "/window_200x120.png", 16);
  ASSERT_TRUE(d.loaded) << path;
  ASSERT_TRUE(d.sameSize);
  EXPECT_LE(d.differing * 200, d.total) << d.differing << " of " << d.total << " pixels differ; see " << path;
}

}  // namespace
}  // namespace vorn
