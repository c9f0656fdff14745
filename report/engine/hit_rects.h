// The hit rectangles of a rendered report page: while a page is rendered
// for display, every drawn thing (the page template, each stream frame,
// each band occurrence, each control) leaves a CRenderInfo in a CHitRects,
// so that a point on the shown page maps back to the object drawn there.
// Also SetTwipsMode, the mapping every report drawing context is put into.
// The collector refers to the objects it registers and owns none of them.
#pragma once
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/objects/supports.h"
#include "host/os/user_types.h"

namespace vorn {

// One logical unit becomes one twip on the context's device: the
// anisotropic mode, a window extent of 1440 by 1440 and a viewport extent
// of the device's pixels per inch.
void SetTwipsMode(HDC dc);

struct CRenderInfo {
  struct Span {
    int32_t top, height;
  };
  RECT rect{};               // the first rectangle; a line's two end points as its corners
  std::vector<Span> spans;   // the further vertical spans of the same object
  ISupports* object = nullptr;
  ISupports* owner = nullptr;
  int32_t leftEdge = 0;      // replaces rect.left in a hit test that ignores the left
};

class CHitRects {
 public:
  CHitRects() = default;
  CHitRects(const CHitRects&) = delete;
  CHitRects& operator=(const CHitRects&) = delete;

  // Registers a rectangle of the object; without newEntry an object that
  // has an entry gets the rectangle's vertical span added to it. Nothing
  // while skip is set or for no object.
  void Add(ISupports* object, ISupports* owner, const RECT& rect, bool newEntry);
  CRenderInfo* Find(ISupports* object) const;
  void Clear();
  // The object under the point: the element drawn last that holds it, else
  // the band, else the stream frame, else the page template; inFrame tells
  // whether the point lies in the frame found.
  ISupports* HitTest(POINT point, bool ignoreLeft, bool* inFrame) const;
  // The first stream frame, in the map's order, whose rectangle holds the point.
  ISupports* FrameAt(POINT point) const;
  // The line test: whether the point lies within 70 twips of the line
  // from (left, top) to (right, bottom).
  static bool NearLine(const RECT& line, POINT point);

  size_t Count() const { return entries_.size(); }
  const std::vector<std::pair<ISupports*, CRenderInfo*>>& Entries() const { return entries_; }
  bool skip = false;

 private:
  std::vector<std::unique_ptr<CRenderInfo>> owned_;
  std::vector<std::pair<ISupports*, CRenderInfo*>> entries_;  // registration order
  std::unordered_map<ISupports*, CRenderInfo*> index_;         // the latest entry per object
};

}  // namespace vorn
