// The mouse messages of a form's client view become the form's own mouse
// events, with the pointer in the form's metric plus its scroll origin.
// A double click is reported at the button's release, just before the
// button-up event; a right button down opens the form's popupMenu, and
// only a form without one gets onRightMouseDown.
#include "forms/core/control_events.h"
#include "engine/objects/events.h"
#include "forms/core/metrics.h"
#include "forms/services/designer.h"
#include "forms/core/form_view.h"
#include "forms/core/form_window.h"
#include "forms/services/form_face.h"
#include "host/os/window_tree.h"

namespace vorn {

namespace {

// The window of the last double click of any button, shared by all forms.
HWND& DoubleClickWindow() {
  static HWND window = nullptr;
  return window;
}

// The last pointer position any form view reported.
POINT& LastViewPoint() {
  static POINT point{0, 0};
  return point;
}

struct ButtonRow {
  UINT down, doubleClick, up;
  int32_t downEvent, doubleEvent, upEvent;
};
// down             double click        up             events: down, double, up
constexpr ButtonRow kButtons[] = {
    {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONUP, kEventLeftMouseDown, kEventLeftDblClick, kEventLeftMouseUp},
    {WM_MBUTTONDOWN, WM_MBUTTONDBLCLK, WM_MBUTTONUP, kEventMiddleMouseDown, kEventMiddleDblClick, kEventMiddleMouseUp},
    {WM_RBUTTONDOWN, WM_RBUTTONDBLCLK, WM_RBUTTONUP, kEventRightMouseDown, kEventRightDblClick, kEventRightMouseUp},
};

const ButtonRow* RowOf(UINT message) {
  for (const ButtonRow& row : kButtons)
    if (row.down == message || row.doubleClick == message || row.up == message) return &row;
  return nullptr;
}

bool UsesTablePopup(ISupports* formObject) {
  IFormFace* face = FormFaceOf(formObject);
  return face && face->UsesTablePopup();
}

}  // namespace

bool CTazraFormView::OnViewMouse(HandlerCall& call) {
  ISupports* object = owner_ ? owner_->LanguageObject() : nullptr;
  const auto flags = static_cast<uint32_t>(call.wParam);
  const int x = GET_X_LPARAM(call.lParam), y = GET_Y_LPARAM(call.lParam);
  const auto fire = [&](int32_t event) {
    if (!object || !ObjectHasEventHandler(object, event)) return;
    double column = 0, row = 0;
    PixelsToFormMetric(this, x, y, &column, &row, true);
    FireMouseEventOn(object, event, flags, column, row);
  };

  if (call.message == WM_MOUSEMOVE) {
    call.result = Default();
    POINT& last = LastViewPoint();
    if (last.x == x && last.y == y) return true;
    last = {x, y};
    fire(kEventMouseMove);
    return true;
  }
  const ButtonRow* row = RowOf(call.message);
  if (!row) return false;
  if (call.message == row->doubleClick) {
    if (object && ObjectHasEventHandler(object, row->doubleEvent)) DoubleClickWindow() = hwnd;
    call.result = Default();
    return true;
  }
  if (call.message == row->up) {
    if (call.message == WM_RBUTTONUP && UsesTablePopup(object)) call.result = Default();
    // The double click goes to its handler even when the button-up
    // event has none, so that a form handling only the double click gets it.
    const bool doubleClicked = DoubleClickWindow() == hwnd;
    DoubleClickWindow() = nullptr;
    if (doubleClicked) fire(row->doubleEvent);
    fire(row->upEvent);
    return true;
  }
  // A button goes down.
  DoubleClickWindow() = nullptr;
  if (call.message == WM_RBUTTONDOWN) {
    call.result = Default();
    if (!OpenFormPopupAt(owner_, this, hwnd, x, y)) fire(kEventRightMouseDown);
    return true;
  }
  if (call.message == WM_LBUTTONDOWN) {
    owner_->CloseDropDowns();
    if (!Designer().HasFormDesigner(owner_) && owner_->RunMode()) owner_->RestoreFocus();
  }
  fire(row->downEvent);
  return true;
}

}  // namespace vorn
