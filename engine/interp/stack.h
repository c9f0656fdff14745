// The value stack and the interpreter registers shared by every opcode
// handler and built-in function. The stack grows downward: SP points at the
// most recently pushed cell. Its size is counted as the 32768-byte block of
// 20-byte cells it stands for (1638 slots), so overflow falls where programs
// expect it. Checked pushes raise 148 on overflow, pops raise 147 when they
// would consume a value of the caller's frame; a drop never passes the
// stack's end.
#pragma once
#include <cstdint>

#include "engine/interp/value.h"

namespace vorn {

struct CodeBlockSlot;
struct ProcedureRecord;

constexpr uint32_t kValueStackBytes = 32768;
constexpr uint32_t kValueStackSlots = kValueStackBytes / kStoredCellSize;  // 1638
// The outermost frame's place: the top of the stack less 56 bytes, counted in slots.
constexpr uint32_t kOutermostFrameSlots = (56 + kStoredCellSize - 1) / kStoredCellSize;

struct InterpreterRegisters {
  const uint16_t* pc = nullptr;       // the opcode word of the current instruction
  CVar* sp = nullptr;                 // the top cell
  CVar* fp = nullptr;                 // the current call frame
  CVar* frameLimit = nullptr;         // the outermost frame
  CodeBlockSlot* codeBlock = nullptr;       // the code-block entry the pc runs in
  CodeBlockSlot* codeBlockTable = nullptr;  // the running program's code blocks
  ProcedureRecord* program = nullptr;       // the program record owning the running code
  uint16_t codeBlockCount = 0;
  uint32_t procedureCount = 0;        // or the kind word of code made at run time
  CVar* argCursor = nullptr;
  bool stop = false;
  bool continueLoop = false;
};

extern InterpreterRegisters Regs;
extern CVar* StackBottom;
extern CVar* StackTop;  // one past the highest slot; SP == StackTop means empty
// A stack pointer above StackRoomMark (StackBottom + kFastStackRoom) has
// room for every push of the interpreter's inline steps, so that their
// test of the room is one comparison; below it the room is counted.
constexpr long kFastStackRoom = 96;
extern CVar* StackRoomMark;
// Room above `sp` for more than `cells` pushes (cells <= kFastStackRoom).
[[gnu::always_inline]] inline bool StackHasRoom(const CVar* sp, long cells) { return sp > StackRoomMark || sp > StackBottom + cells; }

void InitValueStack();
// The context-object cell that the member-reference operators use.
CVar& ContextObjectCell();

// The ends of VmPush and VmDrop kept out of line: error 148 (which returns
// only where it is a warning) and error 147.
void RaiseStackFull();
[[noreturn]] void RaiseStackEmpty();
// Every instruction pushes or drops: both are inline.
inline CVar* VmPush() {
  if (Regs.sp - StackBottom <= 1) [[unlikely]] RaiseStackFull();
  CVar* top = --Regs.sp;
  top->flags = 0;
  top->sysvar = 0;
  return top;
}
// The push of a value the caller holds a reference in: when the stack is
// full the value is released before error 148, so that it is not lost.
CVar* VmPushFor(CVar& held);
CVar* VmPop();
// Takes the top cell off the stack without releasing what it holds: the
// caller owns the value from now on.
CVar VmTakeTop();
inline void VmDrop() {
  // Code of a damaged file may drop more than was pushed: never past the stack.
  if (Regs.sp >= StackTop) [[unlikely]] RaiseStackEmpty();
  Regs.sp->Release();
  ++Regs.sp;
}
void VmDiscardTop();
void VmPushObject(ISupports* object);
void VmPushRaw(uint64_t word);
void VmSetSlotRaw(int k, uint64_t word);
void VmSetSlotIndirect(int k, VarType* cell);
void VmPushLogicalChecked(int b);
void VmPushLogical(int b);
void VmPushResultIntChecked();
void VmPushResultInt();
void VmPushResultNumberChecked();
void VmPushResultNumber();
void VmPushResultStringChecked(uint32_t n);
void VmPushResultString(uint32_t n);
void VmPushResultDate();
void VmPushResultTime();
void VmPushResultDateTime();
void VmPushResultBookmark();
void VmPushNull(uint8_t code, uint32_t n);

int16_t VmPopShort();
int32_t VmPopLong();
int32_t VmPopDayNumber();
int32_t VmPopTime();
void VmPopDateTime(int32_t out[2]);
double VmPopDouble();
int VmPopLogical();
CVar* VmPopNumber();

const char16_t* VmTopString();
CVar* VmTopAsString();

int16_t VmNextArgShort();
int32_t VmNextArgLong();
int32_t VmNextArgDayNumber();
int32_t VmNextArgTime();
double VmNextArgDouble();
const char16_t* VmNextArgText();
CVar* VmNextArgString();
int VmNextArgLogical();
CVar* VmNextArgNumber();

// A count pushed by opcode 27 (a raw word cell); other cells are read as numbers.
int32_t CountOf(const VarType& cell);

// Error 147 unless the current frame holds at least n values: for code that
// reads cells below the top by a count the compiled code gives, which a
// damaged compiled file may get wrong.
void RequireFrameCells(int64_t n);

// The number of values of the current frame on the stack.
inline uint32_t VmFrameDepth() { return static_cast<uint32_t>(Regs.fp - Regs.sp); }

// The result area of built-in functions: words 0 and 1 of the shared result cell.
inline uint64_t* FunctionResultArea() { return SharedResultCell().w; }

}  // namespace vorn
