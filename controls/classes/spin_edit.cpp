// The spin edit: the spin area's frame share, hit tests, press, tracking,
// auto-repeat and drawing.
#include "controls/classes/spin_edit.h"

#include <algorithm>

#include "controls/classes/class_registration.h"
#include "controls/classes/spin_box.h"
#include "host/os/gdi.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/nonclient.h"
#include "host/os/window_tree.h"

namespace vorn {

// Puts a pair of arrows into the right end of an edit window's non-client area and turns presses
// on them into steps. OnNcCalcSize cuts the area off the client rectangle and keeps it in
// spinRect_, which hit-testing, pressing and drawing then use. A press sets a bit in flags_,
// captures the mouse and starts the delay timer. While captured, mouse messages arrive as client
// ones and are sent on to the non-client handlers. Button release and WM_CANCELMODE clear the bits
// and stop the timers through EndTracking.
const MessageMapEntry CSpinEdit::messageEntries[] = {
    VORN_MESSAGE(WM_NCCALCSIZE, CSpinEdit::OnNcCalcSize),
    VORN_MESSAGE(WM_NCHITTEST, CSpinEdit::OnNcHitTest),
    VORN_MESSAGE(WM_NCLBUTTONDOWN, CSpinEdit::OnNcLButtonDown),
    VORN_MESSAGE(WM_NCLBUTTONDBLCLK, CSpinEdit::OnNcLButtonDblClk),
    VORN_MESSAGE(WM_NCMOUSEMOVE, CSpinEdit::OnNcMouseMove),
    VORN_MESSAGE(WM_NCLBUTTONUP, CSpinEdit::OnNcLButtonUp),
    VORN_MESSAGE(WM_MOUSEMOVE, CSpinEdit::OnMouseMove),
    VORN_MESSAGE(WM_LBUTTONUP, CSpinEdit::OnLButtonUp),
    VORN_MESSAGE(WM_PAINT, CSpinEdit::OnPaint),
    VORN_MESSAGE(WM_CANCELMODE, CSpinEdit::OnCancelMode),
    VORN_MESSAGE(WM_ENABLE, CSpinEdit::OnEnable),
    VORN_MESSAGE(WM_TIMER, CSpinEdit::OnTimer),
    VORN_MESSAGE(kSpinEditGetShown, CSpinEdit::OnGetShown),
    VORN_MESSAGE(kSpinEditSetShown, CSpinEdit::OnSetShown),
};
const MessageMap CSpinEdit::messageMap{"CSpinEdit", &CSystemEdit::messageMap, CSpinEdit::messageEntries};

namespace {
constexpr uint16_t kPressedBits = kSpinUpperPressed | kSpinLowerPressed;
bool Inside(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }
}  // namespace

void CSpinEdit::Spin(int direction) {
  ::vorn::SendMessageW(::vorn::GetParent(hwnd), WM_VSCROLL, static_cast<WPARAM>(direction),
                       reinterpret_cast<LPARAM>(hwnd));
}

// Without a window only the flag is stored. Otherwise the window is made one pixel narrower and
// then set back, because a move to the same place and size would not make the system send
// WM_NCCALCSIZE. Only the second move repaints.
void CSpinEdit::ShowSpin(bool show) {
  shown_ = show;
  if (!hwnd) return;
  RECT r{};
  ::vorn::GetWindowRect(hwnd, &r);
  POINT corner{r.left, r.top};
  if (HWND parent = ::vorn::GetParent(hwnd)) ScreenToClient(parent, &corner);
  const int width = r.right - r.left, height = r.bottom - r.top;
  MoveWindow(corner.x, corner.y, width - 1, height, false);
  MoveWindow(corner.x, corner.y, width, height, true);
}

// The casts to short keep the sign: on a monitor left of the primary one x can be -200, which
// LOWORD alone would turn into 65336.
POINT CSpinEdit::ToWindow(LPARAM screenPoint) const {
  RECT r{};
  ::vorn::GetWindowRect(hwnd, &r);
  return {static_cast<short>(LOWORD(screenPoint)) - r.left, static_cast<short>(HIWORD(screenPoint)) - r.top};
}

bool CSpinEdit::Pressed() const { return flags_ & kPressedBits; }
int CSpinEdit::Direction() const { return (flags_ & kSpinLowerPressed) ? SB_LINEDOWN : SB_LINEUP; }

void CSpinEdit::DrawSpin() {
  if (!shown_ || spinRect_.right <= spinRect_.left || spinRect_.bottom <= spinRect_.top) return;
  HDC dc = GetWindowDC(hwnd);
  DrawSpinArea(dc, spinRect_, flags_, (GetStyle() & WS_BORDER) != 0);
  ReleaseDC(hwnd, dc);
}

void CSpinEdit::EndTracking() {
  KillTimer(kSpinDelayTimer);
  KillTimer(kSpinRepeatTimer);
  // KillTimer does not remove a WM_TIMER that is already queued; with tracking_ at 0, OnTimer
  // makes no step from it.
  tracking_ = 0;
  if (GetCapture() == hwnd) ReleaseCapture();
}

LRESULT CSpinEdit::OnNcCalcSize(WPARAM wParam, LPARAM lParam) {
  RECT* proposed = wParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : reinterpret_cast<RECT*>(lParam);
  if (!shown_ || !proposed) {
    spinRect_ = RECT{};
    return Default();
  }
  const RECT r = *proposed;
  // A square as wide as the window is high, at most half the width.
  const int right = std::max<int>(r.right - (r.bottom - r.top), r.left + (r.right - r.left) / 2);
  // In window coordinates, and one pixel wider than the strip cut from the client. A 100 x 20
  // window at x = 0 gives right = max(80, 50) = 80 and an area from 79 to 100; a 30 x 20 one gives
  // max(10, 15) = 15 and 14 to 30.
  spinRect_ = RECT{right - r.left - 1, 0, r.right - r.left, r.bottom - r.top};
  proposed->right = right;
  return Default();
}

// A hidden area (shown flag 0, also before the frame is calculated again)
// hit-tests as client and draws nothing.
LRESULT CSpinEdit::OnNcHitTest(WPARAM, LPARAM lParam) {
  return shown_ && Inside(spinRect_, ToWindow(lParam)) ? HTVSCROLL : HTCLIENT;
}

LRESULT CSpinEdit::OnNcLButtonDown(WPARAM wParam, LPARAM lParam) {
  if (wParam != HTVSCROLL) return Default();
  const int y = ToWindow(lParam).y - spinRect_.top, height = spinRect_.bottom - spinRect_.top;
  const bool upper = y < height / 2;  // y = h / 2 is the lower half here
  flags_ = static_cast<uint16_t>((flags_ & ~(kSpinPointerOff | kPressedBits)) |
                                 (upper ? kSpinUpperPressed : kSpinLowerPressed));
  DrawSpin();
  SetCapture(hwnd);
  SetTimer(kSpinDelayTimer, kSpinDelayMs);
  tracking_ = 1;
  if (::vorn::GetFocus() != hwnd) ::vorn::SetFocus(hwnd);
  // Comes last because the parent's handler runs before this call returns; flags, capture and
  // timer are in place by then.
  Spin(Direction());
  return 0;
}

// The second press of a fast pair arrives as a double click; treated as a plain press, it steps
// too.
LRESULT CSpinEdit::OnNcLButtonDblClk(WPARAM wParam, LPARAM lParam) {
  return SendMessage(WM_NCLBUTTONDOWN, wParam, lParam);
}

LRESULT CSpinEdit::OnNcMouseMove(WPARAM, LPARAM lParam) {
  if (!Pressed()) return Default();
  const RECT half = SpinHalfRect(spinRect_, flags_ & kSpinLowerPressed);
  // Leaving the half only sets a flag. The timers run on, so steps resume once the pointer is
  // back.
  const uint16_t changed = Inside(half, ToWindow(lParam)) ? static_cast<uint16_t>(flags_ & ~kSpinPointerOff)
                                                          : static_cast<uint16_t>(flags_ | kSpinPointerOff);
  if (changed != flags_) {
    flags_ = changed;
    DrawSpin();
  }
  return 0;
}

LRESULT CSpinEdit::OnNcLButtonUp(WPARAM, LPARAM) {
  EndTracking();
  // Read before the bits are cleared. With the pointer off the half it is already drawn raised and
  // needs no redraw.
  const bool redraw = Pressed() && !(flags_ & kSpinPointerOff);
  flags_ = static_cast<uint16_t>(flags_ & ~(kSpinPointerOff | kPressedBits));
  if (redraw) DrawSpin();
  return 0;
}

LRESULT CSpinEdit::OnMouseMove(WPARAM, LPARAM lParam) {
  // The edit also captures the mouse while text is being selected; with no half pressed those
  // moves stay with it.
  if (!Pressed() || GetCapture() != hwnd) return Default();
  POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  ClientToScreen(hwnd, &p);
  return SendMessage(WM_NCMOUSEMOVE, HTVSCROLL, MAKELPARAM(p.x, p.y));
}

LRESULT CSpinEdit::OnLButtonUp(WPARAM, LPARAM lParam) {
  if (!Pressed() || GetCapture() != hwnd) return Default();
  POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  ClientToScreen(hwnd, &p);
  return SendMessage(WM_NCLBUTTONUP, HTVSCROLL, MAKELPARAM(p.x, p.y));
}

LRESULT CSpinEdit::OnPaint(WPARAM, LPARAM) {
  // wParam 1 asks for the whole frame. The spin area is drawn after frame and text so that neither
  // paints over it.
  SendMessage(WM_NCPAINT, 1);
  const LRESULT result = Default();
  DrawSpin();
  return result;
}

LRESULT CSpinEdit::OnCancelMode(WPARAM, LPARAM) {
  flags_ = static_cast<uint16_t>(flags_ & ~(kSpinPointerOff | kPressedBits));
  EndTracking();
  return Default();
}

LRESULT CSpinEdit::OnEnable(WPARAM wParam, LPARAM) {
  flags_ = wParam ? static_cast<uint16_t>(flags_ & ~kSpinDisabled) : static_cast<uint16_t>(flags_ | kSpinDisabled);
  Invalidate();
  DrawSpin();
  return Default();
}

LRESULT CSpinEdit::OnTimer(WPARAM wParam, LPARAM) {
  if (tracking_ && (wParam == kSpinDelayTimer || wParam == kSpinRepeatTimer)) {
    // The delay timer serves once: its tick starts the repeat timer and also makes a step, so
    // steps fall at about 0, 400, 450 and 500 ms.
    if (wParam == kSpinDelayTimer) {
      KillTimer(kSpinDelayTimer);
      SetTimer(kSpinRepeatTimer, kSpinRepeatMs);
    }
    if (Pressed() && !(flags_ & kSpinPointerOff)) Spin(Direction());
  }
  return Default();
}

LRESULT CSpinEdit::OnGetShown(WPARAM wParam, LPARAM) { return wParam == kSpinEditShownKey ? shown_ : 0; }

// Stores the flag without touching the window: a cleared flag stops hits and drawing at once, but
// the client width changes only at the next WM_NCCALCSIZE, which ShowSpin forces.
LRESULT CSpinEdit::OnSetShown(WPARAM wParam, LPARAM lParam) {
  if (wParam == kSpinEditShownKey) shown_ = static_cast<int>(lParam);
  return 0;
}

}  // namespace vorn
