// The interpreter's output through the registered routing: each write
// reaches every active device once, line by line on the devices besides the
// screen, whole on the screen's window; the console switch sends the screen
// nothing while the column still follows.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/services/device_variables.h"
#include "engine/services/output.h"
#include "report/output/device_creation.h"
#include "report/output/output_window.h"
#include "tests/report/output/output_test_support.h"

namespace vorn {
namespace {

using testing::RecordingDevice;

// A window that records the texts it is given.
class RecordingWindow final : public IOutputWindow {
 public:
  void WriteText(const char16_t* text, uint32_t flags, int count, uint16_t) override {
    log += "window " + std::string(text, text + count) + " flags=" + std::to_string(flags) + "\n";
  }
  void MoveCursor(int, int) override {}
  int CursorRow() override { return 0; }
  int CursorColumn() override { return 0; }
  void Clear() override {}
  bool WaitKey() override { return true; }
  int VisibleRows() override { return rows; }
  bool MorePause(std::u16string_view) override {
    log += "pause\n";
    return true;
  }
  int rows = 24;
  std::string log;
};

class EngineOutput : public ::testing::Test {
 protected:
  void SetUp() override {
    InitOutputDrivers();
    GetOutputDevices().ClearOutputWindow();  // a fresh line: column 0
    saved_ = CurrentOutputWindow();
    CurrentOutputWindow() = &window_;
    auto alternate = std::make_unique<RecordingDevice>();
    alternate_ = alternate.get();
    DeviceVariables().AlternateDevice.Own(std::move(alternate));
    auto printer = std::make_unique<RecordingDevice>();
    printer_ = printer.get();
    DeviceVariables().PrinterDevice.Own(std::move(printer));
    CopyPrintDriverRef(DeviceVariables().ToPrinterDevice, DeviceVariables().PrinterDevice);
    switches()[kSetAlternate] = 1;
    switches()[kSetPrinter] = 1;
  }
  void TearDown() override {
    switches()[kSetAlternate] = switches()[kSetPrinter] = 0;
    switches()[kSetConsole] = 1;
    ClosePrintDriverQuietly(DeviceVariables().ToPrinterDevice);
    ClosePrintDriverQuietly(DeviceVariables().PrinterDevice);
    ClosePrintDriverQuietly(DeviceVariables().AlternateDevice);
    CurrentOutputWindow() = saved_;
  }
  static int32_t* switches() { return GetSetState().switches; }
  RecordingWindow window_;
  IOutputWindow* saved_ = nullptr;
  RecordingDevice* alternate_ = nullptr;
  RecordingDevice* printer_ = nullptr;
};

TEST_F(EngineOutput, EachWriteVisitsEveryDeviceOnce) {
  // TO PRINTER on the printer's own device while SET PRINTER is on: once.
  OutputText(u"ab\r\ncd", 4);
  const std::string lines = "text ab flags=0 pair=65535\nnewline\ntext cd flags=0 pair=65535\n";
  EXPECT_EQ(printer_->log, lines);
  EXPECT_EQ(alternate_->log, lines);
  EXPECT_EQ(window_.log, "window ab\r\ncd flags=4\n");
  EXPECT_EQ(GetOutputDevices().OutputColumn(), 2.0);
}

TEST_F(EngineOutput, ANewLineIsEachDevicesOwnOperation) {
  OutputText(u"ab", 0);
  GetOutputDevices().OutputToDevices(0);
  EXPECT_EQ(printer_->log, "text ab flags=0 pair=65535\nnewline\n");
  EXPECT_EQ(alternate_->log, "text ab flags=0 pair=65535\nnewline\n");
  EXPECT_EQ(window_.log, "window ab flags=0\nwindow  flags=3\n");
  EXPECT_EQ(GetOutputDevices().OutputColumn(), 0.0);
}

// A paged listing's new lines (mode 0x04, as REPORT FORM ... MORE writes
// them) are counted on the screen before its new line: a window of two rows
// pauses before every second one; other new lines start no count, and the
// other devices never pause.
TEST_F(EngineOutput, APagedListingsNewLinesAreCountedForThePause) {
  window_.rows = 2;
  ResetConsoleLineCount();
  for (int i = 0; i < 4; ++i) GetOutputDevices().OutputToDevices(4);
  GetOutputDevices().OutputToDevices(0);
  EXPECT_EQ(window_.log, "window  flags=3\npause\nwindow  flags=3\nwindow  flags=3\npause\nwindow  flags=3\nwindow  flags=3\n");
  EXPECT_EQ(printer_->log, "newline\nnewline\nnewline\nnewline\nnewline\n");
}

TEST_F(EngineOutput, ConsoleOffKeepsTheScreenEmptyAndTheColumnCounting) {
  switches()[kSetConsole] = 0;
  OutputText(u"\nxyz", 0);
  EXPECT_EQ(window_.log, "");
  EXPECT_EQ(alternate_->log, "newline\ntext xyz flags=0 pair=65535\n");
  EXPECT_EQ(GetOutputDevices().OutputColumn(), 3.0);
}

TEST_F(EngineOutput, NoDeviceWhilePagesAreOutOfRange) {
  DeviceVariables().jobActive = DeviceVariables().outOfRange = true;
  OutputText(u"p1", 0);
  DeviceVariables().jobActive = DeviceVariables().outOfRange = false;
  EXPECT_EQ(printer_->log, "");
  EXPECT_EQ(alternate_->log, "");
  EXPECT_EQ(window_.log, "");
  EXPECT_EQ(GetOutputDevices().OutputColumn(), 2.0);
}

}  // namespace
}  // namespace vorn
