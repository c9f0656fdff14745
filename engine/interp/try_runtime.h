// TRY / CATCH / FINALLY / ENDTRY and THROW at run time: the TRY stack (one
// record per active TRY structure, innermost last), the opcodes 533-543 that
// the compiled structure runs, the search for the CATCH clause that takes an
// exception, FINALLY on every way out (normal end, exception, LOOP, EXIT,
// RETURN), and the turning of a run-time error raised inside a TRY into an
// Exception object. The interpreter's start-up calls RegisterTryHandlers,
// which also installs the error raise's TRY hooks and the frame-leave hook.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/interp/run_context.h"
#include "engine/interp/value.h"

namespace vorn {

// One registered clause: a CATCH class (name id) or FINALLY (-1).
struct CCatchInfo {
  int32_t classId = -1;
  uint16_t offset = 0;
  uint16_t block = 0;
};

// Pending actions (low five bits of the state) and the clause bits.
enum : uint32_t {
  kTryNone = 1, kTryException = 2, kTryReturn = 4, kTryReturnValue = 8, kTryJump = 0x10,
  kTryActionMask = 0x1F, kTryInCatch = 0x20, kTryInFinally = 0x40,
};

struct CTryInfo {
  CVar* frame = nullptr;     // the frame the TRY belongs to
  CVar* stack = nullptr;     // the stack pointer at entry (cells above are the statement's)
  uint32_t state = kTryNone;
  uint16_t jumpOffset = 0;
  int32_t jumpBlock = 0;     // -1: the block that runs
  uint32_t loopState = 0;    // the loop registers at entry: which loop the TRY lies in
  int32_t finallyIndex = -1;
  CVar pendingException{};
  CVar pendingReturn{};
  RunContext* context = nullptr;  // the run context current at entry and its flags
  uint8_t savedFlags[4] = {0, 0, 0, 0};
  std::vector<CCatchInfo> clauses;
  // Set while the interpreter jumps to one of its clauses: an error raised by
  // that jump (a clause in a damaged file that cannot be reached) goes to the
  // enclosing TRY, never back to this one, which would jump again forever.
  bool enteringClause = false;
  ~CTryInfo();
};

bool InTryBlock();
CTryInfo& TopTryBlock();
void PopTryBlock();
size_t TryBlockDepth();
// Pops every record whose frame has been left.
void PopTryBlocksOfLeftFrames();
// The clause that takes the object (an object cell), or -1; records that take
// nothing are popped on the way out.
int FindCatchForException(const VarType& object);
// These take over the object cell's reference.
void ThrowToCatch(CVar object);
void ThrowToTry(CVar object, bool raise);
void RunCatchClause(CTryInfo& info, int index, bool unwind);
// Called when a CATCH clause takes an exception, with the TRY stack's depth
// (the catching TRY included): what was begun inside that TRY's body and is
// not ended by the jump to the clause (a SCAN's scope) ends there.
using CatchHook = void (*)(size_t tryDepth);
void AddCatchHook(CatchHook hook);
// A run-time error inside a TRY: fills an Exception object (the given one or
// a new one) and moves to its CATCH; does not return.
[[noreturn]] void ErrorToExceptionObject(VarType* exceptionCell);

void RegisterTryHandlers();

}  // namespace vorn
