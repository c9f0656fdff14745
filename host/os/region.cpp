#include "host/os/region.h"

#include <algorithm>
#include <cstdint>

#include "host/os/gdi_types.h"

namespace vorn {

namespace {

bool EmptyRect(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// The parts of `a` outside `b`: at most four rectangles.
void CutAway(const RECT& a, const RECT& b, std::vector<RECT>& out) {
  const RECT i{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
               std::min(a.bottom, b.bottom)};
  if (EmptyRect(i)) {
    out.push_back(a);
    return;
  }
  if (a.top < i.top) out.push_back({a.left, a.top, a.right, i.top});
  if (i.bottom < a.bottom) out.push_back({a.left, i.bottom, a.right, a.bottom});
  if (a.left < i.left) out.push_back({a.left, i.top, i.left, i.bottom});
  if (i.right < a.right) out.push_back({i.right, i.top, a.right, i.bottom});
}

}  // namespace

RECT RectList::Box() const {
  if (rects_.empty()) return {0, 0, 0, 0};
  RECT box = rects_.front();
  for (const RECT& r : rects_) {
    box.left = std::min(box.left, r.left);
    box.top = std::min(box.top, r.top);
    box.right = std::max(box.right, r.right);
    box.bottom = std::max(box.bottom, r.bottom);
  }
  return box;
}

bool RectList::Contains(int x, int y) const {
  for (const RECT& r : rects_)
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
  return false;
}

void RectList::Subtract(const RECT& cut) {
  if (EmptyRect(cut)) return;
  std::vector<RECT> out;
  out.reserve(rects_.size() + 4);
  for (const RECT& r : rects_) CutAway(r, cut, out);
  rects_ = std::move(out);
}

void RectList::Add(const RECT& r) {
  if (EmptyRect(r)) return;
  // The new rectangle minus what is there already keeps the list disjoint.
  std::vector<RECT> pieces{r};
  for (const RECT& have : rects_) {
    std::vector<RECT> next;
    for (const RECT& p : pieces) CutAway(p, have, next);
    pieces = std::move(next);
    if (pieces.empty()) return;
  }
  rects_.insert(rects_.end(), pieces.begin(), pieces.end());
}

void RectList::AddDisjoint(const RECT& r) {
  if (!EmptyRect(r)) rects_.push_back(r);
}

void RectList::Unite(const RectList& other) {
  for (const RECT& r : other.rects_) Add(r);
}

void RectList::SubtractAll(const RectList& other) {
  for (const RECT& r : other.rects_) Subtract(r);
}

void RectList::Intersect(const RectList& other) {
  std::vector<RECT> out;
  for (const RECT& a : rects_)
    for (const RECT& b : other.rects_) {
      const RECT i{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                   std::min(a.bottom, b.bottom)};
      if (!EmptyRect(i)) out.push_back(i);
    }
  rects_ = std::move(out);
}

void RectList::IntersectRect(const RECT& r) { Intersect(RectList(r)); }

void RectList::Offset(int dx, int dy) {
  for (RECT& r : rects_) {
    r.left += dx;
    r.right += dx;
    r.top += dy;
    r.bottom += dy;
  }
}

int RectList::Kind() const {
  if (rects_.empty()) return NULLREGION;
  if (rects_.size() == 1) return SIMPLEREGION;
  // Pieces of one rectangle still make a simple region.
  // Widths and heights may span the whole coordinate range: summed wide.
  auto areaOf = [](const RECT& r) { return __int128{int64_t{r.right} - r.left} * (int64_t{r.bottom} - r.top); };
  __int128 area = 0;
  for (const RECT& r : rects_) area += areaOf(r);
  return area == areaOf(Box()) ? SIMPLEREGION : COMPLEXREGION;
}

bool RectList::SameArea(const RectList& other) const {
  RectList a = *this, b = other;
  a.SubtractAll(other);
  b.SubtractAll(*this);
  return a.Empty() && b.Empty();
}

}  // namespace vorn
