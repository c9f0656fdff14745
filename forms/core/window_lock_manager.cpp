#include "forms/core/window_lock_manager.h"

#include "engine/objects/property_bag.h"
#include "engine/objects/window_objects.h"
#include "forms/core/container_interface.h"
#include "forms/core/control_base.h"
#include "forms/core/form_window_base.h"
#include "forms/services/object_faces.h"
#include "host/framework/wnd.h"

namespace vorn {

CWindowLockManager& CWindowLockManager::Instance() {
  static auto* manager = new CWindowLockManager;
  return *manager;
}

CWindowLockManager::CWindowLockManager() {
  // Deep enough for any nesting of messages seen in practice: no allocation
  // on the dispatch path.
  entries_.reserve(64);
  entries_.push_back(Entry{});
}

int CWindowLockManager::Lock(CWnd* window) {
  ISupports* part = nullptr;
  ISupports* object = window ? GetWndObject(window, part) : nullptr;
  if (!object) return 0;
  Entry entry;
  entry.window = window;
  entry.object = object;
  if (auto* lock = QueryAs<ILockObjectOverload>(part, kIidLockObjectOverload)) {
    lock->Lock();
    entry.lock = lock;
  } else {
    if (part) part->AddRef();
    object->AddRef();
    entry.part = part;
  }
  entries_.push_back(entry);
  return 1;
}

void CWindowLockManager::Unlock(CWnd* window) {
  // The null bottom entry is never popped.
  if (entries_.size() < 2 || entries_.back().window != window) return;
  const Entry entry = entries_.back();
  entries_.pop_back();
  if (entry.cleared) return;
  if (entry.lock) {
    entry.lock->Unlock();
    return;
  }
  entry.object->Release();
  if (entry.part) entry.part->Release();
}

void CWindowLockManager::ForgetWindow(CWnd* window) {
  if (!window) return;
  for (size_t i = entries_.size(); i-- > 1;) {
    Entry& entry = entries_[i];
    if (entry.window != window || entry.cleared) continue;
    entry.cleared = true;
    // A hold through interface 7 is the window's own (its control part),
    // which is going with it: there is nothing left to call.
    if (!entry.lock) entry.object->Release();
  }
}

bool CWindowLockManager::Raises(const Entry& entry, ISupports* object) {
  if (entry.object == object) return true;
  auto* control = QueryAs<CPellanPanelObject>(GetWndSupports(entry.window), kIidControl);
  if (!control) return false;
  // A control's hold holds each container up to the form.
  for (CPellanPanelObject* c = control; c;) {
    IControlContainer* container = c->Container();
    ISupports* holder = container ? container->FormObject() : nullptr;
    if (!holder) break;
    if (holder == object) return true;
    c = QueryAs<CPellanPanelObject>(holder, kIidControl);
  }
  // A control outside any container's chain still holds the form it was made on.
  CDefWind* form = control->FormWindow();
  return form && form->LanguageObject() == object;
}

int CWindowLockManager::CountHeldReferences(ISupports* object) const {
  if (!object) return 0;
  int count = 0;
  for (size_t i = 1; i < entries_.size(); ++i)
    if (!entries_[i].cleared && Raises(entries_[i], object)) ++count;
  return count;
}

int LockWindowUpdates(CWnd* window, int lock) {
  CWindowLockManager& manager = CWindowLockManager::Instance();
  if (lock) return manager.Lock(window);
  manager.Unlock(window);
  return 0;
}

WindowHold::WindowHold(CWnd* window) : window_(window), held_(LockWindowUpdates(window, 1) != 0) {}

WindowHold::~WindowHold() {
  if (held_) LockWindowUpdates(window_, 0);
}

void InstallWindowLocks() {
  static const WindowDispatchHooks hooks{
      [](CWnd* window) { return CWindowLockManager::Instance().Lock(window) != 0; },
      [](CWnd* window) { CWindowLockManager::Instance().Unlock(window); },
      [](CWnd* window) { CWindowLockManager::Instance().ForgetWindow(window); },
  };
  CWindowLockManager::Instance();
  SetWindowDispatchHooks(&hooks);
  SetObjectLockCounter([](ISupports* object) { return CWindowLockManager::Instance().CountHeldReferences(object); });
}

}  // namespace vorn
