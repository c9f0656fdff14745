// The execution loop. Execute runs compiled code through the opcode handler
// table, adding each opcode's advance after its handler, and turns the
// interpreter's control exceptions into resumption, the end of this run or
// propagation to an enclosing run. It is re-entered for every nested run.
#pragma once
#include <cstdint>

#include "engine/interp/frames.h"

namespace vorn {

// Runs code from codeStart in block (with a new outermost frame), or, with no
// code start, continues at the current program counter.
void Execute(const uint16_t* codeStart, CodeBlockSlot* block);

// The dispatch routine every run of compiled code goes through, from the
// instruction at Regs.pc. Plain and Debugging run until a handler stops the
// loop (Regs.stop without Regs.continueLoop); Debugging calls the debugger
// hook at each line start of named source code first. Nested runs up to the
// end of nested code (not executed) and ignores Regs.stop.
enum class DispatchMode { Plain, Debugging, Nested };
void Dispatch(DispatchMode mode);

// Steps over instructions to just past the next one with a line marker.
void SkipToNextStatement();
// The source line of the running code (see the line-number search).
uint32_t CurrentLineNumber();
// The source file and routine of the innermost named frame.
std::u16string CurrentProgramName();
std::u16string CurrentRoutineName();

// Registers the loop's own opcodes (jumps, statement start, end of routine...).
void RegisterLoopHandlers();
// The handler of opcode 522: drops the frame's values and goes on with the
// next statement. The runtime program's handler of the statements only the
// development environment carries out (COMPILE, BUILD in a compiled program).
void OpUnwindToLoop();

// The debugger hook, called at line starts while a debugger is attached.
using DebuggerHook = void (*)(unsigned marker);
void SetDebuggerHook(DebuggerHook hook);
// The named routines (procedures, functions, programs) on the call stack.
unsigned NamedFrameDepth();

// Native stack margin below which a new attempt raises error 107 "stack".
constexpr size_t kNativeStackMargin = 64 * 1024;
bool NativeStackLow();

}  // namespace vorn
