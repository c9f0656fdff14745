// Killing a test's child process at a chosen step of its file work: the
// interposed system calls of the engine's test program (writes, syncs,
// cuts, removals) count `stepsLeft` down while it is 0 or more, and the
// call that finds it at 0 ends the process by SIGKILL (a write after half
// its bytes: a torn write; the others before they happen). Off (-1) in the
// test process itself.
#pragma once
#include <atomic>

namespace vorn::vxe::kill_steps {

inline std::atomic<long> stepsLeft{-1};

// Whether this call is the one to die at.
inline bool LastStep() { return stepsLeft.load() >= 0 && stepsLeft.fetch_sub(1) == 0; }

}  // namespace vorn::vxe::kill_steps
