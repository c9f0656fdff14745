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

RECT CMiniDockFrameWnd::WindowRectFor(CControlBar* bar) {
  const SIZE size = bar ? bar->CalcDynamicLayout(-1, LM_HORZ | LM_MRUWIDTH) : SIZE{};
  RECT r{0, 0, size.cx, size.cy};
  AdjustWindowRectEx(&r, kStyle, kFalse, kExStyle);
  OffsetRect(&r, -r.left, -r.top);
  return r;
}

void CMiniDockFrameWnd::Place(POINT topLeft) {
  CControlBar* bar = Bar();
  const RECT r = WindowRectFor(bar);
  const bool show = bar && bar->IsVisible();
  if (bar) SetWindowText(bar->GetWindowText());
  SetWindowPos(nullptr, topLeft.x, topLeft.y, r.right, r.bottom,
               SWP_NOZORDER | SWP_NOACTIVATE | (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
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
  if (CControlBar* bar = Bar(); bar && site) site->ShowControlBar(bar, false, false);
  return 0;
}

LRESULT CMiniDockFrameWnd::OnSize(WPARAM, LPARAM lParam) {
  dockBar.MoveWindow(0, 0, LOWORD(lParam), HIWORD(lParam));
  dockBar.OnPlaced();
  return 0;
}

// The frame stays the active window while its floating bars are used.
LRESULT CMiniDockFrameWnd::OnMouseActivate(WPARAM, LPARAM) { return 3; /* MA_NOACTIVATE */ }

LRESULT CMiniDockFrameWnd::OnNcLButtonDown(WPARAM wParam, LPARAM lParam) {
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
