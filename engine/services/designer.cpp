#include "engine/services/designer.h"

namespace vorn {

namespace {
InspectEntry inspector = nullptr;
}

bool& DesignerBusyFlag() {
  static bool busy = false;
  return busy;
}

void RegisterInspectRoutine(InspectEntry entry) { inspector = entry; }
InspectEntry InspectRoutine() { return inspector; }

}  // namespace vorn
