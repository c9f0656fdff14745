// A control's value as display text, and a form sized to what a control
// shows.
#include <cmath>
#include <limits>

#include "forms/core/control_base.h"
#include "engine/builtins/display_picture.h"
#include "engine/interp/exceptions.h"
#include "engine/objects/property_bag.h"
#include "forms/core/metrics.h"
#include "forms/core/form_window_base.h"
#include "host/os/window_tree.h"
#include "html/web/html.h"

namespace vorn {

// Empty text and no text differ: a null or unset value gives an empty string, which the drawing
// overload still places on the page, while a formatting error gives nullopt, on which that
// overload adds nothing and answers false.
std::optional<std::u16string> CPellanPanelObject::FormatValueText(const VarType& value, std::u16string_view picture,
                                                                  std::u16string_view function) {
  if (value.Flags() == 0 || value.type == kTypeNull || (value.type >= kTypeNullInteger && value.type <= kTypeNullObject))
    return std::u16string();
  CVar shown{};
  shown.MakeEmpty();
  shown.CopyValueFrom(value);
  // The template gets the largest double in place of NaN; the change is made on the copy, so the
  // caller's value stays as it was.
  if (value.Is(kFlagFloating) && std::isnan(value.Num())) shown.PutNum(std::numeric_limits<double>::max());
  try {
    return FormatValueWithTemplate(picture, function, kFormatTemplate, shown);
  } catch (const RuntimeError&) {
    // A value without a display form shows nothing; the error goes no further.
    return std::nullopt;
  }
}

bool CPellanPanelObject::FormatValueText(const VarType& value, std::u16string_view picture, std::u16string_view function,
                                         IHTML& target, const RECT& place, int style, int colour) {
  const std::optional<std::u16string> text = FormatValueText(value, picture, function);
  if (!text) return false;
  // The value may be table data: it is text on the page, never markup.
  target.AddText(place.top, place.left, place.right - place.left, place.bottom - place.top, EscapeHtmlAttribute(*text),
                 style, colour);
  return true;
}

// Width and height are the client area wanted, in pixels, while the form's members take the outer
// size. With a window 816 wide outside and 800 inside, the border is 16, so a wanted 400 becomes
// 416 before conversion to the form's metric.
void CPellanPanelObject::ResizeFormToFit(int width, int height) {
  CDefWind* form = form_;
  ISupports* object = form ? form->LanguageObject() : nullptr;
  if (!object) return;
  int borderX = 0, borderY = 0;
  // A form without a window has no border to measure, so the wanted size is used as it is.
  if (form->hwnd) {
    RECT outer{}, client{};
    GetWindowRect(form->hwnd, &outer);
    GetClientRect(form->hwnd, &client);
    borderX = (outer.right - outer.left) - (client.right - client.left);
    borderY = (outer.bottom - outer.top) - (client.bottom - client.top);
  }
  auto* container = QueryAs<IControlContainer>(form->Supports(), kIidControlContainer);
  const int metric = container->Metric();
  CVar cell{};
  cell.MakeEmpty();
  // Fractions left by the conversion are cut, not rounded: 52.7 is stored as 52.
  cell.SetDouble(std::trunc(container->ConvertX(kMetricPixels, metric, width + borderX)));
  SetMemberByName(object, u"width", cell);
  cell.SetDouble(std::trunc(container->ConvertY(kMetricPixels, metric, height + borderY)));
  SetMemberByName(object, u"height", cell);
}

}  // namespace vorn
