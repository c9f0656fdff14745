// Regions as lists of rectangles that do not overlap: the clip and visible
// regions of device contexts, the update regions of windows, and the HRGN
// objects callers make (their API is in gdi_objects.h). Rectangles exclude
// their right and bottom edges.
#pragma once
#include <vector>

#include "host/os/user_types.h"

namespace vorn {

class RectList {
 public:
  RectList() = default;
  explicit RectList(const RECT& r) { Add(r); }
  const std::vector<RECT>& Rects() const { return rects_; }
  bool Empty() const { return rects_.empty(); }
  RECT Box() const;
  bool Contains(int x, int y) const;
  void Clear() { rects_.clear(); }
  void Add(const RECT& r);            // union with one rectangle
  // A rectangle the caller knows overlaps none held: kept without the
  // union's test against each of them.
  void AddDisjoint(const RECT& r);
  void Subtract(const RECT& r);
  void Unite(const RectList& other);
  void SubtractAll(const RectList& other);
  void Intersect(const RectList& other);
  void IntersectRect(const RECT& r);
  void Offset(int dx, int dy);
  // SIMPLEREGION, COMPLEXREGION or NULLREGION.
  int Kind() const;
  // The same area (the lists may cut it differently).
  bool SameArea(const RectList& other) const;

 private:
  std::vector<RECT> rects_;
};

}  // namespace vorn
