// The spin window class and the drawing shared with the spin edit area.
#include "controls/classes/spin_box.h"

#include <algorithm>

#include "controls/classes/class_registration.h"
#include "host/os/gdi.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/nonclient.h"
#include "host/os/window_tree.h"

namespace vorn {

namespace {

// Runs a two-button spin window that turns mouse presses into WM_VSCROLL messages to its parent.
// Its state is one flag word kept with the window: which half is pressed, whether the pointer has
// left it, and whether the window is disabled. A press sets the flag, repaints, steps once, takes
// the capture and starts a delay timer, whose tick starts the repeat timer; release or cancel
// clears the flags and stops both. Painting reads the same flags, but DrawSpinArea receives them
// and the area as arguments, so it can also draw outside this window class.
void Polyline3(HDC dc, HPEN pen, std::initializer_list<POINT> points) {
  HGDIOBJ old = SelectObject(dc, pen);
  Polyline(dc, points.begin(), static_cast<int>(points.size()));
  SelectObject(dc, old);
}

// ---- the spin window: its flag word lives in the first extra word

uint16_t FlagsOf(HWND hwnd) { return static_cast<uint16_t>(GetWindowLongPtrW(hwnd, 0)); }
// Offset 0 is valid because RegisterOnce reserves one LONG_PTR of extra bytes for the class.
void SetFlags(HWND hwnd, uint16_t flags) { SetWindowLongPtrW(hwnd, 0, flags); }

RECT ClientArea(HWND hwnd) {
  RECT r{};
  GetClientRect(hwnd, &r);
  return r;
}

void RedrawHalf(HWND hwnd, bool lower) {
  const RECT half = SpinHalfRect(ClientArea(hwnd), lower);
  InvalidateRect(hwnd, &half, kFalse);
  UpdateWindow(hwnd);
}

void Step(HWND hwnd) {
  // The direction comes from the pressed flag, not from the pointer, so the flag must be set
  // before Step is called.
  const WPARAM code = (FlagsOf(hwnd) & kSpinLowerPressed) ? SB_LINEDOWN : SB_LINEUP;
  SendMessageW(GetParent(hwnd), WM_VSCROLL, code, reinterpret_cast<LPARAM>(hwnd));
}

void EndTracking(HWND hwnd) {
  KillTimer(hwnd, kSpinDelayTimer);
  KillTimer(hwnd, kSpinRepeatTimer);
  // The capture is released only if this window holds it, so another window's capture is left
  // alone.
  if (GetCapture() == hwnd) ReleaseCapture();
}

void OnPress(HWND hwnd, LPARAM point) {
  const int y = static_cast<short>(HIWORD(point));
  const RECT client = ClientArea(hwnd);
  // With a height of 21 the middle is 10, so y = 10 steps up and y = 11 steps down.
  const bool lower = y > (client.bottom - client.top) / 2;  // y = h / 2 is the upper half
  uint16_t flags = FlagsOf(hwnd);
  // Clearing both halves before setting one keeps at most one pressed.
  flags = static_cast<uint16_t>((flags & ~(kSpinPointerOff | kSpinUpperPressed | kSpinLowerPressed)) |
                                (lower ? kSpinLowerPressed : kSpinUpperPressed));
  SetFlags(hwnd, flags);
  // The pressed look is painted before Step, because SendMessageW returns only after the parent
  // has handled the scroll.
  RedrawHalf(hwnd, lower);
  Step(hwnd);
  SetCapture(hwnd);
  SetTimer(hwnd, kSpinDelayTimer, kSpinDelayMs, nullptr);
}

void OnMouseMove(HWND hwnd, LPARAM point) {
  uint16_t flags = FlagsOf(hwnd);
  if (!(flags & (kSpinUpperPressed | kSpinLowerPressed))) return;
  const bool lower = flags & kSpinLowerPressed;
  const RECT half = SpinHalfRect(ClientArea(hwnd), lower);
  // Under capture the pointer can be above or left of the window. The cast to short keeps the
  // sign: 5 pixels above arrives as 65531 and becomes -5.
  const POINT p{static_cast<short>(LOWORD(point)), static_cast<short>(HIWORD(point))};
  const bool inside = p.x >= half.left && p.x < half.right && p.y >= half.top && p.y < half.bottom;
  // The pressed flag stays while the pointer is off, so moving back onto the half resumes the
  // repeat without a new click.
  const uint16_t changed = inside ? static_cast<uint16_t>(flags & ~kSpinPointerOff) : (flags | kSpinPointerOff);
  // Repaints only when the pointer crosses the half's edge, not on every move.
  if (changed == flags) return;
  SetFlags(hwnd, changed);
  RedrawHalf(hwnd, lower);
}

void OnRelease(HWND hwnd) {
  EndTracking(hwnd);
  const uint16_t flags = FlagsOf(hwnd);
  const bool pressed = flags & (kSpinUpperPressed | kSpinLowerPressed);
  SetFlags(hwnd, static_cast<uint16_t>(flags & ~(kSpinPointerOff | kSpinUpperPressed | kSpinLowerPressed)));
  // The flags are already cleared, so the half is painted raised. If the pointer was off, it was
  // drawn raised before and needs no repaint.
  if (pressed && !(flags & kSpinPointerOff)) RedrawHalf(hwnd, flags & kSpinLowerPressed);
}

void OnTimer(HWND hwnd, WPARAM id) {
  if (id == kSpinDelayTimer) {
    // Windows timers repeat until killed, so the delay timer is stopped at its first tick. Control
    // then goes on to the step below, making that tick the first repeat.
    KillTimer(hwnd, kSpinDelayTimer);
    SetTimer(hwnd, kSpinRepeatTimer, kSpinRepeatMs, nullptr);
  } else if (id != kSpinRepeatTimer) {
    return;
  }
  const uint16_t flags = FlagsOf(hwnd);
  // The repeat timer keeps running while the pointer is off the half; its ticks just do nothing.
  if ((flags & (kSpinUpperPressed | kSpinLowerPressed)) && !(flags & kSpinPointerOff)) Step(hwnd);
}

void OnPaint(HWND hwnd) {
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(hwnd, &paint);
  DrawSpinArea(dc, ClientArea(hwnd), FlagsOf(hwnd), false);
  EndPaint(hwnd, &paint);
}

LRESULT SbWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: SetFlags(hwnd, 0); return 0;
    case WM_DESTROY: SetFlags(hwnd, 0); return 0;
    case WM_ENABLE:
      SetFlags(hwnd, wParam ? static_cast<uint16_t>(FlagsOf(hwnd) & ~kSpinDisabled) : (FlagsOf(hwnd) | kSpinDisabled));
      InvalidateRect(hwnd, nullptr, kFalse);
      UpdateWindow(hwnd);
      return 0;
    case WM_PAINT: OnPaint(hwnd); return 0;
    // OnPaint covers the whole client area, so erasing first would only add flicker.
    case WM_ERASEBKGND: return 0;
    // The class has CS_DBLCLKS, so the second of two quick clicks arrives as a double click.
    // Treating it as a press keeps that step from being lost.
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: OnPress(hwnd, lParam); return 0;
    case WM_MOUSEMOVE: OnMouseMove(hwnd, lParam); return 0;
    case WM_LBUTTONUP: OnRelease(hwnd); return 0;
    case WM_TIMER: OnTimer(hwnd, wParam); return 0;
    case WM_CANCELMODE:
      SetFlags(hwnd, static_cast<uint16_t>(FlagsOf(hwnd) & ~(kSpinPointerOff | kSpinUpperPressed | kSpinLowerPressed)));
      EndTracking(hwnd);
      return 0;
    case WM_SHOWWINDOW: return 0;
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

}  // namespace

// The halves share the middle row, where the dividing line runs: at height 21 the upper covers
// rows 0 to 10 and the lower 10 to 20.
RECT SpinHalfRect(const RECT& area, bool lower) {
  const int m = (area.bottom - area.top) / 2;
  return lower ? RECT{area.left, area.top + m, area.right, area.bottom}
               : RECT{area.left, area.top, area.right, area.top + m + 1};
}

// For 17 by 21, the width and both halves each allow 7; equal to up, it drops to 6, and the next
// reduction gives 4. A height of 6 gives -1, so callers must expect zero or less.
int SpinArrowSize(int width, int height) {
  const int m = height / 2, up = m - 3, down = height - m - 4;
  int s = std::min({(width - 3) / 2, up, down});
  if (s == up) s -= 1;
  if (s > 2) s -= (s - 2) / 2;
  if (s > 10) s -= (s - 10) / 3;
  return s;
}

void DrawSpinArea(HDC dc, RECT area, uint16_t flags, bool bordered) {
  HPEN facePen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNFACE));
  HPEN textPen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNTEXT));
  HPEN shadowPen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
  HPEN highlightPen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
  HPEN framePen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_WINDOWFRAME));
  HBRUSH textBrush = CreateSolidBrush(GetSysColor(COLOR_BTNTEXT));
  HBRUSH faceBrush = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
  HBRUSH shadowBrush = CreateSolidBrush(GetSysColor(COLOR_BTNSHADOW));

  // 1. The frame.
  if (bordered) {
    FillRect(dc, &area, faceBrush);
    // Polyline leaves out its last point, so ending at left - 1 still paints the corner pixel. No
    // line is drawn down the left side.
    Polyline3(dc, framePen, {{area.left, area.top}, {area.right - 1, area.top}, {area.right - 1, area.bottom - 1},
                             {area.left - 1, area.bottom - 1}});
    // With no left frame line, this shift makes the one-pixel inset of the edges below land on the
    // original first column.
    area.left -= 1;
  } else {
    HGDIOBJ oldPen = SelectObject(dc, framePen), oldBrush = SelectObject(dc, faceBrush);
    Rectangle(dc, area.left, area.top, area.right, area.bottom);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
  }
  const int left = area.left, top = area.top, w = area.right - area.left, h = area.bottom - area.top, m = h / 2;
  // 2. The line between the halves.
  Polyline3(dc, framePen, {{left + 1, top + m}, {left + w, top + m}});
  // 3. Each half raised or pressed.
  const bool off = flags & kSpinPointerOff;
  // A pressed half is drawn raised while the pointer is off it. Both values also serve as 0 or 1
  // in the arrow positions, moving a pressed arrow one pixel right and down.
  const bool pu = (flags & kSpinUpperPressed) && !off, pd = (flags & kSpinLowerPressed) && !off;
  const auto edge = [&](int a, int b, int c, int d, bool pressed) {
    if (pressed) {
      Polyline3(dc, shadowPen, {{a + 1, d - 1}, {a + 1, b + 1}, {c, b + 1}});
    } else {
      Polyline3(dc, shadowPen, {{a + 1, d - 1}, {c - 1, d - 1}, {c - 1, b}});
      // Starting at d - 2 spares the shadow's corner pixel at d - 1, and the undrawn last point
      // spares the shadow on the right.
      Polyline3(dc, highlightPen, {{a + 1, d - 2}, {a + 1, b + 1}, {c - 1, b + 1}});
    }
  };
  edge(left, top, left + w - 1, top + m, pu);
  edge(left, top + m, left + w - 1, top + h - 1, pd);
  // 4, 5. The arrows.
  const int up = m - 3, down = h - m - 4, s = SpinArrowSize(w, h), x0 = left + (w - 5) / 2;
  const bool disabled = flags & kSpinDisabled;
  HGDIOBJ oldPen = SelectObject(dc, disabled ? shadowPen : textPen);
  HGDIOBJ oldBrush = SelectObject(dc, disabled ? shadowBrush : textBrush);
  const POINT upperApex{x0 + pu + 2, top + (up - s) / 2 + pu + 2};
  // A size of 4 gives a triangle 4 rows high, with its base running from 3 left to 3 right of the
  // apex.
  const POINT upper[] = {upperApex, {upperApex.x + s - 1, upperApex.y + s - 1}, {upperApex.x - (s - 1), upperApex.y + s - 1}};
  const POINT lowerApex{x0 + pd + 2, area.bottom + pd - (down - s) / 2 - 3};
  const POINT lower[] = {lowerApex, {lowerApex.x + s - 1, lowerApex.y - (s - 1)}, {lowerApex.x - (s - 1), lowerApex.y - (s - 1)}};
  if (s > 0) {
    Polygon(dc, upper, 3);
    Polygon(dc, lower, 3);
  }
  // The old pen and brush go back first, because GDI does not delete a pen or brush that is still
  // selected in a DC.
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  for (HGDIOBJ o : std::initializer_list<HGDIOBJ>{facePen, textPen, shadowPen, highlightPen, framePen, textBrush,
                                                  faceBrush, shadowBrush})
    DeleteObject(o);
}

bool RegisterSpinBoxClass(HINSTANCE instance) { return RegisterSystemWindowClass(kSpinBoxClass, &SbWndProc, instance); }

void UnregisterSpinBoxClass() {}

}  // namespace vorn
