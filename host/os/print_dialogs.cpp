// The print, print-setup and page-setup dialogs as layer dialogs with the
// platform's item numbers: built from a table of items (or from the
// caller's print and setup templates), run through the dialog manager's
// modal loop (so the modal script answers them), the caller's hook seeing
// every message first. A print template's Setup button (1024) runs the
// setup dialog over the same record. OK answers the device mode and device
// names in global memory and, when asked, a context of the printer.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "host/os/common_dialog_errors.h"
#include "host/os/common_dialog_parts.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/gdi.h"
#include "host/os/global_memory.h"
#include "host/os/modal_answers.h"
#include "host/os/print_settings.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"

namespace vorn {

namespace {

// The values are single bits so that a row's mask in kItems can be tested against the dialog being
// built. They have to stay equal to kPrint, kSetup and kPage below, because TemplateOf casts a
// Kind straight to that mask.
enum class Kind { kPrint = 1, kSetup = 2, kPageSetup = 4 };

// One row per item: the dialogs that have it, class, text, id, style, and
// place in dialog units.
struct ItemRow {
  // A mask of kPrint, kSetup and kPage bits, not a single Kind.
  unsigned kinds;
  const char16_t* className;
  const char16_t* text;
  int id;
  DWORD style;
  short x, y, cx, cy;
};
// Neither combo style has CBS_SORT. ChosenPrinter and ChosenPaper use a selection index directly
// as an index into the printer or paper table, so the lists have to keep the order in which they
// were filled.
constexpr DWORD kRadio = BS_AUTORADIOBUTTON | WS_TABSTOP, kCheck = BS_AUTOCHECKBOX | WS_TABSTOP,
                kEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, kCombo = CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP,
                kList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, kGroup = BS_GROUPBOX;
// The number shared by labels and group boxes, which are not looked up by number. It is stored in
// the template as a WORD, 65535.
constexpr int kStatic = -1;
// kBoth is 3 and kPaper is 6. A kPaper row therefore goes into the setup dialog (6 & 2) and the
// page-setup dialog (6 & 4) but not into the print dialog (6 & 1 is 0).
constexpr unsigned kPrint = 1, kSetup = 2, kPage = 4, kBoth = kPrint | kSetup, kPaper = kSetup | kPage;
//  dialogs class        text             id                 style             x    y   cx  cy
constexpr ItemRow kItems[] = {
    {kBoth, u"Static", u"&Name:", kStatic, SS_LEFT, 8, 10, 36, 8},
    {kBoth, u"ComboBox", u"", kPrintItemPrinter, kList, 48, 8, 150, 60},
    {kPrint, u"Static", u"Where: FILE:", kStatic, SS_LEFT, 48, 24, 150, 8},
    {kPrint, u"Button", u"Print to fi&le", kPrintItemPrintToFile, kCheck, 200, 24, 60, 10},
    {kPrint, u"Button", u"Print range", kStatic, kGroup, 8, 40, 126, 60},
    {kPrint, u"Button", u"&All", kPrintItemAll, kRadio | WS_GROUP, 14, 52, 60, 10},
    {kPrint, u"Button", u"Pa&ges", kPrintItemPages, kRadio, 14, 66, 36, 10},
    {kPrint, u"Button", u"&Selection", kPrintItemSelection, kRadio, 14, 80, 60, 10},
    {kPrint, u"Static", u"&from:", kStatic, SS_LEFT, 52, 67, 18, 8},
    {kPrint, u"Edit", u"", kPrintItemFrom, kEdit | WS_GROUP, 72, 65, 24, 12},
    {kPrint, u"Static", u"&to:", kStatic, SS_LEFT, 98, 67, 12, 8},
    {kPrint, u"Edit", u"", kPrintItemTo, kEdit, 110, 65, 20, 12},
    {kPrint, u"Button", u"Copies", kStatic, kGroup, 140, 40, 120, 60},
    {kPrint, u"Static", u"Number of &copies:", kStatic, SS_LEFT, 146, 54, 64, 8},
    {kPrint, u"Edit", u"", kPrintItemCopies, kEdit | ES_NUMBER | WS_GROUP, 214, 52, 32, 12},
    {kPrint, u"Button", u"C&ollate", kPrintItemCollate, kCheck, 146, 72, 60, 10},
    {kPaper, u"Static", u"Si&ze:", kStatic, SS_LEFT, 8, 44, 36, 8},
    {kPaper, u"ComboBox", u"", kSetupItemPaper, kCombo, 48, 42, 100, 60},
    {kPaper, u"Button", u"Orientation", kStatic, kGroup, 156, 34, 104, 48},
    {kPaper, u"Button", u"P&ortrait", kSetupItemPortrait, kRadio | WS_GROUP, 162, 46, 60, 10},
    {kPaper, u"Button", u"L&andscape", kSetupItemLandscape, kRadio, 162, 60, 60, 10},
    {kPage, u"Button", u"Margins", kStatic, kGroup, 8, 86, 252, 44},
    {kPage, u"Static", u"&Left:", kStatic, SS_LEFT, 14, 100, 26, 8},
    {kPage, u"Edit", u"", kSetupItemLeft, kEdit | WS_GROUP, 42, 98, 40, 12},
    {kPage, u"Static", u"&Right:", kStatic, SS_LEFT, 140, 100, 26, 8},
    {kPage, u"Edit", u"", kSetupItemRight, kEdit, 168, 98, 40, 12},
    {kPage, u"Static", u"&Top:", kStatic, SS_LEFT, 14, 114, 26, 8},
    {kPage, u"Edit", u"", kSetupItemTop, kEdit, 42, 112, 40, 12},
    {kPage, u"Static", u"&Bottom:", kStatic, SS_LEFT, 140, 114, 26, 8},
    {kPage, u"Edit", u"", kSetupItemBottom, kEdit, 168, 112, 40, 12},
};
constexpr WORD kHelpItem = 1038;

// The state of one dialog while it runs. It lives on the stack of the function that opens the
// dialog, and DialogProc finds it through DWLP_USER. One of print and page is set, pointing at the
// caller's own record; the other fields are working copies, so a cancelled dialog can simply drop
// them.
struct Run {
  Kind kind = Kind::kPrint;
  PRINTDLGW* print = nullptr;
  PAGESETUPDLGW* page = nullptr;
  LPPRINTHOOKPROC hook = nullptr;
  // A copy of the caller's device mode. Accept changes it, and it goes back into global memory
  // only after the dialog has ended with OK.
  DEVMODEW settings{};
  const printing::BuiltInPrinter* printer = nullptr;  // the one chosen
  // True while Initialise fills the items, so that DialogProc does not take the edits' change
  // notices for typing.
  bool initialising = false;
  // What OK takes from the items.
  DWORD flags = 0;
  WORD from = 0, to = 0, copies = 1;
  RECT margins{};  // in the record's unit
  std::exception_ptr failure;  // what the hook threw: the dialog closed, thrown after it
};

// The caller's hook; one that throws closes the dialog, and the exception
// goes on once the dialog is gone.
UINT_PTR CallHook(HWND dialog, Run& run, UINT message, WPARAM wParam, LPARAM lParam) {
  try {
    return run.hook(dialog, message, wParam, lParam);
  } catch (...) {
    // EndDialog does not destroy the window at once, so the hook may be called again and throw
    // again; the first exception is the one kept for RunDialog to rethrow.
    if (!run.failure) run.failure = std::current_exception();
    EndDialog(dialog, IDCANCEL);
    // Nonzero marks the message as handled, so DialogProc does nothing more with it.
    return 1;
  }
}

// The item rules of the record's flags over a print template's items: print
// to file hidden or greyed, no selection, no page numbers. (The setup
// dialog's orientation buttons share the range buttons' numbers.)
void ApplyItemFlags(DialogTemplate& t, Kind kind, DWORD flags) {
  if (kind != Kind::kPrint) return;
  for (ItemTemplate& item : t.items) {
    // The template holds numbers as WORDs; the cast turns 65535 back into -1 and leaves ordinary
    // item numbers as they are.
    const int id = static_cast<short>(item.id);
    const bool hidden = id == kPrintItemPrintToFile && (flags & PD_HIDEPRINTTOFILE);
    const bool disabled = (id == kPrintItemSelection && (flags & PD_NOSELECTION)) ||
                          (id == kPrintItemPrintToFile && (flags & PD_DISABLEPRINTTOFILE)) ||
                          ((id == kPrintItemPages || id == kPrintItemFrom || id == kPrintItemTo) &&
                           (flags & PD_NOPAGENUMS));
    // A hidden item stays in the template, so Initialise can still set it and Accept still reads
    // it. A caller that passes PD_PRINTTOFILE with PD_HIDEPRINTTOFILE thus gets PD_PRINTTOFILE
    // back.
    if (hidden) item.style &= ~WS_VISIBLE;
    if (disabled) item.style |= WS_DISABLED;
  }
}

// The caller's template for the print or setup dialog when the record asks
// for one; nothing when it does not. `failed` when it asks for one that is
// not there (the extended error says why).
std::optional<DialogTemplate> CallersTemplate(const Run& run, DWORD flags, bool* failed) {
  *failed = false;
  if (!run.print || run.kind == Kind::kPageSetup) return std::nullopt;
  const bool setup = run.kind == Kind::kSetup;
  const bool byHandle = flags & (setup ? PD_ENABLESETUPTEMPLATEHANDLE : PD_ENABLEPRINTTEMPLATEHANDLE);
  const bool byName = flags & (setup ? PD_ENABLESETUPTEMPLATE : PD_ENABLEPRINTTEMPLATE);
  if (!byHandle && !byName) return std::nullopt;
  const PRINTDLGW& r = *run.print;
  // With both flags set the handle wins over the name. Each dialog looks at its own pair of
  // fields, so a print record can carry a template for the print dialog and another for its setup
  // dialog.
  std::optional<DialogTemplate> t =
      byHandle ? cdlg::CallerTemplate(reinterpret_cast<HINSTANCE>(setup ? r.hSetupTemplate : r.hPrintTemplate), nullptr, true)
               : cdlg::CallerTemplate(r.hInstance, setup ? r.lpSetupTemplateName : r.lpPrintTemplateName, false);
  if (!t) *failed = true;
  return t;
}

// Gives the finished template bytes for RunDialog. An empty string means the caller asked for a
// template that could not be had; the built-in layout is not used in its place.
std::string TemplateOf(const Run& run, DWORD flags) {
  bool failed = false;
  if (std::optional<DialogTemplate> own = CallersTemplate(run, flags, &failed)) {
    ApplyItemFlags(*own, run.kind, flags);
    return BuildDialogTemplate(*own);
  }
  if (failed) return {};
  DialogTemplate t;
  // DS_SETFONT is what makes the face and point size below part of the template. The table's
  // coordinates are dialog units, which scale with that font.
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_CENTER;
  t.cx = 268;
  // Each height leaves room for the button row under the lowest item. In page setup the margins
  // group ends at 86 + 44 = 130 and the buttons start at 154 - 20 = 134; in print the groups end
  // at 100 and the buttons start at 108.
  t.cy = run.kind == Kind::kPageSetup ? 154 : run.kind == Kind::kPrint ? 128 : 110;
  t.title = run.kind == Kind::kPrint ? u"Print" : run.kind == Kind::kSetup ? u"Print Setup" : u"Page Setup";
  t.face = u"MS Sans Serif";
  t.pointSize = 8;
  for (const ItemRow& row : kItems) {
    if (!(row.kinds & static_cast<unsigned>(run.kind))) continue;
    ItemTemplate item;
    item.className = row.className;
    item.title = row.text;
    item.id = static_cast<WORD>(row.id);
    item.style = WS_CHILD | WS_VISIBLE | row.style;
    item.x = row.x, item.y = row.y, item.cx = row.cx, item.cy = row.cy;
    t.items.push_back(item);
  }
  const short buttonsY = static_cast<short>(t.cy - 20);
  auto button = [&](WORD id, const char16_t* text, DWORD style, short x) {
    ItemTemplate b;
    b.className = u"Button";
    b.title = text;
    b.id = id;
    b.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | style;
    b.x = x, b.y = buttonsY, b.cx = 50, b.cy = 14;
    t.items.push_back(b);
  };
  // The buttons are appended after the table's items, so they come last in the tab order. Each is
  // 50 wide: OK spans 100 to 150, Cancel 156 to 206 and Help 212 to 262, inside the width of 268.
  button(IDOK, u"OK", BS_DEFPUSHBUTTON, 100);
  button(IDCANCEL, u"Cancel", BS_PUSHBUTTON, 156);
  if (flags & PD_SHOWHELP) button(kHelpItem, u"&Help", BS_PUSHBUTTON, 212);
  ApplyItemFlags(t, run.kind, flags);
  return BuildDialogTemplate(t);
}

// Null until WM_INITDIALOG has stored the pointer, so callers have to check it.
Run* RunOf(HWND dialog) { return reinterpret_cast<Run*>(GetWindowLongPtrW(dialog, DWLP_USER)); }

// The record's unit per tenth of a millimetre.
bool InMillimetres(const Run& run) { return run.page && (run.page->Flags & PSD_INHUNDREDTHSOFMILLIMETERS); }
// Gives hundredths of a millimetre or thousandths of an inch. An inch is 254 tenths of a
// millimetre, and adding 127 rounds to the nearest: 2100 tenths become 21000, or 2100127 / 254 =
// 8268.
LONG FromTenthsMm(const Run& run, int tenths) {
  return InMillimetres(run) ? tenths * 10 : static_cast<LONG>((tenths * 1000L + 127) / 254);
}
// Margins are shown in inches or millimetres with two decimals.
std::u16string MarginText(const Run& run, LONG value) {
  // A value of 1250 thousandths shows as 1.25, and 2540 hundredths of a millimetre as 25.40.
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value / (InMillimetres(run) ? 100.0 : 1000.0));
  return Utf8ToUtf16(text);
}
// The reverse of MarginText: 1.25 inches is read as 1250. The result is written only when the text
// is accepted.
bool ReadMargin(HWND dialog, int id, const Run& run, LONG* out) {
  char16_t text[32];
  GetDlgItemTextW(dialog, id, text, 32);
  const std::string t = Utf16ToUtf8(text);
  char* end = nullptr;
  const double v = std::strtod(t.c_str(), &end);
  // strtod stops at the first character it cannot use, so a nonzero *end refuses text such as
  // "1.25in". The upper limit keeps the scaled value inside a LONG: 100000 * 1000 is 100 million.
  if (t.empty() || *end || v < 0 || v > 100000) return false;
  *out = static_cast<LONG>(v * (InMillimetres(run) ? 100.0 : 1000.0) + 0.5);
  return true;
}

// Fills the paper list and orientation that the setup and page-setup dialogs share. When the
// device mode's paper is not in the table nothing is selected, and ChosenPaper then falls back to
// the device mode's own number.
void FillPapers(HWND dialog, const Run& run) {
  int count = 0;
  const printing::Paper* papers = printing::Papers(&count);
  for (int k = 0; k < count; ++k) {
    SendDlgItemMessageW(dialog, kSetupItemPaper, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(papers[k].name));
    if (papers[k].number == run.settings.dmPaperSize) SendDlgItemMessageW(dialog, kSetupItemPaper, CB_SETCURSEL, k, 0);
  }
  CheckRadioButton(dialog, kSetupItemPortrait, kSetupItemLandscape,
                   run.settings.dmOrientation == DMORIENT_LANDSCAPE ? kSetupItemLandscape : kSetupItemPortrait);
}

// Puts the record's values into the items. It runs before the hook gets WM_INITDIALOG, so the hook
// finds the items filled and can change them.
void Initialise(HWND dialog, Run& run) {
  run.initialising = true;
  if (run.kind != Kind::kPageSetup) {
    int count = 0;
    const printing::BuiltInPrinter* printers = printing::BuiltInPrinters(&count);
    for (int k = 0; k < count; ++k) {
      SendDlgItemMessageW(dialog, kPrintItemPrinter, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(printers[k].name));
      // Printers are compared by address, so run.printer has to point into the BuiltInPrinters
      // table; a copy would leave the list without a selection.
      if (&printers[k] == run.printer) SendDlgItemMessageW(dialog, kPrintItemPrinter, CB_SETCURSEL, k, 0);
    }
  }
  if (run.kind == Kind::kPrint) {
    const PRINTDLGW& r = *run.print;
    // PD_PAGENUMS wins over PD_SELECTION when a record carries both, and with neither the choice
    // is All.
    const int range = (r.Flags & PD_PAGENUMS) ? kPrintItemPages : (r.Flags & PD_SELECTION) ? kPrintItemSelection : kPrintItemAll;
    CheckRadioButton(dialog, kPrintItemAll, kPrintItemPages, range);
    if (r.Flags & PD_PAGENUMS) {
      SetDlgItemInt(dialog, kPrintItemFrom, r.nFromPage, kFalse);
      SetDlgItemInt(dialog, kPrintItemTo, r.nToPage, kFalse);
    }
    const bool fromMode = r.Flags & PD_USEDEVMODECOPIESANDCOLLATE;
    // The count comes from the device mode or from nCopies, as the caller's flag says. A count of
    // 0 is shown as 1, since Accept refuses anything below 1.
    SetDlgItemInt(dialog, kPrintItemCopies, std::max<int>(1, fromMode ? run.settings.dmCopies : r.nCopies), kFalse);
    CheckDlgButton(dialog, kPrintItemCollate, (r.Flags & PD_COLLATE) || run.settings.dmCollate ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog, kPrintItemPrintToFile, (r.Flags & PD_PRINTTOFILE) ? BST_CHECKED : BST_UNCHECKED);
  } else {
    FillPapers(dialog, run);
  }
  if (run.kind == Kind::kPageSetup) {
    // ids and values run in parallel, both in the order left, top, right, bottom.
    const int ids[4] = {kSetupItemLeft, kSetupItemTop, kSetupItemRight, kSetupItemBottom};
    const LONG values[4] = {run.margins.left, run.margins.top, run.margins.right, run.margins.bottom};
    for (int k = 0; k < 4; ++k) SetDlgItemTextW(dialog, ids[k], MarginText(run, values[k]).c_str());
  }
  run.initialising = false;
}

// The paper the paper item names (its text, else its selection).
const printing::BuiltInPrinter* ChosenPrinter(HWND dialog, const Run& run) {
  char16_t text[64];
  GetDlgItemTextW(dialog, kPrintItemPrinter, text, 64);
  // The item's text is tried first, then its selection index, and last the printer the run already
  // has, so the result stays usable when the item is absent from a caller's template.
  if (const printing::BuiltInPrinter* named = printing::FindBuiltInPrinter(text)) return named;
  int count = 0;
  const printing::BuiltInPrinter* printers = printing::BuiltInPrinters(&count);
  const LRESULT at = SendDlgItemMessageW(dialog, kPrintItemPrinter, CB_GETCURSEL, 0, 0);
  return at >= 0 && at < count ? &printers[at] : run.printer;
}

short ChosenPaper(HWND dialog, const Run& run) {
  char16_t text[64];
  GetDlgItemTextW(dialog, kSetupItemPaper, text, 64);
  int count = 0;
  const printing::Paper* papers = printing::Papers(&count);
  for (int k = 0; k < count; ++k)
    if (EqualNoCase(text, papers[k].name)) return papers[k].number;
  // CB_GETCURSEL gives a negative value when nothing is selected; the paper then stays as it was.
  // A typed name that matches the table, in either case, has already returned above.
  const LRESULT at = SendDlgItemMessageW(dialog, kSetupItemPaper, CB_GETCURSEL, 0, 0);
  return at >= 0 && at < count ? papers[at].number : run.settings.dmPaperSize;
}

// Uses the dialog's own title as the caption, so a caller's template keeps its wording in the
// messages too.
void Complain(HWND dialog, const std::u16string& text) {
  char16_t caption[64];
  GetWindowTextW(dialog, caption, 64);
  MessageBoxW(dialog, text.c_str(), caption, MB_OK | MB_ICONEXCLAMATION);
}

// OK: the items checked and taken; false keeps the dialog open.
bool Accept(HWND dialog, Run& run) {
  // The page-setup dialog has no printer item and keeps the printer it was started with.
  if (run.kind != Kind::kPageSetup) run.printer = ChosenPrinter(dialog, run);
  if (run.kind != Kind::kPrint) {
    run.settings.dmPaperSize = ChosenPaper(dialog, run);
    run.settings.dmOrientation =
        IsDlgButtonChecked(dialog, kSetupItemLandscape) == BST_CHECKED ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    // Has to come after the new paper and orientation are stored and before GeometryOf below,
    // since the margins are checked against the page these settings describe.
    run.settings = printing::SettingsOf(&run.settings, run.printer->name);
  }
  if (run.kind == Kind::kPageSetup) {
    // Margins are read into a local first, so a refused entry leaves run.margins as they were.
    RECT m{};
    if (!ReadMargin(dialog, kSetupItemLeft, run, &m.left) || !ReadMargin(dialog, kSetupItemTop, run, &m.top) ||
        !ReadMargin(dialog, kSetupItemRight, run, &m.right) || !ReadMargin(dialog, kSetupItemBottom, run, &m.bottom)) {
      Complain(dialog, u"Enter each margin as a number.");
      return false;
    }
    const printing::PageGeometry g = printing::GeometryOf(run.settings);
    const LONG width = FromTenthsMm(run, g.widthTenthsMm), height = FromTenthsMm(run, g.heightTenthsMm);
    const RECT& least = run.page->rtMinMargin;
    // The sums must stay below the page size, so that some width and height remain. On a page 8268
    // wide, left 4000 with right 4268 is refused and 4267 passes.
    if (m.left < least.left || m.top < least.top || m.right < least.right || m.bottom < least.bottom ||
        m.left + m.right >= width || m.top + m.bottom >= height) {
      Complain(dialog, u"The margins overlap or fall outside the printable area of the page.");
      return false;
    }
    run.margins = m;
    return true;
  }
  // The setup dialog is done here; range, copies and the check boxes belong to the print dialog.
  if (run.kind != Kind::kPrint) return true;
  const PRINTDLGW& r = *run.print;
  BOOL ok = kFalse;
  const UINT copies = GetDlgItemInt(dialog, kPrintItemCopies, &ok, kFalse);
  if (!ok || copies < 1 || copies > 999) {
    Complain(dialog, u"Enter a number of copies from 1 to 999.");
    return false;
  }
  run.copies = static_cast<WORD>(copies);
  // Starts from the record's flags as they are now, so changes the hook made are kept. The four
  // bits the items decide are cleared first, or a box the user unticked would still be reported as
  // set.
  run.flags = r.Flags & ~(PD_PAGENUMS | PD_SELECTION | PD_COLLATE | PD_PRINTTOFILE);
  if (IsDlgButtonChecked(dialog, kPrintItemPages) == BST_CHECKED) {
    BOOL fromOk = kFalse, toOk = kFalse;
    const UINT from = GetDlgItemInt(dialog, kPrintItemFrom, &fromOk, kFalse);
    const UINT to = GetDlgItemInt(dialog, kPrintItemTo, &toOk, kFalse);
    // A maximum below the minimum counts as the minimum: with 5 and 0, page 5 is the one page
    // accepted. The checks below keep both numbers within low and high, which come from WORD
    // fields, so the later casts lose nothing.
    const UINT low = r.nMinPage, high = std::max<UINT>(r.nMaxPage, r.nMinPage);
    if (!fromOk || !toOk || from < low || to > high || from > to) {
      Complain(dialog, u"This value is not within the page range. Enter a number between " + Utf8ToUtf16(std::to_string(low)) +
                           u" and " + Utf8ToUtf16(std::to_string(high)) + u".");
      return false;
    }
    run.flags |= PD_PAGENUMS;
    run.from = static_cast<WORD>(from);
    run.to = static_cast<WORD>(to);
  } else if (IsDlgButtonChecked(dialog, kPrintItemSelection) == BST_CHECKED) {
    run.flags |= PD_SELECTION;
  }
  if (IsDlgButtonChecked(dialog, kPrintItemCollate) == BST_CHECKED) run.flags |= PD_COLLATE;
  if (IsDlgButtonChecked(dialog, kPrintItemPrintToFile) == BST_CHECKED) run.flags |= PD_PRINTTOFILE;
  return true;
}

// Declared ahead because the calls form a loop: RunDialog runs DialogProc, whose Setup button
// comes back to RunDialog for the inner dialog.
bool RunDialog(Run& run, HWND owner, DWORD flags);

// The Setup button of a print template: the setup dialog over the same
// record (its hook and template), starting on the printer chosen so far;
// its OK makes its printer and paper the print dialog's.
void RunSetupFromPrint(HWND dialog, Run& run) {
  // The inner dialog works on its own Run, so cancelling it leaves the print dialog's printer and
  // settings untouched.
  Run setup;
  setup.kind = Kind::kSetup;
  setup.print = run.print;
  setup.printer = ChosenPrinter(dialog, run);
  setup.settings = run.settings;
  const DWORD flags = run.print->Flags;
  setup.hook = (flags & PD_ENABLESETUPHOOK) ? run.print->lpfnSetupHook : nullptr;
  // The record asks for the setup dialog while it runs (its hook tells the
  // two dialogs apart by it).
  run.print->Flags |= PD_PRINTSETUP;
  bool chosen = false;
  try {
    chosen = RunDialog(setup, dialog, flags | PD_PRINTSETUP);
  } catch (...) {
    // Puts back just the PD_PRINTSETUP bit instead of the whole saved value, so other flags the
    // setup hook changed survive. The normal path below does the same.
    run.print->Flags = (run.print->Flags & ~PD_PRINTSETUP) | (flags & PD_PRINTSETUP);
    throw;
  }
  run.print->Flags = (run.print->Flags & ~PD_PRINTSETUP) | (flags & PD_PRINTSETUP);
  if (!chosen) return;
  run.printer = setup.printer;
  run.settings = setup.settings;
  // The printer list has to show the new printer, because Accept reads the printer from the item
  // again; without this the old selection would replace the one just chosen.
  int count = 0;
  const printing::BuiltInPrinter* printers = printing::BuiltInPrinters(&count);
  for (int k = 0; k < count; ++k)
    if (&printers[k] == run.printer) SendDlgItemMessageW(dialog, kPrintItemPrinter, CB_SETCURSEL, k, 0);
}

// Handles the messages of all three dialogs. Apart from WM_INITDIALOG, where the items are filled
// first, the hook sees a message before any handling here, and a nonzero result from it ends the
// handling.
intptr_t DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    Run* run = reinterpret_cast<Run*>(lParam);
    // Stored before Initialise, since filling the items can send WM_COMMAND back into this
    // procedure, which then needs the Run.
    SetWindowLongPtrW(dialog, DWLP_USER, lParam);
    Initialise(dialog, *run);
    // The hook sees the caller's record.
    const LPARAM record = run->print ? reinterpret_cast<LPARAM>(run->print) : reinterpret_cast<LPARAM>(run->page);
    // The hook's answer becomes the dialog's: nonzero lets the dialog manager set the first focus,
    // zero means the hook has set it.
    return run->hook ? static_cast<intptr_t>(CallHook(dialog, *run, message, wParam, record)) : 1;
  }
  Run* run = RunOf(dialog);
  // Some messages, such as WM_SETFONT, arrive before WM_INITDIALOG, when there is no Run yet.
  if (!run) return 0;
  // The test of failure also stops messages that arrive after the hook threw, whatever the hook
  // answers to them, so an ending dialog cannot be accepted.
  if (run->hook && (CallHook(dialog, *run, message, wParam, lParam) || run->failure)) return 1;
  if (message != WM_COMMAND) return 0;
  const int id = LOWORD(wParam);
  switch (id) {
    case IDOK:
      // When Accept refuses the entries the dialog stays open, with its message already shown.
      if (Accept(dialog, *run)) EndDialog(dialog, IDOK);
      return 1;
    case IDCANCEL: EndDialog(dialog, IDCANCEL); return 1;
    case kPrintItemSetup:
      // The built-in layouts have no such button, so this comes from a caller's template. The
      // check for a click keeps the button's other notices from opening the dialog.
      if (run->kind == Kind::kPrint && HIWORD(wParam) == BN_CLICKED) RunSetupFromPrint(dialog, *run);
      return 1;
    case kPrintItemFrom:
    case kPrintItemTo:
      // Typing a page number chooses the page range.
      if (run->kind == Kind::kPrint && HIWORD(wParam) == EN_CHANGE && !run->initialising)
        CheckRadioButton(dialog, kPrintItemAll, kPrintItemPages, kPrintItemPages);
      return 1;
  }
  return 0;
}

// Runs one dialog to its end and is true for OK alone; a cancel, a missing template and a dialog
// that could not be created all give false.
bool RunDialog(Run& run, HWND owner, DWORD flags) {
  const std::string bytes = TemplateOf(run, flags);
  if (bytes.empty()) return false;  // the caller's template is not there
  const intptr_t result =
      DialogBoxIndirectParamW(nullptr, bytes.data(), owner, DialogProc, reinterpret_cast<LPARAM>(&run));
  // Rethrown here, after the modal call has returned, so the exception does not pass through the
  // dialog manager while the window still exists.
  if (run.failure) std::rethrow_exception(run.failure);
  return result == IDOK;
}

// The printer the record names (none named: the default printer), or null
// for a printer this host does not have.
const printing::BuiltInPrinter* PrinterOfNames(HGLOBAL names) {
  if (!names) return printing::FindBuiltInPrinter(kPdfPrinterName);
  const size_t size = GlobalSize(names);
  const auto* header = static_cast<const DEVNAMES*>(GlobalLock(names));
  if (!header) return nullptr;
  const char16_t* text = reinterpret_cast<const char16_t*>(header);
  // Offsets in DEVNAMES count UTF-16 units from the start of the block, so the byte size is halved
  // to compare with them.
  const size_t chars = size / 2;
  const printing::BuiltInPrinter* named = nullptr;
  // The name has to start after the header, which is 8 bytes or 4 units, and inside the block: in
  // a block of 40 bytes, offsets 4 to 19 are accepted. Anything else leaves named null, which the
  // callers report as a printer not found.
  if (header->wDeviceOffset >= sizeof(DEVNAMES) / 2 && header->wDeviceOffset < chars) {
    const std::u16string_view rest(text + header->wDeviceOffset, chars - header->wDeviceOffset);
    // Without a terminator, find gives npos and the name runs to the end of the block, so reading
    // does not go past it.
    named = printing::FindBuiltInPrinter(rest.substr(0, rest.find(u'\0')));
  }
  GlobalUnlock(names);
  return named;
}

// The old block is freed even if making the new one fails, so the caller has to store the result
// over the handle it passed in.
HGLOBAL FreshDevNames(HGLOBAL old, const printing::BuiltInPrinter* printer) {
  if (old) GlobalFree(old);
  return printing::NewDevNamesBlock(printer);
}

// Fails a dialog call with its extended error.
BOOL Fail(DWORD error) {
  SetCommDlgExtendedError(error);
  return kFalse;
}

}  // namespace

// Checks the record, works on a Run, and writes results back only after OK or for
// PD_RETURNDEFAULT. A cancelled call returns FALSE with the extended error at 0, which is how a
// caller tells cancel from failure.
BOOL PrintDlgW(PRINTDLGW* record) {
  SetCommDlgExtendedError(0);
  if (!record) return Fail(CDERR_INITIALIZATION);
  if (record->lStructSize != sizeof(PRINTDLGW)) return Fail(CDERR_STRUCTSIZE);
  // Taken once at entry. The template, hook and context choices go by this copy, even if a hook
  // changes the record's flags while the dialog is open.
  const DWORD flags = record->Flags;
  const bool setup = flags & PD_PRINTSETUP;
  if (((flags & PD_ENABLEPRINTTEMPLATE) && !record->lpPrintTemplateName) ||
      ((flags & PD_ENABLESETUPTEMPLATE) && !record->lpSetupTemplateName) ||
      ((flags & PD_ENABLEPRINTTEMPLATEHANDLE) && !record->hPrintTemplate) ||
      ((flags & PD_ENABLESETUPTEMPLATEHANDLE) && !record->hSetupTemplate))
    return Fail(CDERR_NOTEMPLATE);
  if (((flags & PD_ENABLEPRINTHOOK) && !record->lpfnPrintHook) || ((flags & PD_ENABLESETUPHOOK) && !record->lpfnSetupHook))
    return Fail(CDERR_NOHOOK);
  const printing::BuiltInPrinter* named = PrinterOfNames(record->hDevNames);
  if (!named) return Fail(PDERR_PRINTERNOTFOUND);
  Run run;
  run.kind = setup ? Kind::kSetup : Kind::kPrint;
  run.print = record;
  run.printer = named;
  run.settings = printing::SettingsOfBlock(record->hDevMode);
  run.hook = setup ? ((flags & PD_ENABLESETUPHOOK) ? record->lpfnSetupHook : nullptr)
                   : ((flags & PD_ENABLEPRINTHOOK) ? record->lpfnPrintHook : nullptr);
  if (flags & PD_RETURNDEFAULT) {
    // Defaults are given only to a record that brings no handles of its own; both are then created
    // below.
    if (record->hDevMode || record->hDevNames) return Fail(PDERR_RETDEFFAILURE);
    run.flags = flags;
    run.copies = record->nCopies ? record->nCopies : 1;
  } else {
    if (!RunDialog(run, record->hwndOwner, flags)) return kFalse;  // cancelled, or no template (its error set)
    if (setup) {
      run.flags = flags;
      run.copies = record->nCopies ? record->nCopies : 1;
    }
  }
  // Only a print dialog that ended with OK changes the flags, page range and copies. The page
  // numbers are written just for a chosen page range, so otherwise the record keeps its old ones.
  if (!setup && !(flags & PD_RETURNDEFAULT)) {
    record->Flags = run.flags;
    if (run.flags & PD_PAGENUMS) {
      record->nFromPage = run.from;
      record->nToPage = run.to;
    }
    // This printer makes no copies itself: the caller prints them, unless it
    // asked for the count in the device mode.
    if (flags & PD_USEDEVMODECOPIESANDCOLLATE) {
      run.settings.dmCopies = static_cast<short>(run.copies);
      run.settings.dmCollate = (run.flags & PD_COLLATE) ? 1 : 0;
      record->nCopies = 1;
    } else {
      run.settings.dmCopies = 1;
      record->nCopies = run.copies;
    }
  }
  // Both handles are replaced in the record before either is checked, because the old ones may no
  // longer be valid.
  record->hDevMode = printing::StoreDevMode(record->hDevMode, run.settings);
  record->hDevNames = FreshDevNames(record->hDevNames, run.printer);
  if (!record->hDevMode || !record->hDevNames) return Fail(CDERR_MEMALLOCFAILURE);
  // Cleared first, so a caller that asked for no context does not find an old handle here.
  // PD_RETURNDC wins when both context flags are set, and the caller owns the context it gets.
  record->hDC = nullptr;
  const std::u16string driver = printing::DriverModule(*run.printer);
  if (flags & PD_RETURNDC)
    record->hDC = CreateDCW(driver.c_str(), run.printer->name, nullptr, &run.settings);
  else if (flags & PD_RETURNIC)
    record->hDC = CreateICW(driver.c_str(), run.printer->name, nullptr, &run.settings);
  return kTrue;
}

// Follows the same course as PrintDlgW, with margins and paper size as the results. On cancel the
// margins and both handles stay as the caller passed them.
BOOL PageSetupDlgW(PAGESETUPDLGW* record) {
  SetCommDlgExtendedError(0);
  if (!record) return Fail(CDERR_INITIALIZATION);
  if (record->lStructSize != sizeof(PAGESETUPDLGW)) return Fail(CDERR_STRUCTSIZE);
  const DWORD flags = record->Flags;
  if (((flags & PSD_ENABLEPAGESETUPTEMPLATE) && !record->lpPageSetupTemplateName) ||
      ((flags & PSD_ENABLEPAGESETUPTEMPLATEHANDLE) && !record->hPageSetupTemplate))
    return Fail(CDERR_NOTEMPLATE);
  if ((flags & PSD_ENABLEPAGESETUPHOOK) && !record->lpfnPageSetupHook) return Fail(CDERR_NOHOOK);
  const printing::BuiltInPrinter* named = PrinterOfNames(record->hDevNames);
  if (!named) return Fail(PDERR_PRINTERNOTFOUND);
  Run run;
  run.kind = Kind::kPageSetup;
  run.page = record;
  run.printer = named;
  run.settings = printing::SettingsOfBlock(record->hDevMode);
  run.hook = (flags & PSD_ENABLEPAGESETUPHOOK) ? record->lpfnPageSetupHook : nullptr;
  // The printer's least margins, unless the caller names its own.
  const LONG least = printing::kMarginDots * (InMillimetres(run) ? 2540 : 1000) / printing::kDotsPerInch;
  // Written into the record before the dialog opens, because Accept checks the entered margins
  // against rtMinMargin there.
  if (!(flags & PSD_MINMARGINS)) record->rtMinMargin = {least, least, least, least};
  // One inch in the record's unit, the margin used on each side when the caller gives none; the
  // dialog shows it as 25.40 or 1.00.
  const LONG inch = InMillimetres(run) ? 2540 : 1000;
  run.margins = (flags & PSD_MARGINS) ? record->rtMargin : RECT{inch, inch, inch, inch};
  if (flags & PSD_RETURNDEFAULT) {
    // Passes 0 because TemplateOf tests PD_ flags, and the bits of a page-setup record belong to
    // the separate PSD_ set.
    if (record->hDevMode || record->hDevNames) return Fail(PDERR_RETDEFFAILURE);
  } else if (!RunDialog(run, record->hwndOwner, 0)) {
    return kFalse;
  }
  // Measured from the final settings, so the size matches the paper and orientation chosen in the
  // dialog.
  const printing::PageGeometry g = printing::GeometryOf(run.settings);
  record->ptPaperSize = {FromTenthsMm(run, g.widthTenthsMm), FromTenthsMm(run, g.heightTenthsMm)};
  record->rtMargin = run.margins;
  // Inches are the unit when the caller did not ask for millimetres; the flag tells it how to read
  // the sizes and margins returned.
  if (!InMillimetres(run)) record->Flags |= PSD_INTHOUSANDTHSOFINCHES;
  record->hDevMode = printing::StoreDevMode(record->hDevMode, run.settings);
  record->hDevNames = FreshDevNames(record->hDevNames, run.printer);
  if (!record->hDevMode || !record->hDevNames) return Fail(CDERR_MEMALLOCFAILURE);
  return kTrue;
}

}  // namespace vorn
