// Paint and close messages met by a running program: closing the main
// window ends the running loop and then the application; a paint for a
// window that paints through its own events is consumed without a repaint.
#include "engine/interp/quit_messages.h"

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
#include "host/os/window_tree.h"
#include "tests/engine/test_support.h"

namespace vorn {
namespace {

// The frame whose interrupt check looks at the queue, as the main loop's does.
struct PumpingApplication final : testing::TestApplication {
  int checks = 0;
  void InterruptCheck() override {
    // The user closes the main window while the loop runs.
    if (++checks == 20) PostMainMessage(kMsgClose);
    HandleQuitDuringRun();
  }
};

int paints = 0;
void Painted(const QueuedMessage&) { ++paints; }

struct PaintBoxWindow final : CSupports {
  ISupports* QueryInterface(int id) override { return id == kIidPaintBoxProps ? this : nullptr; }
};
PaintBoxWindow paintBox;
uintptr_t paintBoxWindow = 0;
ISupports* WindowOf(uintptr_t window) { return window == paintBoxWindow ? &paintBox : nullptr; }

// A host window of a plain class, as a form's window would be.
uintptr_t PlainWindow() {
  static const bool registered = [] {
    WNDCLASSEXW wc{sizeof wc};
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = u"VornQuitTestWindow";
    return RegisterClassExW(&wc) != 0;
  }();
  (void)registered;
  return reinterpret_cast<uintptr_t>(CreateWindowExW(0, u"VornQuitTestWindow", u"", WS_OVERLAPPED, 0, 0, 10, 10,
                                                     nullptr, nullptr, nullptr, nullptr));
}

TEST(QuitMessages, ClosingTheMainWindowEndsTheLoopThenTheApplication) {
  InitInterpreter();
  InitCompiler();
  const testing::ScratchFolder folder("quit", testing::ScratchFolder::kEnter);
  std::ofstream("busy.prg") << "FOR i = 1 TO 100000\nNEXT\n? 'finished'\n";
  testing::CaptureOutput devices;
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
}

TEST(QuitMessages, PaintsAreDispatchedUnlessTheWindowPaintsItself) {
  DiscardMainMessages();
  SetMessageHandler(kMsgPaint, Painted);
  SetWindowObjectLookup(WindowOf);
  paints = 0;
  paintBoxWindow = PlainWindow();
  const uintptr_t other = PlainWindow();
  PostMainMessage(kMsgPaint, 0, 0, paintBoxWindow);
  PostMainMessage(kMsgPaint, 0, 0, other);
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
  DestroyWindow(reinterpret_cast<HWND>(paintBoxWindow));
  DestroyWindow(reinterpret_cast<HWND>(other));
}

}  // namespace
}  // namespace vorn
