#include "host/framework/mini_dock_frame_wnd.h"

#include "host/framework/dock_context.h"
#include "host/framework/frame_wnd.h"
#include "host/os/nonclient.h"
#include "host/os/window_tree.h"

namespace vorn {

const MessageMapEntry CMiniDockFrameWnd::messageEntries[] = {
    VORN_MESSAGE(WM_CLOSE, CMiniDockFrameWnd::OnClose),
    VORN_MESSAGE(WM_SIZE, CMiniDockFrameWnd::OnSize),
    VORN_MESSAGE(WM_NCLBUTTONDOWN, CMiniDockFrameWnd::OnNcLButtonDown),
    VORN_MESSAGE(WM_NCLBUTTONDBLCLK, CMiniDockFrameWnd::OnNcLButtonDblClk),
    VORN_MESSAGE(WM_MOUSEACTIVATE, CMiniDockFrameWnd::OnMouseActivate),
    VORN_MESSAGE(WM_GETMINMAXINFO, CMiniDockFrameWnd::OnGetMinMaxInfo),
};
const MessageMap CMiniDockFrameWnd::messageMap{"CMiniDockFrameWnd", &CWnd::messageMap,
                                               CMiniDockFrameWnd::messageEntries};

bool CMiniDockFrameWnd::Create(CFrameWnd* frame) {
  site = frame;
  if (!CreateEx(kExStyle, nullptr, u"", kStyle, RECT{0, 0, 0, 0}, frame, 0)) return false;
  if (!dockBar.Create(this, CBRS_ALIGN_TOP, AFX_IDW_DOCKBAR_FLOAT, true)) return false;
  dockBar.dockSite = frame;
  return true;
}

CControlBar* CMiniDockFrameWnd::Bar() const {
  const std::vector<CControlBar*> bars = dockBar.Bars();
  return bars.empty() ? nullptr : bars.front();
}

DWORD CMiniDockFrameWnd::StyleFor(const CControlBar* bar) {
  return kStyle | (bar && (bar->GetBarStyle() & CBRS_SIZE_DYNAMIC) ? WS_THICKFRAME : 0);
}

RECT CMiniDockFrameWnd::WindowRectFor(CControlBar* bar) {
  // A bar floats in its orientation: in rows of its last floating width, or
  // as a column when it was floated along a side.
  const SIZE size = !bar                   ? SIZE{}
                    : bar->IsHorizontal() ? bar->CalcDynamicLayout(-1, LM_HORZ | LM_MRUWIDTH)
                                          : bar->CalcDynamicLayout(-1, 0);
  RECT r{0, 0, size.cx, size.cy};
  AdjustWindowRectEx(&r, StyleFor(bar), kFalse, kExStyle);
  OffsetRect(&r, -r.left, -r.top);
  return r;
}

void CMiniDockFrameWnd::Place(POINT topLeft) {
  CControlBar* bar = Bar();
  const RECT r = WindowRectFor(bar);
  const bool show = bar && bar->IsVisible();
  if (bar) SetWindowText(bar->GetWindowText());
  UINT frameChanged = 0;
  if (const DWORD style = (GetStyle() & ~WS_THICKFRAME) | StyleFor(bar); style != GetStyle()) {
    SetWindowLongW(hwnd, GWL_STYLE, static_cast<LONG>(style));
    frameChanged = SWP_FRAMECHANGED;
  }
  placing_ = true;
  SetWindowPos(nullptr, topLeft.x, topLeft.y, r.right, r.bottom,
               SWP_NOZORDER | SWP_NOACTIVATE | frameChanged | (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
  placing_ = false;
  RECT client{};
  GetClientRect(&client);
  dockBar.MoveWindow(0, 0, client.right, client.bottom);
  dockBar.OnPlaced();
}

void CMiniDockFrameWnd::FitToBar() {
  RECT own{};
  GetWindowRect(&own);
  Place(POINT{own.left, own.top});
}

LRESULT CMiniDockFrameWnd::OnClose(WPARAM, LPARAM) {
  // Closing a floating bar hides it; it keeps its place for the next show.
  if (CControlBar* bar = Bar(); bar && site) {
    site->ShowControlBar(bar, false, false);
    bar->OnClosedByUser();
  }
  return 0;
}

LRESULT CMiniDockFrameWnd::OnSize(WPARAM, LPARAM lParam) {
  if (!placing_ && (GetStyle() & WS_THICKFRAME) && FollowSizing(LOWORD(lParam), HIWORD(lParam))) return 0;
  dockBar.MoveWindow(0, 0, LOWORD(lParam), HIWORD(lParam));
  dockBar.OnPlaced();
  return 0;
}

bool CMiniDockFrameWnd::FollowSizing(int width, int height) {
  CControlBar* bar = Bar();
  RECT own{};
  GetWindowRect(&own);
  const RECT before = WindowRectFor(bar);
  // A frame that still fits its bar (shown again, say) was not sized.
  if (!bar || (own.right - own.left == before.right && own.bottom - own.top == before.bottom)) return false;
  const bool byHeight = sizingEdge_ == HTTOP || sizingEdge_ == HTBOTTOM;
  bar->CalcDynamicLayout(byHeight ? height : width, LM_HORZ | LM_COMMIT | (byHeight ? LM_LENGTHY : 0));
  // The edge that was not dragged stays where it is.
  const RECT fit = WindowRectFor(bar);
  const bool left = sizingEdge_ == HTLEFT || sizingEdge_ == HTTOPLEFT || sizingEdge_ == HTBOTTOMLEFT;
  const bool top = sizingEdge_ == HTTOP || sizingEdge_ == HTTOPLEFT || sizingEdge_ == HTTOPRIGHT;
  Place(POINT{left ? own.right - fit.right : own.left, top ? own.bottom - fit.bottom : own.top});
  return true;
}

// Sizing may go down to the frame around one pixel: the bar's layout
// decides how small it really gets.
LRESULT CMiniDockFrameWnd::OnGetMinMaxInfo(WPARAM, LPARAM lParam) {
  auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
  if (!info || !hwnd) return 0;
  RECT least{0, 0, 1, 1};
  AdjustWindowRectEx(&least, GetStyle(), kFalse, kExStyle);
  info->ptMinTrackSize = POINT{least.right - least.left, least.bottom - least.top};
  return 0;
}

// The frame stays the active window while its floating bars are used.
LRESULT CMiniDockFrameWnd::OnMouseActivate(WPARAM, LPARAM) { return 3; /* MA_NOACTIVATE */ }

LRESULT CMiniDockFrameWnd::OnNcLButtonDown(WPARAM wParam, LPARAM lParam) {
  if (static_cast<LRESULT>(wParam) >= HTLEFT && static_cast<LRESULT>(wParam) <= HTBOTTOMRIGHT) {
    sizingEdge_ = static_cast<LRESULT>(wParam);  // the edge sizes follow
    return Default();
  }
  CControlBar* bar = Bar();
  if (wParam != HTCAPTION || !bar || !bar->dockContext) return Default();
  bar->dockContext->StartDrag(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
  return 0;
}

LRESULT CMiniDockFrameWnd::OnNcLButtonDblClk(WPARAM wParam, LPARAM) {
  CControlBar* bar = Bar();
  if (wParam != HTCAPTION || !bar || !bar->dockContext) return Default();
  bar->dockContext->ToggleDocking();
  return 0;
}

}  // namespace vorn
