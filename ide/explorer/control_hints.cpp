/*
 * Subclasses dialog controls: Attach stores a control's own window procedure and its hint in one
 * map keyed by window, then puts HintProcedure in its place. HintProcedure passes messages on to
 * the stored procedure and sets or clears the status bar text when the focus changes. An entry
 * lasts until its window gets WM_NCDESTROY, so callers have nothing to detach.
 */
#include "ide/explorer/control_hints.h"

#include <unordered_map>

#include "app/status_bar.h"
#include "host/framework/frame_wnd.h"
#include "host/framework/win_app.h"
#include "host/os/dialogs.h"
#include "host/os/window_tree.h"

namespace vorn {

namespace {

struct Hinted {
  WNDPROC procedure;
  unsigned hint;
};

// The controls that show hints, with their own procedures.
std::unordered_map<HWND, Hinted>& HintedControls() {
  static std::unordered_map<HWND, Hinted> controls;
  return controls;
}

CFrameWnd* MainFrame() {
  CWinApp* app = CurrentWinApp();
  return app ? dynamic_cast<CFrameWnd*>(app->mainWindow) : nullptr;
}

LRESULT HintProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto found = HintedControls().find(hwnd);
  if (found == HintedControls().end()) return DefWindowProcW(hwnd, message, wParam, lParam);
  // A copy, because the erase below invalidates the iterator while the old procedure still has to
  // be called.
  const Hinted hinted = found->second;
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(hinted.procedure));
    HintedControls().erase(found);
  }
  const LRESULT result = CallWindowProcW(hinted.procedure, hwnd, message, wParam, lParam);
  if (message == WM_SETFOCUS) SetStatusMessage(MainFrame(), hinted.hint, false);
  if (message == WM_KILLFOCUS) ClearStatusMessage(MainFrame(), false);
  return result;
}

void Attach(HWND control, unsigned hint) {
  // Attaching twice would store HintProcedure as the control's own procedure, and it would then
  // call itself without end; the first hint stays.
  if (!control || HintedControls().count(control)) return;
  const auto procedure = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(control, GWLP_WNDPROC));
  HintedControls()[control] = Hinted{procedure, hint};
  SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&HintProcedure));
}

}  // namespace

void AttachControlHints(HWND dialog, const ControlHint* hints, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    HWND control = GetDlgItem(dialog, hints[i].control);
    Attach(control, hints[i].hint);
    // The edit of a drop-down combo box takes the focus for it.
    if (control) Attach(GetWindow(control, GW_CHILD), hints[i].hint);
  }
}

}  // namespace vorn
