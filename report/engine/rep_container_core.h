// CRepContainerCore: the layout of the elements of one band or page
// template (or a Container control's children) into a rectangle. Every
// element is placed at its designed position, pushed down below elements
// that grew above it, pulled up over suppressed blank Texts above it; the
// container grows with its elements when it is expandable and remembers
// whether an element has content left for the next frame, where the next
// render continues it at the frame's top. Also RenderElement, the one
// render of one element with its canRender and onRender events, which page
// templates use for their own elements.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/objects/supports.h"
#include "forms/services/object_faces.h"
#include "host/os/user_types.h"

namespace vorn {

class CHitRects;

// What the core asks of the container whose elements it renders.
struct IElementHolder {
  virtual ~IElementHolder() = default;
  virtual int ElementCount() = 0;
  virtual ISupports* ElementAt(int index) = 0;  // null past the end
  // The band body or page template: the owner of the hit rectangles.
  virtual ISupports* HolderObject() = 0;
  virtual bool HolderIsBand() = 0;
  // The report's run flag; true without a report.
  virtual bool ReportRuns() = 0;
  // The gridLineWidth of the report's current page template, 0 without one.
  virtual int32_t GridLineWidth() = 0;
};

// The element events (canRender, onRender) fire only while this
// process-wide flag is set: a report run sets it.
void SetElementEventsEnabled(bool on);
bool ElementEventsEnabled();

// Renders one element: asks it whether it renders (its visible and
// printable states, the canRender event), tells it the decision, renders it
// in a fresh run context and fires onRender. An element that does not
// render is still asked to so that it can hide its window; inside a band a
// hidden variable-height element takes no height. A handler's run-time
// error is swallowed in design and passed on at run time; an element whose
// render fails with error 65 collapses to no height.
bool RenderReportElement(RenderRequest& request, IRender* render, ISupports* element, bool design, bool inBand);

// The outline drawn round every element of a page with gridLineWidth above
// 0: dark grey (64, 64, 64) left and top, light grey (192, 192, 192)
// right and bottom, one device pixel.
void DrawOutline(HDC dc, const RECT& rect);

class CRepContainerCore {
 public:
  explicit CRepContainerCore(IElementHolder* holder) : holder_(holder) {}

  // expandable (IRepContainerCore slot 0): any non-zero value stores 1.
  int32_t Expandable(int32_t value, bool set) {
    if (set) expandable_ = value != 0;
    return expandable_ ? 1 : 0;
  }
  bool Continues() const { return continues_; }

  // Renders the holder's elements into rect (twips; its top is the
  // container's top, moved down on return by the container's final
  // height). Flag 4 measures without drawing; flag 1 is added from the
  // first element that was moved. outputs, when given, collects the
  // objects the elements hand back.
  void Render(HDC dc, RECT& rect, double nominalHeight, uint32_t flags, CHitRects* hitRects,
              const std::u16string* linkText, std::vector<ISupports*>* outputs);

 private:
  IElementHolder* holder_;
  bool expandable_ = true;
  bool continues_ = false;
};

}  // namespace vorn
