// The built-in PDF printer: its records, device mode and capabilities, its
// place in WIN.INI and the registry, the printer context and the documents
// it writes (read back with poppler's tools, skipped when they are missing),
// aborts, bad input, and the print and page-setup dialogs; the text printer
// beside it, whose pages are lines of text with printer codes passed through.
#include "host/os/network_connections.h"
#include "host/os/printing.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "host/os/common_dialog_errors.h"
#include "host/os/dialogs.h"
#include "host/os/errors.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/global_memory.h"
#include "host/os/modal_answers.h"
#include "host/os/paths.h"
#include "host/os/profile.h"
#include "host/os/registry.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"
#include "tests/temp_registry.h"
#include "tests/run_tool.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

using testing_tools::HaveTool;
using testing_tools::RunTool;

// Returns the whole file as raw bytes. A file that cannot be opened gives an empty string, so a
// missing file shows up as a failed comparison in the caller.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Gives each test an empty folder for its output and a Windows folder of its own inside it. The
// environment variable and the queue of dialog answers outlive the fixture object, so both are
// reset in TearDown.
class PrintingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("vorn-print-" + std::to_string(::getpid()));
    // Clears what a killed run with the same process id may have left; the tests compare whole
    // folder listings, so a stray file would fail them.
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "windows");
    // Must be set before a test touches the profile: WIN.INI is then written in this folder, where
    // the tests read it.
    setenv("VORN_WINDOWS_DIR", (folder_ / "windows").c_str(), 1);
    // An answer a test did not use up would otherwise be taken by the next test's first dialog.
    ClearModalAnswers();
  }
  void TearDown() override {
    ClearModalAnswers();
    unsetenv("VORN_WINDOWS_DIR");
    fs::remove_all(folder_);
  }
  // Returns by value: a caller that stores c_str() in a DOCINFOW has to keep the string in a
  // variable for as long as the record is used.
  std::u16string WindowsName(const fs::path& p) { return HostToWindowsPath(p.string()); }
  // The names in a folder (temporary files included).
  std::vector<std::string> Listing(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    // A directory iterator promises no order, so sorting makes the lists comparable. Folders are
    // listed as well, which is why "windows" appears in the expected lists.
    std::sort(names.begin(), names.end());
    return names;
  }
  // Without a mode the context has the printer's defaults: Letter, upright, 300 dots per inch.
  HDC Printer(const DEVMODEW* mode = nullptr) { return CreateDCW(u"PDFDRV", u"PDF", nullptr, mode); }
  // A document of two pages: a black square of 300 dots at (0, 0), then "Page 2".
  int WriteTwoPages(HDC hdc, const std::u16string& output) {
    // An empty output becomes a null pointer, which means no file name was given.
    DOCINFOW doc{sizeof(DOCINFOW), u"Two pages", output.empty() ? nullptr : output.c_str(), nullptr, 0};
    // These are EXPECT checks because GoogleTest's ASSERT macros return without a value and so do
    // not compile in a function that returns int.
    EXPECT_GT(StartDocW(hdc, &doc), 0);
    EXPECT_GT(StartPage(hdc), 0);
    SelectObject(hdc, GetStockObject(BLACK_BRUSH));
    Rectangle(hdc, 0, 0, 300, 300);
    EXPECT_GT(EndPage(hdc), 0);
    EXPECT_GT(StartPage(hdc), 0);
    // A negative height asks for the character height: 50 dots at 300 per inch are 12 points.
    HFONT font = CreateFontW(-50, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, u"DejaVu Sans");
    HGDIOBJ old = SelectObject(hdc, font);
    TextOutW(hdc, 100, 100, u"Page 2", 6);
    // The font has to leave the context before it is deleted.
    SelectObject(hdc, old);
    DeleteObject(font);
    // If the second page fails, its error is returned and EndDoc is not called, so the caller can
    // see what the failure did to the job.
    const int page = EndPage(hdc);
    return page > 0 ? EndDoc(hdc) : page;
  }
  fs::path folder_;
};

// Turns a null pointer into visible text, so a missing field fails a comparison instead of
// crashing the test.
std::u16string Text(LPCWSTR s) { return s ? std::u16string(s) : u"(null)"; }

TEST_F(PrintingTest, PrinterRecordsPointIntoTheCallersBufferAfterTheRecord) {
  // Starting at 7 proves that the failing call itself writes the 0.
  DWORD needed = 0, returned = 7;
  EXPECT_FALSE(EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 2, nullptr, 0, &needed, &returned));
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(returned, 0u);
  ASSERT_GT(needed, sizeof(PRINTER_INFO_2W) + kPrinterDevModeSize);
  // One byte short: refused, and nothing written.
  std::vector<BYTE> buffer(needed + 16, 0xAB);
  // The size passed is one less than the call asked for. The failed call stores the full size in
  // needed again, and the next call relies on it.
  EXPECT_FALSE(EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 2, buffer.data(), needed - 1, &needed, &returned));
  EXPECT_TRUE(std::all_of(buffer.begin(), buffer.end(), [](BYTE b) { return b == 0xAB; }));
  ASSERT_TRUE(EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 2, buffer.data(), needed, &needed, &returned));
  ASSERT_EQ(returned, 2u);  // the PDF printer, the default, then the text printer
  const auto* r = reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data());
  // The fixed records come first as an array; strings and device modes follow after the last
  // record, not after each one.
  const BYTE* after = buffer.data() + 2 * sizeof(PRINTER_INFO_2W);
  // Each pointer must lie between the end of the second record and the reported size, so the
  // caller can free or copy the buffer as one block.
  for (const void* p : {static_cast<const void*>(r->pPrinterName), static_cast<const void*>(r->pDriverName),
                        static_cast<const void*>(r->pPortName), static_cast<const void*>(r->pDevMode)}) {
    EXPECT_GE(static_cast<const BYTE*>(p), after);
    EXPECT_LT(static_cast<const BYTE*>(p), buffer.data() + needed);
  }
  EXPECT_EQ(Text(r->pPrinterName), u"PDF");
  EXPECT_EQ(Text(r->pDriverName), u"PDF");  // the driver is named like its printer
  EXPECT_EQ(Text(r->pPortName), u"FILE:");
  EXPECT_EQ(r->pDevMode->dmSize, kPrinterDevModeSize);
  EXPECT_TRUE(r->Attributes & PRINTER_ATTRIBUTE_DEFAULT);
  EXPECT_EQ(Text(r[1].pPrinterName), u"Text");
  EXPECT_EQ(Text(r[1].pPortName), u"FILE:");
  EXPECT_FALSE(r[1].Attributes & PRINTER_ATTRIBUTE_DEFAULT);
  // The 16 spare bytes behind the reported size still hold the fill, so nothing was written past
  // it.
  EXPECT_TRUE(std::all_of(buffer.begin() + needed, buffer.end(), [](BYTE b) { return b == 0xAB; }));

  // The other levels, through an open printer too.
  HANDLE printer = nullptr;
  // Opened in lower case: printer names match without regard to case.
  ASSERT_TRUE(OpenPrinterW(u"pdf", &printer, nullptr));
  for (DWORD level : {1u, 4u, 5u}) {
    BYTE record[512];
    ASSERT_TRUE(GetPrinterW(printer, level, record, sizeof record, &needed)) << level;
    // The name sits in a different record type at each level, so the cast has to follow the level
    // asked for.
    LPCWSTR name = level == 1 ? reinterpret_cast<PRINTER_INFO_1W*>(record)->pName
                   : level == 4 ? reinterpret_cast<PRINTER_INFO_4W*>(record)->pPrinterName
                                : reinterpret_cast<PRINTER_INFO_5W*>(record)->pPrinterName;
    EXPECT_EQ(Text(name), u"PDF") << level;
  }
  BYTE small[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_FALSE(GetPrinterW(printer, 2, small, sizeof small, &needed));
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(small[7], 8) << "left as it was";
  // A level that is not offered is reported as such even with no buffer, so it is not mistaken for
  // a size query.
  EXPECT_FALSE(GetPrinterW(printer, 3, nullptr, 0, &needed));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_LEVEL);
  // The open printer's driver record: its path's file name is the module name.
  BYTE driver[512];
  ASSERT_TRUE(GetPrinterDriverW(printer, nullptr, 2, driver, sizeof driver, &needed));
  EXPECT_EQ(Text(reinterpret_cast<DRIVER_INFO_2W*>(driver)->pName), u"PDF");
  const std::u16string path = Text(reinterpret_cast<DRIVER_INFO_2W*>(driver)->pDriverPath);
  // Without a separator find_last_of gives npos, and npos + 1 wraps to 0, so the whole string is
  // kept.
  const std::u16string file = path.substr(path.find_last_of(u"\\/:") + 1);
  EXPECT_EQ(file.substr(0, file.find(u'.')), u"PDFDRV");
  EXPECT_FALSE(GetPrinterDriverW(printer, nullptr, 3, driver, sizeof driver, &needed));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_LEVEL);
  EXPECT_TRUE(ClosePrinter(printer));
  // Closing ends the handle for good: both a further query and a second close fail.
  EXPECT_FALSE(GetPrinterDriverW(printer, nullptr, 2, driver, sizeof driver, &needed));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_FALSE(ClosePrinter(printer));
  // The call returns the mode it replaces, so the pair proves the value is kept and also puts 0
  // back.
  EXPECT_EQ(SetErrorMode(1), 0u);
  EXPECT_EQ(SetErrorMode(0), 1u);
  // The printer's driver, named like the devices entry's driver part.
  BYTE drivers[512];
  // Each driver record is followed by another in the same array, hence the index 1 for the text
  // printer below.
  ASSERT_TRUE(EnumPrinterDriversW(nullptr, nullptr, 2, drivers, sizeof drivers, &needed, &returned));
  ASSERT_EQ(returned, 2u);
  EXPECT_EQ(Text(reinterpret_cast<DRIVER_INFO_2W*>(drivers)->pName), u"PDF");
  // The text printer's driver: named like its printer, its module "TTY".
  EXPECT_EQ(Text(reinterpret_cast<DRIVER_INFO_2W*>(drivers)[1].pName), u"Text");
  EXPECT_EQ(Text(reinterpret_cast<DRIVER_INFO_2W*>(drivers)[1].pDriverPath), u"TTY.DRV");
  EXPECT_FALSE(OpenPrinterW(u"Laser", &printer, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PRINTER_NAME);
}

TEST_F(PrintingTest, DeviceModeAndCapabilities) {
  // With no mode flags the call answers the size of the device mode a caller must allocate.
  EXPECT_EQ(DocumentPropertiesW(nullptr, nullptr, u"PDF", nullptr, nullptr, 0), 212);
  EXPECT_EQ(DocumentPropertiesW(nullptr, nullptr, u"Laser", nullptr, nullptr, 0), -1);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PRINTER_NAME);
  // A4 is taken; an unknown paper keeps the other fields and prints on Letter.
  struct Case {
    short paper, expected;
  } cases[] = {{DMPAPER_A4, DMPAPER_A4}, {77, DMPAPER_LETTER}};
  for (const Case& c : cases) {
    DEVMODEW in{};
    in.dmSize = kPrinterDevModeSize;
    // dmFields names the members that count; a value set without its bit would not be a request.
    in.dmFields = DM_PAPERSIZE | DM_COPIES | DM_ORIENTATION;
    in.dmPaperSize = c.paper;
    in.dmCopies = 3;
    in.dmOrientation = DMORIENT_LANDSCAPE;
    // Eight spare bytes of 0xCD behind the record reveal a write past its end.
    std::vector<BYTE> out(kPrinterDevModeSize + 8, 0xCD);
    auto* mode = reinterpret_cast<DEVMODEW*>(out.data());
    EXPECT_EQ(DocumentPropertiesW(nullptr, nullptr, u"PDF", mode, &in, DM_IN_BUFFER | DM_OUT_BUFFER), 1);
    EXPECT_EQ(mode->dmPaperSize, c.expected);
    EXPECT_EQ(mode->dmCopies, 3);
    EXPECT_EQ(mode->dmOrientation, DMORIENT_LANDSCAPE);
    EXPECT_EQ(std::u16string(mode->dmDeviceName), u"PDF");
    EXPECT_EQ(out[kPrinterDevModeSize], 0xCD) << "nothing past the record";
  }
  // Prompting runs the setup dialog; a cancel keeps the caller's record.
  DEVMODEW prompted{};
  // Answers are queued before the call because the dialog takes them while it runs. This one sets
  // control 1137 to A4 and closes with OK.
  PushModalAnswer(u"dialog 1 1137=A4");
  EXPECT_EQ(DocumentPropertiesW(nullptr, nullptr, u"PDF", &prompted, nullptr, DM_IN_PROMPT | DM_OUT_BUFFER), IDOK);
  EXPECT_EQ(prompted.dmPaperSize, DMPAPER_A4);
  // The record already holds A4 from the call before, so a cancel that overwrote it would show.
  PushModalAnswer(u"cancel");
  EXPECT_EQ(DocumentPropertiesW(nullptr, nullptr, u"PDF", &prompted, nullptr, DM_IN_PROMPT | DM_OUT_BUFFER), IDCANCEL);
  EXPECT_EQ(prompted.dmPaperSize, DMPAPER_A4);
  WORD papers[4] = {};
  // A null output asks for the count alone; the second call then fills one WORD for each paper.
  EXPECT_EQ(DeviceCapabilitiesW(u"PDF", u"FILE:", DC_PAPERS, nullptr, nullptr), 2);
  EXPECT_EQ(DeviceCapabilitiesW(u"PDF", u"FILE:", DC_PAPERS, reinterpret_cast<LPWSTR>(papers), nullptr), 2);
  EXPECT_EQ(papers[0], 1);
  EXPECT_EQ(papers[1], 9);
  char16_t names[2][64];
  // The fill leaves no zero in the buffer, so the terminators found below must come from the call.
  // Each name has a slot of 64 characters.
  std::fill_n(&names[0][0], 128, u'x');
  EXPECT_EQ(DeviceCapabilitiesW(u"PDF", u"FILE:", DC_PAPERNAMES, &names[0][0], nullptr), 2);
  EXPECT_EQ(std::u16string(names[0]), u"Letter");
  EXPECT_EQ(std::u16string(names[1]), u"A4");
  POINT sizes[2];
  EXPECT_EQ(DeviceCapabilitiesW(u"PDF", u"FILE:", DC_PAPERSIZE, reinterpret_cast<LPWSTR>(sizes), nullptr), 2);
  // Sizes are in tenths of a millimetre: 2100 by 2970 is 210 by 297 mm.
  EXPECT_EQ(sizes[1].x, 2100);
  EXPECT_EQ(sizes[1].y, 2970);
  EXPECT_EQ(DeviceCapabilitiesW(u"PDF", u"FILE:", DC_BINS, nullptr, nullptr), 1);
  // The answer is the angle between upright and landscape, in degrees.
  EXPECT_EQ(DeviceCapabilitiesW(u"PDF", u"FILE:", DC_ORIENTATION, nullptr, nullptr), 90);
  EXPECT_EQ(DeviceCapabilitiesW(u"Laser", u"LPT1:", DC_PAPERS, nullptr, nullptr), -1);
}

TEST_F(PrintingTest, ProfileAndRegistryNameTheDefaultPrinter) {
  TempRegistry registry("vorn-print-reg");
  char16_t buffer[128];
  DWORD n = GetProfileStringW(u"windows", u"device", u"", buffer, 128);
  // The entry reads printer, driver, port; the "devices" entry below has the printer as its key
  // and so holds just the last two parts.
  EXPECT_EQ(std::u16string(buffer, n), u"PDF,PDFDRV,FILE:");
  n = GetProfileStringW(u"devices", u"PDF", u"", buffer, 128);
  EXPECT_EQ(std::u16string(buffer, n), u"PDFDRV,FILE:");
  n = GetProfileStringW(u"devices", nullptr, u"", buffer, 128);
  // A null key lists the key names, each closed by a zero: 4 + 5 = 9 characters. The explicit
  // length is needed because a plain literal would end at the first zero.
  EXPECT_EQ(std::u16string(buffer, n), std::u16string(u"PDF\0Text\0", 9));
  n = GetProfileStringW(u"devices", u"Text", u"", buffer, 128);
  EXPECT_EQ(std::u16string(buffer, n), u"TTY,FILE:");
  // A program's own entry beside them keeps them, and they are written too.
  EXPECT_TRUE(WriteProfileStringW(u"windows", u"Beep", u"yes"));
  n = GetProfileStringW(u"windows", u"device", u"", buffer, 128);
  EXPECT_EQ(std::u16string(buffer, n), u"PDF,PDFDRV,FILE:");
  // Writing an unrelated entry must put the printer's entry in the file too, or a program that
  // reads WIN.INI directly would not find it.
  EXPECT_NE(ReadFile(folder_ / "windows" / "WIN.INI").find("device=PDF,PDFDRV,FILE:"), std::string::npos);
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"System\\CurrentControlSet\\Control\\Print\\Printers", 0, KEY_READ, &key),
            0);
  // The registry counts bytes, not characters, so the size is that of the whole array: 256.
  DWORD size = sizeof buffer, type = 0;
  ASSERT_EQ(RegQueryValueExW(key, u"Default", nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size), 0);
  EXPECT_EQ(std::u16string(buffer), u"PDF");
  RegCloseKey(key);
}

// The text printer: a page of text cells, 10 units a column and 20 a line.
TEST_F(PrintingTest, TextPrinterWritesLinesOfTextAndPassesCodesThrough) {
  HDC hdc = CreateDCW(u"TTY", u"Text", nullptr, nullptr);
  ASSERT_NE(hdc, nullptr);
  // With cells of 10 by 20 units this is 10 columns and 6 lines an inch, so Letter gives 8.5 x 10
  // = 85 columns and 11 x 6 = 66 lines.
  EXPECT_EQ(GetDeviceCaps(hdc, LOGPIXELSX), 100);
  EXPECT_EQ(GetDeviceCaps(hdc, LOGPIXELSY), 120);
  EXPECT_EQ(GetDeviceCaps(hdc, HORZRES), 850);   // 85 columns of Letter
  EXPECT_EQ(GetDeviceCaps(hdc, VERTRES), 1320);  // 66 lines
  TEXTMETRICW metrics{};
  GetTextMetricsW(hdc, &metrics);
  EXPECT_EQ(metrics.tmHeight, 20);
  EXPECT_EQ(metrics.tmAveCharWidth, 10);
  // The query takes the number of the escape as a 2-byte value, hence the variable and the length
  // 2.
  const uint16_t asked = PASSTHROUGH;
  EXPECT_GT(Escape(hdc, QUERYESCSUPPORT, 2, reinterpret_cast<const char*>(&asked), nullptr), 0);

  const fs::path file = folder_ / "page.prn";
  const std::u16string output = WindowsName(file);
  DOCINFOW doc{sizeof(DOCINFOW), u"Text job", output.c_str(), nullptr, 0};
  ASSERT_GT(StartDocW(hdc, &doc), 0);
  ASSERT_GT(StartPage(hdc), 0);
  const char codes[] = {3, 0, 0x1B, 'E', 0x0C};  // count 3, then the bytes
  // Five bytes go in, but the answer counts the 3 that follow the length word.
  EXPECT_EQ(Escape(hdc, PASSTHROUGH, sizeof codes, codes, nullptr), 3);
  SetTextAlign(hdc, TA_BASELINE);
  // The baseline at 35 falls in the cell from 20 to 39, so the text belongs to row 1. U+00E9 comes
  // out as the single byte E9.
  TextOutW(hdc, 20, 20 + 15, u"b\u00e9", 2);  // row 1, column 2 (baseline below the cell's top)
  SetTextAlign(hdc, TA_TOP);
  TextOutW(hdc, 0, 60, u"x", 1);               // row 3
  TextOutW(hdc, 50, 60, u"yz", 2);             // the same row, column 5
  // 840 / 10 is column 84, the last of 0 to 84, so "!" is printed and "cut" is dropped.
  TextOutW(hdc, 840, 60, u"!cut", 4);          // column 84, the last: the rest is past the edge
  // Coordinates this large must be clipped; arithmetic that wrapped round could put the text back
  // on the page.
  TextOutW(hdc, 2000000000, 60, u"far", 3);    // nothing, as below the page
  TextOutW(hdc, 0, 1320, u"low", 3);
  TextOutW(hdc, 0, -2000000000, u"up", 2);     // above the page: the top line
  MoveToEx(hdc, 0, 0, nullptr);
  LineTo(hdc, 100, 0);                         // lines draw nothing
  ASSERT_GT(EndPage(hdc), 0);
  ASSERT_GT(StartPage(hdc), 0);
  TextOutW(hdc, 0, 0, u"2", 1);
  ASSERT_GT(EndDoc(hdc), 0);  // ends the started page
  // The codes come first, then "up" on row 0, two spaces and the text on row 1, an empty row 2,
  // and row 3. There yz ends in column 6, so 77 spaces fill columns 7 to 83 before "!". The form
  // feed follows the last used row directly. The literal is split after \x1B because the E would
  // otherwise be read as another hex digit.
  EXPECT_EQ(ReadFile(file), std::string("\x1B" "E\x0C" "up\r\n  b\xE9\r\n\r\nx    yz" + std::string(77, ' ') + "!\f2\f"));
  // Listing the folder shows that no temporary file stays beside the finished one.
  EXPECT_EQ(Listing(folder_), (std::vector<std::string>{"page.prn", "windows"}));

  // Landscape turns the page: 110 columns, 51 lines.
  DEVMODEW mode{};
  mode.dmSize = kPrinterDevModeSize;
  mode.dmFields = DM_ORIENTATION;
  mode.dmOrientation = DMORIENT_LANDSCAPE;
  // The same handle comes back, so the caller can go on using hdc. The turned page is 11 inches of
  // 100 units by 8.5 inches of 120.
  ASSERT_EQ(ResetDCW(hdc, &mode), hdc);
  EXPECT_EQ(GetDeviceCaps(hdc, HORZRES), 1100);
  EXPECT_EQ(GetDeviceCaps(hdc, VERTRES), 1020);

  // Without an output file, or to a port, the document is a spool file
  // named after it; an aborted one leaves nothing.
  DOCINFOW spooled{sizeof(DOCINFOW), u"Report", u"LPT1:", nullptr, 0};
  ASSERT_GT(StartDocW(hdc, &spooled), 0);
  ASSERT_GT(StartPage(hdc), 0);
  TextOutW(hdc, 0, 0, u"s", 1);
  ASSERT_GT(EndDoc(hdc), 0);
  EXPECT_EQ(ReadFile(fs::path(PrintSpoolFolder()) / "Report.prn"), "s\f");
  // AbortsLeaveNoFile expects the spool folder to hold its own document alone, so this one is not
  // left there.
  fs::remove(fs::path(PrintSpoolFolder()) / "Report.prn");
  DOCINFOW aborted{sizeof(DOCINFOW), u"Gone", output.c_str(), nullptr, 0};
  // The finished page.prn has to go first; otherwise the listing below could not show that the
  // aborted job left nothing.
  fs::remove(file);
  ASSERT_GT(StartDocW(hdc, &aborted), 0);
  ASSERT_GT(StartPage(hdc), 0);
  TextOutW(hdc, 0, 0, u"g", 1);
  EXPECT_GT(AbortDoc(hdc), 0);
  EXPECT_EQ(Listing(folder_), (std::vector<std::string>{"windows"}));
  DeleteDC(hdc);

  // The PDF printer takes no printer codes.
  HDC pdf = Printer();
  // The query answers 0 and the escape itself fails, so a program that asks first and one that
  // just tries both learn that codes are not taken.
  EXPECT_EQ(Escape(pdf, QUERYESCSUPPORT, 2, reinterpret_cast<const char*>(&asked), nullptr), 0);
  EXPECT_EQ(Escape(pdf, PASSTHROUGH, sizeof codes, codes, nullptr), SP_ERROR);
  DeleteDC(pdf);
}

TEST_F(PrintingTest, PrinterContextFacts) {
  HDC hdc = Printer();
  ASSERT_NE(hdc, nullptr);
  struct Fact {
    // One expected value for each setup. The printable area is the paper less 75 dots on each
    // side: Letter is 8.5 x 300 = 2550 wide, and 2550 - 150 = 2400.
    int index, letter, a4, landscape;
  } facts[] = {
      {LOGPIXELSX, 300, 300, 300},        {LOGPIXELSY, 300, 300, 300},         {HORZRES, 2400, 2330, 3150},
      {VERTRES, 3150, 3358, 2400},        {PHYSICALWIDTH, 2550, 2480, 3300},   {PHYSICALHEIGHT, 3300, 3508, 2550},
      {PHYSICALOFFSETX, 75, 75, 75},      {PHYSICALOFFSETY, 75, 75, 75},       {TECHNOLOGY, DT_RASPRINTER, DT_RASPRINTER, DT_RASPRINTER},
  };
  DEVMODEW a4{};
  a4.dmSize = kPrinterDevModeSize;
  a4.dmFields = DM_PAPERSIZE;
  a4.dmPaperSize = DMPAPER_A4;
  HDC other = Printer(&a4);
  HDC information = CreateICW(u"PDFDRV", u"PDF", nullptr, nullptr);
  // The copy still holds A4 in dmPaperSize, but dmFields now names the orientation alone, so the
  // paper stays Letter and turns to 3300 by 2550.
  DEVMODEW turned = a4;
  turned.dmFields = DM_ORIENTATION;
  turned.dmOrientation = DMORIENT_LANDSCAPE;
  for (const Fact& f : facts) {
    EXPECT_EQ(GetDeviceCaps(hdc, f.index), f.letter) << f.index;
    EXPECT_EQ(GetDeviceCaps(information, f.index), f.letter) << f.index;
    EXPECT_EQ(GetDeviceCaps(other, f.index), f.a4) << f.index;
  }
  ASSERT_EQ(ResetDCW(hdc, &turned), hdc);
  for (const Fact& f : facts) EXPECT_EQ(GetDeviceCaps(hdc, f.index), f.landscape) << f.index;
  // The fixed mapping modes count the printer's dots: an inch is 300 of them.
  SetMapMode(hdc, MM_LOENGLISH);
  // The unit of this mode is a hundredth of an inch and y grows upwards, so 100 units are 300 dots
  // and -100 lands at +300.
  POINT inch{100, -100};
  LPtoDP(hdc, &inch, 1);
  EXPECT_EQ(inch.x, 300);
  EXPECT_EQ(inch.y, 300);
  SetMapMode(hdc, MM_TEXT);
  // An information context makes no document.
  DOCINFOW doc{sizeof(DOCINFOW), u"x", nullptr, nullptr, 0};
  // The same device facts are available from it as from a printer context, but a document cannot
  // be started on it.
  EXPECT_EQ(StartDocW(information, &doc), SP_ERROR);
  for (HDC h : {hdc, other, information}) EXPECT_TRUE(DeleteDC(h));
}

TEST_F(PrintingTest, TwoPagesReadBackAsPdf) {
  // The file is judged by separate programs rather than by the code that wrote it, so without them
  // the test is skipped and does not fail.
  for (const char* tool : {"pdfinfo", "pdftoppm", "pdftotext"})
    if (!HaveTool(tool)) GTEST_SKIP() << tool << " is not installed";
  const fs::path file = folder_ / "two.pdf";
  HDC hdc = Printer();
  ASSERT_GT(WriteTwoPages(hdc, WindowsName(file)), 0);
  DeleteDC(hdc);
  EXPECT_EQ(Listing(folder_), (std::vector<std::string>{"two.pdf", "windows"})) << "no temporary file is left";
  const std::string info = RunTool("pdfinfo '" + file.string() + "'");
  EXPECT_TRUE(std::regex_search(info, std::regex("Pages: +2\n"))) << info;
  // PDF pages are measured in points: 8.5 x 72 = 612 and 11 x 72 = 792.
  EXPECT_NE(info.find("612 x 792 pts"), std::string::npos) << info;
  EXPECT_NE(info.find("Two pages"), std::string::npos) << info;
  // Page 1 at 100 dots per inch as a grey map: the square lies from 0.25 to
  // 1.25 inches on the paper.
  RunTool("pdftoppm -r 100 -f 1 -l 1 -gray '" + file.string() + "' '" + (folder_ / "page").string() + "'");
  std::string pgm;
  for (const auto& e : fs::directory_iterator(folder_))
    if (e.path().extension() == ".pgm") pgm = ReadFile(e.path());
  ASSERT_FALSE(pgm.empty());
  int width = 0, height = 0, depth = 0, used = 0;
  // %n is not counted in the result, so 3 means that all three numbers were read. It stores the
  // header's length in used; one whitespace byte follows before the pixels.
  ASSERT_EQ(std::sscanf(pgm.c_str(), "P5 %d %d %d%n", &width, &height, &depth, &used), 3);
  EXPECT_EQ(width, 850);
  EXPECT_EQ(height, 1100);
  const unsigned char* pixels = reinterpret_cast<const unsigned char*>(pgm.data()) + used + 1;
  auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; };
  // Dot 0 lies 75 dots in from the paper's edge, so at a third of the resolution the square runs
  // from pixel 25 to (300 + 75) / 3 = 125. 30 and 120 are inside, 20 and 130 outside.
  EXPECT_LT(at(30, 30), 64);
  EXPECT_LT(at(120, 120), 64);
  EXPECT_GT(at(20, 20), 192);
  EXPECT_GT(at(130, 130), 192);
  // Reading page 2 alone proves that the text is on the second page and not merely somewhere in
  // the file.
  const std::string text = RunTool("pdftotext -f 2 -l 2 '" + file.string() + "' -");
  EXPECT_NE(text.find("Page 2"), std::string::npos) << text;
}

// Shapes, a thick line, a picture and a clip reach the page where the screen
// would put them, in their colours.
TEST_F(PrintingTest, ShapesLinesPicturesAndClipsReachThePage) {
  if (!HaveTool("pdftoppm")) GTEST_SKIP() << "pdftoppm is not installed";
  const fs::path file = folder_ / "shapes.pdf";
  const std::u16string name = WindowsName(file);
  HDC hdc = Printer();
  DOCINFOW doc{sizeof(DOCINFOW), u"shapes", name.c_str(), nullptr, 0};
  ASSERT_GT(StartDocW(hdc, &doc), 0);
  StartPage(hdc);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  SelectObject(hdc, red);
  // Without a pen the ellipse has no outline, so every dot it paints is red.
  SelectObject(hdc, GetStockObject(NULL_PEN));
  Ellipse(hdc, 600, 0, 900, 300);
  // The pen is 30 dots wide and centred on y = 600, so it covers about 585 to 615. That is why y =
  // 660 is expected to be white.
  HPEN blue = CreatePen(PS_SOLID, 30, RGB(0, 0, 255));
  SelectObject(hdc, blue);
  MoveToEx(hdc, 0, 600, nullptr);
  LineTo(hdc, 900, 600);
  HDC memory = CreateCompatibleDC(hdc);
  HBITMAP bitmap = CreateCompatibleBitmap(hdc, 10, 10);
  HGDIOBJ old = SelectObject(memory, bitmap);
  HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
  const RECT all{0, 0, 10, 10};
  FillRect(memory, &all, green);
  // Ten pixels are stretched to 300 dots, which tests scaling as well as the copy.
  StretchBlt(hdc, 1200, 0, 300, 300, memory, 0, 0, 10, 10, SRCCOPY);
  // The bitmap must leave the memory context before that is deleted, so that it can be deleted
  // itself later.
  SelectObject(memory, old);
  DeleteDC(memory);
  RECT edged{1200, 600, 1500, 900};
  DrawEdge(hdc, &edged, EDGE_RAISED, BF_RECT | BF_MIDDLE);
  HBRUSH hatch = CreateHatchBrush(HS_CROSS, RGB(0, 0, 0));
  const RECT hatched{0, 900, 300, 1200};
  FillRect(hdc, &hatched, hatch);
  // The clip stays in force for the rest of the page, so this step comes last; shapes drawn after
  // it would be cut to the same strip.
  IntersectClipRect(hdc, 1800, 0, 2100, 300);
  const RECT wide{1650, 0, 2250, 300};
  FillRect(hdc, &wide, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EndPage(hdc);
  ASSERT_GT(EndDoc(hdc), 0);
  // Stock objects take the place of the red brush and the blue pen, so neither is selected when it
  // is deleted below.
  SelectObject(hdc, GetStockObject(WHITE_BRUSH));
  SelectObject(hdc, GetStockObject(BLACK_PEN));
  DeleteDC(hdc);
  for (HGDIOBJ o : {static_cast<HGDIOBJ>(red), static_cast<HGDIOBJ>(blue), static_cast<HGDIOBJ>(bitmap),
                    static_cast<HGDIOBJ>(green), static_cast<HGDIOBJ>(hatch)})
    DeleteObject(o);
  RunTool("pdftoppm -r 100 '" + file.string() + "' '" + (folder_ / "shapes").string() + "'");
  std::string ppm;
  for (const auto& e : fs::directory_iterator(folder_))
    if (e.path().extension() == ".ppm") ppm = ReadFile(e.path());
  int width = 0, height = 0, depth = 0, used = 0;
  ASSERT_EQ(std::sscanf(ppm.c_str(), "P6 %d %d %d%n", &width, &height, &depth, &used), 3);
  const auto* pixels = reinterpret_cast<const unsigned char*>(ppm.data()) + used + 1;
  // Device dots (x, y) land at 100 dpi on ((x + 75) / 3, (y + 75) / 3).
  auto at = [&](int x, int y) {
    // Three bytes a pixel here. Dot (750, 150) becomes pixel (275, 75): 825 / 3 and 225 / 3.
    const unsigned char* p = pixels + (static_cast<size_t>((y + 75) / 3) * width + (x + 75) / 3) * 3;
    return RGB(p[0], p[1], p[2]);
  };
  // Compares channel by channel with a tolerance below 40, because a renderer may smooth edges or
  // round colours a little.
  auto near = [](COLORREF a, COLORREF b) {
    return std::abs(int(a & 0xFF) - int(b & 0xFF)) < 40 && std::abs(int((a >> 8) & 0xFF) - int((b >> 8) & 0xFF)) < 40 &&
           std::abs(int((a >> 16) & 0xFF) - int((b >> 16) & 0xFF)) < 40;
  };
  EXPECT_TRUE(near(at(750, 150), RGB(255, 0, 0))) << std::hex << at(750, 150);
  // The dot lies in the corner of the ellipse's bounding box but outside its curve, so a filled
  // rectangle would fail here.
  EXPECT_TRUE(near(at(606, 6), RGB(255, 255, 255))) << "outside the ellipse";
  EXPECT_TRUE(near(at(450, 600), RGB(0, 0, 255))) << std::hex << at(450, 600);
  EXPECT_TRUE(near(at(450, 660), RGB(255, 255, 255)));
  EXPECT_TRUE(near(at(1350, 150), RGB(0, 255, 0))) << std::hex << at(1350, 150);
  EXPECT_TRUE(near(at(1350, 750), GetSysColor(COLOR_3DFACE))) << std::hex << at(1350, 750);
  // A hatch stays a hatch: lines and gaps, neither solid nor empty.
  long sum = 0, count = 0;
  for (int y = 930; y < 1170; y += 3)
    for (int x = 30; x < 270; x += 3, ++count) sum += at(x, y) & 0xFF;
  EXPECT_GT(sum / count, 90);
  EXPECT_LT(sum / count, 235);
  EXPECT_TRUE(near(at(1950, 150), RGB(0, 0, 0))) << "inside the clip";
  // x = 1700 is inside the filled rectangle, which starts at 1650, but left of the clip at 1800.
  EXPECT_TRUE(near(at(1700, 150), RGB(255, 255, 255))) << "outside the clip";
}

// Global because the callback has no parameter for the test's own data; a test that uses it has to
// reset it first.
int g_abortCalls = 0;
// The first call counts to 1 and answers TRUE, the second counts to 2 and answers FALSE.
BOOL AbortAfterFirstPage(HDC, int) { return ++g_abortCalls < 2; }

TEST_F(PrintingTest, AbortsLeaveNoFile) {
  const fs::path out = folder_ / "out";
  fs::create_directories(out);
  // The abort procedure answers FALSE after page 1: the next EndPage fails.
  HDC hdc = Printer();
  g_abortCalls = 0;
  EXPECT_EQ(SetAbortProc(hdc, AbortAfterFirstPage), 1);
  // The first page passes and the second EndPage fails. WriteTwoPages hands that error back
  // without calling EndDoc, so the next check can call it on a job that no longer exists.
  EXPECT_EQ(WriteTwoPages(hdc, WindowsName(out / "a.pdf")), SP_ERROR);
  EXPECT_EQ(g_abortCalls, 2);
  EXPECT_EQ(EndDoc(hdc), SP_ERROR) << "the job is gone";
  EXPECT_TRUE(Listing(out).empty());
  // The counter is already at 2, so the procedure would answer FALSE at once and stop the jobs
  // below as well.
  SetAbortProc(hdc, nullptr);
  // AbortDoc, and a context deleted in the middle of a document.
  DOCINFOW doc{sizeof(DOCINFOW), u"b", nullptr, nullptr, 0};
  const std::u16string b = WindowsName(out / "b.pdf");
  doc.lpszOutput = b.c_str();
  ASSERT_GT(StartDocW(hdc, &doc), 0);
  StartPage(hdc);
  // Proves that a file exists during the job; without this the empty listing after AbortDoc would
  // prove nothing.
  EXPECT_FALSE(Listing(out).empty()) << "written under a temporary name";
  EXPECT_EQ(AbortDoc(hdc), 1);
  EXPECT_TRUE(Listing(out).empty());
  ASSERT_GT(StartDocW(hdc, &doc), 0);
  // Deleting the context with a document open has to clean up just as AbortDoc does.
  DeleteDC(hdc);
  EXPECT_TRUE(Listing(out).empty());
  // Without an output name the document goes to the spool folder, named after it.
  hdc = Printer();
  DOCINFOW spooled{sizeof(DOCINFOW), u"Monthly: sales?", nullptr, nullptr, 0};
  ASSERT_GT(StartDocW(hdc, &spooled), 0);
  StartPage(hdc);
  EndPage(hdc);
  ASSERT_GT(EndDoc(hdc), 0);
  DeleteDC(hdc);
  // Characters that Windows forbids in file names are replaced: "Monthly: sales?" becomes
  // "Monthly_ sales_".
  EXPECT_EQ(Listing(PrintSpoolFolder()), std::vector<std::string>{"Monthly_ sales_.pdf"});
  EXPECT_EQ(ReadFile(fs::path(PrintSpoolFolder()) / "Monthly_ sales_.pdf").substr(0, 5), "%PDF-");
}

// Each bad call answers its error and leaves everything as it was.
TEST_F(PrintingTest, BadInputAnswersItsError) {
  HDC hdc = Printer();
  DOCINFOW doc{sizeof(DOCINFOW), u"x", nullptr, nullptr, 0};
  const std::u16string missing = WindowsName(folder_ / "nowhere" / "x.pdf");
  doc.lpszOutput = missing.c_str();
  EXPECT_EQ(StartDocW(hdc, &doc), SP_ERROR);
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  // A missing folder is an error and is not created on the way.
  EXPECT_FALSE(fs::exists(folder_ / "nowhere"));
  // The failed StartDocW left no job open, so every call that needs one must fail too.
  EXPECT_EQ(StartPage(hdc), SP_ERROR);
  EXPECT_EQ(EndPage(hdc), SP_ERROR);
  EXPECT_EQ(EndDoc(hdc), SP_ERROR);
  EXPECT_EQ(AbortDoc(hdc), SP_ERROR);
  HDC screen = GetDC(nullptr);
  EXPECT_EQ(StartDocW(screen, &doc), SP_ERROR);
  ReleaseDC(nullptr, screen);

  // A write that fails at EndDoc: the earlier file of that name stays.
  const fs::path file = folder_ / "full.pdf";
  // The old content is the witness: the new document may replace it only once it has been written
  // completely.
  std::ofstream(file) << "earlier";
  const std::u16string name = WindowsName(file);
  doc.lpszOutput = name.c_str();
  // Exceeding the file size limit raises this signal, which ends the process by default. Ignored,
  // it lets the write fail with an error instead.
  signal(SIGXFSZ, SIG_IGN);
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  rlimit small = saved;
  // Lowering the soft limit alone keeps the old value within reach; an ordinary process could not
  // raise a lowered hard limit again.
  small.rlim_cur = 2048;
  setrlimit(RLIMIT_FSIZE, &small);
  const int result = WriteTwoPages(hdc, name);
  // Restored before anything is checked, because the limit holds for every file this process
  // writes.
  setrlimit(RLIMIT_FSIZE, &saved);
  EXPECT_EQ(result, SP_ERROR);
  EXPECT_EQ(ReadFile(file), "earlier");
  EXPECT_EQ(Listing(folder_), (std::vector<std::string>{"full.pdf", "windows"}));
  DeleteDC(hdc);

  // The dialogs' records.
  PRINTDLGW print{};
  // Four bytes too few here, and one too many for the page setup below: the size must match
  // exactly.
  print.lStructSize = sizeof print - 4;
  EXPECT_FALSE(PrintDlgW(&print));
  EXPECT_EQ(CommDlgExtendedError(), CDERR_STRUCTSIZE);
  print.lStructSize = sizeof print;
  // The flag promises a template of the caller's own, but the record names none.
  print.Flags = PD_ENABLEPRINTTEMPLATE;
  EXPECT_FALSE(PrintDlgW(&print));
  EXPECT_EQ(CommDlgExtendedError(), CDERR_NOTEMPLATE);
  print.Flags = PD_RETURNDEFAULT;
  // Asking for the defaults requires both handles to be null on entry, so a block that is already
  // there makes the call fail.
  print.hDevMode = GlobalAlloc(GMEM_MOVEABLE, 16);
  EXPECT_FALSE(PrintDlgW(&print));
  EXPECT_EQ(CommDlgExtendedError(), PDERR_RETDEFFAILURE);
  EXPECT_EQ(GlobalSize(print.hDevMode), 16u) << "the caller's block is left alone";
  GlobalFree(print.hDevMode);
  PAGESETUPDLGW page{};
  page.lStructSize = sizeof page + 1;
  EXPECT_FALSE(PageSetupDlgW(&page));
  EXPECT_EQ(CommDlgExtendedError(), CDERR_STRUCTSIZE);
}

int g_hookInits = 0;
LPARAM g_hookParam = 0;
// Notes how often the dialog starts and what it passes along; for that message lParam is the
// address of the caller's record. Returning 0 leaves the messages to the dialog itself.
UINT_PTR Hook(HWND, UINT message, WPARAM, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    ++g_hookInits;
    g_hookParam = lParam;
  }
  return 0;
}

// Picks a string by index: 0 the driver, 1 the device, 2 the output. The text is copied before the
// unlock, after which the pointer must not be used.
std::u16string DevNamesText(HGLOBAL names, int which) {
  const auto* header = static_cast<const DEVNAMES*>(GlobalLock(names));
  const WORD offsets[4] = {header->wDriverOffset, header->wDeviceOffset, header->wOutputOffset, 0};
  // The offsets count characters from the start of the record, not bytes, so the cast comes before
  // the addition.
  std::u16string text(reinterpret_cast<const char16_t*>(header) + offsets[which]);
  GlobalUnlock(names);
  return text;
}

TEST_F(PrintingTest, PrintDialogAnswersTheDeviceAndAContext) {
  PRINTDLGW print{};
  print.lStructSize = sizeof print;
  print.Flags = PD_RETURNDC | PD_ENABLEPRINTHOOK | PD_NOSELECTION;
  print.lpfnPrintHook = Hook;
  print.nMinPage = 1;
  print.nMaxPage = 9;
  print.nCopies = 1;
  print.lCustData = 42;
  PushModalAnswer(u"dialog 1");
  g_hookInits = 0;
  ASSERT_TRUE(PrintDlgW(&print));
  EXPECT_EQ(g_hookInits, 1);
  EXPECT_EQ(g_hookParam, reinterpret_cast<LPARAM>(&print));
  EXPECT_EQ(print.lCustData, 42);
  ASSERT_NE(print.hDC, nullptr);
  EXPECT_EQ(GetDeviceCaps(print.hDC, TECHNOLOGY), DT_RASPRINTER);
  EXPECT_EQ(GetDeviceCaps(print.hDC, LOGPIXELSX), 300);
  // The block is exactly one device mode, the 212 bytes that DocumentPropertiesW reports.
  ASSERT_EQ(GlobalSize(print.hDevMode), 212u);
  const auto* mode = static_cast<const DEVMODEW*>(GlobalLock(print.hDevMode));
  EXPECT_EQ(std::u16string(mode->dmDeviceName), u"PDF");
  EXPECT_EQ(mode->dmPaperSize, DMPAPER_LETTER);
  EXPECT_EQ(mode->dmSize, 212);
  GlobalUnlock(print.hDevMode);
  EXPECT_EQ(DevNamesText(print.hDevNames, 0), u"PDFDRV");
  EXPECT_EQ(DevNamesText(print.hDevNames, 1), u"PDF");
  EXPECT_EQ(DevNamesText(print.hDevNames, 2), u"FILE:");
  // The value 1 marks these names as those of the default printer.
  EXPECT_EQ(static_cast<const DEVNAMES*>(GlobalLock(print.hDevNames))->wDefault, 1);
  GlobalUnlock(print.hDevNames);
  // The context belongs to the caller. The two memory blocks are kept, because the next calls take
  // them as their starting values.
  DeleteDC(print.hDC);

  // Pages typed choose the range; copies and collation; then a bad range
  // keeps the dialog open for the next answer.
  print.Flags = PD_USEDEVMODECOPIESANDCOLLATE;
  // As the checks show, controls 1152 and 1153 are the first and last page and 1154 is the number
  // of copies.
  PushModalAnswer(u"dialog 1 1152=2 1153=4 1154=3");
  ASSERT_TRUE(PrintDlgW(&print));
  EXPECT_EQ(print.Flags & PD_PAGENUMS, PD_PAGENUMS);
  EXPECT_EQ(print.nFromPage, 2);
  EXPECT_EQ(print.nToPage, 4);
  // With this flag the 3 copies go into the device mode and nCopies stays 1, so a program that
  // reads both does not print 3 x 3.
  EXPECT_EQ(print.nCopies, 1);
  EXPECT_EQ(static_cast<const DEVMODEW*>(GlobalLock(print.hDevMode))->dmCopies, 3);
  GlobalUnlock(print.hDevMode);
  // The field still held the deleted context; a call that was not asked for one has to clear it.
  EXPECT_EQ(print.hDC, nullptr);
  print.Flags = 0;
  // Page 12 is beyond nMaxPage, which is 9. The dialog complains in a message box, which takes the
  // second answer, and then stays open for the third. The queue must hold them in this order.
  PushModalAnswer(u"dialog 1 1152=5 1153=12");
  PushModalAnswer(u"box 1");
  PushModalAnswer(u"dialog 1 1152=5 1153=6 1154=2");
  ASSERT_TRUE(PrintDlgW(&print));
  EXPECT_EQ(print.nToPage, 6);
  // Without the flag the copies are returned in nCopies.
  EXPECT_EQ(print.nCopies, 2);

  // Print setup takes the paper; cancel answers 0 with no extended error.
  print.Flags = PD_PRINTSETUP;
  PushModalAnswer(u"dialog 1 1137=A4");
  ASSERT_TRUE(PrintDlgW(&print));
  EXPECT_EQ(static_cast<const DEVMODEW*>(GlobalLock(print.hDevMode))->dmPaperSize, DMPAPER_A4);
  GlobalUnlock(print.hDevMode);
  PushModalAnswer(u"cancel");
  EXPECT_FALSE(PrintDlgW(&print));
  // The extended error tells a cancel from a failure, since the call answers FALSE for both.
  EXPECT_EQ(CommDlgExtendedError(), 0u);
  GlobalFree(print.hDevMode);
  GlobalFree(print.hDevNames);
}

UINT_PTR ThrowingHook(HWND, UINT message, WPARAM, LPARAM) {
  if (message == WM_INITDIALOG) throw std::runtime_error("hook failed");
  return 0;
}

// An exception from the hook has to pass through the dialog to the caller without leaving its
// window or memory behind.
TEST_F(PrintingTest, AHookThatThrowsClosesTheDialog) {
  PRINTDLGW print{};
  print.lStructSize = sizeof print;
  print.Flags = PD_ENABLEPRINTHOOK;
  print.lpfnPrintHook = ThrowingHook;
  EXPECT_THROW(PrintDlgW(&print), std::runtime_error);
  // A window left open would still be found by its title.
  EXPECT_EQ(FindWindowW(nullptr, u"Print"), nullptr);
  EXPECT_EQ(print.hDevMode, nullptr);
  print.Flags = 0;
  // A normal call afterwards shows that the failed one left no state that blocks the next dialog.
  PushModalAnswer(u"dialog 1");
  EXPECT_TRUE(PrintDlgW(&print));
  GlobalFree(print.hDevMode);
  GlobalFree(print.hDevNames);
}

TEST_F(PrintingTest, PageSetupDialogAnswersPaperAndMargins) {
  PAGESETUPDLGW page{};
  page.lStructSize = sizeof page;
  PushModalAnswer(u"dialog 1 1137=A4 1155=0.50");
  ASSERT_TRUE(PageSetupDlgW(&page));
  // A4 in thousandths of an inch: 210 / 25.4 is 8.268 and 297 / 25.4 is 11.693.
  EXPECT_EQ(page.ptPaperSize.x, 8268);
  EXPECT_EQ(page.ptPaperSize.y, 11693);
  // The typed 0.50 inches become 500. The top margin was not typed and keeps its default of one
  // inch.
  EXPECT_EQ(page.rtMargin.left, 500);
  EXPECT_EQ(page.rtMargin.top, 1000);
  // The smallest margin is what the printer cannot reach: 75 dots of 300 per inch, a quarter inch.
  EXPECT_EQ(page.rtMinMargin.left, 250);
  // The caller chose no unit, so the call sets the flag for the one it used.
  EXPECT_TRUE(page.Flags & PSD_INTHOUSANDTHSOFINCHES);
  GlobalFree(page.hDevMode);
  GlobalFree(page.hDevNames);
  PAGESETUPDLGW metric{};
  metric.lStructSize = sizeof metric;
  // No answer is queued because asking for the defaults shows no dialog.
  metric.Flags = PSD_RETURNDEFAULT | PSD_INHUNDREDTHSOFMILLIMETERS;
  ASSERT_TRUE(PageSetupDlgW(&metric));
  // In hundredths of a millimetre: 8.5 inches are 215.9 mm, and the quarter inch below is 6.35 mm.
  EXPECT_EQ(metric.ptPaperSize.x, 21590);
  EXPECT_EQ(metric.rtMinMargin.left, 635);
  GlobalFree(metric.hDevMode);
  GlobalFree(metric.hDevNames);
}

}  // namespace
}  // namespace vorn

namespace vorn {
namespace {

// Both calls return their error directly, so GetLastError is not consulted. Asking to force the
// disconnection makes no difference.
TEST(NetworkConnections, AnswerThatThereIsNoNetwork) {
  NETRESOURCEW resource{};
  resource.dwType = RESOURCETYPE_PRINT;
  // The record's fields are pointers to writable text, so the literals need a cast; the call must
  // not write through them.
  resource.lpLocalName = const_cast<LPWSTR>(u"LPT3");
  resource.lpRemoteName = const_cast<LPWSTR>(u"\\\\server\\laser");
  EXPECT_EQ(WNetAddConnection2W(&resource, u"", nullptr, 0), ERROR_NO_NETWORK);
  EXPECT_EQ(WNetCancelConnection2W(u"LPT3", CONNECT_UPDATE_PROFILE, 1), ERROR_NO_NETWORK);
}

}  // namespace
}  // namespace vorn
