// The up-down control "msctls_updown32": a position in a range, moved one
// at a time by the two arrow halves (common_controls.h says what the
// parent hears). The range is kept as given, so a range from 10 down to 0
// steps the other way; a position outside it is clamped at the next step.
#include <algorithm>

#include "host/os/common_controls.h"
#include "host/os/control_state.h"
#include "host/os/dialogs.h"
#include "host/os/frame_control.h"
#include "host/os/gdi.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/nonclient.h"
#include "host/os/window_tree.h"

namespace vorn {

using namespace controls;

namespace {

struct UpDownState {
  // UpDownSetRange leaves pos untouched, so it can lie outside the range until UpDownSetPos or
  // UpDownStep clamps it.
  int lower = 100, upper = 0, pos = 0;  // the classic start: 100 down to 0
  int pressed = 0;                      // +1 the up half, -1 the down half, 0 none
  bool over = false;                    // the pointer is over the half held
  // Set by the first timer tick of a hold, which swaps the longer first delay for the repeat
  // interval; a new press clears it.
  bool repeating = false;
};

constexpr UINT_PTR kUpDownRepeatTimer = 1;

bool UpDownHorizontal(HWND hwnd) { return StyleOf(hwnd) & UDS_HORZ; }

// The halves: the upper (right with UDS_HORZ) one steps up.
RECT UpDownHalfRect(HWND hwnd, int half) {
  RECT r;
  GetClientRect(hwnd, &r);
  if (UpDownHorizontal(hwnd)) {
    const int middle = (r.left + r.right) / 2;
    if (half > 0) r.left = middle;
    else r.right = middle;
  } else {
    const int middle = (r.top + r.bottom) / 2;
    if (half > 0) r.bottom = middle;
    else r.top = middle;
  }
  return r;
}

// Answers 0 for a point outside both halves. PtInRect leaves out the right and bottom edges, so
// the middle line belongs to one half: in a vertical control 21 high the middle is 10, rows 0 to 9
// step up and rows 10 to 20 step down.
int UpDownHalfAt(HWND hwnd, POINT at) {
  for (int half : {1, -1}) {
    const RECT r = UpDownHalfRect(hwnd, half);
    if (PtInRect(&r, at)) return half;
  }
  return 0;
}

void UpDownPaint(HWND hwnd, const UpDownState* s, HDC dc) {
  // An empty range draws both halves inactive even in an enabled window, matching UpDownStep,
  // which refuses to move in one.
  const bool enabled = IsWindowEnabled(hwnd) && s->lower != s->upper;
  const bool horizontal = UpDownHorizontal(hwnd);
  for (int half : {1, -1}) {
    RECT r = UpDownHalfRect(hwnd, half);
    UINT part = half > 0 ? (horizontal ? DFCS_SCROLLRIGHT : DFCS_SCROLLUP)
                         : (horizontal ? DFCS_SCROLLLEFT : DFCS_SCROLLDOWN);
    if (!enabled) part |= DFCS_INACTIVE;
    if (s->pressed == half && s->over) part |= DFCS_PUSHED;
    DrawFrameControl(dc, &r, DFC_SCROLL, part);
  }
}

// One step of the half (`direction` +1 up, -1 down): false when the
// position stays (at an end without UDS_WRAP, an empty range, or the
// parent refused it).
bool UpDownStep(HWND hwnd, UpDownState* s, int direction) {
  if (s->lower == s->upper) return false;
  const int low = std::min(s->lower, s->upper), high = std::max(s->lower, s->upper);
  // With lower 100 and upper 0 a step up is -1, so position 40 becomes 39.
  const int delta = s->upper >= s->lower ? direction : -direction;
  // Clamping comes before the step: a position of 50 left over from an older range steps down to 9
  // in a range from 0 to 10.
  int next = std::clamp(s->pos, low, high) + delta;
  if (next > high || next < low) {
    if (!(StyleOf(hwnd) & UDS_WRAP)) return false;
    // A wrap enters at the opposite end: in 0 to 10, a step up from 10 gives 11 and becomes 0.
    next = next > high ? low : high;
  }
  HWND parent = GetParent(hwnd);
  if (parent) {
    NMUPDOWN notice{};
    notice.hdr.hwndFrom = hwnd;
    notice.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(hwnd));
    notice.hdr.code = static_cast<UINT>(UDN_DELTAPOS);
    notice.iPos = s->pos;
    // The delta is the real move after clamping and wrapping, so the wrap from 10 to 0 is reported
    // as -10.
    notice.iDelta = next - std::clamp(s->pos, low, high);
    if (SendMessageW(parent, WM_NOTIFY, notice.hdr.idFrom, reinterpret_cast<LPARAM>(&notice))) return false;
  }
  // Stored before the scroll message goes out, so a parent that asks for the position while
  // handling it reads the new one. The message carries the low 16 bits: 70000 arrives as 4464.
  s->pos = next;
  // The parent may have destroyed the control or moved it meanwhile: what
  // it hears is the position the step made.
  if (parent)
    SendMessageW(parent, UpDownHorizontal(hwnd) ? WM_HSCROLL : WM_VSCROLL,
                 static_cast<WPARAM>(MAKELPARAM(SB_THUMBPOSITION, static_cast<WORD>(next))),
                 reinterpret_cast<LPARAM>(hwnd));
  return true;
}

// Works without a hold too: WM_KEYDOWN uses it to send SB_ENDSCROLL after a step. With tellParent
// false the state is cleared silently.
void UpDownEndHold(HWND hwnd, UpDownState* s, bool tellParent) {
  KillTimer(hwnd, kUpDownRepeatTimer);
  s->pressed = 0;
  s->over = false;
  InvalidateRect(hwnd, nullptr, kFalse);
  if (!tellParent) return;
  if (HWND parent = GetParent(hwnd))
    SendMessageW(parent, UpDownHorizontal(hwnd) ? WM_HSCROLL : WM_VSCROLL,
                 static_cast<WPARAM>(MAKELPARAM(SB_ENDSCROLL, static_cast<WORD>(s->pos))),
                 reinterpret_cast<LPARAM>(hwnd));
}

// Repaints because the inactive look of the halves depends on whether the range is empty.
LRESULT UpDownSetRange(HWND hwnd, UpDownState* s, int lower, int upper) {
  s->lower = lower;
  s->upper = upper;
  InvalidateRect(hwnd, nullptr, kFalse);
  return 0;
}

// Answers the position held before. The parent is not told, and nothing is repainted, since the
// halves do not show the position.
LRESULT UpDownSetPos(UpDownState* s, int pos) {
  const int old = s->pos;
  const int low = std::min(s->lower, s->upper), high = std::max(s->lower, s->upper);
  s->pos = std::clamp(pos, low, high);
  return old;
}

}  // namespace

LRESULT UpDownControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Without a state the message takes the default path, so the cases below use s unchecked.
  UpDownState* s = TrackState<UpDownState>(hwnd, message);
  if (!s) return DefWindowProcW(hwnd, message, wParam, lParam);
  switch (message) {
    case UDM_SETRANGE:
      // The low word holds the upper end and the high word the lower one. The casts to short keep
      // the sign: 0xFFFF is -1, not 65535.
      return UpDownSetRange(hwnd, s, static_cast<short>(HIWORD(lParam)), static_cast<short>(LOWORD(lParam)));
    case UDM_SETRANGE32: return UpDownSetRange(hwnd, s, static_cast<int>(wParam), static_cast<int>(lParam));
    case UDM_GETRANGE: return MAKELPARAM(static_cast<WORD>(s->upper), static_cast<WORD>(s->lower));
    case UDM_GETRANGE32:
      if (wParam) *reinterpret_cast<int*>(wParam) = s->lower;
      if (lParam) *reinterpret_cast<int*>(lParam) = s->upper;
      return 0;
    case UDM_SETPOS: return UpDownSetPos(s, static_cast<short>(LOWORD(lParam)));
    case UDM_SETPOS32: return UpDownSetPos(s, static_cast<int>(lParam));
    case UDM_GETPOS: return MAKELPARAM(static_cast<WORD>(s->pos), 0);
    case UDM_GETPOS32: return s->pos;
    case WM_GETDLGCODE: return StyleOf(hwnd) & UDS_ARROWKEYS ? DLGC_WANTARROWS : 0;
    case WM_KEYDOWN: {
      if (!(StyleOf(hwnd) & UDS_ARROWKEYS)) return 0;
      const bool horizontal = UpDownHorizontal(hwnd);
      int direction = 0;
      const WPARAM up = static_cast<WPARAM>(horizontal ? VK_RIGHT : VK_UP);
      const WPARAM down = static_cast<WPARAM>(horizontal ? VK_LEFT : VK_DOWN);
      if (wParam == up) direction = 1;
      else if (wParam == down) direction = -1;
      // SB_ENDSCROLL follows a key step at once; a refused step sends none. IsWindow is asked
      // first because the parent may destroy the control during the step.
      if (direction && UpDownStep(hwnd, s, direction) && IsWindow(hwnd)) UpDownEndHold(hwnd, s, true);
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      if (!IsWindowEnabled(hwnd)) return 0;
      const int half = UpDownHalfAt(hwnd, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      if (!half) return 0;
      // The hold is complete before the step, because the parent's handlers run inside it and can
      // end the hold again.
      s->pressed = half;
      s->over = true;
      s->repeating = false;
      InvalidateRect(hwnd, nullptr, kFalse);
      SetCapture(hwnd);
      UpDownStep(hwnd, s, half);
      // The repeat starts if the hold outlived the step: a parent that moved the capture elsewhere
      // has already cleared pressed.
      if (IsWindow(hwnd) && s->pressed) SetTimer(hwnd, kUpDownRepeatTimer, kUpDownFirstRepeat, nullptr);
      return 0;
    }
    case WM_TIMER:
      if (wParam != kUpDownRepeatTimer) return 0;
      if (!s->pressed) {
        KillTimer(hwnd, kUpDownRepeatTimer);
        return 0;
      }
      if (!s->repeating) {
        s->repeating = true;
        SetTimer(hwnd, kUpDownRepeatTimer, kUpDownRepeat, nullptr);
      }
      // With the pointer off the half the timer keeps running without stepping, so moving back
      // resumes the repeat.
      if (s->over) UpDownStep(hwnd, s, s->pressed);
      return 0;
    case WM_MOUSEMOVE:
      if (s->pressed) {
        const bool over = UpDownHalfAt(hwnd, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}) == s->pressed;
        if (over != s->over) {
          s->over = over;
          InvalidateRect(hwnd, nullptr, kFalse);
        }
      }
      return 0;
    // lParam names the window gaining the capture. WM_LBUTTONUP and WM_ENABLE clear pressed before
    // they release it, so their own release does nothing here.
    case WM_CAPTURECHANGED:
      // The mouse taken away while a half is held: the hold ends.
      if (s->pressed && reinterpret_cast<HWND>(lParam) != hwnd) UpDownEndHold(hwnd, s, true);
      return 0;
    case WM_LBUTTONUP:
      if (!s->pressed) return 0;
      // Ended quietly first, so that the WM_CAPTURECHANGED caused by ReleaseCapture finds no hold.
      // The second call then sends the one SB_ENDSCROLL, with the capture already gone.
      UpDownEndHold(hwnd, s, false);
      ReleaseCapture();
      UpDownEndHold(hwnd, s, true);
      return 0;
    case WM_ENABLE:
      if (!wParam && s->pressed) {
        UpDownEndHold(hwnd, s, false);
        ReleaseCapture();
      }
      InvalidateRect(hwnd, nullptr, kFalse);
      return 0;
    default: {
      LRESULT result;
      if (CommonMessage(hwnd, message, wParam, lParam, &result, [&](HDC dc) { UpDownPaint(hwnd, s, dc); })) return result;
      return DefWindowProcW(hwnd, message, wParam, lParam);
    }
  }
}

}  // namespace vorn
