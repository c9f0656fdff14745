// The main inspector, the extra inspectors of `inspect`, and their
// registration with the engine and the forms.
#include <vector>

#include "design/inspector/list_dialogs.h"
#include "design/inspector/property_inspector.h"
#include "engine/interp/errors.h"
#include "engine/interp/value.h"
#include "engine/services/designer.h"
#include "forms/core/form_interfaces.h"

namespace vorn {

namespace {

// The inspectors live as long as the process: their windows and the objects
// they hold go with the window layer and the engine, never from a static
// destructor that runs after them.
CPropertyInspector* mainInspector = nullptr;
// Extra inspectors by bar id, 59646 first; reused when hidden.
std::vector<CPropertyInspector*>& Extras() {
  static auto* extras = new std::vector<CPropertyInspector*>();
  return *extras;
}
CPropertyInspector* lastInspector = nullptr;

IPropertiesTool* MainTool() { return GetPropertyInspector(); }

void ShowMainFor(IDesignSurface* surface, bool show) {
  if (!show && !mainInspector) return;
  CPropertyInspector* inspector = GetPropertyInspector();
  if (!show) {
    if (surface && inspector->OwnerSurface() != surface) return;
    inspector->SetOwnerSurface(nullptr);
    inspector->Show(false);
    return;
  }
  inspector->Show(true);
  if (inspector->OwnerSurface() != surface) inspector->SetOwnerSurface(surface);
  lastInspector = inspector;
}

bool MainShown() { return mainInspector && mainInspector->Visible(); }

void FollowInMain(IDesignSurface* surface) {
  if (MainShown() && mainInspector->OwnerSurface() != surface) mainInspector->SetOwnerSurface(surface);
}

void ReleaseFromMain(IDesignSurface* surface) {
  if (mainInspector && surface && mainInspector->OwnerSurface() == surface) mainInspector->SetOwnerSurface(nullptr);
}

void InspectRoutine(CVar& result, unsigned argc, CVar* const* args) {
  ISupports* object = nullptr;
  if (argc >= 1 && args[0]->type == kTypeObject) object = args[0]->GetObject();
  else if (argc >= 1 && args[0]->type != kTypeNullObject && args[0]->type != kTypeNull) RaiseError(163);
  result.SetInt(InspectObject(object));
}

}  // namespace

CPropertyInspector* GetPropertyInspector() {
  if (!mainInspector) mainInspector = new CPropertyInspector(true);
  return mainInspector;
}

CPropertyInspector* LastInspector() { return lastInspector ? lastInspector : GetPropertyInspector(); }

int InspectObject(ISupports* object) {
  CPropertyInspector* chosen = nullptr;
  for (CPropertyInspector* extra : Extras())
    if (!extra->Visible()) {
      chosen = extra;
      break;
    }
  if (!chosen) {
    GetPropertyInspector();  // the main inspector takes its id first
    Extras().push_back(new CPropertyInspector(false));
    chosen = Extras().back();
  }
  chosen->Show(true);
  chosen->SetObject(object, true, false);
  lastInspector = chosen;
  return 1;
}

size_t ExtraInspectorCount() { return Extras().size(); }
CPropertyInspector* ExtraInspectorAt(size_t i) { return i < Extras().size() ? Extras()[i] : nullptr; }

void RegisterPropertyInspector() {
  RegisterInspectRoutine(InspectRoutine);
  RegisterPropertiesTool(MainTool, ShowMainFor);
  RegisterInspectorOwnerHooks({.shown = MainShown, .follow = FollowInMain, .release = ReleaseFromMain});
  RegisterListDialogs();
}

}  // namespace vorn
