#include "forms/core/control_update.h"

#include <algorithm>
#include <vector>

#include "forms/core/control_base.h"

namespace vorn {

namespace {

int count = 0;
bool deferred = false;
std::vector<CPellanPanelObject*> waiting;

// Every waiting control gets its window: a window that exists is made
// again in place, one that does not is made when the control may make it
// and its form runs. A control that registers again meanwhile waits for
// the next pass.
void CreateWaitingWindows() {
  std::vector<CPellanPanelObject*> list;
  list.swap(waiting);
  for (CPellanPanelObject* control : list) {
    control->AddRef();
    struct Hold {
      CPellanPanelObject* c;
      ~Hold() { c->Release(); }
    } hold{control};
    if (control->WindowHandle())
      control->RecreateWindow();
    else if (control->CanCreateWindow() && control->FormIsRunning())
      control->CreateWindowIfNeeded();
  }
}

}  // namespace

void DeferControlWindows() { deferred = true; }
bool ControlWindowsDeferred() { return deferred; }
bool TakeControlWindowsDeferred() {
  const bool was = deferred;
  deferred = false;
  return was;
}

void BeginControlUpdate() {
  ++count;
  deferred = true;
}

void EndControlUpdate() {
  if (count > 0) --count;
  if (count > 0) return;  // the list is kept until the outermost block ends
  deferred = false;
  CreateWaitingWindows();
}

void RegisterControlForUpdate(CPellanPanelObject* control) {
  if (std::find(waiting.begin(), waiting.end(), control) == waiting.end()) waiting.push_back(control);
}

void ForgetControlForUpdate(CPellanPanelObject* control) {
  waiting.erase(std::remove(waiting.begin(), waiting.end(), control), waiting.end());
}

void ResetControlUpdate() {
  count = 0;
  deferred = false;
  waiting.clear();
}

void ControlUpdateAfterError() {
  count = 0;
  deferred = false;
}

int ControlUpdateCount() { return count; }

}  // namespace vorn
