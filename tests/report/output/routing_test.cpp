// Which device variables the routing visits, in which order, and what the
// devices receive: files in a test folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "report/output/cell_print_driver.h"
#include "report/output/device_creation.h"
#include "tests/report/output/output_test_support.h"
#include "report/output/output_routing.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;
using testing::Bytes;
using testing::PutBytes;

class RoutingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitOutputDrivers();
    v_.NullDevice->CarriageReturn();
  }
  void TearDown() override {
    for (DeviceVariable* d : {&v_.ToPrinterDevice, &v_.SayDevice, &v_.PrinterDevice, &v_.ToFileDevice,
                              &v_.AlternateDevice})
      ClosePrintDriverQuietly(*d);
    CurrentOutputSwitches() = {};
  }
  std::u16string File(const char* name) { return (folder_ / name).u16string(); }
  testing::TestFolder scratch_;
  const fs::path& folder_ = scratch_.path();
  OutputDeviceVariables& v_ = DeviceVariables();
};

TEST_F(RoutingTest, VisitingOrders) {
  CreateFileDriver(v_.PrinterDevice, File("printer.txt"));
  CreateFileDriver(v_.ToPrinterDevice, File("toprn.txt"));
  CreateFileDriver(v_.ToFileDevice, File("tofile.txt"));
  CreateFileDriver(v_.AlternateDevice, File("alt.txt"));
  CurrentOutputSwitches() = {.console = true, .printer = true, .alternate = true};
  using V = std::vector<DeviceVariable*>;
  struct Case {
    RoutingOperation operation;
    uint32_t flags;
    V devices;
  } cases[] = {
      {RoutingOperation::kText, 0,
       V{&v_.ToPrinterDevice, &v_.PrinterDevice, &v_.ToFileDevice, &v_.AlternateDevice, &v_.ScreenDevice}},
      {RoutingOperation::kNewLine, 0,
       V{&v_.ToFileDevice, &v_.ToPrinterDevice, &v_.PrinterDevice, &v_.AlternateDevice, &v_.ScreenDevice}},
      {RoutingOperation::kNextPage, kOutputNoPrinters | kOutputNoAlternate,
       V{&v_.ToPrinterDevice, &v_.PrinterDevice, &v_.AlternateDevice, &v_.ScreenDevice}},
      {RoutingOperation::kText, kOutputNoPrinters, V{&v_.AlternateDevice, &v_.ScreenDevice}},
      {RoutingOperation::kText, kOutputNoPrinters | kOutputNoAlternate, V{&v_.ScreenDevice}},
  };
  for (const Case& c : cases) EXPECT_EQ(ActiveDevices(c.operation, c.flags), c.devices);
  // TO PRINTER on the printer's own device is visited once, through the printer.
  CopyPrintDriverRef(v_.ToPrinterDevice, v_.PrinterDevice);
  CurrentOutputSwitches() = {.console = false, .printer = true};
  EXPECT_EQ(ActiveDevices(RoutingOperation::kText, 0), (V{&v_.PrinterDevice, &v_.ToFileDevice, &v_.NullDevice}));
  EXPECT_EQ(ActiveDevices(RoutingOperation::kText, kOutputToScreen),
            (V{&v_.PrinterDevice, &v_.ToFileDevice, &v_.ScreenDevice}));
  CurrentOutputSwitches().suppressed = true;
  EXPECT_EQ(ActiveDevices(RoutingOperation::kText, kOutputToScreen), V{&v_.NullDevice});
}

TEST_F(RoutingTest, TextReachesEachDeviceOnceAndThePrinterSetsTheColumn) {
  CreateFileDriver(v_.PrinterDevice, File("printer.txt"));
  CopyPrintDriverRef(v_.ToPrinterDevice, v_.PrinterDevice);
  CreateFileDriver(v_.AlternateDevice, File("alt.txt"));
  CurrentOutputSwitches() = {.console = true, .printer = true, .alternate = true};
  v_.PrinterDevice->PutText(u"12345", 5, 0, nullptr);
  // The printer's column wins over the alternate file's and the screen's.
  EXPECT_EQ(OutputTextAttr(u"ab", 0x03, 2, OutputAttributes{}), 7.0);
  // Without printer output the last device visited (the screen, no window: 0).
  CurrentOutputSwitches().printer = false;
  ClosePrintDriverQuietly(v_.ToPrinterDevice);
  EXPECT_EQ(OutputTextAttr(u"cd", 0, 2, OutputAttributes{}), 0.0);
  // SET CONSOLE OFF: the null device counts the column.
  CurrentOutputSwitches() = {.console = false, .alternate = false};
  EXPECT_EQ(OutputTextAttr(u"xyz", 0, 3, OutputAttributes{}), 3.0);
  ClosePrintDriver(v_.PrinterDevice);
  ClosePrintDriver(v_.AlternateDevice);
  EXPECT_EQ(Bytes(folder_ / "printer.txt"), "12345ab\x1a");
  EXPECT_EQ(Bytes(folder_ / "alt.txt"), "abcd\x1a");
}

TEST_F(RoutingTest, ControlCharactersGoToTheirOperations) {
  CreateFileDriver(v_.ToFileDevice, File("out.txt"));
  IPrintDriver& device = *v_.ToFileDevice;
  EXPECT_EQ(WriteTextToDriver(device, u"a\rb\nc\fd", 7, 0, OutputAttributes{}), 1);
  EXPECT_EQ(device.GetColumn(), 1.0);
  EXPECT_EQ(WriteTextToDriver(device, u"e\n", 2, 0, OutputAttributes{}), 1);  // the empty run after the line feed
  device.Close(1);
  EXPECT_EQ(Bytes(folder_ / "out.txt"), "a\rb\nc\fde\n");
  // A closed device answers 0 at its first control character.
  EXPECT_EQ(WriteTextToDriver(device, u"x\ny", 3, 0, OutputAttributes{}), 0);
}

TEST_F(RoutingTest, PlainOutputColoursAndOneVisitPerCall) {
  using testing::RecordingDevice;
  auto recording = std::make_unique<RecordingDevice>();
  RecordingDevice* alternate = recording.get();
  v_.AlternateDevice.Own(std::move(recording));
  CurrentOutputSwitches() = {.console = false, .alternate = true};
  OutputText(u"a\nb", 0x43);  // bits 0 and 1 never reach a device
  OutputTextInCurrentColor(u"c", 0);
  EXPECT_EQ(alternate->log,
            "text a flags=64 pair=65535\nlf\ntext b flags=64 pair=65535\n"
            "text c flags=0 pair=3840\n");
}

TEST(OutputAttributesRecord, TwelveBytesComparedAsBytes) {
  OutputAttributes plain;
  EXPECT_EQ(plain.colourPair, kCurrentColours);
  OutputAttributes other = plain;
  EXPECT_TRUE(other == plain);
  other.rawMark = 1;
  EXPECT_FALSE(other == plain);
  EXPECT_EQ(sizeof(OutputAttributes), 12u);
}

}  // namespace
}  // namespace vorn
