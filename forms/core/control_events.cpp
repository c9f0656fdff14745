/*
 * Turns input on a control's window into language events. Mouse input enters at FireMouseEvent,
 * which drops repeated move points, converts the pixel point into the container's metric and hands
 * it to FireMouseEventOn, where a table picks the firing function. A typed character goes through
 * FireKeyEvent, whose handler may replace or reject it, and FireOnKey reports it afterwards. The
 * last move point and the flag for an opening popup are static, so all controls share them.
 */
#include "forms/core/control_events.h"

#include <string>

#include "forms/core/control_base.h"
#include "engine/builtins/string_functions.h"
#include "engine/objects/events.h"
#include "engine/objects/property_bag.h"
#include "engine/objects/window_objects.h"
#include "forms/core/metrics.h"
#include "forms/core/form_window_base.h"
#include "forms/core/form_keys.h"
#include "forms/services/form_face.h"
#include "forms/services/form_menus.h"
#include "host/framework/wnd.h"
#include "host/os/controls.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"
#include "platform/char_services.h"

namespace vorn {

namespace {

POINT& LastMousePoint() {
  static POINT point{0, 0};
  return point;
}

// The language object of a control that can fire: it has a window object
// and a container.
ISupports* FiringObject(CPellanPanelObject* control) {
  if (!control || !control->Window() || !control->Container()) return nullptr;
  return GetWndObject(control->Window());
}

bool KeyIsDown(int virtualKey) { return (GetKeyState(virtualKey) & 0x8000) != 0; }

// The modified bit is set while a key handler runs and comes back after,
// also when the handler raises an error.
struct ModifiedWhileFiring {
  CPellanPanelObject* control;
  bool kept;
  // The old bit is read before it is set, so a nested firing keeps true and puts true back, and
  // the outermost one restores the original. The control must outlive the handler, since the
  // destructor writes to it.
  explicit ModifiedWhileFiring(CPellanPanelObject* c) : control(c), kept(c->IsModified()) { c->SetModified(true); }
  ~ModifiedWhileFiring() { control->SetModified(kept); }
};

using MouseFiring = EventResult (*)(ISupports*, int32_t, double, double);
struct MouseEventRow {
  int32_t event;
  MouseFiring fire;
};
// event number   firing
constexpr MouseEventRow kMouseEvents[] = {
    {kEventLeftDblClick, FireEvent8},    {kEventLeftMouseDown, FireEvent9},    {kEventLeftMouseUp, FireEvent10},
    {kEventMiddleDblClick, FireEvent13}, {kEventMiddleMouseDown, FireEvent14}, {kEventMiddleMouseUp, FireEvent15},
    {kEventRightDblClick, FireEvent16},  {kEventRightMouseDown, FireEvent17},  {kEventRightMouseUp, FireEvent18},
    {kEventMouseMove, FireEvent19},
};

}  // namespace

void ResetLastMousePoint() { LastMousePoint() = {0, 0}; }

void FireMouseEvent(CPellanPanelObject* control, int32_t event, uint32_t flags, int x, int y) {
  if (event == kEventMouseMove) {
    POINT& last = LastMousePoint();
    if (last.x == x && last.y == y) return;
    // Remembered before a handler is looked for, so moves over controls without one count too.
    last = {x, y};
  }
  // Comes before the handler check: the popup opens even when the control handles no right-button
  // event.
  if (event == kEventRightMouseDown && control && control->Kind() != kKindTreeView) OpenPopupAtPoint(control, x, y);
  ISupports* object = FiringObject(control);
  if (!object || !ObjectHasEventHandler(object, event)) return;
  double column = 0, row = 0;
  // A control's point carries no scroll origin: it is the control's own.
  PixelsToFormMetric(control->Container(), x, y, &column, &row, false);
  FireMouseEventOn(object, event, flags, column, row);
}

void FireMouseEventOn(ISupports* object, int32_t event, uint32_t flags, double column, double row) {
  if (!object) return;
  for (const MouseEventRow& r : kMouseEvents)
    if (r.event == event) {
      r.fire(object, static_cast<int32_t>(flags), column, row);
      return;
    }
}

void OpenPopupAtPoint(CPellanPanelObject* control, int x, int y) {
  CDefWind* form = control ? control->FormWindow() : nullptr;
  if (!form || !control->WindowHandle()) return;
  OpenFormPopupAt(form, control->Container(), control->WindowHandle(), x, y);
}

bool OpenFormPopupAt(CDefWind* form, IControlContainer* container, HWND from, int x, int y) {
  if (!form || !form->hwnd || !from) return false;
  IFormFace* face = FormFaceOf(form->LanguageObject());
  ISupports* popup = face ? face->PopupMenuObject() : nullptr;
  if (!popup) return false;
  static bool opening = false;
  // A call arriving while a popup is being shown opens no second one, yet answers true because the
  // form has a menu.
  if (opening) return true;
  opening = true;
  // Clears the flag also when showing the popup throws; otherwise no later popup could open.
  struct Clear {
    ~Clear() { opening = false; }
  } clear;
  POINT point{x, y};
  // Goes through screen coordinates: with client origins at (300, 200) for the window and (250,
  // 150) for the form, point (10, 5) becomes (310, 205), then (60, 55).
  ClientToScreen(from, &point);
  ScreenToClient(form->hwnd, &point);
  double left = 0, top = 0;
  PixelsToFormMetric(container, point.x, point.y, &left, &top, false);
  FormMenuServices().ShowPopupAt(form, left, top);
  return true;
}

bool FireKeyEvent(CPellanPanelObject* control, char16_t* character, int32_t position) {
  bool keep = true;
  ISupports* object = FiringObject(control);
  if (object && ObjectHasEventHandler(object, 36)) {
    const int32_t shift = KeyIsDown(VK_SHIFT), ctrl = KeyIsDown(VK_CONTROL);
    EventResult result = [&] {
      ModifiedWhileFiring modified(control);
      return FireEvent36(object, NarrowCharCode(*character), position + 1, shift, ctrl);
    }();
    if (result) {
      const CVar& value = result.Value();
      // Only a logical false discards the character. A number is taken as a narrow character code,
      // so 0 replaces the character rather than rejecting it; of a text only the first character
      // counts, and an empty text changes nothing.
      switch (value.type) {
        case kTypeLogical: keep = value.Int() != 0; break;
        case kTypeInteger:
        case kTypeNumber: *character = CharOfNarrowCode(static_cast<uint16_t>(value.ToDouble())); break;
        case kTypeString:
          if (value.Len() > 0) *character = SystemTranslateChar(value.View()[0]);
          break;
        default: break;
      }
    }
  }
  return keep;
}

void FireOnKey(CPellanPanelObject* control, char16_t character, uint32_t) {
  ISupports* object = FiringObject(control);
  if (!object || !ObjectHasEventHandler(object, 37)) return;
  DWORD start = 0, caret = 0;
  SendMessageW(control->WindowHandle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&caret));
  int32_t position = static_cast<int32_t>(caret);
  // With characters 2 to 5 selected, an entry field reports the start, 2, which the handler sees
  // as 3; other kinds report the end, 5, seen as 6.
  if (control->Kind() == kKindEntryField && start < caret) position = static_cast<int32_t>(start);
  const int32_t shift = KeyIsDown(VK_SHIFT), ctrl = KeyIsDown(VK_CONTROL);
  ModifiedWhileFiring modified(control);
  FireEvent37(object, NarrowCharCode(character), position + 1, shift, ctrl);
}

void FireOnChange(CPellanPanelObject* control) {
  if (!control) return;
  FireEvent42(control->LanguageObject());
  // Read after the control's handler has run, so what that handler changed already counts here.
  CDefWind* form = control->FormWindow();
  if (!control->IsDataBound() && form) FireEvent42(form->LanguageObject());
}

}  // namespace vorn
