#include "host/framework/dock_context.h"

#include <utility>

#include "host/framework/dock_bar.h"
#include "host/framework/frame_wnd.h"
#include "host/framework/mini_dock_frame_wnd.h"
#include "host/os/gdi.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"

namespace vorn {

namespace {

// While a bar is dragged, Escape (wherever the focus is) cancels the drag
// and goes no further.
thread_local CDockContext* t_dragging = nullptr;
thread_local HHOOK t_escapeHook = nullptr;

LRESULT EscapeHook(int code, WPARAM wParam, LPARAM lParam) {
  const LRESULT answer = CallNextHookEx(t_escapeHook, code, wParam, lParam);
  auto* msg = reinterpret_cast<MSG*>(lParam);
  if (code >= 0 && wParam == PM_REMOVE && t_dragging && msg && msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) {
    msg->message = WM_NULL;
    t_dragging->CancelDrag();
  }
  return answer;
}

void WatchEscape(CDockContext* context) {
  t_dragging = context;
  if (context && !t_escapeHook) t_escapeHook = SetWindowsHookExW(WH_GETMESSAGE, &EscapeHook, nullptr, 0);
  if (!context && t_escapeHook) UnhookWindowsHookEx(std::exchange(t_escapeHook, nullptr));
}

}  // namespace

CDockContext::~CDockContext() {
  if (t_dragging == this) WatchEscape(nullptr);
}

void CDockContext::StartDrag(POINT screen) {
  if (tracking_ || !bar_->hwnd || !bar_->dockSite) return;
  RECT from{};
  HWND shape = bar_->IsFloating() ? vorn::GetParent(bar_->dockBar->hwnd) : bar_->hwnd;
  vorn::GetWindowRect(shape, &from);
  start_ = screen;
  grab_ = POINT{screen.x - from.left, screen.y - from.top};
  outline_ = from;
  target_ = bar_->IsFloating() ? nullptr : bar_->dockBar;
  moved_ = false;
  SetCapture(bar_->hwnd);
  tracking_ = true;
  WatchEscape(this);
  DrawOutline();
}

bool CDockContext::OnTrackMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (message) {
    case WM_MOUSEMOVE:
      ClientToScreen(bar_->hwnd, &at);
      Move(at, (wParam & MK_CONTROL) || GetKeyState(VK_CONTROL) < 0);
      return true;
    case WM_LBUTTONUP:
      ClientToScreen(bar_->hwnd, &at);
      Finish(at, (wParam & MK_CONTROL) || GetKeyState(VK_CONTROL) < 0);
      return true;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      return true;
    case WM_RBUTTONDOWN:
      CancelDrag();
      return true;
    case WM_CAPTURECHANGED:
      if (reinterpret_cast<HWND>(lParam) != bar_->hwnd) CancelDrag();
      return false;
    default: return false;
  }
}

RECT CDockContext::FloatingRect(POINT topLeft) const {
  RECT r = CMiniDockFrameWnd::WindowRectFor(bar_);
  OffsetRect(&r, topLeft.x, topLeft.y);
  return r;
}

RECT CDockContext::DockedRect(const CDockBar* target, POINT topLeft) const {
  const SIZE size = bar_->CalcFixedLayout(false, target->IsHorizontal());
  return RECT{topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy};
}

CDockBar* CDockContext::DockBarUnder(const RECT& rect) const {
  // An empty dock bar is the one-pixel strip along its side.
  for (const DockSide& side : kDockSides) {
    if (!(bar_->GetDockingStyle() & side.align)) continue;
    CDockBar* dock = bar_->dockSite->GetDockBar(side.dockBarId);
    if (!dock || !dock->hwnd) continue;
    RECT zone{}, common{};
    vorn::GetWindowRect(dock->hwnd, &zone);
    if (zone.right == zone.left) ++zone.right;
    if (zone.bottom == zone.top) ++zone.bottom;
    if (IntersectRect(&common, &zone, &rect)) return dock;
  }
  return nullptr;
}

void CDockContext::Move(POINT screen, bool keepFloating) {
  if (!moved_ && screen.x == start_.x && screen.y == start_.y) return;
  moved_ = true;
  DrawOutline();  // takes the old outline away
  const POINT topLeft{screen.x - grab_.x, screen.y - grab_.y};
  const RECT floatingRect = FloatingRect(topLeft);
  target_ = keepFloating ? nullptr : DockBarUnder(floatingRect);
  outline_ = target_ ? DockedRect(target_, topLeft) : floatingRect;
  DrawOutline();
}

void CDockContext::Finish(POINT screen, bool keepFloating) {
  Move(screen, keepFloating);
  DrawOutline();
  tracking_ = false;
  WatchEscape(nullptr);
  ReleaseCapture();
  if (!moved_) return;
  CFrameWnd* site = bar_->dockSite;
  if (target_)
    site->DockControlBar(bar_, target_, &outline_);
  else
    site->FloatControlBar(bar_, POINT{outline_.left, outline_.top});
}

void CDockContext::CancelDrag() {
  if (!tracking_) return;
  DrawOutline();
  tracking_ = false;
  WatchEscape(nullptr);
  if (GetCapture() == bar_->hwnd) ReleaseCapture();
}

void CDockContext::DrawOutline() {
  // Drawn twice, the outline is gone: a floating shape three pixels thick.
  HDC dc = GetDC(nullptr);
  RECT r = outline_;
  const int thickness = target_ ? 1 : 3;
  for (int k = 0; k < thickness && r.right - r.left > 2 && r.bottom - r.top > 2; ++k) {
    DrawFocusRect(dc, &r);
    InflateRect(&r, -1, -1);
  }
  ReleaseDC(nullptr, dc);
}

void CDockContext::ToggleDocking() {
  CFrameWnd* site = bar_->dockSite;
  if (!site || tracking_) return;
  if (bar_->IsFloating()) {
    UINT id = lastDockBarId;
    if (!id)
      for (const DockSide& side : kDockSides)
        if ((bar_->GetDockingStyle() & side.align) && site->GetDockBar(side.dockBarId)) {
          id = side.dockBarId;
          break;
        }
    if (id) site->DockControlBar(bar_, id, hasDockRect ? &lastDockRect : nullptr);
    return;
  }
  POINT at{};
  if (hasFloatPoint) {
    at = lastFloatPoint;
  } else {
    RECT own{};
    vorn::GetWindowRect(bar_->hwnd, &own);
    at = POINT{own.left, own.top};
  }
  site->FloatControlBar(bar_, at);
}

}  // namespace vorn
