// Windows that draw: the paint cycle (one WM_PAINT for many invalidations,
// WM_ERASEBKGND only when erasing was asked, update regions), a context of
// its own kept between paints, the non-client layout that AdjustWindowRectEx,
// WM_NCCALCSIZE and WM_NCHITTEST share, the caret as an overlay, and a
// snapshot against its golden picture.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/os/back_end.h"
#include "host/os/clock.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/nonclient.h"
#include "host/os/snapshot.h"
#include "host/os/system_info.h"
#include "host/os/window_tree.h"

namespace vorn {
namespace {

// The three records below outlive a test, and the fixture does not reset them. A test that
// compares painted or paintedWindows pumps first and then clears, so that the paints of creation
// don't count.
std::vector<UINT> painted;  // WM_PAINT and WM_ERASEBKGND as they come
std::vector<HWND> paintedWindows;  // the window of each WM_PAINT
HPEN seenPen = nullptr;     // the pen of the context at the last paint

// The procedure behind the fixture's three classes. It notes WM_PAINT before it calls BeginPaint,
// and BeginPaint is what sends WM_ERASEBKGND, so an erasing paint is recorded as paint, then
// erase. The erase itself goes on to DefWindowProcW, which fills with the class brush.
LRESULT CALLBACK_Paint(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ERASEBKGND) painted.push_back(message);
  if (message == WM_PAINT) {
    painted.push_back(message);
    paintedWindows.push_back(hwnd);
    PAINTSTRUCT ps;
    // BeginPaint and EndPaint take the update region away. Without them the window would stay
    // invalid, WM_PAINT would keep coming and Pump would not end.
    HDC hdc = BeginPaint(hwnd, &ps);
    seenPen = GetCurrentObject(hdc, OBJ_PEN);
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// Registers three window classes once for the suite; they share a procedure and differ only in how
// they get their device context. Windows that come from Make are destroyed after the test, and the
// pump that follows empties the queue for the next one.
class PaintTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The last argument, 0, keeps a value that the environment already has.
    setenv("FONTCONFIG_FILE", VORN_FONTS_CONF, 0);
    for (auto [name, style] :
         {std::pair{u"VornPaint", 0u}, std::pair{u"VornOwnDc", CS_OWNDC}, std::pair{u"VornClassDc", CS_CLASSDC}}) {
      WNDCLASSEXW wc{sizeof wc};
      wc.style = style;
      wc.lpfnWndProc = CALLBACK_Paint;
      wc.lpszClassName = name;
      // A system colour used as a class brush is its index plus one, so that index 0 does not look
      // like a null brush.
      wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_WINDOW + 1));
      RegisterClassExW(&wc);
    }
  }
  void TearDown() override {
    // Some tests destroy a window themselves, so a handle kept here may be dead by now.
    for (HWND h : made_)
      if (IsWindow(h)) DestroyWindow(h);
    Pump();
  }
  // Places the window at (30, 40) on the screen; the screen context test counts on that corner.
  // Children are created directly by the tests, without this list, since they go with their
  // parent.
  HWND Make(const char16_t* cls, const char16_t* title, DWORD style, int width, int height, HMENU menu = nullptr) {
    HWND h = CreateWindowExW(0, cls, title, style, 30, 40, width, height, nullptr, menu, nullptr, nullptr);
    made_.push_back(h);
    return h;
  }
  // Dispatches until the queue is empty and no window is waiting for a paint. It takes WM_QUIT
  // like other messages and so swallows it, which is why the scroll test fetches its messages by
  // hand around PostQuitMessage.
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
  // Two rectangles that don't touch: they gather in one update region, so a single WM_PAINT
  // answers both.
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
  // GetUpdateRgn writes into a region that must exist already; this empty one is there to receive
  // the result.
  HRGN update = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetUpdateRgn(h, update, kFalse), COMPLEXREGION);
  HRGN frame = CreateRectRgnIndirect(&outer);
  HRGN hole = CreateRectRgnIndirect(&inner);
  CombineRgn(frame, frame, hole, RGN_DIFF);
  EXPECT_TRUE(EqualRgn(update, frame));
  // (30, 30) lies in the validated inner rectangle. (11, 30) lies in the band two pixels wide, x
  // 10 and 11, that is left on the left side.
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
  // Releasing an own context does not reset it, so the pen is still selected when the next paint
  // reads it into seenPen.
  ReleaseDC(h, hdc);
  EXPECT_EQ(GetDC(h), hdc) << "the same context every time";
  InvalidateRect(h, nullptr, kFalse);
  Pump();
  EXPECT_EQ(seenPen, pen);
  EXPECT_FALSE(DeleteObject(pen)) << "still selected into the window's context";
  // Another pen has to take its place first: DeleteObject refuses a pen while a context holds it,
  // as the line above shows.
  SelectObject(hdc, GetStockObject(BLACK_PEN));
  EXPECT_TRUE(DeleteObject(pen));
}

TEST_F(PaintTest, TheWindowsOfAClassShareOneContext) {
  HWND a = Make(u"VornClassDc", u"a", WS_POPUP | WS_VISIBLE, 40, 30);
  HWND b = Make(u"VornClassDc", u"b", WS_POPUP | WS_VISIBLE, 40, 30);
  // A window of a class without CS_CLASSDC, to show that the sharing stops at the class.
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
  // GetDC hands out the same handle as before, but now aimed at b, so the fill lands on b and
  // leaves a white.
  FillRect(GetDC(b), &cell, red);
  EXPECT_EQ(WindowPixel(b, 5, 5), RGB(255, 0, 0));
  EXPECT_EQ(WindowPixel(a, 5, 5), GetSysColor(COLOR_WINDOW));
  // The window it was last handed to goes; the context stays and draws nowhere.
  DestroyWindow(b);
  FillRect(hdc, &cell, red);
  EXPECT_EQ(WindowPixel(a, 5, 5), GetSysColor(COLOR_WINDOW));
  // Asking for the context through a aims it at a again, with its pen kept. The fill that changed
  // nothing two steps earlier now turns a red.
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
  // Of the 42 pixels above the client area 4 are frame, as on the other sides; the caption and the
  // menu bar take the rest. A client area of 100 x 100 thus needs a window of 108 x 146, the size
  // given to Make below.
  EXPECT_EQ(r.top, -42);
  EXPECT_EQ(r.right, 104);
  EXPECT_EQ(r.bottom, 104);
  // A tool window has the small caption and only a close button.
  RECT tool{0, 0, 100, 100};
  ASSERT_TRUE(AdjustWindowRectEx(&tool, WS_OVERLAPPEDWINDOW, kFalse, WS_EX_TOOLWINDOW));
  EXPECT_EQ(tool.top, -(4 + GetSystemMetrics(SM_CYSMCAPTION)));
  const NonClientLayout small = LayoutNonClient(WS_OVERLAPPEDWINDOW, WS_EX_TOOLWINDOW, false, 108, 124);
  EXPECT_FALSE(IsRectEmpty(&small.closeButton));
  EXPECT_TRUE(IsRectEmpty(&small.minButton) && IsRectEmpty(&small.maxButton) && IsRectEmpty(&small.sysMenu));
  // No menu is created behind this value. The test counts on a non-null handle giving the window a
  // menu bar, which the HTMENU hit below confirms.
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
  // Asks the window directly, with the screen point packed as x in the low word and y in the high
  // word, so no mouse input is involved.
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
  // The 8 is the frame's 4 pixels on both sides; the scroll bar takes its width from what remains.
  EXPECT_EQ(barClient.right, 150 - 8 - GetSystemMetrics(SM_CXVSCROLL));
  // 4 pixels of frame and then 8 more to the left reach into the vertical bar.
  EXPECT_EQ(hit(bar, barWindow.right - 4 - 8, (barWindow.top + barWindow.bottom) / 2), HTVSCROLL);
  // captionMiddle is a screen position on the first window. Less that window's top it is an
  // offset, which holds for this one as well.
  EXPECT_EQ(hit(bar, (barWindow.left + barWindow.right) / 2, barWindow.top + captionMiddle - window.top), HTCAPTION)
      << "the caption's middle";
}

// Compares two pictures of one window, with and without the caret, and then samples the caret's
// blinking on a clock that the test moves by hand.
TEST_F(PaintTest, TheCaretIsAnOverlay) {
  HWND h = Make(u"VornPaint", u"c", WS_POPUP | WS_VISIBLE, 40, 30);
  Pump();
  ASSERT_TRUE(CreateCaret(h, nullptr, 2, 10));
  SetCaretPos(5, 5);
  ShowCaret(h);
  // The process number in the name keeps test processes that run side by side from writing the
  // same picture.
  const std::string path = ::testing::TempDir() + std::to_string(::getpid()) + "-vorn_caret.png";
  ASSERT_TRUE(SaveWindowPng(h, path));
  // The caret covers x 5 to 6 and y 5 to 14, so (6, 6) lies under it. WindowPixel still reads
  // white there, because the caret is added only when the picture is saved.
  EXPECT_EQ(WindowPixel(h, 6, 6), RGB(255, 255, 255)) << "the window's own pixels stay";
  // The picture shows the caret inverted over the white client.
  const std::string white = ::testing::TempDir() + std::to_string(::getpid()) + "-vorn_nocaret.png";
  HideCaret(h);
  ASSERT_TRUE(SaveWindowPng(h, white));
  const PngDifference d = ComparePng(path, white, 0);
  ASSERT_TRUE(d.loaded && d.sameSize);
  // With a tolerance of 0 the two pictures differ in just the caret's 2 x 10 pixels.
  EXPECT_EQ(d.differing, 2 * 10);
  // On a display it blinks on the host clock: off after a blink time, on again after another.
  UseTestClock(1000, 0);
  AttachDisplayBackEnd(DisplayBackEnd{[](bool) {}, -1});
  // Makes up for the HideCaret above; hides add up, so a caret needs a show for each of them.
  ShowCaret(h);
  HWND where = nullptr;
  RECT rect{};
  std::vector<bool> shown;
  // Samples at 0, 1 and 2 blink times give on, off, on. The third advance leaves the clock in an
  // off phase, so the sample after SetCaretPos is on only because moving starts the blinking
  // afresh.
  for (int i = 0; i < 3; ++i) {
    shown.push_back(VisibleCaret(&where, &rect));
    AdvanceTestClock(GetCaretBlinkTime());
  }
  SetCaretPos(6, 6);
  shown.push_back(VisibleCaret(&where, &rect));
  // The back end and the clock are shared by the whole process. Both are put back before the
  // result is checked, and no ASSERT stands between their setup and this point that could leave
  // the test early.
  DetachDisplayBackEnd();
  UseRealClock();
  EXPECT_EQ(shown, (std::vector<bool>{true, false, true, true})) << "moving turns it on";
  DestroyCaret();
  std::remove(path.c_str());
  std::remove(white.c_str());
}

TEST_F(PaintTest, ClippingScrollingAndRedrawSwitches) {
  const COLORREF red = RGB(255, 0, 0);
  HBRUSH brush = CreateSolidBrush(red);
  // Runs once without and once with WS_CLIPCHILDREN. The child covers 10 to 30 in both directions,
  // so (15, 15) is the child's pixel and (2, 2) the parent's. Without the style the parent's fill
  // goes over the child; with it the child's white stays.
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
  // Two overlapping children: the lower one, clipping siblings, leaves the upper one's pixels.
  for (DWORD clip : {0u, static_cast<unsigned>(WS_CLIPSIBLINGS)}) {
    HWND parent = Make(u"VornPaint", u"", WS_POPUP | WS_VISIBLE, 60, 40);
    // The children start at x 10 and x 20 and are 20 wide, so they share the strip from x 20 to
    // 30.
    for (int k = 0; k < 2; ++k)
      CreateWindowExW(0, u"VornPaint", u"", WS_CHILD | WS_VISIBLE | clip, 10 + 10 * k, 10, 20, 20, parent, nullptr,
                      nullptr, nullptr);
    Pump();
    // Takes the order from the window tree instead of assuming that creation order decides which
    // child is on top.
    HWND upper = GetWindow(parent, GW_CHILD);
    HWND lower = GetWindow(upper, GW_HWNDNEXT);
    ASSERT_TRUE(lower);
    RECT upperRect{}, lowerRect{}, both{};
    GetWindowRect(upper, &upperRect);
    GetWindowRect(lower, &lowerRect);
    ASSERT_TRUE(IntersectRect(&both, &upperRect, &lowerRect));
    HDC hdc = GetDC(lower);
    RECT all{0, 0, 20, 20};
    FillRect(hdc, &all, brush);
    ReleaseDC(lower, hdc);
    RECT parentRect{};
    GetWindowRect(parent, &parentRect);
    // WindowPixel wants coordinates within the parent, so the overlap's screen corner is taken
    // relative to the parent's; the extra pixel moves it inside the overlap.
    EXPECT_EQ(WindowPixel(parent, both.left - parentRect.left + 1, both.top - parentRect.top + 1),
              clip ? RGB(255, 255, 255) : red)
        << "clip siblings " << clip;
  }
  // A transparent child on top (a design overlay) cuts nothing from the
  // sibling below, which clips siblings, nor from its parent, which clips
  // children; the mouse over both goes to it.
  {
    HWND parent = Make(u"VornPaint", u"", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 60, 40);
    HWND lower = CreateWindowExW(0, u"VornPaint", u"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 10, 10, 20, 20,
                                 parent, nullptr, nullptr, nullptr);
    HWND overlay = CreateWindowExW(WS_EX_TRANSPARENT | WS_EX_TOPMOST | WS_EX_NOPARENTNOTIFY, u"VornPaint", u"",
                                   WS_CHILD | WS_VISIBLE, 0, 0, 60, 40, parent, nullptr, nullptr, nullptr);
    // Puts the overlay above the other child explicitly, so the checks don't depend on where
    // creation placed it.
    SetWindowPos(overlay, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    Pump();
    HDC lowerDc = GetDC(lower);
    RECT all{0, 0, 20, 20};
    FillRect(lowerDc, &all, brush);
    ReleaseDC(lower, lowerDc);
    HDC parentDc = GetDC(parent);
    RECT corner{0, 0, 5, 5};
    FillRect(parentDc, &corner, brush);
    ReleaseDC(parent, parentDc);
    // (15, 15) in the parent is (5, 5) in the lower child. Both fills reach the surface although
    // the overlay covers the whole parent.
    EXPECT_EQ(WindowPixel(parent, 15, 15), red) << "the control under the overlay draws";
    EXPECT_EQ(WindowPixel(parent, 2, 2), red) << "the parent under the overlay draws";
    RECT parentRect{};
    GetWindowRect(parent, &parentRect);
    EXPECT_EQ(WindowFromPoint({parentRect.left + 15, parentRect.top + 15}), overlay);
  }
  HWND h = Make(u"VornPaint", u"", WS_POPUP | WS_VISIBLE, 40, 30);
  Pump();
  HDC hdc = GetDC(h);
  SetPixel(hdc, 5, 5, red);
  ReleaseDC(h, hdc);
  RECT uncovered{};
  // Moving the content down by 10 takes the red pixel from (5, 5) to (5, 15) and uncovers the top
  // ten rows over the full width of 40. SW_INVALIDATE adds that strip to the update region, which
  // is read next.
  EXPECT_EQ(ScrollWindowEx(h, 0, 10, nullptr, nullptr, nullptr, &uncovered, SW_INVALIDATE), SIMPLEREGION);
  EXPECT_EQ(WindowPixel(h, 5, 15), red) << "the pixels moved down";
  EXPECT_EQ(uncovered.bottom, 10);
  RECT update{};
  EXPECT_TRUE(GetUpdateRect(h, &update, kFalse));
  EXPECT_EQ(update.right, 40);
  // Uses up the strip's own paint, so that the record starts empty for the redraw switch.
  Pump();
  painted.clear();
  SendMessageW(h, WM_SETREDRAW, kFalse, 0);
  InvalidateRect(h, nullptr, kTrue);
  Pump();
  EXPECT_TRUE(painted.empty()) << "no redrawing while switched off";
  SendMessageW(h, WM_SETREDRAW, kTrue, 0);
  // RDW_UPDATENOW sends the paint from inside the call, so the record is complete when it returns
  // and no Pump is needed.
  RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  EXPECT_EQ(painted, (std::vector<UINT>{WM_PAINT, WM_ERASEBKGND}));
  DeleteObject(brush);
}

// A window that fills all it paints with red.
LRESULT CALLBACK_PaintRed(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Other messages go to the default procedure. Painting fills just the bounds of the update
  // region, and the context clips that further, so the red shows how far the parent was allowed to
  // draw.
  if (message != WM_PAINT) return DefWindowProcW(hwnd, message, wParam, lParam);
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwnd, &ps);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  FillRect(hdc, &ps.rcPaint, red);
  DeleteObject(red);
  EndPaint(hwnd, &ps);
  return 0;
}

TEST_F(PaintTest, AParentThatPaintsOverItsChildrenHasThemPaintAgain) {
  // The class has no background brush, so the parent's colour comes from its own paint alone.
  WNDCLASSEXW wc{sizeof wc};
  wc.lpfnWndProc = CALLBACK_PaintRed;
  wc.lpszClassName = u"VornPaintRed";
  RegisterClassExW(&wc);
  const COLORREF white = GetSysColor(COLOR_WINDOW);
  // Without WS_CLIPCHILDREN the parent's red goes over the child, so the child has to paint again,
  // unless RDW_NOCHILDREN leaves it out. With the style the child's area is spared and it need not
  // paint, unless RDW_ALLCHILDREN asks for it.
  struct Case {
    DWORD parentStyle;
    UINT redraw;  // 0: InvalidateRect; else RedrawWindow's flags
    bool childPaints;
  } cases[] = {
      {0, 0, true},
      {0, RDW_INVALIDATE, true},
      {0, RDW_INVALIDATE | RDW_NOCHILDREN, false},
      {WS_CLIPCHILDREN, 0, false},
      {WS_CLIPCHILDREN, RDW_INVALIDATE | RDW_ALLCHILDREN, true},
  };
  for (const Case& c : cases) {
    HWND parent = Make(u"VornPaintRed", u"", WS_POPUP | WS_VISIBLE | c.parentStyle, 60, 40);
    HWND child = CreateWindowExW(0, u"VornPaint", u"", WS_CHILD | WS_VISIBLE, 10, 10, 20, 20, parent, nullptr,
                                 nullptr, nullptr);
    Pump();
    ASSERT_EQ(WindowPixel(parent, 15, 15), white);
    paintedWindows.clear();
    // The child starts at (10, 10), so the area holds a part of the parent alone, where (6, 6) is
    // read, and a part of the child, where (15, 15) is read.
    RECT over{5, 5, 25, 25};  // the parent's area reaching into the child
    if (c.redraw)
      RedrawWindow(parent, &over, nullptr, c.redraw);
    else
      InvalidateRect(parent, &over, kFalse);
    Pump();
    const bool childPainted = std::find(paintedWindows.begin(), paintedWindows.end(), child) != paintedWindows.end();
    EXPECT_EQ(childPainted, c.childPaints) << "style " << c.parentStyle << " flags " << c.redraw;
    if (c.childPaints) {
      EXPECT_EQ(WindowPixel(parent, 15, 15), white) << "the child shows over the parent's red";
    }
    EXPECT_EQ(WindowPixel(parent, 6, 6), RGB(255, 0, 0));
    // The child goes with its parent, so the next case starts without the windows of this one.
    DestroyWindow(parent);
  }
}

// What a window's own bars asked: (message, wParam), with the track
// position GetScrollInfo gave while the thumb was dragged.
std::vector<std::pair<UINT, WPARAM>> scrolled;
std::vector<int> trackSeen;

// Records the request and leaves the scroll position as it is. The test leans on this: the thumb
// stays where the test last set it, so positions computed once remain good for several clicks.
LRESULT CALLBACK_Scroll(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_VSCROLL || message == WM_HSCROLL) {
    scrolled.push_back({message, wParam});
    // The track position is asked for while the message is being handled, since it follows the
    // thumb only during the drag.
    SCROLLINFO info{sizeof info, SIF_TRACKPOS, 0, 0, 0, 0, 0};
    GetScrollInfo(hwnd, message == WM_VSCROLL ? SB_VERT : SB_HORZ, &info);
    if (LOWORD(wParam) == SB_THUMBTRACK) trackSeen.push_back(info.nTrackPos);
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

TEST_F(PaintTest, TheCaptionMovesAndTheEdgesSize) {
  HWND h = Make(u"VornPaint", u"m", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 200, 150);
  Pump();
  RECT start{};
  GetWindowRect(h, &start);
  const NonClientLayout l = LayoutNonClient(WS_OVERLAPPEDWINDOW, 0, false, start.right - start.left,
                                            start.bottom - start.top);
  // A drag from the caption, from the right edge, and one that Esc takes
  // back (headless, the input is queued before the loop runs, so it stays
  // over the window).
  auto drag = [&](POINT from, int dx, int dy, bool escape) {
    // The press starts a loop that takes the following input from the queue until the button is
    // released. The release must therefore be queued before Pump dispatches the press.
    InjectMouseMove(from.x, from.y);
    InjectMouseButton(0, true, from.x, from.y);
    InjectMouseMove(from.x + dx / 2, from.y + dy / 2);
    InjectMouseMove(from.x + dx, from.y + dy);
    if (escape) {
      InjectKey(VK_ESCAPE, true);
      InjectKey(VK_ESCAPE, false);
    }
    InjectMouseButton(0, false, from.x + dx, from.y + dy);
    Pump();
    RECT r{};
    GetWindowRect(h, &r);
    return r;
  };
  // The layout counts from the window's corner while injected input uses the screen, so the
  // window's position is added.
  const POINT caption{start.left + 40, start.top + (l.caption.top + l.caption.bottom) / 2};
  RECT r = drag(caption, 30, 20, false);
  EXPECT_EQ(r.left, start.left + 30);
  EXPECT_EQ(r.top, start.top + 20);
  EXPECT_EQ(r.right - r.left, 200);
  // A rectangle's right side lies just outside it, so the last column of the frame is right - 1.
  const POINT edge{r.right - 1, (r.top + r.bottom) / 2};
  const RECT moved = r;
  r = drag(edge, -25, 0, false);
  EXPECT_EQ(r.left, moved.left);
  // Pulling the right edge 25 pixels to the left takes the width from 200 to 175 and leaves the
  // left edge where it was.
  EXPECT_EQ(r.right - r.left, 175);
  const RECT sized = r;
  // The first drag moved the window down by 20, and the caption's middle moved with it.
  r = drag(POINT{sized.left + 40, caption.y + 20}, -30, 0, true);
  EXPECT_EQ(r.left, sized.left) << "Esc puts the window back";
}

TEST_F(PaintTest, TheKeyboardMovesAndSizes) {
  HWND h = Make(u"VornPaint", u"k", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 200, 150);
  Pump();
  RECT start{};
  GetWindowRect(h, &start);
  // The keys are queued before the system menu's command runs the loop.
  auto keys = [&](WPARAM command, const std::vector<int>& vks) {
    for (int vk : vks) {
      InjectKey(vk, true);
      InjectKey(vk, false);
    }
    // SendMessageW returns once Enter or Esc has ended the loop, so the rectangle can be read
    // without a Pump.
    SendMessageW(h, WM_SYSCOMMAND, command, 0);
    RECT r{};
    GetWindowRect(h, &r);
    return r;
  };
  // An arrow key moves the window by 8 pixels: two Rights make 16, one Down makes 8, and Enter
  // keeps the new place.
  RECT r = keys(SC_MOVE, {VK_RIGHT, VK_RIGHT, VK_DOWN, VK_RETURN});
  EXPECT_EQ(r.left, start.left + 16);
  EXPECT_EQ(r.top, start.top + 8);
  EXPECT_EQ(r.right - r.left, 200);
  const RECT moved = r;
  r = keys(SC_MOVE, {VK_LEFT, VK_UP, VK_ESCAPE});
  EXPECT_EQ(r.left, moved.left) << "Esc puts the window back";
  EXPECT_EQ(r.top, moved.top);
  // Sizing: the first Left chooses the left edge, the next two move it; the
  // first Down chooses the bottom edge and the next one moves it.
  r = keys(SC_SIZE, {VK_LEFT, VK_LEFT, VK_LEFT, VK_DOWN, VK_DOWN, VK_RETURN});
  // Of the three Lefts one chooses and two move, 2 x 8 = 16; of the two Downs one moves, 8. The
  // opposite edges stay, so the window is now 216 wide.
  EXPECT_EQ(r.left, moved.left - 16);
  EXPECT_EQ(r.right, moved.right);
  EXPECT_EQ(r.top, moved.top);
  EXPECT_EQ(r.bottom, moved.bottom + 8);
  // Never smaller than the smallest track size.
  const RECT grown = r;
  // Right chooses the right edge, then 40 Lefts ask for 320 pixels, more than the width of 216.
  // The width stops at the smallest track size, and the left edge does not give way.
  std::vector<int> shrink{VK_RIGHT};
  shrink.insert(shrink.end(), 40, VK_LEFT);
  shrink.push_back(VK_RETURN);
  r = keys(SC_SIZE, shrink);
  EXPECT_EQ(r.left, grown.left);
  EXPECT_EQ(r.right - r.left, GetSystemMetrics(SM_CXMINTRACK));
}

TEST_F(PaintTest, TheFramesEdgesShowWhichWayTheySize) {
  HWND h = Make(u"VornPaint", u"c", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 200, 150);
  const std::pair<int, unsigned> cases[] = {{HTLEFT, IDC_SIZEWE},         {HTBOTTOM, IDC_SIZENS},
                                            {HTTOPLEFT, IDC_SIZENWSE},    {HTBOTTOMLEFT, IDC_SIZENESW},
                                            {HTCAPTION, IDC_ARROW}};
  for (auto [hit, shape] : cases) {
    // The low word carries the hit code and the high word the mouse message, so the frame's answer
    // is tested without moving the mouse. The procedure leaves the message to DefWindowProcW,
    // which sets the cursor.
    SendMessageW(h, WM_SETCURSOR, reinterpret_cast<WPARAM>(h), MAKELPARAM(hit, WM_MOUSEMOVE));
    // Loading a system cursor gives the same shared handle each time, so comparing handles is
    // enough.
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, MAKEINTRESOURCEW(shape))) << hit;
  }
}

TEST_F(PaintTest, AMaximizedWindowFillsTheWorkAreaAndRestoresItsPlace) {
  HWND h = Make(u"VornPaint", u"z", WS_OVERLAPPEDWINDOW, 200, 150);
  RECT start{};
  GetWindowRect(h, &start);
  // Leaves 24 rows free at the top and ends at 740, which gives the work area a height of 716. The
  // two metrics below are derived from that height.
  const RECT panels{0, 24, 1024, 740};
  SetWorkArea(&panels);
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  EXPECT_EQ(work.top, 24);
  EXPECT_EQ(work.bottom, 740);
  EXPECT_EQ(GetSystemMetrics(SM_CYFULLSCREEN), 716 - GetSystemMetrics(SM_CYCAPTION));
  EXPECT_EQ(GetSystemMetrics(SM_CYMAXIMIZED), 716 + 2 * GetSystemMetrics(SM_CYFRAME));
  ShowWindow(h, SW_SHOWMAXIMIZED);
  RECT r{};
  GetWindowRect(h, &r);
  EXPECT_TRUE(IsZoomed(h));
  EXPECT_EQ(r.top, 24);
  EXPECT_EQ(r.bottom, 740);
  EXPECT_EQ(r.right - r.left, 1024);
  ShowWindow(h, SW_RESTORE);
  GetWindowRect(h, &r);
  EXPECT_FALSE(IsZoomed(h));
  // Restoring brings back the rectangle from before the maximizing, not the work area's.
  EXPECT_EQ(r.left, start.left);
  EXPECT_EQ(r.bottom, start.bottom);
  // A work area outside the screen leaves the whole screen.
  const RECT outside{2000, 0, 2100, 100};
  SetWorkArea(&outside);
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  EXPECT_EQ(work.right, 1024);
  EXPECT_EQ(work.top, 0);
  // The work area is shared by the process, so null takes the test's setting away again for the
  // tests that follow.
  SetWorkArea(nullptr);
}

TEST_F(PaintTest, TheScreensContextDrawsOnWhatTheScreenShows) {
  // Window at (30, 40), 200 x 150; a band from x 10 to 60 crosses its left
  // edge, so part of it lies over the bare desktop.
  HWND h = Make(u"VornPaint", u"s", WS_POPUP | WS_VISIBLE, 200, 150);
  Pump();
  // With the window at (30, 40), its point (10, 50) is the screen's (40, 90). Screen point (15,
  // 90) lies left of the window, on the desktop.
  const COLORREF inside = WindowPixel(h, 10, 50);
  HDC screen = GetDC(nullptr);
  const COLORREF desktop = GetPixel(screen, 15, 90);
  EXPECT_EQ(GetPixel(screen, 40, 90), inside) << "the screen reads the window that shows there";
  // Inverted once, a drag frame shows; inverted again it is gone.
  PatBlt(screen, 10, 60, 50, 40, DSTINVERT);
  EXPECT_EQ(WindowPixel(h, 10, 50), inside ^ 0xFFFFFF);
  EXPECT_EQ(GetPixel(screen, 15, 90), desktop ^ 0xFFFFFF);
  // Window x 31 is screen x 61, just past the band's right side.
  EXPECT_EQ(WindowPixel(h, 31, 50), inside) << "outside the band";
  const std::string shot = testing::TempDir() + std::to_string(::getpid()) + "-screen-context.png";
  ASSERT_TRUE(SaveDesktopPng(shot));
  EXPECT_EQ(PngPixel(shot, 15, 90), desktop ^ 0xFFFFFF);
  EXPECT_EQ(PngPixel(shot, 40, 90), inside ^ 0xFFFFFF);
  std::remove(shot.c_str());
  // A line inverted across the edge, twice.
  SetROP2(screen, R2_NOT);
  for (COLORREF expected : {inside ^ 0xFFFFFF, inside}) {
    MoveToEx(screen, 20, 100, nullptr);
    LineTo(screen, 45, 100);
    // Window point (5, 60) is (35, 100) on the screen: on the line, but one row below the band, so
    // the band's inversion does not mix into this check.
    EXPECT_EQ(WindowPixel(h, 5, 60), expected);
  }
  PatBlt(screen, 10, 60, 50, 40, DSTINVERT);
  EXPECT_EQ(WindowPixel(h, 10, 50), inside);
  EXPECT_EQ(GetPixel(screen, 15, 90), desktop);
  // A copy of the screen holds the window's pixels.
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 20, 20);
  HGDIOBJ old = SelectObject(memory, bitmap);
  // The copy starts at screen (35, 85), so its pixel (5, 5) is screen (40, 90), the window point
  // read at the start.
  BitBlt(memory, 0, 0, 20, 20, screen, 35, 85, SRCCOPY);
  EXPECT_EQ(GetPixel(memory, 5, 5), WindowPixel(h, 10, 50));
  // The bitmap has to leave the memory context before it can be deleted.
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
}

TEST_F(PaintTest, AWindowsOwnBarsAskItToScroll) {
  WNDCLASSEXW wc{sizeof wc};
  wc.lpfnWndProc = CALLBACK_Scroll;
  wc.lpszClassName = u"VornScroll";
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_WINDOW + 1));
  RegisterClassExW(&wc);
  HWND h = Make(u"VornScroll", u"s", WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL | WS_VISIBLE, 200, 200);
  Pump();
  // Range 0 to 99 with a page of 10: the last position is 99 - 10 + 1 = 90, and the 200 asked for
  // is cut to that.
  SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 200, 0};
  EXPECT_EQ(SetScrollInfo(h, SB_VERT, &info, kTrue), 90) << "kept within the range less the page";
  info.fMask = SIF_TRACKPOS;
  GetScrollInfo(h, SB_VERT, &info);
  EXPECT_EQ(info.nTrackPos, 90) << "the track position follows the position";
  SetScrollPos(h, SB_VERT, 0, kTrue);
  // The bars' parts on the screen.
  auto parts = [&](int bar) {
    RECT window{};
    GetWindowRect(h, &window);
    // Builds the bar from the same layout functions that the test wants to check on the screen.
    // The layout counts from the window's corner and is shifted to screen coordinates, since
    // clicks are injected there. The parts hold for the current position only, so a moved thumb
    // needs a new call.
    const NonClientLayout l = LayoutNonClient(WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL, 0, false,
                                              window.right - window.left, window.bottom - window.top);
    RECT r = bar == SB_VERT ? l.vScroll : l.hScroll;
    OffsetRect(&r, window.left, window.top);
    SCROLLINFO s{sizeof s, SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(h, bar, &s);
    return LayoutScrollBar(r, bar == SB_VERT, s.nMin, s.nMax, static_cast<int>(s.nPage), s.nPos);
  };
  auto middle = [](const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; };
  auto click = [&](POINT p) {
    scrolled.clear();
    // Press and release are queued together, because the bar runs its own loop from the press to
    // the release.
    InjectMouseButton(0, true, p.x, p.y);
    InjectMouseButton(0, false, p.x, p.y);
    Pump();
    return scrolled;
  };
  const ScrollBarParts v = parts(SB_VERT);
  ASSERT_FALSE(IsRectEmpty(&v.thumb));
  EXPECT_EQ(v.thumb.top, v.track.top) << "position 0: the thumb at the top";
  RECT window{};
  GetWindowRect(h, &window);
  auto pixel = [&](POINT p) { return WindowPixel(h, p.x - window.left, p.y - window.top); };
  EXPECT_EQ(pixel(middle(v.thumb)), GetSysColor(COLOR_BTNFACE)) << "the thumb is drawn where the layout puts it";
  struct Case {
    const char* what;
    POINT at;
    UINT message;
    WORD code;
  } cases[] = {
      {"the up arrow", middle(v.back), WM_VSCROLL, SB_LINEUP},
      {"the down arrow", middle(v.forward), WM_VSCROLL, SB_LINEDOWN},
      {"the track below the thumb", POINT{middle(v.track).x, v.track.bottom - 2}, WM_VSCROLL, SB_PAGEDOWN},
      {"the right arrow", middle(parts(SB_HORZ).forward), WM_HSCROLL, SB_LINERIGHT},
  };
  for (const Case& c : cases) {
    // A click brings its own request and then SB_ENDSCROLL. The window does not move its position
    // in answer, so the thumb stays at the top and the points in the table stay right from case to
    // case.
    EXPECT_EQ(click(c.at), (std::vector<std::pair<UINT, WPARAM>>{{c.message, c.code}, {c.message, SB_ENDSCROLL}}))
        << c.what;
  }
  SetScrollPos(h, SB_VERT, 50, kTrue);
  const ScrollBarParts half = parts(SB_VERT);
  EXPECT_GT(half.thumb.top, v.thumb.bottom) << "the thumb moved down";
  EXPECT_EQ(pixel(middle(half.thumb)), GetSysColor(COLOR_BTNFACE));
  const POINT was = middle(v.thumb);
  // The dither alternates between two colours, so either this pixel or its right neighbour must be
  // white.
  EXPECT_TRUE(pixel(was) == RGB(255, 255, 255) || pixel(POINT{was.x + 1, was.y}) == RGB(255, 255, 255))
      << "the track's dither shows where it was";
  EXPECT_EQ(click(POINT{middle(half.track).x, half.track.top + 1}),
            (std::vector<std::pair<UINT, WPARAM>>{{WM_VSCROLL, SB_PAGEUP}, {WM_VSCROLL, SB_ENDSCROLL}}));

  // Dragging the thumb: track positions as it moves, the last where it is let go.
  SetScrollPos(h, SB_VERT, 0, kTrue);
  scrolled.clear();
  trackSeen.clear();
  const POINT grab = middle(v.thumb);
  // The thumb's travel: the track's length less its own. Half of it stands for about 45 of the 90
  // positions, within 1 because pixels don't divide evenly.
  const int free = (v.track.bottom - v.track.top) - (v.thumb.bottom - v.thumb.top);
  InjectMouseButton(0, true, grab.x, grab.y);
  InjectMouseMove(grab.x, grab.y + free / 2);
  InjectMouseMove(grab.x, grab.y + free + 10);  // past the end, over the client area
  InjectMouseButton(0, false, grab.x, grab.y + free + 10);
  Pump();
  // Two mouse moves give two SB_THUMBTRACK, and the release gives SB_THUMBPOSITION and then
  // SB_ENDSCROLL. Code and position share wParam, the code in the low word and the position in the
  // high word.
  ASSERT_EQ(scrolled.size(), 4u);
  EXPECT_EQ(LOWORD(scrolled[0].second), SB_THUMBTRACK);
  EXPECT_NEAR(HIWORD(scrolled[0].second), 45, 1) << "half way";
  EXPECT_EQ(scrolled[1].second, static_cast<WPARAM>(MAKELPARAM(SB_THUMBTRACK, 90))) << "the last page at most";
  EXPECT_EQ(scrolled[2].second, static_cast<WPARAM>(MAKELPARAM(SB_THUMBPOSITION, 90)));
  EXPECT_EQ(scrolled[3].second, static_cast<WPARAM>(SB_ENDSCROLL));
  EXPECT_EQ(trackSeen, (std::vector<int>{static_cast<int>(HIWORD(scrolled[0].second)), 90}));
  EXPECT_EQ(GetScrollPos(h, SB_VERT), 0) << "the window sets the position itself";
  EXPECT_EQ(GetCapture(), nullptr);

  // The end of the run during the loop ends it and stays for the main loop.
  scrolled.clear();
  InjectMouseButton(0, true, middle(v.forward).x, middle(v.forward).y);
  PostQuitMessage(4);
  MSG m;
  // Fetched by hand, since Pump would take the WM_QUIT that the test wants to find. Dispatching
  // the press runs the bar's loop, which meets the quit instead of a release.
  ASSERT_TRUE(PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE));
  DispatchMessageW(&m);
  // The line request and SB_ENDSCROLL: the bar finishes its sequence even when the quit ends the
  // loop.
  EXPECT_EQ(scrolled.size(), 2u);
  ASSERT_TRUE(PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, WM_QUIT);
  EXPECT_EQ(m.wParam, 4u);
  // The release still owed from the press above, so that the button does not stay down for what
  // follows.
  InjectMouseButton(0, false, middle(v.forward).x, middle(v.forward).y);
  Pump();

  // A bar whose range is empty asks nothing.
  SetScrollRange(h, SB_VERT, 0, 0, kTrue);
  EXPECT_TRUE(click(middle(v.forward)).empty());
  // The ends lie 4294967295 apart, more than a signed 32-bit difference holds, so the layout has
  // to calculate wider. The last position is 0x7FFFFFFF - 0x7FFFFFFF + 1 = 1; the larger one given
  // is cut to it, and the thumb ends at 184, right before the arrow.
  EXPECT_EQ(LayoutScrollBar(RECT{0, 0, 16, 200}, true, -0x7FFFFFFF - 1, 0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF).thumb.bottom,
            200 - 16)
      << "a range over every 32-bit number";
}

TEST_F(PaintTest, TheDesktopShowsTheWindowsInTheirOrder) {
  HWND below = Make(u"VornPaint", u"", WS_POPUP | WS_VISIBLE, 60, 40);
  HWND above = Make(u"VornPaint", u"", WS_POPUP | WS_VISIBLE, 60, 40);
  // The lower window covers x 700 to 760 and y 600 to 640, the upper one x 730 to 790 and y 620 to
  // 660. They overlap from (730, 620) to (760, 640), where (740, 630) is read.
  SetWindowPos(below, nullptr, 700, 600, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  SetWindowPos(above, HWND_TOP, 730, 620, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
  // The first paints erase to white, so they must be done before the fills or they would wipe the
  // colours away.
  Pump();
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0)), blue = CreateSolidBrush(RGB(0, 0, 255));
  for (auto [h, brush] : {std::pair{below, red}, std::pair{above, blue}}) {
    HDC hdc = GetDC(h);
    RECT all{0, 0, 60, 40};
    FillRect(hdc, &all, brush);
    ReleaseDC(h, hdc);
  }
  ASSERT_TRUE(CreateCaret(above, nullptr, 1, 4));
  // Position (40, 10) in the upper window is (770, 630) on the screen. The caret is 1 wide and 4
  // high, so (770, 631) lies in it, and inverting blue gives yellow.
  SetCaretPos(40, 10);
  ShowCaret(above);
  const std::string path = ::testing::TempDir() + std::to_string(::getpid()) + "-vorn_desktop.png";
  ASSERT_TRUE(SaveDesktopPng(path));
  struct Case {
    const char* what;
    int x, y;
    COLORREF color;
  } cases[] = {
      {"the lower window alone", 705, 605, RGB(255, 0, 0)},
      {"where they overlap", 740, 630, RGB(0, 0, 255)},
      {"the upper window alone", 785, 655, RGB(0, 0, 255)},
      {"the caret, inverted", 770, 631, RGB(255, 255, 0)},
      {"no window", 1000, 10, GetSysColor(COLOR_BACKGROUND)},
  };
  for (const Case& c : cases) EXPECT_EQ(PngPixel(path, c.x, c.y), c.color) << c.what;
  // The screen is 1024 wide, so x 1024 is the first column outside the picture. A point outside
  // and a file that can't be read give the same answer.
  EXPECT_EQ(PngPixel(path, 1024, 0), CLR_INVALID);
  EXPECT_EQ(PngPixel(path + ".missing", 0, 0), CLR_INVALID);
  DestroyCaret();
  DeleteObject(red);
  DeleteObject(blue);
  std::remove(path.c_str());
}

TEST_F(PaintTest, AWindowMatchesItsGoldenPicture) {
  HWND h = Make(u"VornPaint", u"Test", WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_VISIBLE, 200, 120);
  Pump();
  const std::string path = ::testing::TempDir() + std::to_string(::getpid()) + "-vorn_window.png";
  ASSERT_TRUE(SaveWindowPng(h, path));
  EXPECT_EQ(WindowPixel(h, 100, 8), RGB(0, 0, 128)) << "the caption between title and buttons";
  RECT client{};
  GetClientRect(h, &client);
  POINT inside{client.right / 2, client.bottom / 2};
  // WindowPixel counts from the window's corner, frame included, so the client point goes to the
  // screen first and the window's position is taken off below.
  MapWindowPoints(h, nullptr, &inside, 1);
  RECT window{};
  GetWindowRect(h, &window);
  EXPECT_EQ(WindowPixel(h, inside.x - window.left, inside.y - window.top), GetSysColor(COLOR_WINDOW));
  const PngDifference d = ComparePng(path, HOST_FIXTURES "/window_200x120.png", 16);
  ASSERT_TRUE(d.loaded) << path;
  ASSERT_TRUE(d.sameSize);
  // At most one pixel in 200 may differ: for 200 x 120 = 24000 pixels that is 120. Multiplying
  // instead of dividing keeps the limit exact.
  EXPECT_LE(d.differing * 200, d.total) << d.differing << " of " << d.total << " pixels differ; see " << path;
  // The picture stays only when it is to be looked at.
  if (!HasFailure()) std::remove(path.c_str());
}

}  // namespace
}  // namespace vorn
