/*
 * Fills in the records of the common colour and font dialogs, runs them and turns the results into
 * the language's values. Hook procedures, called by the dialogs as they open, set the caption,
 * hide unwanted controls and centre the window; they read the caption from variables shared by the
 * whole file, which must therefore be set before the dialog runs. The custom colours live in one
 * array that is loaded from and stored to the settings as text.
 */
#include "app/color_and_font_dialogs.h"

#include <cstdlib>
#include <string>

#include "data/workarea/data_sessions.h"
#include "host/framework/win_app.h"
#include "host/framework/wnd.h"
#include "host/os/system_info.h"
#include "host/os/characters.h"
#include "host/os/common_dialogs.h"
#include "host/os/dialogs.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"

namespace vorn {

namespace {

constexpr int kColorTemplate = 1053;
constexpr int kFontHelp = 339;
constexpr size_t kMaxCaption = 254;
constexpr uint32_t kLargestColor = 0xFFFFFF;
constexpr const char16_t* kColorsSection = u"CustomColors";
constexpr const char16_t* kColorsKey = u"Colors";

// The caption of the dialog being shown (the colour dialog's, or the font
// dialog's kept from the last call that gave one).
std::u16string colorCaption, fontCaption;
// Tells a caption that was given but is empty, which blanks the title, from none at all, which
// keeps the dialog's own.
bool colorCaptionGiven = false;

void CentreOver(HWND dialog) {
  HWND parent = GetParent(dialog);
  RECT area, own;
  if (parent) GetWindowRect(parent, &area);
  else area = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  GetWindowRect(dialog, &own);
  // Both rectangles are in screen coordinates: a dialog 400 wide over a parent from 100 to 900
  // starts at 100 + (800 - 400) / 2 = 300.
  const int width = own.right - own.left, height = own.bottom - own.top;
  SetWindowPos(dialog, nullptr, area.left + (area.right - area.left - width) / 2,
               area.top + (area.bottom - area.top - height) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

UINT_PTR ColorHook(HWND dialog, UINT message, WPARAM, LPARAM) {
  // Zero leaves a message to the dialog's own handling.
  if (message != WM_INITDIALOG) return 0;
  if (colorCaptionGiven) SetWindowTextW(dialog, colorCaption.c_str());
  CentreOver(dialog);
  return 1;
}

UINT_PTR FontHook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && LOWORD(wParam) == kHelpItem) {
    CWinApp* app = CurrentWinApp();
    WinHelpW(dialog, app ? app->helpPath.c_str() : u"", HELP_CONTEXT, kFontHelp);
    return 1;
  }
  if (message != WM_INITDIALOG) return 0;
  if (!fontCaption.empty()) SetWindowTextW(dialog, fontCaption.c_str());
  // At WM_INITDIALOG lParam is the CHOOSEFONTW that opened the dialog, so lCustData carries
  // withColor in from ChooseFontDialog.
  const auto* record = reinterpret_cast<const CHOOSEFONTW*>(lParam);
  if (!record->lCustData)
    for (int item : {kFontColorLabel, kFontColor}) ShowWindow(GetDlgItem(dialog, item), SW_HIDE);
  for (int item : {kFontScriptLabel, kFontScript}) ShowWindow(GetDlgItem(dialog, item), SW_HIDE);
  CentreOver(dialog);
  return 1;
}

HWND OwnerOr(HWND parent) {
  if (parent) return parent;
  CWinApp* app = CurrentWinApp();
  return app && app->mainWindow ? app->mainWindow->hwnd : nullptr;
}

}  // namespace

std::array<uint32_t, 16>& CustomColors() {
  static std::array<uint32_t, 16> colors{};
  return colors;
}

void ReadCustomColors(std::u16string_view text) {
  size_t entry = 0, from = 0;
  // After the last piece `from` is one past the size, which ends the loop. The text "
  // 255,abc,16777216,7" sets the first entry to 255 and the second to 7, as a skipped piece uses
  // up no entry.
  while (from <= text.size() && entry < CustomColors().size()) {
    size_t end = text.find(u',', from);
    if (end == std::u16string_view::npos) end = text.size();
    const std::string piece = Utf16ToUtf8(text.substr(from, end - from));
    from = end + 1;
    const size_t first = piece.find_first_not_of(' '), last = piece.find_last_not_of(' ');
    if (first == std::string::npos) continue;
    const std::string digits = piece.substr(first, last - first + 1);
    // At most 8 digits are let through to strtoul, so the value fits 32 bits before it is compared
    // with the largest colour.
    if (digits.size() > 8 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
    const unsigned long value = std::strtoul(digits.c_str(), nullptr, 10);
    if (value > kLargestColor) continue;
    CustomColors()[entry++] = static_cast<uint32_t>(value);
  }
}

std::u16string CustomColorsText() {
  std::u16string text;
  for (uint32_t c : CustomColors()) {
    if (!text.empty()) text += u',';
    text += Utf8ToUtf16(std::to_string(c & kLargestColor));
  }
  return text;
}

void LoadCustomColors() {
  if (CWinApp* app = CurrentWinApp()) ReadCustomColors(app->GetProfileString(kColorsSection, kColorsKey, u""));
}

void StoreCustomColors() {
  if (CWinApp* app = CurrentWinApp()) app->WriteProfileString(kColorsSection, kColorsKey, CustomColorsText());
}

bool ChooseColorDialog(const std::u16string* caption, uint32_t& color, HWND parent) {
  colorCaptionGiven = caption != nullptr;
  colorCaption = caption ? caption->substr(0, kMaxCaption) : std::u16string();
  std::array<COLORREF, 16> custom;
  std::copy(CustomColors().begin(), CustomColors().end(), custom.begin());
  CHOOSECOLORW record{};
  record.lStructSize = sizeof record;
  record.hwndOwner = OwnerOr(parent);
  record.hInstance = reinterpret_cast<HWND>(CurrentResourceHandle());
  record.lpCustColors = custom.data();
  record.Flags = CC_FULLOPEN | CC_ENABLETEMPLATE | CC_ENABLEHOOK;
  record.lpfnHook = ColorHook;
  record.lpTemplateName = MAKEINTRESOURCEW(kColorTemplate);
  const bool chosen = ChooseColorW(&record);
  // Taken over and stored whether or not a colour was chosen.
  std::copy(custom.begin(), custom.end(), CustomColors().begin());
  StoreCustomColors();
  // Cancelling sets the caller's colour to 0 rather than leaving it alone; the false answer tells
  // that from a chosen black.
  color = chosen ? record.rgbResult & kLargestColor : 0;
  return chosen;
}

bool ChooseFontDialog(const std::u16string* caption, FontChoice& font, HWND parent) {
  // An empty caption also replaces the kept one, and the hook then leaves the dialog's own title.
  if (caption) fontCaption = *caption;
  LOGFONTW log{};
  CHOOSEFONTW record{};
  record.lStructSize = sizeof record;
  record.hwndOwner = parent ? parent : GetActiveWindow();
  record.lpLogFont = &log;
  record.Flags = CF_SCREENFONTS | CF_PRINTERFONTS | CF_SHOWHELP | CF_EFFECTS | CF_FORCEFONTEXIST | CF_NOSCRIPTSEL |
                 CF_INITTOLOGFONTSTRUCT | CF_ENABLEHOOK;
  record.lpfnHook = FontHook;
  record.lCustData = font.withColor ? 1 : 0;  // the colour list shows only when wanted
  record.rgbColors = font.color;
  bool chosen;
  {
    WorkAreaSetHold hold;
    chosen = ChooseFontW(&record);
  }
  // A cancelled dialog leaves `font` untouched.
  if (!chosen) return false;
  font.face = log.lfFaceName;
  // iPointSize counts tenths of a point: 120 gives 12, and 105 gives 10 by whole-number division.
  font.pointSize = record.iPointSize / 10;
  font.weight = log.lfWeight;
  font.italic = log.lfItalic;
  font.underline = log.lfUnderline;
  font.strikeOut = log.lfStrikeOut;
  font.pitchAndFamily = log.lfPitchAndFamily;
  if (font.withColor) font.color = record.rgbColors & kLargestColor;
  return true;
}

}  // namespace vorn
