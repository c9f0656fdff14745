#include "engine/services/designer.h"

namespace vorn {

namespace {
InspectEntry inspector = nullptr;
ExecutableSizeNotice sizeNotice = nullptr;
}

bool& DesignerBusyFlag() {
  static bool busy = false;
  return busy;
}

void RegisterInspectRoutine(InspectEntry entry) { inspector = entry; }
InspectEntry InspectRoutine() { return inspector; }
void RegisterExecutableSizeNotice(ExecutableSizeNotice notice) { sizeNotice = notice; }
ExecutableSizeNotice ExecutableSizeNoticeEntry() { return sizeNotice; }

}  // namespace vorn
