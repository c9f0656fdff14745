#include "report/engine/rep_container_core.h"

#include <algorithm>

#include "forms/core/control_base.h"
#include "engine/builtins/settings_store.h"
#include "engine/interp/exceptions.h"
#include "engine/interp/run_context.h"
#include "engine/objects/events.h"
#include "host/os/gdi.h"
#include "host/os/window_tree.h"
#include "report/engine/hit_rects.h"

namespace vorn {

namespace {

bool elementEvents = false;

// What a report element is: a control of the control base (its kind and
// states), or some other object that only renders.
CPellanPanelObject* ControlOf(ISupports* element) {
  return QueryAs<CPellanPanelObject>(element, kIidControl);
}

// Events of an element fire on its language object.
ISupports* EventTarget(ISupports* element) {
  CPellanPanelObject* control = ControlOf(element);
  ISupports* object = control ? control->LanguageObject() : nullptr;
  return object ? object : element;
}

// Fires an element event in a fresh run context; a handler's run-time
// error is swallowed in design. Answers the handler's logical, or -1 when
// no handler answered one.
int FireElementEvent(ISupports* element, bool canRender, bool design) {
  RunContextScope context;
  try {
    EventResult answer = canRender ? FireEvent106(EventTarget(element)) : FireEvent105(EventTarget(element));
    if (answer && answer.Value().type == kTypeLogical) return answer.Value().Int() != 0;
  } catch (const RuntimeError&) {
    if (!design) throw;
  }
  return -1;
}

}  // namespace

void SetElementEventsEnabled(bool on) { elementEvents = on; }
bool ElementEventsEnabled() { return elementEvents; }

bool RenderReportElement(RenderRequest& request, IRender* render, ISupports* element, bool design, bool inBand) {
  bool result = true;
  const bool all = design && GetReportDesignerAllControls() != 0;
  CPellanPanelObject* control = ControlOf(element);
  if (control && !all) {
    result = control->IsVisibleBit();
    if (result && (request.flags & 0x8)) result = control->IsPrintable();
    if (!result && render->RenderAnswer5() && inBand) request.rect.bottom = request.rect.top;
  }
  const bool events = ElementEventsEnabled() && !render->RenderAnswer1();
  if (result && events) {
    const int answer = FireElementEvent(element, true, design);
    if (!all && answer >= 0) result = answer != 0;
  }
  render->RenderWord(result ? 1 : 0, true);
  if (!result) {
    // A control with a window hides it in its render; other elements are
    // asked too, having no way to tell.
    if (!control || control->WindowHandle()) {
      RunContextScope context;
      render->CanRender(&request);
    }
    return false;
  }
  {
    RunContextScope context;
    try {
      render->CanRender(&request);
    } catch (const RuntimeError& error) {
      if (error.number != 65) throw;
      request.rect.bottom = request.rect.top;  // the element collapses
    }
  }
  if (events) FireElementEvent(element, false, design);
  return true;
}

void DrawOutline(HDC dc, const RECT& r) {
  HPEN dark = CreatePen(PS_SOLID, 0, RGB(64, 64, 64));
  HPEN light = CreatePen(PS_SOLID, 0, RGB(192, 192, 192));
  HGDIOBJ old = SelectObject(dc, dark);
  MoveToEx(dc, r.left, r.bottom, nullptr);
  LineTo(dc, r.left, r.top);
  LineTo(dc, r.right, r.top);
  SelectObject(dc, light);
  LineTo(dc, r.right, r.bottom);
  LineTo(dc, r.left, r.bottom);
  SelectObject(dc, old);
  DeleteObject(dark);
  DeleteObject(light);
}

namespace {

// A placed element during one render, relative to the container's
// top-left: 1 grown (pushes later elements down), 2 placed; a suppressed
// blank element's vertical range is kept with kind 0.
struct CRenderedObject {
  RECT rect;
  int32_t kind;
};
enum : int32_t { kSuppressed = 0, kGrown = 1, kPlaced = 2 };

// The largest bottom of the grown objects that start above `top`, -1 none.
int32_t GrownBottomAbove(const std::vector<CRenderedObject>& objects, int32_t top) {
  int32_t bottom = -1;
  for (const auto& o : objects)
    if (o.kind == kGrown && o.rect.top < top) bottom = std::max<int32_t>(bottom, o.rect.bottom);
  return bottom;
}

// The height of the suppressed ranges above `top` that no placed or grown
// object covers (inclusive ranges: a rectangle covers top to bottom - 1).
int32_t SuppressedHeightAbove(const std::vector<CRenderedObject>& suppressed,
                              const std::vector<CRenderedObject>& objects, int32_t top) {
  int32_t total = 0;
  for (const auto& s : suppressed) {
    if (s.rect.top >= top) continue;
    const int32_t from = s.rect.top, to = std::min<int32_t>(s.rect.bottom - 1, top - 1);
    if (to < from) continue;
    // The covered length: the union of the objects' ranges within [from, to].
    std::vector<std::pair<int32_t, int32_t>> covered;
    for (const auto& o : objects) {
      const int32_t a = std::max<int32_t>(from, o.rect.top), b = std::min<int32_t>(to, o.rect.bottom - 1);
      if (a <= b) covered.emplace_back(a, b);
    }
    std::sort(covered.begin(), covered.end());
    int32_t length = 0, end = from - 1;
    for (const auto& [a, b] : covered) {
      const int32_t start = std::max(a, end + 1);
      if (b >= start) length += b - start + 1, end = b;
    }
    total += (to - from + 1) - length;
  }
  return total;
}

void MergeSuppressed(std::vector<CRenderedObject>& suppressed, const RECT& range) {
  for (auto& s : suppressed)
    if (s.rect.top < range.bottom && range.top < s.rect.bottom) {
      s.rect.top = std::min(s.rect.top, range.top);
      s.rect.bottom = std::max(s.rect.bottom, range.bottom);
      return;
    }
  suppressed.push_back({range, kSuppressed});
}

bool SuppressesIfBlank(ISupports* element) {
  auto* text = QueryAs<ITextElement>(element, kIidTextElement);
  return text && text->SuppressIfBlankSwitch(false, false);
}

}  // namespace

void CRepContainerCore::Render(HDC dc, RECT& rect, double nominalHeight, uint32_t flags, CHitRects* hitRects,
                               const std::u16string* linkText, std::vector<ISupports*>* outputs) {
  double height = nominalHeight;
  const bool continuing = continues_;
  continues_ = false;
  const bool design = !holder_->ReportRuns();
  const int32_t gridLineWidth = holder_->GridLineWidth();
  const bool drawing = dc && !(flags & 0x4);
  const int32_t containerTop = rect.top;
  std::vector<CRenderedObject> objects, suppressed;
  // Elements are laid out from the top down (in their order where tops are
  // equal): an element is lifted by the suppressed ones above it, which
  // must therefore be judged first, whatever order they were made in.
  std::vector<std::pair<int32_t, int>> order;
  for (int i = 0, n = holder_->ElementCount(); i < n; ++i)
    if (auto* render = QueryAs<IRender>(holder_->ElementAt(i), kIidRender)) {
      const RECT r = render->RenderRect({}, false);
      order.emplace_back(std::min<int32_t>(r.top, r.bottom), i);
    }
  std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // The layout map lists the elements in their own order all the same.
  struct Hit {
    int index;
    ISupports* element;
    RECT rect;
  };
  std::vector<Hit> hits;
  for (const auto& [top, i] : order) {
    ISupports* element = holder_->ElementAt(i);
    auto* render = QueryAs<IRender>(element, kIidRender);
    if (!render) continue;
    const bool remaining = render->RenderAnswer1() != 0;
    if (continuing && !remaining) continue;
    RECT elementRect = render->RenderRect({}, false);
    if (elementRect.left > elementRect.right) std::swap(elementRect.left, elementRect.right);
    if (elementRect.top > elementRect.bottom) std::swap(elementRect.top, elementRect.bottom);
    RECT origin = rect;
    if (!expandable_) origin.bottom = static_cast<LONG>(origin.top + nominalHeight);
    const int32_t above = GrownBottomAbove(objects, elementRect.top);
    const int32_t lifted = SuppressedHeightAbove(suppressed, objects, elementRect.top);
    const bool fixed = render->RenderFlag(0, false) != 0;
    bool moved = false;
    if (continuing || (!fixed && elementRect.top < above)) {
      origin.top += above + 1 - elementRect.top;
      flags |= 0x1;
      moved = true;
    }
    if (!fixed) origin.top -= lifted;

    RenderRequest request;
    request.dc = dc;
    request.rect = origin;
    request.flags = flags;
    request.hitRects = hitRects;
    request.linkText = linkText;
    request.suppressedAbove = lifted;
    const bool rendered = RenderReportElement(request, render, element, design, holder_->HolderIsBand());
    if (outputs && request.output) outputs->push_back(request.output);

    const bool blank = render->RenderAnswer7() != 0;
    const bool suppress = (blank || !rendered) && SuppressesIfBlank(element);
    RECT absolute = elementRect;
    OffsetRect(&absolute, origin.left, origin.top);
    // A render that reports a bottom above the element's top drew nothing.
    const LONG reached = std::max(request.rect.bottom, absolute.top);
    int32_t kind = suppress ? kSuppressed : kPlaced;
    const bool variable = render->RenderAnswer5() != 0;
    if (!suppress && variable && rendered && (absolute.bottom < reached || continuing)) {
      kind = kGrown;
      absolute.bottom = std::max(absolute.bottom, reached);
    } else if (!suppress && variable && moved) {
      kind = kGrown;
    }
    elementRect.bottom = std::max<LONG>(elementRect.bottom, absolute.bottom - containerTop);
    if (expandable_ && !suppress) height = std::max<double>(height, absolute.bottom - containerTop);
    if (drawing && rendered && !blank && gridLineWidth > 0) DrawOutline(dc, absolute);
    if (suppress) MergeSuppressed(suppressed, elementRect);
    else objects.push_back({elementRect, kind});
    if (drawing && hitRects && rendered && !blank) hits.push_back({i, element, absolute});
    if (render->RenderAnswer1()) {
      if (expandable_) continues_ = true;
      else render->RenderNotice2();
    }
  }
  std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.index < b.index; });
  for (const Hit& hit : hits) hitRects->Add(hit.element, holder_->HolderObject(), hit.rect, true);
  rect.top += static_cast<LONG>(height);
}

}  // namespace vorn
