// Paint and close messages met by a running program: closing the main
// window ends the running loop and then the application; a paint for a
// window that paints through its own events is consumed without a repaint.
#include "engine/interp/quit_messages.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/compiler/compiler_startup.h"
#include "engine/interp/errors.h"
#include "engine/interp/program_driver.h"
#include "engine/interp/startup.h"
#include "engine/objects/supports.h"
#include "engine/services/app.h"
#include "engine/services/messages.h"
#include "engine/services/output.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

struct Devices final : IOutputDevices {
  std::u16string out;
  void OutputText(std::u16string_view text, unsigned) override { out += text; }
  void SetStatusText(std::u16string_view) override {}
};

// The frame whose interrupt check looks at the queue, as the main loop's does.
struct PumpingApplication final : IApplicationServices {
  int checks = 0;
  bool Ready() override { return true; }
  bool StartupFinished() override { return true; }
  int ErrorAction() override { return 4; }
  std::u16string ExeName() override { return u"vorn"; }
  std::u16string ErrorLogFile() override { return u"vorn.err"; }
  uint32_t ErrorLogMaxSizeKb() override { return 100; }
  ErrorChoice ErrorDialog(bool, std::u16string_view, std::u16string_view) override { return ErrorChoice::Cancel; }
  int MessageBox(std::u16string_view, std::u16string_view, unsigned type) override { return DefaultButtonAnswer(type); }
  void InterruptCheck() override {
    // The user closes the main window while the loop runs.
    if (++checks == 20) PostMainMessage(kMsgClose);
    HandleQuitDuringRun();
  }
  [[noreturn]] void Shutdown() override { throw CEndApplicationException(1); }
};

int paints = 0;
void Painted(const QueuedMessage&) { ++paints; }

struct PaintBoxWindow final : CSupports {
  ISupports* QueryInterface(int id) override { return id == kIidPaintBoxProps ? this : nullptr; }
};
PaintBoxWindow paintBox;
ISupports* WindowOf(uintptr_t window) { return window == 7 ? &paintBox : nullptr; }

TEST(QuitMessages, ClosingTheMainWindowEndsTheLoopThenTheApplication) {
  InitInterpreter();
  InitCompiler();
  char pattern[] = "/tmp/vorn-quit-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const fs::path previous = fs::current_path();
  fs::current_path(pattern);
  std::ofstream("busy.prg") << "FOR i = 1 TO 100000\nNEXT\n? 'finished'\n";
  Devices devices;
  PumpingApplication app;
  RegisterOutputDevices(&devices);
  RegisterApplicationServices(&app);
  SetEngineRunning(true);
  DiscardMainMessages();
  EXPECT_THROW(RunProgramFile(u"busy"), CEndPromptException);
  EXPECT_EQ(devices.out.find(u"finished"), std::u16string::npos);
  EXPECT_TRUE(DispatchMainMessages()) << "the main loop meets the quit and ends";
  SetEngineRunning(false);
  RegisterApplicationServices(nullptr);
  RegisterOutputDevices(nullptr);
  fs::current_path(previous);
  fs::remove_all(pattern);
}

TEST(QuitMessages, PaintsAreDispatchedUnlessTheWindowPaintsItself) {
  DiscardMainMessages();
  SetMessageHandler(kMsgPaint, Painted);
  SetWindowObjectLookup(WindowOf);
  paints = 0;
  PostMainMessage(kMsgPaint, 0, 0, 7);
  PostMainMessage(kMsgPaint, 0, 0, 8);
  PostMainMessage(kMsgRunDeferredTask);
  HandleQuitDuringRun();
  EXPECT_EQ(paints, 0) << "consumed without a repaint";
  HandleQuitDuringRun();
  EXPECT_EQ(paints, 1);
  HandleQuitDuringRun();
  EXPECT_EQ(PendingMainMessages(), 1u) << "other messages wait for the main loop";
  SetWindowObjectLookup(nullptr);
  SetMessageHandler(kMsgPaint, nullptr);
  DiscardMainMessages();
}

}  // namespace
}  // namespace vorn
