// What the interpreter needs of the debugger link: starting the debugger
// program on a program, the DEBUG statement, and the reports of a debugged
// run (run-time errors, exceptions and ON ERROR jumps, the end of the
// debugged program, the output collected for the next stop). The line stops
// themselves come through the execution loop's debugger hook (execute.h).
// The link registers its implementation at start-up; until then nothing is
// started, DEBUG is not available and programs run on without a debugger.
#pragma once
#include <string_view>

namespace vorn {

struct VarType;

struct IDebuggerLink {
  virtual ~IDebuggerLink() = default;
  // Starts the debugger program when the link is not up and sends it the
  // program to debug; false when no debugger could be reached.
  virtual bool StartDebuggerWithFile(std::u16string_view programName) = 0;
  // The DEBUG statement; its program name, when it has one, is on top of
  // the value stack.
  virtual void DebugStatement() = 0;
  // The error dialog's debug choice restarted the loop: the pending error
  // goes to the debugger.
  virtual void ReportRuntimeError() = 0;
  // A THROW of `thrown`, or (thrown null) the jump to the ON ERROR command
  // `text`, while a debugger is connected.
  virtual void ReportException(const VarType* thrown, std::u16string_view text) = 0;
  // The debugged program returned from its outermost routine.
  virtual void ProgramFinished() = 0;
  // Output of the running program, sent with the next stop.
  virtual void AddTraceText(std::u16string_view text) = 0;
  // Whether a debugger is connected.
  virtual bool Connected() = 0;
  // The application's main frame closes: the debugger is told.
  virtual void FrameClosing() = 0;
};

IDebuggerLink& DebuggerLink();
// A debugger connected on another thread: the notice is taken by the
// execution loop, which attaches the debugger at its next pass.
void NoteDebuggerConnected();
bool TakeDebuggerConnectedNotice();
// Set while a connected debugger collects the program's output for its
// next stop (the development environment's link only).
extern bool DebuggerCollectsOutput;
inline void CollectOutputForDebugger(std::u16string_view text) {
  if (DebuggerCollectsOutput) DebuggerLink().AddTraceText(text);
}
void RegisterDebuggerLink(IDebuggerLink* link);  // null restores the default

}  // namespace vorn
