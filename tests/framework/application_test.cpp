// The application object's loop: idle work while the queue is empty, the
// messages that start it again, the quiet idle kick, and the end on WM_QUIT.
#include <unistd.h>
#include <atomic>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/file_bytes.h"
#include "host/framework/win_app.h"
#include "host/framework/wnd.h"
#include "host/os/clock.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"

namespace vorn {
namespace {

// OnIdle answers true for counts below `busyUntil`; after `passes` idle
// runs it posts WM_QUIT with code 42.
class IdleApp : public CWinApp {
 public:
  IdleApp() : CWinApp(u"idle") {}
  std::vector<LONG> counts;
  LONG busyUntil = 3;
  size_t quitAfter = 100;
  std::function<void(LONG)> onIdle;
  bool OnIdle(LONG count) override {
    counts.push_back(count);
    if (onIdle) onIdle(count);
    // Equality rather than "at least" posts the quit message a single time, even if idle runs
    // follow it.
    if (counts.size() == quitAfter) PostQuitMessage(42);
    // With busyUntil at 3, counts 0 and 1 ask for more idle work and count 2 ends the round.
    return count < busyUntil - 1;
  }
};

// Keeps the user-range messages and the idle kick that reach the window. WM_KICKIDLE lies below
// WM_USER, so it needs its own test.
class Recorder : public CWnd {
 public:
  std::vector<UINT> messages;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message >= WM_USER || message == WM_KICKIDLE) messages.push_back(message);
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

TEST(Application, IdleWorkUntilItAnswersFalseThenAgainAfterAMessage) {
  IdleApp app;
  Recorder window;
  ASSERT_TRUE(window.CreateEx(0, nullptr, u"w", WS_OVERLAPPED, {0, 0, 20, 20}, nullptr, 0));
  // After the first round, a message that starts idle work again, then the quit.
  app.onIdle = [&](LONG count) {
    // OnIdle stores the count before it calls this, so size 3 means the end of the first round.
    // The second round also reaches count 2, but with size 6, and posts nothing.
    if (count == 2 && app.counts.size() == 3) PostMessageW(window.hwnd, WM_USER + 1, 0, 0);
  };
  app.quitAfter = 6;
  EXPECT_EQ(app.Run(), 42);
  // The posted message restarts the count at 0, and the sixth run posts the quit that ends Run
  // with 42.
  EXPECT_EQ(app.counts, (std::vector<LONG>{0, 1, 2, 0, 1, 2}));
  EXPECT_EQ(window.messages, (std::vector<UINT>{WM_USER + 1}));
  window.DestroyWindow();
}

TEST(Application, WhatCountsAsAnIdleMessage) {
  IdleApp app;
  MSG paint{nullptr, WM_PAINT}, caret{nullptr, 0x118}, key{nullptr, WM_KEYDOWN};
  EXPECT_FALSE(app.IsIdleMessage(&paint));
  EXPECT_FALSE(app.IsIdleMessage(&caret));
  EXPECT_TRUE(app.IsIdleMessage(&key));
  // IsIdleMessage remembers the last mouse point between calls, so these three checks depend on
  // their order.
  MSG move{nullptr, WM_MOUSEMOVE, 0, 0, 0, {5, 6}};
  EXPECT_TRUE(app.IsIdleMessage(&move));
  EXPECT_FALSE(app.IsIdleMessage(&move));  // to the previous point
  move.pt = {5, 7};
  EXPECT_TRUE(app.IsIdleMessage(&move));
}

TEST(Application, TheIdleKickIsQuietAndNeverDispatched) {
  IdleApp app;
  Recorder window;
  ASSERT_TRUE(window.CreateEx(0, nullptr, u"w", WS_OVERLAPPED, {0, 0, 20, 20}, nullptr, 0));
  // The queue keeps counting into the word after the test: it outlives it.
  static std::atomic<uint32_t> attention{0};
  // The word is static, so it is reset here for a test that runs more than once in one process.
  attention = 0;
  CountQueueAttentionInto(attention);
  PostMessageW(window.hwnd, WM_KICKIDLE, 0, 0);
  EXPECT_EQ(attention.load(), 0u);  // waiting input stays false
  EXPECT_TRUE(app.PumpMessage());
  EXPECT_EQ(app.currentMessage.message, WM_KICKIDLE);
  EXPECT_TRUE(window.messages.empty());
  PostQuitMessage(7);
  EXPECT_FALSE(app.PumpMessage());
  // PumpMessage answered false on WM_QUIT, and the exit code 7 is read from that message, so no
  // other may be pumped between.
  EXPECT_EQ(app.ExitInstance(), 7);
  window.DestroyWindow();
}

TEST(Application, PreTranslateWalksUpToTheMainWindow) {
  struct Catcher : CWnd {
    int seen = 0;
    // The count rises only for a key press, and the incremented value is never 0, so a key press
    // always answers true.
    bool PreTranslateMessage(MSG* msg) override { return msg->message == WM_KEYDOWN && ++seen; }
  } main;
  IdleApp app;
  CWnd child;
  ASSERT_TRUE(main.CreateEx(0, nullptr, u"main", WS_OVERLAPPED, {0, 0, 50, 50}, nullptr, 0));
  ASSERT_TRUE(child.Create(nullptr, u"", WS_VISIBLE, {0, 0, 10, 10}, &main, 3));
  // The key is addressed to the child, and the walk goes through its parents up to this window,
  // which takes it.
  app.mainWindow = &main;
  MSG key{child.hwnd, WM_KEYDOWN};
  EXPECT_TRUE(app.PreTranslateMessage(&key));
  EXPECT_EQ(main.seen, 1);
  main.DestroyWindow();
}

TEST(Application, TheApplicationsBoxAndSockets) {
  // Constructing an application object makes it the current one, which is how the free message box
  // function finds this override.
  struct Boxed : CWinApp {
    std::u16string last;
    int DoMessageBox(const std::u16string& prompt, UINT, UINT) override {
      last = prompt;
      return 6;
    }
  } app;
  EXPECT_EQ(FrameworkMessageBox(u"through the application"), 6);
  EXPECT_EQ(app.last, u"through the application");
  EXPECT_EQ(CurrentWinApp(), &app);
  EXPECT_TRUE(SocketStartup());
}

TEST(Application, TheProfile) {
  IdleApp app;
  // The folders don't exist, so the write fails and the read falls back to the default 5.
  app.profileName = u"C:\\no such folder\\deeper\\VORN.INI";
  EXPECT_FALSE(app.WriteProfileString(u"Desktop", u"Maximized", u"0"));
  EXPECT_EQ(app.GetProfileInt(u"Desktop", u"Maximized", 5), 5u);
  const testing_files::RemovedAtEnd made(testing::TempDir() + "framework_profile_" + std::to_string(getpid()) + ".ini");
  app.profileName = std::u16string(made.path().begin(), made.path().end());
  EXPECT_TRUE(app.WriteProfileInt(u"Desktop", u"Maximized", 3));
  EXPECT_TRUE(app.WriteProfileString(u"Desktop", u"Title", u"a title"));
  // The default 5 differs from the stored 3, so the answer can only come from the file.
  EXPECT_EQ(app.GetProfileInt(u"Desktop", u"Maximized", 5), 3u);
  EXPECT_EQ(app.GetProfileString(u"Desktop", u"Title"), u"a title");
  EXPECT_EQ(app.GetProfileString(u"Desktop", u"Missing", u"none"), u"none");
}

}  // namespace
}  // namespace vorn
