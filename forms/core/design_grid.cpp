#include "forms/core/design_grid.h"

#include "engine/builtins/settings_store.h"
#include "forms/core/form_window_base.h"
#include "forms/services/designer.h"
#include "host/os/input.h"

namespace vorn {

SIZE GetGridCell(CDefWind* form, bool force) {
  // One character of grid is two character widths across: a character
  // column alone is too narrow a step to place controls by.
  SIZE cell = form && GetFormDesignerGridOneCharacter() ? SIZE{2 * form->CharUnitWidth(), form->CharUnitHeight()}
                                                         : Designer().GridCellSize(form);
  if (!force && !GetFormDesignerSnapTo()) cell = {1, 1};
  if (cell.cx <= 0) cell.cx = 1;
  if (cell.cy <= 0) cell.cy = 1;
  return cell;
}

int SnapCoordinate(int value, int side, bool snapUp) {
  if (side <= 1) return value;
  // Floor division: -3 with a side of 8 lies in the cell starting at -8.
  int q = value / side;
  if (value % side != 0 && value < 0) --q;
  const int base = q * side;
  const int remainder = value - base;
  if (remainder > side / 2 || (snapUp && base != value)) return base + side;
  return base;
}

void SnapToGrid(CDefWind* form, POINT& point, bool snapUp) {
  if (GetKeyState(VK_SHIFT) < 0) return;
  const SIZE cell = GetGridCell(form, false);
  point.x = SnapCoordinate(point.x, cell.cx, snapUp);
  point.y = SnapCoordinate(point.y, cell.cy, snapUp);
}

}  // namespace vorn
