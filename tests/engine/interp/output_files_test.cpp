// Device names and files, the printer codes of ???, and the printer
// commands while no printer is registered (_PDRIVER empty).
#include <string>

#include <gtest/gtest.h>

#include "engine/interp/errors.h"
#include "engine/interp/output_files.h"
#include "engine/interp/program_driver.h"
#include "engine/interp/sysvars.h"
#include "engine/services/device_variables.h"
#include "engine/services/output.h"
#include "engine/services/print_drivers.h"
#include "tests/engine/test_support.h"

namespace vorn {
namespace {

// The driver name and the registered device pointer are set through free functions and outlive a
// test. TearDown therefore restores the default printer's name and unregisters capture_ before
// that member is destroyed.
class OutputFiles : public testing::QelTest {
 protected:
  void SetUp() override { RegisterOutputDevices(&capture_); }
  void TearDown() override {
    ClosePrintDriver(DeviceVariables().PrinterDevice);
    SetSystemVarText(kSysPDriver, DefaultPrinter().name);
    RegisterOutputDevices(nullptr);
  }
  // Answers 0 when the line raises no RuntimeError, so an expected 0u means that the command
  // succeeded.
  static unsigned ErrorOf(const char16_t* line) {
    try {
      RunCommandLine(line);
    } catch (const RuntimeError& e) {
      return e.number;
    }
    return 0;
  }
  testing::CaptureOutput capture_;
};

TEST_F(OutputFiles, DeviceNamesAndFiles) {
  // Case does not matter. FILE is a device with or without its colon but not with an extension,
  // while LPT1 is still recognised behind a directory and before an extension.
  const struct {
    const char16_t* name;
    bool device;
  } cases[] = {
      {u"FILE", true},  {u"lpt2", true},   {u"NUL", true},      {u"prn", true},   {u"COM4", true},
      {u"FILE:", true}, {u"FILE.TXT", false}, {u"x.prn", false}, {u"LPT4", false}, {u"c:\\dir\\lpt1.txt", true},
  };
  for (const auto& c : cases) EXPECT_EQ(IsOutputDeviceName(c.name), c.device) << ToUtf8(c.name);
  for (const char16_t* refused : {u"aux", u"CON", u"con.txt"}) {
    try {
      IsOutputDeviceName(refused);
      // The number is checked in the catch block alone, so a refused name that raised nothing
      // would otherwise pass unnoticed.
      ADD_FAILURE() << ToUtf8(refused);
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.number, 185);
    }
  }
}

TEST_F(OutputFiles, PrinterCodes) {
  const struct {
    const char16_t* text;
    // A std::string built with an explicit length keeps the zero byte that {NULL} gives. Some
    // literals are split because a hex escape would take a following B or 1 as another digit.
    std::string bytes;
  } cases[] = {
      {u"A{CTRL-L}{27}B{ctrl-l}", "A\x0c\x1b" "B\x0c"},
      {u"{abc", "{abc"},
      {u"{CTRL-[}{CTRL-_}{CTRL-1}", "\x1b\x1f" "1"},
      {u"{NULL}{del}{Linefeed}", std::string("\0\x7f\n", 3)},
      {u"{a}{ }", "A "},
      {u"{0123456789}", "{0123456789}"},  // ten characters between the braces
  };
  for (const auto& c : cases) EXPECT_EQ(PrinterCodeBytes(c.text), c.bytes) << ToUtf8(c.text);
  try {
    PrinterCodeBytes(u"{CTRL}");
    ADD_FAILURE();
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number, 63);
  }
}

TEST_F(OutputFiles, NoRegisteredPrinter) {
  SetSystemVarText(kSysPDriver, u"");
  EXPECT_EQ(ErrorOf(u"SET PRINTER TO x.prn"), 253u);
  EXPECT_EQ(ErrorOf(u"SET PRINTER TO"), 253u);
  EXPECT_EQ(ErrorOf(u"??? 'x'"), 326u);
  EXPECT_EQ(ErrorOf(u"EJECT"), 326u);
  EXPECT_EQ(ErrorOf(u"SET PRINTER ON"), 266u);
  // Closing is no error even though there is no printer device to close.
  EXPECT_EQ(ErrorOf(u"CLOSE PRINTER"), 0u);
  EXPECT_FALSE(DeviceVariables().PrinterDevice);
  // A printer driver nobody has refuses.
  EXPECT_EQ(ErrorOf(u"_PDRIVER = 'NOSUCH'"), 189u);
  EXPECT_EQ(ErrorOf(u"_PDRIVER = 'pdfdrv'"), 0u);
  EXPECT_EQ(ErrorOf(u"CLOSE PRINTER"), 0u);
  // The same CLOSE PRINTER left the pointer empty while _PDRIVER was empty. With a driver accepted
  // it leaves a device, which the checks below dereference.
  ASSERT_TRUE(DeviceVariables().PrinterDevice);
  // The default printer: no device text of its own.
  EXPECT_EQ(DeviceVariables().PrinterDevice->GetKind(), kDeviceKindPrinter);
  EXPECT_EQ(DeviceVariables().PrinterDevice->Name(), u"");
}

}  // namespace
}  // namespace vorn
