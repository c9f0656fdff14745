#include "engine/services/program_kind.h"

namespace vorn {

namespace {
bool runtimeProgram = false;
bool webApplication = false;
}

bool RunningAsRuntime() { return runtimeProgram; }
void SetRunningAsRuntime() { runtimeProgram = true; }
bool RunningAsWebApplication() { return runtimeProgram && webApplication; }
void SetRunningAsWebApplication(bool on) { webApplication = on; }

}  // namespace vorn
