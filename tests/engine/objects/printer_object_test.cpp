// A printer's paper in twips and the DEVNAMES blocks it makes for a port;
// its interfaces, its selection by name, its settings written into the
// DEVMODE and a context reset with them, its paper and bin lists.
#include "engine/objects/printer_object.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/interp/exceptions.h"
#include "engine/interp/sysvars.h"
#include "host/os/controls.h"
#include "host/os/gdi.h"
#include "host/os/global_memory.h"
#include "host/os/message_queue.h"
#include "host/os/modal_answers.h"
#include "host/os/printing.h"
#include "host/os/window_tree.h"
#include "report/printing/printer_devices.h"
#include "report/printing/printer_list.h"
#include "tests/report/output/output_test_support.h"

namespace vorn {
namespace {

// Offsets in a DEVNAMES block count characters from its start, not bytes, hence the addition on a
// char16_t pointer. The text is copied up to its zero before the block is unlocked.
std::u16string At(HGLOBAL block, WORD offset) {
  const auto* chars = static_cast<const char16_t*>(GlobalLock(block));
  std::u16string text(chars + offset);
  GlobalUnlock(block);
  return text;
}

// A colon is added to a plain port name alone: one that ends in a colon, one written with slashes
// or backslashes and an empty one are stored unchanged.
TEST(PrinterObjectTest, APortGetsItsColonUnlessItIsAPath) {
  const struct {
    const char16_t* port;
    const char16_t* stored;
  } cases[] = {{u"LPT1", u"LPT1:"}, {u"FILE:", u"FILE:"}, {u"\\\\server\\queue", u"\\\\server\\queue"},
               {u"/dev/lp0", u"/dev/lp0"}, {u"", u""}};
  for (const auto& c : cases) {
    HGLOBAL block = CPellanPrinter::MakeDevNames(u"PDFDRV", u"PDF", c.port);
    // The header's four WORDs take 8 bytes, or 4 characters, so the port starts at 4. Each text
    // has room for 260 characters: 4 + 260 = 264 for the driver, 264 + 260 = 524 for the device,
    // and 524 + 260 = 784 characters are 1568 bytes.
    ASSERT_EQ(GlobalSize(block), 1568u);
    const auto* header = static_cast<const DEVNAMES*>(GlobalLock(block));
    EXPECT_EQ(header->wDriverOffset, 264);
    EXPECT_EQ(header->wDeviceOffset, 524);
    EXPECT_EQ(header->wOutputOffset, 4);
    EXPECT_EQ(header->wDefault, 0);
    GlobalUnlock(block);
    EXPECT_EQ(At(block, 264), u"PDFDRV");
    EXPECT_EQ(At(block, 524), u"PDF");
    EXPECT_EQ(At(block, 4), c.stored);
    // The block belongs to the caller of MakeDevNames.
    GlobalFree(block);
  }
}

// A report's printer: the system printer's variables stay out of it.
struct ReportPrinter {
  CPellanPrinter* printer = CPellanPrinter::Create(false);
  ~ReportPrinter() { printer->Release(); }
  CPellanPrinter* operator->() { return printer; }
};

DEVMODEW ModeOf(HGLOBAL block) {
  DEVMODEW mode{};
  // The copy stops at the end of the shorter of the two, so fields past the end of a short block
  // keep the zeros they were initialised with.
  std::memcpy(&mode, GlobalLock(block), std::min(GlobalSize(block), sizeof mode));  // a printer's is shorter
  GlobalUnlock(block);
  return mode;
}

TEST(PrinterObjectTest, AnswersItsInterfacesAndIsNeverDeleted) {
  ReportPrinter p;
  EXPECT_EQ(PrinterOf(static_cast<IPellanPrinter*>(p.printer)), p.printer);
  auto* name = static_cast<IName*>(p->QueryInterface(kIidName));
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->NameText(), u"printer");
  auto* design = static_cast<IDesignObject*>(p->QueryInterface(kIidDesignObject));
  ASSERT_NE(design, nullptr);
  EXPECT_EQ(design->CanDelete(), 0);
  auto* key = static_cast<IKey*>(p->QueryInterface(kIidKey));
  ASSERT_NE(key, nullptr);
  // Starts at -1 so that the 0 checked below has to come from the call.
  int32_t value = -1;
  EXPECT_NE(key->Key(&value), nullptr);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(std::u16string(key->KindText()), u"FORMOBJECT");
  // Subtracting would overflow: INT32_MIN - 1 wraps round to 2147483647, which would sort the
  // smallest key last.
  EXPECT_LT(key->KeyComparer()(INT32_MIN, 1), 0);  // no overflowing difference
  // Asking for an interface the printer lacks gives null and no error.
  EXPECT_EQ(p->QueryInterface(kIidMemberContainer), nullptr);
}

TEST(PrinterObjectTest, SelectingAPrinterByNameKeepsTheObjectsSettings) {
  ReportPrinter p;
  // These text accessors read when given null and assign when given a text. The numeric ones take
  // a flag instead: true assigns, false reads and the number passed is of no account.
  EXPECT_EQ(p->HiddenPrinterName(nullptr), u"PDF");  // the default printer's blocks
  p->Orientation(2, true);
  p->Copies(4, true);
  const std::u16string text = u"Text", tty = u"TTY";
  p->HiddenPrinterName(&text);
  p->DriverName(&tty);
  // The result joins driver and printer with a comma, in that order.
  EXPECT_EQ(p->SelectPrinterByName(), u"TTY,Text");
  EXPECT_EQ(p->Orientation(0, false), 2);
  EXPECT_EQ(p->Copies(0, false), 4);
  PRINTDLGW dialog{};
  ASSERT_EQ(p->PreparePrintDialog(&dialog), 1);  // the context of the printer the blocks name
  // The width checks two things at once: that the context belongs to the newly named printer and
  // that the orientation set before the selection still holds.
  EXPECT_EQ(GetDeviceCaps(dialog.hDC, HORZRES), 1100);  // the text printer, landscape
  DeleteDC(dialog.hDC);
  // A printer that is not there: 266 with its name, the blocks as they were.
  const std::u16string none = u"Nowhere";
  p->HiddenPrinterName(&none);
  try {
    p->SelectPrinterByName();
    ADD_FAILURE() << "no error";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number, 266u);
  }
  // The context is made anew from the blocks, so the same width as before means that the failed
  // selection left them alone.
  ASSERT_EQ(p->PreparePrintDialog(&dialog), 1);
  EXPECT_EQ(GetDeviceCaps(dialog.hDC, HORZRES), 1100);
  DeleteDC(dialog.hDC);
}

TEST(PrinterObjectTest, ADriverTextSelectsItsPrinterOrChangesNothing) {
  testing::TestFolder folder;
  // An entry of the [devices] section reads name=driver,port, so Label stands for a printer with
  // driver ZEBRA on COM2.
  testing::PutBytes(folder.path() / "WIN.INI", "[devices]\r\nLabel=ZEBRA,COM2\r\n");
  setenv("VORN_WINDOWS_DIR", folder.path().c_str(), 1);
  // The lookup is shared by the whole process, like the environment variable above; both are put
  // back at the end for the tests that follow.
  const PrinterDriverLookup previous = SetPrinterDriverLookup(nullptr);
  LinkSystemPrinter();
  ReportPrinter p;
  std::u16string published;
  EXPECT_TRUE(p->SelectPrinterByDriverText(u"TTY", &published));
  EXPECT_EQ(published, u"TTY,Text");
  // A text that resolves to nothing is answered with false. One that resolves to a printer the
  // spooler lacks, as below, raises an error instead.
  EXPECT_FALSE(p->SelectPrinterByDriverText(u"NOSUCH", &published));
  // Resolved by the profile's printer, which the spooler does not have.
  try {
    p->SelectPrinterByDriverText(u"Label", &published);
    ADD_FAILURE() << "no error";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number, 266u);
  }
  // Neither the refused text nor the error has moved the object off the printer chosen first.
  EXPECT_EQ(p->HiddenPrinterName(nullptr), u"Text");
  EXPECT_EQ(p->DriverName(nullptr), u"TTY");
  SetPrinterDriverLookup(previous);
  unsetenv("VORN_WINDOWS_DIR");
}

TEST(PrinterObjectTest, ApplyDevModeWritesTheFlaggedFieldsAndResetsTheContext) {
  ReportPrinter p;
  PRINTDLGW dialog{};
  ASSERT_EQ(p->PreparePrintDialog(&dialog), 1);
  HDC dc = dialog.hDC;
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 2400);  // the PDF printer, portrait Letter
  p->PaperSize(9, true);
  p->Orientation(2, true);
  EXPECT_EQ(p->ApplyDevMode(nullptr, DM_PAPERSIZE), 0);  // no context: written, nothing reset
  EXPECT_EQ(p->ApplyDevMode(dc, DM_ORIENTATION | DM_PAPERSIZE), 1);
  // Both widths fit 300 dots per inch less 150 dots for the margins: Letter is 8.5 x 300 - 150 =
  // 2400, and the long side of A4, about 3508 dots, leaves 3358.
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 3358);  // A4 turned: 297 mm less the margins
  PRINTDLGW again{};
  // A second record shows what the object's own blocks hold now, apart from the context that was
  // reset.
  p->PreparePrintDialog(&again);
  const DEVMODEW mode = ModeOf(again.hDevMode);
  EXPECT_EQ(mode.dmPaperSize, 9);
  EXPECT_EQ(mode.dmOrientation, 2);
  EXPECT_TRUE((mode.dmFields & (DM_ORIENTATION | DM_PAPERSIZE)) == (DM_ORIENTATION | DM_PAPERSIZE));
  DeleteDC(again.hDC);
  DeleteDC(dc);
}

TEST(PrinterObjectTest, APrintDialogRecordRunsOnTheObjectsBlocks) {
  ReportPrinter p;
  PRINTDLGW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.Flags = PD_PRINTSETUP;
  // The scripted answers are shared by all dialogs, so leftovers are dropped before the first push
  // and again at the end. Each dialog run below is given one answer.
  ClearModalAnswers();
  PushModalAnswer(u"cancel");
  // Cancel gives 0 and leaves the printer source at 0. A later choice sets it to 2 for a named
  // printer or to 1 for the default one.
  EXPECT_EQ(p->RunPrintDialog(&dialog), 0);
  EXPECT_EQ(p->PrinterSource(0, false), 0);
  PushModalAnswer(u"dialog 1 1139=Text");
  EXPECT_EQ(p->RunPrintDialog(&dialog), 1);
  EXPECT_EQ(p->PrinterSource(0, false), 2);
  EXPECT_EQ(p->PrinterName(nullptr), u"Text");
  EXPECT_EQ(p->DriverName(nullptr), u"TTY");
  // The builder of printerName: the setup dialog; cancel builds nothing.
  PushModalAnswer(u"cancel");
  EXPECT_EQ(p->BuildPrinterName(nullptr), 0);
  PushModalAnswer(u"dialog 1 1139=PDF");
  EXPECT_EQ(p->BuildPrinterName(SystemPrinterObject()), 1);
  EXPECT_EQ(p->PrinterSource(0, false), 1);  // the default printer chosen
  EXPECT_EQ(p->DriverName(nullptr), u"PDFDRV");
  ClearModalAnswers();
}

TEST(PrinterObjectTest, PaperAndBinListsCarryTheirNumbers) {
  ReportPrinter p;
  HWND list = CreateWindowExW(0, u"ListBox", u"", 0, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(list, nullptr);
  auto items = [&] {
    std::u16string all;
    const LRESULT n = SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (LRESULT k = 0; k < n; ++k) {
      // LB_GETTEXT is not told the size of the buffer, so 80 characters have to be enough for the
      // longest entry.
      char16_t text[80] = {};
      SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(k), reinterpret_cast<LPARAM>(text));
      // The item's number is written as one character, '0' plus the number, which reads as a digit
      // only for 0 to 9; A4 with 9 is at the upper end.
      all += std::u16string(text) + u"=" +
             std::u16string(1, static_cast<char16_t>(u'0' + SendMessageW(list, LB_GETITEMDATA, k, 0))) + u";";
    }
    // Empties the list, so that the next fill is seen by itself.
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    return all;
  };
  p->FillPaperList(16, list);
  EXPECT_EQ(items(), u"Letter=1;A4=9;");
  p->FillPaperList(12, list);
  EXPECT_EQ(items(), u"Automatically Select=7;");
  // A kind that is neither papers (16) nor bins (12) adds nothing.
  p->FillPaperList(5, list);
  EXPECT_EQ(items(), u"");
  DestroyWindow(list);
}

}  // namespace
}  // namespace vorn
