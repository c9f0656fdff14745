// Children draw into their top-level window's one surface, so whatever a
// change of a child uncovers must be painted again: moves, sizes, hiding,
// destruction and the z-order (MDI activation and restore among them), with
// SWP_NOREDRAW holding it all back and extreme places never overflowing;
// and the active MDI child's caption, which follows its frame.
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/os/gdi.h"
#include "host/os/mdi.h"
#include "host/os/message_queue.h"
#include "host/os/nonclient.h"
#include "host/os/snapshot.h"
#include "host/os/system_info.h"
#include "host/os/window_tree.h"

namespace vorn {
namespace {

// kWorkspace and kInactiveCaption have the same value, so a pixel check cannot tell the two apart;
// choose sample points where only one of them can appear. kGrey is what the VornFace class paints
// as its background.
constexpr COLORREF kGrey = RGB(192, 192, 192), kBlack = RGB(0, 0, 0), kRed = RGB(255, 0, 0),
                   kGreen = RGB(0, 255, 0), kWorkspace = RGB(128, 128, 128), kBlue = RGB(0, 0, 128),
                   kInactiveCaption = RGB(128, 128, 128);

LRESULT Plain(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// The background may be null, as for the MDI frame, whose client area SetUp covers entirely with
// the MDIClient window.
void Register(const char16_t* name, WNDPROC proc, HBRUSH background) {
  WNDCLASSEXW wc{sizeof wc};
  wc.lpfnWndProc = proc;
  wc.lpszClassName = name;
  wc.hbrBackground = background;
  RegisterClassExW(&wc);
}

// Paint messages are delivered here too, so a pixel read after it shows the repainted window and
// an update rectangle has to be read before it.
void Pump() {
  MSG m;
  while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
}

// A pixel of `hwnd`'s client area as its top-level window shows it.
COLORREF ClientPixel(HWND hwnd, int x, int y) {
  // The point goes from client to screen coordinates and then to an offset from the root's outer
  // corner, since WindowPixel counts from the corner of the window, frame and caption included.
  // For a frameless popup at (-100, -100), client (150, 50) is screen (50, -50) and comes back as
  // (150, 50).
  POINT p{x, y};
  ClientToScreen(hwnd, &p);
  HWND root = GetAncestor(hwnd, GA_ROOT);
  RECT r{};
  GetWindowRect(root, &r);
  return WindowPixel(root, p.x - r.left, p.y - r.top);
}

class UncoverTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // A system colour is given as a brush by its index plus one, so that index 0 does not read as
    // "no brush".
    Register(u"VornFace", Plain, reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_BTNFACE + 1)));
    Register(u"VornBlack", Plain, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  }
  void TearDown() override {
    // Only top-level windows are listed, as their children go with them. The pump after the loop
    // keeps leftover messages from reaching the next test.
    for (HWND h : made_)
      if (IsWindow(h)) DestroyWindow(h);
    Pump();
  }
  std::vector<HWND> made_;
};

// On a 300 x 200 parent clipping its children, a black child at (10, 10,
// 110, 110) and a black sibling at (150, 10, 250, 110): each change, the
// parent's update rectangle before the pump, and two client pixels after it.
TEST_F(UncoverTest, WhatAChildUncoversIsPaintedAgain) {
  // Each row is one change, with all coordinates in the parent's client area. `update` is compared
  // before the pump, and each point `at[k]` must show `colour[k]` after it.
  struct Case {
    const char* what;
    std::function<void(HWND child, HWND sibling)> change;
    RECT update;  // the parent's, right after the change (empty: none)
    POINT at[2];
    COLORREF colour[2];
  };
  // The move puts the child at (150, 100, 250, 200), so the point (160, 110) is the child's alone:
  // the sibling ends just above y = 110. The shrink uncovers an L around the remaining 50 x 50,
  // and the box around that L is still (10, 10, 110, 110). Given to the child as its own child,
  // the sibling lies at x = 150 of a window 100 wide and shows nowhere.
  const Case cases[] = {
      {"move", [](HWND c, HWND) { MoveWindow(c, 150, 100, 100, 100, kTrue); }, {10, 10, 110, 110},
       {{20, 20}, {160, 110}}, {kGrey, kBlack}},
      {"shrink", [](HWND c, HWND) { SetWindowPos(c, nullptr, 0, 0, 50, 50, SWP_NOMOVE | SWP_NOZORDER); },
       {10, 10, 110, 110}, {{80, 80}, {30, 30}}, {kGrey, kBlack}},
      {"hide", [](HWND c, HWND) { ShowWindow(c, SW_HIDE); }, {10, 10, 110, 110}, {{20, 20}, {200, 20}},
       {kGrey, kBlack}},
      {"hide then show", [](HWND c, HWND) { ShowWindow(c, SW_HIDE); Pump(); ShowWindow(c, SW_SHOW); }, {},
       {{20, 20}, {200, 20}}, {kBlack, kBlack}},
      {"hide by SWP_HIDEWINDOW",
       [](HWND c, HWND) {
         // The zeros for place and size are ignored under SWP_NOMOVE and SWP_NOSIZE. Only the
         // visibility changes, so the update is the same as for ShowWindow with SW_HIDE.
         SetWindowPos(c, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_HIDEWINDOW);
       },
       {10, 10, 110, 110}, {{20, 20}, {60, 60}}, {kGrey, kGrey}},
      {"destroy the sibling", [](HWND, HWND s) { DestroyWindow(s); }, {150, 10, 250, 110}, {{200, 20}, {20, 20}},
       {kGrey, kBlack}},
      {"another parent",
       [](HWND c, HWND s) { SetParent(s, c); }, {150, 10, 250, 110}, {{200, 20}, {20, 20}}, {kGrey, kBlack}},
      {"no redraw", [](HWND c, HWND) { SetWindowPos(c, nullptr, 150, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW); },
       {}, {{20, 20}, {160, 150}}, {kBlack, kGrey}},
      {"parent's redrawing off",
       [](HWND c, HWND) {
         // With the parent's redrawing off, even a move that asks for a repaint changes no pixel:
         // the old place stays black and the new one stays grey.
         SendMessageW(GetParent(c), WM_SETREDRAW, kFalse, 0);
         MoveWindow(c, 150, 100, 100, 100, kTrue);
       },
       {}, {{20, 20}, {160, 150}}, {kBlack, kGrey}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a new parent, because the changes destroy, hide or reparent windows or turn
    // redrawing off.
    HWND parent = CreateWindowExW(0, u"VornFace", u"", WS_OVERLAPPED | WS_CAPTION | WS_CLIPCHILDREN | WS_VISIBLE, 20,
                                  20, 300, 200, nullptr, nullptr, nullptr, nullptr);
    made_.push_back(parent);
    HWND child = CreateWindowExW(0, u"VornBlack", u"", WS_CHILD | WS_VISIBLE, 10, 10, 100, 100, parent, nullptr,
                                 nullptr, nullptr);
    HWND sibling = CreateWindowExW(0, u"VornBlack", u"", WS_CHILD | WS_VISIBLE, 150, 10, 100, 100, parent, nullptr,
                                   nullptr, nullptr);
    Pump();
    // The starting picture is checked first; without it, a window that never painted could pass
    // the cases that expect grey.
    ASSERT_EQ(ClientPixel(parent, 20, 20), kBlack);
    ASSERT_EQ(ClientPixel(parent, 5, 5), kGrey);
    c.change(child, sibling);
    RECT update{};
    // kFalse reads the rectangle without erasing the background, so the query itself does not
    // change the picture.
    const bool waits = GetUpdateRect(parent, &update, kFalse);
    // An empty expected rectangle means that nothing may be waiting at all, as after SWP_NOREDRAW.
    EXPECT_EQ(waits, !IsRectEmpty(&c.update));
    if (waits) {
      EXPECT_EQ(update.left, c.update.left);
      EXPECT_EQ(update.top, c.update.top);
      EXPECT_EQ(update.right, c.update.right);
      EXPECT_EQ(update.bottom, c.update.bottom);
    }
    Pump();
    for (int k = 0; k < 2; ++k)
      EXPECT_EQ(ClientPixel(parent, c.at[k].x, c.at[k].y), c.colour[k]) << c.at[k].x << ", " << c.at[k].y;
  }
}

// A move takes the child's pixels along where they showed (a dot drawn
// outside painting goes with it) and paints the rest: what a sibling above
// covered, or all of it under SWP_NOCOPYBITS.
TEST_F(UncoverTest, AMoveTakesThePixelsThatShowed) {
  Register(u"VornWhite", Plain, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  for (UINT flags : {0u, static_cast<UINT>(SWP_NOCOPYBITS)}) {
    SCOPED_TRACE(flags);
    // A popup at (0, 0) without a frame makes client, window and screen coordinates the same.
    HWND parent = CreateWindowExW(0, u"VornFace", u"", WS_POPUP | WS_CLIPCHILDREN | WS_VISIBLE, 0, 0, 200, 200,
                                  nullptr, nullptr, nullptr, nullptr);
    made_.push_back(parent);
    // The sibling covers x from 35 to 85 and the child x from 10 to 60, so the child's columns
    // from 25 on are hidden and have no pixels on the shared surface to take along.
    CreateWindowExW(0, u"VornWhite", u"", WS_CHILD | WS_VISIBLE, 35, 10, 50, 50, parent, nullptr, nullptr, nullptr);
    HWND child = CreateWindowExW(0, u"VornBlack", u"", WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, parent, nullptr,
                                 nullptr, nullptr);
    Pump();
    ASSERT_EQ(ClientPixel(parent, 45, 20), RGB(255, 255, 255)) << "the sibling lies above";
    HDC dc = GetDC(child);
    // A repaint would draw black over the dot, so its colour after the move tells copied pixels
    // from painted ones. Child (5, 5) is parent (15, 15) before the move and (15, 105) after it.
    SetPixel(dc, 5, 5, kRed);
    ReleaseDC(child, dc);
    SetWindowPos(child, nullptr, 10, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER | flags);
    Pump();
    EXPECT_EQ(ClientPixel(parent, 15, 105), flags ? kBlack : kRed) << "the dot";
    // This is column 35 of the child, which lay under the sibling. It must come out black with
    // either flag, since it can only be painted.
    EXPECT_EQ(ClientPixel(parent, 45, 110), kBlack) << "what the sibling covered is painted";
    EXPECT_EQ(ClientPixel(parent, 15, 15), kGrey) << "the old place";
  }
  // A parent that paints over its children, with an update waiting where
  // the child goes: the child paints that part itself after the parent.
  HWND parent = CreateWindowExW(0, u"VornFace", u"", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, nullptr, nullptr, nullptr,
                                nullptr);
  made_.push_back(parent);
  HWND child = CreateWindowExW(0, u"VornBlack", u"", WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, parent, nullptr, nullptr,
                               nullptr);
  Pump();
  // The child goes to (10, 120, 60, 170), inside this waiting area. The parent has no
  // WS_CLIPCHILDREN, so its background also fills the child's place, and (30, 140) is black only
  // if the child paints afterwards.
  const RECT waiting{0, 100, 200, 200};
  InvalidateRect(parent, &waiting, kTrue);
  MoveWindow(child, 10, 120, 50, 50, kTrue);
  Pump();
  EXPECT_EQ(ClientPixel(parent, 30, 140), kBlack);
}

// A child moved by extreme amounts keeps a clamped rectangle, and what it
// uncovered is still painted.
TEST_F(UncoverTest, ExtremePlacesNeverOverflow) {
  HWND parent = CreateWindowExW(0, u"VornFace", u"", WS_POPUP | WS_CLIPCHILDREN | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                                nullptr, nullptr, nullptr);
  made_.push_back(parent);
  HWND child = CreateWindowExW(0, u"VornBlack", u"", WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, parent, nullptr, nullptr,
                               nullptr);
  Pump();
  // Each row is x, y, width, height. In the first, 2000000000 + 2000000000 passes the largest int,
  // 2147483647, so a plain sum would wrap and put the right edge left of the left one. The last
  // row brings the child back for the pixel check.
  const int moves[][4] = {{2000000000, 2000000000, 2000000000, 2000000000},
                          {-2000000000, -2000000000, 2000000000, 2000000000},
                          {-2000000000, 5, -2000000000, -5},
                          {INT_MIN, INT_MIN, INT_MAX, INT_MAX},
                          {10, 10, 50, 50}};
  for (const auto& m : moves) {
    SCOPED_TRACE(m[0]);
    MoveWindow(child, m[0], m[1], m[2], m[3], kTrue);
    RECT r{};
    GetWindowRect(child, &r);
    EXPECT_GE(r.right, r.left);
    EXPECT_GE(r.bottom, r.top);
    // The difference is taken in 64 bits because two far edges can lie more than an int apart. A
    // negative width such as -2000000000 must give an empty rectangle, hence the max with 0.
    EXPECT_LE(static_cast<long long>(r.right) - r.left, std::max(0, m[2]));
    Pump();
  }
  EXPECT_EQ(ClientPixel(parent, 20, 20), kBlack) << "back in place and painted";
  MoveWindow(child, INT_MAX, INT_MAX, INT_MAX, INT_MAX, kTrue);
  MoveWindow(parent, -100, -100, 200, 100, kTrue);  // the child's screen place would pass the range
  RECT far{};
  GetWindowRect(child, &far);
  EXPECT_GE(far.right, far.left);
  // The place is held near the top of the range; a wrapped sum would have come out negative.
  EXPECT_GT(far.left, 2000000000);
  // Painting a child this far away must not reach the parent's visible pixels, which the grey at
  // (150, 50) shows.
  InvalidateRect(child, nullptr, kTrue);
  Pump();
  EXPECT_EQ(ClientPixel(parent, 150, 50), kGrey);
}

// ---- MDI

HWND g_client = nullptr;
// DefFrameProcW needs the MDI client's handle, and a window procedure has no fixture to ask, so it
// is kept in g_client. SetUp sets it only after the frame exists, so the messages of the frame's
// creation come before that.
LRESULT FrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefFrameProcW(hwnd, g_client, message, wParam, lParam);
}
LRESULT ChildProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefMDIChildProcW(hwnd, message, wParam, lParam);
}

class MdiUncoverTest : public UncoverTest {
 protected:
  void SetUp() override {
    // SetUp runs before each test, but the classes and their brushes last for the whole process,
    // so they are made once.
    static bool registered = false;
    if (!registered) {
      registered = true;
      Register(u"VornUncoverFrame", FrameProc, nullptr);
      Register(u"VornRedChild", ChildProc, CreateSolidBrush(kRed));
      Register(u"VornGreenChild", ChildProc, CreateSolidBrush(kGreen));
    }
    frame_ = CreateWindowExW(0, u"VornUncoverFrame", u"Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 500, 400,
                             nullptr, nullptr, nullptr, nullptr);
    made_.push_back(frame_);
    CLIENTCREATESTRUCT ccs{nullptr, 100};
    RECT area;
    GetClientRect(frame_, &area);
    g_client = CreateWindowExW(0, u"MDIClient", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, area.right,
                               area.bottom, frame_, nullptr, nullptr, &ccs);
    // The active child's caption has the active colour only while its frame is the active window,
    // so the frame is activated before the children are made.
    SetActiveWindow(frame_);
    // Red is (0, 0, 150, 120) and green (60, 60, 210, 180). They overlap in (60, 60, 150, 120),
    // where the tests sample (120, 110). Green is made last and so starts on top and active.
    red_ = Child(u"VornRedChild", u"Red", {0, 0, 150, 120});
    green_ = Child(u"VornGreenChild", u"Green", {60, 60, 210, 180});
    Pump();
  }
  HWND Child(const char16_t* cls, const char16_t* title, RECT r) {
    // The edges of the rectangle become a place and a size: green's (60, 60, 210, 180) is 150 x
    // 120 at (60, 60).
    MDICREATESTRUCTW cs{cls, title, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, 0, 0};
    return reinterpret_cast<HWND>(SendMessageW(g_client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&cs)));
  }
  // A caption pixel between the title and the buttons, in the child's window coordinates.
  COLORREF CaptionPixel(HWND child) {
    RECT w{}, f{};
    GetWindowRect(child, &w);
    GetWindowRect(frame_, &f);
    // Both children are 150 wide, so x is 80. Red's point lies a few pixels below its top edge,
    // well above green, which starts at y = 60, so neither caption sample is covered by the other
    // child.
    const int x = w.right - w.left - 70, y = GetSystemMetrics(SM_CYFRAME) + 3;
    return WindowPixel(frame_, w.left - f.left + x, w.top - f.top + y);
  }
  HWND frame_ = nullptr, red_ = nullptr, green_ = nullptr;
};

TEST_F(MdiUncoverTest, ActivationAndRestoreRepaintWhatShows) {
  ASSERT_EQ(ClientPixel(g_client, 120, 110), kGreen) << "green lies above";
  SendMessageW(g_client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(red_), 0);
  Pump();
  EXPECT_EQ(ClientPixel(g_client, 120, 110), kRed) << "red came to the top";
  SendMessageW(g_client, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(red_), 0);
  Pump();
  // (300, 250) is outside both children at their normal size, so it is red only while red is
  // maximized.
  EXPECT_EQ(ClientPixel(g_client, 300, 250), kRed) << "maximized";
  SendMessageW(g_client, WM_MDIRESTORE, reinterpret_cast<WPARAM>(red_), 0);
  Pump();
  EXPECT_EQ(ClientPixel(g_client, 300, 250), kWorkspace) << "where no child lies";
  // x = 180 is past red's right edge at 150 and still inside green.
  EXPECT_EQ(ClientPixel(g_client, 180, 160), kGreen) << "where only green lies";
  EXPECT_EQ(ClientPixel(g_client, 120, 110), kRed);
}

TEST_F(MdiUncoverTest, TheActiveChildsCaptionFollowsTheFrame) {
  auto redraw = [&] {
    // RDW_FRAME includes the captions, RDW_ALLCHILDREN reaches the MDI children, and RDW_UPDATENOW
    // paints before the call returns, so the pixels can be read without a pump.
    RedrawWindow(frame_, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  };
  redraw();
  EXPECT_EQ(CaptionPixel(green_), kBlue) << "the active child";
  EXPECT_EQ(CaptionPixel(red_), kInactiveCaption) << "the other";
  // Placed at x = 600, past the frame's right edge at 500, so it takes the activation without
  // covering the frame.
  HWND other = CreateWindowExW(0, u"VornFace", u"Other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 600, 0, 200, 100, nullptr,
                               nullptr, nullptr, nullptr);
  made_.push_back(other);
  SetActiveWindow(other);
  redraw();
  // Green is still the active child of its client, but its caption is drawn inactive while the
  // frame is not the active window.
  EXPECT_EQ(CaptionPixel(green_), kInactiveCaption);
  EXPECT_EQ(CaptionPixel(red_), kInactiveCaption);
  SetActiveWindow(frame_);
  redraw();
  EXPECT_EQ(CaptionPixel(green_), kBlue);
  EXPECT_EQ(CaptionPixel(red_), kInactiveCaption);
}

}  // namespace
}  // namespace vorn
