/*
 * Edits a colour text of up to three parts inside the system colour dialog. SplitColorText cuts
 * the text, Run opens the dialog, and Hook receives its messages through ToolColorHook, which
 * finds the dialog object by its window. Changes run both ways: a typed part text goes through
 * LoadFields into the red, green and blue fields, and changed fields go through ReadFields back
 * into the part text. The flags initialised, loading and fieldsBlocked keep one direction from
 * setting off the other. On OK the texts in parts, not the colour numbers, are joined into the
 * result.
 */
#include "design/builders/color_tool.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <string>

#include "app/color_and_font_dialogs.h"
#include "design/inspector/keeping_errors.h"
#include "engine/interp/errors.h"
#include "engine/interp/routine_registry.h"
#include "engine/interp/text_utils.h"
#include "engine/objects/method_args.h"
#include "host/framework/win_app.h"
#include "host/framework/wnd.h"
#include "host/os/common_dialogs.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/message_queue.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/menus.h"
#include "host/os/modules.h"
#include "host/os/window_tree.h"
#include "report/output/colors.h"
#include "resources/strings.h"

namespace vorn {

namespace {

constexpr size_t kColorTextRoom = 30, kColorPartRoom = 31;
constexpr uint32_t kBlack = 0x000000, kWhite = 0xFFFFFF;

// The dialogs running, by window: the hook gets only the window.
std::map<HWND, CToolColorDialog*>& Running() {
  static std::map<HWND, CToolColorDialog*> running;
  return running;
}

// WM_INITDIALOG brings the record, and in its lCustData the object Run put there, so the window is
// entered in the map at that point. A message that comes earlier finds no entry and gets 0, which
// leaves it to the system dialog. WM_DESTROY takes the entry out, so that the map keeps no pointer
// to an object that has gone.
UINT_PTR ToolColorHook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    auto* record = reinterpret_cast<CHOOSECOLORW*>(lParam);
    auto* tool = reinterpret_cast<CToolColorDialog*>(record->lCustData);
    Running()[dialog] = tool;
    return tool->Hook(dialog, message, wParam, lParam);
  }
  const auto found = Running().find(dialog);
  if (found == Running().end()) return 0;
  CToolColorDialog* tool = found->second;
  if (message == WM_DESTROY) {
    Running().erase(found);
    return 0;
  }
  return tool->Hook(dialog, message, wParam, lParam);
}

// A colour text as a colour reference, quietly: nothing for a text the
// parser refuses.
std::optional<uint32_t> QuietColor(std::u16string_view text) {
  std::optional<uint32_t> color;
  RunKeepingError([&] { color = ParseColorName(text.substr(0, kColorPartRoom), false); });
  // Only the low 24 bits stay, so that the value can be compared with one put together from the
  // three fields in ReadFields.
  if (color) *color &= 0xFFFFFF;
  return color;
}

// At most nine digits are read, so the value fits an int. Reading stops at the first character
// that is no digit: "300" gives 255, "12x" gives 12, and an empty field or "-5" gives 0.
int FieldNumber(HWND dialog, int item) {
  char16_t text[10] = {};
  GetDlgItemTextW(dialog, item, text, 10);
  int value = 0;
  for (const char16_t* p = text; *p >= u'0' && *p <= u'9'; ++p) value = value * 10 + (*p - u'0');
  return std::clamp(value, 0, 255);
}

}  // namespace

// A "/" after the second is no separator: "R/W/B/G" becomes "R", "W" and "B/G" with count 3. "R"
// alone gives count 1, and "R/" gives count 2 with an empty background.
ColorParts SplitColorText(std::u16string_view text) {
  std::u16string cut(text.substr(0, kColorTextRoom));
  if (cut.empty()) cut = u"N/W*";
  ColorParts parts;
  const size_t first = cut.find(u'/');
  const size_t second = first == std::u16string::npos ? first : cut.find(u'/', first + 1);
  parts.part[0] = cut.substr(0, first);
  if (first != std::u16string::npos) {
    parts.count = 2;
    parts.part[1] = cut.substr(first + 1, second == std::u16string::npos ? second : second - first - 1);
    if (second != std::u16string::npos) {
      parts.count = 3;
      parts.part[2] = cut.substr(second + 1);
    }
  }
  for (std::u16string& part : parts.part) part.resize(std::min(part.size(), kColorPartRoom));
  return parts;
}

// The count decides, not whether a part is empty: count 2 with "R" and "" gives "R/", so the
// separators survive a split and a join.
std::u16string JoinColorParts(const ColorParts& parts) {
  std::u16string text = parts.part[0];
  if (parts.count >= 2) text += u"/" + parts.part[1];
  if (parts.count >= 3) text += u"/" + parts.part[2];
  return text;
}

CToolColorDialog::CToolColorDialog(std::u16string_view caption, std::u16string_view text)
    : parts(SplitColorText(text)), title(caption) {}

bool CToolColorDialog::Run(HWND owner) {
  std::array<COLORREF, 16> custom;
  std::copy(CustomColors().begin(), CustomColors().end(), custom.begin());
  // The colours must stand before the dialog opens, because the sample is painted from them and
  // LoadFields leaves them alone when a part does not parse.
  colors[0] = QuietColor(parts.part[0]).value_or(kBlack);
  colors[1] = parts.count >= 2 ? QuietColor(parts.part[1]).value_or(kWhite) : kWhite;
  colors[2] = parts.count >= 3 ? QuietColor(parts.part[2]).value_or(kBlack) : kBlack;
  CHOOSECOLORW record{};
  record.lStructSize = sizeof record;
  record.hwndOwner = owner;
  record.hInstance = reinterpret_cast<HWND>(CurrentResourceHandle());
  record.lpCustColors = custom.data();
  record.rgbResult = colors[0];
  record.Flags = CC_FULLOPEN | CC_ENABLETEMPLATE | CC_ENABLEHOOK | CC_RGBINIT;
  record.lpfnHook = ToolColorHook;
  record.lCustData = reinterpret_cast<LPARAM>(this);
  record.lpTemplateName = MAKEINTRESOURCEW(kToolColorTemplate);
  const bool chosen = ChooseColorW(&record);
  // The custom colours are kept on Cancel as well as on OK.
  std::copy(custom.begin(), custom.end(), CustomColors().begin());
  hwnd = nullptr;
  return chosen;
}

// Filling the edits sends EN_CHANGE to Hook, which copies each text into parts but stops there
// while initialised is false. The flag is therefore set last; set earlier, each edit filled would
// become the selected part and load the fields.
void CToolColorDialog::Init() {
  for (int i = 0; i < 3; ++i) SetDlgItemTextW(hwnd, kColorPartEdit + i, parts.part[static_cast<size_t>(i)].c_str());
  CheckRadioButton(hwnd, kColorPartRadio, kColorPartRadio + 2, kColorPartRadio);
  editing = 0;
  if (parts.count < 2) {
    ShowWindow(GetDlgItem(hwnd, kColorPartEdit + 1), SW_HIDE);
    ShowWindow(GetDlgItem(hwnd, kColorPartRadio + 1), SW_HIDE);
    ShowWindow(GetDlgItem(hwnd, kColorPartRadio), SW_HIDE);
    ShowWindow(GetDlgItem(hwnd, kColorPartSet + 1), SW_HIDE);
  } else {
    ShowWindow(GetDlgItem(hwnd, kColorNoBackground), SW_HIDE);
  }
  if (parts.count < 3) {
    ShowWindow(GetDlgItem(hwnd, kColorPartEdit + 2), SW_HIDE);
    ShowWindow(GetDlgItem(hwnd, kColorPartRadio + 2), SW_HIDE);
    ShowWindow(GetDlgItem(hwnd, kColorPartSet + 2), SW_HIDE);
  }
  if (!title.empty()) SetWindowTextW(hwnd, title.c_str());
  initialised = true;
}

void CToolColorDialog::SelectPart(int part) {
  editing = part;
  CheckRadioButton(hwnd, kColorPartRadio, kColorPartRadio + 2, kColorPartRadio + part);
}

// The part must be the one in editing, because Hook reads changed fields back into that one. Its
// colour is stored before the fields are written: the red and green changes are passed over while
// loading is set, and the blue one reaches ReadFields, which finds the same colour and returns.
// The text the user typed is thus not replaced by a looked-up name. A refused text, such as a
// half-typed one, leaves the fields and the sample as they were.
void CToolColorDialog::LoadFields(int part) {
  if (!initialised || fieldsBlocked) return;
  const std::optional<uint32_t> color = QuietColor(parts.part[static_cast<size_t>(part)]);
  if (!color) return;
  colors[static_cast<size_t>(part)] = *color;
  loading = true;
  SetDlgItemInt(hwnd, kColorRed, GetRValue(*color), kFalse);
  SetDlgItemInt(hwnd, kColorGreen, GetGValue(*color), kFalse);
  loading = false;  // the last field's change lets the system dialog follow
  SetDlgItemInt(hwnd, kColorBlue, GetBValue(*color), kFalse);
  InvalidateRect(GetDlgItem(hwnd, kColorSample), nullptr, kTrue);
}

// Red is the lowest byte: 255, 128 and 0 give 0x0080FF. With `compare` an unchanged colour ends
// the call; the buttons pass false, so a part's text is rewritten even when its stored colour
// already matches.
void CToolColorDialog::ReadFields(int part, bool compare) {
  const uint32_t color = static_cast<uint32_t>(FieldNumber(hwnd, kColorRed)) |
                         static_cast<uint32_t>(FieldNumber(hwnd, kColorGreen)) << 8 |
                         static_cast<uint32_t>(FieldNumber(hwnd, kColorBlue)) << 16;
  const size_t at = static_cast<size_t>(part);
  if (compare && color == colors[at]) return;
  colors[at] = color;
  parts.part[at] = LookupColorName(color, true).substr(0, kColorPartRoom);
  // Writing the edit sends EN_CHANGE. Without this flag Hook would load the fields again from the
  // new text while the user is still typing in them.
  fieldsBlocked = true;
  HWND edit = GetDlgItem(hwnd, kColorPartEdit + part);
  SetWindowTextW(edit, parts.part[at].c_str());
  if (part < 2) SendMessageW(edit, EM_SETSEL, 10, 10);
  fieldsBlocked = false;
  InvalidateRect(GetDlgItem(hwnd, kColorSample), nullptr, kTrue);
}

void CToolColorDialog::DrawSample(const void* drawItem) const {
  const auto* item = static_cast<const DRAWITEMSTRUCT*>(drawItem);
  HBRUSH back = CreateSolidBrush(colors[1]);
  FillRect(item->hDC, &item->rcItem, back);
  DeleteObject(back);
  HBRUSH frame = CreateSolidBrush(kBlack);
  FrameRect(item->hDC, &item->rcItem, frame);
  DeleteObject(frame);
  HFONT font = CreateFontW(24, 12, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, FF_SWISS, nullptr);
  HGDIOBJ old = SelectObject(item->hDC, font);
  SetBkMode(item->hDC, TRANSPARENT);
  SetTextColor(item->hDC, colors[0]);  // a true-colour display shows every colour
  const std::u16string_view sample = ResourceString(kColorSampleText);
  TextOutW(item->hDC, item->rcItem.left + 2, item->rcItem.top + 2, sample.data(), static_cast<int>(sample.size()));
  // GDI does not delete a font that is still selected, so the old one goes back first.
  SelectObject(item->hDC, old);
  DeleteObject(font);
}

// A nonzero answer ends the message here, while 0 passes it on to the system dialog. IDOK answers
// 0 for that reason, as the system dialog has to close itself.
UINT_PTR CToolColorDialog::Hook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      hwnd = dialog;
      Init();
      return 1;
    case WM_DRAWITEM:
      if (reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->CtlID != kColorSample) return 0;
      DrawSample(reinterpret_cast<const void*>(lParam));
      return 1;
    case WM_COMMAND: {
      const int id = static_cast<int>(wParam & 0xFFFF);
      const UINT code = static_cast<UINT>(wParam >> 16);
      if (id >= kColorPartRadio && id <= kColorPartRadio + 2) {
        SelectPart(id - kColorPartRadio);
        LoadFields(editing);
        return 1;
      }
      if (id >= kColorPartEdit && id <= kColorPartEdit + 2 && code == EN_CHANGE) {
        if (fieldsBlocked) return 1;
        char16_t text[kColorPartRoom + 1] = {};
        GetDlgItemTextW(hwnd, id, text, static_cast<int>(kColorPartRoom + 1));
        parts.part[static_cast<size_t>(id - kColorPartEdit)] = text;
        if (!initialised) return 1;
        SelectPart(id - kColorPartEdit);
        LoadFields(editing);
        return 1;
      }
      if (id >= kColorPartSet && id <= kColorPartSet + 2) {
        ReadFields(id - kColorPartSet, false);
        return 1;
      }
      if ((id == kColorRed || id == kColorGreen || id == kColorBlue) && code == EN_CHANGE) {
        if (initialised && !loading && !fieldsBlocked) ReadFields(editing, true);
        return 0;  // the system dialog follows the fields too
      }
      if (id == IDOK) {
        colors[0] = QuietColor(parts.part[0]).value_or(kBlack);
        if (parts.count >= 2) colors[1] = QuietColor(parts.part[1]).value_or(kWhite);
        return 0;
      }
      return 0;
    }
    default:
      return 0;
  }
}

// On Cancel `text` is left untouched. The inner block ends the hold before the answer is looked
// at, so both outcomes pass through its release.
bool RunColorPropertyDialog(std::u16string_view title, std::u16string& text, HWND owner) {
  CToolColorDialog dialog(title, text);
  bool chosen;
  {
    WorkAreaSetHold hold;
    chosen = dialog.Run(owner);
  }
  if (!chosen) return false;
  text = JoinColorParts(dialog.parts);
  return true;
}

namespace {

// GETTZCOLOR(text): the copy of the last call lives until the next.
std::u16string& LastColorText() {
  static std::u16string text;
  return text;
}

void NativeGetTzColor(ISupports*, CVar& result, uint32_t argc, CVar* const* args) {
  CheckArgCount(argc, 1, 1);
  if (!args[0]->Is(kFlagCharacter)) ThrowRuntimeError(163, u"Character");
  const std::u16string text(args[0]->View());
  uint8_t pair[2] = {};
  // The pair itself is not used; the call is made for the error it raises. After a Cancel the
  // answer is the upper-cased argument, since the dialog then leaves the text alone.
  ParseColorSpec(text, pair);
  LastColorText() = AsciiUpperText(text);
  CWinApp* app = CurrentWinApp();
  RunColorPropertyDialog(u"", LastColorText(), app && app->mainWindow ? app->mainWindow->hwnd : nullptr);
  result.SetString(LastColorText());
}

}  // namespace

void RegisterColorBuilderRoutine() {
  RegisterClassName({u"GETTZCOLOR", NativeGetTzColor, kRoutineFunction, 2, 1 | kNativeVariadic});
}

}  // namespace vorn
