/*
 * Implements the shared behaviour of form controls: each object ties together a window, a language
 * object, a container and a form, and handles geometry, naming, text, fonts, anchoring and
 * teardown for them. A control's position is held twice, as a pixel rectangle and as numbers in
 * the form's unit of measure. The property methods first bring the two into step with the real
 * window, then change both and move the window. The window itself may come and go several times
 * during the control's life, so creation restores font, enabled state, z-order, children and
 * anchor from stored fields. Teardown depends on order: links and global registrations are dropped
 * before the control leaves its container and its values are released.
 */
#include "forms/core/control_base.h"

#include <cmath>

#include "app/message_que.h"
#include "app/the_app.h"
#include "forms/core/control_drag.h"
#include "forms/core/control_input.h"
#include "forms/core/control_names.h"
#include "forms/core/control_paint.h"
#include "forms/core/data_link.h"
#include "forms/core/control_aggregate.h"
#include "controls/fonts/font_object.h"
#include "engine/services/program_kind.h"
#include "engine/compiler/name_table.h"
#include "engine/interp/error_numbers.h"
#include "engine/interp/errors.h"
#include "engine/objects/class_registry.h"
#include "engine/objects/events.h"
#include "engine/objects/method_args.h"
#include "engine/objects/property_bag.h"
#include "engine/objects/window_objects.h"
#include "forms/core/component_names.h"
#include "forms/core/control_update.h"
#include "forms/core/metrics.h"
#include "forms/services/designer.h"
#include "forms/core/form_window_base.h"
#include "forms/services/value_viewers.h"
#include "host/framework/wnd.h"
#include "host/os/dialogs.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"
#include "host/os/gdi.h"
#include "platform/char_services.h"
#include "report/output/colors.h"

namespace vorn {

namespace {
// The controls whose anchor is not kAnchorNone.
size_t& AnchoredControls() {
  // One count for the whole program, not one per form. Anchor() changes it when a control passes
  // between no anchor and some anchor, and the destructor takes an anchored control off, so the
  // two must stay in balance.
  static size_t count = 0;
  return count;
}
}  // namespace

bool AnyControlAnchored() { return AnchoredControls() != 0; }

namespace {

constexpr unsigned kErrorBadName = 105;
// Counted in UTF-16 units: a name of 33 is accepted, one of 34 raises the error.
constexpr size_t kMaxComponentName = 33;

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Messages still queued for a window that goes: the application's own
// queue and the thread's.
void RemoveQueuedMessages(HWND hwnd) {
  // The application's own queue is separate from the thread's, so the PeekMessageW loop below
  // cannot reach what is waiting in it.
  if (CTheApp* app = TheApp(); app && app->typeAhead) app->typeAhead->RemoveWindowMessages(hwnd);
  // A pending paint would come back from every peek: the window that goes
  // paints nothing more, nor do its children (a grid's bars and headings,
  // a combo box's edit and list), whose paints the peek also finds.
  ValidateRect(hwnd, nullptr);
  EnumChildWindows(
      hwnd,
      [](HWND child, LPARAM) -> BOOL {
        ValidateRect(child, nullptr);
        return 1;
      },
      0);
  MSG msg;
  // The body is empty on purpose: messages are taken out and dropped, not dispatched, so no
  // handler runs for a window that is about to go.
  while (PeekMessageW(&msg, hwnd, 0, 0, PM_REMOVE)) {
  }
}

}  // namespace

// Without a container the constructor stops once the helper parts and values are set up, and the
// control joins no form. With one, it learns its index, form, parent kind and unit of measure from
// the container.
CPellanPanelObject::CPellanPanelObject(IControlContainer* container, CWnd* window)
    : container_(container),
      window_(window),
      aggregate_(new CPellanPanelAg(this)),
      state_(kStateVisible | kStateEnabled | kStateByte1Bit2 | kStatePrintable | kStateLeaveAnswered |
             kStateLastWhen | kStateLastValid | kStateEnabledAsDesigned) {
  // The helper parts are members handed out by QueryInterface as interfaces of their own; they
  // reach the control through this back pointer, so it is set before anything can ask for them.
  sizeNotify_.owner = this;
  getParent_.owner = this;
  dragDrop_.owner = this;
  value_.MakeEmpty();
  savedValue_.MakeEmpty();
  if (!container_) return;
  // Read before AddControl below, so the count is the position the control is about to take: with
  // three controls present, the new one gets index 3.
  index_ = container_->ControlCount();
  Designer().NoteCreatedControlIfNone(this);
  if (ISupports* parent = container_->FormObjectOfContainer())
    if (auto* parentControl = QueryAs<CPellanPanelObject>(parent, kIidControl)) parentKind_ = parentControl->Kind();
  form_ = container_->FormWindow();
  // A control that arrives with a window object is not added to the container's list here.
  if (!window_) container_->AddControl(this);
  aggregate_->metric = container_->Metric();
}

// Removes each outside pointer to the control before its members go. The early steps still need
// the window, form and container pointers, so they come before the values and the aggregate are
// released.
CPellanPanelObject::~CPellanPanelObject() {
  if (anchor_ != kAnchorNone) --AnchoredControls();
  link_.reset();  // stops listening to its rowsets while the control is whole
  ForgetControlForUpdate(this);
  ForgetSubclassedControl(this);
  ForgetControlDrag(this);
  LeaveStatusLine();
  GuardTeardown();
  if (form_) {
    // The form keeps plain pointers to its focus window and default button; they are cleared if
    // they name this control, so the form does not use them after it is gone.
    if (window_ && form_->GetFocusControl() == window_) form_->SetFocusControl(nullptr);
    if (form_->GetDefaultButton() == this) form_->SetDefaultButton(nullptr);
  }
  if (CDefWind::LastControlAdded() == this) CDefWind::LastControlAdded() = nullptr;
  Designer().ForgetControl(this);
  // The language object holds a reference on the control: when the control
  // goes, its object is going too (it dropped that reference), so it is not
  // called back here.
  object_ = nullptr;
  // The parent object has a member named after the control. Its value is cleared so that the name
  // no longer leads to the object that is going; a parent whose members are already released is
  // left alone.
  if (nameId_ > 0 && container_) {
    ISupports* parent = container_->FormObjectOfContainer();
    IBDispatch* members = GetMemberContainer(parent);
    uint32_t memberId = 0;
    if (members && !members->IsReleased() && members->FindMember(static_cast<uint16_t>(nameId_), &memberId, 0))
      if (auto* bag = QueryAs<IBDispatchBag>(parent, kIidDispatchBag)) bag->ClearDynamicValue(memberId);
  }
  if (container_) {
    for (int i = 0, n = container_->ControlCount(); i < n; ++i)
      if (container_->ControlAt(i) == this) {
        container_->RemoveControlAt(i);
        break;
      }
    // Removal shifts the later controls down by one. Their indexes are renumbered because
    // ApplyZOrder finds a control's neighbour through index_ + 1.
    for (int i = 0, n = container_->ControlCount(); i < n; ++i)
      if (CPellanPanelObject* c = container_->ControlAt(i)) c->SetIndex(i);
  }
  value_.Release();
  savedValue_.Release();
  delete aggregate_;
  if (window_) ForgetWndObjects(window_);
  CDefWind::ControlNamesChanged();
}

uint32_t CPellanPanelObject::Release() {
  // The new count is kept in a local because the object may be deleted before the return
  // statement.
  const int32_t n = --refCount_;
  if (n == 0) {
    // Its language object let go of it: that object is gone or going. The
    // messages its window gets while it goes (and its children's, which
    // hold their containers) must neither reach that object nor free the
    // control again.
    GuardTeardown();
    object_ = nullptr;
    if (window_) SetWndObject(window_, nullptr);
    delete this;
  }
  return static_cast<uint32_t>(n);
}

// Answers from the control itself, its helper parts, the aggregate, the form or the container's
// object, depending on the id. This method adds no reference of its own to what it returns, and
// ids it does not know go to the interface extension if there is one.
ISupports* CPellanPanelObject::QueryInterface(int id) {
  switch (id) {
    case kIidEventCheck:  // 24: IControlProps2, the base itself
    case kIidControl: return this;
    case kIidSizeNotify: return &sizeNotify_;
    case kIidControlDragDrop: return &dragDrop_;
    case kIidFontProps: return QueryWndInterface(window_, kIidFontProps);  // the window's Font object
    case kIidGetParent:
      // A control hosted by a grid's column has the column as its parent.
      if (ISupports* parent = interfaceExtension_ ? interfaceExtension_->QueryInterface(id) : nullptr) return parent;
      return form_ ? &getParent_ : nullptr;
    case kIidSystemBar: case kIidControlAggregateProps: case kIidClose: case kIidKey: case kIidStreamInstance:
    case kIidWndPositionOwner: case kIidFinalStreamLines: case kIidRender: case kIidRowSetNotifiee:
      return aggregate_->QueryInterface(id);
    case kIidInnerValue: case kIidFinalStream: case kIidFormWindow:
      return form_ ? form_->QueryInterface(id) : nullptr;
    // The container's object answers these first. Only the run mode falls back to the form when
    // there is no such object; the other three ids then give null.
    case kIidRunMode: case kIidGetFormObj: case kIidDesignSurface: case 246: {
      ISupports* formObject = container_ ? container_->ContainerObject() : nullptr;
      if (formObject) return formObject->QueryInterface(id);
      return form_ && (id == kIidRunMode) ? form_->QueryInterface(id) : nullptr;
    }
    default: return interfaceExtension_ ? interfaceExtension_->QueryInterface(id) : nullptr;
  }
}

ISupports* CPellanPanelObject::GetParentPart::GetParent() {
  return owner->form_ ? owner->form_->LanguageObject() : nullptr;
}

// The container has laid its children out at a new size: the control's
// onFormSize hears of it (the form's type, width and height in pixels).
void CPellanPanelObject::SizeNotify::NotifySizeChanged(int sizeType, int width, int height) {
  // Checked first so that a control without a window, or whose object has no handler for the
  // event, costs no event call.
  if (!owner->WindowHandle() || !ObjectHasEventHandler(owner->object_, 0)) return;
  FireEvent0(owner->object_, sizeType, width, height);
}

HWND CPellanPanelObject::WindowHandle() const { return window_ ? window_->hwnd : nullptr; }

ISupports* CPellanPanelObject::MakeLanguageObject(int builtinClass) {
  // A second call returns the object already made; the class argument is then ignored and no
  // further reference on the control is dropped.
  if (object_) return object_;
  ISupports* object = NewBuiltinObject(static_cast<BuiltinClass>(builtinClass), this)->Self();
  SetLanguageObject(object);
  Release();  // the object holds the control now
  return object;
}

void CPellanPanelObject::SetLanguageObject(ISupports* object) {
  // The pointer is stored without taking a reference, since it is the object that holds the
  // control. A window object that exists is told of both, so messages can find their way to the
  // object and the control.
  object_ = object;
  if (window_) {
    SetWndObject(window_, object);
    SetWndSupports(window_, this);
  }
}

void CPellanPanelObject::SetNameId(int32_t id) {
  nameId_ = id;
  CDefWind::ControlNamesChanged();
}

// ---- geometry ----

int CPellanPanelObject::FormMetric() { return container_ ? container_->Metric() : kMetricPixels; }

// How far the container is scrolled, in pixels, less the container's own correction for each axis.
// ComputeRect adds this offset and MoveWindowToPixelRect subtracts it, so both must use the same
// value.
POINT CPellanPanelObject::ContainerScrollOffset() {
  if (!container_) return {0, 0};
  const int x = container_->ScrollOffsetX();
  const int y = container_->ScrollOffsetY();
  return {x - container_->ScrollCorrectionX(x), y - container_->ScrollCorrectionY(y)};
}

RECT CPellanPanelObject::ComputeRect() {
  HWND own = WindowHandle();
  CWnd* containerWindow = container_ ? container_->ParentWindowFor(controlId_) : nullptr;
  // With no window to measure, the stored rectangle is the only truth there is.
  if (!own || !containerWindow || !containerWindow->hwnd) return pixelRect_;
  RECT r;
  GetWindowRect(own, &r);
  POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
  MapWindowPoints(nullptr, containerWindow->hwnd, corners, 2);
  RECT out{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
  // The window reports where it stands on the visible part; adding the scroll offset gives its
  // place on the whole surface. A window at x 10 in a container scrolled by 50 has left 60.
  // Controls whose parent is a Container skip this, as they do in the opposite direction.
  if (parentKind_ != kKindContainer) {
    const POINT offset = ContainerScrollOffset();
    out.left += offset.x;
    out.right += offset.x;
    out.top += offset.y;
    out.bottom += offset.y;
  }
  return out;
}

// Writes all four stored numbers from a pixel rectangle. It uses container_ without a test, so
// callers must have checked it.
void CPellanPanelObject::UpdateMetricPosition(const RECT& r) {
  const int metric = FormMetric();
  left_ = container_->ConvertX(kMetricPixels, metric, r.left);
  top_ = container_->ConvertY(kMetricPixels, metric, r.top);
  width_ = container_->ConvertX(kMetricPixels, metric, r.right - r.left);
  height_ = container_->ConvertY(kMetricPixels, metric, r.bottom - r.top);
}

bool CPellanPanelObject::StoredRectMatches() {
  const int metric = FormMetric();
  // The extent too: a default size puts only the pixel rectangle down.
  auto pixels = [](double value) { return static_cast<int>(value); };
  // Width and height are cut to whole pixels before comparing because the Width and Height setters
  // cut them the same way: a width that converts to 80.6 pixels was stored as 80 and still counts
  // as equal.
  return container_->ConvertX(metric, kMetricPixels, left_) == pixelRect_.left &&
         container_->ConvertY(metric, kMetricPixels, top_) == pixelRect_.top &&
         pixels(container_->ConvertX(metric, kMetricPixels, width_)) == pixelRect_.right - pixelRect_.left &&
         pixels(container_->ConvertY(metric, kMetricPixels, height_)) == pixelRect_.bottom - pixelRect_.top;
}

// Brings the stored numbers into step with the window, which may have been moved or sized without
// the property methods. The getters call it first, so reading a position can change the stored
// values.
void CPellanPanelObject::RefreshMetricPosition() {
  if (!container_) return;
  const RECT now = ComputeRect();
  // The unit of measure and character size are part of the check: if the form's unit or font size
  // changes, the same pixels stand for other numbers and the earlier result no longer counts.
  const PositionCheck check{pixelRect_, left_, top_, FormMetric(), container_->CharUnitWidth(),
                            container_->CharUnitHeight()};
  if (SameRect(now, pixelRect_)) {
    // What was found to agree last time still agrees: nothing to convert.
    if (verified_ && verifiedCheck_ == check) return;
    if (StoredRectMatches()) {
      verified_ = true;
      verifiedCheck_ = check;
      return;
    }
  }
  // Either the window has moved or the numbers no longer convert to the same pixels. The window
  // wins, and the numbers are computed again from it.
  pixelRect_ = now;
  UpdateMetricPosition(now);
  verified_ = true;
  verifiedCheck_ = {pixelRect_, left_, top_, check.metric, check.charWidth, check.charHeight};
}

// Turns the stored rectangle into window coordinates by taking the scroll offset off again: left
// 60 in a container scrolled by 50 places the window at x 10. The stored rectangle itself is left
// unchanged.
void CPellanPanelObject::MoveWindowToPixelRect() {
  HWND own = WindowHandle();
  if (!own) return;
  RECT r = pixelRect_;
  if (parentKind_ != kKindContainer) {
    const POINT offset = ContainerScrollOffset();
    r.left -= offset.x;
    r.right -= offset.x;
    r.top -= offset.y;
    r.bottom -= offset.y;
  }
  PlaceOwnWindow(own, r);
}

void CPellanPanelObject::PlaceOwnWindow(HWND own, const RECT& r) {
  SetWindowPos(own, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Getter and setter in one: with set false, value is ignored. A set without a container changes
// nothing and returns the old number.
double CPellanPanelObject::Left(double value, bool set) {
  RefreshMetricPosition();
  if (!set || !container_) return left_;
  left_ = value;
  const int x = static_cast<int>(container_->ConvertX(FormMetric(), kMetricPixels, value));
  // The width is taken before the left edge changes, so the control moves and keeps its size:
  // edges 10 and 110 with a new left of 30 become 30 and 130.
  const int w = pixelRect_.right - pixelRect_.left;
  pixelRect_.left = x;
  pixelRect_.right = x + w;
  if (WindowHandle()) {
    MoveWindowToPixelRect();
    Designer().ControlChanged(this);
  }
  Designer().NoteChangedControl(this);
  return left_;
}

double CPellanPanelObject::Top(double value, bool set) {
  RefreshMetricPosition();
  if (!set || !container_) return top_;
  top_ = value;
  const int y = static_cast<int>(container_->ConvertY(FormMetric(), kMetricPixels, value));
  const int h = pixelRect_.bottom - pixelRect_.top;
  pixelRect_.top = y;
  pixelRect_.bottom = y + h;
  if (WindowHandle()) {
    MoveWindowToPixelRect();
    Designer().ControlChanged(this);
  }
  Designer().NoteChangedControl(this);
  return top_;
}

double CPellanPanelObject::Width(double value, bool set) {
  RefreshMetricPosition();
  if (!set || !container_) return width_;
  // In a built application -1 is a negative width like any other.
  if (value == -1 && !RunningAsRuntime()) {
    // Outside a built application -1 means that no width is set: the flag goes, while the current
    // width and the window stay as they are.
    SetState(kStateWidthSet, false);
    return width_;
  }
  if (value < 0) {
    // A running form raises an error for a negative size; at design time the value becomes 0
    // instead.
    if (FormIsRunning()) ThrowRuntimeError(kErrorValueOutOfRange);
    value = 0;
  }
  // Set even when the width does not change, since giving the present width still counts as
  // setting one.
  SetState(kStateWidthSet, true);
  if (value != width_) {
    width_ = value;
    pixelRect_.right = pixelRect_.left + static_cast<int>(container_->ConvertX(FormMetric(), kMetricPixels, value));
    MoveWindowToPixelRect();
    Designer().ControlChanged(this);
    Designer().NoteChangedControl(this);
  }
  return width_;
}

double CPellanPanelObject::Height(double value, bool set) {
  RefreshMetricPosition();
  if (!set || !container_) return height_;
  if (value < 0) {
    if (FormIsRunning()) ThrowRuntimeError(kErrorValueOutOfRange);
    value = 0;
  }
  if (value != height_) {
    height_ = value;
    pixelRect_.bottom = pixelRect_.top + static_cast<int>(container_->ConvertY(FormMetric(), kMetricPixels, value));
    MoveWindowToPixelRect();
    if (HWND own = WindowHandle()) InvalidateRect(own, nullptr, 1);
    Designer().ControlChanged(this);
    Designer().NoteChangedControl(this);
  }
  return height_;
}

// Eight character units wide and one high. Only the pixel rectangle is written; the numbers in the
// form's unit follow at the next RefreshMetricPosition, where StoredRectMatches sees the
// difference in size.
void CPellanPanelObject::SetDefaultSize() {
  if (!container_) return;
  pixelRect_.right = pixelRect_.left + 8 * container_->CharUnitWidth();
  pixelRect_.bottom = pixelRect_.top + 1 * container_->CharUnitHeight();
}

void CPellanPanelObject::SetInitialRect(const RECT& rect) {
  // A line may be flat in one direction, so it is empty only when both extents are zero. Other
  // kinds are empty as soon as one extent is zero or negative.
  const bool empty = kind_ == kKindLine ? (rect.left == rect.right && rect.top == rect.bottom)
                                        : (rect.right <= rect.left || rect.bottom <= rect.top);
  if (!empty) {
    pixelRect_ = rect;
  } else {
    // The corner is kept and the size replaced: with character units of 8 by 16 pixels, an empty
    // rectangle at 10,10 becomes 10,10,74,26.
    pixelRect_ = {rect.left, rect.top, rect.left, rect.top};
    SetDefaultSize();
  }
  // An automatic height, in character units, overrides the bottom edge even when the caller gave a
  // full rectangle.
  if (autoHeight_ != 0 && container_)
    pixelRect_.bottom =
        pixelRect_.top + static_cast<int>(container_->ConvertY(kMetricChars, kMetricPixels, autoHeight_));
}

// Changes the stored rectangle in place to window coordinates for creation. CreateWindowIfNeeded
// adds the offset back afterwards; calling this twice without that would shift the control twice.
void CPellanPanelObject::ApplyContainerOffset() {
  if (parentKind_ == kKindContainer) return;
  const POINT offset = ContainerScrollOffset();
  pixelRect_.left -= offset.x;
  pixelRect_.right -= offset.x;
  pixelRect_.top -= offset.y;
  pixelRect_.bottom -= offset.y;
}

// Uses the screen's pixels per inch and no container, so it works before the control has one.
// Width and height are converted as differences, apart from the corner.
void CPellanPanelObject::TwipsRectToPixels(const RECT& twips, int* left, int* top, int* width, int* height) {
  const int32_t dx = ScreenPixelsPerInchX(), dy = ScreenPixelsPerInchY();
  *left = MetricToPixels(twips.left, kMetricTwips, dx, 0);
  *top = MetricToPixels(twips.top, kMetricTwips, dy, 0);
  *width = MetricToPixels(twips.right - twips.left, kMetricTwips, dx, 0);
  *height = MetricToPixels(twips.bottom - twips.top, kMetricTwips, dy, 0);
}

void CPellanPanelObject::TwipsRectToCharUnits(const RECT& twips, double* left, double* top, double* width,
                                              double* height) {
  int l = 0, t = 0, w = 0, h = 0;
  TwipsRectToPixels(twips, &l, &t, &w, &h);
  // Falls back to 1 when there is no container or no character size, which avoids a division by
  // zero and gives plain pixels. With a unit of 8, a width of 96 pixels gives 12.
  const double cw = container_ && container_->CharUnitWidth() > 0 ? container_->CharUnitWidth() : 1;
  const double ch = container_ && container_->CharUnitHeight() > 0 ? container_->CharUnitHeight() : 1;
  *left = l / cw;
  *top = t / ch;
  *width = w / cw;
  *height = h / ch;
}

void CPellanPanelObject::ScaleTwipsRect() {
  if (!container_ || FormMetric() != kMetricTwips) return;
  // A probe of the container's conversion: only if 100 pixels come back as 100 twips is the
  // rectangle multiplied by ten, so 5,2,15,4 becomes 50,20,150,40. Otherwise it is left as it is.
  if (container_->ConvertX(kMetricPixels, kMetricTwips, 100) != 100) return;
  pixelRect_ = {pixelRect_.left * 10, pixelRect_.top * 10, pixelRect_.right * 10, pixelRect_.bottom * 10};
}

// ---- anchor ----

uint32_t CPellanPanelObject::Anchor(uint32_t value, bool set) {
  if (!set) return anchor_;
  const bool wasAnchored = anchor_ != kAnchorNone;
  // Only a change between no anchor and some anchor counts. Going from top to left, or setting the
  // same anchor again, leaves the count alone.
  if (wasAnchored != (value != kAnchorNone)) {
    if (value != kAnchorNone) ++AnchoredControls();
    else --AnchoredControls();
  }
  anchor_ = value;
  HWND own = WindowHandle();
  CWnd* containerWindow = container_ ? container_->ContainerWindow() : nullptr;
  if (own && containerWindow && containerWindow->hwnd) {
    RECT client;
    GetClientRect(containerWindow->hwnd, &client);
    // Places this control against the whole client area. What it takes off the local rectangle is
    // discarded; the layout shared with the other controls comes from NotifyContainerSize.
    ApplyAnchor(0, &client);
    // Only an anchor that is or was set moves the others: each new window
    // sets its anchor again, and a form of many controls would otherwise
    // lay them all out (and tell them all) at every one.
    if (wasAnchored || anchor_ != kAnchorNone) NotifyContainerSize();
  }
  return anchor_;
}

// Has the container lay out its children at its present client size, then tells the object's
// members that something changed. It does nothing while the container has no window.
void CPellanPanelObject::NotifyContainerSize() {
  CWnd* containerWindow = container_ ? container_->ContainerWindow() : nullptr;
  if (!containerWindow || !containerWindow->hwnd) return;
  RECT client;
  GetClientRect(containerWindow->hwnd, &client);
  container_->SizeChanged(0, client.right - client.left, client.bottom - client.top);
  if (IBDispatch* members = GetMemberContainer(object_)) {
    try {
      members->NotifyChanged();
    } catch (const RuntimeError&) {
      // A layout notice that fails changes nothing of the layout.
    }
  }
}

// Places the control in the area still free and takes its share off, so the order of calls decides
// who gets which edge. In an area 0,0,400,300 a control 30 high anchored at the bottom gets
// 0,270,400,300 and leaves 0,0,400,270. Size types other than 0 and 2 lay nothing out.
void CPellanPanelObject::ApplyAnchor(int sizeType, RECT* remaining) {
  if (anchor_ == kAnchorNone || (sizeType != 0 && sizeType != 2) || !remaining) return;
  RECT r = ComputeRect();
  const int w = r.right - r.left, h = r.bottom - r.top;
  switch (anchor_) {
    case kAnchorBottom: r = {remaining->left, remaining->bottom - h, remaining->right, remaining->bottom}; break;
    case kAnchorTop: r = {remaining->left, remaining->top, remaining->right, remaining->top + h}; break;
    case kAnchorLeft: r = {remaining->left, remaining->top, remaining->left + w, remaining->bottom}; break;
    case kAnchorRight: r = {remaining->right - w, remaining->top, remaining->right, remaining->bottom}; break;
    default: r = *remaining; break;
  }
  pixelRect_ = r;
  MoveWindowToPixelRect();
  if (container_) UpdateMetricPosition(r);
  switch (anchor_) {
    case kAnchorBottom: remaining->bottom = r.top; break;
    case kAnchorTop: remaining->top = r.bottom; break;
    case kAnchorLeft: remaining->left = r.right; break;
    case kAnchorRight: remaining->right = r.left; break;
    // Top is set to bottom, so a control laid out after a filling one finds an area of no height.
    case kAnchorFill: *remaining = {remaining->left, remaining->bottom, remaining->right, remaining->bottom}; break;
    default: break;  // 6 leaves the area to the next control
  }
  Designer().ControlChanged(this);
}

// ---- pages ----

bool CPellanPanelObject::IsOnCurrentPage() {
  const int c = container_ ? container_->PageNo() : 0;
  const int p = pageNo_;
  // Container page 0 shows every control. Otherwise a control shows on its own page, and one with
  // page 0 shows on all pages but 255: with the container on page 2, pages 0 and 2 show and page 3
  // does not.
  return c == 0 || p == c || (p == 0 && c != 255);
}

bool CPellanPanelObject::FormIsRunning() { return form_ && form_->RunMode(); }

bool CPellanPanelObject::ValidateAndCommit() { return Validate(this, nullptr) != 0; }

void CPellanPanelObject::ReleaseMemoEditor() { ValueViewerServices().ReleaseValueViewer(*this); }

int32_t CPellanPanelObject::LinkOrderCode() { return Link().IsBound() ? 0 : -1; }

// The visible flag counts only while the form runs; at design time a control marked invisible is
// still shown on its page so that it can be worked on.
bool CPellanPanelObject::ShouldShowWindow() { return IsOnCurrentPage() && (!FormIsRunning() || IsVisibleBit()); }

// ---- window life ----

bool CPellanPanelObject::CanCreateWindow() {
  if (!form_ || !container_ || ControlWindowsDeferred()) return false;
  CWnd* containerWindow = container_->ContainerWindow();
  return containerWindow && containerWindow->hwnd;
}

// Brings both style fields into line with the aggregate's border setting and returns 1 for a
// border, 0 for none. The fields alone change; a window that exists is not touched here.
uint32_t CPellanPanelObject::ApplyBorderStyleBits() {
  if (aggregate_->border) {
    exStyle |= WS_EX_CLIENTEDGE;
    style |= WS_BORDER;
    return 1;
  }
  exStyle &= ~(WS_EX_CLIENTEDGE | WS_EX_DLGMODALFRAME);
  style &= ~WS_BORDER;
  return 0;
}

// Does nothing when there is no window object, the window already exists or the container refuses
// this kind, so callers may call it freely. On success the stored state of the control is put on
// the new window.
void CPellanPanelObject::CreateWindowIfNeeded() {
  if (!window_ || window_->hwnd || !container_ || !container_->AcceptsWindowOfKind(kind_)) return;
  // While windows are deferred the control is only registered for a later update; nothing has been
  // changed at this point.
  if (ControlWindowsDeferred() && form_) {
    RegisterControlForUpdate(this);
    return;
  }
  ApplyBorderStyleBits();
  // Visibility is decided afresh in a local copy, so the control's own style field keeps its bits.
  DWORD createStyle = style & ~WS_VISIBLE;
  if (ShouldShowWindow()) createStyle |= WS_VISIBLE;
  ApplyContainerOffset();
  CWnd* parent = container_->ParentWindowFor(controlId_);
  // A copy in window coordinates, used for creation and for the frame below, since pixelRect_ gets
  // its scroll offset back in between.
  const RECT r = pixelRect_;
  std::u16string classText = className ? className : u"";
  const bool made = window_->CreateEx(exStyle, reinterpret_cast<LPCWSTR>(classText.c_str()),
                                      reinterpret_cast<LPCWSTR>(text_.c_str()), createStyle, r, parent,
                                      static_cast<UINT>(controlId_));
  // The rectangle is kept in the container's scrolled coordinates again.
  if (parentKind_ != kKindContainer) {
    const POINT offset = ContainerScrollOffset();
    pixelRect_ = {r.left + offset.x, r.top + offset.y, r.right + offset.x, r.bottom + offset.y};
  }
  // Raised after the rectangle has been restored, so a failed creation does not leave pixelRect_
  // shifted by the scroll offset.
  if (!made || !window_->hwnd) ThrowRuntimeError(kErrorControlNotCreated);
  SetWndSupports(window_, this);
  if (object_) SetWndObject(window_, object_);
  SubclassControlWindow(this);
  if (CFont* font = GetFont()) window_->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font->GetSafeHandle()), 0);
  // A framed control, and every Container, has its frame computed again.
  if (style & WS_BORDER || exStyle & WS_EX_CLIENTEDGE || kind_ == kKindContainer) {
    const int w = r.right - r.left, h = r.bottom - r.top;
    // Windows recomputes the frame when the size changes, so the window is made one pixel wider
    // and then set back to its real size.
    SetWindowPos(window_->hwnd, nullptr, 0, 0, w + 1, h, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(window_->hwnd, nullptr, 0, 0, w, h, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  EnableWindow(window_->hwnd, IsEnabledBit());
  ApplyZOrder();
  // Children need this window as their parent, so theirs are created only once it exists.
  if (IControlContainer* inner = ContainerOf(this)) inner->CreateChildWindows();
  ApplyBorderStyleBits();
  savedValue_.Release();
  // Takes a copy of the value as it stands when the window appears, replacing the one saved
  // before.
  savedValue_.MakeOwnedCopy(value_);
  // Sets the present anchor again. The number does not change, so neither does the count, but the
  // control now has a window that can be placed.
  Anchor(Anchor(0, false), true);
  if (ControlAllowsDrop(*this)) SetControlAllowDrop(*this, true);  // a new window takes drops again
  AfterWindowCreated();
}

// Children go first, then queued messages are dropped and the subclassing is undone while the
// handle is still valid. The window object stays, so CreateWindowIfNeeded can use it again.
// Returns 0 if there was no window.
int CPellanPanelObject::DestroyControlWindow() {
  HWND own = WindowHandle();
  if (!own) return 0;
  if (IControlContainer* inner = ContainerOf(this)) inner->DestroyChildWindows();
  RemoveQueuedMessages(own);
  UnsubclassControlWindow(this);
  window_->DestroyWindow();
  return 1;
}

// The window goes while container_ is still set. With the pointer null afterwards, the destructor
// skips the container's list and the parent's member.
void CPellanPanelObject::DetachFromContainer() {
  DestroyControlWindow();
  container_ = nullptr;
  ForgetFormWindow();
}

void CPellanPanelObject::RecreateWindow() {
  if (!form_) {
    if (!WindowHandle()) return;
    // Read through the getters so that they reflect where the window stands now, then written back
    // to move the new window there.
    const double top = Top(0, false), left = Left(0, false);
    DestroyControlWindow();
    CreateWindowIfNeeded();
    Top(top, true);
    Left(left, true);
    Designer().ControlChanged(this);
    return;
  }
  if (ControlWindowsDeferred()) {
    RegisterControlForUpdate(this);
    return;
  }
  bool hadFocus = false;
  if (HWND own = WindowHandle()) {
    // The position must be taken before the window is destroyed; without a window ComputeRect can
    // only return the stored rectangle.
    pixelRect_ = ComputeRect();
    HWND focus = GetFocus();
    // Focus may sit in a child, such as an edit inside the control, so children count too. The new
    // window gets it back as a whole.
    hadFocus = focus && (focus == own || IsChild(own, focus));
    DestroyControlWindow();
  }
  CreateWindowIfNeeded();
  if (hadFocus && WindowHandle()) SetFocus(WindowHandle());
  Designer().ControlChanged(this);
}

void CPellanPanelObject::ApplyZOrder() {
  HWND own = WindowHandle();
  if (!own || !container_) return;
  // Later controls in the list lie in front of earlier ones. If the next one has no window yet, as
  // when windows are created in list order, this one goes on top and the next is placed above it
  // in its turn.
  CPellanPanelObject* next = container_->ControlAt(index_ + 1);
  if (next && next != this && next->WindowHandle()) {
    // Directly behind the control that follows in the list.
    SetWindowPos(own, next->WindowHandle(), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  } else {
    SetWindowPos(own, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    Designer().ReorderSelection(this);
  }
}

// More than a getter: for a control with an unresolved link it stops the running program, destroys
// the control's window and returns null. An exception other than the one caught passes on, and the
// window then stays.
CWnd* CPellanPanelObject::GetFocusWindow() {
  if (!unresolvedLink) return window_;
  try {
    AbortExecution();
  } catch (const CEndPromptException&) {
    // No program is suspended: nothing to stop.
  }
  // Only the window goes: the form's list still holds the window object.
  DestroyControlWindow();
  return nullptr;
}

// ---- name ----

int32_t CPellanPanelObject::GetNameId() {
  // A negative id means that the name has not been settled. The first call settles it and stores
  // it, so later calls return at once.
  if (nameId_ >= 0) return nameId_;
  ISupports* parent = container_ ? container_->FormObjectOfContainer() : nullptr;
  int32_t id = -1;
  // A parent member that already refers to the object gives the name, so a control that has one is
  // not given a second.
  if (object_ && parent) id = FindPropertyNameOfObject(parent, object_);
  // Otherwise the default name made unique among the parent's members
  // and the container's controls.
  if (id < 0) id = GenerateComponentName(defaultName.empty() ? registerClassName : defaultName, container_, nullptr);
  SetNameId(id);
  if (parent && object_ && id >= 0) EnsureMemberRefersTo(parent, object_, static_cast<uint16_t>(id));
  return nameId_;
}

// Checks a new name and moves the parent's member to it. Returns 0 if the name is the current one
// apart from case, with nameId untouched, and 1 after a change, with the new id in nameId. A name
// that is too long or no identifier raises an error before anything changes.
int CPellanPanelObject::ValidateComponentName(std::u16string_view name, ISupports* parent, ISupports* control,
                                              int32_t* nameId) {
  if (name.size() > kMaxComponentName) ThrowRuntimeError(kErrorBadName, name);
  const std::u16string text(name);
  if (!IsIdentifier(text.c_str())) ThrowRuntimeError(kErrorBadName, name);
  CVar current;
  current.MakeEmpty();
  if (control && GetMemberByName(control, u"name", current) && current.type == kTypeString) {
    // Copied into a string of its own because the view points into the cell released on the next
    // line.
    std::u16string old(current.View().substr(0, kMaxComponentName));
    current.Release();
    if (UpperText(old) == UpperText(name)) return 0;
  } else {
    current.Release();
  }
  const int32_t oldId = *nameId;
  *nameId = InternNameString(UpperText(name));
  if (parent && control) EnsureMemberRefersTo(parent, control, static_cast<uint16_t>(*nameId));
  // The old member is cleared after the new one is linked, and only if the id differs; with equal
  // ids this would wipe the link just made.
  if (oldId > 0 && oldId != *nameId && parent) {
    IBDispatch* members = GetMemberContainer(parent);
    uint32_t memberId = 0;
    if (members && members->FindMember(static_cast<uint16_t>(oldId), &memberId, 0))
      if (auto* bag = QueryAs<IBDispatchBag>(parent, kIidDispatchBag)) bag->ClearDynamicValue(memberId);
  }
  CDefWind::ControlNamesChanged();
  return 1;
}

// ---- text and fonts ----

void CPellanPanelObject::SetText(std::u16string_view text) {
  text_.assign(text);
  if (HWND own = WindowHandle()) {
    SetWindowTextW(own, reinterpret_cast<LPCWSTR>(text_.c_str()));
    InvalidateRect(own, nullptr, 1);
  }
}

// Sets the text from the cell if asked, then in either case replaces the cell's content with the
// control's present text. The cell must therefore be read before it is released.
void CPellanPanelObject::TextProperty(CVar& cell, bool set) {
  if (set) {
    std::u16string text = ValueText(cell);
    // ValueDisplayLength counts one more than the characters, so one is taken off: a string of 5
    // gives 6 and a limit of 5. A value with no known length is limited to 255.
    const size_t most = ValueDisplayLength(cell) - 1;
    if (text.size() > most) text.resize(most);
    SetText(text);
    Designer().ControlChanged(this);
  }
  cell.Release();
  cell.MakeEmpty();
  cell.SetString(std::u16string_view(text_));
}

void CPellanPanelObject::ValueProperty(CVar& cell, bool) {
  cell.Release();
  cell.MakeEmpty();
  cell.SetString(std::u16string_view(u"VALUE"));
}

// Gets the font through the object attached to the window object, so it can answer before the real
// window exists. Null if there is no window object or no font attached.
CFont* CPellanPanelObject::GetFont() {
  if (!window_) return nullptr;
  auto* font = QueryAs<IDbFont>(GetWndAttachment(window_), kIidFont);
  return font ? font->RealizeFont() : nullptr;
}

// A null font means the control's own. The last argument asks for an immediate redraw, unlike the
// same message at creation, where it is 0.
void CPellanPanelObject::ApplyFont(CFont* font) {
  if (!font) font = GetFont();
  if (font && WindowHandle()) window_->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font->GetSafeHandle()), 1);
}

// ---- others ----

bool CPellanPanelObject::CannotTakeFocus() const {
  // The first test is a range, so it depends on the order of the kind constants: a kind inserted
  // between those two would lose focus as well.
  return (kind_ >= kKindTextLabel && kind_ <= kKindText) || kind_ == kKindShape || kind_ == kKindContainer;
}

void CPellanPanelObject::TakeCurrentPage() {
  // A tab box gets page 0 and so shows on all the form's ordinary pages. Without a container the
  // page is 1, and page 1 is not marked as changed below.
  pageNo_ = kind_ == kKindTabBox ? 0 : (container_ ? container_->PageNo() : 1);
  if (pageNo_ == 1 || !object_) return;
  // The page is written with the design: the member counts as changed.
  constexpr uint32_t kPageNoMember = 238;
  if (auto* properties = QueryAs<IProperties>(object_, kIidProperties)) properties->SetMemberChanged(kPageNoMember, 1);
}

void CPellanPanelObject::PublishInObject(ISupports* object) {
  if (nameId_ > 0 && object && object_) EnsureMemberRefersTo(object, object_, static_cast<uint16_t>(nameId_));
}

// Keeps form, control and language object alive across code that may close the form. Each call
// needs one matching ReleaseHeldControl.
void CPellanPanelObject::HoldControl() {
  if (form_) form_->Hold();
  AddRef();
  if (object_) object_->AddRef();
}

void CPellanPanelObject::ReleaseHeldControl() {
  if (object_) object_->Release();
  // Release may delete this control, so the form pointer is saved first and no member is read
  // after that call.
  CDefWind* form = form_;
  Release();
  if (form) form->LetGo();
}

// Returns 1 if a cursor was set and 0 if the choice is left to the caller. Rectangles and images
// get the arrow when they have no pointer of their own.
int CPellanPanelObject::ApplyMousePointer() {
  if (mouseCursor) {
    SetCursor(mouseCursor);
    return 1;
  }
  if (kind_ != kKindRectangle && kind_ != kKindImage) return 0;
  SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW)));
  return 1;
}

bool CPellanPanelObject::MatchesKeywordAbbrev(std::u16string_view word, std::u16string_view keyword) {
  // At least four letters are compared: a five-letter word must match the keyword's first five,
  // while a three-letter word matches only a keyword of the same three letters.
  const size_t n = std::max<size_t>(4, word.size());
  return UpperText(word.substr(0, n)) == UpperText(keyword.substr(0, n));
}

COLORREF CPellanPanelObject::PickDisabledTextColor(COLORREF background, COLORREF fallback) {
  const COLORREF grey = GetSysColor(COLOR_GRAYTEXT);
  // Grey text on a background of the same grey could not be read, so the button shadow is tried
  // next and the caller's fallback last.
  if (grey != background) return grey;
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  return shadow != background ? shadow : fallback;
}

std::u16string CPellanPanelObject::RgbText(COLORREF color) {
  // A COLORREF holds red in its lowest byte, then green, then blue: 0xFF8040 gives 64,128,255.
  const std::string text = std::to_string(color & 0xFF) + "," + std::to_string((color >> 8) & 0xFF) + "," +
                           std::to_string((color >> 16) & 0xFF);
  return std::u16string(text.begin(), text.end());
}

std::u16string CPellanPanelObject::ColorTripleText(std::u16string_view colorText) {
  if (colorText.empty()) return u"-1,-1,-1";
  // A color text that cannot be parsed counts as 0 and gives 0,0,0, unlike an empty one, which
  // gives -1 three times.
  return RgbText(ParseColorName(colorText, true).value_or(0));
}

// The length of the value as text plus one. A string object without an inner string falls through
// to the later tests, and values that are neither strings nor character fields give 256.
uint32_t CPellanPanelObject::ValueDisplayLength(const VarType& value) {
  if (value.type == kTypeStringObject)
    if (auto* inner = QueryAs<IInnerValueCell>(value.Ptr<ISupports>(0), kIidInnerString))
      return AsCVar(inner->InnerCell())->StrLen() + 1;
  if (value.type == kTypeString) return value.Len() + 1;
  if (value.IsField() && value.Is(kFlagCharacter)) return value.FieldWidth() + 1u;
  return 256;
}

COLORREF CPellanPanelObject::GetBackgroundColor() {
  // The button face color is the starting value and is what an empty colorNormal returns.
  uint32_t foreground = 0, background = GetSysColor(COLOR_BTNFACE);
  if (!colorNormal.empty()) ParseColorPair(colorNormal, foreground, background);
  return background;
}

void CPellanPanelObject::SyncVisibility(bool visible) {
  if (HWND own = WindowHandle()) {
    // Hiding keeps the window, and SW_SHOWNA shows it without activating it. If there is no window
    // yet, one is created for showing, while hiding needs nothing.
    ShowWindow(own, visible ? SW_SHOWNA : SW_HIDE);
  } else if (visible) {
    CreateWindowIfNeeded();
  }
}

bool CPellanPanelObject::HasAnchorTag(std::u16string_view text) {
  // Looks for an opening angle bracket, then optional spaces, then the letter a in either case. A
  // closing tag does not match, because its slash comes before the letter.
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != u'<') continue;
    size_t j = i + 1;
    while (j < text.size() && text[j] == u' ') ++j;
    if (j < text.size() && (text[j] == u'A' || text[j] == u'a')) return true;
  }
  return false;
}

// A missing value, logical false, a string of length zero and the null types count as blank. A
// string of spaces does not, as its length is not zero, and neither does the number 0.
bool CPellanPanelObject::ValueIsBlankOrFalse(const VarType* value) {
  if (!value) return true;
  if (value->type == kTypeLogical) return value->w[0] == 0;
  if (value->type == kTypeString) return value->Len() == 0;
  return value->type == kTypeNull || (value->type >= kTypeNullInteger && value->type <= kTypeNullObject);
}

}  // namespace vorn
