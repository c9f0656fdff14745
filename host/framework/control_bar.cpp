#include "host/framework/control_bar.h"

#include "host/framework/dock_bar.h"
#include "host/framework/dock_context.h"
#include "host/framework/frame_wnd.h"
#include "host/os/input.h"
#include "host/os/window_tree.h"

namespace vorn {

const MessageMapEntry CControlBar::messageEntries[] = {
    VORN_MESSAGE(WM_IDLEUPDATECMDUI, CControlBar::OnIdleUpdateCmdUI),
    VORN_MESSAGE(WM_LBUTTONDOWN, CControlBar::OnLButtonDown),
    VORN_MESSAGE(WM_LBUTTONDBLCLK, CControlBar::OnLButtonDblClk),
};
const MessageMap CControlBar::messageMap{"CControlBar", &CWnd::messageMap, CControlBar::messageEntries};

CControlBar::CControlBar() = default;

CControlBar::~CControlBar() {
  // The frame and the dock bar forget the bar before it goes.
  if (dockBar) dockBar->Remove(this);
  if (dockSite) dockSite->RemoveControlBar(this);
}

bool CControlBar::CreateBar(LPCWSTR className, DWORD style, CWnd* parent, UINT id, DWORD controlStyle) {
  barStyle_ = style & CBRS_ALL;
  const DWORD windowStyle = (style & ~CBRS_ALL) | WS_CHILD | controlStyle;
  if (!CreateEx(0, className, u"", windowStyle, RECT{}, parent, id)) return false;
  // A bar made in a frame is that frame's (a floating frame's dock bar is
  // given its frame by the floating frame).
  if (parent && parent->IsFrameWnd()) {
    dockSite = static_cast<CFrameWnd*>(parent);
    dockSite->AddControlBar(this);
  }
  return true;
}

void CControlBar::SetBarStyle(DWORD style) {
  const DWORD old = barStyle_;
  barStyle_ = style & CBRS_ALL;
  if (old != barStyle_) OnBarStyleChange(old, barStyle_);
}

void CControlBar::OnBarStyleChange(DWORD, DWORD) {}

void CControlBar::EnableDocking(DWORD style) {
  dockStyle_ = style & CBRS_ALIGN_ANY;
  if (dockStyle_ && !dockContext) dockContext = std::make_unique<CDockContext>(this);
}

bool CControlBar::IsFloating() const { return dockBar && dockBar->floating; }

bool CControlBar::IsVisible() const {
  if (pendingShow_ >= 0) return pendingShow_ == 1;
  return hwnd && (GetStyle() & WS_VISIBLE);
}

SIZE CControlBar::CalcFixedLayout(bool stretch, bool horizontal) {
  RECT own{};
  GetWindowRect(&own);
  SIZE size{own.right - own.left, own.bottom - own.top};
  if (stretch) (horizontal ? size.cx : size.cy) = 32767;
  return size;
}

SIZE CControlBar::CalcDynamicLayout(int, DWORD mode) {
  return CalcFixedLayout(mode & LM_STRETCH, mode & LM_HORZ);
}

void CControlBar::OnUpdateCmdUI(CFrameWnd*, bool) {}

CFrameWnd* CControlBar::GetDockingFrame() const { return dockSite; }

void CControlBar::DelayShow(bool show) { pendingShow_ = show ? 1 : 0; }

void CControlBar::ApplyDelayedShow() {
  if (pendingShow_ < 0 || !hwnd) return;
  const bool show = pendingShow_ == 1;
  pendingShow_ = -1;
  if (show != ((GetStyle() & WS_VISIBLE) != 0))
    SetWindowPos(nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

LRESULT CControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // A drag takes the bar's mouse messages before the bar itself sees them.
  if (dockContext && dockContext->Tracking() && dockContext->OnTrackMessage(message, wParam, lParam)) return 0;
  return CWnd::WindowProc(message, wParam, lParam);
}

LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM) {
  if (dockSite && hwnd && (GetStyle() & WS_VISIBLE)) OnUpdateCmdUI(dockSite, wParam != 0);
  return 0;
}

LRESULT CControlBar::OnLButtonDown(WPARAM, LPARAM lParam) {
  // A press beside the tools of a docked or floating bar drags it.
  POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  if (!dockContext || !dockBar || HitsTool(at)) return Default();
  ClientToScreen(hwnd, &at);
  dockContext->StartDrag(at);
  return 0;
}

LRESULT CControlBar::OnLButtonDblClk(WPARAM, LPARAM lParam) {
  const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  if (!dockContext || !dockBar || HitsTool(at)) return Default();
  dockContext->ToggleDocking();
  return 0;
}

}  // namespace vorn
