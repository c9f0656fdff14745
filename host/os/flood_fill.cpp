// ExtFloodFill: the area around a seed painted with the context's brush.
// FLOODFILLSURFACE fills the 4-connected pixels of the given colour,
// FLOODFILLBORDER those that are not the border colour. Works in the
// context's logical coordinates inside its clip box; one run of a row is
// painted at a time, so any brush (solid, hatched, pattern) fills as
// FillRect paints it.
#include <vector>

#include "host/os/gdi.h"

namespace vorn {

BOOL ExtFloodFill(HDC hdc, int x, int y, COLORREF color, UINT type) {
  RECT box{};
  if (!hdc || GetClipBox(hdc, &box) == 0 /* ERROR */) return kFalse;
  const int width = box.right - box.left, height = box.bottom - box.top;
  if (x < box.left || y < box.top || x >= box.right || y >= box.bottom || width <= 0 || height <= 0) return kFalse;
  const auto inside = [&](int px, int py) {
    const COLORREF c = GetPixel(hdc, px, py) & 0xFFFFFF;
    return type == FLOODFILLSURFACE ? c == (color & 0xFFFFFF) : c != (color & 0xFFFFFF);
  };
  if (!inside(x, y)) return kFalse;
  std::vector<char> fill(static_cast<size_t>(width) * height, 0);
  const auto at = [&](int px, int py) -> char& {
    return fill[static_cast<size_t>(py - box.top) * width + (px - box.left)];
  };
  std::vector<POINT> pending{{x, y}};
  while (!pending.empty()) {
    const POINT p = pending.back();
    pending.pop_back();
    if (at(p.x, p.y) || !inside(p.x, p.y)) continue;
    int left = p.x, right = p.x;
    while (left > box.left && !at(left - 1, p.y) && inside(left - 1, p.y)) --left;
    while (right + 1 < box.right && !at(right + 1, p.y) && inside(right + 1, p.y)) ++right;
    for (int k = left; k <= right; ++k) {
      at(k, p.y) = 1;
      if (p.y > box.top && !at(k, p.y - 1)) pending.push_back({k, p.y - 1});
      if (p.y + 1 < box.bottom && !at(k, p.y + 1)) pending.push_back({k, p.y + 1});
    }
  }
  HBRUSH brush = static_cast<HBRUSH>(GetCurrentObject(hdc, OBJ_BRUSH));
  for (int row = box.top; row < box.bottom; ++row) {
    for (int k = box.left; k < box.right;) {
      if (!at(k, row)) {
        ++k;
        continue;
      }
      int end = k;
      while (end < box.right && at(end, row)) ++end;
      const RECT run{k, row, end, row + 1};
      FillRect(hdc, &run, brush);
      k = end;
    }
  }
  return kTrue;
}

}  // namespace vorn
