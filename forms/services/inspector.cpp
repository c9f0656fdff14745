/*
 * Keeps the inspector's callbacks in process-wide variables that start empty, and forwards each
 * request to the callback it needs. Without that callback a request does nothing, or answers false
 * or null.
 */
#include "forms/services/inspector.h"

namespace vorn {

namespace {
PropertiesToolGetter registeredGetter = nullptr;
InspectorShower registeredShower = nullptr;
InspectorOwnerHooks ownerHooks;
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

// The struct is copied whole, so a later registration also clears the hooks it leaves null.
void RegisterInspectorOwnerHooks(const InspectorOwnerHooks& hooks) { ownerHooks = hooks; }

bool InspectorShown() { return ownerHooks.shown && ownerHooks.shown(); }

void FollowSurfaceInInspector(IDesignSurface* surface) {
  if (ownerHooks.follow) ownerHooks.follow(surface);
}

void ReleaseInspectorSurface(IDesignSurface* surface) {
  if (ownerHooks.release) ownerHooks.release(surface);
}

IPropertiesTool* GetPropertiesTool() { return registeredGetter ? registeredGetter() : nullptr; }

}  // namespace vorn
