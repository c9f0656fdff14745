// The spin edit: its spin area in the non-client area, hit tests, a press
// on the lower half, the shown flag and the disabled arrows.
#include <gtest/gtest.h>

#include <vector>

#include "controls/classes/class_registration.h"
#include "controls/classes/spin_box.h"
#include "host/os/message_queue.h"
#include "controls/classes/spin_edit.h"
#include "host/os/clock.h"
#include "host/os/gdi.h"
#include "host/os/input.h"
#include "host/os/nonclient.h"
#include "host/os/snapshot.h"
#include "host/os/window_tree.h"
#include "tests/controls/test_parent.h"

namespace vorn {
namespace {

// Drives a CSpinEdit that sits in a borderless parent and checks what the parent and the screen
// see of it. A press in the non-client area becomes WM_VSCROLL messages, which the parent
// procedure appends to a list shared by the tests, so every test starts by clearing it. Time
// passes on the test clock, and posted messages and timers reach the control just when a test
// pumps the queue.
std::vector<std::pair<WPARAM, LPARAM>> scrolls;

LRESULT ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_VSCROLL) scrolls.push_back({wParam, lParam});
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

class SpinEdit : public ::testing::Test {
 protected:
  void SetUp() override {
    UseTestClock(1000, 0);
    parent_ = testing_windows::MakeTestParent(u"SpinEditParent", &ParentProc, 200, 60);
    // The list is at namespace scope and would otherwise still hold the steps of the test before.
    scrolls.clear();
  }
  void TearDown() override {
    // Also runs after SpinAreaAndHitTests, where the loop has already destroyed the last edit.
    edit_.DestroyWindow();
    DestroyWindow(parent_);
    UseRealClock();
  }
  void Make(int width, int height, DWORD style = 0) {
    // ASSERT_TRUE needs a function that returns void, so the edit is kept in edit_ instead of
    // being returned.
    ASSERT_TRUE(edit_.Create(WS_CHILD | WS_VISIBLE | style, RECT{0, 0, width, height}, CWnd::FromHandle(parent_), 5));
  }
  // A point of the edit's window as the non-client messages carry it (screen).
  LPARAM Screen(int x, int y) {
    RECT r{};
    GetWindowRect(edit_.hwnd, &r);
    return MAKELPARAM(r.left + x, r.top + y);
  }
  HWND parent_ = nullptr;
  CSpinEdit edit_;
};

TEST_F(SpinEdit, SpinAreaAndHitTests) {
  struct Row {
    int width, height;
    RECT area;
  } rows[] = {
      {100, 20, {79, 0, 100, 20}},
      {30, 20, {14, 0, 30, 20}},  // at most half the width
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.width);
    Make(row.width, row.height);
    const RECT& area = edit_.SpinRect();
    EXPECT_EQ(area.left, row.area.left);
    EXPECT_EQ(area.top, row.area.top);
    EXPECT_EQ(area.right, row.area.right);
    EXPECT_EQ(area.bottom, row.area.bottom);
    // The area includes its left edge and ends before its right one: with width 100, x = 79 and x
    // = 99 hit the spin, x = 78 the text.
    EXPECT_EQ(edit_.SendMessage(WM_NCHITTEST, 0, Screen(row.area.left, 5)), HTVSCROLL);
    EXPECT_EQ(edit_.SendMessage(WM_NCHITTEST, 0, Screen(row.width - 1, 19)), HTVSCROLL);
    EXPECT_EQ(edit_.SendMessage(WM_NCHITTEST, 0, Screen(row.area.left - 1, 5)), HTCLIENT);
    RECT client{};
    edit_.GetClientRect(&client);
    EXPECT_LE(client.right, row.area.left + 1);
    edit_.DestroyWindow();
  }
}

TEST_F(SpinEdit, PressingTheLowerHalf) {
  Make(100, 20);
  // y = h / 2 is the lower half of the spin edit.
  edit_.SendMessage(WM_NCLBUTTONDOWN, HTVSCROLL, Screen(85, 10));
  // The first step comes with the press itself, before the clock has moved.
  ASSERT_EQ(scrolls.size(), 1u);
  EXPECT_EQ(scrolls[0].first, static_cast<WPARAM>(SB_LINEDOWN));
  EXPECT_EQ(scrolls[0].second, reinterpret_cast<LPARAM>(edit_.hwnd));
  EXPECT_EQ(GetFocus(), edit_.hwnd);
  EXPECT_EQ(GetCapture(), edit_.hwnd);
  // 400 ms is the whole first delay, so one timer step follows and the count is 2.
  AdvanceTestClock(400);
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  EXPECT_EQ(scrolls.size(), 2u);
  edit_.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(2, 2));  // forwarded while captured
  EXPECT_EQ(GetCapture(), nullptr);
  // The release at (2, 2) lies outside the spin area and still has to end the press.
  EXPECT_EQ(edit_.SpinFlags() & (kSpinUpperPressed | kSpinLowerPressed), 0);
  edit_.SendMessage(WM_NCLBUTTONDOWN, HTVSCROLL, Screen(85, 9));
  EXPECT_EQ(scrolls.back().first, static_cast<WPARAM>(SB_LINEUP));
  // Ends a press without any button release; the capture must go here too.
  edit_.SendMessage(WM_CANCELMODE);
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(SpinEdit, ShownFlagAndDisabledArrows) {
  Make(100, 20);
  edit_.UpdateWindow();
  // The upper arrow of the 21 x 20 area: size 4, apex (89, 3).
  EXPECT_EQ(WindowPixel(parent_, 89, 5), GetSysColor(COLOR_BTNTEXT));
  edit_.EnableWindow(false);
  EXPECT_EQ(WindowPixel(parent_, 89, 5), GetSysColor(COLOR_BTNSHADOW));
  edit_.EnableWindow(true);
  EXPECT_EQ(edit_.SendMessage(kSpinEditGetShown, kSpinEditShownKey), 1);
  // A wrong key answers 0 although the arrows are shown at this point.
  EXPECT_EQ(edit_.SendMessage(kSpinEditGetShown, 7), 0);
  EXPECT_EQ(edit_.SendMessage(kSpinEditSetShown, kSpinEditShownKey, 0), 0);
  EXPECT_EQ(edit_.SendMessage(kSpinEditGetShown, kSpinEditShownKey), 0);
  // (90, 5) lay inside the area while it was shown.
  EXPECT_EQ(edit_.SendMessage(WM_NCHITTEST, 0, Screen(90, 5)), HTCLIENT);
  edit_.ShowSpin(false);
  EXPECT_EQ(edit_.SpinRect().right, 0);
  RECT client{};
  edit_.GetClientRect(&client);
  EXPECT_EQ(client.right, 100);
  edit_.ShowSpin(true);
  EXPECT_EQ(edit_.SpinRect().left, 79);
}

}  // namespace
}  // namespace vorn
