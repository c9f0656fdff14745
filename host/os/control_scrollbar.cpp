// The "ScrollBar" control (SBS_HORZ, SBS_VERT): range, page and position
// through the SBM_ messages (and SetScrollInfo with SB_CTL), drawn as two
// arrows, a trough and a thumb; clicks, drags and arrow keys send the SB_
// codes to the parent as WM_HSCROLL or WM_VSCROLL with the control in lParam.
// An arrow or the track held down asks again after a first delay and then
// at a steady rate; SBM_ENABLE_ARROWS turns arrows off (grey, deaf).
#include <algorithm>

#include "host/os/control_state.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/gdi.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/nonclient.h"
#include "host/os/window_tree.h"

namespace vorn {

using namespace controls;

namespace {

struct BarState {
  int min = 0, max = 100, pos = 0, track = 0;
  UINT page = 0;
  enum class Part { None, Back, Forward, PageBack, PageForward, Thumb } pressed = Part::None;
  int grab = 0;  // where in the thumb the drag started
  bool over = false;  // the pointer is over the part pressed
  UINT arrows = ESB_ENABLE_BOTH;  // the arrows turned off
  bool repeating = false;         // the repeat timer is past its first delay
};

// The repeat timer of a part held down: the same delays as a window's own bars.
constexpr UINT_PTR kRepeatTimer = 1;
constexpr UINT kFirstRepeat = 400, kRepeat = 50;

bool Vertical(HWND hwnd) { return StyleOf(hwnd) & SBS_VERT; }

int Clamp(const BarState* s, int pos) {
  const int top = std::max(s->min, s->max - std::max(static_cast<int>(s->page) - 1, 0));
  return std::clamp(pos, s->min, top);
}

// The same geometry as a window's own bars.
ScrollBarParts LayOut(HWND hwnd, const BarState* s) {
  RECT r;
  GetClientRect(hwnd, &r);
  return LayoutScrollBar(r, Vertical(hwnd), s->min, s->max, static_cast<int>(s->page), s->track);
}

void Send(HWND hwnd, WORD code, int pos) {
  HWND parent = GetParent(hwnd);
  if (!parent) parent = GetWindow(hwnd, GW_OWNER);
  if (!parent) return;
  SendMessageW(parent, Vertical(hwnd) ? WM_VSCROLL : WM_HSCROLL, static_cast<WPARAM>(MAKELPARAM(code, pos)),
               reinterpret_cast<LPARAM>(hwnd));
}

// The SB_ code of an arrow or track part; -1 for the thumb and none.
int CodeOf(BarState::Part part) {
  using Part = BarState::Part;
  switch (part) {
    case Part::Back: return SB_LINEUP;
    case Part::Forward: return SB_LINEDOWN;
    case Part::PageBack: return SB_PAGEUP;
    case Part::PageForward: return SB_PAGEDOWN;
    default: return -1;
  }
}

// The part held down shows pressed while the pointer is over it.
int PressedCode(const BarState* s) { return s->over ? CodeOf(s->pressed) : -1; }

// Drawn as a window's own bars are.
void Paint(HWND hwnd, BarState* s, HDC dc) {
  PaintScrollBar(dc, LayOut(hwnd, s), s->max > s->min && IsWindowEnabled(hwnd), PressedCode(s), s->arrows);
}

// SBM_ENABLE_ARROWS: true when the arrows changed.
LRESULT OnEnableArrows(HWND hwnd, BarState* s, UINT arrows) {
  arrows &= ESB_DISABLE_BOTH;
  if (arrows == s->arrows) return kFalse;
  s->arrows = arrows;
  InvalidateRect(hwnd, nullptr, kFalse);
  return kTrue;
}

// A tick of the repeat timer: the part held down asks again while the
// pointer is over it.
void OnRepeat(HWND hwnd, BarState* s) {
  const int code = CodeOf(s->pressed);
  if (code < 0) {
    KillTimer(hwnd, kRepeatTimer);
    return;
  }
  if (s->over && !ScrollCodeDisabled(code, s->arrows)) Send(hwnd, static_cast<WORD>(code), 0);
  if (!s->repeating) {
    s->repeating = true;
    SetTimer(hwnd, kRepeatTimer, kRepeat, nullptr);
  }
}

}  // namespace

LRESULT ScrollBarControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  BarState* s = TrackState<BarState>(hwnd, message);
  if (!s) return DefWindowProcW(hwnd, message, wParam, lParam);
  switch (message) {
    case SBM_SETPOS: {
      const int old = s->pos;
      s->pos = s->track = Clamp(s, static_cast<int>(wParam));
      if (lParam) InvalidateRect(hwnd, nullptr, kTrue);
      return old;
    }
    case SBM_GETPOS: return s->pos;
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW: {
      const int old = s->pos;
      s->min = static_cast<int>(wParam);
      s->max = static_cast<int>(lParam);
      s->pos = s->track = Clamp(s, s->pos);
      if (message == SBM_SETRANGEREDRAW) InvalidateRect(hwnd, nullptr, kTrue);
      return old;
    }
    case SBM_GETRANGE:
      if (wParam) *reinterpret_cast<int*>(wParam) = s->min;
      if (lParam) *reinterpret_cast<int*>(lParam) = s->max;
      return 0;
    case SBM_SETSCROLLINFO: {
      const auto* info = reinterpret_cast<const SCROLLINFO*>(lParam);
      if (!info) return s->pos;
      if (info->fMask & SIF_RANGE) {
        s->min = info->nMin;
        s->max = info->nMax;
      }
      if (info->fMask & SIF_PAGE) s->page = std::min<UINT>(info->nPage, static_cast<UINT>(std::max(0, s->max - s->min + 1)));
      if (info->fMask & SIF_POS) s->pos = info->nPos;
      s->pos = s->track = Clamp(s, s->pos);
      if (wParam) InvalidateRect(hwnd, nullptr, kTrue);
      return s->pos;
    }
    case SBM_GETSCROLLINFO: {
      auto* info = reinterpret_cast<SCROLLINFO*>(lParam);
      if (!info) return 0;
      if (info->fMask & SIF_RANGE) {
        info->nMin = s->min;
        info->nMax = s->max;
      }
      if (info->fMask & SIF_PAGE) info->nPage = s->page;
      if (info->fMask & SIF_POS) info->nPos = s->pos;
      if (info->fMask & SIF_TRACKPOS) info->nTrackPos = s->track;
      return 1;
    }
    case SBM_ENABLE_ARROWS: return OnEnableArrows(hwnd, s, static_cast<UINT>(wParam));
    case WM_TIMER:
      if (wParam == kRepeatTimer) OnRepeat(hwnd, s);
      return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_KEYDOWN: {
      const bool v = Vertical(hwnd);
      WORD code;
      switch (wParam) {
        case VK_UP: if (!v) return 0; code = SB_LINEUP; break;
        case VK_LEFT: if (v) return 0; code = SB_LINEUP; break;
        case VK_DOWN: if (!v) return 0; code = SB_LINEDOWN; break;
        case VK_RIGHT: if (v) return 0; code = SB_LINEDOWN; break;
        case VK_PRIOR: code = SB_PAGEUP; break;
        case VK_NEXT: code = SB_PAGEDOWN; break;
        case VK_HOME: code = SB_TOP; break;
        case VK_END: code = SB_BOTTOM; break;
        default: return 0;
      }
      if (ScrollCodeDisabled(code, s->arrows)) return 0;
      Send(hwnd, code, 0);
      Send(hwnd, SB_ENDSCROLL, 0);
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      const ScrollBarParts l = LayOut(hwnd, s);
      const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      using Part = BarState::Part;
      const int hit = ScrollBarCodeAt(l, at);
      if (ScrollCodeDisabled(hit, s->arrows)) return 0;
      switch (hit) {
        case SB_LINEUP: s->pressed = Part::Back; break;
        case SB_LINEDOWN: s->pressed = Part::Forward; break;
        case SB_PAGEUP: s->pressed = Part::PageBack; break;
        case SB_PAGEDOWN: s->pressed = Part::PageForward; break;
        case SB_THUMBTRACK: s->pressed = Part::Thumb; break;
        default: return 0;  // a bar that cannot scroll
      }
      s->grab = Vertical(hwnd) ? at.y - l.thumb.top : at.x - l.thumb.left;
      s->over = true;
      InvalidateRect(hwnd, nullptr, kFalse);
      SetCapture(hwnd);
      if (StyleOf(hwnd) & WS_TABSTOP) SetFocus(hwnd);
      switch (s->pressed) {
        case Part::Back: Send(hwnd, SB_LINEUP, 0); break;
        case Part::Forward: Send(hwnd, SB_LINEDOWN, 0); break;
        case Part::PageBack: Send(hwnd, SB_PAGEUP, 0); break;
        case Part::PageForward: Send(hwnd, SB_PAGEDOWN, 0); break;
        default: break;
      }
      if (s->pressed != Part::Thumb) {
        s->repeating = false;
        SetTimer(hwnd, kRepeatTimer, kFirstRepeat, nullptr);
      }
      return 0;
    }
    case WM_MOUSEMOVE:
      if (s->pressed == BarState::Part::Thumb) {
        const ScrollBarParts l = LayOut(hwnd, s);
        const bool v = Vertical(hwnd);
        const int lead = (v ? GET_Y_LPARAM(lParam) - l.track.top : GET_X_LPARAM(lParam) - l.track.left) - s->grab;
        s->track = Clamp(s, ScrollPosAtThumb(l, s->min, s->max, static_cast<int>(s->page), lead));
        Send(hwnd, SB_THUMBTRACK, s->track);
      } else if (s->pressed != BarState::Part::None) {
        const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        const bool over = ScrollBarCodeAt(LayOut(hwnd, s), at) == CodeOf(s->pressed);
        if (over != s->over) {
          s->over = over;
          InvalidateRect(hwnd, nullptr, kFalse);
        }
      }
      return 0;
    case WM_CAPTURECHANGED:
      // The mouse taken away while a part is held: the hold ends, unasked.
      if (s->pressed == BarState::Part::None || reinterpret_cast<HWND>(lParam) == hwnd) return 0;
      KillTimer(hwnd, kRepeatTimer);
      s->pressed = BarState::Part::None;
      s->over = false;
      InvalidateRect(hwnd, nullptr, kFalse);
      return 0;
    case WM_LBUTTONUP:
      if (s->pressed == BarState::Part::None) return 0;
      if (s->pressed == BarState::Part::Thumb) Send(hwnd, SB_THUMBPOSITION, s->track);
      KillTimer(hwnd, kRepeatTimer);
      s->pressed = BarState::Part::None;
      s->over = false;
      InvalidateRect(hwnd, nullptr, kFalse);
      ReleaseCapture();
      Send(hwnd, SB_ENDSCROLL, 0);
      return 0;
    default: {
      LRESULT result;
      if (CommonMessage(hwnd, message, wParam, lParam, &result, [&](HDC dc) { Paint(hwnd, s, dc); })) return result;
      return DefWindowProcW(hwnd, message, wParam, lParam);
    }
  }
}

}  // namespace vorn
