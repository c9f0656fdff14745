// The printer list over a profile of its own: WIN.INI names the built-in
// printer and two more, so every rule of the printer texts can be seen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "report/printing/printer_list.h"
#include "tests/report/output/output_test_support.h"
#include "tests/temp_registry.h"

namespace vorn {
namespace {

class PrinterListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::PutBytes(folder_.path() / "WIN.INI",
                      "[windows]\r\ndevice=PDF,PDFDRV,FILE:\r\n"
                      "[devices]\r\nPDF=PDFDRV,FILE:\r\nOffice Laser=HPPCL,LPT1:\r\nLabel=ZEBRA,COM2\r\n");
    setenv("VORN_WINDOWS_DIR", folder_.path().c_str(), 1);
    RebuildPortCache();
    RebuildPrinterList();
  }
  void TearDown() override {
    unsetenv("VORN_WINDOWS_DIR");
    RebuildPortCache();
  }
  testing::TestFolder folder_;
  TempRegistry registry_{"vorn-printer-list"};
};

TEST_F(PrinterListTest, PrinterDriverTextsResolveByTheFirstRuleThatMatches) {
  struct Case {
    const char16_t* text;
    bool found;
    const char16_t *driver, *device;
  } cases[] = {
      {u"pdfdrv", true, u"PDFDRV", u"PDF"},              // 1: an installed driver by its module name
      {u"PDFDRV,PDF", true, u"PDFDRV", u"PDF"},          // 1: and its driver name
      {u"tty", true, u"TTY", u"Text"},                   // 1: the text printer's driver
      {u"Label", true, u"ZEBRA", u"Label"},              // 2: a printer's name, not a driver
      {u"HPPCL,office laser", true, u"HPPCL", u"Office Laser"},  // 3: a printer of that driver
      {u"HPPCL", true, u"HPPCL", u"Office Laser"},       // 3: without a device
      {u"PDFDRV, PDF", false, u"PDFDRV", u" PDF"},       // the blank stays part of the device
      {u"NOSUCH,thing", false, u"NOSUCH", u"thing"},
  };
  for (const Case& c : cases) {
    std::u16string driver, device;
    EXPECT_EQ(ParsePrinterDriverText(c.text, driver, 259, device, 259), c.found) << ::testing::PrintToString(std::u16string(c.text));
    EXPECT_EQ(driver, c.driver);
    EXPECT_EQ(device, c.device);
  }
  std::u16string driver, device;
  ParsePrinterDriverText(u"ABCDEFGHIJ,KLMNOP", driver, 4, device, 3);  // cut to the sizes
  EXPECT_EQ(driver, u"ABCD");
  EXPECT_EQ(device, u"KLM");
}

TEST_F(PrinterListTest, PortsAndDefaults) {
  EXPECT_TRUE(IsPrinterPortName(u"FILE"));  // listed as "FILE:"
  EXPECT_TRUE(IsPrinterPortName(u"file:"));
  // The ports are those of the printers named like an installed driver (the
  // text printer's); the profile's other printers count only when none is.
  EXPECT_FALSE(IsPrinterPortName(u"lpt1:"));
  EXPECT_FALSE(IsPrinterPortName(u"LPT2"));

  std::u16string driver, printer, port;
  ASSERT_TRUE(FindPrinterByPort(u"lpt1", driver, printer));
  EXPECT_EQ(driver, u"HPPCL");
  EXPECT_EQ(printer, u"Office Laser");
  EXPECT_FALSE(FindPrinterByPort(u"LPT9", driver, printer));

  ASSERT_TRUE(GetDefaultPrinter(printer, driver, port));
  EXPECT_EQ(printer, u"PDF");
  EXPECT_EQ(driver, u"PDFDRV");
  EXPECT_EQ(port, u"FILE:");
  ASSERT_TRUE(GetPrinterDriverName(u"Label", driver));
  EXPECT_EQ(driver, u"ZEBRA");
  EXPECT_FALSE(GetPrinterDriverName(u"Nobody", driver));

  EXPECT_EQ(PrinterNames(), (std::vector<std::u16string>{u"PDF", u"TEXT"}));
  EXPECT_EQ(DriverModuleName(u"C:\\drivers\\pdfdrv.dll"), u"pdfdrv");
}

}  // namespace
}  // namespace vorn
