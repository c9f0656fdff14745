// The FrameWindow object behind _app.frameWin: its properties go to the
// registered frame, a caption is read back at most 255 characters long,
// and once the frame is gone a kept object raises 198 with the property's
// name without reaching anything.
#include "engine/services/app.h"
#include "engine/objects/frame_window_object.h"

#include <gtest/gtest.h>

#include "engine/interp/program_driver.h"
#include "engine/objects/application_object.h"
#include "engine/objects/class_maps.h"
#include "engine/objects/class_registry.h"
#include "engine/services/frame_window.h"
#include "engine/services/status_bar.h"
#include "engine/services/output.h"
#include "tests/engine/test_support.h"

namespace vorn {
namespace {

// Every call raises `calls` before it does its work, so an unchanged count proves that the frame
// was not reached at all, not even for a read.
struct FakeFrame final : IFrameWindowServices {
  std::u16string text = u"VORN";
  bool visible = true;
  int32_t state = 0;
  int calls = 0;
  intptr_t FrameHandle() override { return ++calls, 77; }
  std::u16string FrameText() override { return ++calls, text; }
  void SetFrameText(const std::u16string& t) override { ++calls, text = t; }
  bool FrameVisible() override { return ++calls, visible; }
  void ShowFrame(bool v) override { ++calls, visible = v; }
  int32_t FrameWindowState() override { return ++calls, state; }
  // States other than 1 and 2 are stored as 0, so 3 becomes 0.
  void SetFrameWindowState(int32_t s) override { ++calls, state = s == 1 || s == 2 ? s : 0; }
};

class FrameWindowObjectTest : public testing::QelTest {
 protected:
  // This function hides the one of the base class, so it has to call it. The engine is set up
  // first, and the application object is installed into it.
  static void SetUpTestSuite() {
    QelTest::SetUpTestSuite();
    InstallApplicationObject();
  }
  void SetUp() override {
    RegisterOutputDevices(&capture_);
    RegisterFrameWindowServices(&frame_);
  }
  void TearDown() override {
    // fw_kept is public and outlives the command that made it. It is released while the frame is
    // still registered, and it must go before the next test declares it again.
    RunCommandLine(u"RELEASE fw_kept");
    RegisterFrameWindowServices(nullptr);
    RegisterOutputDevices(nullptr);
  }
  testing::CaptureOutput capture_;
  FakeFrame frame_;
};

TEST_F(FrameWindowObjectTest, PropertiesReachTheFrameAndLongCaptionsAreCut) {
  RunCommandLine(u"PUBLIC fw_kept");
  RunCommandLine(u"fw_kept = _app.frameWin");
  RunCommandLine(u"fw_kept.text = REPLICATE('x', 300)");
  EXPECT_EQ(frame_.text.size(), 300u) << "the frame keeps what it was given";
  RunCommandLine(u"?? LEN(fw_kept.text), fw_kept.hWnd, fw_kept.windowState");
  RunCommandLine(u"fw_kept.windowState = 2");
  RunCommandLine(u"?? ' ', fw_kept.windowState");
  // The frame received 300 characters but reading back gives 255, so the cut happens on the way
  // out. The window state is 0 at first and 2 after the assignment.
  EXPECT_EQ(capture_.out, u"       255         77.00          0           2");
}

TEST_F(FrameWindowObjectTest, AKeptObjectWithoutAFrameRaises198ByName) {
  RunCommandLine(u"PUBLIC fw_kept");
  RunCommandLine(u"fw_kept = _app.frameWin");
  // The frame goes away while fw_kept still holds the object. The call count is taken after this,
  // so only the statements below can change it.
  RegisterFrameWindowServices(nullptr);
  const int before = frame_.calls;
  // Reads and writes are mixed, because both must fail before they touch the frame. The last
  // statement asks _app for the object itself, so there the name reported is frameWin. The two
  // arrays run in parallel and must stay in the same order.
  const char16_t* statements[] = {u"? fw_kept.hWnd", u"? fw_kept.text", u"fw_kept.text = 'a'", u"fw_kept.visible = .f.",
                                  u"? fw_kept.windowState", u"? _app.frameWin"};
  const char16_t* names[] = {u"(hWnd)", u"(text)", u"(text)", u"(visible)", u"(windowState)", u"(frameWin)"};
  for (size_t i = 0; i < std::size(statements); ++i) {
    try {
      RunCommandLine(statements[i]);
      ADD_FAILURE() << "no error for statement " << i;
    } catch (const RuntimeError& error) {
      EXPECT_EQ(error.number, 198u) << i;
      EXPECT_EQ(error.argument, names[i]) << i;
    }
  }
  EXPECT_EQ(frame_.calls, before) << "nothing reached the frame";
  EXPECT_EQ(frame_.text, u"VORN");
}

// The frame's bars as the Application object switches them.
struct FakeBars final : IStatusBarServices {
  bool status = true, speed = true;
  int toggles = 0;
  void ShowStatusText(std::u16string_view) override {}
  bool StatusBarVisible() override { return status; }
  // Flips the bar and returns the new state. The count tells a toggle that took place from a state
  // that was merely reported.
  bool ToggleStatusBar() override { return ++toggles, status = !status; }
  bool SpeedBar() override { return speed; }
  bool SetSpeedBar(bool visible) override { return speed = visible; }
  void Progress(std::u16string_view, int64_t, int64_t, bool) override {}
  void RemoveProgress() override {}
  bool InUse() override { return status; }
  void ResetText() override {}
  void ApplyActivePanes() override {}
};

// IAppProps operations through the interface: the caption (slot 4, read
// back cut to 255), the reserved slots answering 0, and the bars' setters
// that change nothing while the interface is quiet.
TEST_F(FrameWindowObjectTest, TheInterfacesOwnSlotsAndTheQuietFlag) {
  FakeBars bars;
  RegisterStatusBarServices(&bars);
  ISupports* app = GetApplicationObject();
  ISupports* props = app->QueryInterface(kIidAppProps);
  ASSERT_NE(props, nullptr);
  AccessorValue value;
  value.text = std::u16string(300, u'c');
  // The value goes both ways: with the last argument 1 the text is set and then replaced by what a
  // read gives, so it goes in with 300 characters and comes back with 255. The calls with 0 only
  // read.
  CallInterfaceOperation(kIidAppProps, 4, props, &value, 1);
  EXPECT_EQ(frame_.text.size(), 300u);
  EXPECT_EQ(value.text.size(), 255u);
  for (unsigned slot : {5u, 6u, 7u}) {
    // The 9 is put in beforehand so that a slot which writes nothing cannot pass for one that
    // answers 0.
    value.integer = 9;
    CallInterfaceOperation(kIidAppProps, slot, props, &value, 0);
    EXPECT_EQ(value.integer, 0) << slot;
  }
  // The error files' builders: with no file dialog to answer, nothing is
  // chosen and nothing changes.
  const std::u16string logFile = App().ErrorLogFile();
  for (unsigned slot : {27u, 28u}) {
    value.object = nullptr;
    EXPECT_EQ(CallInterfaceOperation(kIidAppProps, slot, props, &value, 0), 1) << slot;
  }
  EXPECT_EQ(App().ErrorLogFile(), logFile);
  // The flag is shared state reached by reference and would stay on for later tests, so it is
  // switched back below. The checks in between are all EXPECT, which do not leave the function
  // early.
  InterfaceQuiet() = true;
  // The 0 asks for the bar to be hidden. While quiet, the operation puts the present state 1 into
  // the value instead and leaves the bar alone.
  value.integer = 0;
  CallInterfaceOperation(kIidAppProps, 10, props, &value, 1);  // statusBar
  EXPECT_EQ(value.integer, 1) << "only reported";
  value.integer = 0;
  CallInterfaceOperation(kIidAppProps, 9, props, &value, 1);  // speedBar
  EXPECT_EQ(value.integer, 1);
  InterfaceQuiet() = false;
  EXPECT_EQ(bars.toggles, 0);
  EXPECT_TRUE(bars.speed);
  // The same request without the flag goes through: the visible bar is toggled once and the value
  // stays 0, now the true state.
  value.integer = 0;
  CallInterfaceOperation(kIidAppProps, 10, props, &value, 1);
  EXPECT_EQ(value.integer, 0);
  EXPECT_EQ(bars.toggles, 1);
  // The bars are a local object, so the registration must be cleared before the function returns.
  RegisterStatusBarServices(nullptr);
  app->Release();
}

}  // namespace
}  // namespace vorn
