// The spin look and its auto-repeat, shared by the spin window class
// "TAZRAWIN_SPINBOX" (a stand-alone pair of arrows that sends its parent
// WM_VSCROLL line steps) and the spin area of CSpinEdit. A press sends one
// step at once, timer 500 the next after 400 ms, then timer 501 one every
// 50 ms while the pointer stays over the pressed half; release and
// WM_CANCELMODE end it. RegisterSpinBoxClass runs at start-up.
#pragma once
#include "host/os/gdi_types.h"
#include "host/os/user_types.h"

namespace vorn {

inline constexpr const char16_t* kSpinBoxClass = u"TAZRAWIN_SPINBOX";

// The flag word of a spin window and of a spin edit's area.
enum : uint16_t {
  kSpinDisabled = 0x01,
  kSpinPointerOff = 0x04,  // the pointer left the pressed half: drawn raised, no steps
  kSpinUpperPressed = 0x08,
  kSpinLowerPressed = 0x10,
};
inline constexpr UINT_PTR kSpinDelayTimer = 500, kSpinRepeatTimer = 501;
inline constexpr UINT kSpinDelayMs = 400, kSpinRepeatMs = 50;

bool RegisterSpinBoxClass(HINSTANCE instance);
void UnregisterSpinBoxClass();

// The halves of an area: m = height / 2, the upper (left, top, right,
// top + m + 1), the lower (left, top + m, right, bottom).
RECT SpinHalfRect(const RECT& area, bool lower);
// The size of the arrow triangles of a W x H area.
int SpinArrowSize(int width, int height);
// Draws the area: frame, the line between the halves, each half raised or
// pressed, the arrows (in the shadow colour while disabled). `bordered`:
// the spin edit of a window with WS_BORDER (only the top, right and bottom
// frame lines, the area one pixel wider to the left).
void DrawSpinArea(HDC hdc, RECT area, uint16_t flags, bool bordered);

}  // namespace vorn
