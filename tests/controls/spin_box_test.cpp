// The spin window "TAZRAWIN_SPINBOX" on the test clock: the steps of a
// held half, the pause while the pointer is off it, the end on release,
// the halves of an even height, the arrow sizes and the disabled arrows.
#include <gtest/gtest.h>

#include <vector>

#include "controls/classes/class_registration.h"
#include "controls/classes/spin_box.h"
#include "host/os/clock.h"
#include "host/os/gdi.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/nonclient.h"
#include "host/os/snapshot.h"
#include "host/os/window_tree.h"
#include "tests/controls/test_parent.h"

namespace vorn {
namespace {

std::vector<WPARAM> steps;
LPARAM stepSender;

LRESULT ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_VSCROLL) {
    steps.push_back(wParam);
    stepSender = lParam;
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

class SpinWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    UseTestClock(1000, 0);
    ASSERT_TRUE(RegisterSpinBoxClass(nullptr));
    parent_ = testing_windows::MakeTestParent(u"SpinTestParent", &ParentProc, 100, 60);
    steps.clear();
  }
  void TearDown() override {
    DestroyWindow(parent_);
    UseRealClock();
  }
  HWND Spin(int width, int height) {
    return CreateWindowExW(0, kSpinBoxClass, u"", WS_CHILD | WS_VISIBLE, 0, 0, width, height, parent_, nullptr,
                           nullptr, nullptr);
  }
  // Lets the clock run and the timers fire.
  static void Run(DWORD ms) {
    AdvanceTestClock(ms);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }
  HWND parent_ = nullptr;
};

TEST_F(SpinWindow, HoldingAHalfRepeats) {
  HWND spin = Spin(16, 22);
  SendMessageW(spin, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(8, 3));
  EXPECT_EQ(steps, std::vector<WPARAM>{SB_LINEUP});  // one step at once
  EXPECT_EQ(stepSender, reinterpret_cast<LPARAM>(spin));
  EXPECT_EQ(GetCapture(), spin);
  EXPECT_EQ(WindowPixel(parent_, 1, 9), GetSysColor(COLOR_BTNSHADOW));
  Run(399);
  EXPECT_EQ(steps.size(), 1u);
  Run(1);  // timer 500: the second step, and timer 501 starts
  EXPECT_EQ(steps.size(), 2u);
  Run(50);
  Run(50);
  EXPECT_EQ(steps.size(), 4u);
  // Off the half: the steps pause and the half is drawn raised.
  SendMessageW(spin, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(8, 18));
  Run(50);
  Run(50);
  EXPECT_EQ(steps.size(), 4u);
  EXPECT_EQ(WindowPixel(parent_, 1, 9), GetSysColor(COLOR_BTNHIGHLIGHT));  // raised: the highlight at the left
  SendMessageW(spin, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(8, 4));
  EXPECT_EQ(WindowPixel(parent_, 1, 9), GetSysColor(COLOR_BTNSHADOW));  // pressed: the shadow there
  Run(50);
  EXPECT_EQ(steps.size(), 5u);
  SendMessageW(spin, WM_LBUTTONUP, 0, MAKELPARAM(8, 4));
  EXPECT_EQ(GetCapture(), nullptr);
  Run(500);
  EXPECT_EQ(steps.size(), 5u);  // both timers are gone
  EXPECT_EQ(std::vector<WPARAM>(steps.size(), SB_LINEUP), steps);
}

TEST_F(SpinWindow, HalvesOfAnEvenHeight) {
  HWND spin = Spin(16, 22);
  struct Row {
    int y;
    WPARAM code;
  } rows[] = {{11, SB_LINEUP}, {12, SB_LINEDOWN}, {0, SB_LINEUP}, {21, SB_LINEDOWN}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.y);
    steps.clear();
    SendMessageW(spin, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(8, row.y));
    SendMessageW(spin, WM_CANCELMODE, 0, 0);
    EXPECT_EQ(steps, std::vector<WPARAM>{row.code});
    EXPECT_EQ(GetCapture(), nullptr);
    Run(500);
    EXPECT_EQ(steps.size(), 1u);
  }
}

TEST_F(SpinWindow, ArrowSizesAndDisabledArrows) {
  EXPECT_EQ(SpinArrowSize(16, 22), 4);
  EXPECT_EQ(SpinArrowSize(30, 40), 8);
  const RECT area{0, 0, 16, 22};
  EXPECT_EQ(SpinHalfRect(area, false).bottom, 12);
  EXPECT_EQ(SpinHalfRect(area, true).top, 11);
  HWND spin = Spin(30, 40);
  UpdateWindow(spin);
  // The upper arrow's apex: x0 = (30 - 5) / 2 = 12, apex (14, (17 - 8) / 2 + 2 = 6).
  EXPECT_EQ(WindowPixel(parent_, 14, 7), GetSysColor(COLOR_BTNTEXT));
  EnableWindow(spin, kFalse);
  EXPECT_EQ(WindowPixel(parent_, 14, 7), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(WindowPixel(parent_, 14, 33), GetSysColor(COLOR_BTNSHADOW));
}

}  // namespace
}  // namespace vorn
