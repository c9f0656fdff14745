// The check list box: states kept per row, a click on a row's box and
// Space on the current row turn it over with the parent's notice, a click
// on the text only selects, and the three-state style steps through three.
#include <gtest/gtest.h>

#include <vector>

#include "host/framework/check_list_box.h"
#include "host/os/controls.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"

namespace vorn {
namespace {

struct NoticeParent : CWnd {
  std::vector<WPARAM> commands;
  bool OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (HIWORD(wParam) == CLBN_CHKCHANGE) commands.push_back(wParam);
    return CWnd::OnCommand(wParam, lParam);
  }
};

void PumpAll() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

TEST(CheckListBox, ClicksOnTheBoxAndSpaceTurnTheCheckOver) {
  NoticeParent parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, u"parent", WS_POPUP | WS_VISIBLE, RECT{0, 0, 300, 200}, nullptr, 0));
  CCheckListBox list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS,
                          RECT{10, 10, 210, 150}, &parent, 300));
  for (const char16_t* text : {u"one", u"two", u"three"}) list.AddString(text);
  list.SetCheck(1, 1);
  EXPECT_EQ(list.GetCheck(0), 0);
  EXPECT_EQ(list.GetCheck(1), 1);
  EXPECT_EQ(list.GetCheck(7), 0) << "no row: clear";
  RECT row{};
  list.SendMessage(LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
  RECT place{};
  GetWindowRect(list.hwnd, &place);
  const int y = place.top + (row.top + row.bottom) / 2;
  InjectMouseButton(0, true, place.left + 3, y);
  InjectMouseButton(0, false, place.left + 3, y);
  PumpAll();
  EXPECT_EQ(list.GetCheck(0), 1);
  ASSERT_EQ(parent.commands.size(), 1u);
  EXPECT_EQ(LOWORD(parent.commands[0]), 300);
  // On the text: the row is chosen, its check stays.
  InjectMouseButton(0, true, place.left + 120, y);
  InjectMouseButton(0, false, place.left + 120, y);
  PumpAll();
  EXPECT_EQ(list.GetCheck(0), 1);
  EXPECT_EQ(list.GetCurSel(), 0);
  EXPECT_EQ(parent.commands.size(), 1u);
  list.SendMessage(WM_KEYDOWN, VK_SPACE, 0);
  EXPECT_EQ(list.GetCheck(0), 0);
  list.SetCheckStyle(6);
  for (int expected : {1, 2, 0}) {
    list.ToggleCheck(2);
    EXPECT_EQ(list.GetCheck(2), expected);
  }
  list.DestroyWindow();
  parent.DestroyWindow();
}

}  // namespace
}  // namespace vorn
