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
#include "tests/engine/quiet_application.h"
#include "tests/report/output/output_test_support.h"
#include "report/output/output_routing.h"
#include "report/output/output_window.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;
using testing::Bytes;
using testing::PutBytes;

// The device variables, the switches and the window belong to the process, not to the fixture.
// Each test therefore fills in only what it needs, and TearDown empties the variables and resets
// the rest.
class RoutingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitOutputDrivers();
    // No window: the screen device goes nowhere.
    window_ = CurrentOutputWindow();
    CurrentOutputWindow() = nullptr;
    // The null device counts columns, so it is brought back to column 0 here; a later check
    // expects exactly 3 after three characters.
    v_.NullDevice->CarriageReturn();
  }
  void TearDown() override {
    for (DeviceVariable* d : {&v_.ToPrinterDevice, &v_.SayDevice, &v_.PrinterDevice, &v_.ToFileDevice,
                              &v_.AlternateDevice})
      ClosePrintDriverQuietly(*d);
    // Resets every switch, including suppressed, which would otherwise silence the next test.
    CurrentOutputSwitches() = {};
    CurrentOutputWindow() = window_;
  }
  IOutputWindow* window_ = nullptr;
  // Gives the full path, because this fixture leaves the current directory alone.
  std::u16string File(const char* name) { return (folder_ / name).u16string(); }
  testing::TestFolder scratch_;
  const fs::path& folder_ = scratch_.path();
  OutputDeviceVariables& v_ = DeviceVariables();
};

// The order matters as well as the set. Text goes to the TO FILE device after the printers, a new
// line goes to it first. kOutputNoPrinters also leaves out the TO FILE device for text, while the
// next page operation keeps the printers and the alternate file in spite of both flags and skips
// only TO FILE.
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
  // With the console off the null device takes the screen's place at the end of the list.
  EXPECT_EQ(ActiveDevices(RoutingOperation::kText, 0), (V{&v_.PrinterDevice, &v_.ToFileDevice, &v_.NullDevice}));
  // kOutputToScreen brings the screen back although the console switch is off.
  EXPECT_EQ(ActiveDevices(RoutingOperation::kText, kOutputToScreen),
            (V{&v_.PrinterDevice, &v_.ToFileDevice, &v_.ScreenDevice}));
  // Suppression outranks the switches and kOutputToScreen: the null device is all that remains.
  CurrentOutputSwitches().suppressed = true;
  EXPECT_EQ(ActiveDevices(RoutingOperation::kText, kOutputToScreen), V{&v_.NullDevice});
}

TEST_F(RoutingTest, TextReachesEachDeviceOnceAndThePrinterSetsTheColumn) {
  CreateFileDriver(v_.PrinterDevice, File("printer.txt"));
  CopyPrintDriverRef(v_.ToPrinterDevice, v_.PrinterDevice);
  CreateFileDriver(v_.AlternateDevice, File("alt.txt"));
  CurrentOutputSwitches() = {.console = true, .printer = true, .alternate = true};
  // Puts the printer ahead of the others so that the returned column shows whose it is: 5 + 2 = 7
  // for the printer, against 2 for the alternate file and 0 for the screen. The 7 is the column
  // before the new line that the flags ask for.
  v_.PrinterDevice->PutText(u"12345", 5, 0, nullptr);
  // The printer's column wins over the alternate file's and the screen's;
  // bits 0 and 1 together then start a new line.
  EXPECT_EQ(OutputTextAttr(u"ab", 0x03, 2, OutputAttributes{}), 7.0);
  // Without printer output the last device visited (the screen, no window: 0).
  CurrentOutputSwitches().printer = false;
  // Clears only the shared reference. The printer's file stays open until it is closed below, and
  // must not receive cd.
  ClosePrintDriverQuietly(v_.ToPrinterDevice);
  // The alternate file stands at column 2 after cd, but the screen is visited after it and its 0
  // is returned.
  EXPECT_EQ(OutputTextAttr(u"cd", 0, 2, OutputAttributes{}), 0.0);
  // SET CONSOLE OFF: the null device counts the column.
  CurrentOutputSwitches() = {.console = false, .alternate = false};
  EXPECT_EQ(OutputTextAttr(u"xyz", 0, 3, OutputAttributes{}), 3.0);
  ClosePrintDriver(v_.PrinterDevice);
  ClosePrintDriver(v_.AlternateDevice);
  // The second text and the null device's xyz must be missing here; xyz must be missing from the
  // alternate file too.
  EXPECT_EQ(Bytes(folder_ / "printer.txt"), "12345ab\r\n\x1a");
  EXPECT_EQ(Bytes(folder_ / "alt.txt"), "ab\r\ncd\x1a");
}

TEST_F(RoutingTest, ControlCharactersGoToTheirOperations) {
  CreateFileDriver(v_.ToFileDevice, File("out.txt"));
  IPrintDriver& device = *v_.ToFileDevice;
  // The text is split into the runs a, b, c and d with a device operation between them. The form
  // feed starts a new page at column 0, so d leaves the column at 1.
  EXPECT_EQ(WriteTextToDriver(device, u"a\rb\nc\fd", 7, 0, OutputAttributes{}), 1);
  EXPECT_EQ(device.GetColumn(), 1.0);
  EXPECT_EQ(WriteTextToDriver(device, u"e\n", 2, 0, OutputAttributes{}), 1);  // the empty run after the line feed
  device.Close(1);
  // A \n in the text is a line feed and is written as a single byte, unlike the device's NewLine,
  // which writes \r\n.
  EXPECT_EQ(Bytes(folder_ / "out.txt"), "a\rb\nc\fde\n");
  // A closed device answers 0 at its first control character.
  EXPECT_EQ(WriteTextToDriver(device, u"x\ny", 3, 0, OutputAttributes{}), 0);
}

TEST_F(RoutingTest, PlainOutputColoursAndOneVisitPerCall) {
  using testing::RecordingDevice;
  auto recording = std::make_unique<RecordingDevice>();
  // The plain pointer is taken before ownership moves to the variable and is good for reading the
  // log until the variable is closed.
  RecordingDevice* alternate = recording.get();
  v_.AlternateDevice.Own(std::move(recording));
  CurrentOutputSwitches() = {.console = false, .alternate = true};
  // 0x43 is 0x40 plus the two low bits, so the device sees flags=64, and the new line comes once,
  // after the last run.
  OutputText(u"a\nb", 0x43);  // bits 0 and 1 never reach a device: a new line follows
  OutputTextInCurrentColor(u"c", 0);
  // OutputText leaves the pair at its default, 65535; OutputTextInCurrentColor hands the device an
  // actual pair.
  EXPECT_EQ(alternate->log,
            "text a flags=64 pair=65535\nlf\ntext b flags=64 pair=65535\nnewline\n"
            "text c flags=0 pair=3840\n");
}

TEST_F(RoutingTest, LineOperationsColumnsAndItems) {
  using testing::RecordingDevice;
  RecordingDevice* devices[3];
  // The order fixes the indexes used below: 1 is the printer, 2 the alternate file.
  DeviceVariable* variables[3] = {&v_.ToFileDevice, &v_.PrinterDevice, &v_.AlternateDevice};
  for (int i = 0; i < 3; ++i) {
    auto device = std::make_unique<RecordingDevice>();
    devices[i] = device.get();
    variables[i]->Own(std::move(device));
  }
  // The printer is now reachable through two variables, so a second visit would show up as a
  // doubled entry in its log.
  CopyPrintDriverRef(v_.ToPrinterDevice, v_.PrinterDevice);
  CurrentOutputSwitches() = {.console = false, .printer = true, .alternate = true};
  // Returns the logs in the order of devices and empties them, so each check sees only what
  // happened since the last one.
  auto logs = [&] {
    std::string all;
    for (RecordingDevice* d : devices) {
      all += d->log + "|";
      d->log.clear();
    }
    return all;
  };
  SetColumnOnDevices(5, 0);
  CarriageReturnOnDevices(0);
  // The carriage return reaches the devices as a move to column 0, not as their own
  // CarriageReturn, which would be logged as "cr".
  EXPECT_EQ(logs(), "column 5\ncolumn 0\n|column 5\ncolumn 0\n|column 5\ncolumn 0\n|");
  OutputToDevices(0);
  SpacingLinesOnDevices(0);  // a spacing of 1 adds nothing
  EXPECT_EQ(logs(), "newline\n|newline\n|newline\n|");

  // The count consumed includes the line end that is not printed: "one;" is 3 + 1 = 4 and "ab\r\n"
  // is 2 + 2 = 4. A lone \r is consumed as well, 2 + 1 = 3, but does not end the line.
  const struct {
    const char16_t* text;
    uint32_t flags;
    int consumed;
    bool ended;
    const char* printed;
  } cases[] = {
      {u"one;two", kOutputSemicolonBreaks, 4, true, "one"},
      {u"one;two", 0, 7, false, "one;two"},
      {u"ab\r\ncd", 0, 4, true, "ab"},
      {u"ab\n\rcd", 0, 4, true, "ab"},
      {u"ab\rcd", 0, 3, false, "ab"},
  };
  for (const auto& c : cases) {
    // Starts with the opposite of the expected answer, so the check fails if the call leaves the
    // variable untouched.
    bool ended = !c.ended;
    const int length = static_cast<int>(std::u16string_view(c.text).size());
    EXPECT_EQ(OutputTextUpToLineEnd(c.text, c.flags, length, OutputAttributes{}, ended), c.consumed);
    EXPECT_EQ(ended, c.ended);
    EXPECT_EQ(devices[1]->log, std::string("text ") + c.printed + " flags=" + std::to_string(c.flags) + " pair=65535\n");
    // Called only to empty the logs before the next case.
    logs();
  }

  // The printer lays the item out; the others print what it consumed.
  OutputItem item;
  item.text = u"abc defgh";
  item.length = 9;
  item.width = 5;
  // Five columns hold "abc " but not the next word, so the break falls after the blank and four
  // characters are consumed. The printer leaves the blank off; the alternate file gets all four
  // characters.
  const int consumed = OutputItemToDevices(item);
  EXPECT_EQ(consumed, 4);
  EXPECT_EQ(devices[1]->log, "text abc flags=0 pair=65535\n");
  EXPECT_EQ(devices[2]->log, "text abc  flags=0 pair=65535\n");
}

// An application that counts the keyboard polls the line counting makes.
struct PollCounter final : testing::QuietApplication {
  int polls = 0;
  void InterruptCheck() override { ++polls; }
  bool ChecksOnlyWaitingInput() override { return false; }  // asked at every pass
};

TEST_F(RoutingTest, NewLinesPollTheKeyboardOnceALineUnlessAsked) {
  auto device = std::make_unique<testing::RecordingDevice>();
  testing::RecordingDevice* printer = device.get();
  v_.PrinterDevice.Own(std::move(device));
  CurrentOutputSwitches() = {.console = false, .printer = true};
  PollCounter app;
  // The registered object lives on the stack, so it is unregistered below before the test returns.
  RegisterApplicationServices(&app);
  OutputText(u"a long line of text", 0x03);
  OutputToDevices(0);
  // Kept before the third new line, so the two counts show that kOutputNoPageCheck adds a line
  // without a poll: three new lines in the log, two polls.
  const int polls = app.polls;
  OutputToDevices(kOutputNoPageCheck);
  RegisterApplicationServices(nullptr);
  EXPECT_EQ(polls, 2);  // one a line, none a character
  EXPECT_EQ(app.polls, 2);
  EXPECT_EQ(printer->log, "text a long line of text flags=0 pair=65535\nnewline\nnewline\nnewline\n");
}

TEST(OutputAttributesRecord, TwelveBytesComparedAsBytes) {
  OutputAttributes plain;
  EXPECT_EQ(plain.colourPair, kCurrentColours);
  OutputAttributes other = plain;
  EXPECT_TRUE(other == plain);
  // A difference in this one field is enough to make two records unequal.
  other.rawMark = 1;
  EXPECT_FALSE(other == plain);
  // Pins the size, so a change that makes the record larger or smaller fails here.
  EXPECT_EQ(sizeof(OutputAttributes), 12u);
}

}  // namespace
}  // namespace vorn
