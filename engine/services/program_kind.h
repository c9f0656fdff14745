// Which program runs: the development environment or the runtime program.
// The runtime's `main` says so once, before anything else starts; shared
// operations that behave differently in the runtime ask here.
#pragma once

namespace vorn {

bool RunningAsRuntime();
void SetRunningAsRuntime(bool on = true);
// Whether the runtime runs a web application ("-W", or a built file marked
// as one): the Application object's web, and no forms of its own.
bool RunningAsWebApplication();
void SetRunningAsWebApplication(bool on);

}  // namespace vorn
