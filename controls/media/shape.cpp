/*
 * Draws a figure without a window of its own, so each repaint is requested from the container's
 * window. Style, pen and draw mode writes store their value and call PlaceAndRepaint, which also
 * settles the figure's place in the container's control order and sets placed_; on screen
 * DrawShape draws nothing before that. Position and size writes pass through the control base's
 * operations, with the figure's area invalidated before and after. DrawShape serves both screen
 * and printer, and ShapeModule::Register connects the properties to their accessors.
 */
#include "controls/media/shape.h"

#include <algorithm>
#include <iterator>

#include "controls/media/media_size.h"
#include "controls/simple/member_accessors.h"
#include "engine/interp/error_numbers.h"
#include "engine/interp/errors.h"
#include "engine/objects/class_maps.h"
#include "engine/objects/class_registry.h"
#include "engine/objects/window_objects.h"
#include "forms/core/container_interface.h"
#include "forms/core/control_aggregate.h"
#include "forms/core/control_members.h"
#include "forms/core/control_paint.h"
#include "forms/services/designer.h"
#include "host/os/gdi.h"
#include "host/os/window_tree.h"
#include "report/output/colors.h"

namespace vorn {

namespace {

// Being logical, the value is stretched with the figure under the print mapping, so corners keep
// their proportion on paper.
constexpr int kCornerEllipse = 45;  // logical units across a rounded corner
constexpr int32_t kLastShapePenStyle = 4;

// drawMode 1 to 11 and the binary raster operation each one draws with.
constexpr int kShapeRasterOperations[] = {
    R2_NOT,          // 1
    R2_MERGEPENNOT,  // 2
    R2_MASKPENNOT,   // 3
    R2_MERGENOTPEN,  // 4
    R2_MASKNOTPEN,   // 5
    R2_MERGEPEN,     // 6
    R2_NOTMERGEPEN,  // 7
    R2_MASKPEN,      // 8
    R2_NOTMASKPEN,   // 9
    R2_XORPEN,       // 10
    R2_NOTXORPEN,    // 11
};

// Lines and shapes are the kinds that count as window-less when PlaceAndRepaint looks for the
// figure's place. A null control counts as neither.
bool IsDrawnByContainer(CPellanPanelObject* c) {
  return c && (c->Kind() == kKindLine || c->Kind() == kKindShape);
}

}  // namespace

const ControlClassInfo kShapeInfo = {
    u"Shape", u"SHAPE::SHAPE", kKindShape,
    [](IControlContainer* container, int32_t nameId) -> CPellanPanelObject* {
      return new CPellanShape(container, nameId);
    },
    /*no window class: the container draws it*/ nullptr, WS_CHILD, u"WindowText/Window",
};

CPellanShape::CPellanShape(IControlContainer* container, int32_t nameId) : CPellanPanelObject(container, this) {
  ConstructControl(this, container, nameId, kShapeInfo);
  SetControlId(-1);
  SetDefaultSize();
}

CPellanShape::~CPellanShape() {
  // The container forgets the figure: all of it is drawn again.
  if (CWnd* owner = ContainerWindowWithHandle()) ::vorn::InvalidateRect(owner->hwnd, nullptr, 1);
  if (LanguageObject()) SetWndObject(this, nullptr);
}

ISupports* CPellanShape::QueryInterface(int id) {
  // The accessors convert this interface pointer back through ControlOfInterface, so it has to be
  // the CPellanPanelObject side of the object.
  if (id == kIidShapeProps) return static_cast<CPellanPanelObject*>(this);
  return CPellanPanelObject::QueryInterface(id);
}

ISupports* CPellanShape::GetLanguageObject() { return MakeLanguageObject(kClassShape); }

void CPellanShape::SetDefaultSize() { pixelRect_ = MediaDefaultRect(pixelRect_, Container()); }

// ---- properties ----

int32_t CPellanShape::ShapeStyleValue(int32_t value, bool set) {
  if (set) {
    // Any number is stored. One outside the known styles makes DrawShape return early, so the
    // figure is not drawn.
    shapeStyle_ = value;
    PlaceAndRepaint();
  }
  return shapeStyle_;
}

int32_t CPellanShape::PenWidth(int32_t value, bool set) {
  if (!set) return penWidth_;
  // Zero or less is an error in a running form, thrown before anything changes, so the old width
  // stays. Outside a running form it becomes 1 instead: a write of -5 stores 1.
  if (value <= 0) {
    if (FormIsRunning()) ThrowRuntimeError(kErrorValueOutOfRange);
    value = 1;
  }
  // The old outline may be wider than the new one.
  InvalidateOwnRect(penWidth_);
  penWidth_ = value;
  PlaceAndRepaint();
  return penWidth_;
}

int32_t CPellanShape::PenStyle(int32_t value, bool set) {
  // A number outside 0 to 4 is ignored without an error, and the answer is the style still in
  // force.
  if (set && value >= 0 && value <= kLastShapePenStyle) {
    penStyle_ = value;
    PlaceAndRepaint();
  }
  return penStyle_;
}

int32_t CPellanShape::DrawMode(int32_t value, bool set) {
  if (set) {
    // Stored unchecked; RasterOperation turns a number outside 1 to 11 into 0, and drawing then
    // keeps the raster operation of the device context.
    drawMode_ = value;
    PlaceAndRepaint();
  }
  return drawMode_;
}

// Reads and writes share this path. The shape's four geometry slots must run in the base's order
// without gaps, since the offset is carried over: kShapeLeftSlot gives 7 and the slot after it 8.
double CPellanShape::Geometry(unsigned slot, double value, bool set) {
  const unsigned baseSlot = slot - kShapeLeftSlot + 7;  // the control base's left, top, width, height
  AccessorValue v;
  v.number = value;
  // Invalidates the old area while pixelRect_ still holds it; the second call below covers the new
  // area. With only one of them a moved figure would leave its old picture behind or not show at
  // its new place.
  if (set) InvalidateOwnRect(1);
  CallInterfaceOperation(kIidEventCheck, baseSlot, static_cast<CPellanPanelObject*>(this), &v, set ? 1 : 0);
  if (set) {
    Designer().ControlChanged(this);
    InvalidateOwnRect(1);
  }
  // After a write this is whatever the base operation left in the value, not necessarily the
  // number passed in.
  return v.number;
}

// ---- placing and repainting ----

CWnd* CPellanShape::ContainerWindowWithHandle() {
  IControlContainer* c = Container();
  // Needs a container, a form window and a created handle. Callers take null to mean that there is
  // nothing to repaint yet.
  CWnd* owner = c && FormWindow() ? c->ContainerWindow() : nullptr;
  return owner && owner->hwnd ? owner : nullptr;
}

void CPellanShape::InvalidateOwnRect(int grow) {
  CWnd* owner = ContainerWindowWithHandle();
  if (!owner) return;
  RECT r = pixelRect_;
  ::vorn::InflateRect(&r, grow, grow);
  // pixelRect_ does not include scrolling, so the offset is subtracted to reach client
  // coordinates: a left edge of 100 in a container scrolled by 30 is invalidated at 70. DrawShape
  // applies the same shift, and the two must agree.
  const POINT offset = ContainerScrollOffset();
  ::vorn::OffsetRect(&r, -offset.x, -offset.y);
  ::vorn::InvalidateRect(owner->hwnd, &r, 1);
}

void CPellanShape::PlaceAndRepaint() {
  CWnd* owner = ContainerWindowWithHandle();
  // Returning here leaves placed_ unset, so the placing is done by a later call, once the
  // container has a window.
  if (!owner) return;
  IControlContainer* c = Container();
  if (!placed_) {
    // Behind the leading run of window-less controls, in front of every
    // control with a window, so that the form draws it under them.
    int own = -1, leading = 0;
    bool inRun = true;
    // Counts window-less controls from the front until the run breaks or this figure is met. For
    // line, shape, button, this figure: leading is 2 and own is 3, so it moves to index 2, ahead
    // of the button. A window-less control behind the button would not be counted.
    for (int i = 0, n = c->ControlCount(); i < n && own < 0; ++i) {
      CPellanPanelObject* each = c->ControlAt(i);
      if (each == this) own = i;
      else if (inRun && IsDrawnByContainer(each)) ++leading;
      else inRun = false;
    }
    // own stays -1 if the container does not list the figure, and then nothing is moved. An equal
    // index means it already stands in the right place.
    if (own >= 0 && own != leading) c->MoveControl(own, leading);
  }
  InvalidateOwnRect(1);
  // Set only now, after the move, so the search is not repeated and DrawShape may draw on screen.
  placed_ = 1;
}

// ---- drawing ----

RECT CPellanShape::FigureRect(int32_t style, const RECT& box) {
  RECT r = box;
  // The styles that need equal sides must lie next to each other in value, from kShapeCircle to
  // kShapeSquare; the rest keep the full box.
  if (style < kShapeCircle || style > kShapeSquare) return r;
  const int w = box.right - box.left, h = box.bottom - box.top;
  // The longer side loses half the difference at each end, which centres the figure. A box 100
  // wide and 60 high loses 20 left and right and becomes 60 by 60.
  if (h < w) {
    r.left += (w - h) / 2;
    r.right -= (w - h) / 2;
  } else if (w < h) {
    r.top += (h - w) / 2;
    r.bottom -= (h - w) / 2;
  }
  return r;
}

int CPellanShape::RasterOperation(int32_t drawMode) {
  // 0 can stand for "none" because the Windows raster codes start at 1. A drawMode of 10 reads
  // index 9, R2_XORPEN.
  if (drawMode < 1 || drawMode > static_cast<int32_t>(std::size(kShapeRasterOperations))) return 0;
  return kShapeRasterOperations[drawMode - 1];
}

void CPellanShape::DrawShape(HDC dc, bool printing) {
  // Printing does not wait for placed_. The visible bit counts only in a running form, so a figure
  // marked invisible is still drawn in the designer.
  if (!dc || (!placed_ && !printing) || (FormIsRunning() && !IsVisibleBit())) return;
  if (shapeStyle_ < kShapeRoundRect || shapeStyle_ > kShapeSquare) return;
  uint32_t outline = 0, fill = 0xFFFFFF;
  try {
    if (!colorNormal.empty()) ParseColorPair(colorNormal, outline, fill);
  } catch (const RuntimeError&) {
    // The text was checked when it was written; what no longer reads draws
    // black on white.
  }
  RECT box = pixelRect_;
  int savedForPrint = 0;
  if (printing) {
    // Logical units are the screen's pixels of the control, stretched onto
    // the device pixels the page gives it.
    const RECT device = Paint().GetSizeInPixels();
    box = {0, 0, pixelRect_.right - pixelRect_.left, pixelRect_.bottom - pixelRect_.top};
    // An empty extent cannot be mapped. The test comes before SaveDC, so this return leaves the
    // device context untouched.
    if (box.right <= 0 || box.bottom <= 0 || device.right <= 0 || device.bottom <= 0) return;
    // The mapping set next would distort later drawing on the page, so the state is saved and
    // restored at the end. A control of 200 by 100 pixels on 800 by 400 device pixels is magnified
    // four times, and a pen of width 2 comes out 8 wide.
    savedForPrint = ::vorn::SaveDC(dc);
    ::vorn::SetMapMode(dc, MM_ANISOTROPIC);
    ::vorn::SetWindowExtEx(dc, box.right, box.bottom, nullptr);
    ::vorn::SetViewportExtEx(dc, device.right, device.bottom, nullptr);
  } else {
    const POINT offset = ContainerScrollOffset();
    ::vorn::OffsetRect(&box, -offset.x, -offset.y);
  }
  // CreatePen supports dashed and dotted lines only up to a width of 1, so wider outlines are
  // always solid.
  const int styleOfPen = penWidth_ <= 1 ? penStyle_ : PS_SOLID;
  // On screen the width in device units; a printed page's mapping scales
  // the logical width itself.
  POINT penSize{penWidth_, 0};
  if (!printing) ::vorn::LPtoDP(dc, &penSize, 1);
  HPEN pen = ::vorn::CreatePen(styleOfPen, penSize.x, outline);
  HBRUSH brush = ::vorn::CreateSolidBrush(fill);

  RECT r = FigureRect(shapeStyle_, box);
  // GDI centres a wide pen on the outline, so half its width would fall outside the box. A width
  // of 5 pulls each side in by 2; a width of 1 gives 0.
  const int inset = penWidth_ / 2;
  ::vorn::InflateRect(&r, -inset, -inset);

  const int rop = RasterOperation(drawMode_);
  // oldRop has a meaning only when rop is nonzero, and the restore below makes the same test.
  const int oldRop = rop ? ::vorn::SetROP2(dc, rop) : 0;
  // The previous pen and brush are kept because a GDI object must be selected out of the device
  // context before it is deleted.
  HGDIOBJ oldPen = ::vorn::SelectObject(dc, pen);
  HGDIOBJ oldBrush = ::vorn::SelectObject(dc, brush);
  switch (shapeStyle_) {
    case kShapeRoundRect:
    case kShapeRoundSquare:
      ::vorn::RoundRect(dc, r.left, r.top, r.right, r.bottom, kCornerEllipse, kCornerEllipse);
      break;
    case kShapeRectangle:
    case kShapeSquare:
      ::vorn::Rectangle(dc, r.left, r.top, r.right, r.bottom);
      break;
    default:  // ellipse and circle
      ::vorn::Ellipse(dc, r.left, r.top, r.right, r.bottom);
      break;
  }
  if (rop) ::vorn::SetROP2(dc, oldRop);
  ::vorn::SelectObject(dc, oldBrush);
  ::vorn::SelectObject(dc, oldPen);
  ::vorn::DeleteObject(brush);
  ::vorn::DeleteObject(pen);
  // Stays 0 on screen, where no state was saved.
  if (savedForPrint) ::vorn::RestoreDC(dc, savedForPrint);
}

// ---- language members ----

namespace {

CPellanShape* ShapeOf(ISupports* iface) { return ControlOfInterface<CPellanShape>(iface); }

// One instance exists for each geometry slot, because the operation's signature carries no slot
// number. The result goes back through the same value the caller passed in.
template <unsigned Slot>
intptr_t ShapeGeometryAccessor(ISupports* iface, AccessorValue* value, int set) {
  value->number = ShapeOf(iface)->Geometry(Slot, value->number, set != 0);
  return 0;
}
// The base's operation at slot 5 reads or stores the colour. After a write ColorChanged and the
// designer notice follow, so both see the new value.
intptr_t ShapeColorAccessor(ISupports* iface, AccessorValue* value, int set) {
  const intptr_t answer = CallInterfaceOperation(kIidEventCheck, 5, iface, value, set);
  if (set) {
    ShapeOf(iface)->ColorChanged();
    Designer().ControlChanged(ShapeOf(iface));
  }
  return answer;
}

// clang-format off
enum : uint16_t {
  kShapeStyleRecord = kShapeRecords, kShapePenWidthRecord, kShapePenStyleRecord, kShapeDrawModeRecord,
  kShapeLeftRecord, kShapeTopRecord, kShapeWidthRecord, kShapeHeightRecord, kShapeColorRecord,
};
// Position, size and colour have records of their own here, which lead to the shape's accessors
// and their extra steps around the base operation.
const MemberRecord kShapeRows[] = {
    //       number                name            cat type            flags interface       op                    default
    Property(kShapeStyleRecord,    u"shapeStyle",  0,  kMemberInteger, 0,    kIidShapeProps, kShapeStyleSlot,      {3, 0, nullptr}),
    Property(kShapePenWidthRecord, u"penWidth",    0,  kMemberInteger, 0,    kIidShapeProps, kShapePenWidthSlot,   {1, 0, nullptr}),
    Property(kShapePenStyleRecord, u"penStyle",    0,  kMemberInteger, 0,    kIidShapeProps, kShapePenStyleSlot),
    Property(kShapeDrawModeRecord, u"drawMode",    0,  kMemberInteger, 0,    kIidShapeProps, kShapeDrawModeSlot),
    Property(kShapeLeftRecord,     u"left",        0,  kMemberNumber,  0,    kIidShapeProps, kShapeLeftSlot),
    Property(kShapeTopRecord,      u"top",         0,  kMemberNumber,  0,    kIidShapeProps, kShapeTopSlot),
    Property(kShapeWidthRecord,    u"width",       0,  kMemberNumber,  0,    kIidShapeProps, kShapeWidthSlot),
    Property(kShapeHeightRecord,   u"height",      0,  kMemberNumber,  0,    kIidShapeProps, kShapeHeightSlot),
    Property(kShapeColorRecord,    u"colorNormal", 0,  kMemberColor,   kRecordHasBuilder, kIidShapeProps, kShapeColorSlot, {0, 0, u"WindowText/Window"}, 0, kColorNormalBuilder),
};
// The Shape's members in the order of its class descriptor.
const uint16_t kShapeMembers[] = {
    kRecordClassName, kRecordBaseClassName, kNameRecord, kShapeLeftRecord, kShapeTopRecord, kShapeWidthRecord,
    kShapeHeightRecord, kVisibleRecord, kPrintableRecord, kParentRecord, kMetricRecord, kFormRecord,
    kShapeColorRecord, kBeforeRecord, kShapeStyleRecord, kShapePenWidthRecord, kShapePenStyleRecord,
    kShapeDrawModeRecord, kPageNoRecord, kEndOfMembers,
};
struct ShapeOperation {
  unsigned slot;
  InterfaceOperation entry;
};
// Each slot named in the rows above needs an entry here, and so does the colour builder, which is
// registered under the same interface.
const ShapeOperation kShapeOperations[] = {
    {kShapeStyleSlot,    IntegerAccessor<CPellanShape, &CPellanShape::ShapeStyleValue>},
    {kShapePenWidthSlot, IntegerAccessor<CPellanShape, &CPellanShape::PenWidth>},
    {kShapePenStyleSlot, IntegerAccessor<CPellanShape, &CPellanShape::PenStyle>},
    {kShapeDrawModeSlot, IntegerAccessor<CPellanShape, &CPellanShape::DrawMode>},
    {kShapeLeftSlot,     ShapeGeometryAccessor<kShapeLeftSlot>},
    {kShapeTopSlot,      ShapeGeometryAccessor<kShapeTopSlot>},
    {kShapeWidthSlot,    ShapeGeometryAccessor<kShapeWidthSlot>},
    {kShapeHeightSlot,   ShapeGeometryAccessor<kShapeHeightSlot>},
    {kShapeColorSlot,    ShapeColorAccessor},
    {kColorNormalBuilder, ColorNormalBuilderOperation},
};
// clang-format on

}  // namespace

void ShapeModule::Register() {
  static bool registered = false;
  // Makes repeated calls harmless: records and operations are added on the first one only.
  if (registered) return;
  registered = true;
  RegisterControlBaseMembers();
  AddMemberRecords(kShapeRows, std::size(kShapeRows));
  for (const ShapeOperation& op : kShapeOperations) RegisterInterfaceOperation(kIidShapeProps, op.slot, op.entry);
  static const MethodRecord methods[] = {*FindAggregateMethod(u"release"), {0, nullptr, 0, nullptr, nullptr, 0, 0}};
  SetClassMembers(kClassShape, kShapeMembers, methods);
  ControlModule<kShapeInfo>::Register();
}

}  // namespace vorn
