// The activation and focus messages of a form window: an activated form
// makes its data session current and (top-level) takes the focus back to
// its remembered control; a deactivated one closes its open drop-down
// lists and fires onLostFocus; a form without controls shows its own
// status message when it gets the focus.
#include "data/workarea/data_sessions.h"
#include "engine/objects/events.h"
#include "engine/services/status_bar.h"
#include "forms/language/form_object.h"
#include "forms/window/def_form_wind.h"
#include "host/os/window_tree.h"

namespace vorn {

namespace {

// A focus message that arrives while the form's focus handler runs only
// gets the default handling.
bool& InFocusHandler() {
  static bool running = false;
  return running;
}

struct FlagWhile {
  bool& flag;
  explicit FlagWhile(bool& f) : flag(f) { flag = true; }
  ~FlagWhile() { flag = false; }
};

}  // namespace

LRESULT CDefFormWind::OnFormMDIActivate(WPARAM wParam, LPARAM lParam) {
  if (reinterpret_cast<HWND>(lParam) == hwnd)
    data::SetActiveWorkAreaSlot(sessionSlot_);
  else
    CloseDropDowns();
  return CMDIChildWnd::OnMDIActivate(wParam, lParam);
}

LRESULT CDefFormWind::OnFormActivate(WPARAM wParam, LPARAM) {
  const LRESULT result = Default();
  const bool active = LOWORD(wParam) != WA_INACTIVE;
  if (active) {
    data::SetActiveWorkAreaSlot(sessionSlot_);
    if (GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD) return result;
    BringWindowToTop(hwnd);
    RestoreFocus();
    return result;
  }
  CloseDropDowns();
  // A closing form fires onLostFocus with its close events, once.
  if (CFormObject* form = FormObjectOfWindow(this); form && (form->Life().closingGuard || form->Life().closeEventsFired))
    return result;
  FireEvent3(LanguageObject());
  return result;
}

LRESULT CDefFormWind::OnFormSetFocus(WPARAM, LPARAM) {
  if (InFocusHandler()) return Default();
  FlagWhile running(InFocusHandler());
  LRESULT result = 0;
  if (RunMode()) result = Default();
  if (ControlCount() == 0)
    if (CFormObject* form = FormObjectOfWindow(this))
      if (IStatusBarServices* bar = RegisteredStatusBar()) bar->ShowStatusText(form->Values().statusMessage);
  return result;
}

void CDefFormWind::RestoreFocus() {
  if (restoringFocus_) return;
  FlagWhile restoring(restoringFocus_);
  if (!GetFocusControl()) SetFocusControl(FirstFocusableControl());
  CWnd* control = GetFocusControl();
  if (!control || !control->hwnd || !::vorn::IsWindow(control->hwnd)) return;
  if (!::vorn::IsWindowEnabled(control->hwnd) || !::vorn::IsWindowVisible(control->hwnd)) return;
  ::vorn::SetFocus(control->hwnd);
}

}  // namespace vorn
