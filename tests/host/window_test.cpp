// The headless window layer: the creation and destruction order, handles
// per process, SetWindowPos, the queue's order and filters, queue status,
// cross-thread sends, keys and their translation, mouse and cursor, the
// pointer leaving a tracked window, timers
// on the test clock (across the wrap of the tick count), hooks, exceptions
// that leave a window procedure, and the default handling.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "host/os/clock.h"
#include "host/os/errors.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/process.h"
#include "host/os/window_tree.h"
#include "tests/message_sequence.h"

namespace vorn {
namespace {

// Every message a window of the test class gets, in order.
std::vector<std::pair<HWND, UINT>> seen;
// What the test procedure answers or does for a message (else DefWindowProc).
LRESULT (*special)(HWND, UINT, WPARAM, LPARAM, bool* handled) = nullptr;

// The message is recorded before `special` runs, so one that is answered there, or that throws, is
// in `seen` too. Unless `special` sets *handled, its return value is dropped and the default
// procedure answers; a lambda can therefore just watch and return 0.
LRESULT CALLBACK_Record(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  seen.push_back({hwnd, message});
  if (special) {
    bool handled = false;
    const LRESULT answer = special(hwnd, message, wParam, lParam, &handled);
    if (handled) return answer;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

std::vector<UINT> MessagesOf(HWND hwnd) {
  std::vector<UINT> out;
  for (auto& [h, m] : seen)
    if (h == hwnd) out.push_back(m);
  return out;
}

class WindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    WNDCLASSEXW wc{sizeof wc};
    // Without CS_DBLCLKS a second quick press would come as another WM_LBUTTONDOWN and not as
    // WM_LBUTTONDBLCLK.
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = CALLBACK_Record;
    wc.lpszClassName = u"VornTestWindow";
    // 16 extra bytes hold two pointer-sized values, at offsets 0 and 8.
    wc.cbWndExtra = 16;
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_IBEAM));
    RegisterClassExW(&wc);
  }
  void SetUp() override {
    // On the test clock no time passes until a test calls AdvanceTestClock, so timers fall due at
    // exact ticks.
    UseTestClock(1000, 0);
    seen.clear();
    special = nullptr;
  }
  void TearDown() override {
    // Cleared before the windows go, so that the messages of their destruction do not run a test's
    // lambda, which might throw or count.
    special = nullptr;
    for (HWND h : made)
      if (IsWindow(h)) DestroyWindow(h);
    MSG m;
    // What is left is taken but not dispatched. The windows are destroyed first because a peek
    // does not remove a WM_PAINT in Win32: a window still waiting for paint would keep this loop
    // going.
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
    }
    UseRealClock();
  }
  // For a child window the menu argument carries the control id. The handle is kept even when it
  // is null, as TearDown asks IsWindow first.
  HWND Make(DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE, HWND parent = nullptr, int id = 0) {
    HWND h = CreateWindowExW(0, u"VornTestWindow", u"test", style, 10, 20, 300, 200, parent,
                             reinterpret_cast<HMENU>(static_cast<uintptr_t>(id)), nullptr, nullptr);
    made.push_back(h);
    return h;
  }
  // Takes and dispatches what waits, answering the message numbers.
  std::vector<UINT> Pump() {
    std::vector<UINT> taken;
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
      taken.push_back(m.message);
      // Translation may post a WM_CHAR, which the same loop then takes, so the characters are in
      // the answer too.
      TranslateMessage(&m);
      DispatchMessageW(&m);
    }
    return taken;
  }
  std::vector<HWND> made;
};

TEST_F(WindowTest, CreationAndDestructionSendTheirMessagesInOrder) {
  HWND top = Make(WS_OVERLAPPEDWINDOW);
  ASSERT_TRUE(top);
  const std::vector<UINT> creation = MessagesOf(top);
  // Asserted because the next check takes begin() + 4, which needs at least four entries.
  ASSERT_GE(creation.size(), 4u);
  EXPECT_EQ(std::vector<UINT>(creation.begin(), creation.begin() + 4),
            (std::vector<UINT>{WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE}));
  HWND child = Make(WS_CHILD | WS_VISIBLE, top, 7);
  EXPECT_EQ(GetParent(child), top);
  EXPECT_EQ(GetDlgItem(top, 7), child);
  EXPECT_EQ(MessagesOf(child).front(), WM_NCCREATE) << "children get no WM_GETMINMAXINFO";
  seen.clear();
  ASSERT_TRUE(DestroyWindow(top));
  std::vector<std::pair<HWND, UINT>> ends;
  for (auto& entry : seen)
    if (entry.second == WM_DESTROY || entry.second == WM_NCDESTROY) ends.push_back(entry);
  // WM_DESTROY goes from the parent down, while its children still exist, and WM_NCDESTROY comes
  // back from the child up.
  EXPECT_EQ(ends, (std::vector<std::pair<HWND, UINT>>{
                      {top, WM_DESTROY}, {child, WM_DESTROY}, {child, WM_NCDESTROY}, {top, WM_NCDESTROY}}));
  EXPECT_FALSE(IsWindow(top));
  EXPECT_FALSE(IsWindow(child));
  EXPECT_FALSE(PostMessageW(top, WM_USER, 0, 0)) << "the old handle is dead";
}

// Two live processes whose ids agree in their low 20 bits (named through the
// test seam) and this one: no two show the same window handle.
TEST_F(WindowTest, ADeferredBatchOfPositionsIsAppliedInOrderAtItsEnd) {
  HWND parent = Make();
  HWND a = Make(WS_CHILD | WS_VISIBLE, parent), b = Make(WS_CHILD | WS_VISIBLE, parent);
  HDWP batch = BeginDeferWindowPos(2);
  // Three changes go into a batch begun for two, so the count given at the start is no limit. The
  // batch handle is taken anew from each call, since a call may answer a different one, or null.
  batch = DeferWindowPos(batch, a, nullptr, 5, 6, 30, 40, SWP_NOZORDER);
  batch = DeferWindowPos(batch, a, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  // The third argument is the window to stand behind: b goes directly below a, which the change
  // before has put on top.
  batch = DeferWindowPos(batch, b, a, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  ASSERT_NE(batch, nullptr);
  RECT r;
  GetWindowRect(a, &r);
  EXPECT_NE(r.right - r.left, 30);  // nothing moves before the end
  EXPECT_TRUE(EndDeferWindowPos(batch));
  GetWindowRect(a, &r);
  EXPECT_EQ(r.right - r.left, 30);
  EXPECT_EQ(GetTopWindow(parent), a);
  EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
  // A window that is gone ends the batch at once.
  HDWP failing = BeginDeferWindowPos(1);
  // The null answer stands for the whole batch, and ending a null batch fails as well.
  EXPECT_EQ(DeferWindowPos(failing, reinterpret_cast<HWND>(0x7FFF0001), nullptr, 0, 0, 0, 0, SWP_NOZORDER), nullptr);
  EXPECT_FALSE(EndDeferWindowPos(nullptr));
}

TEST_F(WindowTest, LiveProcessesNeverShareAWindowHandle) {
  HWND mine = Make(WS_OVERLAPPED);
  // The children send their ids through `handles`. Nothing is written to `release`: its closing
  // tells them to exit.
  int handles[2], release[2];
  ASSERT_EQ(pipe(handles), 0);
  ASSERT_EQ(pipe(release), 0);
  std::vector<pid_t> children;
  // 0x100005 and 0x200005 both end in 0x00005 in their low 20 bits, so handles built from those
  // bits alone would be the same.
  for (int pid : {0x100005, 0x200005}) {
    const pid_t child = fork();
    if (child == 0) {
      // The child drops its own copy of the write end. If it kept it, its read below would never
      // see the end of the pipe and the parent would wait for it forever.
      close(release[1]);
      UseProcessIdForWindowHandles(pid);
      HWND h = CreateWindowExW(0, u"VornTestWindow", u"", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                               nullptr);
      // The desktop window's handle is sent too, as it also has to differ between processes.
      const uint32_t id[2] = {IdOfHandle(h), IdOfHandle(GetDesktopWindow())};
      (void)!write(handles[1], id, sizeof id);
      char byte;
      (void)!read(release[0], &byte, 1);  // stays alive until both have answered
      // _exit leaves at once, without running the test program's remaining tests or exit handlers
      // in the forked copy.
      _exit(0);
    }
    children.push_back(child);
  }
  close(release[0]);
  std::vector<uint32_t> seenIds{IdOfHandle(mine), IdOfHandle(GetDesktopWindow())};
  for (size_t k = 0; k < children.size(); ++k) {
    uint32_t id[2] = {};
    // Each child writes its 8 bytes in one call, and a pipe does not split writes this small, so
    // one read gets the pair of a single child.
    ASSERT_EQ(read(handles[0], id, sizeof id), static_cast<ssize_t>(sizeof id));
    EXPECT_NE(id[0], 0u);
    seenIds.insert(seenIds.end(), id, id + 2);
  }
  // This was the last open write end, so both children now read the end of the pipe and exit. It
  // has to come before waitpid.
  close(release[1]);
  for (pid_t child : children) waitpid(child, nullptr, 0);
  close(handles[0]);
  close(handles[1]);
  // Two ids from this process and two from each child make six, compared in 15 pairs.
  for (size_t a = 0; a < seenIds.size(); ++a)
    for (size_t b = a + 1; b < seenIds.size(); ++b) EXPECT_NE(seenIds[a], seenIds[b]) << a << " and " << b;
}

// 16,383 children fit; a full table (made small here) answers null with
// error 8 and says so once on standard error.
TEST_F(WindowTest, TheWindowTableHoldsManyWindowsAndSaysWhenItIsFull) {
  HWND parent = Make(WS_OVERLAPPEDWINDOW);
  std::vector<HWND> children;
  for (int k = 0; k < 16383; ++k) {
    // The Static class keeps these windows out of `seen`, and WS_EX_NOPARENTNOTIFY spares the
    // parent a message for each of them.
    HWND h = CreateWindowExW(WS_EX_NOPARENTNOTIFY, u"Static", u"", WS_CHILD, 0, 0, 4, 4, parent, nullptr, nullptr,
                             nullptr);
    ASSERT_NE(h, nullptr) << "window " << k;
    children.push_back(h);
  }
  // The children go with their parent, which empties the table again before the limit is lowered.
  DestroyWindow(parent);
  seen.clear();
  LimitWindowTable(8);  // windows other tests left count too
  testing::internal::CaptureStderr();
  int made = 0, refused = 0;
  for (int k = 0; k < 10; ++k) {
    // Reset before each try, so that the error read after a refusal comes from that call.
    SetLastError(0);
    if (Make(WS_OVERLAPPED)) {
      ++made;
      continue;
    }
    ++refused;
    EXPECT_EQ(GetLastError(), ERROR_NOT_ENOUGH_MEMORY);
  }
  const std::string told = testing::internal::GetCapturedStderr();
  // Zero lifts the limit again. Without it the last check here, and the tests that follow, would
  // find the table full.
  LimitWindowTable(0);
  // Bounds and not exact numbers, since windows already there use up part of the 8: of 10 tries at
  // most 8 succeed, so at least 2 are refused.
  EXPECT_LE(made, 8);
  EXPECT_GE(refused, 2);
  // Compared as a whole, so a second line for a second refusal would fail the test.
  EXPECT_EQ(told, "CreateWindowEx: the window table is full (8 windows); no more windows are made\n");
  EXPECT_NE(Make(WS_OVERLAPPED), nullptr) << "the full table again";
}

TEST_F(WindowTest, SetWindowPosSendsChangingChangedMoveSize) {
  HWND top = Make(WS_OVERLAPPEDWINDOW);
  // Made after the window, so the messages of its creation are not part of the sequence.
  MessageSequence messages;
  ASSERT_TRUE(SetWindowPos(top, nullptr, 40, 50, 400, 300, SWP_NOZORDER | SWP_NOACTIVATE));
  EXPECT_TRUE(SameMessages({WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE},
                           messages.Of(top, {WM_NCCALCSIZE})));
  RECT r;
  GetWindowRect(top, &r);
  EXPECT_EQ(r.left, 40);
  // GetWindowRect answers edges and not sizes: top 50 plus height 300 is 350.
  EXPECT_EQ(r.bottom, 350);
  GetClientRect(top, &r);
  EXPECT_EQ(r.right, 400 - 8) << "the sizing frame is 4 on each side";
  EXPECT_EQ(GetActiveWindow(), nullptr) << "SWP_NOACTIVATE keeps activation";
}

TEST_F(WindowTest, WindowLongsPropertiesAndSubclassing) {
  HWND h = Make(WS_OVERLAPPED);
  int payload = 5;
  SetWindowLongPtrW(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&payload));
  EXPECT_EQ(reinterpret_cast<int*>(GetWindowLongPtrW(h, GWLP_USERDATA)), &payload) << "a whole pointer";
  SetWindowLongPtrW(h, 8, reinterpret_cast<LONG_PTR>(&payload));
  EXPECT_EQ(GetWindowLongPtrW(h, 8), reinterpret_cast<LONG_PTR>(&payload));
  // A pointer-sized read at offset 12 would need bytes 12 to 19, and the window has 16.
  EXPECT_EQ(GetWindowLongPtrW(h, 12), 0) << "past the extra bytes";
  SetPropW(h, u"Owner", &payload);
  // Property names are compared without regard to case.
  EXPECT_EQ(GetPropW(h, u"OWNER"), &payload);
  // Static because a window procedure must be a lambda without captures, and it still has to reach
  // the procedure it replaced.
  static WNDPROC original = nullptr;
  original = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
      h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(+[](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
        if (m == WM_USER + 9) return 99;
        return CallWindowProcW(original, w, m, wp, lp);
      })));
  EXPECT_EQ(SendMessageW(h, WM_USER + 9, 0, 0), 99);
  seen.clear();
  SetWindowTextW(h, u"title");
  EXPECT_EQ(MessagesOf(h), std::vector<UINT>{WM_SETTEXT}) << "the original procedure still runs";
  char16_t text[16];
  // The length does not count the terminating null: "title" is 5.
  EXPECT_EQ(GetWindowTextW(h, text, 16), 5);
}

TEST_F(WindowTest, TheQueueServesSentPostedInputPaintTimerThenQuit) {
  HWND h = Make();
  Pump();
  // Removes any paint still waiting, so that the only WM_PAINT later is the one this test asks
  // for.
  ValidateRect(h, nullptr);
  const DWORD mainThread = GetCurrentThreadId();
  DWORD handledOn = 0;
  // The send blocks its own thread until this thread looks at its queue. The loop below waits
  // until the send has arrived, so it is there before anything is posted.
  std::thread sender([&] { SendMessageW(h, WM_USER + 1, 0, 0); });
  while (!(GetQueueStatus(QS_SENDMESSAGE) & QS_SENDMESSAGE)) std::this_thread::yield();
  special = [](HWND, UINT m, WPARAM, LPARAM, bool* handled) -> LRESULT {
    if (m == WM_USER + 1) {
      *handled = true;
      // The lambda captures nothing, so it leaves the thread id in `seen` under a null window, and
      // the test picks it out from there afterwards.
      seen.push_back({nullptr, GetCurrentThreadId()});
    }
    return 0;
  };
  // From here on things are queued in the order post, key, paint, timer, quit. The timer is due
  // because the clock moves by exactly its 100 ms.
  PostMessageW(h, WM_USER + 2, 0, 0);
  SetFocus(h);
  InjectKey('Q', true);
  InvalidateRect(h, nullptr, kTrue);
  SetTimer(h, 5, 100, nullptr);
  AdvanceTestClock(100);
  PostQuitMessage(3);
  MSG m;
  // The waiting send runs inside this call without making it return, so the first message handed
  // out is the posted one.
  ASSERT_TRUE(GetMessageW(&m, nullptr, 0, 0));
  EXPECT_EQ(m.message, WM_USER + 2) << "the sent one is handled inside";
  sender.join();
  for (auto& [hwnd, what] : seen)
    if (!hwnd) handledOn = what;
  EXPECT_EQ(handledOn, mainThread);
  std::vector<UINT> rest;
  // GetMessageW answers 0 for WM_QUIT and so ends the loop; that is why the quit is checked in `m`
  // and not in `rest`.
  while (GetMessageW(&m, nullptr, 0, 0)) {
    rest.push_back(m.message);
    DispatchMessageW(&m);
  }
  EXPECT_EQ(rest, (std::vector<UINT>{WM_KEYDOWN, WM_PAINT, WM_TIMER}));
  EXPECT_EQ(m.message, WM_QUIT);
  EXPECT_EQ(m.wParam, 3u);
  KillTimer(h, 5);
  // The key went down above; its release leaves no key held for the tests that follow.
  InjectKey('Q', false);
}

TEST_F(WindowTest, RangePeeksAndAPostedQuit) {
  HWND h = Make();
  Pump();
  PostMessageW(h, 4024, 0, 0);
  PostMessageW(h, WM_CLOSE, 0, 0);
  InvalidateRect(h, nullptr, kFalse);
  MSG m;
  // The range 15 to 18 runs from WM_PAINT to WM_QUIT and holds WM_CLOSE (16). 4024 was posted
  // earlier but lies outside and is passed over. WM_CLOSE comes before WM_PAINT because posted
  // messages are served ahead of painting.
  ASSERT_TRUE(PeekMessageW(&m, nullptr, 15, 18, PM_REMOVE));
  EXPECT_EQ(m.message, WM_CLOSE);
  ASSERT_TRUE(PeekMessageW(&m, nullptr, 15, 18, PM_REMOVE));
  EXPECT_EQ(m.message, WM_PAINT);
  // Taking a WM_PAINT does not end it; only validating the window does, and without this the next
  // peek would find it again.
  ValidateRect(h, nullptr);
  EXPECT_FALSE(PeekMessageW(&m, nullptr, 15, 18, PM_REMOVE));
  EXPECT_TRUE(PeekMessageW(&m, nullptr, 4024, 4024, PM_NOREMOVE)) << "4024 stays queued";
  PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE);
  // A WM_QUIT given to PostMessage is an ordinary posted message.
  PostMessageW(h, WM_USER, 0, 0);
  PostMessageW(h, WM_USER + 1, 0, 0);
  PostMessageW(nullptr, WM_QUIT, 0, 0);
  // PM_NOREMOVE leaves the quit in the queue, so the next peek has to choose between it and the
  // window's messages.
  ASSERT_TRUE(PeekMessageW(&m, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE | PM_NOYIELD));
  EXPECT_EQ(m.message, WM_QUIT);
  ASSERT_TRUE(PeekMessageW(&m, h, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, WM_USER) << "a window filter skips the thread's own message";
}

TEST_F(WindowTest, QueueStatusHighWordIsWhatCameSinceTheLastCall) {
  HWND h = Make(WS_OVERLAPPED);
  Pump();
  // This call clears the record of what is new, so the high word below holds only the message
  // posted next.
  GetQueueStatus(QS_ALLINPUT);
  PostMessageW(h, WM_USER, 0, 0);
  // The low word is what waits now, the high word what came since the last call. A posted message
  // is bit 0x0008 and shows in both. The second call still has it in the low word, as nobody took
  // it, but no longer in the high one.
  EXPECT_EQ(GetQueueStatus(QS_POSTMESSAGE), 0x00080008u);
  EXPECT_EQ(GetQueueStatus(QS_POSTMESSAGE), 0x00000008u);
}

TEST_F(WindowTest, ACrossThreadSendWaitsForTheOwnersHandler) {
  HWND h = Make(WS_OVERLAPPED);
  Pump();
  // Static so that the lambda, which cannot capture, can write them.
  static bool insideSend = false;
  static DWORD handlerThread = 0;
  special = [](HWND, UINT m, WPARAM, LPARAM, bool* handled) -> LRESULT {
    if (m != WM_USER + 1) return 0;
    *handled = true;
    insideSend = InSendMessage();
    handlerThread = GetCurrentThreadId();
    ReplyMessage(42);  // the sender goes on; what the procedure answers later is not seen
    return 7;
  };
  std::atomic<LRESULT> answer{0};
  std::atomic<bool> returned{false};
  std::thread sender([&] {
    answer = SendMessageW(h, WM_USER + 1, 0, 0);
    returned = true;
  });
  while (!(GetQueueStatus(QS_SENDMESSAGE) & QS_SENDMESSAGE)) std::this_thread::yield();
  // The send is still waiting: its handler runs only when this thread asks for messages.
  EXPECT_FALSE(returned);
  // Gives GetMessageW something to return, since a sent message is handled inside the call and
  // does not end it.
  PostMessageW(h, WM_USER + 2, 0, 0);
  MSG m;
  GetMessageW(&m, nullptr, 0, 0);
  sender.join();
  // The 42 from ReplyMessage reaches the sender, not the 7 that the procedure returns afterwards.
  EXPECT_EQ(answer, 42);
  EXPECT_TRUE(insideSend);
  EXPECT_EQ(handlerThread, GetCurrentThreadId());
  EXPECT_FALSE(InSendMessage()) << "outside the handler";
}

TEST_F(WindowTest, ShiftAIsTranslatedIntoTheNextCharacter) {
  HWND h = Make();
  Pump();
  SetFocus(h);
  static SHORT shiftDuringKeyDown = 0;
  // Only watches: it leaves *handled false, so the default procedure still gets every message.
  special = [](HWND, UINT m, WPARAM wp, LPARAM, bool*) -> LRESULT {
    if (m == WM_KEYDOWN && wp == 'A') shiftDuringKeyDown = GetKeyState(VK_SHIFT);
    return 0;
  };
  PostMessageW(h, WM_USER, 0, 0);
  InjectKey(VK_SHIFT, true);
  InjectKey('A', true);
  InjectKey('A', false);
  InjectKey(VK_SHIFT, false);
  MSG m;
  // The range picks out the posted message and leaves the four key events in the queue.
  ASSERT_TRUE(PeekMessageW(&m, nullptr, WM_USER, WM_USER, PM_REMOVE));
  ASSERT_TRUE(PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, WM_KEYDOWN);
  // 0x10 is VK_SHIFT, the first key pressed.
  EXPECT_EQ(m.wParam, 0x10u);
  DispatchMessageW(&m);
  PostMessageW(h, WM_USER + 3, 0, 0);  // posted before the character
  ASSERT_TRUE(PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE));
  ASSERT_EQ(m.message, WM_USER + 3);
  PostMessageW(h, WM_USER + 3, 0, 0);
  // The second WM_USER + 3 is still waiting; the key range passes over it and gets the key-down of
  // A.
  ASSERT_TRUE(PeekMessageW(&m, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE));
  EXPECT_EQ(m.message, WM_KEYDOWN);
  EXPECT_EQ(m.wParam, 0x41u);
  EXPECT_EQ(LOWORD(m.lParam), 1) << "repeat count";
  // The character is posted here. It is a capital although Shift's key-up has already been
  // injected, because the key state follows the messages taken and not the events that came in.
  TranslateMessage(&m);
  DispatchMessageW(&m);
  EXPECT_LT(shiftDuringKeyDown, 0) << "Shift is down while the key-down is dispatched";
  ASSERT_TRUE(PeekMessageW(&m, h, WM_CHAR, WM_CHAR, PM_REMOVE));
  EXPECT_EQ(m.wParam, 0x41u);
  ASSERT_TRUE(PeekMessageW(&m, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE));
  EXPECT_EQ(m.message, WM_KEYUP);
  // Bit 30 says that the key was down before and bit 31 that it is being released; a key-up has
  // both set.
  EXPECT_EQ(static_cast<DWORD>(m.lParam) & 0xC0000000u, 0xC0000000u) << "bits 30 and 31 of a key-up";
  Pump();
  EXPECT_GE(GetKeyState(VK_SHIFT), 0);
}

// Keys typed ahead go to the window that has the focus when they are
// taken, as keys typed after a Tab reach the field the Tab moved to.
TEST_F(WindowTest, AKeyGoesWhereTheFocusIsWhenItIsTaken) {
  // The windows are on the same thread and share one queue, so SetFocus alone decides which of
  // them gets a key.
  HWND first = Make(), second = Make();
  Pump();
  SetFocus(first);
  // Injected while `first` still has the focus; the message must name `second` all the same.
  InjectKey('B', true);
  InjectKey('B', false);
  SetFocus(second);
  MSG m;
  ASSERT_TRUE(PeekMessageW(&m, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE));
  EXPECT_EQ(m.message, WM_KEYDOWN);
  EXPECT_EQ(m.hwnd, second);
  EXPECT_FALSE(PeekMessageW(&m, first, WM_KEYFIRST, WM_KEYLAST, PM_NOREMOVE)) << "the window filter sees the focus";
  ASSERT_TRUE(PeekMessageW(&m, second, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE));
  EXPECT_EQ(m.message, WM_KEYUP);
}

TEST_F(WindowTest, AsyncKeysLeadTheQueuesKeyState) {
  HWND h = Make();
  Pump();
  SetFocus(h);
  InjectKey('K', true);
  // The high bit of the answer means "down", and in a SHORT that makes it negative, hence the
  // comparisons with zero.
  EXPECT_LT(GetAsyncKeyState('K'), 0) << "down as soon as the key came";
  EXPECT_GE(GetKeyState('K'), 0) << "up until its key-down is taken";
  MSG m;
  ASSERT_TRUE(PeekMessageW(&m, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE));
  EXPECT_LT(GetKeyState('K'), 0);
  BYTE state[256];
  ASSERT_TRUE(GetKeyboardState(state));
  // In the 256-byte table "down" is the bit 0x80 and a toggle such as Caps Lock is the bit 0x01.
  EXPECT_EQ(state['K'] & 0x80, 0x80);
  InjectKey('K', false);
  EXPECT_GE(GetAsyncKeyState('K'), 0);
  EXPECT_LT(GetKeyState('K'), 0) << "the key-up waits in the queue";
  Pump();
  EXPECT_GE(GetKeyState('K'), 0);
  // A state set by the program is what GetKeyState answers; the toggle is the low bit.
  state[VK_CAPITAL] = 0x01;
  ASSERT_TRUE(SetKeyboardState(state));
  EXPECT_EQ(GetKeyState(VK_CAPITAL), 1);
  // Turns Caps Lock off again, so the tests that follow do not start with it on.
  state[VK_CAPITAL] = 0;
  SetKeyboardState(state);
  EXPECT_FALSE(GetKeyboardState(nullptr));
  EXPECT_FALSE(SetKeyboardState(nullptr));
  // The counter runs on across tests, so only the difference is compared.
  const UINT beeps = MessageBeepCount();
  EXPECT_TRUE(MessageBeep(MB_ICONHAND));
  EXPECT_EQ(MessageBeepCount(), beeps + 1) << "headless, a beep is counted";
}

TEST_F(WindowTest, WaitMessageWakesForAnotherThreadsPostAndADueTimer) {
  HWND h = Make(WS_OVERLAPPED);
  Pump();
  const DWORD me = GetCurrentThreadId();
  // The delay lets this thread reach WaitMessage first, so the post has to wake it.
  std::thread poster([me] {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    PostThreadMessageW(me, WM_USER + 4, 0, 0);
  });
  EXPECT_TRUE(WaitMessage());
  poster.join();
  MSG m;
  // The wait only reports that something came; the message is still in the queue to be taken.
  EXPECT_TRUE(PeekMessageW(&m, nullptr, WM_USER + 4, WM_USER + 4, PM_REMOVE));
  // Nothing else will come: the wait ends when the timer is due.
  UseRealClock();
  // The timer runs on the real clock because this thread is about to block and nobody would move
  // the test clock.
  SetTimer(h, 9, 20, nullptr);
  EXPECT_TRUE(WaitMessage());
  EXPECT_TRUE(PeekMessageW(&m, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE));
  EXPECT_EQ(m.wParam, 9u);
  KillTimer(h, 9);
}

TEST_F(WindowTest, TheUsKeyboardMap) {
  struct Case {
    WCHAR ch;
    SHORT scan;
  } cases[] = {{u'a', 0x41}, {u'A', 0x141}, {u'1', 0x31}, {u'!', 0x131}, {u'?', 0x1BF}, {u' ', 0x20}, {0x01, 0x241}};
  // The low byte is the virtual key and the high byte the modifiers, 1 for Shift and 2 for Ctrl.
  // So '!' is 0x131, Shift with the 1 key, and the control character 0x01 is 0x241, Ctrl with A.
  for (const Case& c : cases) EXPECT_EQ(VkKeyScanW(c.ch), c.scan) << static_cast<int>(c.ch);
  // No key of the US layout gives this character, which is answered with -1.
  EXPECT_EQ(VkKeyScanW(u'é'), -1);
  EXPECT_EQ(MapVirtualKeyW('A', MAPVK_VK_TO_VSC), 0x1Eu);
  EXPECT_EQ(MapVirtualKeyW(0x1E, MAPVK_VSC_TO_VK), static_cast<UINT>('A'));
  // Scan code 0x36 is the right Shift key; the _EX form tells it from the left one.
  EXPECT_EQ(MapVirtualKeyW(0x36, MAPVK_VSC_TO_VK_EX), static_cast<UINT>(VK_RSHIFT));
  EXPECT_EQ(MapVirtualKeyW(0xBA, MAPVK_VK_TO_CHAR), static_cast<UINT>(u';'));
  BYTE state[256] = {};
  WCHAR out[2];
  EXPECT_EQ(ToUnicode('A', 0x1E, state, out, 2, 0), 1);
  EXPECT_EQ(out[0], u'a');
  // For Caps Lock the low bit counts (on), for Shift the high bit (held).
  state[VK_CAPITAL] = 1;
  state[VK_SHIFT] = 0x80;
  ToUnicode('A', 0x1E, state, out, 2, 0);
  EXPECT_EQ(out[0], u'a') << "Caps Lock and Shift cancel";
  state[VK_CONTROL] = 0x80;
  ToUnicode('C', 0x2E, state, out, 2, 0);
  // Ctrl with a letter gives its place in the alphabet, so C is 3. Shift and Caps Lock are still
  // set here and do not change that.
  EXPECT_EQ(out[0], 3);
  // A function key has no character, so the count is 0.
  EXPECT_EQ(ToUnicode(VK_F1, 0x3B, state, out, 2, 0), 0);
}

TEST_F(WindowTest, TimerAcrossTheWrapOfTheTickCount) {
  // The count starts 256 ticks before it wraps to 0. The timer is due at 0xFFFFFF00 + 500, which
  // wraps to 244; comparing the two numbers directly would make it look overdue at once.
  UseTestClock(0xFFFFFF00, 0);
  HWND h = Make(WS_OVERLAPPED);
  Pump();
  SetTimer(h, 1, 500, nullptr);
  MSG m;
  AdvanceTestClock(499);
  EXPECT_FALSE(PeekMessageW(&m, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE));
  AdvanceTestClock(1);
  ASSERT_TRUE(PeekMessageW(&m, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE));
  EXPECT_EQ(m.wParam, 1u);
  EXPECT_LT(GetTickCount(), 0x200u) << "the count wrapped";
  // Three periods go by without a look at the queue, yet only one WM_TIMER is found below.
  AdvanceTestClock(1500);
  ASSERT_TRUE(PeekMessageW(&m, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE));
  EXPECT_FALSE(PeekMessageW(&m, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE)) << "one WM_TIMER waits per timer";
  KillTimer(h, 1);
}

TEST_F(WindowTest, TimerProceduresAndThreadTimers) {
  static int calls = 0;
  calls = 0;
  TIMERPROC proc = [](HWND, UINT, UINT_PTR, DWORD) { ++calls; };
  // Without a window the id passed in is ignored and the call answers a new one, which KillTimer
  // needs later. The elapse of 1 ms is raised to 10.
  const UINT_PTR id = SetTimer(nullptr, 0, 1, proc);
  EXPECT_NE(id, 0u);
  AdvanceTestClock(9);
  Pump();
  EXPECT_EQ(calls, 0) << "the elapse is at least 10 ms";
  // 9 + 1 reaches the 10 ms minimum exactly.
  AdvanceTestClock(1);
  Pump();
  EXPECT_EQ(calls, 1);
  // A WM_TIMER that names a procedure but no live timer calls nothing.
  MSG forged{nullptr, WM_TIMER, 77, reinterpret_cast<LPARAM>(proc), 0, {}};
  // Dispatch must look for a live timer and not simply call the pointer in lParam, so the count
  // stays at 1.
  DispatchMessageW(&forged);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(KillTimer(nullptr, id));
  // Ten more periods pass after the kill, and the procedure is not called again.
  AdvanceTestClock(100);
  Pump();
  EXPECT_EQ(calls, 1);
}

TEST_F(WindowTest, AnExceptionLeavingAProcedureIsThrownAfterTheLayersCall) {
  HWND h = Make(WS_OVERLAPPED);
  Pump();
  special = [](HWND, UINT m, WPARAM, LPARAM, bool*) -> LRESULT {
    if (m == WM_USER + 5) throw std::runtime_error("from the procedure");
    return 0;
  };
  // For a send the exception comes out of SendMessageW itself; for a posted message it comes out
  // of DispatchMessageW, below.
  EXPECT_THROW(SendMessageW(h, WM_USER + 5, 0, 0), std::runtime_error);
  PostMessageW(h, WM_USER + 5, 0, 0);
  PostMessageW(h, WM_USER + 6, 0, 0);
  MSG m;
  ASSERT_TRUE(PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_THROW(DispatchMessageW(&m), std::runtime_error);
  EXPECT_TRUE(PeekMessageW(&m, nullptr, WM_USER + 6, WM_USER + 6, PM_NOREMOVE)) << "the queue is intact";
  // None is left over: the dispatch that threw has already taken the stored exception.
  EXPECT_FALSE(TakePendingWindowException());
  special = [](HWND, UINT m, WPARAM, LPARAM, bool*) -> LRESULT {
    if (m == WM_CREATE) throw std::runtime_error("no");
    return 0;
  };
  seen.clear();
  EXPECT_THROW(Make(WS_OVERLAPPED), std::runtime_error);
  ASSERT_FALSE(seen.empty());
  // The creation threw before Make could return a handle, so the handle is read from the first
  // message that was recorded.
  EXPECT_FALSE(IsWindow(seen.front().first)) << "a failed creation leaves no window";
  made.pop_back();
}

TEST_F(WindowTest, HooksSeeMessagesAndAMouseHookMaySwallow) {
  HWND h = Make();
  Pump();
  // Hook procedures cannot capture either, so what they see goes into statics, which are cleared
  // here in case the test runs again.
  static std::vector<UINT> gotten, called;
  static int swallow = 0;
  gotten.clear();
  called.clear();
  HHOOK get = SetWindowsHookExW(WH_GETMESSAGE, [](int code, WPARAM wp, LPARAM lp) -> LRESULT {
    auto* msg = reinterpret_cast<MSG*>(lp);
    // Recorded before the change below, so `gotten` holds WM_USER + 1 while the caller of the peek
    // receives WM_USER + 2.
    if (wp == PM_REMOVE) gotten.push_back(msg->message);
    if (msg->message == WM_USER + 1) msg->message = WM_USER + 2;  // a hook may change the message
    return CallNextHookEx(nullptr, code, wp, lp);
  }, nullptr, GetCurrentThreadId());
  HHOOK call = SetWindowsHookExW(WH_CALLWNDPROC, [](int, WPARAM, LPARAM lp) -> LRESULT {
    called.push_back(reinterpret_cast<CWPSTRUCT*>(lp)->message);
    return 0;
  }, nullptr, GetCurrentThreadId());
  HHOOK mouse = SetWindowsHookExW(WH_MOUSE, [](int, WPARAM wp, LPARAM) -> LRESULT {
    // A nonzero answer from a mouse hook drops the message. Only the press is dropped, and only
    // while `swallow` is set.
    return wp == WM_LBUTTONDOWN && swallow;
  }, nullptr, GetCurrentThreadId());
  PostMessageW(h, WM_USER + 1, 0, 0);
  MSG m;
  ASSERT_TRUE(PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, WM_USER + 2);
  EXPECT_EQ(gotten, std::vector<UINT>{WM_USER + 1});
  SendMessageW(h, WM_USER + 7, 0, 0);
  // Only the direct send appears here: this kind of hook sees messages sent to a window procedure,
  // not those taken from the queue.
  EXPECT_EQ(called, std::vector<UINT>{WM_USER + 7});
  RECT r;
  GetWindowRect(h, &r);
  swallow = 1;
  InjectMouseButton(0, true, r.left + 50, r.top + 50);
  InjectMouseButton(0, false, r.left + 50, r.top + 50);
  std::vector<UINT> mouseMessages;
  for (UINT taken : Pump())
    if (taken >= WM_MOUSEFIRST && taken <= WM_MOUSELAST) mouseMessages.push_back(taken);
  EXPECT_EQ(mouseMessages, std::vector<UINT>{WM_LBUTTONUP}) << "the down was swallowed";
  swallow = 0;
  UnhookWindowsHookEx(get);
  UnhookWindowsHookEx(call);
  UnhookWindowsHookEx(mouse);
  // The hook is already gone, so a second removal is refused.
  EXPECT_FALSE(UnhookWindowsHookEx(mouse));
}

TEST_F(WindowTest, ATrackedWindowHearsOnceThatThePointerLeftIt) {
  HWND frame = Make(WS_POPUP | WS_VISIBLE);  // at (10, 20), 300 x 200
  HWND child = Make(WS_CHILD | WS_VISIBLE, frame);
  // Relative to the frame at (10, 20), this puts the child at (20, 30, 70, 70) on the screen. The
  // points (30, 40) and (35, 45) are inside it; (200, 150) is over the frame only.
  SetWindowPos(child, nullptr, 10, 10, 50, 40, SWP_NOZORDER);
  InjectMouseMove(30, 40);  // over the child
  Pump();
  TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, child, 0};
  ASSERT_TRUE(TrackMouseEvent(&track));
  // TME_QUERY fills the structure with the present request instead of making a new one.
  TRACKMOUSEEVENT query{sizeof query, TME_QUERY, nullptr, 0};
  ASSERT_TRUE(TrackMouseEvent(&query));
  EXPECT_EQ(query.hwndTrack, child);
  EXPECT_EQ(query.dwFlags, TME_LEAVE);
  seen.clear();
  InjectMouseMove(35, 45);
  Pump();
  const std::vector<UINT> inside = MessagesOf(child);
  EXPECT_EQ(std::count(inside.begin(), inside.end(), WM_MOUSELEAVE), 0) << "still inside: no leave";
  // With the capture the child goes on getting the mouse's messages, yet the pointer has left it.
  // Two moves outside give a single WM_MOUSELEAVE because the request ends with the first.
  SetCapture(child);
  InjectMouseMove(200, 150);  // over the frame, the child holding the capture
  InjectMouseMove(210, 150);
  const std::vector<UINT> heard = Pump();
  EXPECT_EQ(std::count(heard.begin(), heard.end(), WM_MOUSELEAVE), 1) << "once, capture or not";
  ReleaseCapture();

  // Cancelled, nothing comes; asked while the pointer is elsewhere, at once.
  InjectMouseMove(30, 40);
  Pump();
  ASSERT_TRUE(TrackMouseEvent(&track));
  TRACKMOUSEEVENT cancel{sizeof cancel, TME_LEAVE | TME_CANCEL, child, 0};
  ASSERT_TRUE(TrackMouseEvent(&cancel));
  InjectMouseMove(200, 150);
  std::vector<UINT> after = Pump();
  EXPECT_EQ(std::count(after.begin(), after.end(), WM_MOUSELEAVE), 0);
  // The pointer is still at (200, 150), outside the child, so the leave comes with the next pump
  // and needs no move.
  ASSERT_TRUE(TrackMouseEvent(&track));
  after = Pump();
  EXPECT_EQ(std::count(after.begin(), after.end(), WM_MOUSELEAVE), 1);
  // The wrong size in the first field is enough for a refusal, although the window is valid.
  TRACKMOUSEEVENT bad{0, TME_LEAVE, child, 0};
  EXPECT_FALSE(TrackMouseEvent(&bad));
  TRACKMOUSEEVENT gone{sizeof gone, TME_LEAVE, reinterpret_cast<HWND>(0x7777), 0};
  EXPECT_FALSE(TrackMouseEvent(&gone));
}

TEST_F(WindowTest, MouseCaptureCursorAndDoubleClicks) {
  HWND h = Make();
  HWND other = Make(WS_OVERLAPPED | WS_VISIBLE);
  // The window covers (600, 500, 700, 600), away from h, so the point (650, 550) is over it alone.
  SetWindowPos(other, HWND_BOTTOM, 600, 500, 100, 100, SWP_NOACTIVATE);
  Pump();
  RECT r;
  GetWindowRect(h, &r);
  const int x = r.left + 30, y = r.top + 40;
  InjectMouseButton(0, true, x, y);
  InjectMouseButton(0, false, x, y);
  // Same place, and the test clock has not moved, so this press is within the double-click time
  // and replaces a second WM_LBUTTONDOWN.
  InjectMouseButton(0, true, x, y);
  seen.clear();
  std::vector<UINT> buttons;
  for (UINT taken : Pump())
    if (taken != WM_MOUSEMOVE) buttons.push_back(taken);
  EXPECT_EQ(buttons, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK}));
  // A press in a window that is not the active one: it hears
  // WM_MOUSEACTIVATE first and becomes active; the cursor is chosen before
  // the press arrives.
  const std::vector<UINT> first = MessagesOf(h);
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first[0], static_cast<UINT>(WM_MOUSEACTIVATE));
  const auto cursor = std::find(first.begin(), first.end(), WM_SETCURSOR);
  // If no WM_SETCURSOR had come, find would answer end(), which is not before anything, and the
  // check would fail.
  EXPECT_LT(cursor, std::find(first.begin(), first.end(), WM_LBUTTONDOWN));
  EXPECT_EQ(GetActiveWindow(), h);
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_IBEAM))) << "the class cursor";
  InjectMouseButton(0, false, x, y);
  Pump();
  SetCapture(h);
  InjectMouseMove(650, 550);  // over the other window
  MSG m;
  ASSERT_TRUE(PeekMessageW(&m, nullptr, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE));
  EXPECT_EQ(m.hwnd, h) << "the capture window gets the mouse";
  ReleaseCapture();
  InjectMouseMove(650, 550);
  ASSERT_TRUE(PeekMessageW(&m, nullptr, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE));
  EXPECT_EQ(m.hwnd, other);
  // ShowCursor answers a running count, shown while it is 0 or more. The second call brings it
  // back to 0.
  EXPECT_EQ(ShowCursor(kFalse), -1);
  EXPECT_EQ(ShowCursor(kTrue), 0);
}

TEST_F(WindowTest, DefaultHandling) {
  HWND h = Make();
  HWND child = Make(WS_CHILD | WS_VISIBLE, h, 3);
  Pump();
  SetFocus(child);
  static WPARAM command = 0;
  command = 0;
  special = [](HWND, UINT m, WPARAM wp, LPARAM, bool* handled) -> LRESULT {
    // The low four bits of a WM_SYSCOMMAND's wParam are used by the system and are masked off
    // before the comparison. The message is answered here, so the default handling does not go on
    // to open a menu.
    if (m == WM_SYSCOMMAND && (wp & 0xFFF0) == SC_KEYMENU) {
      command = wp;
      *handled = true;
    }
    return 0;
  };
  struct Case {
    const char* what;
    std::vector<int> keys;  // positive: down, negative: up
    HWND to;
    UINT expected;
  } cases[] = {
      {"F1 asks for help, the parent hears it", {VK_F1, -VK_F1}, h, WM_HELP},
      {"Alt alone opens the menu", {VK_MENU, -VK_MENU}, h, WM_SYSCOMMAND},
      {"F10 opens the menu", {VK_F10, -VK_F10}, h, WM_SYSCOMMAND},
  };
  for (const Case& c : cases) {
    seen.clear();
    // The focus is on the child, yet each row expects its message at h: the child's default
    // handling has to pass it up.
    for (int k : c.keys) InjectKey(k > 0 ? k : -k, k > 0);
    Pump();
    const std::vector<UINT> got = MessagesOf(c.to);
    EXPECT_NE(std::find(got.begin(), got.end(), c.expected), got.end()) << c.what;
  }
  EXPECT_EQ(command, SC_KEYMENU);
  seen.clear();
  RECT r;
  GetWindowRect(child, &r);
  // Button 1 is the right one. The point is inside the child, and the child's default handling
  // hands the WM_CONTEXTMENU on to its parent.
  InjectMouseButton(1, true, r.left + 2, r.top + 2);
  InjectMouseButton(1, false, r.left + 2, r.top + 2);
  Pump();
  const std::vector<UINT> parentGot = MessagesOf(h);
  EXPECT_NE(std::find(parentGot.begin(), parentGot.end(), WM_CONTEXTMENU), parentGot.end());
  SendMessageW(h, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(h)) << "close destroys";
  EXPECT_FALSE(IsWindow(child));
}

TEST_F(WindowTest, ActivationAndFocusFollowTheWindows) {
  HWND a = Make();
  HWND b = Make();
  Pump();
  EXPECT_EQ(GetActiveWindow(), b) << "the last shown window is active";
  EXPECT_EQ(GetFocus(), b);
  // The child belongs to a, which is not active at this point, so focusing it has to activate a
  // and bring it to the top.
  HWND child = Make(WS_CHILD | WS_VISIBLE, a, 1);
  SetFocus(child);
  EXPECT_EQ(GetActiveWindow(), a) << "focus activates the top-level window";
  EXPECT_EQ(GetTopWindow(nullptr), a);
  EnableWindow(a, kFalse);
  EXPECT_EQ(GetFocus(), nullptr) << "a disabled window loses the focus";
  EnableWindow(a, kTrue);
  // SWP_NOACTIVATE makes b topmost without giving it the activation. When a is activated
  // afterwards, it rises only as far as the top of the ordinary windows.
  SetWindowPos(b, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  SetActiveWindow(a);
  EXPECT_EQ(GetTopWindow(nullptr), b) << "a topmost window stays above";
  EXPECT_TRUE(GetWindowLongW(b, GWL_EXSTYLE) & WS_EX_TOPMOST);
}

// A window brought forward keeps the windows it owns (a floating tool
// window of a frame, and what that one owns) above it.
TEST_F(WindowTest, OwnedWindowsStayAboveTheirOwner) {
  HWND frame = Make();
  // For a popup the parent argument names its owner: the window is not clipped by the frame, only
  // kept above it.
  HWND tool = Make(WS_POPUP | WS_VISIBLE, frame);
  HWND tip = Make(WS_POPUP | WS_VISIBLE, tool);
  HWND other = Make();
  Pump();
  ASSERT_EQ(GetTopWindow(nullptr), other);
  // Moving the frame alone has to bring the whole chain along, tip above tool above frame, with
  // `other` below them.
  SetWindowPos(frame, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(GetTopWindow(nullptr), tip);
  EXPECT_EQ(GetWindow(tip, GW_HWNDNEXT), tool);
  EXPECT_EQ(GetWindow(tool, GW_HWNDNEXT), frame);
  EXPECT_EQ(GetWindow(frame, GW_HWNDNEXT), other);
  // The other window forward, then the tool window: what the tool owns
  // stays above it, the frame stays below.
  SetWindowPos(other, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  SetWindowPos(tool, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_EQ(GetTopWindow(nullptr), tip);
  EXPECT_EQ(GetWindow(tip, GW_HWNDNEXT), tool);
  // The four windows share the rectangle Make gives, 300 x 200 at (10, 20), so the point is in all
  // of them and the z-order decides.
  POINT inside{30, 40};
  EXPECT_EQ(WindowFromPoint(inside), tip);
}

// A clipped cursor's moves stay inside the rectangle; a null one frees it.
TEST_F(WindowTest, AClippedCursorStaysInsideItsRectangle) {
  const RECT clip{100, 100, 200, 150};
  ASSERT_TRUE(ClipCursor(&clip));
  POINT at{};
  InjectMouseMove(500, 500);
  GetCursorPos(&at);
  // The right and bottom edges are outside the rectangle, so 500 is held to 199 and 149.
  EXPECT_EQ(at.x, 199);
  EXPECT_EQ(at.y, 149);
  InjectMouseMove(-5, 120);
  GetCursorPos(&at);
  // Each axis is held by itself: x goes from -5 to 100, while y = 120 is already inside and stays.
  EXPECT_EQ(at.x, 100);
  EXPECT_EQ(at.y, 120);
  // The clip has to be lifted, or it would also hold the pointer in the tests that follow.
  ClipCursor(nullptr);
  InjectMouseMove(500, 500);
  GetCursorPos(&at);
  EXPECT_EQ(at.x, 500);
  EXPECT_EQ(at.y, 500);
}

}  // namespace
}  // namespace vorn
