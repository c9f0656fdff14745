/*
 * Chooses the colour text that applies to a control or a container background and turns it into
 * device context settings. SetColorNormal runs the parser before it stores a text, while
 * ApplyChildColors and ContainerBackgroundColor parse the chosen text again on each call. An empty
 * text means the system colours and is not handed to the parser.
 */
#include "forms/core/control_colors.h"

#include "forms/core/control_aggregate.h"
#include "forms/core/control_base.h"
#include "forms/core/form_window_base.h"
#include "host/framework/wnd.h"
#include "host/os/gdi.h"
#include "host/os/window_tree.h"
#include "report/output/colors.h"

namespace vorn {

namespace {

// A combo box whose list drops down under an edit area has no colours of
// its own: its owner's text stands for it.
bool IsDropDownCombo(HWND hwnd) {
  if (!hwnd) return false;
  char16_t name[32] = {};
  GetClassNameW(hwnd, name, 32);
  std::u16string_view cls(name);
  constexpr std::u16string_view kCombo = u"combobox";
  if (cls.size() != kCombo.size()) return false;
  for (size_t i = 0; i < cls.size(); ++i) {
    char16_t c = cls[i];
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
    if (c != kCombo[i]) return false;
  }
  // The low four bits of a combo box style hold its type; 2 is CBS_DROPDOWN. A drop-down list
  // without an edit area has type 3 and keeps its own colours.
  return (GetWindowLongW(hwnd, GWL_STYLE) & 0xF) == 2;
}

}  // namespace

void CheckColorText(std::u16string_view text) {
  if (text.empty()) return;
  uint32_t foreground = 0, background = 0;
  // The two colours are thrown away; the call is made for the error it raises.
  ParseColorPair(text, foreground, background);
}

const std::u16string& SetColorNormal(CPellanPanelObject& control, std::u16string_view text) {
  if (!text.empty()) {
    uint32_t foreground = 0, background = 0;
    ParseColorPair(text, foreground, background);  // raises for a text it refuses
  }
  control.colorNormal = text;
  if (HWND hwnd = control.WindowHandle()) InvalidateRect(hwnd, nullptr, 1);
  return control.colorNormal;
}

const std::u16string& BaseColorHighLight(CPellanPanelObject& control) { return control.colorNormal; }

HBRUSH ApplyChildColors(HDC dc, CPellanPanelObject* child, std::u16string_view ownerColorText,
                        CWnd* containerWindow) {
  if (!child) return nullptr;
  std::u16string_view text = child->colorNormal;
  if (IsDropDownCombo(child->WindowHandle())) text = ownerColorText;
  SetBkMode(dc, TRANSPARENT);
  auto* nullBrush = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
  if (text.empty()) return nullBrush;
  uint32_t foreground = 0, background = 0;
  ParseColorPair(text, foreground, background);
  // The text colour is set before the transparency test, so a transparent child still draws in its
  // own foreground.
  SetTextColor(dc, foreground);
  CPellanPanelAg* aggregate = child->Aggregate();
  if (aggregate && aggregate->transparent) return nullBrush;
  SetBkColor(dc, background);
  HBRUSH brush = GetCachedSolidBrush(background);
  UnrealizeObject(brush);
  POINT origin{0, 0};
  if (containerWindow && containerWindow->hwnd) ClientToScreen(containerWindow->hwnd, &origin);
  // A client origin at screen point (100, 50) gives a brush origin of (2, 1); without a container
  // window it is (0, 0).
  SetBrushOrgEx(dc, origin.x % 7, origin.y % 7, nullptr);
  return brush;
}

std::u16string ContainerBackgroundText(CPellanPanelObject& owner) {
  CPellanPanelAg* aggregate = owner.Aggregate();
  if (aggregate && aggregate->transparent && owner.FormWindow()) return owner.FormWindow()->ColorText();
  return owner.colorNormal.empty() ? std::u16string(u"BtnFace") : owner.colorNormal;
}

COLORREF ContainerBackgroundColor(CPellanPanelObject& owner) {
  const std::u16string text = ContainerBackgroundText(owner);
  // The form's colour text may be empty, and then the system button face set here stays as the
  // answer.
  uint32_t foreground = 0, background = GetSysColor(COLOR_BTNFACE);
  if (!text.empty()) ParseColorPair(text, foreground, background);
  return background;
}

}  // namespace vorn
