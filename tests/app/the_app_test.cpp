// The application object's loop and message boxes: WM_QUIT met right after
// the next pump, idle work throttled on the test clock, a framework
// exception shown as error 260 with the loop going on, and DoMessageBox by
// error action.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

#include "app/the_app.h"
#include "engine/interp/exceptions.h"
#include "host/framework/exceptions.h"
#include "host/framework/wnd.h"
#include "host/os/message_queue.h"
#include "host/os/modules.h"
#include "host/os/modal_answers.h"
#include "engine/builtins/set_state.h"
#include "host/os/clock.h"
#include "host/os/text.h"
#include "tests/app/main_frame_fixture.h"
#include "tests/engine/test_support.h"

namespace vorn {
namespace {

class Recorder : public CWnd {
 public:
  std::vector<UINT> messages;
  std::function<void(UINT)> onMessage;  // what handling a message also does
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message >= WM_USER) {
      messages.push_back(message);
      if (onMessage) onMessage(message);
      if (message == WM_USER + 9) throw CResourceException();
      if (message == WM_USER + 8) throw CEndPromptException(static_cast<uint16_t>(wParam));
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// Ends the loop the first time it goes idle.
struct QuitWhenIdle : CTheApp {
  QuitWhenIdle() : CTheApp({}) {}
  int idleCalls = 0;
  std::vector<UINT>* ran = nullptr;  // 0 when the pending line ran
  void ExecuteCommandLine(std::u16string_view text) override {
    if (!text.empty())
      ran->push_back(1);
    else if (!std::exchange(pendingCommandLine, {}).empty())
      ran->push_back(0);
  }
  bool OnIdle(LONG) override {
    ++idleCalls;
    PostQuitMessage(0);
    return false;
  }
};

struct LoopFixture : ::testing::Test {
  QuitWhenIdle app;
  Recorder window;
  void SetUp() override {
    ClearModalAnswers();
    ASSERT_TRUE(window.CreateEx(0, nullptr, u"w", WS_OVERLAPPED, {0, 0, 20, 20}, nullptr, 0));
    app.typeAhead = std::make_unique<CMessageQue>();
    app.errorActionMode = true;
    // The error panel's template.
    library = LoadLibraryW(Utf8ToUtf16(VORN_LANGUAGE_LIBRARY).c_str());
    SetCurrentResourceHandle(library);
  }
  HMODULE library = nullptr;
  void TearDown() override {
    RegisterApplicationServices(nullptr);
    ClearModalAnswers();
    SetCurrentResourceHandle(nullptr);
    if (library) FreeLibrary(library);
    testing_frames::DiscardQueuedMessages();
  }
};

TEST(MainFrame, WithNoStoredPositionItTakesNineTenthsByEightTenthsCentred) {
  const RECT place = DefaultFrameRect(1024, 768);
  EXPECT_EQ(place.left, 51);
  EXPECT_EQ(place.top, 77);
  EXPECT_EQ(place.right - place.left, 921);
  EXPECT_EQ(place.bottom - place.top, 614);
}

TEST_F(LoopFixture, AQuitBehindTwoMessagesEndsTheLoopAfterTheNextPump) {
  PostMessageW(window.hwnd, WM_USER + 1, 0, 0);
  PostMessageW(window.hwnd, WM_USER + 2, 0, 0);
  PostMessageW(nullptr, WM_QUIT, 0, 0);
  EXPECT_EQ(app.Run(), 0);
  EXPECT_EQ(window.messages, (std::vector<UINT>{WM_USER + 1}));
  EXPECT_EQ(app.idleCalls, 0);  // never while a message waits
  MSG left;
  while (PeekMessageW(&left, nullptr, 0, 0, PM_REMOVE)) {
  }
}

// Messages arrive by a script while the loop would wait for one: each row
// moves the test clock and posts its message; when the script ends, WM_QUIT.
// The idle handler notes the tick of each call, always wants more work and
// checks that nothing waited.
struct ScriptedArrivals : CTheApp {
  ScriptedArrivals() : CTheApp({}) {}
  struct Arrival {
    DWORD after;
    UINT message;
  };
  std::vector<Arrival> script;
  size_t next = 0;
  HWND target = nullptr;
  std::vector<DWORD> idleTicks;
  int idleWhileWaiting = 0;
  bool PumpMessage() override {
    MSG waiting;
    if (!MessageQueuePeek(&waiting, nullptr, 0, 0, PM_NOREMOVE)) {
      if (next == script.size()) {
        PostQuitMessage(0);
      } else {
        AdvanceTestClock(script[next].after);
        PostMessageW(target, script[next++].message, 0, 0);
      }
    }
    return CTheApp::PumpMessage();
  }
  bool OnIdle(LONG) override {
    MSG waiting;
    if (MessageQueuePeek(&waiting, nullptr, 0, 0, PM_NOREMOVE)) ++idleWhileWaiting;
    idleTicks.push_back(GetTickCount());
    return true;
  }
};

TEST_F(LoopFixture, IdleWorkRunsAtMostOncePer100MsAndNeverWhileAMessageWaits) {
  constexpr UINT kPlain = WM_USER + 1, kPostsNext = WM_USER + 2, kLeavesRecord = WM_USER + 3, kStream = WM_USER + 4;
  ScriptedArrivals arrivals;
  arrivals.target = window.hwnd;
  // Handling kPostsNext or kLeavesRecord takes 200 ms and leaves a message
  // behind: on the thread's queue, or in the type-ahead buffer alone.
  // kStream posts the next of a stream, 50 ms later, while some are left.
  int streamLeft = 0;
  window.onMessage = [&](UINT message) {
    if (message == kPostsNext) {
      AdvanceTestClock(200);
      PostMessageW(window.hwnd, kPlain, 0, 0);
    } else if (message == kLeavesRecord) {
      AdvanceTestClock(200);
      arrivals.typeAhead->Add(MSG{window.hwnd, kPlain, 0, 0, 0, {}}, CMessageQue::Classify(false, kPlain));
    } else if (message == kStream && streamLeft-- > 0) {
      AdvanceTestClock(50);
      PostMessageW(window.hwnd, kStream, 0, 0);
    }
  };
  arrivals.script = {
      {50, kPlain},  {50, kPlain},  {50, kPlain},               // 50 ms apart: 100 ms is not yet more than 100
      {30, kPlain},  {30, kPlain},  {30, kPlain}, {30, kPlain},  // 30 ms apart: every fourth
      {10, kPostsNext}, {10, kLeavesRecord},                     // 200 ms pass while a message waits
      {10, kStream},                                             // 300 ms of messages without a gap
      {10, kPlain},
  };
  // From an ordinary tick and from one just before the tick count wraps.
  for (const DWORD start : {DWORD{1000}, DWORD{0xFFFFFF80}}) {
    UseTestClock(start, 0);
    arrivals.typeAhead = std::make_unique<CMessageQue>();
    arrivals.next = 0;
    arrivals.idleTicks.clear();
    arrivals.idleWhileWaiting = 0;
    streamLeft = 6;
    EXPECT_EQ(arrivals.Run(), 0);
    std::vector<DWORD> offsets;
    for (DWORD tick : arrivals.idleTicks) offsets.push_back(tick - start);
    EXPECT_EQ(offsets, (std::vector<DWORD>{0, 150, 270, 480, 690, 1000})) << start;
    EXPECT_EQ(arrivals.idleWhileWaiting, 0) << start;
  }
  UseRealClock();
}

TEST_F(LoopFixture, AReturnToThePromptWithCode1Or2RunsThePendingLineBeforeTheNextMessage) {
  app.ran = &window.messages;
  for (uint16_t code : {0, 1, 2}) {
    window.messages.clear();
    app.pendingCommandLine = u"? 1";
    PostMessageW(window.hwnd, WM_USER + 8, code, 0);
    PostMessageW(window.hwnd, WM_USER + 1, 0, 0);
    EXPECT_EQ(app.Run(), 0);
    const std::vector<UINT> expected =
        code == 0 ? std::vector<UINT>{WM_USER + 8, WM_USER + 1} : std::vector<UINT>{WM_USER + 8, 0, WM_USER + 1};
    EXPECT_EQ(window.messages, expected) << code;
  }
}

TEST_F(LoopFixture, WhileALineWaitsACommandThatWaitsForTheUserIsRefusedAndTheLineStays) {
  std::vector<UINT> ran;
  app.ran = &ran;
  app.pendingCommandLine = u"? 2";
  EXPECT_THROW(app.RunCommand(u"WAIT"), CEndPromptException);
  EXPECT_TRUE(ran.empty());
  app.RunCommand(u"? 1");
  EXPECT_EQ(ran, (std::vector<UINT>{1}));
  EXPECT_EQ(app.pendingCommandLine, u"? 2");
  app.pendingCommandLine.clear();
  const struct {
    const char16_t* line;
    bool refused;
  } rows[] = {
      {u"wait", true},          {u"  acce x", true},       {u"DO x", true},           {u"modi form x", true},
      {u"create session", true}, {u"compile x.prg", true}, {u"? 1", false},           {u"CREATE TABLE t", false},
      {u"MODIFY COMMAND x", false}, {u"dodo = 1", false},
  };
  for (const auto& row : rows) EXPECT_EQ(CTheApp::RefusedWhileNested(row.line), row.refused) << Utf16ToUtf8(row.line);
}

// The loop goes on after it, and the run ends as a failure (status 1).
TEST_F(LoopFixture, AFrameworkExceptionShowsError260AndTheLoopGoesOn) {
  PushModalAnswer(u"box 6");
  PostMessageW(window.hwnd, WM_USER + 9, 0, 0);
  EXPECT_EQ(app.Run(), 1);
  EXPECT_EQ(window.messages, (std::vector<UINT>{WM_USER + 9}));
  EXPECT_EQ(app.idleCalls, 1);  // the loop went on to its idle work
  // The box took the script's answer: it was shown.
  EXPECT_FALSE(TakeModalAnswer(u"box"));
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A web-server agent shows no panel: the error's line and Cancel.
TEST_F(LoopFixture, AnAgentsErrorIsItsLineAndCancel) {
  ErrorReport report;
  report.number = 163;
  report.message = u"Data type mismatch.";
  app.switches.webAgent = 0;
  PushModalAnswer(u"dialog 5");
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(app.ErrorDialog(report), ErrorChoice::Cancel);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "error 163: Data type mismatch.\n");
  EXPECT_TRUE(app.failed);
}

TEST_F(LoopFixture, MessageBoxesByErrorAction) {
  const testing::ScratchFolder folder("app-errors");
  const std::filesystem::path log = folder / "vorn_app_test_errors.log";
  app.mainWindow = &window;
  RegisterApplicationServices(&app);
  const struct {
    int action;
    bool mode, unusable, shown, logged, ends;
  } rows[] = {
      {4, true, false, true, false, false},  {5, true, false, true, true, false},
      {2, true, false, false, true, true},   {5, true, true, true, false, false},
      {2, false, false, true, false, false},  // before the error settings: the plain box
  };
  for (const auto& row : rows) {
    std::filesystem::remove(log);
    ClearModalAnswers();
    PushModalAnswer(u"box 6");
    app.errorAction = row.action;
    app.errorActionMode = row.mode;
    app.errorLogUnusable = row.unusable;
    app.SetErrorLogFile(Utf8ToUtf16(log.string()));
    int answer = -1;
    bool ended = false;
    try {
      answer = app.DoMessageBox(u"the prompt", MB_OK, 0);
    } catch (const CEndApplicationException&) {
      ended = true;
    }
    const bool consumed = !TakeModalAnswer(u"box");
    EXPECT_EQ(consumed, row.shown) << row.action;
    EXPECT_EQ(ended, row.ends) << row.action;
    if (!row.ends) {
      EXPECT_EQ(answer, row.shown ? 6 : 0) << row.action;
    }
    EXPECT_EQ(ReadFile(log).find("the prompt") != std::string::npos, row.logged) << row.action;
  }
  app.mainWindow = nullptr;
}

TEST_F(LoopFixture, TheInterruptCheckHonoursATypedEscEvery300Ms) {
  RegisterApplicationServices(&app);
  UseTestClock(1000, 0);
  SetState& state = GetSetState();
  const int escape = state.switches[kSwitchEscape];
  MSG esc{};
  esc.message = WM_KEYDOWN;
  esc.wParam = VK_ESCAPE;
  const struct {
    bool escapeOn, stuffed;
    DWORD after;
    int left;  // records left in the buffer
    bool interrupted;
  } rows[] = {
      {true, false, 301, 0, true},    // taken and honoured
      {true, false, 200, 1, false},   // not yet: the period has not passed
      {true, true, 301, 1, false},    // put by KEYBOARD: no interrupt
      {false, false, 301, 1, false},  // SET ESCAPE OFF: it stays for the program
  };
  for (const auto& row : rows) {
    app.typeAhead = std::make_unique<CMessageQue>();
    app.typeAhead->Add(esc, row.stuffed ? kQueTyped | kQueStuffed : kQueTyped);
    state.switches[kSwitchEscape] = row.escapeOn;
    AdvanceTestClock(row.after);
    bool interrupted = false;
    try {
      app.InterruptCheck();
    } catch (const CEndPromptException&) {
      interrupted = true;
    }
    EXPECT_EQ(interrupted, row.interrupted) << row.after << row.stuffed << row.escapeOn;
    EXPECT_EQ(app.typeAhead->Count(), row.left) << row.after << row.stuffed << row.escapeOn;
  }
  state.switches[kSwitchEscape] = escape;
  UseRealClock();
}

}  // namespace
}  // namespace vorn
