/*
 * Handles the mouse, menu and activation messages of a bar that can be docked, floating or held in
 * a container, and moves its floating frame in the window order. IsFrameMode picks the mouse path:
 * CControlBar's drag and docking code runs in frame mode, default handling otherwise. The raising
 * methods keep no state of their own; at each call they read the bar's handle, its parent or root
 * window and the main window.
 */
#include "app/system_control_bar.h"

#include "app/tool_container.h"
#include "host/framework/frame_wnd.h"
#include "host/os/menus.h"
#include "host/framework/mdi_frame_wnd.h"
#include "host/framework/win_app.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/nonclient.h"
#include "host/os/window_tree.h"

namespace vorn {

namespace {
constexpr UINT kCommandToggleMode = 4895;
}

const MessageMapEntry CSystemControlBar::messageEntries[] = {
    VORN_MESSAGE(WM_LBUTTONDOWN, CSystemControlBar::OnLeftButtonDown),
    VORN_MESSAGE(WM_LBUTTONDBLCLK, CSystemControlBar::OnLeftButtonDoubleClick),
    VORN_MESSAGE(WM_MOUSEACTIVATE, CSystemControlBar::OnMouseActivate),
    VORN_MESSAGE(WM_MENUSELECT, CSystemControlBar::OnMenuSelect),
    VORN_COMMAND(kCommandToggleMode, CSystemControlBar::OnToggleMode),
    VORN_UPDATE(kCommandToggleMode, CSystemControlBar::OnUpdateToggleMode),
};
const MessageMap CSystemControlBar::messageMap{"CSystemControlBar", &CControlBar::messageMap,
                                               CSystemControlBar::messageEntries};

LRESULT CSystemControlBar::OnLeftButtonDown(WPARAM wParam, LPARAM lParam) {
  if (!IsFrameMode()) return Default();
  // IsFloating is asked after the base call, so the state the press leaves behind counts, not the
  // one before it.
  const LRESULT result = CControlBar::OnLButtonDown(wParam, lParam);
  // A floating bar takes the keyboard after its drag.
  if (IsFloating() && IsVisible())
    if (CWnd* parent = GetParent()) {
      SetForegroundWindow(parent->GetTopLevelParent() ? parent->GetTopLevelParent()->hwnd : parent->hwnd);
      parent->SetFocus();
    }
  return result;
}

LRESULT CSystemControlBar::OnLeftButtonDoubleClick(WPARAM wParam, LPARAM lParam) {
  return IsFrameMode() ? CControlBar::OnLButtonDblClk(wParam, lParam) : Default();
}

LRESULT CSystemControlBar::OnMouseActivate(WPARAM, LPARAM) {
  // With no application or no main window the cast gets null and gives null, so the activation is
  // skipped and the default answer still goes back.
  if (container_ && container_->hwnd)
    if (auto* main = dynamic_cast<CMDIFrameWnd*>(CurrentWinApp() ? CurrentWinApp()->mainWindow : nullptr))
      main->MDIActivate(container_);
  return Default();
}

void CSystemControlBar::OnToggleMode() { ToggleBarMode(this); }

void CSystemControlBar::OnUpdateToggleMode(CommandUpdate* update) {
  update->Enable(true);
  update->SetCheck(IsFrameMode() ? 1 : 0);
}

LRESULT CSystemControlBar::OnMenuSelect(WPARAM wParam, LPARAM lParam) {
  if (dockSite && dockSite->hwnd) dockSite->SendMessage(WM_MENUSELECT, wParam, lParam);
  return 0;
}

void CSystemControlBar::Activate(bool focus) {
  CWinApp* app = CurrentWinApp();
  if (!IsFrameMode() || !app || !app->mainWindow || GetActiveWindow() != app->mainWindow->hwnd) return;
  if (!hwnd || !IsFloating() || !IsVisible()) return;
  CWnd* parent = GetParent();
  if (!parent) return;
  if (!focus)
    if (CWnd* top = parent->GetTopLevelParent()) SetForegroundWindow(top->hwnd);
  // The zeros are ignored because of the no-move and no-size flags: only the window order changes,
  // and without `focus` the activation stays where it is.
  vorn::SetWindowPos(parent->hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | (focus ? 0 : SWP_NOACTIVATE));
  if (focus)
    parent->SetFocus();
  else
    parent->Invalidate();
}

void CSystemControlBar::KeepFloatingFrameOnTop(bool onTop) {
  if (!hwnd) return;
  // GA_ROOT climbs parents but not owners, so a docked bar yields the main frame and a floating
  // one its own frame. Without the comparison below, a docked bar would make the whole main frame
  // topmost.
  HWND root = GetAncestor(hwnd, GA_ROOT);
  CWinApp* app = CurrentWinApp();
  if (!root || (app && app->mainWindow && root == app->mainWindow->hwnd)) return;
  vorn::SetWindowPos(root, onTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void CSystemControlBar::RaiseFloatingBar() {
  CWinApp* app = CurrentWinApp();
  if (!hwnd || !IsFloating() || !IsVisible() || !app || !app->mainWindow ||
      GetActiveWindow() != app->mainWindow->hwnd)
    return;
  HWND root = GetAncestor(hwnd, GA_ROOT);
  // No window before the root means that it already heads the order, and the call is spared.
  if (root && GetWindow(root, GW_HWNDPREV))
    vorn::SetWindowPos(root, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

SIZE CSystemControlBar::KeptSizeLayout(SIZE kept, bool stretch, bool horizontal) {
  // With a dock site 800 wide, a kept size of 200 by 28 becomes 800 by 28; without a dock site
  // `kept` comes back unchanged.
  if (horizontal && !IsFloating() && stretch)
    if (CFrameWnd* frame = dockSite) {
      RECT client{};
      frame->GetClientRect(&client);
      return SIZE{client.right - client.left, kept.cy};
    }
  return kept;
}

}  // namespace vorn
