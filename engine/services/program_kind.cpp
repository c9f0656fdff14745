#include "engine/services/program_kind.h"

namespace vorn {

namespace {
bool runtimeProgram = false;
}

bool RunningAsRuntime() { return runtimeProgram; }
void SetRunningAsRuntime() { runtimeProgram = true; }

}  // namespace vorn
