/*
 * Keeps every popup in a process-wide list from construction to destruction, which lets code
 * holding a bare pointer ask whether the object still exists. Opening runs the form's handler
 * first, builds a fresh Windows menu from the item tree, records the popup as the form's active
 * one and tracks the menu at a converted screen point. The destructor undoes both registrations,
 * the active one only if it still names this popup.
 */
#include "forms/menus/popup_menu.h"

#include <algorithm>
#include <vector>

#include "engine/interp/errors.h"
#include "engine/objects/auto_dispatch.h"
#include "engine/objects/class_registry.h"
#include "engine/objects/events.h"
#include "forms/core/metrics.h"
#include "forms/menus/menu_owners.h"
#include "host/framework/mdi_frame_wnd.h"
#include "host/framework/win_app.h"
#include "host/os/message_queue.h"
#include "host/os/nonclient.h"
#include "host/os/window_tree.h"

namespace vorn {

namespace {

std::vector<CPellanWinPopup*>& LivePopups() {
  static std::vector<CPellanWinPopup*> list;
  return list;
}

// The popup flags of an alignment, with the right button tracking too.
UINT TrackFlags(int32_t alignment, int32_t trackRight) {
  // Any value other than 0 and 2 falls to left alignment. Alignment 2 with tracking on gives
  // TPM_RIGHTALIGN | TPM_RIGHTBUTTON, 8 + 2 = 10.
  UINT flags = alignment == CPellanWinPopup::kAlignCentre  ? TPM_CENTERALIGN
               : alignment == CPellanWinPopup::kAlignRight ? TPM_RIGHTALIGN
                                                           : TPM_LEFTALIGN;
  if (trackRight) flags |= TPM_RIGHTBUTTON;
  return flags;
}

}  // namespace

CPellanWinPopup::CPellanWinPopup() { LivePopups().push_back(this); }

CPellanWinPopup::~CPellanWinPopup() {
  if (form) {
    FormMenus& menus = MenusOf(form);
    if (menus.activePopup == this) menus.activePopup = nullptr;
  }
  std::erase(LivePopups(), this);
}

ISupports* CPellanWinPopup::QueryInterface(int id) {
  if (id == kIidPopupMenuProps) return static_cast<IPopupMenuProps*>(this);
  return CPellanWinMenu::QueryInterface(id);
}

ISupports* CPellanWinPopup::NewDispatchObject() {
  CAutoDispatch* object = NewBuiltinObject(kClassPopup, static_cast<CSupports*>(static_cast<CPellanWinMenu*>(this)));
  return static_cast<CBDispatchBag*>(object)->Self();
}

void CPellanWinPopup::DescribeItem(std::u16string& out, int kind, const std::u16string& className) {
  if (kind == 0) out = u"parameter formObj, popupName";
  if (kind == 1) out = u"new " + className + u"(formObj, popupName)";
}

// Compares addresses only and never dereferences the argument, so a pointer to a deleted popup may
// be passed.
bool CPellanWinPopup::IsLive(const CPellanWinPopup* popup) {
  const auto& list = LivePopups();
  return std::find(list.begin(), list.end(), popup) != list.end();
}

void CPellanWinPopup::DeleteFormPopups(CDefWind* window) {
  // Works on a copy, because a release can destroy popups and erase them from the real list.
  // IsLive comes before the read of form, since an earlier release may have taken a later entry
  // along.
  const std::vector<CPellanWinPopup*> list = LivePopups();
  for (CPellanWinPopup* popup : list)
    if (IsLive(popup) && popup->form == window) popup->ReleaseMenu();
}

int CPellanWinPopup::Open() {
  if (!form) return 0;
  {
    // The handler may release the popup: both stay until it returns.
    ISupports* object = GetDispatchBag(true);
    object->AddRef();
    CSupports::AddRef();
    // An error of the handler does not keep the menu from opening: the
    // form raises it once the menu has closed.
    FireOnInitMenuKeepingError(object);
    const bool released = !IsLive(this) || GetMemberContainer(object) == nullptr ||
                          GetMemberContainer(object)->IsReleased();
    CSupports::Release();
    object->Release();
    // Dropping the two references can itself destroy this popup, hence the second IsLive. No
    // member may be read before it.
    if (released || !IsLive(this)) return 0;
  }
  // The window is kept in a local, so the steps below do not depend on the member.
  CDefWind* window = form;
  if (!window->hwnd) return 0;
  HMENU menu = CreatePopupMenu();
  BuildWindowsMenu(this, menu);
  MenusOf(window).activePopup = this;
  POINT origin{0, 0};
  ClientToScreen(window->hwnd, &origin);
  const double charSize = window->CharUnitWidth();
  const int x = MetricToPixels(left, window->Metric(), ScreenPixelsPerInchX(), charSize);
  const double charHeight = window->CharUnitHeight();
  const int y = MetricToPixels(top, window->Metric(), ScreenPixelsPerInchY(), charHeight);
  HWND owner = window->hwnd;
  // A child window hands ownership of the menu to the main frame when that has a window; the
  // position still comes from the child's client area.
  if (window->GetStyle() & WS_CHILD)
    if (CMDIFrameWnd* frame = MainFrame(); frame && frame->hwnd) owner = frame->hwnd;
  const BOOL shown = TrackPopupMenu(menu, TrackFlags(alignment, trackRight), origin.x + x, origin.y + y, 0, owner,
                                    nullptr);
  DestroyMenu(menu);
  return shown;
}

}  // namespace vorn
