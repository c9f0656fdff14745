// Guarded fast paths of the hot opcodes, tried by the dispatch routine (its
// only includer) in place of an instruction's handler. Each checks exact
// preconditions (plain integer, number, logical or date cells; a memory
// variable that is neither watched nor a system variable; stack room; no
// work-area layer, so no field can stand for the name) and then does what
// the handler would, leaving the same cells, restart point, stack and
// program counter; otherwise it changes nothing and answers false, and the
// handler runs. A fast path never raises: every error comes from the handler,
// at the same instruction and line. Interp().fastPaths turns them all off.
#pragma once
#include <cstdint>
#include <limits>

#include "engine/compiler/name_table.h"
#include "engine/interp/frames.h"
#include "engine/interp/literals.h"
#include "engine/interp/loops.h"
#include "engine/interp/opcode_info.h"
#include "engine/interp/operators.h"
#include "engine/interp/stack.h"
#include "engine/services/messages.h"
#include "engine/services/workareas.h"

namespace vorn::fast {

// Integer, number, logical and date cells: copied without a reference.
inline bool IsPlainScalar(uint8_t type) { return type >= kTypeInteger && type <= kTypeDate; }

// Room for one more push (VmPush raises 148 otherwise).
inline bool RoomToPush() { return Regs.sp - StackBottom > 1; }

// The memory variable of a name as MemoryVariableCell finds it, when it is
// neither a system variable nor watched; null otherwise.
inline VarType* PlainVariable(uint16_t nameId) {
  NameEntry* e = NameTableEntry(nameId);
  VarType* cell = e ? e->variable : nullptr;
  for (int guard = 0; cell && cell->type == kTypeIndirect && guard < 64; ++guard) cell = cell->Ptr<VarType>(0);
  if (!cell || cell->sysvar || (cell->flags & kCellWatched)) return nullptr;
  return cell;
}

// Opcode 0: the value of a memory variable holding a plain scalar.
inline bool PushNameValue() {
  if (WorkAreaLayerRegistered() || !RoomToPush()) return false;
  const VarType* variable = PlainVariable(Regs.pc[1]);
  if (!variable || !IsPlainScalar(variable->type)) return false;
  CVar* top = --Regs.sp;
  top->CopyValueFrom(*variable);
  top->flags = variable->flags & kOwnBits;
  top->sysvar = 0;
  return true;
}

inline uint32_t StoredWord(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Opcode 54: a literal of a plain scalar kind, decoded as ReadLiteral does.
inline bool PushLiteral() {
  if (!RoomToPush()) return false;
  const uint8_t* stored = LiteralCellAt(Interp().endOfCode, Regs.pc[1]);
  const uint8_t type = stored[16];
  if (!IsPlainScalar(type)) return false;
  CVar* top = --Regs.sp;
  for (int i = 0; i < 4; ++i) top->w[i] = StoredWord(stored + 4 * i);
  if (type == kTypeNumber) {
    top->w[0] |= top->w[1] << 32;
    top->w[1] = 0;
  }
  top->type = type;
  top->reserved = stored[17];
  top->flags = 0;
  top->sysvar = 0;
  return true;
}

inline bool BothIntegers() { return Regs.sp + 2 <= StackTop && Regs.sp[0].type == kTypeInteger && Regs.sp[1].type == kTypeInteger; }

// The two integer operands are replaced by the result cell that the
// arithmetic handlers build: an integer while it fits 32 bits, else a number.
inline void ReplaceWithWholeNumber(int64_t v) {
  CVar& result = Regs.sp[1];
  if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max()) {
    result.type = kTypeInteger;
    result.w[0] = static_cast<uint32_t>(static_cast<int32_t>(v));
  } else {
    result.type = kTypeNumber;
    result.PutNum(static_cast<double>(v));
  }
  result.w[1] = result.w[2] = result.w[3] = 0;
  result.reserved = 0;
  result.flags = 0;
  result.sysvar = 0;
  ++Regs.sp;
}

// Opcodes 455, 456, 459: + - % of two integers.
inline bool Add() {
  if (!BothIntegers()) return false;
  ReplaceWithWholeNumber(int64_t(Regs.sp[1].Int()) + Regs.sp[0].Int());
  return true;
}
inline bool Subtract() {
  if (!BothIntegers()) return false;
  ReplaceWithWholeNumber(int64_t(Regs.sp[1].Int()) - Regs.sp[0].Int());
  return true;
}
inline bool Modulus() {
  if (!BothIntegers()) return false;
  const int32_t a = Regs.sp[1].Int(), b = Regs.sp[0].Int();
  if (b == 0) return false;  // not-a-number: the handler's business
  ReplaceWithWholeNumber(b == -1 ? 0 : a % b);
  return true;
}

// Opcodes 445-448, 450, 452: a comparison of two integers. The result is the
// logical the handler pushes over the left operand's cell (its other words
// stay as they were).
template <bool (*Accept)(int64_t)>
inline bool Compare() {
  if (!BothIntegers()) return false;
  const int64_t d = int64_t(Regs.sp[1].Int()) - Regs.sp[0].Int();
  CVar& result = Regs.sp[1];
  result.type = kTypeLogical;
  result.w[0] = Accept(d) ? 1 : 0;
  result.flags = 0;
  result.sysvar = 0;
  ++Regs.sp;
  return true;
}
inline bool Less(int64_t d) { return d < 0; }
inline bool LessOrEqual(int64_t d) { return d <= 0; }
inline bool Greater(int64_t d) { return d > 0; }
inline bool GreaterOrEqual(int64_t d) { return d >= 0; }
inline bool Equal(int64_t d) { return d == 0; }
inline bool Different(int64_t d) { return d != 0; }

// Opcode 102: IF, CASE and DO WHILE on a logical, when no input waits (the
// handler would run the interrupt check after the jump).
inline bool JumpIfFalse() {
  if (Regs.sp[0].type != kTypeLogical || InputWaiting()) return false;
  const bool taken = Regs.sp[0].Int() == 0;
  ++Regs.sp;
  if (taken) {
    auto* block = Regs.codeBlock;
    const uint8_t* base = block ? block->code : reinterpret_cast<const uint8_t*>(Interp().restartPoint);
    Regs.pc = reinterpret_cast<const uint16_t*>(base + Regs.pc[1]);
  } else {
    Regs.pc += OpcodeInfoTable[*Regs.pc].length;
  }
  Interp().restartPoint = Regs.pc;
  return true;
}

// The fast path of op, or false when it has none or its preconditions fail.
inline bool Try(unsigned op) {
  switch (op) {
    case OP_PUSH_NAME_VALUE: return PushNameValue();
    case OP_PUSH_LITERAL: return PushLiteral();
    case OP_ADD: return Add();
    case OP_SUBTRACT: return Subtract();
    case OP_MODULUS: return Modulus();
    case OP_GREATER: return Compare<Greater>();
    case OP_LESS: return Compare<Less>();
    case OP_GREATER_EQUAL: return Compare<GreaterOrEqual>();
    case OP_LESS_EQUAL: return Compare<LessOrEqual>();
    case OP_NOT_EQUAL: return Compare<Different>();
    case OP_EQUAL: return Compare<Equal>();
    case OP_JUMP_IF_FALSE: return JumpIfFalse();
    case OP_NAME_ADD_EXPR: return NameAddFastPath();
    case OP_NEXT: return NextFastPath();
    default: return false;
  }
}

}  // namespace vorn::fast
