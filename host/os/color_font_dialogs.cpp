// The colour and font dialogs (common_dialogs.h). Each is one dialog of
// the layer's own, or the caller's template in its place; the caller's
// hook sees every message first (WM_INITDIALOG with the caller's record)
// and a nonzero answer keeps the dialog's own handling away. OK writes the
// choice into the caller's record; Cancel writes nothing.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/os/common_dialog_parts.h"
#include "host/os/common_dialogs.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/menus.h"
#include "host/os/message_queue.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"

namespace vorn {

namespace {

// ---- what both share

// The dialog's template: the caller's when a template flag asks for it
// (empty, with the extended error set, when it cannot be had), else ours.
std::string ChosenTemplate(HINSTANCE module, LPCWSTR name, bool byName, bool byHandle, const std::string& own,
                           bool* failed) {
  *failed = false;
  // The template name and module are looked at only when one of the two flags is set, so a caller
  // may leave them unset otherwise.
  if (!byName && !byHandle) return own;
  const std::optional<DialogTemplate> t = cdlg::CallerTemplate(module, name, byHandle);
  if (!t) {
    *failed = true;
    return {};
  }
  return BuildDialogTemplate(*t);
}

using Hook = UINT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

// Sets ok only when the item holds a number and nothing after it. An empty field, as while the
// user retypes a value, is not ok, and ColorCommand then leaves the current colour alone.
int ItemInt(HWND dialog, int id, bool* ok) {
  char16_t text[32] = {};
  GetDlgItemTextW(dialog, id, text, 32);
  const std::string digits = Utf16ToUtf8(text);
  char* end = nullptr;
  const long v = std::strtol(digits.c_str(), &end, 10);
  *ok = !digits.empty() && end && *end == 0;
  return static_cast<int>(v);
}

// ---- colour

constexpr COLORREF kBasicColors[48] = {
    RGB(255, 128, 128), RGB(255, 255, 128), RGB(128, 255, 128), RGB(0, 255, 128),  RGB(128, 255, 255), RGB(0, 128, 255),
    RGB(255, 128, 192), RGB(255, 128, 255), RGB(255, 0, 0),     RGB(255, 255, 0),   RGB(128, 255, 0),   RGB(0, 255, 64),
    RGB(0, 255, 255),   RGB(0, 128, 192),   RGB(128, 128, 192), RGB(255, 0, 255),   RGB(128, 64, 64),   RGB(255, 128, 64),
    RGB(0, 255, 0),     RGB(0, 128, 128),   RGB(0, 64, 128),    RGB(128, 128, 255), RGB(128, 0, 64),    RGB(255, 0, 128),
    RGB(128, 0, 0),     RGB(255, 128, 0),   RGB(0, 128, 0),     RGB(0, 128, 64),    RGB(0, 0, 255),     RGB(0, 0, 160),
    RGB(128, 0, 128),   RGB(128, 0, 255),   RGB(64, 0, 0),      RGB(128, 64, 0),    RGB(0, 64, 0),      RGB(0, 64, 64),
    RGB(0, 0, 128),     RGB(0, 0, 64),      RGB(64, 0, 64),     RGB(64, 0, 128),    RGB(0, 0, 0),       RGB(128, 128, 0),
    RGB(128, 128, 64),  RGB(128, 128, 128), RGB(64, 128, 128),  RGB(192, 192, 192), RGB(64, 0, 64),     RGB(255, 255, 255),
};
// DrawSwatches and SwatchAt both lay their cells out by these counts. The products must match the
// arrays behind them: 8 * 6 = 48 basic colours and 8 * 2 = 16 custom ones.
constexpr int kBasicColumns = 8, kBasicRows = 6, kCustomRows = 2;

// State of one running colour dialog. It lives on ChooseColorW's stack, and the window reaches it
// through DWLP_USER. The choice is kept here, apart from the caller's record, until OK copies it
// over.
struct ColorDialog {
  CHOOSECOLORW* record = nullptr;
  HWND hwnd = nullptr;
  COLORREF current = 0;
  COLORREF custom[16] = {};
  // The custom cell that the next Add overwrites, 0 to 15.
  int customSlot = 0;
  // True while ShowColor writes the edit fields, so that ColorCommand ignores the change notices
  // this raises.
  bool updating = false;
};

// Hue 0-239, saturation and luminosity 0-240, as the dialog shows them.
void ToHsl(COLORREF c, int* h, int* s, int* l) {
  // Worked through for RGB(255, 0, 128): luminosity is (255 * 240 + 255) / 510 = 120, saturation
  // is (255 * 240 + 127) / 255 = 240, and hue starts as -128 / 255 * 40, about -20, which wraps to
  // 220.
  const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
  const int most = std::max({r, g, b}), least = std::min({r, g, b});
  *l = ((most + least) * 240 + 255) / 510;
  // Greys have no hue, so a fixed one is shown. Leaving here also keeps the divisions below from
  // dividing by zero, since d would be 0.
  if (most == least) {
    *h = 160;
    *s = 0;
    return;
  }
  const int d = most - least;
  *s = (most + least <= 255) ? (d * 240 + (most + least) / 2) / (most + least)
                             : (d * 240 + (510 - most - least) / 2) / (510 - most - least);
  // The largest channel picks the third of the colour circle (offset 0, 2 or 4), and the
  // difference of the other two moves the hue up to one step either way. Each step is 40 units, so
  // six make the full 240.
  double hue = most == r ? double(g - b) / d : most == g ? 2 + double(b - r) / d : 4 + double(r - g) / d;
  hue *= 40;
  if (hue < 0) hue += 240;
  *h = static_cast<int>(hue + 0.5) % 240;
}

// The way back from ToHsl. Each 40 units of hue form one sector that decides which channels get
// the full chroma c, the partial x and none; m then lifts all three to the wanted luminosity. For
// 20, 240, 120: hh is 0.5, c is 1, x is 0.5 and m is 0, which gives RGB(255, 128, 0).
COLORREF FromHsl(int h, int s, int l) {
  const double hh = h / 40.0, ss = s / 240.0, ll = l / 240.0;
  const double c = (1 - std::abs(2 * ll - 1)) * ss, x = c * (1 - std::abs(std::fmod(hh, 2) - 1)), m = ll - c / 2;
  double r = 0, g = 0, b = 0;
  switch (static_cast<int>(hh) % 6) {
    case 0: r = c, g = x; break;
    case 1: r = x, g = c; break;
    case 2: g = c, b = x; break;
    case 3: g = x, b = c; break;
    case 4: r = x, b = c; break;
    default: r = c, b = x; break;
  }
  // Adding 0.5 rounds to the nearest value, and the clamp keeps floating-point error from leaving
  // the byte range.
  auto byte = [&](double v) { return static_cast<BYTE>(std::clamp(static_cast<int>((v + m) * 255 + 0.5), 0, 255)); };
  return RGB(byte(r), byte(g), byte(b));
}

// Null until ColorProc has stored the pointer at WM_INITDIALOG; callers test for that.
ColorDialog* ColorOf(HWND hwnd) { return reinterpret_cast<ColorDialog*>(GetWindowLongPtrW(hwnd, DWLP_USER)); }

// Writes the current colour into the chosen groups of fields. While the user types in one group,
// just the other is rewritten, so the typed text is not replaced under the caret by a rounded
// conversion of itself.
void ShowColor(HWND hwnd, ColorDialog* d, bool rgb, bool hsl) {
  // Setting an edit's text sends EN_CHANGE during the call itself. Without this flag ColorCommand
  // would read half-updated fields and change the colour again.
  d->updating = true;
  if (rgb) {
    SetDlgItemInt(hwnd, kColorRed, GetRValue(d->current), kFalse);
    SetDlgItemInt(hwnd, kColorGreen, GetGValue(d->current), kFalse);
    SetDlgItemInt(hwnd, kColorBlue, GetBValue(d->current), kFalse);
  }
  if (hsl) {
    int h = 0, s = 0, l = 0;
    ToHsl(d->current, &h, &s, &l);
    SetDlgItemInt(hwnd, kColorHue, static_cast<UINT>(h), kFalse);
    SetDlgItemInt(hwnd, kColorSaturation, static_cast<UINT>(s), kFalse);
    SetDlgItemInt(hwnd, kColorLum, static_cast<UINT>(l), kFalse);
  }
  d->updating = false;
  // The caller's own template may lack this item, hence the test.
  if (HWND current = GetDlgItem(hwnd, kColorCurrent)) InvalidateRect(current, nullptr, kTrue);
}

// Draws rows of eight cells from colors, which must hold rows * 8 entries. A chosen of -1 marks
// none. The integer division can leave a strip at the right and bottom in the button colour: a box
// 140 pixels wide has cells of 17 and 4 pixels over.
void DrawSwatches(const DRAWITEMSTRUCT* item, const COLORREF* colors, int rows, int chosen) {
  const int w = (item->rcItem.right - item->rcItem.left) / kBasicColumns;
  const int h = (item->rcItem.bottom - item->rcItem.top) / rows;
  FillRect(item->hDC, &item->rcItem, GetSysColorBrush(COLOR_BTNFACE));
  for (int k = 0; k < rows * kBasicColumns; ++k) {
    RECT r{item->rcItem.left + (k % kBasicColumns) * w, item->rcItem.top + (k / kBasicColumns) * h, 0, 0};
    r.right = r.left + w;
    r.bottom = r.top + h;
    // The black fill covers the whole cell; the swatch drawn 3 pixels further in leaves it visible
    // as a frame.
    if (k == chosen) FillRect(item->hDC, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    InflateRect(&r, -3, -3);
    DrawEdge(item->hDC, &r, EDGE_SUNKEN, BF_RECT);
    // Steps inside the two-pixel sunken edge so that the colour does not paint over it.
    InflateRect(&r, -2, -2);
    HBRUSH brush = CreateSolidBrush(colors[k]);
    FillRect(item->hDC, &r, brush);
    DeleteObject(brush);
  }
}

// Index of the cell under the mouse, or -1. The click notice carries no position, so it comes from
// the message position, which is in screen coordinates. With cells of 17 by 14, the point (40, 20)
// is row 1, column 2, index 10.
int SwatchAt(HWND box, int rows) {
  const DWORD pos = GetMessagePos();
  POINT p{GET_X_LPARAM(static_cast<LPARAM>(pos)), GET_Y_LPARAM(static_cast<LPARAM>(pos))};
  ScreenToClient(box, &p);
  RECT r;
  GetClientRect(box, &r);
  // The cell size must be computed as in DrawSwatches, or clicks would pick a neighbour. The
  // minimum of 1 prevents division by zero in a tiny box.
  const int w = std::max<int>(1, r.right / kBasicColumns), h = std::max<int>(1, r.bottom / rows);
  // Negative coordinates need their own test, because -1 / w rounds to 0 and would count as the
  // first cell. A point in the leftover strip fails the column or row test.
  if (p.x < 0 || p.y < 0 || p.x / w >= kBasicColumns || p.y / h >= rows) return -1;
  return p.y / h * kBasicColumns + p.x / w;
}

// The dialog's width with only the left part shown.
void ShowFullOpen(HWND hwnd, bool full) {
  HWND mix = GetDlgItem(hwnd, kColorMix);
  // A caller's template without the button keeps the width it came with.
  if (!mix || full) {
    if (mix) EnableWindow(mix, kFalse);
    return;
  }
  RECT button, frame;
  GetWindowRect(mix, &button);
  GetWindowRect(hwnd, &frame);
  // Both rectangles are in screen coordinates, so the new width runs from the dialog's left edge
  // to 8 pixels past the button: a frame at 100 and a button ending at 350 give 258. The height
  // stays as it was.
  SetWindowPos(hwnd, nullptr, 0, 0, button.right - frame.left + 8, frame.bottom - frame.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Applies the caller's flags to the items. The GetDlgItem tests are there because a caller's
// template need not contain the optional buttons.
void InitColor(HWND hwnd, ColorDialog* d) {
  const DWORD flags = d->record->Flags;
  ShowFullOpen(hwnd, flags & CC_FULLOPEN);
  if ((flags & CC_PREVENTFULLOPEN) && GetDlgItem(hwnd, kColorMix)) EnableWindow(GetDlgItem(hwnd, kColorMix), kFalse);
  if (!(flags & CC_SHOWHELP) && GetDlgItem(hwnd, kHelpItem)) ShowWindow(GetDlgItem(hwnd, kHelpItem), SW_HIDE);
  ShowColor(hwnd, d, true, true);
}

void ColorCommand(HWND hwnd, ColorDialog* d, WPARAM wParam) {
  const int id = LOWORD(wParam);
  switch (id) {
    case IDOK:
      // The result and all 16 custom colours reach the caller's record here and nowhere else, so
      // Cancel has nothing to undo.
      d->record->rgbResult = d->current;
      std::copy(std::begin(d->custom), std::end(d->custom), d->record->lpCustColors);
      EndDialog(hwnd, 1);
      return;
    case IDCANCEL: EndDialog(hwnd, 0); return;
    case kColorMix: ShowFullOpen(hwnd, true); return;
    case kColorAdd:
      d->custom[d->customSlot] = d->current;
      // After the last cell, 15, the next one is 0 again, so further additions replace the oldest
      // ones first unless a click moved the slot.
      d->customSlot = (d->customSlot + 1) % 16;
      InvalidateRect(GetDlgItem(hwnd, kColorCustom), nullptr, kTrue);
      return;
    case kColorBasic:
    case kColorCustom:
      if (HIWORD(wParam) == STN_CLICKED || HIWORD(wParam) == STN_DBLCLK) {
        const bool basic = id == kColorBasic;
        const int k = SwatchAt(GetDlgItem(hwnd, id), basic ? kBasicRows : kCustomRows);
        if (k < 0) return;
        d->current = basic ? kBasicColors[k] : d->custom[k];
        // Clicking a custom cell also makes it the one that the next Add replaces.
        if (!basic) d->customSlot = k;
        ShowColor(hwnd, d, true, true);
      }
      return;
    case kColorRed:
    case kColorGreen:
    case kColorBlue:
    case kColorHue:
    case kColorSaturation:
    case kColorLum: {
      // Other notices, such as focus changes, and the changes that ShowColor makes itself are
      // passed over.
      if (HIWORD(wParam) != EN_CHANGE || d->updating) return;
      bool ok[3];
      // Relies on the ids of red, green and blue being numbered from kColorRed up, above those of
      // hue, saturation and luminosity.
      if (id >= kColorRed) {
        const int r = ItemInt(hwnd, kColorRed, &ok[0]), g = ItemInt(hwnd, kColorGreen, &ok[1]),
                  b = ItemInt(hwnd, kColorBlue, &ok[2]);
        if (!ok[0] || !ok[1] || !ok[2]) return;
        // Numbers out of range are clamped in the colour but not in the field: 300 typed for red
        // counts as 255 while the field still reads 300.
        d->current = RGB(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255));
        ShowColor(hwnd, d, false, true);
      } else {
        const int h = ItemInt(hwnd, kColorHue, &ok[0]), s = ItemInt(hwnd, kColorSaturation, &ok[1]),
                  l = ItemInt(hwnd, kColorLum, &ok[2]);
        if (!ok[0] || !ok[1] || !ok[2]) return;
        d->current = FromHsl(std::clamp(h, 0, 239), std::clamp(s, 0, 240), std::clamp(l, 0, 240));
        ShowColor(hwnd, d, true, false);
      }
      return;
    }
    default: return;
  }
}

// Dialog procedure of the colour dialog. At WM_INITDIALOG the state arrives in lParam; later
// messages find it through ColorOf, and those that come before it is stored get 0, the default
// handling.
intptr_t ColorProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  ColorDialog* d = message == WM_INITDIALOG ? reinterpret_cast<ColorDialog*>(lParam) : ColorOf(hwnd);
  if (!d) return 0;
  const Hook hook = (d->record->Flags & CC_ENABLEHOOK) ? d->record->lpfnHook : nullptr;
  if (message == WM_INITDIALOG) {
    SetWindowLongPtrW(hwnd, DWLP_USER, lParam);
    d->hwnd = hwnd;
    InitColor(hwnd, d);
    // The hook runs after InitColor, so what it changes in the items stays. It receives the
    // caller's record, not the internal state. Its answer goes back as the dialog's; without a
    // hook the answer is 1, which leaves the first focus to the dialog manager.
    return hook ? static_cast<intptr_t>(hook(hwnd, message, wParam, reinterpret_cast<LPARAM>(d->record))) : 1;
  }
  if (hook)
    if (const UINT_PTR handled = hook(hwnd, message, wParam, lParam)) return static_cast<intptr_t>(handled);
  switch (message) {
    case WM_COMMAND: ColorCommand(hwnd, d, wParam); return 1;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      // The basic colours carry no mark (-1), since customSlot refers to the custom box alone.
      if (item->CtlID == kColorBasic) DrawSwatches(item, kBasicColors, kBasicRows, -1);
      if (item->CtlID == kColorCustom) DrawSwatches(item, d->custom, kCustomRows, d->customSlot);
      if (item->CtlID == kColorCurrent) {
        HBRUSH brush = CreateSolidBrush(d->current);
        FillRect(item->hDC, &item->rcItem, brush);
        DeleteObject(brush);
      }
      return 1;
    }
    default: return 0;
  }
}

// "color R,G,B": the red, green and blue typed, then OK.
void AnswerColor(HWND dialog) {
  const std::optional<std::u16string> value = cdlg::TakeAnswer(dialog, u"color");
  if (!value) return;
  int r = 0, g = 0, b = 0;
  // Blanks around the commas are allowed, and values are clamped: "300, -5, 20" gives 255, 0, 20.
  // Text that does not give three numbers leaves the colour as it was.
  if (std::sscanf(Utf16ToUtf8(*value).c_str(), "%d , %d , %d", &r, &g, &b) == 3) {
    if (ColorDialog* d = ColorOf(dialog)) {
      d->current = RGB(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255));
      ShowColor(dialog, d, true, true);
    }
  }
  // Sent as if the button had been pressed, so a hook sees it first and ColorCommand does the
  // writing.
  SendMessageW(dialog, WM_COMMAND, IDOK, reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
}

std::string ColorLayout() {
  // Owner-drawn statics send WM_DRAWITEM to the dialog, and SS_NOTIFY makes them report clicks; a
  // static without it sends no STN_CLICKED.
  static constexpr DWORD kBox = SS_OWNERDRAW | SS_NOTIFY | WS_TABSTOP, kEdit = WS_BORDER | WS_TABSTOP;
  // The items that start at x 152 or beyond form the mixing half. They lie right of kColorMix,
  // which ends at 144, the edge that ShowFullOpen measures from.
  return cdlg::Layout(u"Color", 300, 182, {
      {u"Static", u"&Basic colors:", -1, 4, 4, 140, 8, 0},
      {u"Static", u"", kColorBasic, 4, 14, 140, 86, kBox},
      {u"Static", u"&Custom colors:", -1, 4, 104, 140, 8, 0},
      {u"Static", u"", kColorCustom, 4, 114, 140, 28, kBox},
      {u"Button", u"&Define Custom Colors >>", kColorMix, 4, 146, 140, 14, WS_TABSTOP},
      {u"Static", u"", kColorCurrent, 152, 14, 140, 40, SS_OWNERDRAW},
      {u"Static", u"Hu&e:", -1, 152, 62, 26, 8, 0},
      {u"Edit", u"", kColorHue, 180, 60, 30, 12, kEdit},
      {u"Static", u"&Sat:", -1, 152, 78, 26, 8, 0},
      {u"Edit", u"", kColorSaturation, 180, 76, 30, 12, kEdit},
      {u"Static", u"&Lum:", -1, 152, 94, 26, 8, 0},
      {u"Edit", u"", kColorLum, 180, 92, 30, 12, kEdit},
      {u"Static", u"&Red:", -1, 222, 62, 30, 8, 0},
      {u"Edit", u"", kColorRed, 254, 60, 30, 12, kEdit},
      {u"Static", u"&Green:", -1, 222, 78, 30, 8, 0},
      {u"Edit", u"", kColorGreen, 254, 76, 30, 12, kEdit},
      {u"Static", u"Bl&ue:", -1, 222, 94, 30, 8, 0},
      {u"Edit", u"", kColorBlue, 254, 92, 30, 12, kEdit},
      {u"Button", u"&Add to Custom Colors", kColorAdd, 152, 146, 140, 14, WS_TABSTOP},
      {u"Button", u"OK", IDOK, 4, 164, 44, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
      {u"Button", u"Cancel", IDCANCEL, 52, 164, 44, 14, WS_TABSTOP},
      {u"Button", u"&Help", kHelpItem, 100, 164, 44, 14, WS_TABSTOP},
  });
}

// ---- font

struct FontDialog {
  // The state lives on ChooseFontW's stack for the whole run of the dialog, with the window
  // pointing to it through DWLP_USER.
  CHOOSEFONTW* record = nullptr;
  HWND hwnd = nullptr;
  // The caller's font as it was at the start, or all zero without CF_INITTOLOGFONTSTRUCT. TakeFont
  // copies it as the base of the result.
  LOGFONTW font{};
  std::vector<std::u16string> faces;
  // Kept index for index with faces: CollectFace appends to both together.
  std::vector<BYTE> pitchAndFamily;  // of each face, as the fonts enumerate it
  // The size and style texts first shown. TakeFont compares against them to tell whether the user
  // changed anything, and otherwise keeps the caller's exact height and weight.
  std::u16string initialSize, initialStyle;
  HFONT sample = nullptr;  // the sample's font, made from what is chosen
  ~FontDialog() {
    if (sample) DeleteObject(sample);
  }
};

// The order matters to StyleName, which computes the index: 2 for bold plus 1 for italic, so both
// give 3, "Bold Italic".
constexpr const char16_t* kStyles[] = {u"Regular", u"Italic", u"Bold", u"Bold Italic"};
constexpr int kSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
constexpr struct {
  const char16_t* name;
  COLORREF color;
} kFontColors[] = {
    {u"Black", RGB(0, 0, 0)},         {u"Maroon", RGB(128, 0, 0)},    {u"Green", RGB(0, 128, 0)},
    {u"Olive", RGB(128, 128, 0)},     {u"Navy", RGB(0, 0, 128)},      {u"Purple", RGB(128, 0, 128)},
    {u"Teal", RGB(0, 128, 128)},      {u"Gray", RGB(128, 128, 128)},  {u"Silver", RGB(192, 192, 192)},
    {u"Red", RGB(255, 0, 0)},         {u"Lime", RGB(0, 255, 0)},      {u"Yellow", RGB(255, 255, 0)},
    {u"Blue", RGB(0, 0, 255)},        {u"Fuchsia", RGB(255, 0, 255)}, {u"Aqua", RGB(0, 255, 255)},
    {u"White", RGB(255, 255, 255)},
};
constexpr int kFontApply = 1026;

FontDialog* FontOf(HWND hwnd) { return reinterpret_cast<FontDialog*>(GetWindowLongPtrW(hwnd, DWLP_USER)); }

// Points at 96 pixels per inch, rounded to nearest: -13 gives (936 + 48) / 96 = 10. The sign is
// dropped, so a cell height counts like a character height.
int PointsOfHeight(LONG height) { return (std::abs(static_cast<int>(height)) * 72 + 48) / 96; }

std::u16string StyleName(LONG weight, bool italic) {
  return kStyles[(weight >= 600 ? 2 : 0) + (italic ? 1 : 0)];
}

// Does nothing for an item that the caller's template leaves out.
void SetItemShown(HWND hwnd, int id, bool shown) {
  if (HWND item = GetDlgItem(hwnd, id)) ShowWindow(item, shown ? SW_SHOW : SW_HIDE);
}

// Fills the lists and shows the caller's starting font. faces must be collected before the dialog
// is created, since the list is copied from there.
void InitFont(HWND hwnd, FontDialog* d) {
  const CHOOSEFONTW* r = d->record;
  const DWORD flags = r->Flags;
  HWND faces = GetDlgItem(hwnd, kFontFace);
  for (const std::u16string& face : d->faces) SendMessageW(faces, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(face.c_str()));
  for (const char16_t* style : kStyles) SendDlgItemMessageW(hwnd, kFontStyle, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(style));
  for (int size : kSizes) {
    // With limits of 10 and 14, the list offers 10, 11, 12 and 14.
    if ((flags & CF_LIMITSIZE) && (size < r->nSizeMin || size > r->nSizeMax)) continue;
    const std::u16string text = Utf8ToUtf16(std::to_string(size));
    SendDlgItemMessageW(hwnd, kFontSize, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
  for (const auto& c : kFontColors) {
    const LRESULT at = SendDlgItemMessageW(hwnd, kFontColor, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(c.name));
    // The colour value travels with its list entry, so TakeFont can read it back without knowing
    // the name.
    SendDlgItemMessageW(hwnd, kFontColor, CB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(c.color));
    // A caller's colour that is not among the sixteen leaves nothing selected, and TakeFont then
    // keeps the record's colour.
    if (c.color == r->rgbColors) SendDlgItemMessageW(hwnd, kFontColor, CB_SETCURSEL, static_cast<WPARAM>(at), 0);
  }
  SendDlgItemMessageW(hwnd, kFontScript, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"Western"));
  SendDlgItemMessageW(hwnd, kFontScript, CB_SETCURSEL, 0, 0);
  if (flags & CF_INITTOLOGFONTSTRUCT) {
    SetDlgItemTextW(hwnd, kFontFace, d->font.lfFaceName);
    d->initialStyle = StyleName(d->font.lfWeight, d->font.lfItalic);
    if (d->font.lfHeight != 0) d->initialSize = Utf8ToUtf16(std::to_string(PointsOfHeight(d->font.lfHeight)));
    CheckDlgButton(hwnd, kFontStrikeOut, d->font.lfStrikeOut ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(hwnd, kFontUnderline, d->font.lfUnderline ? BST_CHECKED : BST_UNCHECKED);
  }
  // The caller's style name replaces the one derived from the weight. The search for the
  // terminator stops after LF_FACESIZE characters, the size this buffer is taken to have.
  if ((flags & CF_USESTYLE) && r->lpszStyle) {
    d->initialStyle.assign(r->lpszStyle, std::find(r->lpszStyle, r->lpszStyle + LF_FACESIZE, u'\0'));
  }
  SetDlgItemTextW(hwnd, kFontStyle, d->initialStyle.c_str());
  SetDlgItemTextW(hwnd, kFontSize, d->initialSize.c_str());
  const bool effects = flags & CF_EFFECTS;
  for (int id : {kFontStrikeOut, kFontUnderline, kFontColorLabel, kFontColor}) SetItemShown(hwnd, id, effects);
  if ((flags & CF_NOSCRIPTSEL) && GetDlgItem(hwnd, kFontScript)) EnableWindow(GetDlgItem(hwnd, kFontScript), kFalse);
  SetItemShown(hwnd, kHelpItem, flags & CF_SHOWHELP);
  // FontProc has no action of its own for Apply; a press goes to the caller's hook.
  SetItemShown(hwnd, kFontApply, flags & CF_APPLY);
}

std::u16string ItemText(HWND hwnd, int id) {
  // Larger than a face name may be, so that TakeFont sees an overlong name as too long instead of
  // a cut one that seems to fit.
  char16_t text[LF_FACESIZE * 2] = {};
  GetDlgItemTextW(hwnd, id, text, LF_FACESIZE * 2);
  std::u16string out = text;
  // For text of blanks alone the search gives npos, and erase then removes everything.
  out.erase(0, out.find_first_not_of(u' '));
  while (!out.empty() && out.back() == u' ') out.pop_back();
  return out;
}

// The sample drawn in the face, style and size chosen so far.
void ShowSample(HWND hwnd, FontDialog* d) {
  HWND sample = GetDlgItem(hwnd, kFontSample);
  if (!sample) return;
  LOGFONTW font{};
  const std::u16string face = ItemText(hwnd, kFontFace), style = ItemText(hwnd, kFontStyle);
  // At most LF_FACESIZE - 1 characters are copied into the zeroed structure, so the name stays
  // terminated.
  std::copy_n(face.begin(), std::min<size_t>(face.size(), LF_FACESIZE - 1), font.lfFaceName);
  // Unreadable text counts as 0 and is clamped to 1 point, and sizes above 72 are drawn at 72.
  // This limits the preview alone; TakeFont reads the field afresh.
  const double points = std::strtod(Utf16ToUtf8(ItemText(hwnd, kFontSize)).c_str(), nullptr);
  // A negative height asks for the character height without internal leading. For 10 points, (960
  // + 36) / 72 cuts to 13, so the height is -13.
  font.lfHeight = -static_cast<LONG>((std::clamp(points, 1.0, 72.0) * 96 + 36) / 72);
  font.lfWeight = style.find(u"Bold") != std::u16string::npos ? 700 : 400;
  font.lfItalic = style.find(u"Italic") != std::u16string::npos;
  font.lfUnderline = IsDlgButtonChecked(hwnd, kFontUnderline) == BST_CHECKED;
  font.lfStrikeOut = IsDlgButtonChecked(hwnd, kFontStrikeOut) == BST_CHECKED;
  HFONT made = CreateFontIndirectW(&font);
  SendMessageW(sample, WM_SETFONT, reinterpret_cast<WPARAM>(made), 1);
  // The old font is deleted after the control has received the new one, so the control never holds
  // a deleted font.
  if (d->sample) DeleteObject(d->sample);
  d->sample = made;
}

// Reads the choice into the record; false (with the message shown) keeps the dialog open.
bool TakeFont(HWND hwnd, FontDialog* d) {
  // Every check comes before the first write to the record, so a refused OK leaves the caller's
  // data as it was.
  CHOOSEFONTW* r = d->record;
  const std::u16string face = ItemText(hwnd, kFontFace), style = ItemText(hwnd, kFontStyle),
                       size = ItemText(hwnd, kFontSize);
  // Looked up by text and not by list index: the combo box sorts its entries while faces keeps the
  // order of enumeration, and the name may have been typed.
  const auto listed = std::find_if(d->faces.begin(), d->faces.end(), [&](const std::u16string& f) { return CompareNoCase(f, face) == 0; });
  const bool known = listed != d->faces.end();
  // A name of LF_FACESIZE characters would leave no room for the terminator. An unlisted name is
  // refused only under CF_FORCEFONTEXIST.
  if (face.empty() || face.size() >= LF_FACESIZE || ((r->Flags & CF_FORCEFONTEXIST) && !known)) {
    cdlg::Inform(hwnd, u"There is no font with that name.\nChoose a font from the list of fonts.");
    return false;
  }
  bool numeric = false;
  // An empty field counts as 0 and so fails the test that follows.
  const double points = size.empty() ? 0 : std::strtod(Utf16ToUtf8(size).c_str(), nullptr);
  numeric = points > 0 && points < 1639;
  if (!numeric) {
    cdlg::Inform(hwnd, u"Size must be a number.");
    return false;
  }
  // Tenths of a point keep fractional sizes: 10.5 becomes 105. Against a maximum of 12, a size of
  // 12.5 compares as 125 to 120 and is refused.
  const int tenths = static_cast<int>(points * 10 + 0.5);
  if ((r->Flags & CF_LIMITSIZE) && (tenths < r->nSizeMin * 10 || tenths > r->nSizeMax * 10)) {
    cdlg::Inform(hwnd, u"Size must be between " + Utf8ToUtf16(std::to_string(r->nSizeMin)) + u" and " +
                           Utf8ToUtf16(std::to_string(r->nSizeMax)) + u" points.");
    return false;
  }
  LOGFONTW font = d->font;  // what the dialog does not choose stays as the caller gave it
  // Cleared first so that no tail of a longer old name remains after the copy, and so that the
  // copied name ends in a zero.
  std::fill(std::begin(font.lfFaceName), std::end(font.lfFaceName), u'\0');
  std::copy(face.begin(), face.end(), font.lfFaceName);
  // A face chosen anew brings its own pitch and family, as the list knows them.
  const size_t at = static_cast<size_t>(listed - d->faces.begin());
  if (known && at < d->pitchAndFamily.size() && CompareNoCase(face, d->font.lfFaceName) != 0)
    font.lfPitchAndFamily = d->pitchAndFamily[at];
  // An untouched size keeps the caller's height, because the trip through points loses detail: -14
  // shows as 11 points, and 11 points would come back as -(10920 / 720) = -15.
  if (size != d->initialSize || font.lfHeight == 0) font.lfHeight = -((tenths * 96 + 360) / 720);
  const bool bold = style.find(u"Bold") != std::u16string::npos, italic = style.find(u"Italic") != std::u16string::npos;
  // Likewise a weight of 300 shows as "Regular" and stays 300 as long as the style text is
  // unchanged; a new style gives 400 or 700.
  if (style != d->initialStyle || font.lfWeight == 0) font.lfWeight = bold ? 700 : 400;
  font.lfItalic = italic;
  if (r->Flags & CF_EFFECTS) {
    font.lfStrikeOut = IsDlgButtonChecked(hwnd, kFontStrikeOut) == BST_CHECKED;
    font.lfUnderline = IsDlgButtonChecked(hwnd, kFontUnderline) == BST_CHECKED;
    const LRESULT sel = SendDlgItemMessageW(hwnd, kFontColor, CB_GETCURSEL, 0, 0);
    // With no colour selected, rgbColors stays as the caller set it.
    if (sel >= 0) r->rgbColors = static_cast<COLORREF>(SendDlgItemMessageW(hwnd, kFontColor, CB_GETITEMDATA, static_cast<WPARAM>(sel), 0));
  }
  // The pointer may be null when the caller did not ask for initial values; ChooseFontW demands it
  // only with CF_INITTOLOGFONTSTRUCT.
  if (r->lpLogFont) *r->lpLogFont = font;
  // iPointSize is in tenths of a point, so 12 points are reported as 120.
  r->iPointSize = size == d->initialSize && font.lfHeight != 0 ? PointsOfHeight(font.lfHeight) * 10 : tenths;
  r->nFontType = static_cast<WORD>((font.lfWeight >= 600 ? BOLD_FONTTYPE : REGULAR_FONTTYPE) |
                                   (font.lfItalic ? ITALIC_FONTTYPE : 0) | SCREEN_FONTTYPE);
  if ((r->Flags & CF_USESTYLE) && r->lpszStyle) cdlg::CopyText(style, r->lpszStyle, LF_FACESIZE);
  return true;
}

// Same pattern as ColorProc: state from lParam at WM_INITDIALOG and from DWLP_USER afterwards,
// with the hook ahead of the dialog's own handling.
intptr_t FontProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  FontDialog* d = message == WM_INITDIALOG ? reinterpret_cast<FontDialog*>(lParam) : FontOf(hwnd);
  if (!d) return 0;
  const Hook hook = (d->record->Flags & CF_ENABLEHOOK) ? d->record->lpfnHook : nullptr;
  if (message == WM_INITDIALOG) {
    SetWindowLongPtrW(hwnd, DWLP_USER, lParam);
    d->hwnd = hwnd;
    InitFont(hwnd, d);
    // Comes after InitFont, since the sample is made from the texts and check boxes that InitFont
    // sets.
    ShowSample(hwnd, d);
    return hook ? static_cast<intptr_t>(hook(hwnd, message, wParam, reinterpret_cast<LPARAM>(d->record))) : 1;
  }
  if (hook)
    if (const UINT_PTR handled = hook(hwnd, message, wParam, lParam)) return static_cast<intptr_t>(handled);
  if (message != WM_COMMAND) return 0;
  switch (LOWORD(wParam)) {
    case IDOK:
      // When TakeFont refuses, the dialog stays open, and the command still counts as handled.
      if (TakeFont(hwnd, d)) EndDialog(hwnd, 1);
      return 1;
    case kFontFace:
    case kFontStyle:
    case kFontSize:
    case kFontUnderline:
    case kFontStrikeOut: ShowSample(hwnd, d); return 0;
    case IDCANCEL: EndDialog(hwnd, 0); return 1;
    default: return 0;
  }
}

// "font FACE,SIZE,STYLES[,COLOUR]": the face, the size and the style
// letters (B, I, U, S) typed, the colour chosen from the list by its name,
// then OK.
void AnswerFont(HWND dialog) {
  const std::optional<std::u16string> value = cdlg::TakeAnswer(dialog, u"font");
  if (!value) return;
  // Starts with one empty part, so parts[0] exists even for an empty answer. "Arial, 12, BU, Red"
  // gives four parts, and the blanks around them are trimmed below.
  std::vector<std::u16string> parts{u""};
  for (char16_t c : *value) {
    if (c == u',')
      parts.emplace_back();
    else
      parts.back() += c;
  }
  for (std::u16string& p : parts) {
    p.erase(0, p.find_first_not_of(u' '));
    while (!p.empty() && p.back() == u' ') p.pop_back();
  }
  SetDlgItemTextW(dialog, kFontFace, parts[0].c_str());
  // Without a size part the size already shown stays. Without a style part, however, the style
  // becomes "Regular" and both effects are switched off.
  if (parts.size() > 1) SetDlgItemTextW(dialog, kFontSize, parts[1].c_str());
  const std::u16string letters = parts.size() > 2 ? parts[2] : u"";
  auto has = [&](char16_t c) { return letters.find(c) != std::u16string::npos; };
  SetDlgItemTextW(dialog, kFontStyle, StyleName(has(u'B') ? 700 : 400, has(u'I')).c_str());
  CheckDlgButton(dialog, kFontUnderline, has(u'U') ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kFontStrikeOut, has(u'S') ? BST_CHECKED : BST_UNCHECKED);
  if (parts.size() > 3)
    SendDlgItemMessageW(dialog, kFontColor, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                        reinterpret_cast<LPARAM>(parts[3].c_str()));
  // Goes through the same checks as a real press, so a face or size that TakeFont refuses keeps
  // the dialog open.
  SendMessageW(dialog, WM_COMMAND, IDOK, reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
}

std::string FontLayout() {
  // CBS_DROPDOWN lets the user type a value that is not listed. Only the face list adds CBS_SORT;
  // sorted as text, the sizes would put 10 before 8.
  static constexpr DWORD kList = CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP;
  return cdlg::Layout(u"Font", 290, 116, {
      {u"Static", u"&Font:", 1088, 7, 7, 98, 9, 0},
      {u"ComboBox", u"", kFontFace, 7, 18, 98, 100, kList | CBS_SORT},
      {u"Static", u"Font st&yle:", 1089, 112, 7, 64, 9, 0},
      {u"ComboBox", u"", kFontStyle, 112, 18, 64, 80, kList},
      {u"Static", u"&Size:", 1090, 183, 7, 30, 9, 0},
      {u"ComboBox", u"", kFontSize, 183, 18, 30, 100, kList},
      {u"Button", u"Stri&keout", kFontStrikeOut, 13, 52, 80, 10, BS_AUTOCHECKBOX | WS_TABSTOP},
      {u"Button", u"&Underline", kFontUnderline, 13, 64, 80, 10, BS_AUTOCHECKBOX | WS_TABSTOP},
      {u"Static", u"&Color:", kFontColorLabel, 13, 77, 30, 9, 0},
      {u"ComboBox", u"", kFontColor, 13, 87, 82, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
      {u"Static", u"AaBbYyZz", kFontSample, 112, 44, 116, 36, SS_CENTER | WS_BORDER},
      {u"Static", u"Sc&ript:", kFontScriptLabel, 112, 85, 40, 9, 0},
      {u"ComboBox", u"", kFontScript, 112, 95, 116, 30, CBS_DROPDOWNLIST | WS_TABSTOP},
      {u"Button", u"OK", IDOK, 234, 18, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
      {u"Button", u"Cancel", IDCANCEL, 234, 35, 50, 14, WS_TABSTOP},
      {u"Button", u"&Apply", kFontApply, 234, 52, 50, 14, WS_TABSTOP},
      {u"Button", u"&Help", kHelpItem, 234, 69, 50, 14, WS_TABSTOP},
      // Last: a group box paints its whole rectangle, so it lies under the items it frames.
      {u"Button", u"Effects", 1072, 7, 40, 98, 60, BS_GROUPBOX},
  });
}

// Called once for each enumerated font, with the FontDialog in data. It returns 1 in both cases,
// because 0 would end the enumeration.
int CollectFace(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM data) {
  auto* d = reinterpret_cast<FontDialog*>(data);
  // The low two bits hold the pitch; the rest of the byte is the family and must be masked off
  // before comparing.
  const bool fixed = (font->lfPitchAndFamily & 0x3) == FIXED_PITCH;
  if ((d->record->Flags & CF_FIXEDPITCHONLY) && !fixed) return 1;
  d->faces.emplace_back(font->lfFaceName);
  d->pitchAndFamily.push_back(font->lfPitchAndFamily);
  return 1;
}

// Goes up to the top-level window, so that the modal run is given a whole window even when the
// caller named a child control as owner.
HWND Owner(HWND owner) { return owner ? GetAncestor(owner, GA_ROOT) : nullptr; }

}  // namespace

BOOL ChooseColorW(CHOOSECOLORW* record) {
  // Cleared first because Cancel and failure both return 0: an extended error still at 0
  // afterwards tells the caller that the user cancelled.
  SetCommDlgExtendedError(0);
  if (!record || record->lStructSize != sizeof(CHOOSECOLORW)) {
    SetCommDlgExtendedError(CDERR_STRUCTSIZE);
    return 0;
  }
  // The array is required whatever the flags, since 16 colours are read from it here and written
  // back on OK.
  if (!record->lpCustColors) {
    SetCommDlgExtendedError(CDERR_INITIALIZATION);
    return 0;
  }
  if ((record->Flags & CC_ENABLEHOOK) && !record->lpfnHook) {
    SetCommDlgExtendedError(CDERR_NOHOOK);
    return 0;
  }
  bool failed = false;
  const std::string t = ChosenTemplate(reinterpret_cast<HINSTANCE>(record->hInstance), record->lpTemplateName,
                                       record->Flags & CC_ENABLETEMPLATE, record->Flags & CC_ENABLETEMPLATEHANDLE,
                                       ColorLayout(), &failed);
  // ChosenTemplate has left the extended error set for the caller.
  if (failed) return 0;
  ColorDialog d;
  d.record = record;
  // The mask keeps the three colour bytes and drops whatever the caller left in the top byte.
  // Without CC_RGBINIT the dialog starts with black.
  d.current = (record->Flags & CC_RGBINIT) ? record->rgbResult & 0xFFFFFF : 0;
  std::copy_n(record->lpCustColors, 16, d.custom);
  HWND hwnd = cdlg::MakeDialog(&d.hwnd, [&] {
    return CreateDialogIndirectParamW(nullptr, t.data(), record->hwndOwner, ColorProc, reinterpret_cast<LPARAM>(&d));
  });
  if (!hwnd) {
    SetCommDlgExtendedError(CDERR_DIALOGFAILURE);
    return 0;
  }
  // The dialog ends with 1 from OK and 0 from Cancel. d must outlive this call, because the window
  // procedure uses it until the dialog is gone.
  return RunModalDialog(hwnd, Owner(record->hwndOwner), AnswerColor, "color") == 1;
}

BOOL ChooseFontW(CHOOSEFONTW* record) {
  SetCommDlgExtendedError(0);
  if (!record || record->lStructSize != sizeof(CHOOSEFONTW)) {
    SetCommDlgExtendedError(CDERR_STRUCTSIZE);
    return 0;
  }
  if ((record->Flags & CF_INITTOLOGFONTSTRUCT) && !record->lpLogFont) {
    SetCommDlgExtendedError(CDERR_INITIALIZATION);
    return 0;
  }
  if ((record->Flags & CF_ENABLEHOOK) && !record->lpfnHook) {
    SetCommDlgExtendedError(CDERR_NOHOOK);
    return 0;
  }
  // Equal limits are allowed and admit a single size.
  if ((record->Flags & CF_LIMITSIZE) && record->nSizeMax < record->nSizeMin) {
    SetCommDlgExtendedError(CFERR_MAXLESSTHANMIN);
    return 0;
  }
  bool failed = false;
  const std::string t = ChosenTemplate(record->hInstance, record->lpTemplateName, record->Flags & CF_ENABLETEMPLATE,
                                       record->Flags & CF_ENABLETEMPLATEHANDLE, FontLayout(), &failed);
  if (failed) return 0;
  FontDialog d;
  // Must be set before the enumeration, since CollectFace reads the flags through it.
  d.record = record;
  if ((record->Flags & CF_INITTOLOGFONTSTRUCT) && record->lpLogFont) d.font = *record->lpLogFont;
  LOGFONTW all{};
  // DEFAULT_CHARSET with an empty face name asks for the fonts of all character sets.
  all.lfCharSet = DEFAULT_CHARSET;
  EnumFontFamiliesExW(nullptr, &all, CollectFace, reinterpret_cast<LPARAM>(&d), 0);
  // Also reached when CF_FIXEDPITCHONLY has filtered out every font.
  if (d.faces.empty()) {
    SetCommDlgExtendedError(CFERR_NOFONTS);
    return 0;
  }
  HWND hwnd = cdlg::MakeDialog(&d.hwnd, [&] {
    return CreateDialogIndirectParamW(nullptr, t.data(), record->hwndOwner, FontProc, reinterpret_cast<LPARAM>(&d));
  });
  if (!hwnd) {
    SetCommDlgExtendedError(CDERR_DIALOGFAILURE);
    return 0;
  }
  return RunModalDialog(hwnd, Owner(record->hwndOwner), AnswerFont, "font") == 1;
}

}  // namespace vorn
