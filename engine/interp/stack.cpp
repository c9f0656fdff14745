/*
 * Sets up the downward-growing value stack and gives opcode handlers and built-in functions their
 * pushes, pops and argument reads. Regs, StackBottom, StackTop and StackRoomMark are the shared
 * state, and InitValueStack has to run before the first push. Pushes built on VmPush test for
 * room; those built on UncheckedPush rely on a test made earlier. Function results travel from the
 * shared result area into a new top cell. Typed pops convert the top cell and then drop it, while
 * the VmNextArg functions walk argCursor over cells that stay on the stack.
 */
#include "engine/interp/stack.h"

#include <memory>

#include "engine/interp/conversions.h"
#include "engine/interp/errors.h"
#include "engine/objects/supports.h"

namespace vorn {

InterpreterRegisters Regs;
CVar* StackBottom = nullptr;
CVar* StackTop = nullptr;
CVar* StackRoomMark = nullptr;

namespace {
std::unique_ptr<CVar[]> stackBlock;
CVar contextObject;
}  // namespace

CVar& ContextObjectCell() { return contextObject; }

void InitValueStack() {
  InitTempCellPool();
  // A later call reuses the block but still resets the cells and the registers.
  if (!stackBlock) {
    stackBlock.reset(new (std::nothrow) CVar[kValueStackSlots]);
    if (!stackBlock) RaiseError(107);
  }
  for (uint32_t i = 0; i < kValueStackSlots; ++i) {
    stackBlock[i].flags = 0;
    stackBlock[i].sysvar = 0;
    stackBlock[i].type = kTypeFree;
    stackBlock[i].w[0] = 0;
  }
  StackBottom = stackBlock.get();
  StackTop = StackBottom + kValueStackSlots;
  static_assert(kValueStackSlots > kFastStackRoom);
  StackRoomMark = StackBottom + kFastStackRoom;
  Regs = InterpreterRegisters{};
  Regs.sp = StackTop;
  Regs.fp = StackTop;
  // With 20-byte cells, 56 bytes round up to 3 slots, so the limit is StackTop - 3.
  Regs.frameLimit = StackTop - kOutermostFrameSlots;
  contextObject.flags = 0;
  contextObject.sysvar = 0;
  contextObject.Init();
}

void RaiseStackFull() { RaiseError(148); }
void RaiseStackEmpty() { ThrowRuntimeError(147); }

CVar* VmPushFor(CVar& held) {
  // The room test of VmPush, made here first: once error 148 leaves as an exception, the held
  // value could no longer be released here.
  if (Regs.sp - StackBottom <= 1) held.Release();
  return VmPush();
}

CVar VmTakeTop() {
  if (Regs.sp >= StackTop) ThrowRuntimeError(147);  // as VmDrop
  CVar value{};
  value.CopyValueFrom(*Regs.sp);
  value.flags = static_cast<uint8_t>(Regs.sp->flags & kOwnBits);
  // The slot is marked free without a release because the ownership bits have moved into `value`;
  // a release would take away what the caller now owns.
  Regs.sp->type = kTypeFree;
  Regs.sp->flags = 0;
  ++Regs.sp;
  return value;
}

CVar* VmPop() {
  // The underflow check comes first, so a value of the caller's frame is never
  // released by a pop that fails.
  if (Regs.sp + 1 > Regs.fp) RaiseError(147);
  CVar* top = Regs.sp;
  top->Release();
  ++Regs.sp;
  return top;
}

int32_t CountOf(const VarType& cell) {
  if (cell.type == kTypeFree) return static_cast<int32_t>(cell.w[0]);
  return ValueToLong(cell);
}

void RequireFrameCells(int64_t n) {
  // Negative counts need their own test: with 5 cells in the frame and n = -1, 5 < -1 is false and
  // the call would pass.
  if (n < 0 || Regs.fp - Regs.sp < n) ThrowRuntimeError(147);
}


void VmDiscardTop() {
  Regs.sp->Clear();
  ++Regs.sp;
}

void VmPushObject(ISupports* object) {
  CVar* c = VmPush();
  c->type = kTypeObject;
  c->PutPtr(0, object);
  c->PutPtr(1, QueryAs<IMemberContainer>(object, kIidMemberContainer));
  c->w[2] = 0;
}

void VmPushRaw(uint64_t word) {
  CVar* c = VmPush();
  c->type = kTypeFree;
  c->w[0] = word;
}

// k counts from the top towards older cells, 0 being the top. The old content is overwritten
// without a release, so the slot must own nothing.
void VmSetSlotRaw(int k, uint64_t word) {
  CVar* c = Regs.sp + k;
  c->type = kTypeFree;
  c->w[0] = word;
}

void VmSetSlotIndirect(int k, VarType* cell) {
  CVar* c = Regs.sp + k;
  c->type = kTypeIndirect;
  c->PutPtr(0, cell);
}

// Makes no room test: the caller must already know that a slot is left, for instance through
// StackHasRoom.
static CVar* UncheckedPush() {
  CVar* top = --Regs.sp;
  top->flags = 0;
  top->sysvar = 0;
  return top;
}

void VmPushLogicalChecked(int b) { VmPush()->InitLogicalRaw(b); }
void VmPushLogical(int b) { UncheckedPush()->InitLogicalRaw(b); }

static void FillResultInt(CVar* c) {
  c->type = kTypeInteger;
  // Keeps the low 32 bits, zero-extended: a result of -1 leaves 0x00000000FFFFFFFF in word 0.
  c->w[0] = static_cast<uint32_t>(FunctionResultArea()[0]);
}
static void FillResultNumber(CVar* c) {
  c->type = kTypeNumber;
  c->w[0] = FunctionResultArea()[0];
  c->w[1] = 0;
}
static void FillResultString(CVar* c, uint32_t n) {
  c->type = kTypeString;
  c->w[0] = FunctionResultArea()[0];
  c->w[1] = n;
  // The cell borrows the text, so the text has to stay alive as long as the cell is used.
  c->flags &= ~kOwnBits;
}

void VmPushResultIntChecked() { FillResultInt(VmPush()); }
void VmPushResultInt() { FillResultInt(UncheckedPush()); }
void VmPushResultNumberChecked() { FillResultNumber(VmPush()); }
void VmPushResultNumber() { FillResultNumber(UncheckedPush()); }
void VmPushResultStringChecked(uint32_t n) { FillResultString(VmPush(), n); }
void VmPushResultString(uint32_t n) { FillResultString(UncheckedPush(), n); }

void VmPushResultDate() {
  CVar* c = UncheckedPush();
  c->type = kTypeDate;
  c->w[0] = static_cast<uint32_t>(FunctionResultArea()[0]);
}
void VmPushResultTime() {
  CVar* c = UncheckedPush();
  c->type = kTypeTime;
  c->w[0] = static_cast<uint32_t>(FunctionResultArea()[0]);
}
void VmPushResultDateTime() {
  CVar* c = UncheckedPush();
  c->type = kTypeDateTime;
  c->w[0] = static_cast<uint32_t>(FunctionResultArea()[0]);
  c->w[1] = static_cast<uint32_t>(FunctionResultArea()[1]);
}
void VmPushResultBookmark() {
  CVar* c = UncheckedPush();
  c->type = kTypeBookmark;
  c->w[0] = FunctionResultArea()[0];
}

void VmPushNull(uint8_t code, uint32_t n) {
  CVar* c = VmPush();
  if (code == kTypeNullString) {
    // VmPush leaves the slot's old type in place, so a plain type is set before SetFixedString
    // works on the cell.
    c->type = kTypeLogical;
    c->SetFixedString(kTypeNullString, n);
  } else if (code == kTypeNull) {
    c->CopyValueFrom(SharedUntypedNull());
    c->flags = SharedUntypedNull().flags & kOwnBits;
  } else {
    c->type = code;
  }
}

// In these typed pops the conversion comes before the drop, since VmDrop releases the value. If
// the conversion throws, the cell is still on the stack.
int16_t VmPopShort() { int16_t v = ValueToShort(*Regs.sp); VmDrop(); return v; }
int32_t VmPopLong() { int32_t v = ValueToLong(*Regs.sp); VmDrop(); return v; }
int32_t VmPopDayNumber() { int32_t v = ValueToDayNumber(*Regs.sp); VmDrop(); return v; }
int32_t VmPopTime() { int32_t v = ValueToTime(*Regs.sp); VmDrop(); return v; }
void VmPopDateTime(int32_t out[2]) { ValueToDateTime(*Regs.sp, out); VmDrop(); }
double VmPopDouble() { double v = ValueToDouble(*Regs.sp); VmDrop(); return v; }
int VmPopLogical() { int v = ValueToLogical(*Regs.sp); VmDrop(); return v; }
CVar* VmPopNumber() {
  ValueCoerceToNumber(*Regs.sp);
  // The pointer stays usable after the drop only until the next push, which takes the same slot.
  CVar* c = Regs.sp;
  VmDrop();
  return c;
}

const char16_t* VmTopString() {
  if (Regs.sp >= Regs.fp) RaiseError(147);
  return ValueStringPtr(*Regs.sp);
}

CVar* VmTopAsString() {
  if (Regs.sp >= Regs.fp) RaiseError(147);
  ValueCoerceToString(*Regs.sp);
  return Regs.sp;
}

// The cursor moves towards older cells and is advanced before the conversion runs, so an error
// leaves it past the bad argument. Nothing here tests for the end: the caller must know how many
// arguments there are.
int16_t VmNextArgShort() { return ValueToShort(*Regs.argCursor++); }
int32_t VmNextArgLong() { return ValueToLong(*Regs.argCursor++); }
int32_t VmNextArgDayNumber() { return ValueToDayNumber(*Regs.argCursor++); }
int32_t VmNextArgTime() { return ValueToTime(*Regs.argCursor++); }
double VmNextArgDouble() { return ValueToDouble(*Regs.argCursor++); }
const char16_t* VmNextArgText() { return ValueStringPtr(*Regs.argCursor++); }
CVar* VmNextArgString() {
  CVar* c = Regs.argCursor++;
  ValueCoerceToString(*c);
  return c;
}
int VmNextArgLogical() { return ValueToLogical(*Regs.argCursor++); }
CVar* VmNextArgNumber() {
  CVar* c = Regs.argCursor++;
  ValueCoerceToNumber(*c);
  return c;
}

}  // namespace vorn
