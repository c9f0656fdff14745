// The FrameWindow object behind _app.frameWin: its properties go to the
// registered frame, a caption is read back at most 255 characters long,
// and once the frame is gone a kept object raises 198 with the property's
// name without reaching anything.
#include "engine/objects/frame_window_object.h"

#include <gtest/gtest.h>

#include "engine/interp/program_driver.h"
#include "engine/objects/application_object.h"
#include "engine/services/frame_window.h"
#include "engine/services/output.h"
#include "tests/engine/test_support.h"

namespace vorn {
namespace {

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
  void SetFrameWindowState(int32_t s) override { ++calls, state = s == 1 || s == 2 ? s : 0; }
};

class FrameWindowObjectTest : public testing::QelTest {
 protected:
  static void SetUpTestSuite() {
    QelTest::SetUpTestSuite();
    InstallApplicationObject();
  }
  void SetUp() override {
    RegisterOutputDevices(&capture_);
    RegisterFrameWindowServices(&frame_);
  }
  void TearDown() override {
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
  EXPECT_EQ(capture_.out, u"       255         77.00          0           2");
}

TEST_F(FrameWindowObjectTest, AKeptObjectWithoutAFrameRaises198ByName) {
  RunCommandLine(u"PUBLIC fw_kept");
  RunCommandLine(u"fw_kept = _app.frameWin");
  RegisterFrameWindowServices(nullptr);
  const int before = frame_.calls;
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

}  // namespace
}  // namespace vorn
