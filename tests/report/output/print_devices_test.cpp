// The simple output devices: the bytes the file device leaves in a test
// folder, and the counting of the screen and null devices.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "engine/interp/exceptions.h"
#include "engine/interp/print_commands.h"
#include "report/output/console_print_driver.h"
#include "report/output/device_creation.h"
#include "tests/report/output/output_test_support.h"
#include "report/output/file_print_driver.h"
#include "report/output/null_print_driver.h"
#include "report/output/output_window.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;
using testing::Bytes;
using testing::PutBytes;

// Each test runs with the scratch folder as current directory, so devices can be given bare names
// such as a.txt while the checks read the same files through folder_.
class FileDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = fs::current_path();
    fs::current_path(folder_);
  }
  void TearDown() override {
    // The device is closed while its folder is still there; scratch_ deletes the folder only when
    // the fixture is destroyed, after the old directory is current again.
    ClosePrintDriverQuietly(device_);
    fs::current_path(previous_);
  }
  void Put(std::u16string_view text, uint32_t flags = 0) {
    device_->PutText(text.data(), static_cast<int>(text.size()), flags, nullptr);
  }
  testing::TestFolder scratch_;
  // Refers into scratch_, so it has to be declared after it: members are initialised in order of
  // declaration.
  const fs::path& folder_ = scratch_.path();
  fs::path previous_;
  DeviceVariable device_;
};

TEST_F(FileDeviceTest, AppendContinuesAtTheEndOrOverTheMark) {
  struct Case {
    std::string before, after;
  } cases[] = {
      {"ab\x1a", "abcd"},  // the mark is overwritten
      {"abx", "abxcd"},    // written on after the last byte
      {"", "cd"},          // an empty file from position 0
  };
  // The same file name serves every case: PutBytes replaces the content first. For "ab\x1a" the
  // new text starts at position 2, on the mark, and gives "abcd"; for "abx" it starts at 3.
  for (const Case& c : cases) {
    PutBytes(folder_ / "app.txt", c.before);
    CreateFileDriverAppend(device_, u"app.txt");
    Put(u"cd");
    // A quiet close adds no closing mark, so the expected bytes end with the appended text.
    device_->Close(1);
    EXPECT_EQ(Bytes(folder_ / "app.txt"), c.after) << c.before;
  }
  try {
    CreateFileDriverAppend(device_, u"missing.txt");
    FAIL() << "no error";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number, 7);
    EXPECT_EQ(e.argument, u"missing.txt");
  }
  // Appending needs an existing file: the failed call must not leave an empty one behind.
  EXPECT_FALSE(fs::exists(folder_ / "missing.txt"));
}

TEST_F(FileDeviceTest, ColumnMovesAndCopies) {
  // Each case checks bytes and column separately, because they can differ: moving from 0 to 300
  // reports column 300 but writes 256 spaces. The tab case takes its width from NextTabStop, so
  // were the stop after column 1 at 8, it would expect seven spaces and a final column of 9.
  struct Case {
    const char* what;
    std::function<void(IPrintDriver&)> run;
    std::string bytes;
    double column;
  } cases[] = {
      {"SetColumn 300 from 0", [](IPrintDriver& d) { d.SetColumn(300); }, std::string(256, ' '), 300},
      {"SetColumn 5 from 10",
       [](IPrintDriver& d) {
         d.PutText(u"0123456789", 10, 0, nullptr);
         // A move to the left is a carriage return followed by spaces from column 0, here five of
         // them.
         d.SetColumn(5);
       },
       "0123456789\r     ", 5},
      {"tab to the next stop",
       [](IPrintDriver& d) { d.PutText(u"a\tb", 3, kOutputExpandTabs, nullptr); },
       "a" + std::string(static_cast<size_t>(NextTabStop(1) - 1), ' ') + "b", NextTabStop(1) + 1},
      {"copies of a marked section",
       [](IPrintDriver& d) {
         d.PutText(u"ab", 2, 0, nullptr);
         d.BeginCopies();
         d.PutText(u"xyz", 3, 0, nullptr);
         // The count is of further copies: xyz is written once and repeated twice. The column
         // stays 2 + 3 = 5, as if the section had been written once.
         d.EndCopies(2);
       },
       "abxyzxyzxyz", 5},
      {"cancelled copies are written over",
       [](IPrintDriver& d) {
         d.PutText(u"ab", 2, 0, nullptr);
         d.BeginCopies();
         d.PutText(u"xyz", 3, 0, nullptr);
         // Cancelling takes the output back to where the section began, so Q lands right after ab.
         // The column is not taken back: 2 + 3 + 1 = 6 with three bytes in the file.
         d.CancelCopies();
         d.PutText(u"Q", 1, 0, nullptr);
       },
       "abQ", 6},
      {"text in the language driver's character set", [](IPrintDriver& d) { d.PutText(u"gr\u00fcn", 4, 0, nullptr); d.NewLine(); },
       "gr\xfcn\r\n", 0},
  };
  for (const Case& c : cases) {
    // Opening out.txt anew drops what the case before left in it.
    CreateFileDriver(device_, u"out.txt");
    c.run(*device_);
    EXPECT_EQ(device_->GetColumn(), c.column) << c.what;
    device_->Close(1);
    EXPECT_EQ(Bytes(folder_ / "out.txt"), c.bytes) << c.what;
  }
}

TEST_F(FileDeviceTest, ClosingMarkAndNames) {
  struct Case {
    const char16_t* name;
    int quiet;
    std::string bytes;
  } cases[] = {
      {u"a.txt", 0, "x\x1a"},
      {u"b.txt", 1, "x"},
      {u"LPT1", 0, "x"},  // a device name ends without a mark
  };
  for (const Case& c : cases) {
    CreateFileDriver(device_, c.name);
    Put(u"x");
    // The closing mark needs both a loud close (0) and an ordinary file name; LPT1 is closed
    // loudly too and still gets none.
    device_->Close(c.quiet);
    EXPECT_EQ(Bytes(folder_ / fs::path(std::u16string(c.name))), c.bytes);
    EXPECT_EQ(device_->IsReady(), 1);
  }
  // Room for three characters and the terminator, so "FILE a.txt" is cut to "FIL". DeviceText and
  // Name below return the whole text.
  char16_t buffer[4];
  CreateFileDriver(device_, u"a.txt");
  EXPECT_EQ(std::u16string(device_->GetDeviceText(buffer, 4)), u"FIL");
  EXPECT_EQ(device_->DeviceText(), u"FILE a.txt");
  EXPECT_EQ(device_->Name(), u"a.txt");
  // Renaming closes the old file with its mark and truncates the new one.
  PutBytes(folder_ / "c.txt", "old");
  Put(u"y");
  device_->SetDeviceName(u"c.txt");
  Put(u"z");
  device_->Close(0);
  EXPECT_EQ(Bytes(folder_ / "a.txt"), "y\x1a");
  EXPECT_EQ(Bytes(folder_ / "c.txt"), "z\x1a");
  // A name longer than 259 characters is cut.
  CFilePrintDriver longName;
  const std::u16string name(300, u'n');
  longName.SetDeviceName(name.c_str());
  EXPECT_EQ(longName.Name().size(), CFilePrintDriver::kMaxName);
}

// Row 2 is reached with two new lines. Going back to row 1 then either ejects the page and writes
// one new line, or writes nothing and leaves the row at 2.
TEST_F(FileDeviceTest, SetRowAboveEjectsOnlyWhenTheSetStateSaysSo) {
  for (bool eject : {false, true}) {
    EjectOnReposition() = eject;
    CreateFileDriver(device_, u"rows.txt");
    device_->SetRow(2);
    device_->SetRow(1);
    EXPECT_EQ(device_->GetRow(), eject ? 1.0 : 2.0);
    device_->Close(1);
    EXPECT_EQ(Bytes(folder_ / "rows.txt"), eject ? "\r\n\r\n\f\r\n" : "\r\n\r\n");
  }
  // The setting is reached by reference and outlives the test, so it is put back for the tests
  // that follow.
  EjectOnReposition() = false;
}

// Output on a device that was never given a file fails by its return value, not by an exception.
TEST_F(FileDeviceTest, OutputWithoutAFileAnswersZero) {
  CFilePrintDriver device;
  EXPECT_EQ(device.PutText(u"x", 1, 0, nullptr), 0);
  EXPECT_EQ(device.NewLine(), 0);
  EXPECT_EQ(device.StartDoc(u""), 0);
  EXPECT_EQ(device.GetKind(), kDeviceKindFile);
}

TEST(SimpleDevices, KindsNamesAndCounting) {
  CConsolePrintDriver console;
  CNullPrintDriver null;
  CFilePrintDriver file;
  EXPECT_EQ(console.GetKind(), kDeviceKindConsole);
  EXPECT_EQ(null.GetKind(), kDeviceNull);
  EXPECT_EQ(file.GetKind(), kDeviceKindFile);
  // Without an output window the screen device succeeds and stands at 0, 0.
  IOutputWindow* window = CurrentOutputWindow();
  CurrentOutputWindow() = nullptr;
  EXPECT_EQ(console.Name(), u"SCREEN");
  // The text counts as written although it goes nowhere, and the position does not move. The null
  // device below differs: it also shows nothing but counts rows and columns.
  EXPECT_EQ(console.PutText(u"abc", 3, 0, nullptr), 1);
  EXPECT_EQ(console.GetRow(), 0.0);
  EXPECT_EQ(console.GetColumn(), 0.0);
  // The window pointer is shared by the whole process and has to be restored before other tests
  // run.
  CurrentOutputWindow() = window;
  EXPECT_EQ(null.Name(), u"NULL");
  null.PutText(u"0123456789", 10, 0, nullptr);
  EXPECT_EQ(null.GetColumn(), 10.0);
  null.NewLine();
  EXPECT_EQ(null.GetRow(), 1.0);
  EXPECT_EQ(null.GetColumn(), 0.0);
  null.SetRow(4);
  EXPECT_EQ(null.GetRow(), 4.0);
  // The interface's own SetPrinterAndName: the simple devices answer 1.
  EXPECT_EQ(null.SetPrinterAndName(u"d", u"p", u"n"), 1);
  EXPECT_EQ(null.GetColumnUnits(), 0);
}

TEST(SimpleDevices, StartUpMakesTheScreenAndNullDevices) {
  InitOutputDrivers();
  ASSERT_TRUE(DeviceVariables().ScreenDevice);
  ASSERT_TRUE(DeviceVariables().NullDevice);
  EXPECT_EQ(GetPrintDriverKind(DeviceVariables().ScreenDevice), kDeviceKindConsole);
  EXPECT_EQ(GetPrintDriverKind(DeviceVariables().NullDevice), kDeviceNull);
}

// A sharer holds the owner's device without owning it. Three changes on the owner's side are
// followed through: a new device, the closing of the sharer, and the closing of the owner.
TEST_F(FileDeviceTest, SharedReferencesNeverOutliveTheirOwner) {
  DeviceVariable printer, sharer;
  CreateFileDriver(printer, u"p1.txt");
  CopyPrintDriverRef(sharer, printer);
  EXPECT_EQ(sharer.get(), printer.get());
  EXPECT_FALSE(sharer.Owns());
  // A new device for the owner: the sharer follows it.
  CreateFileDriver(printer, u"p2.txt");
  EXPECT_EQ(sharer.get(), printer.get());
  EXPECT_EQ(GetPrintDriverName(sharer), u"p2.txt");
  // Closing the sharer only clears it; the owner's file stays open.
  ClosePrintDriver(sharer);
  EXPECT_FALSE(sharer);
  // An ASSERT, since the next line goes through the pointer and must not run if it is empty.
  ASSERT_TRUE(printer);
  EXPECT_EQ(printer->PutText(u"x", 1, 0, nullptr), 1);
  // Closing the owner clears every sharer and ends the file with its mark.
  CopyPrintDriverRef(sharer, printer);
  EXPECT_EQ(ClosePrintDriver(printer), 1);
  EXPECT_FALSE(printer);
  EXPECT_FALSE(sharer);
  EXPECT_EQ(Bytes(folder_ / "p2.txt"), "x\x1a");
  // Nothing was written to p1.txt before p2.txt replaced it, so the mark alone shows that the
  // replaced device was closed properly.
  EXPECT_EQ(Bytes(folder_ / "p1.txt"), "\x1a");
  // An empty variable: no device to share is error 266, the name is empty.
  EXPECT_EQ(GetPrintDriverName(printer), u"");
  // The owner was closed above, which makes it the empty variable this case needs.
  try {
    CopyPrintDriverRef(sharer, printer);
    FAIL() << "no error";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number, 266);
  }
}

// The variable must change only after the new file has been opened; a missing file throws first
// and the old device stays in place.
TEST_F(FileDeviceTest, AFailedOpenKeepsTheVariable) {
  CreateFileDriver(device_, u"keep.txt");
  IPrintDriver* before = device_.get();
  EXPECT_THROW(CreateFileDriverAppend(device_, u"missing.txt"), RuntimeError);
  EXPECT_EQ(device_.get(), before);
}

}  // namespace
}  // namespace vorn
