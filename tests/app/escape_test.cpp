// The Esc key end to end in the frame's engine: a typed Esc with SET ESCAPE
// ON ends a running program's endless loop; one put by KEYBOARD does not
// interrupt, and with SET ESCAPE OFF a typed Esc waits for the program;
// an ON KEY message whose table entry changed runs nothing.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/frame_messages.h"
#include "app/frame_window.h"
#include "app/the_app.h"
#include "engine/builtins/set_state.h"
#include "engine/compiler/compiler_startup.h"
#include "engine/interp/exceptions.h"
#include "engine/interp/on_commands.h"
#include "engine/interp/program_driver.h"
#include "engine/interp/startup.h"
#include "host/framework/win_app.h"
#include "host/framework/wnd.h"
#include "host/os/modules.h"
#include "host/os/text.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/paths.h"
#include "tests/app/main_frame_fixture.h"

namespace vorn {
namespace {

struct EscapeFixture : ::testing::Test {
  static void SetUpTestSuite() {
    InitInterpreter();
    InitCompiler();
  }
  CTheApp app{{}};
  CWnd window;
  // A folder of each test's own: ctest runs the tests of this fixture side by
  // side (and other build trees run them too), and a program file another
  // run rewrote would hand this test another test's endless loop.
  std::filesystem::path folder;
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "vorn_escape_test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    escapeSwitch = GetSetState().switches[kSwitchEscape];
    app.UseTypeAheadQueue(std::make_unique<CMessageQue>());
    app.errorActionMode = true;
    RegisterApplicationServices(&app);
    ASSERT_TRUE(window.CreateEx(0, nullptr, u"w", WS_OVERLAPPED, {0, 0, 20, 20}, nullptr, 0));
  }
  int escapeSwitch = 0;
  void TearDown() override {
    RegisterApplicationServices(nullptr);
    GetSetState().switches[kSwitchEscape] = escapeSwitch;
    if (!folder.empty()) std::filesystem::remove_all(folder);
    // The typed keys a test left, and the quit of a main frame it closed.
    testing_frames::DiscardQueuedMessages();
  }
  std::filesystem::path File() const { return folder / "loop.prg"; }
  // Compiles the program ahead of its run, its source dated an hour back so
  // that the run takes the compiled file: a compile slowed past an Esc
  // check period (a loaded machine) would see a key typed before the run,
  // and the loop would then wait for an Esc that is gone.
  void CompileAhead(const char* text) {
    std::ofstream(File()) << text;
    std::filesystem::last_write_time(File(), std::filesystem::last_write_time(File()) - std::chrono::hours(1));
    RunCommandLine(u"COMPILE " + HostToWindowsPath(File().string()));
    ASSERT_TRUE(std::filesystem::exists(folder / "loop.pro"));
  }
  // Runs the program (the one compiled ahead when text is null); false when
  // it was ended by an interrupt.
  bool RunToItsEnd(const char* text) {
    if (text) std::ofstream(File()) << text;
    try {
      RunProgramFile(HostToWindowsPath(File().string()));
    } catch (const CEndPromptException&) {
      return false;
    }
    return true;
  }
};

TEST_F(EscapeFixture, ATypedEscEndsAnEndlessLoop) {
  GetSetState().switches[kSwitchEscape] = 1;
  CompileAhead("DO WHILE .T.\nENDDO\n");
  InjectKey(VK_ESCAPE, true);
  InjectKey(VK_ESCAPE, false);
  EXPECT_FALSE(RunToItsEnd(nullptr));
}

TEST_F(EscapeFixture, AnEscPutByKeyboardDoesNotInterrupt) {
  GetSetState().switches[kSwitchEscape] = 1;
  // The loop runs longer than one Esc check period, so the check sees the key;
  // it ends, too, when midnight turns SECONDS() back to 0.
  EXPECT_TRUE(RunToItsEnd("KEYBOARD \"{ESC}\"\nt = SECONDS()\nDO WHILE SECONDS() < t + 0.4 AND SECONDS() >= t\nENDDO\n"));
  EXPECT_EQ(app.typeAhead->TypedCount(), 2);  // its key-down and key-up wait for the program
}

TEST_F(EscapeFixture, WithEscapeOffATypedEscWaitsForTheProgram) {
  GetSetState().switches[kSwitchEscape] = 0;
  InjectKey(VK_ESCAPE, true);
  InjectKey(VK_ESCAPE, false);
  EXPECT_TRUE(RunToItsEnd("t = SECONDS()\nDO WHILE SECONDS() < t + 0.4 AND SECONDS() >= t\nENDDO\nk = INKEY()\nIF k <> 27\n  DO WHILE .T.\n  ENDDO\nENDIF\n"));
}

// The ON KEY command message 4027 brings runs only while its entry is still
// the one that took the key.
TEST_F(EscapeFixture, AnOnKeyMessageWhoseEntryChangedRunsNothing) {
  HMODULE library = LoadLibraryW(Utf8ToUtf16(VORN_LANGUAGE_LIBRARY).c_str());
  ASSERT_NE(library, nullptr);
  SetCurrentResourceHandle(library);
  auto* frame = new CFrameWindow;
  frame->deleteOnDestroy = true;
  ASSERT_TRUE(frame->LoadFrame(1100));
  RunCommandLine(u"PUBLIC onKeyRuns");
  RunCommandLine(u"onKeyRuns = 0");
  RunCommandLine(u"ON KEY LABEL F5 onKeyRuns = onKeyRuns + 1");
  ASSERT_EQ(OnKeyEntryCount(), 1);
  const int32_t code = OnKeyEntryCode(0);
  frame->SendMessage(kMsgRunOnKey, 0, code);
  frame->SendMessage(kMsgRunOnKey, 0, code + 1);  // another key's entry now
  frame->SendMessage(kMsgRunOnKey, 1, code);      // an entry that is gone
  testing::internal::CaptureStdout();
  RunCommandLine(u"?? onKeyRuns");
  const std::string shown = testing::internal::GetCapturedStdout();
  EXPECT_EQ(shown.substr(shown.find_first_not_of(' ')), "1");  // it ran once
  RunCommandLine(u"ON KEY");
  frame->DestroyWindow();
  SetCurrentResourceHandle(nullptr);
  FreeLibrary(library);
}

}  // namespace
}  // namespace vorn
