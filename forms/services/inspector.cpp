#include "forms/services/inspector.h"

namespace vorn {

namespace {
PropertiesToolGetter registeredGetter = nullptr;
InspectorShower registeredShower = nullptr;
}  // namespace

void RegisterPropertiesTool(PropertiesToolGetter getter, InspectorShower shower) {
  registeredGetter = getter;
  registeredShower = shower;
}

bool ShowInspectorForSurface(IDesignSurface* surface, bool show) {
  if (!registeredShower) return false;
  registeredShower(surface, show);
  return true;
}

IPropertiesTool* GetPropertiesTool() { return registeredGetter ? registeredGetter() : nullptr; }

}  // namespace vorn
