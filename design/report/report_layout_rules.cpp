/*
 * Turns positions, sizes and key steps into snapped or aligned ones by plain arithmetic, with no
 * state kept between calls, so the functions can be called in any order. The snapping functions
 * share the 205-twip step; the alignment and same-size functions answer a command number with one
 * value, and a command they don't know gives a neutral result.
 */
#include "design/report/report_layout_rules.h"

#include <algorithm>
#include <cmath>

namespace vorn {

// Rounds on the sum of value and origin, then takes the origin off again. With origin 100, 300
// gives 400 / 205 + 0.5 = 2.45, cut to 2, so 410 - 100 = 310.
double SnapReportValue(double value, double origin) {
  // 0.004878048780487805 is 1 / 205: the factor as the designer has always
  // multiplied it, so that halves fall the same way.
  return std::trunc((value + origin) * 0.004878048780487805 + 0.5) * kReportSnapStep - origin;
}

int SnapEdgePixels(int edge, int origin, int twipsPerPixel) {
  // The step stays a real number so that far grid lines don't drift: at 15 twips per pixel it is
  // 13.67, and the third line falls on pixel 41, not 39.
  const double step = static_cast<double>(kReportSnapStep) / std::max(1, twipsPerPixel);
  return origin + static_cast<int>(std::trunc(std::trunc((edge - origin) / step + 0.5) * step));
}

int GridNudgePixels(int step, int twipsPerPixel) {
  if (step == 0) return 0;
  const int cell = kReportSnapStep / std::max(1, twipsPerPixel);
  // At 15 twips per pixel a cell is 13 pixels: a step of -1 becomes -13, while 20 passes
  // unchanged.
  if (std::abs(step) >= cell) return step;
  return step < 0 ? -cell : cell;
}

LineEnds MoveLineEnds(double first, double second, double d1, double d2, double meet) {
  LineEnds ends{first + d1, second + d2};
  if (d1 != d2) {
    ends.first = std::max(0.0, ends.first);
    ends.second = std::max(0.0, ends.second);
  } else {
    // Both ends shift by the same amount, so a moved line keeps its length: -50 and 250 become 0
    // and 300.
    const double low = std::min(ends.first, ends.second);
    if (low < 0) {
      ends.first -= low;
      ends.second -= low;
    }
  }
  // Runs after the clamping, so the middle can't be negative. 1000 and 1100 with a meet of 150
  // both become 1050; a gap of exactly 150 stays.
  if (std::fabs(ends.first - ends.second) < meet) {
    const double middle = (ends.first + ends.second) / 2;
    ends.first = ends.second = middle;
  }
  return ends;
}

bool AlignmentIsHorizontal(unsigned command) {
  return command == 2580 || command == 2581 || command == 2585 || command == 2586;
}

int32_t AlignmentDelta(unsigned command, const RECT& o, const RECT& bounds, const RECT& box) {
  const int32_t width = o.right - o.left, height = o.bottom - o.top;
  switch (command) {
    case 2580: return bounds.left - o.left;
    case 2581: return bounds.right - o.right;
    case 2582: return bounds.top - o.top;
    case 2583: return bounds.bottom - o.bottom;
    // Centres by the object's own width: an object from 10 to 30 in a box from 0 to 100 gets 0 +
    // 80 / 2 - 10 = 30.
    case 2585: return box.left + (box.right - box.left - width) / 2 - o.left;
    case 2586: return bounds.left + (bounds.right - bounds.left - width) / 2 - o.left;
    case 2587: return box.top + (box.bottom - box.top - height) / 2 - o.top;
    case 2588: return bounds.top + (bounds.bottom - bounds.top - height) / 2 - o.top;
    default: return 0;
  }
}

int32_t SameSizeValue(unsigned command, const std::vector<RECT>& rects) {
  if (rects.empty()) return -1;
  int32_t maxWidth = 0, minWidth = 65535, maxHeight = 0, minHeight = 65535;
  for (const RECT& r : rects) {
    const int32_t w = std::abs(r.right - r.left), h = std::abs(r.bottom - r.top);
    maxWidth = std::max(maxWidth, w);
    minWidth = std::min(minWidth, w);
    maxHeight = std::max(maxHeight, h);
    minHeight = std::min(minHeight, h);
  }
  switch (command) {
    case 2590: return maxWidth;
    case 2591: return minWidth;
    case 2592: return maxHeight;
    case 2593: return minHeight;
    default: return -1;
  }
}

}  // namespace vorn
