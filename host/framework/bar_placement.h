// Where a bar goes back to when its stored rectangle is read again: the
// rectangle is kept inside the work area (or the MDI client) so that a bar
// saved on a larger screen still shows. A rectangle with a width or height
// of zero or below takes the bar's own size first.
//   ClampToWorkArea: a negative top moves to 0; a left edge within 50
//     pixels of the area's right edge, or beyond it, becomes the right
//     edge less 200 (0 when the right edge is below 201); the same for the
//     top against the bottom. Width and height are kept.
//   ClampToClientArea: a screen rectangle made relative to the client
//     window's rectangle and moved 2 pixels up and left, then the same
//     rules against the client rectangle (its left added to the edge that
//     is compared); true when the clamping moved it.
#pragma once
#include "host/os/user_types.h"

namespace vorn {

RECT WithBarSize(RECT stored, SIZE barSize);
RECT ClampToWorkArea(RECT rect, const RECT& workArea);
bool ClampToClientArea(RECT& rect, const RECT& clientWindowRect, const RECT& clientRect);

}  // namespace vorn
