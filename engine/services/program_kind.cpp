/*
 * Keeps two process-wide flags, both off at start.
 */
#include "engine/services/program_kind.h"

namespace vorn {

namespace {
bool runtimeProgram = false;
bool webApplication = false;
}

bool RunningAsRuntime() { return runtimeProgram; }
void SetRunningAsRuntime(bool on) { runtimeProgram = on; }
// The web flag counts only with the runtime flag, whichever was set first.
bool RunningAsWebApplication() { return runtimeProgram && webApplication; }
void SetRunningAsWebApplication(bool on) { webApplication = on; }

}  // namespace vorn
