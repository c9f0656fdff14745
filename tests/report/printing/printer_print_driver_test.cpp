// The printer device on a context with fixed metrics set up as a 600-dpi
// printer: a font of height h has characters h / 2 wide, ascent 3h / 4 and
// descent h / 4; the default font is 100 units high, so a line is 100 units
// and every position is an exact number. The context's record shows what
// was drawn, with the document calls in between.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <vector>
#include <regex>
#include <string>

#include "engine/interp/exceptions.h"
#include "engine/interp/sysvars.h"
#include "host/os/errors.h"
#include "host/os/fixed_metric_dc.h"
#include "host/os/gdi.h"
#include "platform/file_resolution.h"
#include "report/printing/printer_devices.h"
#include "report/printing/printer_notifier.h"
#include "report/printing/printer_print_driver.h"
#include "tests/report/output/output_test_support.h"
#include "tests/temp_registry.h"

namespace vorn {
namespace {

struct ContextOptions {
  bool takesRaw = false;
  bool failStartPage = false;
  bool failEndPage = false, failEndDoc = false;  // as a full disk fails them
};

class RecordingContext final : public PrinterContext {
 public:
  RecordingContext(std::string& log, const ContextOptions& options) : log_(log), options_(options) {
    FixedMetrics m;
    m.unitsPerInchX = m.unitsPerInchY = 600;
    m.fontHeight = 100;
    m.horzRes = 4800;
    m.vertRes = 6000;  // 60 lines of 100 units
    m.printer = true;
    dc_ = CreateFixedMetricDC(m);
  }
  ~RecordingContext() override {
    Mark("");
    DeleteDC(dc_);
  }
  HDC Dc() override { return dc_; }
  int StartDoc(const char16_t*, const char16_t*) override { return Mark("startdoc"), 1; }
  int StartPage() override { return Mark("startpage"), options_.failStartPage ? -1 : 1; }
  int EndPage() override {
    Mark("endpage");
    if (!options_.failEndPage) return 1;
    SetLastError(ERROR_DISK_FULL);
    return -1;
  }
  int EndDoc() override {
    Mark("enddoc");
    if (!options_.failEndDoc) return 1;
    SetLastError(ERROR_DISK_FULL);
    return -1;
  }
  int AbortDoc() override { return Mark("abortdoc"), 1; }
  bool Reset(const DEVMODEW& mode) override {
    if (mode.dmFields & DM_ORIENTATION) Mark(mode.dmOrientation == 2 ? "landscape" : "portrait");
    return true;
  }
  bool TakesRawBytes() override { return options_.takesRaw; }
  int PassThrough(const char* bytes, int count) override {
    std::string line = "raw";
    for (int k = 0; k < count; ++k) {
      char hex[4];
      std::snprintf(hex, sizeof hex, " %02X", static_cast<unsigned char>(bytes[k]));
      line += hex;
    }
    Mark(line.c_str());
    return count;
  }
  void Mark(const char* what) {
    log_ += TakeFixedMetricRecord(dc_);
    if (*what) log_ += std::string(what) + "\n";
  }

 private:
  std::string& log_;
  ContextOptions options_;
  HDC dc_;
};

// Font 1 is 10 points, font 2 20 points.
bool TestFonts(uint16_t number, PrinterFont* font) {
  if (number < 1 || number > 2) return false;
  font->face = u"Test Face";
  font->pointSize = number * 10;
  return true;
}

class PrinterDriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = ThePrinter();
    ThePrinter() = PrinterSettings{};
    previousFonts_ = SetPrinterFontLookup(TestFonts);
    previousFactory_ = SetPrinterContextFactory(
        [this](const std::u16string& driver, const std::u16string&, const char16_t*) -> std::unique_ptr<PrinterContext> {
          if (driver == u"NOPE") return nullptr;
          return std::make_unique<RecordingContext>(log_, options_);
        });
    device_.SetPrinter(u"TEST", u"Test Printer");
    device_.Open();
  }
  void TearDown() override {
    device_.Close(1);
    SetPrinterContextFactory(previousFactory_);
    SetPrinterFontLookup(previousFonts_);
    ThePrinter() = saved_;
  }
  // What was recorded so far, and the record emptied.
  std::string Log() {
    if (auto* context = static_cast<RecordingContext*>(device_.Context())) context->Mark("");
    return std::exchange(log_, {});
  }
  void Text(const char16_t* text, OutputAttributes a = {}) {
    device_.PutText(text, static_cast<int>(std::u16string_view(text).size()), 0, &a);
  }

  std::string log_;
  ContextOptions options_;
  PrinterSettings saved_;
  PrinterFontLookup previousFonts_ = nullptr;
  PrinterContextFactory previousFactory_;
  CPrinterPrintDriver device_;
};

TEST_F(PrinterDriverTest, PageModelInDeviceUnits) {
  EXPECT_EQ(device_.LineHeightUnits(), 100);
  EXPECT_EQ(device_.PageWidth(), 4800);
  EXPECT_EQ(device_.PageHeight(), 6000);
  EXPECT_EQ(device_.SuperscriptShift(), -25);
  EXPECT_EQ(device_.SubscriptShift(), 25);
  EXPECT_EQ(ThePrinter().pageLength, 60);  // published: page height / line height
  const struct {
    int pitch, width;
  } pitches[] = {{1, 50}, {2, 34}, {0, 60}, {3, 60}};
  for (const auto& p : pitches) {
    device_.SetPitch(p.pitch);
    EXPECT_EQ(device_.ColumnWidth(), p.width) << p.pitch;
  }
  device_.SetPitch(2);
  device_.SetColumn(10);
  EXPECT_EQ(device_.GetColumnUnits(), 340);

  // The printer column holds the left offset; GetColumn answers without it.
  device_.SetPitch(0);
  MoveLeftOffset(5);
  Text(u"abc");
  EXPECT_EQ(device_.NewLine(), 1);
  EXPECT_EQ(device_.GetColumn(), 0);
  EXPECT_EQ(device_.GetColumnUnits(), 300);
  device_.SetColumn(2);
  EXPECT_EQ(device_.GetColumnUnits(), 420);
  MoveLeftOffset(-5);
}

TEST_F(PrinterDriverTest, MixedSizesShareOneBaseline) {
  OutputAttributes small, large;
  small.font = 1;  // 83 units: ascent 62, descent 21, 41 a character
  large.font = 2;  // 166 units: ascent 124, descent 42
  Text(u"ab", small);
  Text(u"CD", large);
  EXPECT_DOUBLE_EQ(device_.GetLineHeight(), 1.66);
  device_.NewLine();
  Text(u"next", small);
  device_.NewLine();
  EXPECT_EQ(Log(),
            "startdoc\nstartpage\n"
            "text 0,124 h=83 c=000000 ab\n"
            "text 82,124 h=166 c=000000 CD\n"
            "text 0,228 h=83 c=000000 next\n");  // the second line's top is at 166
}

TEST_F(PrinterDriverTest, TheLineThatWouldEndBelowThePageStartsTheNextPage) {
  Text(u"first");
  device_.NewLine();
  device_.SetRow(59);  // the last row that fits: the next line is drawn there
  Text(u"last");
  device_.NewLine();
  EXPECT_EQ(device_.GetRow(), 60);
  Text(u"over");
  device_.NewLine();
  EXPECT_EQ(device_.GetRow(), 1);
  const std::string log = Log();
  EXPECT_NE(log.find("text 0,5975 h=100 c=000000 last\nendpage\nstartpage\ntext 0,75 h=100 c=000000 over\n"),
            std::string::npos)
      << log;
}

TEST_F(PrinterDriverTest, SettingsThatNeedANewPage) {
  Text(u"x");
  device_.NewLine();
  EXPECT_THROW(device_.SetOrientation(2), RuntimeError);  // 250: output started on the page
  EXPECT_THROW(device_.SetPrintQuality(1), RuntimeError);  // 249
  device_.SetPitch(1);  // a pitch may change anywhere
  device_.EjectPage();
  Log();
  ThePrinter().orientation = 2;
  device_.SetOrientation(2);  // between pages: the next page is landscape
  Text(u"y");
  device_.NewLine();
  EXPECT_EQ(Log(), "landscape\nstartpage\ntext 0,75 h=100 c=000000 y\n");

  try {
    device_.SetOrientation(1);
    FAIL() << "no error";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number, 250);
  }
}

TEST_F(PrinterDriverTest, TheSystemPrintersAnnouncementsAreApplied) {
  ThePrinter().pitch = 1;
  ThePrinter().pageLength = 30;
  AnnouncePrinterChange(kPrinterSettingsChanged);
  EXPECT_EQ(device_.ColumnWidth(), 50);
  EXPECT_EQ(device_.PageHeight(), 3000);
  ThePrinter().pitch = 2;
  AnnouncePrinterChange(2);  // not a change of the settings
  EXPECT_EQ(device_.ColumnWidth(), 50);
  // A page shorter than the current position ends the page.
  Text(u"x");
  device_.NewLine();
  device_.SetRow(20);
  Log();
  device_.SetPageLength(10);
  EXPECT_EQ(Log(), "endpage\nstartpage\n");
  EXPECT_EQ(device_.GetRow(), 0);
}

TEST_F(PrinterDriverTest, APitchChangeMakesANewFontForTheSameRecord) {
  const OutputAttributes plain;
  HDC dc = device_.Dc();
  device_.SelectFont(plain);
  HGDIOBJ first = GetCurrentObject(dc, OBJ_FONT);
  device_.SelectFont(plain);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), first);  // nothing changed: the same font
  device_.SetPitch(2);
  device_.SelectFont(plain);
  EXPECT_NE(GetCurrentObject(dc, OBJ_FONT), first);
}

TEST_F(PrinterDriverTest, ADriverThatCannotBeOpenedLeavesThePreviousPrinter) {
  EXPECT_EQ(device_.SetPrinter(u"NOPE", u"Nobody"), 0);
  EXPECT_EQ(device_.DriverName(), u"TEST");
  EXPECT_EQ(device_.IsReady(), 1);
  Text(u"still");
  EXPECT_EQ(device_.NewLine(), 1);
  EXPECT_NE(Log().find("still"), std::string::npos);
  EXPECT_EQ(device_.SetPrinterAndName(u"NOPE", u"Nobody", u"other.prn"), 0);
  EXPECT_EQ(device_.Name(), u"");
}

TEST_F(PrinterDriverTest, LineGraphicsAtTheBaseline) {
  const struct {
    uint8_t style, lineGraphic;
    const char* lines;  // w = 50, h = 100, baseline 75
  } cases[] = {
      {0x80, 0x00, "line 0,75 250,75\n"},
      {0x80, 0x02, "line 0,75 250,75\nline 0,-25 250,-25\n"},
      {0x80, 0x04, "line 0,-25 250,-25\n"},
      {0x00, 0x09, "line 50,175 50,-125\n"},
      {0x00, 0x0B, "line 50,175 50,-125\nline 0,75 0,-25\n"},
      {0x00, 0x03, "line 0,175 0,-125\nline 50,75 50,-25\n"},
  };
  for (const auto& c : cases) {
    OutputAttributes a;
    a.style = c.style;
    a.lineGraphic = c.lineGraphic;
    device_.SetRow(0);
    Text(u"=====", a);
    Log();
    device_.CarriageReturn();
    device_.NewLine();
    std::string log = Log();
    EXPECT_EQ(log.substr(log.find("line")), c.lines) << int(c.style) << " " << int(c.lineGraphic);
  }
}

TEST_F(PrinterDriverTest, RawCodesPassOnlyWhereThePrinterTakesThem) {
  device_.WriteRaw("A\f\x1b" "B", 4);
  Text(u"text");
  device_.NewLine();
  EXPECT_EQ(Log(), "startdoc\nstartpage\ntext 0,75 h=100 c=000000 text\n");  // dropped, the rest prints

  device_.Close(1);
  options_.takesRaw = true;
  device_.Open();
  Log();
  device_.WriteRaw("A\f", 2);
  device_.NewLine();
  EXPECT_EQ(Log(), "startdoc\nstartpage\nraw 02 00 41 0C\n");
}

unsigned ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const RuntimeError& e) {
    return e.number;
  }
  return 0;
}

// A page or document that cannot be written raises its error once (29 for
// a full disk); the printer is then not ready and takes no more output
// without another error until it is opened again.
TEST_F(PrinterDriverTest, AFailedPageLeavesThePrinterNotReady) {
  device_.Close(1);
  options_.failStartPage = true;
  device_.Open();
  EXPECT_NE(ErrorOf([&] { Text(u"x"); }), 0u);
  EXPECT_EQ(device_.IsReady(), 0);
  EXPECT_EQ(ErrorOf([&] { EXPECT_EQ(device_.NewLine(), 0); }), 0u);
  EXPECT_EQ(ErrorOf([&] { EXPECT_EQ(device_.EjectPage(), 0); }), 0u);
  device_.Close(1);
  EXPECT_EQ(device_.IsReady(), 1);  // until it is opened again

  options_.failStartPage = false;
  options_.failEndPage = true;
  device_.Open();
  Text(u"x");
  EXPECT_EQ(ErrorOf([&] { device_.EjectPage(); }), 29u);
  EXPECT_EQ(device_.IsReady(), 0);
  EXPECT_EQ(ErrorOf([&] { Text(u"y"); }), 0u);
  EXPECT_EQ(ErrorOf([&] { device_.Close(0); }), 0u);  // said once already

  // A document that fails at its end: the loud close raises it once the
  // device is closed, the quiet one only drops it.
  options_.failEndPage = false;
  options_.failEndDoc = true;
  for (const int quiet : {0, 1}) {
    device_.Open();
    Text(u"x");
    EXPECT_EQ(ErrorOf([&] { device_.Close(quiet); }), quiet ? 0u : 29u) << quiet;
    EXPECT_EQ(device_.IsReady(), 1);
  }
}

TEST_F(PrinterDriverTest, SayAtDrawsOutsideTheLine) {
  Text(u"pending");
  EXPECT_EQ(device_.SayAt(3, 4, u"ab\ncd", 5), 1);
  EXPECT_EQ(Log(),
            "startdoc\nstartpage\n"
            "text 0,75 h=100 c=000000 pending\n"  // flushed first
            "text 240,300 h=100 c=000000 ab\n"
            "text 300,400 h=100 c=000000 cd\n");  // the line feed keeps the whole column
}

TEST_F(PrinterDriverTest, ItemsAreLaidOutInDeviceUnits) {
  const struct {
    const char16_t* text;
    double width;
    uint32_t flags;
    int consumed;
    const char* drawn;  // 50 units a character, 60 a column
  } cases[] = {
      {u"ab", 10, 0, 2, "text 0,75 h=100 c=000000 ab\n"},
      {u"ab", 10, kOutputAlignRight, 2, "text 500,75 h=100 c=000000 ab\n"},
      {u"ab", 10, kOutputAlignCentre, 2, "text 250,75 h=100 c=000000 ab\n"},
      {u"hello world", 8, 0, 6, "text 0,75 h=100 c=000000 hello\n"},  // 480 units hold 9 characters
      // A tab inside the field moves to the next tab stop, the line going on.
      {u"a\tb", 20, 0, 3, "text 0,75 h=100 c=000000 a\ntext 480,75 h=100 c=000000 b\n"},
  };
  for (const auto& c : cases) {
    OutputItem item;
    item.text = c.text;
    item.length = static_cast<uint32_t>(std::u16string_view(c.text).size());
    item.width = c.width;
    item.flags = c.flags;
    Log();
    EXPECT_EQ(device_.PutItem(item), c.consumed);
    device_.SetRow(0);
    device_.NewLine();
    std::string log = Log();
    EXPECT_EQ(log.substr(log.find("text")), c.drawn);
    device_.EjectPage();
  }
}

// Copies are recorded into a file of the temporary folder, chosen here.
class PrinterCopiesTest : public PrinterDriverTest {
 protected:
  void SetUp() override {
    PrinterDriverTest::SetUp();
    SetTemporaryFolderName(temp_.path().u16string());
  }
  void TearDown() override {
    SetTemporaryFolderName(u"");
    PrinterDriverTest::TearDown();
  }
  std::vector<std::filesystem::path> Files() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(temp_.path())) files.push_back(entry.path());
    return files;
  }
  testing::TestFolder temp_;
};

TEST_F(PrinterCopiesTest, EveryCopyIsPagedLikeTheJobPrintedOnce) {
  device_.BeginCopies();
  Text(u"one");
  device_.NewLine();
  device_.EjectPage();
  device_.SetColumn(4);
  device_.LineFeed();  // down one line, the column kept
  Text(u"two");
  device_.NewLine();
  EXPECT_EQ(device_.SayAt(1, 1, u"no", 2), 0);  // nothing is drawn while recording
  device_.EjectPage();
  EXPECT_EQ(Log(), "");
  EXPECT_EQ(Files().size(), 1u);
  EXPECT_EQ(device_.EndCopies(3), 1);
  std::string copy =
      "startpage\ntext 0,75 h=100 c=000000 one\nendpage\n"
      "startpage\ntext 240,175 h=100 c=000000 two\nendpage\n";
  EXPECT_EQ(Log(), "startdoc\n" + copy + copy + copy);
  EXPECT_TRUE(Files().empty());

  device_.BeginCopies();
  Text(u"once");
  device_.NewLine();
  EXPECT_EQ(device_.EndCopies(1), 1);
  EXPECT_EQ(Log(), "startpage\ntext 0,75 h=100 c=000000 once\n");
}

TEST_F(PrinterCopiesTest, TheRecordingFileAndItsCancellation) {
  device_.BeginCopies();
  const std::vector<std::filesystem::path> files = Files();
  ASSERT_EQ(files.size(), 1u);
  OutputAttributes a;
  a.font = 0x01020304;
  a.style = 0x05;
  a.lineGraphic = 0x06;
  a.colourPair = 0x0708;
  a.rawMark = 0;
  device_.PutText(u"ab", 2, 0x40, &a);
  device_.SetRow(2.5);
  EXPECT_EQ(testing::Bytes(files[0]), std::string("\x04\x77\0\0\x18\0\0\0\x04\0\0\0a\0b\0\x40\0\0\0"
                                                  "\x04\x03\x02\x01\x05\x06\x08\x07\0\0\0\0"
                                                  "\x06\x77\0\0\x08\0\0\0\0\0\0\0\0\0\x04\x40",
                                                  32 + 16));
  device_.CancelCopies();
  EXPECT_TRUE(Files().empty());
  device_.NewLine();
  EXPECT_EQ(Log().find("text"), std::string::npos);  // nothing was printed
  device_.BeginCopies();
  device_.Close(1);  // closing while recording leaves no file either
  EXPECT_TRUE(Files().empty());
}

TEST_F(PrinterDriverTest, DeviceVariablesGetPrintersAndKeepThemOnFailure) {
  DeviceVariable variable;
  EXPECT_EQ(GetPrinterReady(variable), 0);  // no printer to open
  // This host has no network: a network printer raises 196, nothing is made.
  EXPECT_EQ(ErrorOf([&] { CreatePrinterDriverOnPort(variable, u"TEST", u"Laser", u"\\\\srv\\laser", u"\\\\SRV\\LASER"); }),
            196u);
  EXPECT_FALSE(variable);
  EXPECT_EQ(ErrorOf([&] { CreatePrinterDriverForDevice(variable, u"NOPE", u"Nobody", nullptr); }), 20u);
  EXPECT_FALSE(variable);

  CreatePrinterDriverForDevice(variable, u"TEST", u"First", u"out.prn");
  ASSERT_TRUE(variable);
  EXPECT_EQ(GetPrinterDeviceText(variable, 3), u"out");
  EXPECT_EQ(GetPrinterReady(variable), 1);
  EXPECT_EQ(ErrorOf([&] { SetPrinterDriverDeviceNamed(variable, u"NOPE", u"Nobody", nullptr); }), 266u);
  std::u16string driver, device;
  GetPrintDriverDevice(variable, driver, 259, device, 259);
  EXPECT_EQ(driver + u"," + device, u"TEST,First");  // the previous printer kept
  ThePrinter().pageLength = 0;
  SetPrinterDriverDeviceNamed(variable, u"TEST", u"Second", nullptr);
  GetPrintDriverDevice(variable, driver, 2, device, 259);
  EXPECT_EQ(driver + u"," + device, u"TE,Second");
  EXPECT_EQ(ThePrinter().pageLength, 60);

  // A new left offset moves the printer column with it.
  MoveLeftOffset(3);
  ShiftPrinterColumn(variable, 3);
  EXPECT_EQ(variable->GetColumn(), 0);
  MoveLeftOffset(-3);
  ClosePrinterDevice(variable);
  EXPECT_TRUE(variable);  // closed, still held
}

// The real PDF printer, checked with poppler's tools.
TEST(PrinterDriverPdf, TwoPagesIntoANamedFile) {
  if (std::system("command -v pdftotext >/dev/null 2>&1 && command -v pdfinfo >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "poppler-utils are not installed";
  testing::TestFolder folder;
  TempRegistry registry("vorn-printer-pdf");
  setenv("VORN_WINDOWS_DIR", folder.path().c_str(), 1);
  const std::filesystem::path pdf = folder.path() / "out.pdf";
  {
    CPrinterPrintDriver device;
    device.SetDeviceName(pdf.u16string().c_str());
    device.Open();
    EXPECT_EQ(device.DriverName(), u"PDFDRV");
    const OutputAttributes plain;
    device.PutText(u"Hello", 5, 0, &plain);
    device.NewLine();
    device.EjectPage();
    device.PutText(u"Page two", 8, 0, &plain);
    OutputAttributes bold;
    bold.style = 0x01;
    device.PutText(u" bold", 5, 0, &bold);
    device.NewLine();
    device.Close(0);
    EXPECT_EQ(device.IsReady(), 1);
  }
  {
    // Without a file name the document goes to the spool folder under its title.
    CPrinterPrintDriver device;
    device.Open();
    device.PutText(u"spooled", 7, 0, nullptr);
    device.Close(0);
  }
  bool spooled = false;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path() / "spool"))
    spooled = spooled || entry.path().filename().string().rfind("VORN", 0) == 0;
  EXPECT_TRUE(spooled);
  unsetenv("VORN_WINDOWS_DIR");
  const std::string info = folder.path() / "info.txt", text = folder.path() / "text.txt";
  ASSERT_EQ(std::system(("pdfinfo '" + pdf.string() + "' > '" + info + "'").c_str()), 0);
  const std::string pdfInfo = testing::Bytes(info);
  EXPECT_TRUE(std::regex_search(pdfInfo, std::regex("Pages: +2\n"))) << pdfInfo;
  EXPECT_NE(pdfInfo.find("612 x 792 pts"), std::string::npos) << pdfInfo;
  ASSERT_EQ(std::system(("pdftotext -layout '" + pdf.string() + "' '" + text + "'").c_str()), 0);
  const std::string pages = testing::Bytes(text);
  const size_t feed = pages.find('\f');
  ASSERT_NE(feed, std::string::npos);
  EXPECT_NE(pages.substr(0, feed).find("Hello"), std::string::npos) << pages;
  EXPECT_NE(pages.substr(feed).find("Page two bold"), std::string::npos) << pages;
  const std::string fonts = folder.path() / "fonts.txt";
  if (std::system(("pdffonts '" + pdf.string() + "' > '" + fonts + "' 2>/dev/null").c_str()) == 0) {
    const std::string list = testing::Bytes(fonts);
    EXPECT_NE(list.find("Bold"), std::string::npos) << list;  // a bold face beside the regular one
  }
}

}  // namespace
}  // namespace vorn
