// The debugger's pipe server against a scripted engine: the framing of
// notices and requests, the hand-over as message 1124 to a window of this
// (the UI) thread, and the semaphore that holds the engine while the
// debugger stops. The engine is a thread on the client end of the pipe
// whose records are built byte by byte.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

#include "debugger/stepping.h"
#include "debugger/zqv_comm.h"
#include "host/os/files.h"
#include "host/os/kernel_objects.h"
#include "host/os/message_queue.h"
#include "host/os/pipes.h"
#include "host/os/window_tree.h"

namespace vorn::debugger {
namespace {

// The notices the window got, and what it does with each.
struct Notices {
  std::vector<std::pair<int32_t, std::vector<uint8_t>>> got;
  std::vector<bool> nullBlock;
  std::function<void(int32_t)> answer;
};
Notices* notices = nullptr;

LRESULT NoticeWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kMsgDebuggeeNotice && notices) {
    const auto* block = reinterpret_cast<const DebugNoticeBlock*>(lParam);
    notices->nullBlock.push_back(block == nullptr);
    notices->got.emplace_back(static_cast<int32_t>(wParam),
                              block ? std::vector<uint8_t>(block->data, block->data + block->size)
                                    : std::vector<uint8_t>());
    if (notices->answer) notices->answer(static_cast<int32_t>(wParam));
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// The scripted engine's end of the pipe.
struct Engine {
  HANDLE pipe = INVALID_HANDLE_VALUE;
  void Put(const void* p, size_t n) {
    DWORD put = 0;
    WriteFile(pipe, p, static_cast<DWORD>(n), &put, nullptr);
  }
  void Int(int32_t v) { Put(&v, 4); }
  void Block(const std::vector<uint8_t>& b) {
    Int(static_cast<int32_t>(b.size()));
    if (!b.empty()) Put(b.data(), b.size());
  }
  bool Get(void* p, size_t n) {
    DWORD got = 0;
    return ReadFile(pipe, p, static_cast<DWORD>(n), &got, nullptr) && got == n;
  }
  int32_t ReadInt() {
    int32_t v = -99;
    Get(&v, 4);
    return v;
  }
  // Whether something waits to be read.
  DWORD Waiting() {
    DWORD available = 0;
    PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr);
    return available;
  }
};

std::vector<uint8_t> StopRecord(int32_t line, int32_t level) {
  std::vector<uint8_t> r(1216, 0);
  std::memcpy(r.data(), &line, 4);
  const char16_t file[] = u"c:\\t\\a.prg";
  std::memcpy(r.data() + 4, file, sizeof file);
  std::memcpy(r.data() + 1208, &level, 4);
  return r;
}

std::vector<uint8_t> IntBlock(int32_t v) {
  std::vector<uint8_t> b(4);
  std::memcpy(b.data(), &v, 4);
  return b;
}

class PipeServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static const char16_t kClass[] = u"DebuggerNoticeTestWindow";
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &NoticeWindowProc;
    wc.lpszClassName = kClass;
    RegisterClassExW(&wc);
    window = CreateWindowExW(0, kClass, u"", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    notices = &seen;
    comm.noticeWindow = [this] { return window; };
    number = 30000 + static_cast<int32_t>(getpid() % 20000);
    ASSERT_TRUE(comm.Start(true, number));
    engine.pipe = CreateFileW(comm.PipeName().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0,
                              nullptr);
    ASSERT_NE(engine.pipe, INVALID_HANDLE_VALUE);
  }
  void TearDown() override {
    if (engine.pipe != INVALID_HANDLE_VALUE) CloseHandle(engine.pipe);
    notices = nullptr;
  }
  // Serves this thread's messages until `done` holds (at most 10 s).
  bool PumpUntil(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      MSG msg;
      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  HWND window = nullptr;
  Notices seen;
  CZqvComm comm;
  Engine engine;
  int32_t number = 0;
};

TEST_F(PipeServerTest, AnsweredNoticesReleaseAtOnce) {
  seen.answer = [this](int32_t code) {
    if (code == 0) comm.ResumeDebuggee();
    if (code == 1) comm.AcknowledgeSessionEnd();
  };
  // Two line notices answered inside the handling: the second is handed
  // over too, so the server's second wait returned.
  engine.Int(0);
  engine.Block(StopRecord(2, 1));
  engine.Int(0);
  engine.Block(StopRecord(3, 1));
  ASSERT_TRUE(PumpUntil([&] { return seen.got.size() == 2; }));
  EXPECT_EQ(engine.ReadInt(), 1);
  EXPECT_EQ(engine.ReadInt(), 0);
  EXPECT_EQ(engine.ReadInt(), 1);
  EXPECT_EQ(engine.ReadInt(), 0);
  EXPECT_EQ(seen.got[1].second.size(), 1216u);
  // A notice without a block comes with a null block; the end of the link
  // ends the server.
  engine.Int(1);
  engine.Block({});
  ASSERT_TRUE(PumpUntil([&] { return seen.got.size() == 3 && comm.ServerThreadCount() == 0; }));
  EXPECT_EQ(seen.got[2].first, 1);
  EXPECT_TRUE(seen.nullBlock[2]);
  EXPECT_FALSE(seen.nullBlock[0]);
  EXPECT_EQ(engine.Waiting(), 0u);  // notice 1 is not answered
}

TEST_F(PipeServerTest, AStopHoldsTheEngineWhileTheUiAsks) {
  engine.Int(0);
  engine.Block(StopRecord(5, 2));
  ASSERT_TRUE(PumpUntil([&] { return seen.got.size() == 1; }));
  // Not answered: the connection stays current, the UI thread asks.
  EXPECT_TRUE(comm.HasConnection());
  EXPECT_TRUE(comm.AwaitingAnswer());
  std::thread peer([&] {
    EXPECT_EQ(engine.ReadInt(), 3);
    EXPECT_EQ(engine.ReadInt(), 4);
    EXPECT_EQ(engine.ReadInt(), -1);  // kind
    EXPECT_EQ(engine.ReadInt(), 4);
    EXPECT_EQ(engine.ReadInt(), 0);   // level
    engine.Block(IntBlock(77));
    // Request 6 answered with flag 0: no second block.
    EXPECT_EQ(engine.ReadInt(), 6);
    EXPECT_EQ(engine.ReadInt(), 4);
    EXPECT_EQ(engine.ReadInt(), 77);
    engine.Block(IntBlock(0));
    // Request 17: frames until the record whose word at 524 is 0.
    EXPECT_EQ(engine.ReadInt(), 17);
    EXPECT_EQ(engine.ReadInt(), 0);
    std::vector<uint8_t> frame(528, 0);
    int32_t id = 9, line = 4;
    std::memcpy(frame.data() + 524, &id, 4);
    std::memcpy(frame.data() + 520, &line, 4);
    engine.Block(frame);
    const char16_t name[] = u"INNER()";
    engine.Block(std::vector<uint8_t>(reinterpret_cast<const uint8_t*>(name),
                                      reinterpret_cast<const uint8_t*>(name) + sizeof name));
    engine.Block(std::vector<uint8_t>(528, 0));
    // Texts go as UTF-16 with their zero.
    EXPECT_EQ(engine.ReadInt(), 8);
    EXPECT_EQ(engine.ReadInt(), 6);
    char16_t text[3] = {};
    engine.Get(text, 6);
    EXPECT_EQ(std::u16string(text), u"ab");
    engine.Block({});
  });
  EXPECT_EQ(comm.OpenVariableScope(-1, 0), 77);
  int32_t handle = 77;
  EXPECT_EQ(comm.NextScopeEntry(handle), 0);
  EXPECT_EQ(handle, 77);
  comm.RequestCallStack();
  DebugFrameInfo frame;
  bool end = false;
  ASSERT_TRUE(comm.ReceiveFrame(frame, end));
  EXPECT_FALSE(end);
  EXPECT_EQ(frame.text, u"INNER()");
  ASSERT_TRUE(comm.ReceiveFrame(frame, end));
  EXPECT_TRUE(end);
  EXPECT_TRUE(frame.text.empty());
  EXPECT_EQ(comm.EvaluateExpression(u"ab"), u"");
  peer.join();
  // The answer releases once: a second one writes nothing.
  comm.ResumeDebuggee();
  comm.ResumeDebuggee();
  EXPECT_EQ(engine.ReadInt(), 1);
  EXPECT_EQ(engine.ReadInt(), 0);
  ASSERT_TRUE(PumpUntil([&] { return !comm.HasConnection(); }));
  EXPECT_EQ(engine.Waiting(), 0u);
}

// What the session hands the tool windows, over the real pipe.
struct TraceWindows : IDebuggerWindows {
  bool HasModuleDocument() override { return true; }
  bool OpenShownModule() override { return true; }
  void ShowStopPosition() override {}
  void ClearCurrentLine() override {}
  void ReturnToStopModule() override {}
  void BringToFront() override {}
  void SendToBottom() override {}
  void CloseMainWindow() override {}
  void ShowStopMessage(const std::u16string&) override {}
  void TraceText(const std::u16string& text) override { traces.push_back(text); }
  std::vector<std::u16string> traces;
};

TEST_F(PipeServerTest, TheTraceAfterAStopRecordAndAShortVariableRecordKeepTheLinkInStep) {
  TraceWindows windows;
  CDebugSession session(comm, windows);
  session.state.breakAtNextLine = true;
  seen.answer = [&](int32_t code) {
    const std::vector<uint8_t>& record = seen.got.back().second;
    const DebugNoticeBlock block{record.data(), record.size()};
    session.HandleDebuggeeNotification(code, &block);
  };
  // A stop with its trace text raw after the record.
  const char16_t trace[] = u"first";
  std::vector<uint8_t> record = StopRecord(5, 1);
  const int32_t traceBytes = sizeof trace;
  std::memcpy(record.data() + 1204, &traceBytes, 4);
  engine.Int(0);
  engine.Block(record);
  engine.Put(trace, sizeof trace);
  ASSERT_TRUE(PumpUntil([&] { return seen.got.size() == 1; }));
  EXPECT_EQ(windows.traces, std::vector<std::u16string>{u"first"});
  ASSERT_TRUE(session.state.stopped);
  // A variable record shorter than its 90 bytes: refused, and the text
  // after it is read, so that the next reply is the next request's.
  std::thread peer([&] {
    EXPECT_EQ(engine.ReadInt(), 7);
    EXPECT_EQ(engine.ReadInt(), 4);
    EXPECT_EQ(engine.ReadInt(), 5);
    engine.Block(std::vector<uint8_t>(50, 0));
    const char16_t text[] = u"1";
    engine.Block(std::vector<uint8_t>(reinterpret_cast<const uint8_t*>(text),
                                      reinterpret_cast<const uint8_t*>(text) + sizeof text));
    EXPECT_EQ(engine.ReadInt(), 10);
    engine.ReadInt();
    char16_t asked[2] = {};
    engine.Get(asked, 4);
    engine.Block(IntBlock(1));
  });
  DebugVariableInfo info;
  EXPECT_FALSE(comm.GetVariableInfo(5, info));
  EXPECT_EQ(comm.CheckExpression(u"x"), 1);
  peer.join();
  session.DebugRun();
  EXPECT_EQ(engine.ReadInt(), 1);
  EXPECT_EQ(engine.ReadInt(), 0);
}

TEST_F(PipeServerTest, CodesNoOneAnswersKeepTheSemaphore) {
  // Codes 2, 3 and 8 or more are handed over, neither answered nor
  // released: the engine hears nothing and the server waits (until exit).
  engine.Int(9);
  engine.Block(IntBlock(5));
  ASSERT_TRUE(PumpUntil([&] { return seen.got.size() == 1; }));
  EXPECT_EQ(seen.got[0].first, 9);
  EXPECT_FALSE(comm.AwaitingAnswer());
  comm.ResumeDebuggee();
  EXPECT_TRUE(comm.HasConnection());
  EXPECT_EQ(engine.Waiting(), 0u);
}

TEST_F(PipeServerTest, ARequestWithoutAConnectionWritesNothing) {
  EXPECT_FALSE(comm.HasConnection());
  EXPECT_EQ(comm.OpenVariableScope(0, 0), 0);
  EXPECT_EQ(comm.EvaluateExpression(u"x"), u"");
  EXPECT_EQ(comm.CheckExpression(u"x"), 0);
  comm.ResumeDebuggee();
  EXPECT_EQ(engine.Waiting(), 0u);
}

TEST_F(PipeServerTest, AReplyLongerThanItsRecordEndsTheConnection) {
  engine.Int(0);
  engine.Block(StopRecord(5, 1));
  ASSERT_TRUE(PumpUntil([&] { return seen.got.size() == 1; }));
  std::thread peer([&] {
    engine.ReadInt();
    engine.ReadInt();
    engine.ReadInt();
    engine.ReadInt();
    engine.ReadInt();
    engine.Block(std::vector<uint8_t>(64, 1));  // 64 bytes for an int32
  });
  EXPECT_EQ(comm.OpenVariableScope(0, 0), 0);
  peer.join();
  EXPECT_FALSE(comm.Poll());
}

TEST_F(PipeServerTest, AnotherUsersProcessCannotConnect) {
  if (geteuid() != 0) GTEST_SKIP() << "needs to drop to another user";
  CloseHandle(engine.pipe);  // the pipe's one client goes
  engine.pipe = INVALID_HANDLE_VALUE;
  const pid_t child = fork();
  if (child == 0) {
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
    const HANDLE h = CreateFileW(comm.PipeName().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0,
                                 nullptr);
    int32_t code = 1;
    DWORD put = 0;
    // Even a handle that opened is served nothing: the notice is not handed over.
    const bool wrote = h != INVALID_HANDLE_VALUE && WriteFile(h, &code, 4, &put, nullptr) && put == 4;
    _exit(wrote ? 1 : 0);
  }
  int status = -1;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(seen.got.empty());
}

}  // namespace
}  // namespace vorn::debugger
