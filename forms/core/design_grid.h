// The grid of a design surface and the snapping rule every gesture and
// design command uses. The cell comes from the designer's grid (the
// FormDesigner settings while none is registered); SnapTo off makes it one
// pixel unless the caller forces the grid (the align-to-grid commands).
#pragma once
#include "host/os/user_types.h"

namespace vorn {

class CDefWind;

// The grid cell in pixels: GridOneCharacter gives twice the character
// width by the character height, else GridPixelUnits; without `force`, 1
// by 1 while SnapTo is off; a side of 0 (or less) becomes 1.
SIZE GetGridCell(CDefWind* form, bool force);
// Moves the point to the nearest grid crossing (a remainder of more than
// half a cell goes up), or, with `snapUp`, to the next crossing at or
// after it. Nothing moves while Shift is held. Signed coordinates with
// floor division, so a point left of or above the origin snaps like any
// other.
void SnapToGrid(CDefWind* form, POINT& point, bool snapUp);
// The rule alone for one coordinate and cell side (side at least 1).
int SnapCoordinate(int value, int side, bool snapUp);

}  // namespace vorn
