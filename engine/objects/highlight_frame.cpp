/*
 * Animates a frame by shifting brush origins in a child window. Show creates the window and starts
 * the timer; each tick advances four phases, shows the window if it is hidden and repaints, and
 * the paint handler draws the strips from those phases. Hide stops the timer before hiding,
 * whereas HideFrame alone leaves it running, so the next tick brings the frame back.
 */
#include "engine/objects/highlight_frame.h"

#include "host/framework/dc.h"
#include "host/framework/gdi_object.h"
#include "host/os/gdi.h"
#include "host/os/window_tree.h"

namespace vorn {

namespace {

constexpr UINT_PTR kTimer = 1;
constexpr UINT kInterval = 300;
constexpr COLORREF kGrey = RGB(128, 128, 128);
constexpr int kStrip = 2;

// Brings a phase into 0 to 7, also after a step below zero: -2 gives -2 + 8 = 6.
int Wrap(int phase) { return ((phase % 8) + 8) % 8; }

}  // namespace

const MessageMapEntry CHighLights::messageEntries[] = {
    VORN_MESSAGE(WM_TIMER, CHighLights::OnTimer),
    VORN_MESSAGE(WM_PAINT, CHighLights::OnPaint),
};
const MessageMap CHighLights::messageMap{"CHighLights", &CWnd::messageMap, CHighLights::messageEntries};

bool CHighLights::Show(int left, int top, int right, int bottom, CWnd* parent) {
  if (!CWnd::Create(u"Static", u"", WS_CHILD | SS_WHITEFRAME, {left, top, right, bottom}, parent, 0xFFFF)) return false;
  timerId = SetTimer(kTimer, kInterval);
  if (!timerId) return false;
  const int h = bottom - top, w = right - left;  // remainders keep the dividend's sign
  leftPhase = 0;
  // The starting phases depend on the size: 100 wide and 50 high gives bottom 2, right (4 - 2 + 8)
  // % 8 = 2 and top (2 - 2 + 8) % 8 = 0.
  bottomPhase = h % 8;
  rightPhase = (w % 8 - bottomPhase + 8) % 8;
  topPhase = (h % 8 - rightPhase + 8) % 8;
  hidden = true;
  return true;
}

void CHighLights::Hide(bool keepInside) {
  if (timerId) {
    KillTimer(timerId);
    timerId = 0;
  }
  HideFrame(keepInside);
}

void CHighLights::HideFrame(bool keepInside) {
  ShowWindow(SW_HIDE);
  hidden = true;
  HWND parent = vorn::GetParent(hwnd);
  RECT area{};
  GetWindowRect(&area);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&area), 2);
  vorn::InvalidateRect(parent, &area, kTrue);
  if (keepInside) {
    // Takes the inside out of the parent's update region, so of this area only the border is
    // repainted.
    vorn::InflateRect(&area, -kStrip, -kStrip);
    vorn::ValidateRect(parent, &area);
  }
  vorn::UpdateWindow(parent);
}

LRESULT CHighLights::OnTimer(WPARAM, LPARAM) {
  // The left strip moves down, the bottom one right, the right one up and the top one left, so the
  // dashes run counterclockwise.
  leftPhase = Wrap(leftPhase + 2);
  bottomPhase = Wrap(bottomPhase + 2);
  rightPhase = Wrap(rightPhase - 2);
  topPhase = Wrap(topPhase - 2);
  if (hidden) {
    SetWindowPos(nullptr, 0, 0, 0, 0,
                 SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW);
    hidden = false;
  }
  vorn::InvalidateRect(hwnd, nullptr, kFalse);
  UpdateWindow();
  return 0;
}

LRESULT CHighLights::OnPaint(WPARAM, LPARAM) {
  CPaintDC dc(this);
  RECT client{};
  GetClientRect(&client);
  const int w = client.right, h = client.bottom;
  auto strip = [&](int hatch, int originX, int originY, int x, int y, int cx, int cy) {
    CBrush brush;
    brush.CreateHatchBrush(hatch, kGrey);
    dc.SetBrushOrg(originX, originY);
    HGDIOBJ old = dc.SelectObject(brush);
    dc.PatBlt(x, y, cx, cy, PATCOPY);
    // The old brush goes back before the local one leaves scope, so the device context never holds
    // a destroyed brush.
    dc.SelectObject(old);
  };
  strip(HS_HORIZONTAL, 0, leftPhase, 0, 0, kStrip, h);
  strip(HS_VERTICAL, bottomPhase, 0, 0, h - kStrip, w, kStrip);
  strip(HS_HORIZONTAL, 0, rightPhase, w - kStrip, 0, kStrip, h);
  strip(HS_VERTICAL, topPhase, 0, 0, 0, w - kStrip, kStrip);
  return 0;
}

}  // namespace vorn
