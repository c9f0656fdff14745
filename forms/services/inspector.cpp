#include "forms/services/inspector.h"

namespace vorn {

namespace {
PropertiesToolGetter registeredGetter = nullptr;
}  // namespace

void RegisterPropertiesTool(PropertiesToolGetter getter) { registeredGetter = getter; }

IPropertiesTool* GetPropertiesTool() { return registeredGetter ? registeredGetter() : nullptr; }

}  // namespace vorn
