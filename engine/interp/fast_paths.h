// Guarded fast paths of the hot opcodes, run inline by the dispatch routine
// (their only user besides the parity test's switch) in place of an
// instruction's handler. Each checks exact preconditions (plain integer,
// number, logical or date cells; a memory variable that is neither watched
// nor a system variable; stack room; no table open where a field could
// stand for the name) and then does what the handler would, leaving the same
// cells, restart point and stack and moving the program counter past the
// instruction; otherwise it changes nothing and answers false, and the
// handler runs. A fast path never raises: every error comes from the
// handler, at the same instruction and line. Interp().fastPaths turns them
// all off.
//
// The paths work on the dispatch routine's Cursor (its program counter and
// stack pointer, kept in locals while instructions run inline); the routine
// stores them to Regs before any handler runs and reads them back after.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/compiler/name_table.h"
#include "engine/interp/frames.h"
#include "engine/interp/literals.h"
#include "engine/interp/loops.h"
#include "engine/interp/opcode_info.h"
#include "engine/interp/operators.h"
#include "engine/interp/stack.h"
#include "engine/services/app.h"
#include "engine/services/messages.h"
#include "engine/services/workareas.h"

namespace vorn::fast {

// The paths go inline into the dispatch routine even when link-time
// optimisation has made their callees large: kept out of line, they would
// take the cursor's address and keep it in memory.
#if defined(__GNUC__)
#define VORN_FAST inline __attribute__((always_inline))
#else
#define VORN_FAST inline
#endif

struct Cursor {
  const uint16_t* pc;
  CVar* sp;
};

// The SET state, bound once (GetSetState's guard costs a call where it is
// not inlined).
inline SetState& Settings = GetSetState();

// Integer, number, logical and date cells: copied without a reference.
VORN_FAST bool IsPlainScalar(uint8_t type) { return type >= kTypeInteger && type <= kTypeDate; }

// Room for `cells` more pushes (VmPush raises 148 otherwise).
// (Compared as pointers: a difference of cells would be divided by the cell size.)
VORN_FAST bool Room(const Cursor& c, long cells = 1) { return StackHasRoom(c.sp, cells); }

// The memory variable of a name as MemoryVariableCell finds it. The table
// has no capacity while it has no entries, so the id's bound is the only
// test before the entry; an entry not handed out has no variable.
VORN_FAST VarType* VariableOf(uint16_t nameId) {
  const NameTable& t = NameTableStore;
  if (nameId >= t.capacity) return nullptr;
  VarType* cell = t.entries[nameId].variable;
  if (cell && cell->type == kTypeIndirect) [[unlikely]]
    for (int guard = 0; cell && cell->type == kTypeIndirect && guard < 64; ++guard) cell = cell->Ptr<VarType>(0);
  return cell;
}

// Neither a system variable nor watched: the flags and system-variable
// bytes read as one word.
VORN_FAST bool Unwatched(const VarType& cell) {
  static_assert(offsetof(VarType, sysvar) == offsetof(VarType, flags) + 1);
  uint16_t both;
  std::memcpy(&both, &cell.flags, sizeof both);
  return (both & (0xFF00 | kCellWatched)) == 0;
}

// The same when it holds a value of the kinds `Wanted` accepts (tested
// before the by-reference step: it is the common case) and is neither a
// system variable nor watched; null otherwise.
template <bool (*Wanted)(uint8_t)>
VORN_FAST VarType* PlainVariableHolding(uint16_t nameId) {
  const NameTable& t = NameTableStore;
  if (nameId >= t.capacity) return nullptr;
  VarType* cell = t.entries[nameId].variable;
  if (!cell) return nullptr;
  if (!Wanted(cell->type)) [[unlikely]] {
    if (cell->type != kTypeIndirect) return nullptr;
    cell = VariableOf(nameId);
    if (!cell || !Wanted(cell->type)) return nullptr;
  }
  return Unwatched(*cell) ? cell : nullptr;
}
VORN_FAST bool IsInteger(uint8_t type) { return type == kTypeInteger; }
VORN_FAST bool IsScalarOrText(uint8_t type) {
  static_assert(kTypeString == kTypeDate + 1);
  return type >= kTypeInteger && type <= kTypeString;
}
VORN_FAST VarType* PlainIntegerVariable(uint16_t nameId) { return PlainVariableHolding<IsInteger>(nameId); }
VORN_FAST VarType* PlainValueVariable(uint16_t nameId) { return PlainVariableHolding<IsScalarOrText>(nameId); }

// The same when it is neither a system variable nor watched; null otherwise.
VORN_FAST VarType* PlainVariable(uint16_t nameId) {
  VarType* cell = VariableOf(nameId);
  if (!cell || !Unwatched(*cell)) return nullptr;
  return cell;
}

VORN_FAST const uint8_t* BlockBase() {
  CodeBlockSlot* block = Regs.codeBlock;
  return block ? block->code : reinterpret_cast<const uint8_t*>(Interp().restartPoint);
}

// A jump within the running block, as the loop handlers make it (it sets
// the restart point).
VORN_FAST void JumpTo(Cursor& c, uint16_t offset) {
  c.pc = reinterpret_cast<const uint16_t*>(BlockBase() + offset);
  Interp().restartPoint = c.pc;
}
// Words the program counter moves after each opcode's handler (0: the
// handler sets it), known when compiling, so that the dispatch routine moves
// past an inline body by a constant. A path that succeeds has done all the
// handler does but this move.
constexpr uint8_t kAdvanceWords[] = {
#define OPCODE(name, number, advance, length, operands, line) advance,
#include "engine/interp/opcode_list.h"
#undef OPCODE
};
static_assert(sizeof kAdvanceWords == kOpcodeCount);
// Words of each opcode's instruction, for the step past an instruction
// whose opcode a path knows, as the loop handlers make it (it sets the
// restart point).
constexpr uint8_t kLengthWords[] = {
#define OPCODE(name, number, advance, length, operands, line) length,
#include "engine/interp/opcode_list.h"
#undef OPCODE
};
template <unsigned op>
VORN_FAST void StepPast(Cursor& c) {
  c.pc += kLengthWords[op];
  Interp().restartPoint = c.pc;
}

// A cell's kind with its reserved, flags and system-variable bytes cleared,
// the four bytes written at once.
VORN_FAST void SetKindAlone(VarType& cell, uint8_t type) {
  static_assert(offsetof(VarType, reserved) == offsetof(VarType, type) + 1 &&
                offsetof(VarType, flags) == offsetof(VarType, type) + 2 &&
                offsetof(VarType, sysvar) == offsetof(VarType, type) + 3);
  const uint8_t bytes[4] = {type, 0, 0, 0};
  std::memcpy(reinterpret_cast<unsigned char*>(&cell) + offsetof(VarType, type), bytes, sizeof bytes);
}

// The kind and reserved bytes of `from`, its flags but for those `keep`
// leaves out, and no system variable: the four bytes read and written at
// once.
VORN_FAST void CopyKindFrom(VarType& cell, const VarType& from, uint8_t keep) {
  constexpr size_t at = offsetof(VarType, type);
  const uint8_t maskBytes[4] = {0xFF, 0xFF, keep, 0};
  uint32_t bytes, mask;
  std::memcpy(&bytes, reinterpret_cast<const unsigned char*>(&from) + at, sizeof bytes);
  std::memcpy(&mask, maskBytes, sizeof mask);
  bytes &= mask;
  std::memcpy(reinterpret_cast<unsigned char*>(&cell) + at, &bytes, sizeof bytes);
}

// A new value for a cell that holds an integer already and keeps that kind:
// only the value word is written. An integer is its value word alone (its
// other words and reserved byte are read by nothing but whole-cell copies),
// and they stay what this same integer cell held, so the cell is one any
// integer assignment could have left.
// (The whole value word, as the other integer writers leave it: a store
// of its low half alone would hold up the wide loads that copy the cell.)
VORN_FAST void PutIntegerInPlace(VarType& cell, int32_t v) { cell.w[0] = static_cast<uint32_t>(v); }

// A cell's payload words, copied a word at a time: cells are mostly written
// a word at a time, and a wider load of words stored apart only a moment
// before waits until those stores are done. (Each word passes through a
// general register, so that the compiler does not merge the four loads
// into wide ones.)
// (Written out word by word: the compiler keeps a loop of the four copies,
// which costs a test and a jump per word.)
VORN_FAST void CopyWords(VarType& cell, const VarType& from) {
  uint64_t w0 = from.w[0], w1 = from.w[1], w2 = from.w[2], w3 = from.w[3];
#if defined(__GNUC__)
  asm("" : "+r"(w0), "+r"(w1), "+r"(w2), "+r"(w3));
#endif
  cell.w[0] = w0;
  cell.w[1] = w1;
  cell.w[2] = w2;
  cell.w[3] = w3;
}

// Opcode 0: the value of a memory variable holding a plain scalar or a text
// (which gains a reference, as CopyOwned gives it).
VORN_FAST bool PushNameValue(Cursor& c) {
  if (NamesMayBeFields() || !Room(c)) return false;
  const VarType* variable = PlainValueVariable(c.pc[1]);
  if (!variable) return false;
  CVar* top = --c.sp;
  std::memcpy(top->w, variable->w, sizeof top->w);
  CopyKindFrom(*top, *variable, kOwnBits);
  if (variable->type == kTypeString && !top->TextBorrowed()) AddRefText(top->Text());
  return true;
}

// Opcodes 27, 9 and 510: a small integer, a name id (raw words) and a
// function pointer, pushed as PlaceRaw and OpFunctionPointer build them.
template <uint8_t type>
VORN_FAST bool PushWord(Cursor& c) {
  if (!Room(c)) return false;
  CVar* top = --c.sp;
  top->w[0] = c.pc[1];
  top->w[1] = top->w[2] = top->w[3] = 0;
  SetKindAlone(*top, type);
  return true;
}

VORN_FAST uint32_t StoredWord(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Opcode 54: a literal of a plain scalar kind, or a text (which the cell
// borrows from the code's literals, its characters stored before the cell),
// decoded as ReadLiteral does.
VORN_FAST bool PushLiteral(Cursor& c) {
  if (!Room(c)) return false;
  const uint8_t* stored = LiteralCellAt(Interp().endOfCode, c.pc[1]);
  const uint8_t type = stored[16];
  const bool text = type == kTypeString;
  if (!IsPlainScalar(type) && !text) return false;
  CVar* top = --c.sp;
  for (int i = 0; i < 4; ++i) top->w[i] = StoredWord(stored + 4 * i);
  if (type == kTypeNumber) {
    top->w[0] |= top->w[1] << 32;
    top->w[1] = 0;
  }
  top->type = type;
  top->reserved = stored[17];
  top->flags = 0;
  top->sysvar = 0;
  if (text) {
    top->PutPtr(0, stored - (2 * size_t(top->Word(1)) + 2));
    top->flags = kOwnBorrowedText;
  }
  return true;
}

// a + b and a - b into `out` when the result fits 32 bits.
VORN_FAST bool SumFits(int32_t a, int32_t b, int32_t& out) {
#if defined(__GNUC__)
  return !__builtin_add_overflow(a, b, &out);
#else
  const int64_t v = int64_t(a) + b;
  out = static_cast<int32_t>(v);
  return v == out;
#endif
}
VORN_FAST bool DifferenceFits(int32_t a, int32_t b, int32_t& out) {
#if defined(__GNUC__)
  return !__builtin_sub_overflow(a, b, &out);
#else
  const int64_t v = int64_t(a) - b;
  out = static_cast<int32_t>(v);
  return v == out;
#endif
}

VORN_FAST bool BothIntegers(const Cursor& c) {
  return c.sp + 2 <= StackTop && c.sp[0].type == kTypeInteger && c.sp[1].type == kTypeInteger;
}

// The two integer operands are replaced by the result cell that the
// arithmetic handlers build: an integer while it fits 32 bits, else a number.
VORN_FAST void PutWholeNumber(CVar& result, int64_t v) {
  // (Within 32 bits when its low half read back as a signed word is the
  // whole: one comparison, where the two bounds take two constants and more.)
  if (static_cast<int32_t>(v) == v) {
    SetKindAlone(result, kTypeInteger);
    result.w[0] = static_cast<uint32_t>(static_cast<int32_t>(v));
  } else {
    SetKindAlone(result, kTypeNumber);
    result.PutNum(static_cast<double>(v));
  }
  result.w[1] = result.w[2] = result.w[3] = 0;
}
VORN_FAST void ReplaceWithWholeNumber(Cursor& c, int64_t v) {
  PutWholeNumber(c.sp[1], v);
  ++c.sp;
}

// Opcodes 455, 456, 459: + - % of two integers.
VORN_FAST bool Add(Cursor& c) {
  if (!BothIntegers(c)) return false;
  ReplaceWithWholeNumber(c, int64_t(c.sp[1].Int()) + c.sp[0].Int());
  return true;
}
VORN_FAST bool Subtract(Cursor& c) {
  if (!BothIntegers(c)) return false;
  ReplaceWithWholeNumber(c, int64_t(c.sp[1].Int()) - c.sp[0].Int());
  return true;
}
// Opcode 458: * of two integers (the product of two 32-bit words fits 64).
VORN_FAST bool Multiply(Cursor& c) {
  if (!BothIntegers(c)) return false;
  ReplaceWithWholeNumber(c, int64_t(c.sp[1].Int()) * c.sp[0].Int());
  return true;
}
VORN_FAST bool Modulus(Cursor& c) {
  if (!BothIntegers(c)) return false;
  const int32_t a = c.sp[1].Int(), b = c.sp[0].Int();
  if (b == 0) return false;  // not-a-number: the handler's business
  ReplaceWithWholeNumber(c, b == -1 ? 0 : a % b);
  return true;
}

// Opcodes 445-448, 450, 452: a comparison of two integers. The result is the
// logical the handler pushes over the left operand's cell (its other words
// stay as they were).
VORN_FAST bool Less(int64_t d) { return d < 0; }
VORN_FAST bool LessOrEqual(int64_t d) { return d <= 0; }
VORN_FAST bool Greater(int64_t d) { return d > 0; }
VORN_FAST bool GreaterOrEqual(int64_t d) { return d >= 0; }
VORN_FAST bool Equal(int64_t d) { return d == 0; }
VORN_FAST bool Different(int64_t d) { return d != 0; }
// Which of the six comparisons above a test is, known from the template
// argument alone. Matched by specialisation rather than by comparing the
// function addresses in `if constexpr`: an instrumented build (address and
// undefined-behaviour checks) does not take function-address equality as a
// constant expression, while a specialisation is chosen before any code.
enum class CompareKind : uint8_t { Other, Less, LessOrEqual, Greater, GreaterOrEqual, Equal, Different };
template <bool (*Accept)(int64_t)>
inline constexpr CompareKind kCompareKind = CompareKind::Other;
#define VORN_COMPARE_KIND(name) \
  template <>                   \
  inline constexpr CompareKind kCompareKind<name> = CompareKind::name;
VORN_COMPARE_KIND(Less)
VORN_COMPARE_KIND(LessOrEqual)
VORN_COMPARE_KIND(Greater)
VORN_COMPARE_KIND(GreaterOrEqual)
VORN_COMPARE_KIND(Equal)
VORN_COMPARE_KIND(Different)
#undef VORN_COMPARE_KIND
// What Accept answers for the difference a - b of two integers, as one
// comparison of the two words (the compiler keeps the widened difference).
template <bool (*Accept)(int64_t)>
VORN_FAST bool Compared(int32_t a, int32_t b) {
  constexpr CompareKind kind = kCompareKind<Accept>;
  if constexpr (kind == CompareKind::Less)
    return a < b;
  else if constexpr (kind == CompareKind::LessOrEqual)
    return a <= b;
  else if constexpr (kind == CompareKind::Greater)
    return a > b;
  else if constexpr (kind == CompareKind::GreaterOrEqual)
    return a >= b;
  else if constexpr (kind == CompareKind::Equal)
    return a == b;
  else if constexpr (kind == CompareKind::Different)
    return a != b;
  else
    return Accept(int64_t(a) - b);
}
template <bool (*Accept)(int64_t)>
VORN_FAST bool Compare(Cursor& c) {
  if (!BothIntegers(c)) return false;
  const bool accepted = Compared<Accept>(c.sp[1].Int(), c.sp[0].Int());
  CVar& result = c.sp[1];
  result.type = kTypeLogical;
  result.w[0] = accepted ? 1 : 0;
  result.flags = 0;
  result.sysvar = 0;
  ++c.sp;
  return true;
}

// Opcode 95: the jump of ENDDO, ELSE and the like, when no input waits (the
// handler would run the interrupt check after it).
VORN_FAST bool Jump(Cursor& c) {
  if (InputWaiting()) return false;
  JumpTo(c, c.pc[1]);
  return true;
}

// Opcode 96: the short jump within the block (over a statement's inline
// code, say); one that goes back while input waits is the handler's, which
// runs the interrupt check.
VORN_FAST bool JumpInBlock(Cursor& c) {
  const auto* to = reinterpret_cast<const uint16_t*>(BlockBase() + c.pc[1]);
  if (to <= c.pc && InputWaiting()) return false;
  c.pc = to;
  return true;
}

// Opcode 102: IF, CASE and DO WHILE on a logical, when no input waits (the
// handler would run the interrupt check after the jump).
VORN_FAST bool JumpIfFalse(Cursor& c) {
  if (c.sp[0].type != kTypeLogical || InputWaiting()) return false;
  const bool taken = c.sp[0].Int() == 0;
  ++c.sp;
  if (taken)
    JumpTo(c, c.pc[1]);
  else
    StepPast<OP_JUMP_IF_FALSE>(c);
  return true;
}

// Opcode 234: the FOR test of a memory variable and a limit that are both
// integers, on a pass where the interrupt point has nothing to do.
VORN_FAST bool ForTest(Cursor& c) {
  if (InterruptCheckDue()) return false;
  const ForRecord* r = TopForRecord();
  if (!r || !r->integerPass) return false;
  const VarType* cell = VariableOf(r->nameId);
  if (!cell || cell->type != kTypeInteger) return false;
  if (r->ascending ? cell->Int() <= r->limit.Int() : cell->Int() >= r->limit.Int())
    StepPast<OP_FOR_TEST>(c);
  else
    JumpTo(c, c.pc[1]);
  return true;
}

// Opcode 260 on a memory variable holding an integer, an integer step and a
// sum within 32 bits: the variable takes the sum and the loop jumps back to
// its test, as ForStep and the handler leave them.
// StepLoopVariable answers the loop's record with the variable's new value
// in `value`, having stored it; null when it changed nothing.
// StepCell does the variable's part for a loop by name with an integer step.
// StepFoundCell does it on the variable's cell as PlainVariable found it.
VORN_FAST bool StepFoundCell(const ForRecord& r, VarType* cell, int32_t& value) {
  if (!cell || cell->type != kTypeInteger) return false;
  if (!SumFits(cell->Int(), r.step.Int(), value)) return false;
  PutIntegerInPlace(*cell, value);
  return true;
}
VORN_FAST bool StepCell(const ForRecord& r, int32_t& value) { return StepFoundCell(r, PlainVariable(r.nameId), value); }
VORN_FAST const ForRecord* StepLoopVariable(int32_t& value) {
  const ForRecord* r = TopForRecord();
  if (!r || !r->byName || r->step.type != kTypeInteger) return nullptr;
  return StepCell(*r, value) ? r : nullptr;
}
VORN_FAST bool Next(Cursor& c) {
  int32_t value;
  if (!StepLoopVariable(value)) return false;
  JumpTo(c, c.pc[1]);
  return true;
}

// Opcode 468 (`name = name + value`, `name = name - value`) on an integer
// variable and an integer whose sum fits 32 bits; texts and the rest go
// through NameAddFastPath, which then answers for the handler.
// The name-add at pc with the integer b as the value on top of a stack
// whose pointer is sp: true when it stored the sum and moved the restart point
// past the statement, changing nothing else.
// (A caller that has made sure of the room passes roomKnown.)
template <bool roomKnown = false>
VORN_FAST bool NameAddInteger(const uint16_t* pc, const CVar* sp, int32_t b) {
  // A field of the name gives the variable its value first: the handler's.
  if (CompoundAssignmentHooked || NamesMayBeFields() || Settings.switches[kSwitchTalk] ||
      (!roomKnown && !StackHasRoom(sp, 2)))
    return false;
  // The handler's target: the entry's variable and one by-reference step
  // (the table's bound is the only test before the entry, as in VariableOf).
  const NameTable& t = NameTableStore;
  if (pc[1] >= t.capacity) return false;
  VarType* variable = t.entries[pc[1]].variable;
  if (!variable) return false;
  if (variable->type != kTypeInteger) [[unlikely]] {
    if (variable->type != kTypeIndirect) return false;
    variable = variable->Ptr<VarType>(0);
    if (!variable || variable->type != kTypeInteger) return false;
  }
  if (!Unwatched(*variable)) return false;
  int32_t v;
  if (pc[2] == 0) {
    if (!SumFits(variable->Int(), b, v)) return false;
  } else if (!DifferenceFits(variable->Int(), b, v)) {
    return false;
  }
  PutIntegerInPlace(*variable, v);
  // The end of the statement, as the handler leaves it (RETRY's restart).
  Interp().restartPoint = pc + kLengthWords[OP_NAME_ADD_EXPR];
  return true;
}
VORN_FAST bool NameAdd(Cursor& c) {
  if (c.sp[0].type != kTypeInteger || !NameAddInteger(c.pc, c.sp, c.sp[0].Int())) return false;
  ++c.sp;
  return true;
}

// The opcodes with an inline body: X(opcode, path).
#define VORN_FAST_PATHS(X)                         \
  X(OP_PUSH_NAME_VALUE, PushNameValue)             \
  X(OP_PUSH_LITERAL, PushLiteral)                  \
  X(OP_PUSH_SMALL_INT, PushWord<kTypeFree>)        \
  X(OP_PUSH_NAME_ID, PushWord<kTypeFree>)          \
  X(OP_PUSH_FUNCTION_POINTER, PushWord<kTypeFunctionPointer>) \
  X(OP_ADD, Add)                                   \
  X(OP_SUBTRACT, Subtract)                         \
  X(OP_MULTIPLY, Multiply)                         \
  X(OP_MODULUS, Modulus)                           \
  X(OP_GREATER, Compare<fast::Greater>)                  \
  X(OP_LESS, Compare<fast::Less>)                        \
  X(OP_GREATER_EQUAL, Compare<fast::GreaterOrEqual>)     \
  X(OP_LESS_EQUAL, Compare<fast::LessOrEqual>)           \
  X(OP_NOT_EQUAL, Compare<fast::Different>)              \
  X(OP_EQUAL, Compare<fast::Equal>)                      \
  X(OP_JUMP, Jump)                                 \
  X(OP_JUMP_IN_BLOCK, JumpInBlock)                 \
  X(OP_JUMP_IF_FALSE, JumpIfFalse)                 \
  X(OP_FOR_TEST, ForTest)                          \
  X(OP_NEXT, Next)                                 \
  X(OP_NAME_ADD_EXPR, NameAdd)

// Look-ahead fusions, run by the plain and nested dispatch routine only (the
// debugging loop stops at every instruction): an instruction's own path and,
// when that succeeds and the next instruction is one the fusion knows, that
// instruction's path too, with no dispatch between them. Each answers false
// only when the first path failed and nothing changed; a second path that
// fails leaves the program counter on its instruction, which then runs as
// it always does. Each moves the program counter itself.

// NEXT and the FOR test it jumps back to, on the same record and cell: the
// test's own conditions (nothing for the interrupt point to do, a loop that
// is not null, an integer limit) decide whether it runs here.
// Everything the step and the test read (the record, the code, the
// interrupt state) is read before the variable is written, and where the
// program counter goes is known by then: the compiler cannot tell that the
// variable's cell overlaps none of them, and would read them all again.
// A fusion that has found the plain variable of a name (`known`, `knownCell`)
// with nothing run since that could bind the name elsewhere passes it on:
// a loop over that name steps the same cell without a second look-up.
VORN_FAST bool NextThenTest(Cursor& c, uint16_t known = 0, VarType* knownCell = nullptr) {
  const ForRecord* top = TopForRecord();
  if (!top) return false;
#if defined(__GNUC__)
  // Kept in a register: the compiler would work the record's address out
  // from the depth again for each field it reads.
  asm("" : "+r"(top));
#endif
  const uint8_t* const base = BlockBase();
  const uint16_t* const test = reinterpret_cast<const uint16_t*>(base + c.pc[1]);
  if (!top->integerPass) {
    int32_t value;
    if (!StepLoopVariable(value)) return false;
    c.pc = test;
    Interp().restartPoint = test;
    return true;
  }
  // A loop by name with an integer step, as FOR found it, leaves only the
  // variable's own conditions; the known cell holds an integer still (a
  // name-add stores integers only).
  VarType* cell = knownCell;
  if (!cell || top->nameId != known) {
    cell = PlainVariable(top->nameId);
    if (!cell || cell->type != kTypeInteger) return false;
  }
  int32_t value;
  if (!SumFits(cell->Int(), top->step.Int(), value)) return false;
  // The jump to the test and, when the test runs here, the test's own move.
  const uint16_t* next = test;
  if (*test == OP_FOR_TEST && !InterruptCheckDue()) {
    const int32_t limit = static_cast<int32_t>(top->limit.w[0]);
    next = test + kLengthWords[OP_FOR_TEST];
    if (top->ascending) {
      if (value > limit) next = reinterpret_cast<const uint16_t*>(base + test[1]);
    } else if (value < limit) {
      next = reinterpret_cast<const uint16_t*>(base + test[1]);
    }
  }
  PutIntegerInPlace(*cell, value);
  c.pc = next;
  Interp().restartPoint = next;
  return true;
}

// The integer operators the fusions know, each run as its path: Paths
// gives Arithmetic<op> (+ - %) and Comparison<Accept> (the six
// comparisons); false for any other opcode.
template <class Paths>
VORN_FAST bool ByOperator(unsigned op, Cursor& c) {
  switch (op) {
    case OP_ADD: return Paths::template Arithmetic<OP_ADD>(c);
    case OP_SUBTRACT: return Paths::template Arithmetic<OP_SUBTRACT>(c);
    case OP_MODULUS: return Paths::template Arithmetic<OP_MODULUS>(c);
    case OP_LESS: return Paths::template Comparison<Less>(c);
    case OP_LESS_EQUAL: return Paths::template Comparison<LessOrEqual>(c);
    case OP_GREATER: return Paths::template Comparison<Greater>(c);
    case OP_GREATER_EQUAL: return Paths::template Comparison<GreaterOrEqual>(c);
    case OP_EQUAL: return Paths::template Comparison<Equal>(c);
    case OP_NOT_EQUAL: return Paths::template Comparison<Different>(c);
    default: return false;
  }
}

// The operator's own path, on the two values on the stack.
struct OperatorOnStack {
  template <unsigned op>
  VORN_FAST static bool Arithmetic(Cursor& c) {
    if constexpr (op == OP_ADD)
      return Add(c);
    else if constexpr (op == OP_SUBTRACT)
      return Subtract(c);
    else
      return Modulus(c);
  }
  template <bool (*Accept)(int64_t)>
  VORN_FAST static bool Comparison(Cursor& c) {
    return Compare<Accept>(c);
  }
};

// A literal and the operator after it (`i % 7`, `n - 1`, `n < 2`).
VORN_FAST bool LiteralThenOperator(Cursor& c) {
  if (!PushLiteral(c)) return false;
  c.pc += kAdvanceWords[OP_PUSH_LITERAL];
  const bool done = ByOperator<OperatorOnStack>(*c.pc, c);
  // The operators move one word; a comparison's IF jump follows at once.
  if (done) {
    ++c.pc;
    if (*c.pc == OP_JUMP_IF_FALSE) (void)JumpIfFalse(c);
  }
  return true;
}

// The integer variable and the integer literal that `name literal
// operator` pushes, with room for both pushes from `extra` cells below the
// stack's top (room for what a fusion pushes after them too); false
// otherwise.
template <long extra = 0>
VORN_FAST bool NameAndLiteral(const Cursor& c, VarType*& variable, int32_t& literal) {
  if (NamesMayBeFields() || !StackHasRoom(c.sp - extra, 2)) return false;
  variable = PlainIntegerVariable(c.pc[1]);
  if (!variable) return false;
  const uint8_t* stored = LiteralCellAt(Interp().endOfCode, c.pc[3]);
  if (stored[16] != kTypeInteger) return false;
  literal = static_cast<int32_t>(StoredWord(stored));
  return true;
}

// The words of `name literal operator`.
constexpr unsigned kNameLiteralOperatorWords =
    kAdvanceWords[OP_PUSH_NAME_VALUE] + kAdvanceWords[OP_PUSH_LITERAL] + kAdvanceWords[OP_ADD];

// `n < 2`: the logical the comparison leaves; `IF n < 2` jumps at once, the
// logical's cell being one nothing reads again (the pushes write the cells
// they take).
template <bool (*Accept)(int64_t)>
VORN_FAST bool NameLiteralCompare(Cursor& c) {
  VarType* variable;
  int32_t b;
  if (!NameAndLiteral(c, variable, b)) return false;
  const bool compared = Compared<Accept>(variable->Int(), b);
  c.pc += kNameLiteralOperatorWords;
  if (*c.pc == OP_JUMP_IF_FALSE && !InputWaiting()) {
    if (compared)
      StepPast<OP_JUMP_IF_FALSE>(c);
    else
      JumpTo(c, c.pc[1]);
    return true;
  }
  // The logical goes over the variable's copy, as Compare leaves it.
  CVar& result = *--c.sp;
  result.CopyValueFrom(*variable);
  result.type = kTypeLogical;
  result.w[0] = compared ? 1 : 0;
  result.flags = 0;
  result.sysvar = 0;
  return true;
}

// `n - 1`, `i % 7`: the result cell that the three instructions leave; an
// integer sum that a name-add takes goes to its variable at once, the cell
// it would have taken on the stack being one nothing reads again. (The room
// asked covers the name-add's pushes too: without it the pushes run one by
// one, which gives the same.)
template <unsigned op>
VORN_FAST bool NameLiteralArithmetic(Cursor& c) {
  VarType* variable;
  int32_t b;
  if (!NameAndLiteral<1>(c, variable, b)) return false;
  const int64_t a = variable->Int();
  int64_t sum;
  if constexpr (op == OP_ADD) {
    sum = a + b;
  } else if constexpr (op == OP_SUBTRACT) {
    sum = a - b;
  } else {
    static_assert(op == OP_MODULUS);
    // 0 and -1 in one test: by 0 is not-a-number, the handler's business.
    if (static_cast<uint32_t>(b) + 1u <= 1u) [[unlikely]] {
      if (b == 0) return false;
      sum = 0;
    } else {
      sum = static_cast<int32_t>(a) % b;
    }
  }
  const uint16_t nameId = c.pc[1];
  c.pc += kNameLiteralOperatorWords;
  if (*c.pc == OP_NAME_ADD_EXPR && sum >= std::numeric_limits<int32_t>::min() &&
      sum <= std::numeric_limits<int32_t>::max() && NameAddInteger<true>(c.pc, c.sp - 1, static_cast<int32_t>(sum))) {
    c.pc += kAdvanceWords[OP_NAME_ADD_EXPR];
    // A loop body's last statement: its NEXT follows at once.
    if (*c.pc == OP_NEXT) (void)NextThenTest(c, nameId, variable);
    return true;
  }
  PutWholeNumber(*--c.sp, sum);
  return true;
}

// The operators that the fusion of a memory variable and a literal before
// them runs at once (`n < 2`, `n - 1`: both integers), each in a path of
// its own: X(opcode, path). The dispatch routine jumps to the operator's
// path through a table by the operator's opcode; for any other instruction
// after the two pushes, or when the path's conditions fail, the variable's
// own path runs alone.
#define VORN_NAME_LITERAL_OPERATORS(X)                     \
  X(OP_ADD, NameLiteralArithmetic<OP_ADD>)                 \
  X(OP_SUBTRACT, NameLiteralArithmetic<OP_SUBTRACT>)       \
  X(OP_MODULUS, NameLiteralArithmetic<OP_MODULUS>)         \
  X(OP_LESS, NameLiteralCompare<fast::Less>)               \
  X(OP_LESS_EQUAL, NameLiteralCompare<fast::LessOrEqual>)  \
  X(OP_GREATER, NameLiteralCompare<fast::Greater>)         \
  X(OP_GREATER_EQUAL, NameLiteralCompare<fast::GreaterOrEqual>) \
  X(OP_EQUAL, NameLiteralCompare<fast::Equal>)             \
  X(OP_NOT_EQUAL, NameLiteralCompare<fast::Different>)

// A comparison and the IF jump after it.
template <bool (*Accept)(int64_t)>
VORN_FAST bool CompareThenJump(Cursor& c) {
  if (!Compare<Accept>(c)) return false;
  c.pc += kAdvanceWords[OP_LESS];
  if (*c.pc == OP_JUMP_IF_FALSE) (void)JumpIfFalse(c);
  return true;
}

// The name pushes of a PARAMETERS statement: a name-id push per name, the
// push of their count, then PARAMETERS, with room on the stack for every
// push (each would raise 148 without it). Answers the PARAMETERS
// instruction and the count, or null when the code is otherwise; the
// dispatch routine then runs PARAMETERS on the names in the code
// (ParametersOfNamesInCode) in place of the pushes and the pops.
constexpr unsigned kMostNamesInCode = 16;
// The statement after the name-id pushes at the cursor and the push of
// their count, with the names counted in `count`; null when the pushes are
// not followed by the push of their count.
VORN_FAST const uint16_t* StatementAfterNames(const Cursor& c, unsigned& count) {
  const uint16_t* p = c.pc;
  unsigned k = 0;
  while (*p == OP_PUSH_NAME_ID && k < kMostNamesInCode) {
    p += kLengthWords[OP_PUSH_NAME_ID];
    ++k;
  }
  if (*p != OP_PUSH_SMALL_INT || p[1] != k) return nullptr;
  count = k;
  return p + kLengthWords[OP_PUSH_SMALL_INT];
}
VORN_FAST const uint16_t* ParametersAfterNames(const Cursor& c, const uint16_t* statement, unsigned count) {
  if (!statement || *statement != OP_PARAMETERS || !Room(c, static_cast<long>(count) + 1)) return nullptr;
  return statement;
}

// LOCAL or PRIVATE of names in the code none of which has a variable: the
// statement saves and hides nothing then (PRIVATE of an unbound name does
// nothing), and it ends as every command ends, when the interrupt point
// has nothing to do and the pushes of the names and their count have room
// (each would raise 148 without it). `statement` and `count` are what
// StatementAfterNames found. Moves the cursor past the statement and
// answers true; false, having changed nothing, otherwise.
VORN_FAST bool PrivateOfUnboundNames(Cursor& c, const uint16_t* statement, unsigned count) {
  if (!statement || *statement != OP_PRIVATE) return false;
  const NameTable& t = NameTableStore;
  for (unsigned k = 0; k < count; ++k) {
    const uint16_t id = c.pc[k * kLengthWords[OP_PUSH_NAME_ID] + 1];
    if (id < t.capacity && t.entries[id].variable) return false;  // (no entry not handed out has one)
  }
  if (!Room(c, static_cast<long>(count) + 1) || InterruptCheckDue()) return false;
  Interp().restartPoint = statement + kLengthWords[OP_PRIVATE];
  c.pc = statement + kAdvanceWords[OP_PRIVATE];
  return true;
}

#define VORN_FUSED_PATHS(X)                               \
  X(OP_PUSH_LITERAL, LiteralThenOperator)                 \
  X(OP_NEXT, NextThenTest)                                \
  X(OP_GREATER, CompareThenJump<fast::Greater>)           \
  X(OP_LESS, CompareThenJump<fast::Less>)                 \
  X(OP_GREATER_EQUAL, CompareThenJump<fast::GreaterOrEqual>) \
  X(OP_LESS_EQUAL, CompareThenJump<fast::LessOrEqual>)    \
  X(OP_NOT_EQUAL, CompareThenJump<fast::Different>)       \
  X(OP_EQUAL, CompareThenJump<fast::Equal>)

// The fast path of op with its move past the instruction, or false when it
// has none or its preconditions fail
// (the debugging loop's way in, and the fallback of compilers without
// computed goto).
VORN_FAST bool Try(unsigned op, Cursor& c) {
  switch (op) {
#define VORN_FAST_CASE(opcode, path) \
  case opcode:                       \
    if (!path(c)) return false;      \
    c.pc += kAdvanceWords[opcode];   \
    return true;
    VORN_FAST_PATHS(VORN_FAST_CASE)
#undef VORN_FAST_CASE
    default:
      return false;
  }
}

}  // namespace vorn::fast
