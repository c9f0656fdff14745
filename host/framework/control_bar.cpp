#include "host/framework/control_bar.h"

#include <algorithm>

#include "host/framework/dock_bar.h"
#include "host/framework/dock_context.h"
#include "host/framework/frame_wnd.h"
#include "host/os/gdi.h"
#include "host/os/input.h"
#include "host/os/window_tree.h"

namespace vorn {

const MessageMapEntry CControlBar::messageEntries[] = {
    VORN_MESSAGE(WM_IDLEUPDATECMDUI, CControlBar::OnIdleUpdateCmdUI),
    VORN_MESSAGE(WM_LBUTTONDOWN, CControlBar::OnLButtonDown),
    VORN_MESSAGE(WM_LBUTTONDBLCLK, CControlBar::OnLButtonDblClk),
    VORN_MESSAGE(WM_NCCALCSIZE, CControlBar::OnNcCalcSize),
    VORN_MESSAGE(WM_NCPAINT, CControlBar::OnNcPaint),
};
const MessageMap CControlBar::messageMap{"CControlBar", &CWnd::messageMap, CControlBar::messageEntries};

namespace {

// What each border bit is to a bar on each side: the edge facing the
// client, the one facing the frame's edge, and the two ends.
struct BorderRoles {
  DWORD align, inner, outer, start, end;
};
constexpr BorderRoles kBorderRoles[] = {
    // side              inner               outer               start             end
    {CBRS_ALIGN_TOP, CBRS_BORDER_BOTTOM, CBRS_BORDER_TOP, CBRS_BORDER_LEFT, CBRS_BORDER_RIGHT},
    {CBRS_ALIGN_BOTTOM, CBRS_BORDER_TOP, CBRS_BORDER_BOTTOM, CBRS_BORDER_LEFT, CBRS_BORDER_RIGHT},
    {CBRS_ALIGN_LEFT, CBRS_BORDER_RIGHT, CBRS_BORDER_LEFT, CBRS_BORDER_TOP, CBRS_BORDER_BOTTOM},
    {CBRS_ALIGN_RIGHT, CBRS_BORDER_LEFT, CBRS_BORDER_RIGHT, CBRS_BORDER_TOP, CBRS_BORDER_BOTTOM},
};

const BorderRoles* RolesOf(DWORD align) {
  for (const BorderRoles& r : kBorderRoles)
    if ((align & CBRS_ALIGN_ANY) == r.align) return &r;
  return nullptr;
}

}  // namespace

DWORD BarStyleAlignedAt(DWORD style, DWORD align) {
  const BorderRoles* from = RolesOf(style);
  const BorderRoles* to = RolesOf(align);
  DWORD borders = style & CBRS_BORDER_ANY;
  if (from && to && from != to) {
    borders = 0;
    const DWORD BorderRoles::*roles[] = {&BorderRoles::inner, &BorderRoles::outer, &BorderRoles::start,
                                         &BorderRoles::end};
    for (auto role : roles)
      if (style & from->*role) borders |= to->*role;
  }
  return (style & ~(CBRS_ALIGN_ANY | CBRS_BORDER_ANY)) | (align & CBRS_ALIGN_ANY) | borders;
}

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
  if (old == barStyle_) return;
  // New edges take their room from the client before the contents follow.
  constexpr DWORD kEdgeBits = CBRS_BORDER_ANY | CBRS_BORDER_3D | CBRS_FLOATING;
  if (hwnd && ((old ^ barStyle_) & kEdgeBits))
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  OnBarStyleChange(old, barStyle_);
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

namespace {
// The room a docked bar's gripper takes at its start: two raised bars of
// kGripperBar pixels with a pixel between them, a margin on either side.
constexpr int kGripperMargin = 2, kGripperBar = 3, kGripperRoom = kGripperMargin * 2 + kGripperBar * 2 + 1;
}  // namespace

RECT CControlBar::LineEdges() const {
  if ((barStyle_ & CBRS_FLOATING) || IsFloating()) return RECT{};
  const int line = (barStyle_ & CBRS_BORDER_3D) ? 2 : 1;
  auto edge = [&](DWORD bit) { return (barStyle_ & bit) ? line : 0; };
  return RECT{edge(CBRS_BORDER_LEFT), edge(CBRS_BORDER_TOP), edge(CBRS_BORDER_RIGHT), edge(CBRS_BORDER_BOTTOM)};
}

RECT CControlBar::BorderEdges() const {
  RECT e = LineEdges();
  if ((barStyle_ & CBRS_GRIPPER) && !(barStyle_ & CBRS_FLOATING) && !IsFloating())
    (IsHorizontal() ? e.left : e.top) += kGripperRoom;
  return e;
}

LRESULT CControlBar::OnNcCalcSize(WPARAM, LPARAM lParam) {
  const LRESULT result = Default();
  auto* r = reinterpret_cast<RECT*>(lParam);  // the first rectangle in both forms
  if (!r) return result;
  const RECT e = BorderEdges();
  r->left += e.left;
  r->top += e.top;
  r->right = std::max(r->left, r->right - e.right);
  r->bottom = std::max(r->top, r->bottom - e.bottom);
  return result;
}

LRESULT CControlBar::OnNcPaint(WPARAM, LPARAM) {
  const LRESULT result = Default();
  const RECT e = LineEdges(), all = BorderEdges();
  if (!all.left && !all.top && !all.right && !all.bottom) return result;
  RECT window{};
  GetWindowRect(&window);
  OffsetRect(&window, -window.left, -window.top);
  HDC dc = GetWindowDC(hwnd);
  if (all.left != e.left || all.top != e.top) {
    // The gripper: two raised bars across the bar at its start, inside its lines.
    const bool across = IsHorizontal();
    for (int k = 0; k < 2; ++k) {
      const int at = (across ? e.left : e.top) + kGripperMargin + k * (kGripperBar + 1);
      RECT bar = across ? RECT{at, e.top + kGripperMargin, at + kGripperBar, window.bottom - e.bottom - kGripperMargin}
                        : RECT{e.left + kGripperMargin, at, window.right - e.right - kGripperMargin, at + kGripperBar};
      DrawEdge(dc, &bar, BDR_RAISEDINNER, BF_RECT);
    }
  }
  // The outer line in the shadow colour; with 3D edges a highlight inside.
  auto lines = [&](RECT r, int inset, int colour) {
    HBRUSH brush = GetSysColorBrush(colour);
    InflateRect(&r, -inset, -inset);
    const RECT sides[] = {
        {r.left, r.top, r.left + 1, r.bottom}, {r.left, r.top, r.right, r.top + 1},
        {r.right - 1, r.top, r.right, r.bottom}, {r.left, r.bottom - 1, r.right, r.bottom}};
    const LONG thickness[] = {e.left, e.top, e.right, e.bottom};
    for (int k = 0; k < 4; ++k)
      if (thickness[k] > inset) FillRect(dc, &sides[k], brush);
  };
  lines(window, 0, COLOR_BTNSHADOW);
  if (barStyle_ & CBRS_BORDER_3D) lines(window, 1, COLOR_BTNHIGHLIGHT);
  ReleaseDC(hwnd, dc);
  return result;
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
