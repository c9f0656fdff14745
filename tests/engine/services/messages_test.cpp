// The engine's main-window messages travel through the host queue of a
// hidden main window: a deferred-task kick does not count as waiting input,
// other messages do; a message put first is the next one taken.
#include "engine/services/messages.h"

#include <gtest/gtest.h>

#include "host/os/message_queue.h"
#include "host/os/process.h"
#include "host/os/window_tree.h"

namespace vorn {
namespace {

TEST(MainMessages, TravelThroughTheMainWindowsHostQueue) {
  DiscardMainMessages();
  EXPECT_FALSE(InputWaiting());
  PostMainMessage(kMsgRunDeferredTask);
  EXPECT_FALSE(InputWaiting()) << "the deferred-task kick is quiet";
  PostMainMessage(kMsgClose);
  EXPECT_TRUE(InputWaiting());
  MSG m;
  ASSERT_TRUE(PeekMessageW(&m, nullptr, kMsgClose, kMsgClose, PM_NOREMOVE));
  EXPECT_TRUE(IsWindow(m.hwnd));
  EXPECT_FALSE(IsWindowVisible(m.hwnd)) << "the main window is hidden";
  EXPECT_EQ(GetWindowThreadProcessId(m.hwnd, nullptr), GetCurrentThreadId());
  PostMainMessageFirst({0, kMsgQuit, 0, 0});
  const auto first = PeekMainMessage(0, 0xFFFF, true);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->message, kMsgQuit);
  EXPECT_EQ(first->window, 0u) << "the main window reads as 0";
  EXPECT_EQ(PendingMainMessages(), 2u) << "the others keep their order";
  EXPECT_EQ(PeekMainMessage(0, 0xFFFF, true)->message, kMsgRunDeferredTask);
  DiscardMainMessages();
  EXPECT_FALSE(InputWaiting());
  EXPECT_EQ(PendingMainMessages(), 0u);
}

}  // namespace
}  // namespace vorn
