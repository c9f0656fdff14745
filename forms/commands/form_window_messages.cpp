// The activation, focus, close and frame messages of a form window: an
// activated form makes its data session current and (top-level) takes the
// focus back to its remembered control; a deactivated one closes its open
// drop-down lists and fires onLostFocus; a form without controls shows its
// own status message when it gets the focus; a running form closes only
// when its close question agrees; the view paints the client area, so the
// frame erases and paints nothing; while a menu of the form is open, its
// highlighted item's status message shows.
#include "data/workarea/data_sessions.h"
#include "forms/core/control_base.h"
#include "engine/objects/events.h"
#include "engine/services/schedule.h"
#include "engine/services/status_bar.h"
#include "forms/language/form_object.h"
#include "forms/language/form_props.h"
#include "forms/menus/menu_owners.h"
#include "forms/menus/menu_item.h"
#include "forms/core/form_window.h"
#include "forms/commands/design_commands.h"
#include "forms/core/form_view.h"
#include "forms/commands/form_commands.h"
#include "forms/core/form_helpers.h"
#include "forms/services/inspector.h"
#include "forms/language/form_life.h"
#include "forms/language/form_refresh.h"
#include "forms/services/designer.h"
#include "host/os/gdi.h"
#include "host/os/input.h"
#include "host/os/menus.h"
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
  TellToolBarsActivated(reinterpret_cast<HWND>(lParam) == hwnd);
  if (reinterpret_cast<HWND>(lParam) == hwnd) {
    data::SetActiveWorkAreaSlot(sessionSlot_);
    // An activated design shows itself afresh, and the shown inspector
    // follows it.
    if (!RunMode() && view_ && view_->hwnd) ::vorn::InvalidateRect(view_->hwnd, nullptr, 1);
    if (!RunMode()) FollowSurfaceInInspector(this);
    if (!RunMode()) Designer().DesignWindowActivated(this);
    // The format bar serves the window it is wanted for.
    if (CFormObject* form = FormObjectOfWindow(this)) UpdateFormatBar(*form);
  } else {
    CloseDropDowns();
    if (RunMode()) Designer().ShowTextFormatBar(this, false);
  }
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
  if (IsSubFormWindow()) ActivateSubForm(true);
  if (InFocusHandler()) return Default();
  FlagWhile running(InFocusHandler());
  LRESULT result = 0;
  if (RunMode()) result = Default();
  CFormObject* form = FormObjectOfWindow(this);
  if (ControlCount() == 0 && form)
    if (IStatusBarServices* bar = RegisteredStatusBar()) bar->ShowStatusText(form->Values().statusMessage);
  if (IsIconic(hwnd)) return result;
  // Images and the controls that draw like them show their focus look.
  for (int i = 0; i < ControlCount(); ++i)
    if (CPellanPanelObject* c = ControlAt(i); c && (c->Kind() == kKindImage || c->Kind() == 20 || c->Kind() == 43))
      if (HWND h = c->WindowHandle(); h && ::vorn::IsWindowVisible(h)) {
        ::vorn::InvalidateRect(h, nullptr, 1);
        break;
      }
  if (!RunMode()) {
    if (view_ && view_->hwnd) ::vorn::SetFocus(view_->hwnd);
    return result;
  }
  // The form itself took the focus: its onGotFocus, then what that queued.
  if (form && !form->Life().closingGuard && !form->Life().closeEventsFired) {
    FireEvent2(LanguageObject());
    GetNotifier().RunAll();
  }
  // Still on the form's own window (an MDI form reached through its frame,
  // as when a message box gives the activation back): on to the view, which
  // gives it to the remembered control. The form's onGotFocus comes first,
  // as on a top-level form's activation.
  if (::vorn::GetFocus() == hwnd) FocusActiveView();
  return result;
}

LRESULT CDefFormWind::OnFormClose(WPARAM, LPARAM) {
  CFormObject* form = FormObjectOfWindow(this);
  if (!RunMode()) return CloseDesignWindow(), 0;
  if (!form) return Default();
  CloseFormOnRequest(*form);
  return 0;
}

void CDefFormWind::CloseIfAllowed() {
  CFormObject* form = FormObjectOfWindow(this);
  if (form && RunMode() && form->Values().escExit) CloseFormIfAllowed(*form);
}

LRESULT CDefFormWind::OnFormWindowPosChanging(WPARAM, LPARAM) {
  const LRESULT result = Default();
  CloseDropDowns();
  return result;
}

// The mouse over the form itself (its window or its view, not a control)
// shows the form's mousePointer; over a control the control decides.
LRESULT CDefFormWind::OnFormSetCursor(WPARAM wParam, LPARAM lParam) {
  const HWND over = reinterpret_cast<HWND>(wParam);
  const UINT mouse = HIWORD(lParam);
  CFormObject* form = FormObjectOfWindow(this);
  const bool overForm = over == hwnd || (view_ && view_->hwnd && over == view_->hwnd);
  if (overForm && LOWORD(lParam) == HTCLIENT && (mouse == WM_MOUSEMOVE || mouse == WM_LBUTTONDOWN) && form &&
      form->Values().mousePointer != 0)
    if (HCURSOR cursor = form->Props().Cursor()) {
      ::vorn::SetCursor(cursor);
      return 1;
    }
  return Default();
}

// A changed system palette: the view shows the form's colours again.
LRESULT CDefFormWind::OnFormPaletteChanged(WPARAM, LPARAM) {
  if (view_ && view_->hwnd) ::vorn::InvalidateRect(view_->hwnd, nullptr, 1);
  return 0;
}

LRESULT CDefFormWind::OnFormQueryNewPalette(WPARAM wParam, LPARAM lParam) {
  OnFormPaletteChanged(wParam, lParam);
  return 1;
}

LRESULT CDefFormWind::OnFormEraseBackground(WPARAM wParam, LPARAM) {
  FillFormBackground(hwnd, reinterpret_cast<HDC>(wParam));
  return 1;
}

// Validated without drawing: the begin and end of a paint still bring the
// frame up to date.
LRESULT CDefFormWind::OnFormPaint(WPARAM, LPARAM) {
  PAINTSTRUCT paint{};
  ::vorn::BeginPaint(hwnd, &paint);
  ::vorn::EndPaint(hwnd, &paint);
  return 0;
}

// The minimized icon and the system commands: whether the form's handlers
// may run follows its run mode; a minimize runs without them.
LRESULT CDefFormWind::OnFormIconEraseBackground(WPARAM, LPARAM) {
  if (CFormObject* form = FormObjectOfWindow(this)) form->Life().eventsEnabled = RunMode() != 0;
  return Default();
}

LRESULT CDefFormWind::OnFormSysCommand(WPARAM wParam, LPARAM) {
  // The run and design switches and the viewer commands reach the system
  // menu too; they run as the menu commands they are.
  if (wParam == kCommandRunForm || wParam == kCommandDesignForm || (wParam >= 2640 && wParam <= 2643))
    return SendMessage(WM_COMMAND, wParam, 0), 0;
  CloseDropDowns();
  CFormObject* form = FormObjectOfWindow(this);
  if (!form) return Default();
  if ((wParam & 0xFFF0) != SC_MINIMIZE) {
    form->Life().eventsEnabled = RunMode() != 0;
    return Default();
  }
  form->Life().eventsEnabled = false;
  const LRESULT result = Default();
  if (hwnd) form->Life().eventsEnabled = RunMode() != 0;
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
