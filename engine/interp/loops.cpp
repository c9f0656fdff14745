#include "engine/interp/loops.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/interp/conversions.h"
#include "engine/interp/dispatch.h"
#include "engine/interp/errors.h"
#include "engine/interp/execute.h"
#include "engine/interp/frames.h"
#include "engine/interp/names.h"
#include "engine/interp/on_commands.h"
#include "engine/interp/operators.h"
#include "engine/interp/stack.h"
#include "engine/interp/value_access.h"
#include "engine/services/app.h"
#include "engine/services/messages.h"
#include "engine/services/workareas.h"

namespace vorn {

ForRecord ForStack[kMaxForLoops];

namespace {

// The LOOP instruction lands on the loop's closing backward jump, which lies
// just before the recorded loop end: the length of a jump (4 words).
constexpr uint16_t kJumpBytes = 8;
constexpr uint16_t kCurrentBlock = 0xFFFF;

// ---- program counter ----

const uint8_t* BlockBase() {
  auto* b = Regs.codeBlock;
  return b ? b->code : reinterpret_cast<const uint8_t*>(Interp().restartPoint);
}

// Every jump of a statement looks for waiting input, as the conditional
// ones do: a loop that a jump alone closes (in damaged code too) can still
// be interrupted.
void JumpTo(uint16_t offset) {
  Regs.pc = reinterpret_cast<const uint16_t*>(BlockBase() + offset);
  Interp().restartPoint = Regs.pc;
  if (InputWaiting()) App().InterruptCheck();
}

void JumpToBlock(unsigned block, uint16_t offset) { SwitchCodeBlock(block, offset); }

void Advance() {
  Regs.pc += OpcodeInfoTable[*Regs.pc].length;
  Interp().restartPoint = Regs.pc;
}

// ---- loop registers: block in the high half, target in the low half ----

void SetLoop(uint16_t block, uint16_t target) { Interp().loopState = uint32_t(block) << 16 | target; }

// LOOP or EXIT through the loop registers; false when no loop is active.
bool LeaveThroughLoop(bool isLoop) {
  const uint16_t target = LoopTarget();
  if (!target) return false;
  const uint16_t offset = isLoop ? static_cast<uint16_t>(target - kJumpBytes) : target;
  const int block = LoopBlock();
  if (block < 0)
    JumpTo(offset);
  else
    JumpToBlock(static_cast<unsigned>(block), offset);
  return true;
}

// ---- the FOR stack ----



void Blank(CVar& c) {
  std::memset(static_cast<VarType*>(&c), 0, sizeof(VarType));
  c.type = kTypeLogical;
}

void ReleaseForRecord(ForRecord& r) {
  r.variable.Release();
  Blank(r.variable);
}

void CutForStack(uint16_t depth) {
  InterpreterState& in = Interp();
  while (in.forDepth > depth && in.forDepth > 0) ReleaseForRecord(ForStack[--in.forDepth]);
}

// A numeric operand of FOR: a null makes the loop run no pass.
void TakeForNumber(CVar& cell, bool& isNull) {
  if (!cell.IsField() && cell.Is(kFlagNullKind)) {
    isNull = true;
    return;
  }
  ValueCoerceToNumber(cell);
  if (cell.Is(kFlagNullKind)) isNull = true;
}

VarType* IndirectTarget(const VarType& cell) {
  VarType* target = cell.Ptr<VarType>(0);
  for (int guard = 0; target && target->type == kTypeIndirect && guard < 64; ++guard) target = target->Ptr<VarType>(0);
  return target;
}

// The cell that holds the loop variable; null when it has none.
VarType* LoopVariableCell(ForRecord& r) {
  if (r.byName) return MemoryVariableCell(r.nameId);
  if (r.variable.type == kTypeIndirect) return IndirectTarget(r.variable);
  if (r.variable.type == kTypeVariableRef) return ResolveVariableReference(r.variable);
  return &r.variable;  // a member reference
}

// The loop variable's value as a number: kind 0 integer, 1 double, 2 null.
struct LoopNumber {
  int kind;
  int32_t i;
  double d;
};

LoopNumber ReadLoopNumber(const VarType& value) {
  switch (value.type) {
    case kTypeInteger:
      return {0, value.Int(), double(value.Int())};
    case kTypeNumber:
      return {1, 0, value.Num()};
    default:
      if (value.Is(kFlagNumeric) && value.Is(kFlagNullKind)) return {2, 0, 0};
      RaiseKindMismatch(kKindNumeric);
  }
}

LoopNumber LoopVariableValue(ForRecord& r) {
  VarType* cell = LoopVariableCell(r);
  if (!cell) RaiseUndefinedName(r.nameId);
  if (cell->type == kTypeInteger || cell->type == kTypeNumber) return ReadLoopNumber(*cell);
  // Member references and fields are read into a copy of their value.
  CVar copy;
  Blank(copy);
  copy.CopyValueFrom(*cell);
  copy.flags = cell->flags & kOwnBits;
  copy.AddRef();
  struct Release {
    CVar& c;
    ~Release() { c.Release(); }
  } release{copy};
  if (copy.Is(kFlagObjectKind) && copy.Word(2) != 0) ResolveMemberReference(copy);
  if (copy.IsField()) ValueCoerceToNumber(copy);
  return ReadLoopNumber(copy);
}

LoopNumber CellNumber(const CVar& c) {
  if (c.type == kTypeInteger) return {0, c.Int(), double(c.Int())};
  return {1, 0, c.Num()};
}

bool ForTestPasses() {
  InterruptPoint();
  ForRecord* r = TopForRecord();
  if (!r || r->isNull) return false;
  const LoopNumber v = LoopVariableValue(*r);
  if (v.kind == 2) return false;
  const LoopNumber limit = CellNumber(r->limit);
  if (v.kind == 0 && limit.kind == 0) return r->ascending ? v.i <= limit.i : v.i >= limit.i;
  return r->ascending ? v.d <= limit.d : v.d >= limit.d;
}

void ForStep() {
  ForRecord* r = TopForRecord();
  if (!r) return;
  VarType* cell = LoopVariableCell(*r);
  if (!cell) RaiseUndefinedName(r->nameId);
  const LoopNumber v = LoopVariableValue(*r);
  const LoopNumber step = CellNumber(r->step);
  CVar next;
  Blank(next);
  if (v.kind == 2) return;  // a null variable stays null; the test ends the loop
  if (v.kind == 0 && step.kind == 0) {
    // Integers stay integers until the sum leaves 32 bits.
    const int64_t sum = int64_t(v.i) + int64_t(step.i);
    if (sum >= INT32_MIN && sum <= INT32_MAX)
      next.SetInt(static_cast<int32_t>(sum));
    else
      next.SetDouble(static_cast<double>(sum));
  } else {
    const double sum = v.d + step.d;
    next.SetDouble(std::isfinite(sum) ? sum : NotANumber());
  }
  if (r->byName)
    AssignValue(next, *cell);
  else
    AssignThrough(next, r->variable);
}

// Cuts the FOR stack back and releases the kept values of a frame that ends.
void LeaveFrame(CallFrame& frame) {
  CutForStack(frame.forDepth);
  for (uint16_t i = 0; i < frame.keptValues; ++i) {
    CVar& c = Regs.fp[frame.slots + i];
    c.Release();
    c.type = kTypeFree;
    c.w[0] = 0;
  }
  frame.keptValues = 0;
}

// ---- SCAN scope ----

struct NoScanScope : IScanScope {
  bool BeginScan(unsigned, CVar*) override {
    RaiseErrorNumber34(WorkAreas().SelectedWorkArea());
    return false;
  }
  bool NextScanRecord() override { return false; }
  void EndScan() override {}
  bool ScopeHolds(unsigned, CVar*) override {
    RaiseErrorNumber34(WorkAreas().SelectedWorkArea());
    return false;
  }
};
NoScanScope noScanScope;
IScanScope* scanScope = &noScanScope;

// Pops the scope operand (three cells and the clause bits on top) through fn.
template <class Fn>
bool WithScopeOperand(Fn fn) {
  RequireFrameCells(4);
  const unsigned clauses = static_cast<unsigned>(CountOf(Regs.sp[0]));
  const bool result = fn(clauses, Regs.sp + 1);
  VmPopN(4);
  return result;
}

// ---- handlers ----

void OpJump() { JumpTo(Regs.pc[1]); }
void OpJumpFar() { JumpToBlock(Regs.pc[2], Regs.pc[1]); }

// The conditional jumps of IF, CASE, DO WHILE and UNTIL look for waiting
// input (a paint, a close request, the interrupt key) so that a loop made of
// them alone can still be interrupted.
void CheckWaitingInput() {
  if (InputWaiting()) App().InterruptCheck();
}

void OpJumpIfFalse() {
  if (VmPopLogical())
    Advance();
  else
    JumpTo(Regs.pc[1]);
  CheckWaitingInput();
}

void OpJumpIfFalseFar() {
  if (VmPopLogical())
    Advance();
  else
    JumpToBlock(Regs.pc[2], Regs.pc[1]);
  CheckWaitingInput();
}

// IIF's jump lies inside an expression: it moves the program counter only,
// the statement still starting where RETRY must run it again.
void OpJumpIfFalseInExpression() {
  if (VmPopLogical())
    Regs.pc += OpcodeInfoTable[*Regs.pc].length;
  else {
    const uint16_t* from = Regs.pc;
    Regs.pc = reinterpret_cast<const uint16_t*>(BlockBase() + Regs.pc[1]);
    JumpPoint(from, Regs.pc);
  }
}

void OpUntil() {
  if (VmPopLogical())
    JumpTo(Regs.pc[2]);
  else
    JumpTo(Regs.pc[1]);
  CheckWaitingInput();
}

void OpUntilFar() {
  if (VmPopLogical())
    JumpTo(Regs.pc[3]);
  else
    JumpToBlock(Regs.pc[2], Regs.pc[1]);
  CheckWaitingInput();
}

void OpLoopBegin() { SetLoop(kCurrentBlock, Regs.pc[1]); }
void OpLoopBeginFar() { SetLoop(Regs.pc[2], Regs.pc[1]); }
void OpLoopEnd() { SetLoop(kCurrentBlock, 0); }

void OpLoopOrExit() {
  if (LeaveThroughLoop(*Regs.pc == OP_LOOP)) return;
  RaiseError(219);
  Advance();
}

// LOOP or EXIT compiled at run time: the instruction after it ends the command
// text's frame and returns to the interrupted program, which then continues
// as LOOP or EXIT would.
void OpRunTimeLoopExit() {
  const bool isLoop = Regs.pc[1] != 0;
  Advance();
  const unsigned op = *Regs.pc;
  if (op >= static_cast<unsigned>(kOpcodeCount)) {
    RaiseErrorArg(198, u"");
    return;
  }
  OpcodeHandlerTable[op]();
  if (!LeaveThroughLoop(isLoop)) Regs.pc += OpcodeInfoTable[op].advance;
}

void OpForBegin() {
  InterpreterState& in = Interp();
  App().InterruptCheck();
  RequireFrameCells(5);
  if (in.forDepth >= kMaxForLoops) {
    RaiseError(172);
    VmPopN(5);
    Advance();  // the jump after it leaves the loop
    return;
  }
  CVar& step = Regs.sp[0];
  CVar& limit = Regs.sp[1];
  CVar& start = Regs.sp[2];
  CVar& reference = Regs.sp[3];
  const uint16_t nameId = static_cast<uint16_t>(CountOf(Regs.sp[4]));
  bool isNull = false;
  TakeForNumber(step, isNull);
  TakeForNumber(limit, isNull);
  TakeForNumber(start, isNull);
  AssignThrough(start, reference);

  ForRecord& r = ForStack[in.forDepth];
  Blank(r.limit);
  Blank(r.step);
  r.limit.CopyValueFrom(limit);
  r.step.CopyValueFrom(step);
  // The record holds plain numbers and owns nothing: a null's words are
  // dropped, not released (they are the stack cell's, text and all).
  for (CVar* bound : {&r.limit, &r.step}) {
    if (!bound->Is(kFlagNullKind)) continue;
    Blank(*bound);
    bound->SetInt(0);
  }
  r.ascending = CellNumber(r.step).d >= 0;
  r.isNull = isNull;
  r.nameId = nameId;
  Blank(r.variable);
  r.variable.CopyValueFrom(reference);
  r.variable.flags = reference.flags & kOwnBits;
  r.variable.AddRef();
  r.byName = reference.type == kTypeIndirect && MemoryVariableCell(nameId) == IndirectTarget(reference);
  r.integerPass = r.byName && !r.isNull && r.limit.type == kTypeInteger && r.step.type == kTypeInteger;
  ++in.forDepth;
  VmPopN(5);
  JumpTo(Regs.pc[1]);
}

void OpForTest() {
  if (ForTestPasses())
    Advance();
  else
    JumpTo(Regs.pc[1]);
}

void OpForTestFar() {
  if (ForTestPasses())
    Advance();
  else
    JumpToBlock(Regs.pc[2], Regs.pc[1]);
}

void OpNext() {
  ForStep();
  JumpTo(Regs.pc[1]);
}

void OpNextFar() {
  ForStep();
  JumpToBlock(Regs.pc[2], Regs.pc[1]);
}

void OpForEnd() {
  InterpreterState& in = Interp();
  if (in.forDepth) CutForStack(static_cast<uint16_t>(in.forDepth - 1));
}

bool ScanStarts() {
  App().InterruptCheck();
  if (Regs.pc[3] == 1) return VmPopLogical() != 0;  // the condition compiled from text
  return WithScopeOperand([](unsigned clauses, CVar* operands) { return scanScope->BeginScan(clauses, operands); });
}

void OpScanStart() {
  if (ScanStarts())
    Advance();
  else
    JumpTo(Regs.pc[1]);
}

void OpScanStartFar() {
  if (ScanStarts())
    Advance();
  else
    JumpToBlock(Regs.pc[2], Regs.pc[1]);
}

void OpScanNext() {
  App().InterruptCheck();
  if (scanScope->NextScanRecord())
    JumpTo(Regs.pc[1]);
  else
    Advance();
}

void OpScanNextFar() {
  App().InterruptCheck();
  if (scanScope->NextScanRecord())
    JumpToBlock(Regs.pc[2], Regs.pc[1]);
  else
    Advance();
}

void OpScanCondition() {
  const bool holds =
      WithScopeOperand([](unsigned clauses, CVar* operands) { return scanScope->ScopeHolds(clauses, operands); });
  VmPushLogical(holds ? 1 : 0);
}

void OpEndScan() { scanScope->EndScan(); }

// The n top values become hidden values of the frame: the frame record moves
// below the frame's other values, the kept values take its old place, and
// they live until the frame returns.
void OpKeepValues() {
  const unsigned n = Regs.pc[1];
  CallFrame* frame = CurrentFrame();
  if (!frame || n == 0) return;
  if (NativeStackLow()) {
    RaiseErrorArg(107, u"stack");
    return;
  }
  RequireFrameCells(n);
  CVar* fp = Regs.fp;
  const uint16_t slots = frame->slots;
  std::vector<VarType> kept(Regs.sp, Regs.sp + n);
  const VarType record = *fp;
  CVar* others = Regs.sp + n;
  const size_t otherCount = static_cast<size_t>(fp - others);
  std::memmove(static_cast<void*>(Regs.sp), others, otherCount * sizeof(CVar));
  CVar* newFrame = fp - n;
  for (uint16_t i = 0; i < slots; ++i) {
    std::memset(static_cast<VarType*>(newFrame + i), 0, sizeof(VarType));
    newFrame[i].type = kTypeFree;
  }
  *static_cast<VarType*>(newFrame) = record;
  // Earlier kept values lie just above; these go below them.
  std::memmove(static_cast<void*>(newFrame + slots), kept.data(), n * sizeof(VarType));
  Regs.fp = newFrame;
  frame->keptValues = static_cast<uint16_t>(frame->keptValues + n);
}

void OpRetry() {
  App().InterruptCheck();
  // Run-time code (command lines, stored commands) carries a kind word with
  // the top bit set.
  if (IsAtCommandLevel() || (Regs.procedureCount & 0x80000000u)) {
    Advance();
    return;
  }
  ReturnFromCall();
  if (Regs.procedureCount & 0x20000000u) {
    const bool endsRun = (Regs.procedureCount & 0x40000000u) != 0;
    ReturnFromCall();
    LeaveFrameStates();
    EndOnCommandByRetry();
    if (endsRun) throw CEndIntExecException(Resumption::EndLoop);
  }
  // The loop runs the statement of the frame now current again.
  throw CEndIntExecException(Resumption::RestartStatement);
}

}  // namespace

int LoopBlock() {
  const uint16_t block = static_cast<uint16_t>(Interp().loopState >> 16);
  return block == kCurrentBlock ? -1 : block;
}

uint16_t LoopTarget() { return static_cast<uint16_t>(Interp().loopState & 0xFFFF); }

int ForLoopDepth() { return Interp().forDepth; }

void RegisterScanScope(IScanScope* scope) { scanScope = scope ? scope : &noScanScope; }

void RegisterLoopCommandHandlers() {
  struct Row {
    unsigned op;
    OpcodeHandler handler;
  };
  // opcode                      handler
  const Row rows[] = {
      {OP_JUMP,                  OpJump},                     // 95
      {OP_LOOP_BEGIN,            OpLoopBegin},                // 100
      {OP_LOOP_END,              OpLoopEnd},                  // 101
      {OP_JUMP_IF_FALSE,         OpJumpIfFalse},              // 102
      {OP_UNTIL,                 OpUntil},                    // 103
      {OP_ENDSCAN,               OpEndScan},                  // 227
      {OP_EXIT,                  OpLoopOrExit},               // 229
      {OP_FOR_TEST,              OpForTest},                  // 234
      {OP_FOR_END,               OpForEnd},                   // 235
      {OP_FOR_BEGIN,             OpForBegin},                 // 236
      {OP_LOOP,                  OpLoopOrExit},               // 256
      {OP_NEXT,                  OpNext},                     // 260
      {OP_NEXT_FAR,              OpNextFar},                  // 261
      {OP_RETRY,                 OpRetry},                    // 309
      {OP_SCAN_NEXT,             OpScanNext},                 // 317
      {OP_SCAN_START,            OpScanStart},                // 318
      {OP_SCAN_CONDITION,        OpScanCondition},            // 319
      {OP_JUMP_IF_FALSE_FAR,     OpJumpIfFalseFar},           // 473
      {OP_JUMP_FAR,              OpJumpFar},                  // 474
      {OP_LOOP_BEGIN_FAR,        OpLoopBeginFar},             // 475
      {OP_FOR_TEST_FAR,          OpForTestFar},               // 476
      {OP_SCAN_START_FAR,        OpScanStartFar},             // 477
      {OP_SCAN_NEXT_FAR,         OpScanNextFar},              // 478
      {OP_UNTIL_FAR,             OpUntilFar},                 // 479
      {OP_KEEP_N_VALUES,         OpKeepValues},               // 483
      {OP_JUMP_IF_FALSE_IN_EXPR, OpJumpIfFalseInExpression},  // 485
      {OP_RT_LOOP_EXIT,          OpRunTimeLoopExit},          // 486
  };
  for (const Row& r : rows) RegisterOpcodeHandler(r.op, r.handler);
  SetFrameReturnHook(LeaveFrame);
}

}  // namespace vorn
