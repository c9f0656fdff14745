/*
 * Fills a rectangle on a report page with the bands of a stream source and offers that rectangle
 * to the language as a control. The aggregate's render hook leads to RenderFrame, which finds the
 * page and report through the container, lets the source render into the area inside the margins
 * and passes the outcome to the print device. The frame keeps its source as an uncounted pointer,
 * so the source has to clear it through ForgetStreamSourceInFrames before it goes. Register
 * connects the language's properties to the accessors here by operation number.
 */
#include "report/engine/stream_frame.h"

#include <iterator>
#include <vector>

#include "controls/simple/kind_controls.h"
#include "data/engine/data_objects.h"
#include "data/objects/rowset_object.h"
#include "engine/builtins/settings_store.h"
#include "engine/interp/errors.h"
#include "engine/objects/class_maps.h"
#include "engine/objects/class_registry.h"
#include "engine/objects/window_objects.h"
#include "forms/core/container_interface.h"
#include "forms/core/control_aggregate.h"
#include "forms/core/control_frames.h"
#include "forms/core/control_members.h"
#include "forms/core/metrics.h"
#include "forms/services/object_faces.h"
#include "host/os/gdi.h"
#include "host/os/window_tree.h"
#include "report/engine/band_body.h"
#include "report/engine/page_template.h"
#include "report/engine/print_device.h"
#include "report/engine/report.h"
#include "report/engine/stream_source.h"

namespace vorn {

namespace {

constexpr DWORD kStreamFrameStyle = 0x44000000;  // child, clip siblings

// The hook is a plain function, so the frame is recovered from the window with a dynamic_cast. A
// window that is no CStreamFrame answers 1, the same value as a rendered frame.
int FrameRenderHook(CWnd* window, void* argument) {
  auto* frame = dynamic_cast<CStreamFrame*>(window);
  return frame ? frame->RenderFrame(argument) : 1;
}

// The page template that holds the frame (its container's owner), or null.
CPageTemplate* PageOf(CPellanPanelObject& control) {
  IControlContainer* container = control.Container();
  ISupports* owner = container ? container->FormObject() : nullptr;
  ISupports* page = owner ? owner->QueryInterface(kIidPageTemplate) : nullptr;
  return page ? static_cast<CPageTemplate*>(static_cast<CSupports*>(page)) : nullptr;
}

// The rowset's control notices are off while the frame renders (its
// details' too) and come back as they were, also on an error.
class QuietRowsets {
 public:
  explicit QuietRowsets(data::CRowset* rowset) {
    if (!rowset) return;
    std::vector<data::CRowset*> all{rowset};
    rowset->CollectDetails(all);
    for (data::CRowset* r : all) {
      // The old flag is stored before it is cleared, so a rowset that was already quiet is still
      // quiet afterwards. With a null rowset the list stays empty and the destructor restores
      // nothing.
      saved_.push_back({r, r->notifyControls});
      r->notifyControls = false;
    }
  }
  ~QuietRowsets() {
    for (auto& [rowset, on] : saved_) rowset->notifyControls = on;
  }
  // A copy would restore the flags a second time, possibly in the middle of a render.
  QuietRowsets(const QuietRowsets&) = delete;
  QuietRowsets& operator=(const QuietRowsets&) = delete;

 private:
  std::vector<std::pair<data::CRowset*, bool>> saved_;
};

}  // namespace

// One record serves both the constructor, through ConstructControl, and the registration in
// Register, so window class, style and factory are set here for both.
const ControlClassInfo kStreamFrameInfo = {
    u"StreamFrame", nullptr, kKindStreamFrame,
    [](IControlContainer* container, int32_t nameId) -> CPellanPanelObject* {
      return new CStreamFrame(container, nameId);
    },
    u"STATIC", kStreamFrameStyle, nullptr,
};

CStreamFrame::CStreamFrame(IControlContainer* container, int32_t nameId) : CPellanPanelObject(container, this) {
  ConstructControl(this, container, nameId, kStreamFrameInfo);
  SetText(u"");
  Aggregate()->SetRenderHook(FrameRenderHook);
  SetDefaultSize();
}

CStreamFrame::~CStreamFrame() {
  GuardTeardown();
  if (hwnd) DestroyControlWindow();
  if (LanguageObject()) SetWndObject(this, nullptr);
}

ISupports* CStreamFrame::QueryInterface(int id) {
  // The class has two bases, so the pointer must leave as a CPellanPanelObject: FrameOf casts back
  // along the same path.
  if (id == kIidStreamFrame) return static_cast<CPellanPanelObject*>(this);
  return CPellanPanelObject::QueryInterface(id);
}

ISupports* CStreamFrame::GetLanguageObject() { return MakeLanguageObject(kClassStreamFrame); }

void CStreamFrame::SetDefaultSize() {
  IControlContainer* container = Container();
  if (!container) return;
  // The size is relative to the current left and top. With character units of 8 by 16 pixels the
  // frame becomes 160 pixels wide and 160 high.
  pixelRect_.right = pixelRect_.left + 20 * container->CharUnitWidth();
  pixelRect_.bottom = pixelRect_.top + 10 * container->CharUnitHeight();
}

double CStreamFrame::Margin(bool vertical, double value, bool set) {
  // The cast drops the fraction, so setting 12.7 stores 12, and the caller gets 12 back.
  if (set) margins_[vertical ? 1 : 0] = static_cast<int32_t>(value);
  return margins_[vertical ? 1 : 0];
}

ISupports* CStreamFrame::StreamSource(ISupports* value, bool set) {
  if (set) {
    // The check comes before the assignment, so a rejected object leaves the previous source in
    // place. No reference is taken on the accepted one.
    if (value && !value->QueryInterface(kIidStreamSource)) ThrowRuntimeError(264);
    source_ = value;
  }
  return source_;
}

CStreamSource* CStreamFrame::Source() const {
  ISupports* source = source_ ? source_->QueryInterface(kIidStreamSourceInternal) : nullptr;
  return source ? static_cast<CStreamSource*>(static_cast<CSupports*>(source)) : nullptr;
}

ISupports* CStreamFrame::DetailBandObject() {
  CStreamSource* source = Source();
  return source && source->DetailBand() ? source->DetailBand()->LanguageObject() : nullptr;
}

bool CStreamFrame::Expandable(bool value, bool set) {
  if (set) expandable_ = value;
  return expandable_;
}

// A return of 0 does not mean that nothing was painted: the border is drawn before the source and
// report are looked up. Flag 0x4 or a missing dc stops the frame's own painting, but the source is
// still asked to render with the same flags, so its progress through the rows goes on.
int CStreamFrame::RenderFrame(void* argument) {
  if (!argument) return 0;
  auto& request = *static_cast<RenderRequest*>(argument);
  const bool drawing = request.dc && !(request.flags & 0x4);
  RECT frame = Aggregate()->RenderRect();
  // RenderRect is relative to the requested rectangle, so its left and top are added here.
  OffsetRect(&frame, request.rect.left, request.rect.top);
  const int32_t style = Aggregate()->BorderStyle();
  // Border styles 0 and 3 draw no frame.
  if (drawing && style != 0 && style != 3) {
    HPEN shadow = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    DrawControlFrame(request.dc, frame, style, shadow, nullptr, kMetricTwips, false, RECT{});
    DeleteObject(shadow);
  }
  CPageTemplate* page = PageOf(*this);
  CReport* report = page ? page->Report() : nullptr;
  CStreamSource* source = Source();
  if (!source || !report) return 0;
  const int metric = report->Metric();
  // Margins are stored in the report's metric while rendering works in twips; the cast drops any
  // fraction of a twip.
  const LONG across = static_cast<LONG>(report->Horizontal().Convert(metric, kMetricTwips, margins_[0]));
  const LONG down = static_cast<LONG>(report->Vertical().Convert(metric, kMetricTwips, margins_[1]));
  // Each margin is taken off both opposite sides: a frame from 1000 to 5000 with a margin of 100
  // twips leaves 1100 to 4900.
  RECT inner{frame.left + across, frame.top + down, frame.right - across, frame.bottom - down};
  renderRect_ = inner;
  {
    // The block ends before the shading is drawn, so the notices are back on by then, and the
    // source's whole Render call runs with them off.
    QuietRowsets quiet(data::RowsetOf(source->RowsetObject()));
    // Render writes its remaining area back into the rectangle it gets, so it works on a copy;
    // inner is still needed for the shading.
    RECT rows = inner;
    const bool finished = source->Render(request.dc, rows, request.flags, request.hitRects, expandable_,
                                         GetLanguageObject());
    CPrintDevice* device = report->RenderingDevice();
    if (finished) {
      // A finished source is reported to the device. An unfinished one asks for the next page only
      // when the template names one; without it neither the device nor the last page flag is
      // touched.
      if (device) device->StreamSourceDone(source);
    } else if (ISupports* next = page->NextPageTemplate(nullptr, false)) {
      ISupports* nextPage = next->QueryInterface(kIidPageTemplate);
      if (device && nextPage) device->SetNextPage(static_cast<CPageTemplate*>(static_cast<CSupports*>(nextPage)), source);
      // Rows are still waiting, so this page can't be the last. The flag is cleared even when
      // there is no device to receive the next page.
      report->SetLastPage(false);
    }
  }
  // Shading appears only while the report is not running and the designer setting is on.
  if (drawing && GetReportDesignerShowShading() && !report->Runs()) {
    HBRUSH brush = CreateSolidBrush(RGB(230, 230, 155));
    HGDIOBJ old = SelectObject(request.dc, brush);
    Rectangle(request.dc, inner.left, inner.top, inner.right, inner.bottom);
    // The old brush goes back first, because GDI must not delete a brush that is still selected
    // into a device context.
    SelectObject(request.dc, old);
    DeleteObject(brush);
    DrawDesignGrid(request.dc, page->PageRect(), inner);
  }
  return 1;
}

// Sources are compared by language object, which is what the frames store. Setting null passes the
// type check in StreamSource, so this can't raise error 264, and it is usable from the source's
// destructor.
void ForgetStreamSourceInFrames(CReport* report, ISupports* source) {
  if (!report || !source) return;
  for (CPageTemplate* page : report->PageTemplates())
    for (int i = 0; i < page->Elements().ControlCount(); ++i)
      if (auto* frame = dynamic_cast<CStreamFrame*>(page->Elements().ControlAt(i)))
        if (frame->StreamSource(nullptr, false) == source) frame->StreamSource(nullptr, true);
}

// ---- language members ----

namespace {

CStreamFrame* FrameOf(ISupports* iface) {
  return static_cast<CStreamFrame*>(static_cast<CPellanPanelObject*>(iface));
}

// Both directions share this accessor. The cell carries the new value in and the stored one out,
// so after a set it holds the truncated margin.
template <bool Vertical>
intptr_t FrameMargin(ISupports* iface, AccessorValue* v, int set) {
  v->number = FrameOf(iface)->Margin(Vertical, v->number, set != 0);
  return 0;
}
intptr_t FrameSource(ISupports* iface, AccessorValue* v, int set) {
  v->object = FrameOf(iface)->StreamSource(v->object, set != 0);
  return 0;
}
// The set argument is ignored, so the detail band can be read but not replaced.
intptr_t FrameDetailBand(ISupports* iface, AccessorValue* v, int) {
  v->object = FrameOf(iface)->DetailBandObject();
  return 0;
}
intptr_t FrameExpandable(ISupports* iface, AccessorValue* v, int set) {
  v->integer = FrameOf(iface)->Expandable(v->integer != 0, set != 0) ? 1 : 0;
  return 0;
}

// clang-format off
enum : uint16_t {
  kFrameMarginHRecord = kStreamRecords + 5, kFrameMarginVRecord, kFrameSourceRecord, kFrameExpandableRecord,
};
// The last column is the operation number and must match the number given to
// RegisterInterfaceOperation in Register; a mismatch would send a property to another accessor.
const MemberRecord kStreamFrameRows[] = {
    //       number                 name                 cat type            flags interface        op
    Property(kFrameMarginHRecord,    u"marginHorizontal", 0,  kMemberNumber,  0,    kIidStreamFrame, 0),
    Property(kFrameMarginVRecord,    u"marginVertical",   0,  kMemberNumber,  0,    kIidStreamFrame, 1),
    Property(kFrameSourceRecord,     u"streamSource",     0,  kMemberObject,  0,    kIidStreamFrame, 2),
    Property(kFrameExpandableRecord, u"expandable",       0,  kMemberLogical, 0,    kIidStreamFrame, 4),
};
const uint16_t kStreamFrameMembers[] = {
    kRecordClassName, kRecordBaseClassName, kHwndRecord, kEnabledRecord, kVisibleRecord, kPrintableRecord,
    kHeightRecord, kLeftRecord, kTopRecord, kWidthRecord, kParentRecord, kMetricRecord, kFormRecord, kIdRecord,
    kNameRecord, kBeforeRecord, kBorderStyleRecord, kPageNoRecord,
    kFrameMarginHRecord, kFrameMarginVRecord, kFrameSourceRecord, kFrameExpandableRecord, kEndOfMembers,
};
const char16_t* const kStreamFrameMethods[] = {u"release", u"move"};
// clang-format on

}  // namespace

// The static flag makes repeated calls harmless; without it the member records would be added
// again and the method list would grow a second terminator.
void StreamFrameModule::Register() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterControlBaseMembers();
  AddMemberRecords(kStreamFrameRows, std::size(kStreamFrameRows));
  RegisterInterfaceOperation(kIidStreamFrame, 0, FrameMargin<false>);
  RegisterInterfaceOperation(kIidStreamFrame, 1, FrameMargin<true>);
  RegisterInterfaceOperation(kIidStreamFrame, 2, FrameSource);
  RegisterInterfaceOperation(kIidStreamFrame, 3, FrameDetailBand);
  RegisterInterfaceOperation(kIidStreamFrame, 4, FrameExpandable);
  // The vector is static because SetClassMembers receives a bare pointer to its data.
  static std::vector<MethodRecord> methods;
  for (const char16_t* name : kStreamFrameMethods)
    if (const MethodRecord* method = FindAggregateMethod(name)) methods.push_back(*method);
  // The empty record ends the list. It has to be added before data() is taken, since a push_back
  // can move the elements.
  methods.push_back({0, nullptr, 0, nullptr, nullptr, 0, 0});
  SetClassMembers(kClassStreamFrame, kStreamFrameMembers, methods.data());
  AddKindControl(kStreamFrameInfo);
  ControlModule<kStreamFrameInfo>::Register();
}

}  // namespace vorn
