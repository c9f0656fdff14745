/*
 * Renders one band of a report frame and keeps the state that its event handlers can read
 * meanwhile. RenderBand first decides by Fits and beginNewFrame_ whether the band may start here,
 * then fires the first event, shades, renders the elements and fires the closing event. A band
 * split over frames goes through RenderBand once per piece, and the element container's Continues
 * tells the pieces apart. After CutLoose there is no report, and the methods fall back to stored
 * values.
 */
#include "report/engine/band_body.h"

#include <algorithm>

#include "engine/builtins/settings_store.h"
#include "engine/objects/class_registry.h"
#include "engine/objects/events.h"
#include "host/os/gdi.h"
#include "report/engine/page_template.h"
#include "report/engine/report.h"
#include "report/engine/report_group.h"

namespace vorn {

uint32_t BandShadingColour(int32_t kind, int32_t level) {
  // Level 0 gives 180 and level 4 gives 252; level 5 gives 270, which wraps to 14.
  const uint32_t a = static_cast<uint32_t>(18 * level + 180) & 0xFF;
  switch (kind) {
    case CBandBody::kHeader: return RGB(a, 255, a);
    case CBandBody::kDetail: return RGB(255, a, a);
    case CBandBody::kFooter: return RGB(a, a, 255);
    default: return 0;
  }
}

CBandBody::CBandBody(CReport* report, ISupports* ownerObject, CReportGroup* group, Kind kind)
    : report_(report),
      ownerObject_(ownerObject),
      group_(group),
      kind_(kind),
      elements_(static_cast<CSupports*>(this), report, true) {}

CBandBody* CBandBody::Create(CReport* report, ISupports* ownerObject, CReportGroup* group, Kind kind) {
  auto* band = new CBandBody(report, ownerObject, group, kind);
  band->object_ = NewBuiltinObject(kClassBand, static_cast<CSupports*>(band))->Self();
  band->Release();  // the language object holds the band
  return band;
}

CBandBody::~CBandBody() = default;

void CBandBody::CutLoose() {
  report_ = nullptr;
  group_ = nullptr;
  elements_.CutLoose();
}

ISupports* CBandBody::QueryInterface(int id) {
  // The element container is asked first, so its answer wins over the cases below.
  if (ISupports* part = elements_.QueryInterface(id)) return part;
  switch (id) {
    case kIidBandBody: case kIidBandObject: return static_cast<CSupports*>(this);
    case kIidKey: return &key_;
    case kIidRunMode: case kIidDesignSurface:
      return report_ ? report_->QueryInterface(id) : nullptr;
    default: return nullptr;
  }
}

// Reads and writes through one method: with `set` false, `value` is ignored. Without a report
// there is no metric to convert by, so only the plain value is kept and the twips stay as they
// were.
double CBandBody::Height(double value, bool set) {
  if (!report_) return set ? (height_.value = std::max(0.0, value)) : height_.value;
  if (set) height_.Write(report_->Vertical(), value > 0 ? value : 0);
  return height_.Read(report_->Vertical());
}

bool CBandBody::BeginNewFrame(bool value, bool set) {
  if (set) beginNewFrame_ = value;
  return beginNewFrame_;
}

bool CBandBody::Visible(bool value, bool set) {
  if (set) visible_ = value;
  return visible_;
}

bool CBandBody::Container::AcceptsElementKind(int kind) {
  // Kinds not listed are accepted, so a new kind that must stay out of bands has to be added here.
  static constexpr int kRefused[] = {5, 6, 8, 10, 11, 12, 13, 15, 24, 28, 29, 30, 31, 33, 34, 48, 49, 50, 51, 56, 59};
  return std::find(std::begin(kRefused), std::end(kRefused), kind) == std::end(kRefused);
}

// The band and every element end within the room (twips).
bool CBandBody::Fits(int32_t room) {
  if (room < height_.twips) return false;
  for (int i = 0; i < elements_.ElementCount(); ++i) {
    auto* render = QueryAs<IRender>(elements_.ElementAt(i), kIidRender);
    if (!render) continue;
    const RECT r = render->RenderRect({}, false);
    // An element may reach below its band: with a band of 500 twips, an element ending at 700 and
    // a room of 600, the band does not fit. The larger of top and bottom also covers a rectangle
    // drawn upwards.
    if (std::max(r.top, r.bottom) > room) return false;
  }
  return true;
}

void CBandBody::Shade(HDC dc, const RECT& rect) {
  if (!GetReportDesignerShowShading() || !report_ || report_->Runs()) return;
  const int32_t level = group_ ? group_->Level() : 0;
  HBRUSH brush = CreateSolidBrush(BandShadingColour(kind_, level));
  HGDIOBJ old = SelectObject(dc, brush);
  const RECT band{rect.left, rect.top, rect.right, rect.top + static_cast<LONG>(height_.twips)};
  Rectangle(dc, band.left, band.top, band.right, band.bottom);
  // The brush has to leave the device context before it is deleted.
  SelectObject(dc, old);
  DeleteObject(brush);
  // Drawn after the fill, which would otherwise cover the grid.
  if (CPageTemplate* page = report_->CurrentPageTemplate()) DrawDesignGrid(dc, page->PageRect(), band);
}

int CBandBody::RenderBand(HDC dc, RECT& rect, bool firstInFrame, uint32_t flags, CHitRects* hitRects,
                          const std::u16string* text, int32_t frameTop, ISupports* streamFrame) {
  context_ = (flags & 0x10) ? 1 : 0;
  firstOnFrame_ = (flags & 0x20) != 0;
  // Answers as if rendered, so the schedule moves on; no event fires.
  if (!visible_) return 1;
  if (report_) Height(0, false);
  const int32_t room = rect.bottom - rect.top;
  // A band that is first in its frame is rendered even when too tall, since waiting for another
  // frame would not help. The same test in the next line keeps beginNewFrame from asking for new
  // frames without end.
  if (!Fits(room) && !firstInFrame) return 0;
  if (!firstInFrame && beginNewFrame_) return -1;
  const bool runs = !report_ || report_->Runs();
  const bool continuing = elements_.Core().Continues();
  // Only the first piece of a split band fires this event; the frame is set beforehand so that the
  // handler can read it.
  if (runs && !continuing) {
    streamFrame_ = streamFrame;
    FireEvent107(object_);
  }
  if (dc && !(flags & 0x4)) Shade(dc, rect);
  elements_.Core().Render(dc, rect, height_.twips, flags, hitRects, text, nullptr);
  const bool split = elements_.Core().Continues();
  if (runs && !split) {
    // Rendering has moved rect.top below the band, so with frameTop 1000 and rect.top now 2500 the
    // offset is 1500 twips, converted to the report's metric. It is set before the event so that
    // the handler sees it.
    renderOffset_ = report_ ? report_->Vertical().Convert(1, report_->Metric(), rect.top - frameTop)
                            : rect.top - frameTop;
    FireEvent108(object_);
    streamFrame_ = nullptr;
  }
  return split ? -1 : 1;
}

}  // namespace vorn
