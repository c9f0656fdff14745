/*
 * Implements a line control that has no window of its own and is painted on its container's
 * window. The ends are held twice: as numbers in the container's metric, and as pixels in
 * pixelRect_, which painting and hit testing use. Writing an end updates the pixels from the
 * numbers; in the designer, pixels changed from outside are carried back to the numbers. Changes
 * go through Redraw, which repaints the area and tells the designer. Printing through DrawContent
 * starts from the numbers, while Render draws the pixel form at a target rectangle.
 */
#include "controls/simple/line.h"
#include "forms/core/control_paint.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "forms/core/control_members.h"
#include "forms/core/control_aggregate.h"
#include "controls/simple/member_accessors.h"
#include "engine/interp/conversions.h"
#include "engine/interp/error_numbers.h"
#include "engine/interp/errors.h"
#include "engine/objects/class_maps.h"
#include "engine/objects/class_registry.h"
#include "engine/objects/window_objects.h"
#include "forms/core/metrics.h"
#include "forms/services/designer.h"
#include "forms/core/container_interface.h"
#include "html/web/html.h"
#include "host/os/gdi.h"
#include "host/os/window_tree.h"
#include "report/output/colors.h"

namespace vorn {

namespace {

constexpr int32_t kMaxPenWidth = 1000000;
constexpr int32_t kLastPenStyle = 4;  // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot
constexpr int kDefaultLengthInChars = 12;
// Keeps thin and flat lines easy to click.
constexpr int kHitInflation = 5;      // pixels around the line's rectangle
constexpr double kHitDistance = 6;    // a point this far from the line misses
constexpr int kRedrawInflation = 2;

// Lines and shapes, which CreateWindowIfNeeded does not count when it looks for the place to move
// a line to.
bool IsWindowlessKind(CPellanPanelObject* c) { return c && (c->Kind() == kKindLine || c->Kind() == kKindShape); }

}  // namespace

const ControlClassInfo kLineInfo = {
    u"Line", u"LINE::LINE", kKindLine,
    [](IControlContainer* container, int32_t nameId) -> CPellanPanelObject* {
      return new CPellanLine(container, nameId);
    },
    /*window class*/ nullptr, WS_CHILD, u"WindowText",
};

CPellanLine::CPellanLine(IControlContainer* container, int32_t nameId) : CPellanPanelObject(container, this) {
  position_.owner = this;
  ConstructControl(this, container, nameId, kLineInfo);
  // Set after the common construction, like the default size below, so neither is overwritten by
  // it.
  SetControlId(-1);
  SetDefaultSize();
  direction_ = 1;
}

CPellanLine::~CPellanLine() {
  if (LanguageObject()) SetWndObject(this, nullptr);
}

ISupports* CPellanLine::QueryInterface(int id) {
  // Handed out as the CPellanPanelObject base, the form LineOf expects back. The position
  // interface below is a separate member object that reaches the line through its owner pointer.
  if (id == kIidLineProps) return static_cast<CPellanPanelObject*>(this);
  if (id == kIidWndPositionOwner) return &position_;
  return CPellanPanelObject::QueryInterface(id);
}

ISupports* CPellanLine::GetLanguageObject() { return MakeLanguageObject(kClassLine); }

// ---- end points ----

void CPellanLine::PixelsFromNumbers() {
  // Each end is rounded to the nearest pixel. pixelRect_ is not put in order: right may be less
  // than left and bottom less than top, and that is how the line's direction is kept. Code that
  // needs a proper rectangle must sort the ends itself.
  IControlContainer* c = Container();
  if (!c) return;
  const int metric = c->Metric();
  pixelRect_.left = static_cast<int>(std::lround(c->ConvertX(metric, kMetricPixels, lineLeft_)));
  pixelRect_.right = static_cast<int>(std::lround(c->ConvertX(metric, kMetricPixels, lineRight_)));
  pixelRect_.top = static_cast<int>(std::lround(c->ConvertY(metric, kMetricPixels, lineTop_)));
  pixelRect_.bottom = static_cast<int>(std::lround(c->ConvertY(metric, kMetricPixels, lineBottom_)));
}

// The reverse of PixelsFromNumbers, but fractions lost in rounding do not come back, so it should
// run only when the pixels really are the newer side.
void CPellanLine::NumbersFromPixels() {
  IControlContainer* c = Container();
  if (!c) return;
  const int metric = c->Metric();
  lineLeft_ = c->ConvertX(kMetricPixels, metric, pixelRect_.left);
  lineRight_ = c->ConvertX(kMetricPixels, metric, pixelRect_.right);
  lineTop_ = c->ConvertY(kMetricPixels, metric, pixelRect_.top);
  lineBottom_ = c->ConvertY(kMetricPixels, metric, pixelRect_.bottom);
}

// Designer only. The numbers are converted to pixels and compared with the present ones. If a
// number stands for 10.3 pixels and the pixel is 10, they agree and the number keeps its fraction;
// if the designer has moved the end to 14, the numbers are recomputed from the pixels.
void CPellanLine::RefreshFromPixels() {
  if (FormIsRunning() || !Container()) return;
  const RECT kept = pixelRect_;
  PixelsFromNumbers();
  const RECT computed = pixelRect_;
  // The computed rectangle was only for comparing; the present pixels win.
  pixelRect_ = kept;
  if (computed.left != kept.left || computed.top != kept.top || computed.right != kept.right ||
      computed.bottom != kept.bottom)
    NumbersFromPixels();
}

// The line keeps its direction.
bool CPellanLine::MoveEnds(double left, double right, double top, double bottom) {
  // Both directions are read before anything is written, as the first write would change the
  // comparison. A line running from 50 to 10 and moved to 100 and 200 gets left = 200 and right =
  // 100, so it still runs leftwards.
  const bool rightward = EndPoint(kLineRight, 0, false) >= EndPoint(kLineLeft, 0, false);
  const bool downward = EndPoint(kLineBottom, 0, false) >= EndPoint(kLineTop, 0, false);
  EndPoint(kLineLeft, rightward ? left : right, true);
  EndPoint(kLineRight, rightward ? right : left, true);
  EndPoint(kLineTop, downward ? top : bottom, true);
  EndPoint(kLineBottom, downward ? bottom : top, true);
  return true;
}

// Reads and writes one end. Any slot other than left, top or right means bottom. The value passed
// in is ignored when reading.
double CPellanLine::EndPoint(unsigned slot, double value, bool set) {
  double* field = slot == kLineLeft ? &lineLeft_ : slot == kLineTop ? &lineTop_ : slot == kLineRight ? &lineRight_
                                                                                                      : &lineBottom_;
  if (!set) {
    // Brings in pixels the designer may have changed since the last read.
    RefreshFromPixels();
    return *field;
  }
  *field = value;
  // The direction below is taken from these new pixels. A line going right by 30 and up by 10 has
  // ends of opposite sign and gets 0; one going right by 30 with no height gets 1.
  PixelsFromNumbers();
  // The direction the designer's handles follow: 1 along the falling diagonal.
  direction_ = ((pixelRect_.right - pixelRect_.left) >= 0) == ((pixelRect_.bottom - pixelRect_.top) >= 0) ? 1 : 0;
  Redraw();
  return *field;
}

// A level line: at 8 pixels a character it is 12 * 8 = 96 pixels long. Without a container the pen
// width is still set, but the ends stay untouched.
void CPellanLine::SetDefaultSize() {
  penWidth_ = 1;
  IControlContainer* c = Container();
  if (!c) return;
  pixelRect_.right = pixelRect_.left + kDefaultLengthInChars * c->CharUnitWidth();
  pixelRect_.bottom = pixelRect_.top;
  NumbersFromPixels();
}

// ---- pen ----

int32_t CPellanLine::Pen(int32_t value, bool set) {
  // A style outside 0 to 4 is ignored without an error, at run time too, and the present one is
  // returned.
  if (set && value >= 0 && value <= kLastPenStyle) {
    pen_ = value;
    Redraw();
  }
  return pen_;
}

// Unlike the pen style, a width out of range raises an error while the form runs; in the designer
// it is dropped.
int32_t CPellanLine::PenWidth(int32_t value, bool set) {
  if (!set) return penWidth_;
  if (value < 0 || value > kMaxPenWidth) {
    if (FormIsRunning()) ThrowRuntimeError(kErrorValueOutOfRange);
    return penWidth_;
  }
  penWidth_ = value;
  Redraw();
  return penWidth_;
}

void CPellanLine::ColorChanged() { Redraw(); }

// ---- placing and drawing ----

void CPellanLine::Redraw() {
  // Before placing there is nothing on screen to repaint, but the designer is told either way.
  if (placed_) UpdateDisplay();
  Designer().ControlChanged(this);
}

// Makes no window. The first call fixes the line's place among the container's controls and later
// calls just repaint.
void CPellanLine::CreateWindowIfNeeded() {
  IControlContainer* c = Container();
  CWnd* owner = c && FormWindow() ? c->ContainerWindow() : nullptr;
  if (!owner || !owner->hwnd) return;
  // The line is moved ahead of the first control that is neither line nor shape, if it stands
  // behind it. With a shape, a button, a label and then this line, own is 3 and firstOther is 1,
  // so it moves from 3 to 1 and stays behind the shape.
  if (!placed_) {
    int own = -1, firstOther = -1;
    for (int i = 0, n = c->ControlCount(); i < n; ++i) {
      CPellanPanelObject* each = c->ControlAt(i);
      if (each == this) own = i;
      else if (firstOther < 0 && !IsWindowlessKind(each)) firstOther = i;
      if (own >= 0 && firstOther >= 0) break;
    }
    if (own >= 0 && firstOther >= 0 && firstOther < own) c->MoveControl(own, firstOther);
    // Marked even when no move was needed, so a later reordering by others is not undone.
    placed_ = 1;
  }
  ::vorn::InvalidateRect(owner->hwnd, nullptr, 1);
}

void CPellanLine::UpdateDisplay() {
  IControlContainer* c = Container();
  CWnd* owner = c && FormWindow() ? c->ContainerWindow() : nullptr;
  if (!owner || !owner->hwnd) return;
  // InvalidateRect needs sorted corners, which pixelRect_ does not promise.
  RECT r{std::min(pixelRect_.left, pixelRect_.right), std::min(pixelRect_.top, pixelRect_.bottom),
         std::max(pixelRect_.left, pixelRect_.right), std::max(pixelRect_.top, pixelRect_.bottom)};
  // Half of the pen lies on each side of the line: a width of 10 gives 2 + 5 = 7 pixels all round.
  const int grow = kRedrawInflation + penWidth_ / 2;
  ::vorn::InflateRect(&r, grow, grow);
  // pixelRect_ counts from the unscrolled container, so scrolling is taken off to get client
  // coordinates. HitTest adds it for the opposite way.
  const POINT offset = ContainerScrollOffset();
  ::vorn::OffsetRect(&r, -offset.x, -offset.y);
  ::vorn::InvalidateRect(owner->hwnd, &r, 1);
}

bool CPellanLine::PaintInContainer(HDC dc) {
  DrawLine(dc);
  return true;
}

namespace {

// The pen colour of a colour text: what cannot be read now draws in black.
uint32_t LineColour(const std::u16string& text) {
  // The background half of the pair is read but not used. An empty text gives 0, which is black.
  uint32_t foreground = 0, background = 0;
  try {
    if (!text.empty()) ParseColorPair(text, foreground, background);
  } catch (const RuntimeError&) {
    // The colour text was checked when it was written.
    foreground = 0;
  }
  return foreground;
}

}  // namespace

void CPellanLine::DrawContent(HDC dc, bool printing) {
  if (!dc) return;
  // The context's origin stands at the control base's place; the ends are
  // the line's own, in form units times the print's scale.
  ControlPaint& paint = Paint();
  // Ends scaled for the page are made relative to this corner. A left end of 10 at scale 4 is 40;
  // with the origin also at 40 it is drawn at 0.
  const RECT origin = paint.GetRectInPixels();
  const double h = paint.HorizontalScale(), v = paint.VerticalScale();
  const POINT from{static_cast<int>(std::lround(lineLeft_ * h)) - origin.left,
                   static_cast<int>(std::lround(lineTop_ * v)) - origin.top};
  const POINT to{static_cast<int>(std::lround(lineRight_ * h)) - origin.left,
                 static_cast<int>(std::lround(lineBottom_ * v)) - origin.top};
  // Only a printed line has its pen scaled; a drag image keeps the screen width.
  Stroke(dc, from, to, printing ? PrintedPenWidth(penWidth_, dc) : penWidth_);
}

// Dashed styles work in CreatePen only up to a width of one, hence the switch to solid from 2 on.
// LineTo leaves out the end pixel itself.
void CPellanLine::Stroke(HDC dc, POINT from, POINT to, int width) {
  // Wider pens are always solid.
  HPEN pen = ::vorn::CreatePen(width < 2 ? pen_ : PS_SOLID, width, LineColour(colorNormal));
  // The old pen is kept to be selected again, because a pen still selected into a context must not
  // be deleted.
  HGDIOBJ old = ::vorn::SelectObject(dc, pen);
  ::vorn::MoveToEx(dc, from.x, from.y, nullptr);
  ::vorn::LineTo(dc, to.x, to.y);
  ::vorn::SelectObject(dc, old);
  ::vorn::DeleteObject(pen);
}

void CPellanLine::DrawLine(HDC dc) {
  // Invisible lines are skipped only while the form runs; the designer still shows them so that
  // they can be edited.
  if (!dc || !placed_ || (FormIsRunning() && !IsVisibleBit())) return;
  RefreshFromPixels();
  Stroke(dc, {pixelRect_.left, pixelRect_.top}, {pixelRect_.right, pixelRect_.bottom}, penWidth_);
}

// ---- hit test ----

bool CPellanLine::HitTestClient(POINT point) {
  // The point must be in the same unscrolled coordinates as pixelRect_. The inflated rectangle is
  // a quick first test, and its right and bottom edges do not count as inside.
  const POINT a{pixelRect_.left, pixelRect_.top}, b{pixelRect_.right, pixelRect_.bottom};
  RECT around{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  ::vorn::InflateRect(&around, kHitInflation, kHitInflation);
  if (point.x < around.left || point.x >= around.right || point.y < around.top || point.y >= around.bottom)
    return false;
  const double dx = b.x - a.x, dy = b.y - a.y;
  // For a nearly level or upright line the inflated rectangle is narrow enough to decide. This
  // also keeps dy and the slope from being zero in the divisions below.
  if (std::abs(dx) <= kHitInflation || std::abs(dy) <= kHitInflation) return true;
  const double px = point.x - a.x, py = point.y - a.y;
  const double slope = dx / dy;
  // k is the horizontal and f the vertical gap to the line; k * f over their hypotenuse is the
  // distance at right angles. For a line from 0,0 to 100,50 and the point 40,30, k = -20 and f =
  // -10, so the distance is 200 / 22.36 = 8.9 and the point misses.
  const double k = px - py * slope, f = px / slope - py;
  // Zero gaps would make the division below 0 / 0.
  if (k == 0 || f == 0) return true;  // on the line itself
  const double distance = std::abs(k * f / std::sqrt(k * k + f * f));
  return distance < kHitDistance;
}

bool CPellanLine::HitTest(POINT screen) {
  IControlContainer* c = Container();
  CWnd* owner = c ? c->ContainerWindow() : nullptr;
  if (!owner || !owner->hwnd) return false;
  POINT origin{0, 0};
  ::vorn::ClientToScreen(owner->hwnd, &origin);
  const POINT offset = ContainerScrollOffset();
  return HitTestClient({screen.x - origin.x + offset.x, screen.y - origin.y + offset.y});
}

void CPellanLine::SetPosition(const VarType& top, const VarType& left, const VarType& bottom, const VarType& right,
                              bool withSize) {
  // Without a size only the left and top ends move and the other end stays, so the line changes
  // length and slope instead of shifting.
  EndPoint(kLineLeft, ValueToDouble(left), true);
  EndPoint(kLineTop, ValueToDouble(top), true);
  if (!withSize) return;
  EndPoint(kLineBottom, ValueToDouble(bottom), true);
  EndPoint(kLineRight, ValueToDouble(right), true);
}

// ---- HTML ----

void CPellanLine::WriteHtml() {
  // A rule is level, so a slanted line is written with just its horizontal extent at the height of
  // its first end. Ends at 80 and 20 give a rule starting at 20 and 60 wide.
  const RECT r = pixelRect_;
  GetHtmlRenderer()->AddRule(r.top, std::min(r.left, r.right), std::abs(r.right - r.left), penWidth_, 0);
}

// ---- report output ----

int CPellanLine::PrintedPenWidth(int width, HDC printer) {
  // A width of 0 or 1 stays as it is. A pen of 3 at 96 dots an inch becomes 3 * 600 / 96 = 18 on a
  // printer of 600, the fraction being cut off. The 64-bit product matters because widths may
  // reach a million.
  if (width <= 1 || !printer) return width;
  HDC screen = ::vorn::GetDC(nullptr);
  const int screenDpi = screen ? ::vorn::GetDeviceCaps(screen, LOGPIXELSY) : 0;
  if (screen) ::vorn::ReleaseDC(nullptr, screen);
  const int printerDpi = ::vorn::GetDeviceCaps(printer, LOGPIXELSY);
  if (screenDpi <= 0 || printerDpi <= 0) return width;
  return static_cast<int>(static_cast<int64_t>(width) * printerDpi / screenDpi);
}

// Returns 1 when the line was output and 0 when it starts outside the target or has no context to
// draw on. Across, the leftmost end is tested; down, the first end.
int CPellanLine::Render(HDC dc, const RECT& target, uint32_t flags) {
  const POINT start{std::min(pixelRect_.left, pixelRect_.right) + target.left, pixelRect_.top + target.top};
  if (start.x < target.left || start.x >= target.right || start.y < target.top || start.y >= target.bottom) return 0;
  // Comes before the context check, so HTML output may pass a null dc.
  if (flags & kLineRenderHtml) {
    GetHtmlRenderer()->AddRule(start.y, start.x, std::abs(pixelRect_.right - pixelRect_.left), penWidth_, 0);
    return 1;
  }
  if (!dc) return 0;
  // DrawLine refuses a line that was not placed, and a report line may never have been.
  placed_ = 1;
  POINT origin{};
  ::vorn::OffsetViewportOrgEx(dc, target.left, target.top, &origin);
  // The field is changed directly and put back, as going through PenWidth would repaint the form
  // and notify the designer.
  const int32_t screenWidth = penWidth_;
  if (flags & kLineRenderPrinting) penWidth_ = PrintedPenWidth(penWidth_, dc);
  DrawLine(dc);
  penWidth_ = screenWidth;
  ::vorn::SetViewportOrgEx(dc, origin.x, origin.y, nullptr);
  return 1;
}

// ---- language members ----

namespace {

CPellanLine* LineOf(ISupports* iface) { return ControlOfInterface<CPellanLine>(iface); }

// One function per end for the operation table; value->number carries the new number in and the
// current one out.
template <unsigned Slot>
intptr_t EndPointAccessor(ISupports* iface, AccessorValue* value, int set) {
  value->number = LineOf(iface)->EndPoint(Slot, value->number, set != 0);
  return 0;
}
// The control base's colour accessor, then the line is drawn again.
intptr_t ColorNormalAccessor(ISupports* iface, AccessorValue* value, int set) {
  const intptr_t answer = CallInterfaceOperation(kIidEventCheck, 5, iface, value, set);
  // The colour has to be stored by the base accessor before the repaint reads it.
  if (set) LineOf(iface)->ColorChanged();
  return answer;
}

// clang-format off
enum : uint16_t {
  kLineLeftRecord = kLineRecords, kLineTopRecord, kRightRecord, kBottomRecord, kPenWidthRecord, kPenRecord,
  kLineColorRecord, kLineFixedRecord,
};
// The language's width is the pen width here, not the extent of the control; its default of 1
// matches SetDefaultSize. left and top are the line's own records because they name ends, which
// may lie right of or below the others.
const MemberRecord kLineRows[] = {
    //       number            name            cat type            flags interface      op                default
    Property(kLineLeftRecord,  u"left",        0,  kMemberNumber,  0,    kIidLineProps, kLineLeft),
    Property(kLineTopRecord,   u"top",         0,  kMemberNumber,  0,    kIidLineProps, kLineTop),
    Property(kRightRecord,     u"right",       0,  kMemberNumber,  0,    kIidLineProps, kLineRight),
    Property(kBottomRecord,    u"bottom",      0,  kMemberNumber,  0,    kIidLineProps, kLineBottom),
    Property(kPenWidthRecord,  u"width",       0,  kMemberInteger, 0,    kIidLineProps, kLineWidth,       {1, 0, nullptr}),
    Property(kPenRecord,       u"pen",         0,  kMemberInteger, 0,    kIidLineProps, kLinePen),
    Property(kLineColorRecord, u"colorNormal", 0,  kMemberColor,   0,    kIidLineProps, kLineColorNormal, {0, 0, u"WindowText"}),
    Property(kLineFixedRecord, u"fixed",       0,  kMemberLogical, 0,    kIidLineProps, kLineFixed),
};
// The Line's members in the order of its class descriptor.
const uint16_t kLineMembers[] = {
    kRecordClassName, kRecordBaseClassName, kVisibleRecord, kPrintableRecord, kLineLeftRecord, kRightRecord,
    kLineTopRecord, kBottomRecord, kPenWidthRecord, kParentRecord, kMetricRecord, kFormRecord, kBeforeRecord,
    kLineFixedRecord, kLineColorRecord, kNameRecord, kPenRecord, kPageNoRecord, kEndOfMembers,
};
struct Operation {
  unsigned slot;
  InterfaceOperation entry;
};
// Each op of the rows above needs an entry here; the order does not matter.
const Operation kLineOperations[] = {
    {kLinePen, IntegerAccessor<CPellanLine, &CPellanLine::Pen>},
    {kLineWidth, IntegerAccessor<CPellanLine, &CPellanLine::PenWidth>},
    {kLineBottom, EndPointAccessor<kLineBottom>}, {kLineRight, EndPointAccessor<kLineRight>},
    {kLineLeft, EndPointAccessor<kLineLeft>},     {kLineTop, EndPointAccessor<kLineTop>},
    {kLineColorNormal, ColorNormalAccessor},
    {kLineFixed, LogicalMemberAccessor<&CPellanLine::Fixed>},
};
// clang-format on

}  // namespace

void LineModule::Register() {
  static bool registered = false;
  if (registered) return;
  // Set first, so a call arriving while the registration runs returns at once.
  registered = true;
  RegisterControlBaseMembers();
  AddMemberRecords(kLineRows, std::size(kLineRows));
  for (const Operation& op : kLineOperations) RegisterInterfaceOperation(kIidLineProps, op.slot, op.entry);
  // Static because the class is given the array itself; the blank record ends it. The lookup is
  // used unchecked, so release must exist in the aggregate.
  static const MethodRecord methods[] = {*FindAggregateMethod(u"release"), {0, nullptr, 0, nullptr, nullptr, 0, 0}};
  SetClassMembers(kClassLine, kLineMembers, methods);
  // Comes last, when the class already has its members.
  ControlModule<kLineInfo>::Register();
}

}  // namespace vorn
