#include "engine/interp/try_runtime.h"

#include <string>
#include <utility>

#include "engine/compiler/name_table.h"
#include "engine/compiler/object_file.h"
#include "engine/interp/dispatch.h"
#include "engine/interp/errors.h"
#include "engine/interp/execute.h"
#include "engine/interp/frames.h"
#include "engine/interp/loops.h"
#include "engine/interp/value_access.h"
#include "engine/objects/exception_object.h"
#include "engine/objects/property_bag.h"
#include "engine/services/debugger_link.h"
#include "engine/services/app.h"
#include "host/os/paths.h"

namespace vorn {

namespace {

constexpr uint16_t kJumpBytes = 8;     // a LOOP continues at the loop's closing jump
constexpr int kMaxClassDepth = 1024;   // the class-parent walk never runs away

std::vector<std::unique_ptr<CTryInfo>>& TryStack() {
  static std::vector<std::unique_ptr<CTryInfo>> stack;
  return stack;
}

// The opcodes that end a statement: the restart point moves past them.
void EndStatement() {
  Interp().restartPoint = Regs.pc + OpcodeInfoTable[*Regs.pc].length;
  App().InterruptCheck();
}


// Moves a cell's value into another without touching reference counts.
void MoveInto(CVar& from, CVar& to) {
  to.Clear();
  to.CopyValueFrom(from);
  to.flags = static_cast<uint8_t>(from.flags & kOwnBits);
  from.type = kTypeFree;
  from.flags = 0;
}

void PushTaken(CVar& value) {
  CVar* cell = VmPush();
  cell->CopyValueFrom(value);
  cell->flags = static_cast<uint8_t>(value.flags & kOwnBits);
  value.type = kTypeFree;
  value.flags = 0;
}

IPellanException* ExceptionOf(const VarType& object) {
  if (object.type != kTypeObject) return nullptr;
  return QueryAs<IPellanException>(object.Ptr<ISupports>(0), kIidException);
}

int32_t ClassIdOf(const VarType& object) {
  if (object.type != kTypeObject) return -1;
  IBDispatch* container = GetMemberContainer(object.Ptr<ISupports>(0));
  return container ? container->ClassId() : -1;
}

bool IsExceptionClassName(int32_t classId) {
  const char16_t* text = classId >= 0 ? NameTableText(static_cast<uint16_t>(classId)) : nullptr;
  if (!text) return false;
  std::u16string upper(text);
  for (char16_t& c : upper)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
  return upper == u"EXCEPTION";
}

// Whether a CATCH of classId takes the object: its class or an ancestor, or
// the class Exception as the last resort.
bool ClassMatches(const VarType& object, int32_t classId) {
  if (object.type != kTypeObject || !GetMemberContainer(object.Ptr<ISupports>(0))) return false;
  int32_t c = ClassIdOf(object);
  for (int depth = 0; c >= 0 && depth < kMaxClassDepth; ++depth) {
    if (c == classId) return true;
    c = ParentClassOf(c);
  }
  return IsExceptionClassName(classId);
}

// Error 22's argument: the class name, then ".\n" and the message.
std::u16string UncaughtText(const VarType& object) {
  std::u16string text;
  const int32_t classId = ClassIdOf(object);
  if (const char16_t* name = classId >= 0 ? NameTableText(static_cast<uint16_t>(classId)) : nullptr) text = name;
  if (IPellanException* e = ExceptionOf(object)) {
    const std::u16string& message = e->Message(u"", 0);
    if (!message.empty()) text += u".\n" + message;
  }
  return text;
}

[[noreturn]] void RaiseUncaught(CVar& object) {
  std::u16string text = UncaughtText(object);
  object.Clear();
  ThrowRuntimeError(22, text);
}

void SetAction(CTryInfo& t, uint32_t action) { t.state = (t.state & ~kTryActionMask) | action; }

// The index of the running code block in its table.
int CurrentBlockIndex() {
  auto* table = Regs.codeBlockTable;
  auto* block = Regs.codeBlock;
  if (!table || !block) return -1;
  return static_cast<int>(block - table);
}

void JumpTo(int block, uint16_t offset) {
  if (block < 0 || block == CurrentBlockIndex()) {
    auto* b = Regs.codeBlock;
    const uint8_t* start = b ? b->code : reinterpret_cast<const uint8_t*>(Interp().restartPoint);
    const uint16_t* from = Regs.pc;
    Regs.pc = reinterpret_cast<const uint16_t*>(start + offset);
    Interp().restartPoint = Regs.pc;
    JumpPoint(from, Regs.pc);
  } else {
    SwitchCodeBlock(static_cast<unsigned>(block), offset);
  }
}

// LOOP or EXIT of the current loop, as the loop opcodes do it.
void LoopOrExit(bool isLoop) {
  const uint16_t target = LoopTarget();
  if (!target) {
    RaiseError(219);
    Regs.pc += OpcodeInfoTable[*Regs.pc].length;
    return;
  }
  JumpTo(LoopBlock(), isLoop ? static_cast<uint16_t>(target - kJumpBytes) : target);
}

// The ordinary RETURN forms, after which the records of left frames go.
void OrdinaryReturn(unsigned op) {
  OpcodeHandlerTable[op]();
  PopTryBlocksOfLeftFrames();
}

bool RunsFinallyFirst(const CTryInfo& t) { return t.finallyIndex >= 0 && !(t.state & kTryInFinally); }

// A LOOP, EXIT or RETURN that leaves a TRY also leaves the TRYs around it in
// the same routine (for LOOP and EXIT: those entered inside the same loop),
// so each of their FINALLY clauses runs in turn, innermost first, and none of
// their records stays behind to catch a later error. Drops the records on
// the way out that have no FINALLY left to run and answers the first that
// has one, or null.
CTryInfo* NextFinallyOnTheWayOut(bool jump, uint32_t loopState) {
  CVar* const frame = Regs.fp;
  while (InTryBlock()) {
    CTryInfo& t = TopTryBlock();
    if (t.frame != frame || (jump && t.loopState != loopState)) return nullptr;
    if (RunsFinallyFirst(t)) return &t;
    PopTryBlock();
  }
  return nullptr;
}

void RunFinallyForJump(CTryInfo& t, int block, uint16_t offset) {
  t.jumpOffset = offset;
  t.jumpBlock = block;
  SetAction(t, kTryJump);
  RunCatchClause(t, t.finallyIndex, false);
}

void RunFinallyForReturn(CTryInfo& t) {
  SetAction(t, kTryReturn);
  RunCatchClause(t, t.finallyIndex, false);
}

// The return value on top of the stack waits in the record while FINALLY runs.
void RunFinallyForReturnValue(CTryInfo& t) {
  t.pendingReturn.Clear();
  AssignValue(*Regs.sp, t.pendingReturn);
  if ((t.pendingReturn.type == kTypeString || t.pendingReturn.type == kTypeNullString) &&
      t.pendingReturn.TextBorrowed())
    t.pendingReturn.MakeOwnString();
  VmDrop();
  SetAction(t, kTryReturnValue);
  RunCatchClause(t, t.finallyIndex, false);
}

// ---- opcodes ----

// 534: start of the handler table.
void OpTryTableStart() {
  PopTryBlocksOfLeftFrames();
  auto t = std::make_unique<CTryInfo>();
  t->frame = Regs.fp;
  t->stack = Regs.sp;
  t->loopState = Interp().loopState;
  t->pendingException.type = kTypeLogical;
  t->pendingReturn.type = kTypeLogical;
  RunContext* rc = CurrentRunContext();
  t->context = rc;
  for (int i = 0; i < 4; ++i) t->savedFlags[i] = rc->flags[i];
  // An error inside the TRY reaches the TRY, not a nested run or a special mode.
  rc->Clear(RunFlag::ExprEval, RunFlag::UnwindNested, RunFlag::LeaveOnError, RunFlag::NestedEval, RunFlag::ReadingForm,
            RunFlag::EngineCallback);
  TryStack().push_back(std::move(t));
  EndStatement();
}

// 536: name id, block, offset.
void OpRegisterHandler() {
  if (!InTryBlock()) return;
  CTryInfo& t = TopTryBlock();
  CCatchInfo clause;
  clause.classId = Regs.pc[1];
  clause.block = Regs.pc[2];
  clause.offset = Regs.pc[3];
  const char16_t* name = NameTableText(Regs.pc[1]);
  if (name && std::u16string_view(name) == u"FINALLY") {
    t.finallyIndex = static_cast<int32_t>(t.clauses.size());
    clause.classId = -1;
  }
  t.clauses.push_back(clause);
}

// 535: the catch variable's reference on top.
void OpCatchEntry() {
  if (!InTryBlock()) RaiseError(198);
  CTryInfo& t = TopTryBlock();
  AssignThrough(t.pendingException, *Regs.sp);
  VmDrop();
  t.pendingException.Clear();
  t.pendingException.type = kTypeLogical;
  t.state |= kTryInCatch;
  EndStatement();
}

// 538.
void OpFinallyEntry() {
  if (InTryBlock()) {
    CTryInfo& t = TopTryBlock();
    t.state = (t.state & ~kTryInCatch) | kTryInFinally;
  }
  EndStatement();
}

// 539: the pending action.
void OpFinallyEnd() {
  if (!InTryBlock()) {
    Regs.pc += 1;
    return;
  }
  CTryInfo& t = TopTryBlock();
  const uint32_t action = t.state & kTryActionMask;
  if (action & kTryException) {
    CVar object{};
    MoveInto(t.pendingException, object);
    PopTryBlock();
    // An exception that no outer TRY catches fails at the end of FINALLY: an
    // ON ERROR handler goes on where FINALLY would have gone on, never at the
    // next line of code below it (the clauses may lie before the TRY body).
    Regs.pc += 1;
    Interp().finishedStatementNext = Regs.pc;
    ThrowToCatch(object);
    Interp().finishedStatementNext = nullptr;
  } else if (action & kTryReturn) {
    PopTryBlock();
    if (CTryInfo* outer = NextFinallyOnTheWayOut(false, 0)) return RunFinallyForReturn(*outer);
    OrdinaryReturn(OP_RETURN);
  } else if (action & kTryJump) {
    const int block = t.jumpBlock;
    const uint16_t offset = t.jumpOffset;
    const uint32_t loop = t.loopState;
    PopTryBlock();
    if (CTryInfo* outer = NextFinallyOnTheWayOut(true, loop)) return RunFinallyForJump(*outer, block, offset);
    JumpTo(block, offset);
  } else if (action & kTryReturnValue) {
    CVar value{};
    MoveInto(t.pendingReturn, value);
    PopTryBlock();
    PushTaken(value);
    if (CTryInfo* outer = NextFinallyOnTheWayOut(false, 0)) return RunFinallyForReturnValue(*outer);
    OrdinaryReturn(OP_RETURN_VALUE);
  } else {
    Regs.pc += 1;
  }
}

// 537.
void OpTryEnd() {
  if (InTryBlock()) PopTryBlock();
  EndStatement();
}

// 533: THROW the object on top.
void OpThrow() {
  CVar& top = *Regs.sp;
  if (!ExceptionOf(top)) RaiseKindMismatch(kKindObject);
  PopTryBlocksOfLeftFrames();
  CVar object = VmTakeTop();
  // A connected debugger hears of the exception where it is raised.
  if (DebuggerLink().Connected()) DebuggerLink().ReportException(&object, {});
  if (!InTryBlock()) RaiseUncaught(object);
  ThrowToTry(object, false);
}

// 540 and 541.
void LeaveByJump(bool isLoop) {
  const uint16_t target = LoopTarget();
  if (!target) {
    RaiseError(219);
    Regs.pc += OpcodeInfoTable[*Regs.pc].length;
    return;
  }
  const uint16_t offset = isLoop ? static_cast<uint16_t>(target - kJumpBytes) : target;
  const int block = LoopBlock();
  CTryInfo& t = TopTryBlock();
  if (RunsFinallyFirst(t)) return RunFinallyForJump(t, block, offset);
  const uint32_t loop = t.loopState;
  PopTryBlock();
  if (CTryInfo* outer = NextFinallyOnTheWayOut(true, loop)) return RunFinallyForJump(*outer, block, offset);
  LoopOrExit(isLoop);
}

void OpTryLoop() {
  if (!InTryBlock()) return LoopOrExit(true);
  LeaveByJump(true);
}

void OpTryExit() {
  if (!InTryBlock()) return LoopOrExit(false);
  LeaveByJump(false);
}

// 542.
void OpTryReturn() {
  if (InTryBlock() && !RunsFinallyFirst(TopTryBlock())) PopTryBlock();
  if (CTryInfo* t = NextFinallyOnTheWayOut(false, 0)) return RunFinallyForReturn(*t);
  OrdinaryReturn(OP_RETURN);
}

// 543: the value on top.
void OpTryReturnValue() {
  if (InTryBlock() && !RunsFinallyFirst(TopTryBlock())) PopTryBlock();
  if (CTryInfo* t = NextFinallyOnTheWayOut(false, 0)) return RunFinallyForReturnValue(*t);
  OrdinaryReturn(OP_RETURN_VALUE);
}

bool InTryBlockHook() {
  PopTryBlocksOfLeftFrames();
  return InTryBlock();
}

void ToExceptionObjectHook(VarType* exceptionCell) { ErrorToExceptionObject(exceptionCell); }

}  // namespace

CTryInfo::~CTryInfo() {
  pendingException.Clear();
  pendingReturn.Clear();
  if (context && CurrentRunContext() == context)
    for (int i = 0; i < 4; ++i) context->flags[i] = savedFlags[i];
}

bool InTryBlock() { return !TryStack().empty(); }
CTryInfo& TopTryBlock() { return *TryStack().back(); }
size_t TryBlockDepth() { return TryStack().size(); }

void PopTryBlock() {
  if (TryStack().empty()) return;
  std::unique_ptr<CTryInfo> t = std::move(TryStack().back());
  TryStack().pop_back();
}

void PopTryBlocksOfLeftFrames() {
  while (!TryStack().empty() && (!CurrentFrame() || TryStack().back()->frame < Regs.fp)) PopTryBlock();
}

int FindCatchForException(const VarType& object) {
  while (InTryBlock()) {
    CTryInfo& t = TopTryBlock();
    // A structure already in its FINALLY is done with; one in a CATCH body
    // takes the new exception only into its FINALLY.
    if ((t.state & kTryInFinally) || t.enteringClause) {
      PopTryBlock();
      continue;
    }
    if (t.state & kTryInCatch) {
      if (t.finallyIndex >= 0) {
        SetAction(t, kTryException);
        return t.finallyIndex;
      }
      PopTryBlock();
      continue;
    }
    for (size_t i = 0; i < t.clauses.size(); ++i) {
      const CCatchInfo& clause = t.clauses[i];
      if (clause.classId < 0) {
        SetAction(t, kTryException);
        return static_cast<int>(i);
      }
      if (ClassMatches(object, clause.classId)) return static_cast<int>(i);
    }
    PopTryBlock();
  }
  return -1;
}

void ThrowToCatch(CVar object) {
  if (InTryBlock()) {
    const int index = FindCatchForException(object);
    if (index >= 0) {
      CTryInfo& t = TopTryBlock();
      MoveInto(object, t.pendingException);
      RunCatchClause(t, index, true);
      return;
    }
  }
  RaiseUncaught(object);
}

void ThrowToTry(CVar object, bool raise) {
  if (!InTryBlock()) RaiseUncaught(object);
  CTryInfo& t = TopTryBlock();
  if ((t.state & kTryInFinally) || t.enteringClause) {
    PopTryBlock();
    ThrowToCatch(object);
  } else if (t.state & kTryInCatch) {
    if (t.finallyIndex < 0) {
      PopTryBlock();
      ThrowToCatch(object);
    } else {
      MoveInto(object, t.pendingException);
      SetAction(t, kTryException);
      RunCatchClause(t, t.finallyIndex, true);
    }
  } else {
    ThrowToCatch(object);
  }
  // The native calls of the error raise end; the loop goes on at the clause.
  if (raise) throw CEndIntExecException(Resumption::ContinueAtCatch);
}

std::vector<CatchHook>& CatchHooks() {
  static std::vector<CatchHook> hooks;
  return hooks;
}

void AddCatchHook(CatchHook hook) { CatchHooks().push_back(hook); }

void RunCatchClause(CTryInfo& info, int index, bool unwind) {
  const CCatchInfo clause = info.clauses[static_cast<size_t>(index)];
  unsigned nested = 0;
  if (unwind) {
    bool left = false;
    while (Regs.fp < info.frame && CurrentFrame()) {
      if (Regs.procedureCount & kKindIgnoreContinues) ++nested;
      ReturnFromCall(info.frame);
      left = true;
    }
    if (left) LeaveFrameStates();
    // The cells of the statement that was interrupted.
    while (Regs.sp < info.stack && Regs.sp < Regs.fp) {
      Regs.sp->Clear();
      ++Regs.sp;
    }
  }
  for (CatchHook hook : CatchHooks()) hook(TryBlockDepth());
  // No guard object: when the jump raises, the record is popped on the way.
  info.enteringClause = true;
  JumpTo(clause.block, clause.offset);
  info.enteringClause = false;
  if (nested) {
    Interp().pendingUnwind = nested;
    throw CEndIntExecException(Resumption::UnwindLevels);
  }
}

void ErrorToExceptionObject(VarType* exceptionCell) {
  CVar object{};
  object.type = kTypeLogical;
  if (exceptionCell && ExceptionOf(*exceptionCell)) {
    AssignValue(*exceptionCell, object);
  } else {
    ISupports* created = NewException();
    object.SetObject(created);
    created->Release();
  }
  IPellanException* e = ExceptionOf(object);
  const unsigned n = Errors().current;
  e->Code(static_cast<int32_t>(n), 1);
  e->Message(ErrorMessageText(n, Errors().sharedArgument), 1);
  e->LineNo(static_cast<int32_t>(CurrentLineNumber()), 1);
  // The source file, as this machine names it (the name DBF() gives a
  // table), not the compiled file in the engine's own drive form.
  e->Filename(HostPathText(SourceNameOf(CurrentProgramName())), 1);
  // The exception carries the error now: it is no longer pending, so that
  // the code that ran the routine (a code block called back by a command, an
  // event handler) does not raise it again once the routine returns.
  Errors().current = 0;
  ThrowToTry(object, true);
  throw CEndIntExecException(Resumption::ContinueAtCatch);
}

void RegisterTryHandlers() {
  struct Row {
    unsigned op;
    OpcodeHandler handler;
  };
  // opcode  handler
  const Row rows[] = {
      {OP_THROW,            OpThrow},            // THROW
      {OP_TRY_TABLE_START,  OpTryTableStart},    // start of the handler table: a new TRY record
      {OP_CATCH_ENTRY,      OpCatchEntry},       // CATCH entry: the exception to the variable
      {OP_REGISTER_HANDLER, OpRegisterHandler},  // one CATCH class or FINALLY
      {OP_TRY_END,          OpTryEnd},           // end of the structure
      {OP_FINALLY_ENTRY,    OpFinallyEntry},     // FINALLY entry
      {OP_FINALLY_END,      OpFinallyEnd},       // end of FINALLY: the pending action
      {OP_TRY_LOOP,         OpTryLoop},          // LOOP inside a TRY
      {OP_TRY_EXIT,         OpTryExit},          // EXIT inside a TRY
      {OP_TRY_RETURN,       OpTryReturn},        // RETURN inside a TRY
      {OP_TRY_RETURN_VALUE, OpTryReturnValue},   // RETURN value inside a TRY
  };
  for (const Row& r : rows) RegisterOpcodeHandler(r.op, r.handler);
  ErrorHooks().inTryBlock = InTryBlockHook;
  ErrorHooks().toExceptionObject = ToExceptionObjectHook;
  AddLeaveFrameStatesHook(PopTryBlocksOfLeftFrames);
}

}  // namespace vorn
