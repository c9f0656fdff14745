// Routine calls and returns: the call opcode (440: a routine by name, a
// function pointer, a code block, or a program file named like the routine),
// the end of a routine body and plain RETURN (94, 313), RETURN with a value
// (310), the RETURN forms of command text compiled at run time (487, 488),
// RETURN TO MASTER (312), RETURN TO name (311) and the opcode after a
// parent-class call (516). The interpreter's start-up calls
// RegisterCallHandlers; DO of a name looks for a routine through
// EnterRoutineByName before it looks for a program file.
#pragma once
#include <cstdint>
#include <string_view>

namespace vorn {

struct CVar;
struct ProcedureRecord;

void RegisterCallHandlers();

// The defined procedure record that a name's chain leads to, or null.
ProcedureRecord* FindRoutineRecord(uint16_t nameId);

// Enters a routine: the running instruction is stepped over, a frame with
// its own PRIVATE level is pushed for the `arguments` cells on the stack and
// the program counter moves to the routine's first instruction.
void EnterRoutine(uint16_t nameId, ProcedureRecord* routine, unsigned arguments, CVar* thisCell);

// The call opcode (Regs.pc on it) inline in the dispatch routine, for a
// function pointer without an object to a FUNCTION or PROCEDURE of the
// running program whose code is loaded, its count pushed as a raw word and
// the stack with the room a call needs: does what the handler does and, when
// the routine begins with PARAMETERS of plain values, binds them as that
// statement would (BindParametersOfCall). Answers false, having changed
// nothing, for every other call, which the handler then makes.
bool CallRoutineInline();
// The same for a call whose count `n` the code holds (OP_PUSH_SMALL_INT
// just before the call): it is not pushed when the call runs inline.
bool CallRoutineOfCount(unsigned n);
// RETURN with a value (Regs.pc on it) inline in the dispatch routine, but
// for the end of a constructor: answers false when the handler must run.
bool ReturnValueInline();

// DO name: when the name (a file name: folder and extension are ignored)
// names a FUNCTION or PROCEDURE of a running program, enters it and answers
// true; the arguments are on the stack.
bool EnterRoutineByName(std::u16string_view name, unsigned arguments);

// Called by CallLoadedProgram once the program's frame is open: binds the
// frame's arguments for PARAMETERS and, when the program's code begins with
// a PROCEDURE or FUNCTION named like the program, continues in it.
void StartProgramMainRoutine();

// The error panel's fix saved `sourceFile` (a program's source): the
// frames of that program are left and its caller's calling statement is
// to run again (the restart point), so that the saved source is compiled
// and run afresh. False, with nothing left, when the program has no caller
// within the run whose loop began at `entryFrame`.
bool RestartCallerOf(std::u16string_view sourceFile, CVar* entryFrame);

// Code-block calls (the nested evaluation installs it): runs the code block
// of `callee` with the `arguments` cells above it as its arguments. Without
// one, calling a code block gives error 163.
using CodeblockCaller = void (*)(CVar& callee, unsigned arguments, CVar* thisCell);
void SetCodeblockCaller(CodeblockCaller caller);

}  // namespace vorn
