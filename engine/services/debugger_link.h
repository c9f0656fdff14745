// What the interpreter needs of the debugger link (the navigator and debugger
// subsystem): starting the debugger program on a program. The link registers
// its implementation at start-up; until then nothing is started and programs
// run on without a debugger.
#pragma once
#include <string_view>

namespace vorn {

struct IDebuggerLink {
  virtual ~IDebuggerLink() = default;
  // Starts the debugger program when the link is not up and sends it the
  // program to debug.
  virtual void StartDebuggerWithFile(std::u16string_view programName) = 0;
};

IDebuggerLink& DebuggerLink();
void RegisterDebuggerLink(IDebuggerLink* link);  // null restores the default

}  // namespace vorn
