/*
 * Repositions a bar's rectangle one axis at a time: each start edge is tested against the far end
 * of the area, and the rectangle is then rebuilt around the new corner with its size unchanged.
 */
#include "host/framework/bar_placement.h"

namespace vorn {

namespace {

constexpr int kNearEdge = 50, kBackFromEdge = 200;

// One axis: `from` is the rectangle's start; `origin` is added to it
// before it is compared with the area's end `limit`.
int Pulled(int from, int origin, int limit) {
  // With a limit of 1024, a start of 990 becomes 824, while 974 stays because the comparison is
  // strict. A limit of 150 gives 0 instead of a negative start.
  if (limit < from + origin + kNearEdge) return limit < kBackFromEdge + 1 ? 0 : limit - kBackFromEdge;
  return from;
}

RECT Moved(const RECT& r, int left, int top) {
  return RECT{left, top, left + (r.right - r.left), top + (r.bottom - r.top)};
}

}  // namespace

RECT WithBarSize(RECT stored, SIZE barSize) {
  if (stored.right - stored.left <= 0) stored.right = stored.left + barSize.cx;
  if (stored.bottom - stored.top <= 0) stored.bottom = stored.top + barSize.cy;
  return stored;
}

RECT ClampToWorkArea(RECT rect, const RECT& area) {
  if (rect.top < 0) rect = Moved(rect, rect.left, 0);
  return Moved(rect, Pulled(rect.left, 0, area.right), Pulled(rect.top, 0, area.bottom));
}

bool ClampToClientArea(RECT& rect, const RECT& clientWindow, const RECT& client) {
  const RECT relative = Moved(rect, rect.left - clientWindow.left - 2, rect.top - clientWindow.top - 2);
  RECT r = relative;
  if (r.top < 0) r = Moved(r, r.left, 0);
  r = Moved(r, Pulled(r.left, client.left, client.right), Pulled(r.top, client.top, client.bottom));
  // The caller gets client-relative coordinates back even when the result is false; the conversion
  // and its 2 pixel shift do not count as a move.
  rect = r;
  return r.left != relative.left || r.top != relative.top;
}

}  // namespace vorn
