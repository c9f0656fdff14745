// Which program runs: the development environment or the runtime program.
// The runtime's `main` says so once, before anything else starts; shared
// operations that behave differently in the runtime ask here.
#pragma once

namespace vorn {

bool RunningAsRuntime();
void SetRunningAsRuntime();

}  // namespace vorn
