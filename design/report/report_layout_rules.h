// The geometry rules of the report designer, free of windows so that they
// are tested alone: the 205-twip snap grid (a property value snapped from
// its stream frame's origin, an edge snapped in pixels), the two handles of
// a line, the line ends that a move or a resize writes (never left of or
// above 0, made exactly horizontal or vertical when closer than 150
// twips), and the alignment and same-size commands over a selection.
// Every length here is in twips unless the name says pixels.
#pragma once
#include <cstdint>
#include <vector>

#include "host/os/user_types.h"

namespace vorn {

inline constexpr int32_t kReportSnapStep = 205;       // twips, both directions
inline constexpr int32_t kLineStraightenTwips = 150;  // ends closer than this meet

// trunc((value + origin) / 205 + 0.5) x 205 - origin, the value and the
// origin in twips.
double SnapReportValue(double value, double origin);
// An edge in pixels to the nearest grid step from the origin (pixels too),
// the step being 205 / twips per pixel as a real number.
int SnapEdgePixels(int edge, int origin, int twipsPerPixel);
// The arrow keys' step with snapping: at least one whole grid step in
// pixels (205 / twips per pixel, integer division), in the step's direction.
int GridNudgePixels(int step, int twipsPerPixel);

// The handles a line shows: 5 (top-left and bottom-right) when its
// direction flag is set, else 10 (top-right and bottom-left).
inline int LineHandleMask(bool direction) { return direction ? 5 : 10; }

// One pair of a line's ends along one axis (top and bottom, or left and
// right) after a tracked change: the first end moves by d1, the second by
// d2 (their roles already swapped for a line drawn upwards or leftwards).
// A move (d1 == d2) shifts both back so that the smaller is not below 0; a
// resize clamps each at 0; ends closer than `meet` both go to their middle.
struct LineEnds {
  double first, second;
};
LineEnds MoveLineEnds(double first, double second, double d1, double d2, double meet);

// Commands 2580 to 2588: the delta (in the rectangles' unit) that moves
// the object's rectangle onto the bounds' edge or centre, or the
// container's centre; 0 for a command that is no alignment.
int32_t AlignmentDelta(unsigned command, const RECT& object, const RECT& bounds, const RECT& container);
// Whether the command moves objects sideways (else up or down).
bool AlignmentIsHorizontal(unsigned command);
// Commands 2590 to 2593: the largest width, the smallest width, the
// largest height, the smallest height of the rectangles (-1 for none or an
// unknown command).
int32_t SameSizeValue(unsigned command, const std::vector<RECT>& rects);

}  // namespace vorn
