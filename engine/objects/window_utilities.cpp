/*
 * Helper functions for windows and dialogs: drawing into device contexts, filling and measuring
 * list boxes, choosing a table file and the status-bar work around modal dialogs. The functions
 * keep no state of their own between calls; what they change belongs to the system or the
 * application, such as the selected objects of a DC, the cursor or the current directory. The
 * drawing code therefore puts the old objects and colours back before its local pens, brushes and
 * bitmaps end. FillDirectoryList enters the pattern's folder while it searches and returns to the
 * old one on leaving. BeginModalDialogState and EndModalDialogState are a pair around a dialog's
 * run.
 */
#include "engine/objects/window_utilities.h"

#include <algorithm>
#include <cwctype>

#include "engine/builtins/settings_store.h"
#include "engine/interp/run_context.h"
#include "engine/services/app.h"
#include "host/os/files.h"
#include "host/os/paths.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/system_info.h"
#include "host/os/window_tree.h"
#include "platform/file_kinds.h"
#include "platform/find_file.h"
#include "resources/strings.h"

namespace vorn {

namespace {

constexpr unsigned kBackupString = 34210;     // the text that marks a backup copy's name
constexpr unsigned kTableDialogTitle = 32178;  // the title of the table file dialog
// ChooseTableFile offers only the file kinds whose category is listed here.
constexpr int kTableCategories[] = {10, 11};

// LineTo leaves out the end point, so a line from x1 = 2 to x2 = 10 paints pixels 2 to 9. The old
// pen goes back first because GDI does not delete a pen that is still selected.
void SolidLine(CDC* dc, int colorIndex, int x1, int y1, int x2, int y2) {
  CPen pen;
  pen.CreatePen(PS_SOLID, 1, GetSysColor(colorIndex));
  HGDIOBJ old = dc->SelectObject(pen);
  dc->MoveTo(x1, y1);
  dc->LineTo(x2, y2);
  dc->SelectObject(old);
}

// Characters from 0x80 up stay as they are, so names that differ in the case of an accented letter
// do not compare equal in EqualNoCase.
std::u16string Lower(std::u16string text) {
  for (char16_t& c : text)
    if (c < 0x80) c = static_cast<char16_t>(std::towlower(c));
  return text;
}

bool EqualNoCase(std::u16string_view a, std::u16string_view b) {
  return a.size() == b.size() && Lower(std::u16string(a)) == Lower(std::u16string(b));
}

// A backup copy's name: it begins with the backup text (as backups are
// named) or ends with it (a backup extension in the language library).
bool IsBackupName(const std::u16string& name) {
  const std::u16string_view mark = ResourceString(kBackupString);
  // An empty mark would match every name, and a name shorter than the mark would make the
  // subtraction below wrap around.
  if (mark.empty() || name.size() < mark.size()) return false;
  return EqualNoCase(std::u16string_view(name).substr(0, mark.size()), mark) ||
         EqualNoCase(std::u16string_view(name).substr(name.size() - mark.size()), mark);
}

std::u16string CurrentDirectory() {
  char16_t buffer[MAX_PATH + 1] = {};
  GetCurrentDirectoryW(MAX_PATH + 1, buffer);
  return buffer;
}

}  // namespace

// ---- drawing

void DrawTransparentBitmap(CDC* dc, CBitmap* bitmap, COLORREF background, COLORREF transparent, int x, int y,
                           int width, int height, int sourceX, int sourceY, bool hatched) {
  // The picture is put together off screen and reaches `dc` in a single copy, so no half-finished
  // state shows. Without a bitmap nothing is drawn.
  if (!bitmap || !bitmap->handle) return;
  CDC source, mask, picture;
  source.CreateCompatibleDC(dc);
  mask.CreateCompatibleDC(dc);
  picture.CreateCompatibleDC(dc);
  CBitmap maskBitmap, pictureBitmap;
  maskBitmap.CreateBitmap(width, height, 1, 1, nullptr);
  pictureBitmap.CreateCompatibleBitmap(*dc, width, height);
  HGDIOBJ oldSource = source.SelectObject(*bitmap);
  HGDIOBJ oldMask = mask.SelectObject(maskBitmap);
  HGDIOBJ oldPicture = picture.SelectObject(pictureBitmap);
  const COLORREF oldText = dc->GetTextColor(), oldBack = dc->GetBkColor();
  // The mask: 1 where the source has the transparent colour.
  const COLORREF sourceBack = source.SetBkColor(transparent);
  // A copy from colour to one bit per pixel sets the pixels that equal the source's background
  // colour and clears the rest, so that colour has to be set before this copy.
  mask.BitBlt(0, 0, width, height, &source, sourceX, sourceY, SRCCOPY);
  source.SetBkColor(sourceBack);
  picture.BitBlt(0, 0, width, height, &source, sourceX, sourceY, SRCCOPY);
  // Paints `brush` where the mask is 1 and keeps the picture where it is 0: the raster operation
  // is D ^ (S & (P ^ D)), which gives P for S = 1 and D for S = 0. White background and black text
  // turn the mask's bits into all ones and all zeros.
  auto blend = [&](HGDIOBJ brush) {
    picture.SetBkColor(RGB(255, 255, 255));
    picture.SetTextColor(RGB(0, 0, 0));
    HGDIOBJ old = picture.SelectObject(brush);
    picture.BitBlt(0, 0, width, height, &mask, 0, 0, DSPDxax);
    picture.SelectObject(old);
  };
  CBrush solid;
  solid.CreateSolidBrush(background);
  blend(solid);
  // The hatch goes over the same mask pixels as the solid brush, so it must come second or the
  // solid colour would cover it.
  if (hatched) {
    CBrush hatch;
    hatch.CreateHatchBrush(HS_BDIAGONAL, GetSysColor(COLOR_BTNTEXT));
    blend(hatch);
  }
  dc->BitBlt(x, y, width, height, &picture, 0, 0, SRCCOPY);
  // A bitmap can be selected into only one DC at a time, so the caller's bitmap has to be let go
  // here before it can be used elsewhere.
  source.SelectObject(oldSource);
  mask.SelectObject(oldMask);
  picture.SelectObject(oldPicture);
  dc->SetTextColor(oldText);
  dc->SetBkColor(oldBack);
}

void DrawDitherPattern(HDC hdc, const RECT& rect) {
  // 0xAA is 10101010 and 0x55 is 01010101, so alternating rows form a checkerboard of single
  // pixels. Clear bits take the text colour.
  const WORD rows[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
  CBitmap pattern;
  pattern.CreateBitmap(8, 8, 1, 1, rows);
  CBrush brush;
  brush.CreatePatternBrush(pattern);
  // A monochrome pattern takes the background colour for its set bits.
  const COLORREF oldText = SetTextColor(hdc, GetSysColor(COLOR_BTNSHADOW));
  const COLORREF oldBack = SetBkColor(hdc, GetSysColor(COLOR_BTNFACE));
  HGDIOBJ old = SelectObject(hdc, brush);
  PatBlt(hdc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, PATCOPY);
  SelectObject(hdc, old);
  SetTextColor(hdc, oldText);
  SetBkColor(hdc, oldBack);
}

// The four line helpers take the corners of one rectangle and leave the unused ones unnamed:
// highlight runs along the top and left edges, shadow along the bottom and right.
void DrawHighlightHLine(CDC* dc, int left, int top, int right, int) {
  SolidLine(dc, COLOR_BTNHIGHLIGHT, left, top, right, top);
}
void DrawShadowHLine(CDC* dc, int left, int, int right, int bottom) {
  SolidLine(dc, COLOR_BTNSHADOW, left, bottom, right, bottom);
}
void DrawHighlightVLine(CDC* dc, int left, int top, int, int bottom) {
  SolidLine(dc, COLOR_BTNHIGHLIGHT, left, top, left, bottom);
}
void DrawShadowVLine(CDC* dc, int, int top, int right, int bottom) {
  SolidLine(dc, COLOR_BTNSHADOW, right, top, right, bottom);
}

long DeviceColorCount(CDC* dc) {
  const int bits = dc->GetDeviceCaps(PLANES) * dc->GetDeviceCaps(BITSPIXEL);
  // One plane of 8 bits gives 256 colours. Depths of 24 and more all answer 2^24, which also keeps
  // the shift below within the range of a long.
  if (bits >= 24) return 16777216L;
  return 1L << std::max(bits, 0);
}

// How many device pixels match one screen pixel: 600 dots per inch against a screen's 96 gives
// 6.25. A screen value of zero gives 1.0 instead of a division by zero.
void DeviceScale(CDC* dc, double* x, double* y) {
  HDC screen = GetDC(nullptr);
  const int screenX = GetDeviceCaps(screen, LOGPIXELSX), screenY = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  *x = screenX ? static_cast<double>(dc->GetDeviceCaps(LOGPIXELSX)) / screenX : 1.0;
  *y = screenY ? static_cast<double>(dc->GetDeviceCaps(LOGPIXELSY)) / screenY : 1.0;
}

// ---- cursor, fonts and system facts

CHourGlass::CHourGlass() : previous_(SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_WAIT)))) {
  // ShowCursor keeps a count, so this raise needs the one lowering in the destructor. Nested
  // objects must end in reverse order, as each puts back the cursor it found.
  ShowCursor(kTrue);
}

CHourGlass::~CHourGlass() {
  ShowCursor(kFalse);
  // Setting a null cursor would take it off the screen, so the arrow stands in when there was none
  // before.
  SetCursor(previous_ ? previous_ : LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW)));
}

HGDIOBJ DefaultFont() { return GetStockObject(DEFAULT_GUI_FONT); }
HGDIOBJ DefaultFontObject() { return GetStockObject(DEFAULT_GUI_FONT); }
void ApplyDefaultFont(CDialog* dialog) { CDialog::ApplyFont(dialog->hwnd, DefaultFont()); }

DWORD PlatformId() {
  OSVERSIONINFOW info{};
  info.dwOSVersionInfoSize = sizeof info;
  GetVersionExW(&info);
  return info.dwPlatformId;
}

bool IsShell4() {
  OSVERSIONINFOW info{};
  info.dwOSVersionInfoSize = sizeof info;
  GetVersionExW(&info);
  // False only for platform 2 with a major version below 4: 3.51 answers false, 4.0 and every
  // other platform true.
  return !(info.dwPlatformId == 2 && info.dwMajorVersion < 4);
}

// ---- lists

int FillDirectoryList(CListBox* box, unsigned flags, const std::u16string& pattern) {
  if (flags == 0) flags = 0x80;
  const std::u16string saved = CurrentDirectory();
  std::u16string mask = pattern;
  const size_t slash = pattern.find_last_of(u"\\/:");
  if (slash != std::u16string::npos) {
    std::u16string folder = pattern.substr(0, slash + 1);
    // "C:\temp\*.txt" splits into the folder "C:\temp" and the mask "*.txt". A lone separator
    // stays, since it is the root itself.
    if (folder.size() > 1 && folder.back() != u':') folder.pop_back();
    if (!SetCurrentDirectoryW(folder.c_str())) return 0;
    mask = pattern.substr(slash + 1);
  }
  // Made only after the folder was entered, so each later return, including those on a failed add,
  // goes back to the saved directory. `saved` is declared earlier and outlives the reference.
  struct Restore {
    const std::u16string& folder;
    ~Restore() { SetCurrentDirectoryW(folder.c_str()); }
  } restore{saved};
  if (mask.empty()) mask = u"*.*";
  const bool showBackups = ReadSettingInt(u"Desktop", u"ShowBackupFiles", 0) != 0;
  int last = -1;
  // `last` holds the index of the newest entry, or the box's negative error, which the callers
  // below return at once. It stays -1 when nothing was added.
  auto add = [&](const std::u16string& text) {
    last = box->AddString(text);
    return last >= 0;
  };
  CFindFile search;
  for (bool none = search.First(mask, flags); !none; none = search.Next()) {
    const DWORD attributes = search.Data().dwFileAttributes;
    const std::u16string name = search.Name();
    if (name == u".") continue;
    // With 0x8000 an entry must share an attribute bit with `flags` or have no attributes: flags
    // 0x8010 take a folder (0x10) but not a file with only 0x20.
    const bool taken = !(flags & 0x8000) || (attributes & flags) || (attributes == 0);
    if (!taken) continue;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
      if (!add(u"[" + name + u"]")) return last;
    } else if (!(attributes & 0x4000)) {
      // Only files are tested, so a folder with a backup name is still listed.
      if (!showBackups && IsBackupName(name)) continue;
      if (!add(Lower(name))) return last;
    }
  }
  if (flags & 0x4000) {
    const DWORD drives = GetLogicalDrives();  // the letters that are mapped
    for (int letter = 0; letter < 26; ++letter) {
      // Bit 0 is drive a, so a mask of binary 1100 adds "[-c-]" and "[-d-]".
      if (!(drives & (1u << letter))) continue;
      const std::u16string entry = {u'[', u'-', static_cast<char16_t>(u'a' + letter), u'-', u']'};
      if (!add(entry)) return last;
    }
  }
  return last;
}

void UpdateHorizontalExtent(CListBox* box) {
  HDC hdc = GetDC(box->hwnd);
  HGDIOBJ font = reinterpret_cast<HGDIOBJ>(box->SendMessage(WM_GETFONT));
  // A fresh DC does not carry the box's font, and the widths would be wrong without it. A null
  // answer means the system font, which the DC already has.
  HGDIOBJ old = font ? SelectObject(hdc, font) : nullptr;
  int widest = 0;
  for (int i = 0, n = box->GetCount(); i < n; ++i) {
    const std::u16string item = box->GetText(i);
    SIZE size{};
    GetTextExtentPoint32W(hdc, item.c_str(), static_cast<int>(item.size()), &size);
    widest = std::max(widest, static_cast<int>(size.cx));
  }
  if (old) SelectObject(hdc, old);
  ReleaseDC(box->hwnd, hdc);
  const int extent = widest + 5;
  if (extent != box->GetHorizontalExtent()) box->SetHorizontalExtent(extent);
}

bool ChooseTableFile(CWnd*, std::u16string& name) {
  FileDialogRequest request;
  request.pattern = name;
  request.title = std::u16string(ResourceString(kTableDialogTitle));
  for (FileKind kind = 0; kind < 103; ++kind) {
    const int category = FileKindCategory(kind);
    if (std::find(std::begin(kTableCategories), std::end(kTableCategories), category) == std::end(kTableCategories))
      continue;
    // The separator goes between pairs only: entry, pattern, entry, pattern, with none at the end.
    if (!request.fileTypes.empty()) request.fileTypes += u'|';
    request.fileTypes += FileKindFilterEntry(kind) + u'|' + FileKindPattern(kind);
  }
  FileDialogAnswer answer;
  // `name` is both the starting pattern and the result, and keeps its old value when no file is
  // chosen.
  if (!App().GetFileDialogFull(request, answer) || answer.names.empty()) return false;
  name = answer.NameAt(0);
  return true;
}

// ---- dialog support

namespace {
bool StatusBarFollowsDialogs() {
  const RunContext* context = CurrentRunContext();
  // No run context counts as not reading a form.
  return App().StatusBarInUse() && !(context && context->Has(RunFlag::ReadingForm));
}
}  // namespace

void BeginModalDialogState(CDialog*) {
  if (StatusBarFollowsDialogs()) App().ResetStatusText();
  App().DispatchQueuedKeys();
  App().BringMainFrameToFrontIfAsked();
}

void EndModalDialogState(CDialog*) {
  // The condition is asked again here, not remembered from the start, so it reflects the state
  // when the dialog ends.
  if (StatusBarFollowsDialogs()) App().ApplyActiveTemplateStatusPanes();
}

// Climbs from the focused window through its parents to the nearest dialog. A handle without a
// permanent window object gives null, which the cast passes on, so the climb continues.
CDialog* FocusedDialog() {
  for (HWND h = GetFocus(); h; h = GetParent(h))
    if (auto* dialog = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(h))) return dialog;
  return nullptr;
}

// Every character of the window's text is one byte in the narrow set
// (a character it cannot hold becomes one replacement byte).
int GetWindowTextLengthNarrow(CWnd* window) { return static_cast<int>(window->GetWindowText().size()); }

LRESULT CallDefaultWindowProc(CWnd* window) { return window->Default(); }

}  // namespace vorn
