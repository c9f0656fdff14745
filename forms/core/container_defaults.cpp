// The common behaviour of the container operations that every holder of
// controls shares (slots 18, 22 and 42 to 53 of IControlContainer).
#include <vector>

#include "forms/core/control_base.h"
#include "engine/interp/error_numbers.h"
#include "engine/interp/errors.h"
#include "engine/objects/events.h"
#include "engine/objects/property_bag.h"
#include "forms/core/metrics.h"
#include "forms/core/container_interface.h"
#include "host/framework/wnd.h"
#include "host/os/controls.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"

namespace vorn {

namespace {

// Goes to a grid or browse window right before that window is destroyed, while it can still take a
// message.
constexpr UINT kMessageGridLeaves = 0x13FB;
constexpr UINT kMessageCloseDropDown = 0x13FA;

// The container a control holds, when it holds controls.
IControlContainer* InnerContainer(CPellanPanelObject* control) {
  return control ? ContainerOf(control) : nullptr;
}

// Searches by address and compares no names; -1 also stands for a control that lies in another
// container.
int IndexIn(IControlContainer* container, CPellanPanelObject* control) {
  for (int i = 0, n = container->ControlCount(); i < n; ++i)
    if (container->ControlAt(i) == control) return i;
  return -1;
}

// The window that holds the controls, null when it has none.
HWND OwnerHandle(IControlContainer* container) {
  CWnd* owner = container->ContainerWindow();
  // A handle can outlive its window, so IsWindow is asked as well before the handle is passed on.
  return owner && owner->hwnd && IsWindow(owner->hwnd) ? owner->hwnd : nullptr;
}

// An event handler closed the window that holds the controls.
void RequireOwnerWindow(IControlContainer* container, HWND before) {
  // Without a window before the event there is nothing to compare, so a container not yet shown
  // passes. A window made anew by the handler counts as gone too, because its handle differs.
  if (before && OwnerHandle(container) != before) ThrowRuntimeError(kErrorWindowGone);
}

// A control that an onDesignOpen handler made is the design's own: its
// member in the owner's object is marked (flag 0x80, word 4), so that the
// design source does not write it as a member of its own.
void MarkMadeAtDesignOpen(ISupports* owner, int32_t nameId) {
  // A negative number means no name. It must be stopped here, because the cast to uint16_t below
  // would turn -1 into 65535.
  IBDispatch* members = owner && nameId >= 0 ? GetMemberContainer(owner) : nullptr;
  auto* bag = members ? QueryAs<IBDispatchBag>(owner, kIidDispatchBag) : nullptr;
  uint32_t id = 0;
  if (!bag || members->IsReleased() || !members->FindMember(static_cast<uint16_t>(nameId), &id, 0)) return;
  bag->SetDynamicFlags(id, bag->GetDynamicFlags(id) | 0x80);
  bag->SetDynamicWord(id, kAttrNotSaved);
}

}  // namespace

// Answers the count after a move and count - 1 when nothing moved, so a caller tells the two apart
// by the number alone. An empty list gives -1.
int MoveControlInList(std::vector<CPellanPanelObject*>& list, int from, int to, bool formHasWindow) {
  const int last = static_cast<int>(list.size()) - 1;
  if (from < 0 || to < 0 || from == to || from > last || to > last) return last;
  CPellanPanelObject* moving = list[static_cast<size_t>(from)];
  // These two kinds are redrawn because their place in the list is about to change.
  if ((moving->Kind() == kKindLine || moving->Kind() == kKindShape) && formHasWindow && moving->WindowHandle())
    InvalidateRect(moving->WindowHandle(), nullptr, 1);
  // The entry is inserted first and its old copy erased after, so the old position shifts by one
  // when the entry moves up. In A B C D, moving 0 to 2 inserts at 3 (A B C A D) and erases 0,
  // which gives B C A D. Moving 3 to 1 inserts at 1 (A D B C D) and erases 4, which gives A D B C.
  list.insert(list.begin() + (to > from ? to + 1 : to), moving);
  list.erase(list.begin() + (to > from ? from : from + 1));
  // The controls keep their own index, so the whole list is numbered again to match the new order.
  for (int i = 0; i <= last; ++i) list[static_cast<size_t>(i)]->SetIndex(i);
  return last + 1;
}

int CloseDropDownsIn(IControlContainer* container) {
  for (int i = 0, n = container->ControlCount(); i < n; ++i) {
    CPellanPanelObject* child = container->ControlAt(i);
    HWND hwnd = child ? child->WindowHandle() : nullptr;
    // A null entry is mapped to kKindNone and falls to the default branch.
    switch (child ? child->Kind() : kKindNone) {
      case kKindComboBox:
        if (hwnd) SendMessageW(hwnd, CB_SHOWDROPDOWN, 0, 0);
        break;
      case kKindGrid:
        if (hwnd) SendMessageW(hwnd, kMessageCloseDropDown, 0, 0);
        break;
      case kKindNoteBook:
      case kKindContainer:
        // Inner containers answer through their own CloseDropDowns, so nested ones are reached by
        // recursion.
        if (IControlContainer* inner = ContainerOf(child)) inner->CloseDropDowns();
        break;
      default: break;
    }
  }
  return 0;
}

CPellanPanelObject* IControlContainer::PreviousControl(CPellanPanelObject* control) {
  // A control without a window has no predecessor here, even when it is in the list.
  if (!control || !control->WindowHandle()) return nullptr;
  const int index = IndexIn(this, control);
  if (index < 0) return nullptr;
  // Before the first child comes the owner itself, when the owner is a control; a form that is no
  // control gives null.
  if (index == 0) return ControlOfObject(FormObject());
  CPellanPanelObject* before = ControlAt(index - 1);
  // Stepping back into a container lands on its last child. If B holds B1 and B2, the control
  // before C is B2, not B.
  if (IControlContainer* inner = InnerContainer(before); inner && inner->ControlCount() > 0)
    return inner->ControlAt(inner->ControlCount() - 1);
  return before;
}

CPellanPanelObject* IControlContainer::NextControl(CPellanPanelObject* control) {
  // Children come directly after their holder, so the walk goes down before it goes on: A, B, B1,
  // B2, C.
  if (IControlContainer* inner = InnerContainer(control); inner && inner->ControlCount() > 0)
    return inner->ControlAt(0);
  IControlContainer* container = this;
  CPellanPanelObject* current = control;
  for (;;) {
    const int index = IndexIn(container, current);
    if (index >= 0 && index + 1 < container->ControlCount()) return container->ControlAt(index + 1);
    // At the end of this container: on after the control that owns it.
    CPellanPanelObject* owner = ControlOfObject(container->FormObject());
    // The walk ends at an owner that is no control or lies in no container. The test against
    // current stops an endless loop when an owner answers itself.
    if (!owner || !owner->Container() || owner == current) return nullptr;
    current = owner;
    container = owner->Container();
  }
}

void IControlContainer::DestroyChildWindows() {
  for (int i = 0, n = ControlCount(); i < n; ++i) {
    CPellanPanelObject* child = ControlAt(i);
    if (!child) continue;
    // The message has to precede DestroyControlWindow, since afterwards there is no handle to send
    // it to.
    if ((child->Kind() == kKindGrid || child->Kind() == kKindBrowse) && child->WindowHandle())
      SendMessageW(child->WindowHandle(), kMessageGridLeaves, 0, 0);
    child->DestroyControlWindow();
  }
}

void IControlContainer::SizeChanged(int sizeType, int width, int height) {
  LayOutAnchoredControls(this, sizeType, RECT{0, 0, width, height}, width, height);
}

void LayOutAnchoredControls(IControlContainer* container, int sizeType, RECT remaining, int width, int height) {
  // Only an anchored child moves here: without one the layout passes are
  // skipped, since opening a form of many controls would lay them all out
  // again at each one's window.
  if (AnyControlAnchored()) {
    // Children of the second pass are set aside until the first pass is over, because they divide
    // what it leaves of the rectangle. They are told how many they are, so each can work out its
    // share.
    std::vector<ISizeNotify*> second;
    for (int i = 0, n = container->ControlCount(); i < n; ++i) {
      CPellanPanelObject* child = container->ControlAt(i);
      auto* notify = child && child->WindowHandle() ? QueryAs<ISizeNotify>(child, kIidSizeNotify) : nullptr;
      if (!notify) continue;
      if (notify->WantsSecondPass())
        second.push_back(notify);
      else
        notify->OnParentSize(sizeType, &remaining);
    }
    for (ISizeNotify* notify : second) notify->SecondPass(&remaining, static_cast<int>(second.size()));
  }
  // Every child hears of the new size once the anchored ones have moved.
  for (int i = 0, n = container->ControlCount(); i < n; ++i) {
    CPellanPanelObject* child = container->ControlAt(i);
    if (auto* notify = child && child->WindowHandle() ? QueryAs<ISizeNotify>(child, kIidSizeNotify) : nullptr)
      notify->NotifySizeChanged(sizeType, width, height);
  }
}

double IControlContainer::ConvertX(int fromMetric, int toMetric, double value) {
  // Equal metrics skip the trip through twips, so the value comes back exactly as given.
  if (fromMetric == toMetric) return value;
  return ConvertThroughTwips(fromMetric, toMetric, value, CharUnitWidth(), ScreenPixelsPerInchX());
}

double IControlContainer::ConvertY(int fromMetric, int toMetric, double value) {
  if (fromMetric == toMetric) return value;
  return ConvertThroughTwips(fromMetric, toMetric, value, CharUnitHeight(), ScreenPixelsPerInchY());
}

void IControlContainer::DesignOpenControl(ISupports* object) {
  // The count is taken before the event, so that whatever the handler adds is found at the indexes
  // from here on.
  const int before = ControlCount();
  const HWND owner = OwnerHandle(this);
  FireEvent52(object, 0);
  // Must come before the container is used again, since the handler may have closed its window.
  RequireOwnerWindow(this, owner);
  // The count is asked anew each time round, as it now includes the controls the handler made.
  for (int i = before; i < ControlCount(); ++i)
    if (CPellanPanelObject* made = ControlAt(i)) MarkMadeAtDesignOpen(FormObject(), made->NameId());
  if (IControlContainer* inner = ContainerOf(object))
    for (int i = 0, n = inner->ControlCount(); i < n; ++i)
      if (CPellanPanelObject* child = inner->ControlAt(i); child && child->LanguageObject())
        inner->DesignOpenControl(child->LanguageObject());
}

void IControlContainer::OpenControl(ISupports* object) {
  const HWND owner = OwnerHandle(this);
  FireEvent51(object);
  RequireOwnerWindow(this, owner);
  if (CPellanPanelObject* control = ControlOfObject(object)) {
    if (control->Kind() == kKindPaintBox && control->WindowHandle()) InvalidateRect(control->WindowHandle(), nullptr, 1);
    // A control whose visible bit is off may still have a window on the screen, so it is hidden
    // once its open event has run.
    if (!control->IsVisibleBit() && control->WindowHandle()) ShowWindow(control->WindowHandle(), SW_HIDE);
  }
  if (IControlContainer* inner = ContainerOf(object))
    for (int i = 0, n = inner->ControlCount(); i < n; ++i)
      if (CPellanPanelObject* child = inner->ControlAt(i); child && child->LanguageObject())
        inner->OpenControl(child->LanguageObject());
}

int IControlContainer::RepaintUnder(const RECT& rect) {
  int count = 0;
  CWnd* owner = ContainerWindow();
  for (int i = 0, n = ControlCount(); i < n; ++i) {
    CPellanPanelObject* child = ControlAt(i);
    if (!child || !child->WindowHandle() || !IsWindowVisible(child->WindowHandle())) continue;
    const int kind = child->Kind();
    // Other kinds are passed over and do not count in the result.
    if (kind != kKindText && kind != kKindImage && kind != 43 && kind != 44) continue;
    RECT r;
    GetWindowRect(child->WindowHandle(), &r);
    POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
    if (owner && owner->hwnd) MapWindowPoints(nullptr, owner->hwnd, corners, 2);
    RECT inOwner{corners[0].x, corners[0].y, corners[1].x, corners[1].y}, meet;
    if (!IntersectRect(&meet, &inOwner, &rect)) continue;
    // The overlap is moved from the owner's coordinates to the child's. A child at (10,10)-(60,30)
    // under a rect of (0,0)-(20,20) overlaps at (10,10)-(20,20) and redraws its own (0,0)-(10,10).
    OffsetRect(&meet, -inOwner.left, -inOwner.top);
    InvalidateRect(child->WindowHandle(), &meet, 1);
    ++count;
  }
  return count;
}

void IControlContainer::ArrangeZOrder() {
  const int n = ControlCount();
  HDWP batch = BeginDeferWindowPos(n + 1);
  HWND above = HWND_TOP;
  // Runs from the last control to the first and puts each window behind the one before it, so the
  // last control in the list ends on top. A null batch means that Windows could not take an entry;
  // the loop then stops and the batch is not ended.
  for (int i = n - 1; i >= 0 && batch; --i) {
    CPellanPanelObject* child = ControlAt(i);
    if (!child || !child->WindowHandle()) continue;
    UINT flags = SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE;
    // A hidden control, or one on another page, still gets its place in the order but is not shown
    // by it.
    if (child->IsVisibleBit() && child->IsOnCurrentPage()) flags |= SWP_SHOWWINDOW;
    batch = DeferWindowPos(batch, child->WindowHandle(), above, 0, 0, 0, 0, flags);
    above = child->WindowHandle();
    child->SetIndex(i);
  }
  if (batch) EndDeferWindowPos(batch);
}

void IControlContainer::TakeNewControlObject(ISupports*) {}
ISupports* IControlContainer::FormObjectOfContainer() { return FormObject(); }
int IControlContainer::ScrollCorrectionY(int) { return 0; }
int IControlContainer::ScrollCorrectionX(int) { return 0; }

}  // namespace vorn
