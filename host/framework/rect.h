// CRect: a RECT with the few helpers the window code uses.
#pragma once
#include "host/os/window_tree.h"

namespace vorn {

class CRect : public RECT {
 public:
  CRect() : RECT{0, 0, 0, 0} {}
  CRect(LONG l, LONG t, LONG r, LONG b) : RECT{l, t, r, b} {}
  CRect(const RECT& r) : RECT(r) {}  // NOLINT: converts like the RECT it is
  LONG Width() const { return right - left; }
  LONG Height() const { return bottom - top; }
  bool IsRectEmpty() const { return vorn::IsRectEmpty(this); }
  bool PtInRect(POINT p) const { return vorn::PtInRect(this, p); }
  void OffsetRect(int dx, int dy) { vorn::OffsetRect(this, dx, dy); }
  void InflateRect(int dx, int dy) { vorn::InflateRect(this, dx, dy); }
  void DeflateRect(int dx, int dy) { vorn::InflateRect(this, -dx, -dy); }
  bool operator==(const RECT& o) const {
    return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
  }
};

}  // namespace vorn
