// The window messages a running program must not leave waiting: repaints,
// and the requests to close the application or end the session. The
// interrupt check of the application frame calls HandleQuitDuringRun
// between instructions; a close request ends the running program (back to
// the prompt) and leaves a WM_QUIT at the front of the queue, which the
// main loop then meets and ends the application.
#pragma once
#include <cstdint>

namespace vorn {

struct ISupports;

// Takes at most one message from WM_PAINT to WM_QUIT off the main queue.
void HandleQuitDuringRun();

// The language object of a window handle, null when none; paint messages
// for a window whose object answers interface 123 are dropped. The window
// layer sets it.
using WindowObjectLookup = ISupports* (*)(uintptr_t window);
void SetWindowObjectLookup(WindowObjectLookup lookup);

}  // namespace vorn
