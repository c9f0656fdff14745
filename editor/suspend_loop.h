// SUSPEND in the development environment: the running program waits in a
// nested message loop while the user works (the command window runs what is
// typed as nested executions); RESUME typed there ends the innermost level
// and the program goes on after its SUSPEND. Each level has a run context of
// its own marked suspended, so that RESUME and an abort know it.
#pragma once

namespace vorn::editor {

// The nested loop: returns when RESUME ends it or the application ends;
// a cancelled program (CANCEL, an abort) is aborted from here.
void RunSuspendLoop();
// The engine's SUSPEND and the error panel's suspend choice run it.
void RegisterSuspendLoop();

}  // namespace vorn::editor
