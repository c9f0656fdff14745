/*
 * Keeps a list of child controls and watches the window they lie in by replacing its window
 * procedure. CreateChildWindows installs the hook; DestroyChildWindows, the destructor or the
 * window's own WM_NCDESTROY takes it away. The window procedure gets just a handle, so a map
 * shared by all containers leads from the handle back to the container. The map entry, savedProc_
 * and hookedWindow_ are set and cleared together.
 */
#include "forms/core/control_container.h"

#include <unordered_map>

#include "forms/core/control_aggregate.h"
#include "forms/core/control_base.h"
#include "forms/core/control_colors.h"
#include "engine/compiler/name_table.h"
#include "engine/interp/exceptions.h"
#include "engine/objects/window_objects.h"
#include "forms/core/form_window_base.h"
#include "host/framework/wnd.h"
#include "host/os/common_controls.h"
#include "host/os/controls.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"

namespace vorn {

namespace {

constexpr UINT kMessageTabPageChanged = 2024;

std::unordered_map<HWND, CControlContainer*>& HookMap() {
  static std::unordered_map<HWND, CControlContainer*> map;
  return map;
}

}  // namespace

CControlContainer* HookedContainerOf(HWND hwnd) {
  auto it = HookMap().find(hwnd);
  return it == HookMap().end() ? nullptr : it->second;
}

// Without this the map would still lead ContainerProc to a destroyed container.
CControlContainer::~CControlContainer() { UnhookOwnerWindow(); }

CWnd* CControlContainer::ControlWindowAt(int index) {
  CPellanPanelObject* c = ControlAt(index);
  return c ? c->Window() : nullptr;
}

CPellanPanelObject* CControlContainer::ControlAt(int index) {
  return index >= 0 && index < ControlCount() ? children_[static_cast<size_t>(index)] : nullptr;
}

int CControlContainer::MoveControl(int from, int to) {
  CDefWind* form = FormWindow();
  return MoveControlInList(children_, from, to, form && form->hwnd);
}

// Takes the pointer out of the list without releasing the control; an index out of range is
// ignored.
void CControlContainer::RemoveControlAt(int index) {
  if (index >= 0 && index < ControlCount()) children_.erase(children_.begin() + index);
}

int CControlContainer::IndexOfControl(ISupports* object) {
  auto* control = QueryAs<CPellanPanelObject>(object, kIidControl);
  if (!control) return -1;
  for (int i = 0, n = ControlCount(); i < n; ++i)
    if (children_[static_cast<size_t>(i)] == control) return i;
  return -1;
}

int CControlContainer::CloseDropDowns() { return CloseDropDownsIn(this); }

bool CControlContainer::HasControlNamed(std::u16string_view name) {
  const int id = NameTableFind(name);
  // A name the table does not hold cannot belong to a child, so the list is not searched.
  if (id < 0) return false;
  for (CPellanPanelObject* child : children_)
    if (child->NameId() == id) return true;
  return false;
}

void CControlContainer::CreateChildWindows() {
  HookOwnerWindow();
  // Children may leave the list while their windows are made.
  const std::vector<CPellanPanelObject*> list = children_;
  for (CPellanPanelObject* child : list) {
    // The try lies inside the loop so that a quietly ended child does not stop the others; any
    // other error leaves the remaining children without windows.
    try {
      child->CreateWindowIfNeeded();
    } catch (const CEndIntExecException& e) {
      // An error that language code raised for this child and that already
      // went to the user: the next child is made all the same.
      if (e.code != Resumption::LeaveQuietly) throw;
    }
  }
}

void CControlContainer::DestroyChildWindows() {
  IControlContainer::DestroyChildWindows();
  UnhookOwnerWindow();
}

HBRUSH CControlContainer::ChildColors(HDC dc, CWnd* child) {
  if (!control_) return nullptr;
  for (CPellanPanelObject* c : children_)
    if (c && c->Window() == child) return ApplyChildColors(dc, c, control_->colorNormal, owner_);
  return nullptr;
}

void CControlContainer::Hold() {
  if (control_) {
    control_->AddRef();
    if (control_->LanguageObject()) control_->LanguageObject()->AddRef();
  }
  if (parent_) parent_->Hold();
}

// Undoes Hold in reverse, the outer containers first. The control's own count goes last because
// its language object is reached through it.
void CControlContainer::LetGo() {
  if (parent_) parent_->LetGo();
  if (control_) {
    if (control_->LanguageObject()) control_->LanguageObject()->Release();
    control_->Release();
  }
}

void CControlContainer::TakeNewControlObject(ISupports* object) {
  ISupports* parentObject = parent_ ? parent_->ContainerObject() : nullptr;
  if (object && parentObject && parentObject->QueryInterface(kIidSourceFileObject)) object->AddRef();
}

void CControlContainer::LetGoOfChildren() {
  // Works on a copy, since children may leave the list while they are taken down.
  const std::vector<CPellanPanelObject*> list = children_;
  for (auto it = list.rbegin(); it != list.rend(); ++it) (*it)->DestroyControlWindow();
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    CPellanPanelObject* child = *it;
    ISupports* object = child->LanguageObject();
    if (!object) {
      child->Release();
      continue;
    }
    // This extra count keeps the child alive while its language object is released, which may drop
    // the last other reference to it.
    child->AddRef();
    // With two references on the object, Release answers 1: a program still holds it, so the child
    // is detached and lives on. With one it answers 0 and the child goes at the Release below.
    if (object->Release() > 0) {
      child->Aggregate()->LetGoOfWindow();
      child->DetachFromContainer();
    }
    child->Release();
  }
  children_.clear();
}

int CControlContainer::FocusContainer() {
  if (owner_ && owner_->hwnd) SetFocus(owner_->hwnd);
  return 1;
}

ISupports* CControlContainer::FormObject() { return owner_ ? GetWndObject(owner_) : nullptr; }

void CControlContainer::HookOwnerWindow() {
  if (!owner_ || !owner_->hwnd || savedProc_) return;
  HWND hwnd = owner_->hwnd;
  // Saving ContainerProc as its own predecessor would make it call itself without end.
  if (reinterpret_cast<WNDPROC>(GetWindowLongPtrW(hwnd, GWLP_WNDPROC)) == &ContainerProc) return;
  // The entry must stand before the procedure is swapped, because ContainerProc answers 0 for a
  // window it cannot find.
  HookMap()[hwnd] = this;
  hookedWindow_ = hwnd;
  savedProc_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ContainerProc)));
}

void CControlContainer::UnhookOwnerWindow() {
  if (!savedProc_) return;
  // The old procedure is put back only while ContainerProc is still the installed one; otherwise a
  // hook set later by someone else would be cut out.
  if (IsWindow(hookedWindow_) &&
      reinterpret_cast<WNDPROC>(GetWindowLongPtrW(hookedWindow_, GWLP_WNDPROC)) == &ContainerProc)
    SetWindowLongPtrW(hookedWindow_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(savedProc_));
  savedProc_ = nullptr;
  HookMap().erase(hookedWindow_);
  hookedWindow_ = nullptr;
}

void CControlContainer::PaintControls(HDC dc) {
  if (!dc) return;
  for (CPellanPanelObject* child : children_)
    if (child && child->IsOnCurrentPage()) child->PaintInContainer(dc);
}

LRESULT CControlContainer::ContainerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  CControlContainer* container = HookedContainerOf(hwnd);
  if (!container) return 0;
  // Read up front, since handling a message can unhook the window and clear savedProc_.
  const WNDPROC saved = container->savedProc_;
  switch (message) {
    case WM_SIZE: {
      const LRESULT result = CallWindowProcW(saved, hwnd, message, wParam, lParam);
      container->SizeChanged(static_cast<int>(wParam), LOWORD(lParam), HIWORD(lParam));
      return result;
    }
    case WM_ERASEBKGND: {
      // The background is erased first; painted earlier, the controls without windows would be
      // wiped out by it.
      const LRESULT result = CallWindowProcW(saved, hwnd, message, wParam, lParam);
      container->PaintControls(reinterpret_cast<HDC>(wParam));
      return result;
    }
    case WM_NOTIFY: {
      CDefWind* form = container->FormWindow();
      // While the form is being designed, notifications stop here and do not reach the saved
      // procedure.
      if (form && !form->RunMode()) return 0;
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header && header->code == TCN_SELCHANGE) {
        // Posted rather than sent, so the tab control finishes its notification before it gets the
        // page change message.
        PostMessageW(header->hwndFrom, kMessageTabPageChanged, 0, 0);
        return 0;
      }
      return CallWindowProcW(saved, hwnd, message, wParam, lParam);
    }
    case WM_NCDESTROY: {
      const LRESULT result = CallWindowProcW(saved, hwnd, message, wParam, lParam);
      // The saved procedure may have led to the container's destruction, so the map is asked again
      // before the container is touched. The old procedure is not put back, as the window is going
      // away.
      if (HookedContainerOf(hwnd) == container) {
        container->savedProc_ = nullptr;
        HookMap().erase(hwnd);
        container->hookedWindow_ = nullptr;
      }
      return result;
    }
    default: return CallWindowProcW(saved, hwnd, message, wParam, lParam);
  }
}

}  // namespace vorn
