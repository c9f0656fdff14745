/*
 * Records the rectangles of everything drawn on a report page and finds the object under a point.
 * Add puts each new record into a list in drawing order, which HitTest uses, and into an index by
 * object, which Find uses. HitTest walks the list from its end, so what was drawn later wins. List
 * and index only point at the owned records, so Clear has to empty all three together.
 */
#include "report/engine/hit_rects.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "host/os/gdi.h"

namespace vorn {

void SetTwipsMode(HDC dc) {
  // The mapping mode comes first, since GDI ignores the extent calls in its fixed modes. At 600
  // pixels per inch, 720 units become 720 * 600 / 1440 = 300 pixels.
  SetMapMode(dc, MM_ANISOTROPIC);
  SetWindowExtEx(dc, 1440, 1440, nullptr);
  SetViewportExtEx(dc, GetDeviceCaps(dc, LOGPIXELSX), GetDeviceCaps(dc, LOGPIXELSY), nullptr);
}

void CHitRects::Add(ISupports* object, ISupports* owner, const RECT& rect, bool newEntry) {
  if (!object || skip) return;
  if (!newEntry)
    if (CRenderInfo* entry = Find(object)) {
      // Only the vertical extent is kept; HitTest takes left and right from the first rectangle. A
      // rectangle from 300 to 500 becomes the span {300, 200}.
      entry->spans.push_back({rect.top, rect.bottom - rect.top});
      return;
    }
  auto entry = std::make_unique<CRenderInfo>();
  entry->rect = rect;
  entry->object = object;
  entry->owner = owner;
  // A repeated object replaces its index entry, while entries_ keeps the older one too.
  index_[object] = entry.get();
  entries_.emplace_back(object, entry.get());
  owned_.push_back(std::move(entry));
}

CRenderInfo* CHitRects::Find(ISupports* object) const {
  auto it = index_.find(object);
  return it == index_.end() ? nullptr : it->second;
}

void CHitRects::Clear() {
  entries_.clear();
  index_.clear();
  owned_.clear();
}

namespace {

bool RectHolds(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

bool Answers(ISupports* object, int id) { return object && object->QueryInterface(id); }

}  // namespace

bool CHitRects::NearLine(const RECT& line, POINT point) {
  constexpr int kNear = 70;
  const RECT grown{std::min(line.left, line.right) - kNear, std::min(line.top, line.bottom) - kNear,
                   std::max(line.left, line.right) + kNear, std::max(line.top, line.bottom) + kNear};
  if (!(point.x > grown.left && point.x < grown.right && point.y > grown.top && point.y < grown.bottom)) return false;
  // Near-vertical and near-horizontal lines are hits inside the grown
  // rectangle; they are tested first, so the slope below never divides by 0.
  if (std::abs(line.right - line.left) <= kNear || std::abs(line.bottom - line.top) <= kNear) return true;
  // a is the horizontal and b the vertical distance from the point to the line, and a * b / length
  // is the height of the right triangle they form. For a line from (0, 0) to (1000, 1000) and the
  // point (500, 560), both are -60, length is about 84.85 and the distance 42, a hit.
  const double dx = point.x - line.left, dy = point.y - line.top;
  const double s = static_cast<double>(line.right - line.left) / (line.bottom - line.top);
  const double a = dx - dy * s, b = dx / s - dy;
  const double length = std::sqrt(a * a + b * b);
  // Both distances are zero for a point exactly on the line, and the division below would be 0 /
  // 0.
  if (length == 0) return true;  // the point is on the line's start
  return std::abs(static_cast<long>(a * b / length)) <= kNear;
}

ISupports* CHitRects::HitTest(POINT point, bool ignoreLeft, bool* inFrame) const {
  ISupports *element = nullptr, *band = nullptr, *frame = nullptr, *page = nullptr;
  RECT frameRect{};
  size_t i = entries_.size();
  while (i > 0 && !element) {
    const CRenderInfo& entry = *entries_[--i].second;
    ISupports* object = entry.object;
    RECT r = entry.rect;
    if (ignoreLeft) r.left = entry.leftEdge;
    if (Answers(object, kIidPageTemplate)) {
      if (!page && RectHolds(r, point)) page = object;
    } else if (Answers(object, kIidStreamFrame)) {
      if (!frame && RectHolds(r, point)) frame = object, frameRect = r;
    } else if (Answers(object, kIidBandBody)) {
      if (!band && RectHolds(r, point)) band = object;
    } else if (Answers(object, kIidLineProps)) {
      if (NearLine(entry.rect, point)) element = object;
    } else {
      bool hit = RectHolds(r, point);
      for (const auto& span : entry.spans)
        if (!hit) hit = RectHolds(RECT{r.left, span.top, r.right, span.top + span.height}, point);
      if (hit) element = object;
    }
  }
  // Without a frame under the point, the nearest frame drawn before the
  // stop, wherever it lies; when the walk ran to the start, the last frame
  // of the list.
  for (size_t j = i ? i : entries_.size(); !frame && j > 0; --j) {
    const CRenderInfo& entry = *entries_[j - 1].second;
    if (Answers(entry.object, kIidStreamFrame)) {
      frame = entry.object;
      frameRect = entry.rect;
      if (ignoreLeft) frameRect.left = entry.leftEdge;
    }
  }
  if (inFrame) *inFrame = frame && RectHolds(frameRect, point);
  if (element) return element;
  if (band) return band;
  // The search above falls back to any frame in the list, so the page is the answer only when no
  // stream frame was registered.
  return frame ? frame : page;
}

ISupports* CHitRects::FrameAt(POINT point) const {
  // The comparison with Find passes over older entries of an object that was registered again.
  for (const auto& [object, entry] : entries_)
    if (Find(object) == entry && Answers(object, kIidStreamFrame) && RectHolds(entry->rect, point)) return object;
  return nullptr;
}

}  // namespace vorn
