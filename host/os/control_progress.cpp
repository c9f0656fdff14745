// The progress bar "msctls_progress32": a range (16 or 32 bits), a position
// and a step; drawn as a sunken trough filled from the left (from the
// bottom with PBS_VERTICAL) in the highlight colour. A range whose low
// bound lies above the high one is kept as given and shows empty; the
// position is clamped only to a range that makes sense. Each change paints
// at once, since callers move the bar during long work without a loop.
#include <algorithm>

#include "host/os/common_controls.h"
#include "host/os/control_state.h"
#include "host/os/gdi.h"
#include "host/os/window_tree.h"

namespace vorn {

using namespace controls;

namespace {

struct ProgressState {
  int low = 0, high = 100, pos = 0, step = 10;
  COLORREF bar = CLR_DEFAULT, background = CLR_DEFAULT;
};

int Clamp(const ProgressState* s, int pos) { return s->low <= s->high ? std::clamp(pos, s->low, s->high) : pos; }

// Moves to `pos`, painting only when it changed; answers the old position.
int MoveTo(HWND hwnd, ProgressState* s, int pos) {
  const int old = s->pos;
  s->pos = Clamp(s, pos);
  if (s->pos != old) {
    InvalidateRect(hwnd, nullptr, kFalse);
    UpdateWindow(hwnd);
  }
  return old;
}

LRESULT SetRange(HWND hwnd, ProgressState* s, int low, int high) {
  const LRESULT old = MAKELPARAM(static_cast<WORD>(s->low), static_cast<WORD>(s->high));
  s->low = low;
  s->high = high;
  s->pos = Clamp(s, s->pos);
  InvalidateRect(hwnd, nullptr, kFalse);
  return old;
}

void Paint(HWND hwnd, const ProgressState* s, HDC dc) {
  RECT r;
  GetClientRect(hwnd, &r);
  DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
  HBRUSH back = s->background == CLR_DEFAULT ? GetSysColorBrush(COLOR_BTNFACE) : CreateSolidBrush(s->background);
  FillRect(dc, &r, back);
  if (s->background != CLR_DEFAULT) DeleteObject(back);
  if (s->high <= s->low) return;  // a range that makes no sense shows empty
  const bool vertical = StyleOf(hwnd) & PBS_VERTICAL;
  const long long span = static_cast<long long>(s->high) - s->low;
  const long long done = static_cast<long long>(s->pos) - s->low;
  RECT fill = r;
  if (vertical)
    fill.top = r.bottom - static_cast<int>((r.bottom - r.top) * done / span);
  else
    fill.right = r.left + static_cast<int>((r.right - r.left) * done / span);
  if (fill.right <= fill.left || fill.bottom <= fill.top) return;
  HBRUSH bar = s->bar == CLR_DEFAULT ? GetSysColorBrush(COLOR_HIGHLIGHT) : CreateSolidBrush(s->bar);
  FillRect(dc, &fill, bar);
  if (s->bar != CLR_DEFAULT) DeleteObject(bar);
}

}  // namespace

LRESULT ProgressBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  ProgressState* s = TrackState<ProgressState>(hwnd, message);
  if (!s) return DefWindowProcW(hwnd, message, wParam, lParam);
  switch (message) {
    case PBM_SETRANGE: return SetRange(hwnd, s, LOWORD(lParam), HIWORD(lParam));
    case PBM_SETRANGE32: return SetRange(hwnd, s, static_cast<int>(wParam), static_cast<int>(lParam));
    case PBM_GETRANGE:
      if (auto* range = reinterpret_cast<PBRANGE*>(lParam)) *range = {s->low, s->high};
      return wParam ? s->low : s->high;
    case PBM_SETPOS: return MoveTo(hwnd, s, static_cast<int>(wParam));
    case PBM_DELTAPOS: return MoveTo(hwnd, s, s->pos + static_cast<int>(wParam));
    case PBM_GETPOS: return s->pos;
    case PBM_SETSTEP: return std::exchange(s->step, static_cast<int>(wParam));
    case PBM_STEPIT: {
      int next = s->pos + s->step;
      if (s->low <= s->high && s->step && next > s->high) next = s->low + (next - s->high - 1) % (s->high - s->low + 1);
      return MoveTo(hwnd, s, next);
    }
    case PBM_SETBARCOLOR:
      InvalidateRect(hwnd, nullptr, kFalse);
      return static_cast<LRESULT>(std::exchange(s->bar, static_cast<COLORREF>(lParam)));
    case PBM_SETBKCOLOR:
      InvalidateRect(hwnd, nullptr, kFalse);
      return static_cast<LRESULT>(std::exchange(s->background, static_cast<COLORREF>(lParam)));
    default: {
      LRESULT result;
      if (CommonMessage(hwnd, message, wParam, lParam, &result, [&](HDC dc) { Paint(hwnd, s, dc); })) return result;
      return DefWindowProcW(hwnd, message, wParam, lParam);
    }
  }
}

}  // namespace vorn
