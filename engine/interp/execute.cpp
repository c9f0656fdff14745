#include "engine/interp/execute.h"

#include <pthread.h>

#include <new>
#include <optional>
#include <string>
#include <utility>

#include "engine/interp/dispatch.h"
#include "engine/interp/calls.h"
#include "engine/interp/conversions.h"
#include "engine/interp/declarations.h"
#include "engine/interp/errors.h"
#include "engine/interp/fast_paths.h"
#include "engine/interp/frame_steps.h"
#include "engine/interp/macro_text.h"
#include "engine/interp/on_commands.h"
#include "engine/interp/run_context.h"
#include "engine/services/app.h"
#include "engine/services/debugger_link.h"
#include "engine/services/program_kind.h"
#include "engine/services/source_editor.h"
#include "engine/services/statement_end.h"

namespace vorn {

namespace {

DebuggerHook debuggerHook = nullptr;

// Whether `words` code words from `at` lie inside a block ending at `end`
// (no end known: code built outside a block, taken as it is).
bool FitsBlock(const uint16_t* at, size_t words, const uint8_t* end) {
  return !end || reinterpret_cast<const uint8_t*>(at + words) <= end;
}

// The end of the statement whose instruction just ran: the program counter
// is past it already, so an ignored error raised there goes on from here
// (SkipToNextStatement), never past the statement that follows.
void FinishStatement() {
  InterpreterState& in = Interp();
  in.finishedStatementNext = Regs.pc;
  RunStatementEnd(true);
  in.finishedStatementNext = nullptr;
}

// The instructions that return from a routine or end a program.
bool EndsRoutine(unsigned op) {
  switch (op) {
    case OP_END_OF_BODY:
    case OP_END_OF_ROUTINE:
    case OP_RETURN_VALUE:
    case OP_RETURN_TO:
    case OP_RETURN_TO_MASTER:
    case OP_RETURN:
    case OP_END_OF_PROGRAM:
      return true;
    default:
      return false;
  }
}

const uint16_t* NextInstruction(const uint16_t* p) {
  const unsigned op = *p < kOpcodeCount ? *p : static_cast<unsigned>(OP_NOP);
  return p + OpcodeInfoTable[op].length;
}

// The debugging loop: one handler call and one advance per instruction,
// the debugger hook first at every line start of named source code. It runs
// until a handler sets Regs.stop and leaves Regs.continueLoop clear.
void DebuggingLoop() {
  for (;;) {
    Regs.stop = false;
    Interp().restartPoint = Regs.pc;
    for (;;) {
      const unsigned op = *Regs.pc;
      if (op >= static_cast<unsigned>(kOpcodeCount)) [[unlikely]]
        RaiseNotAvailable(op);
      const OpcodeInfo& info = OpcodeInfoTable[op];
      if ((info.lineMarker || op == OP_CALL_BUILTIN || op == OP_CALL) && debuggerHook) {
        CallFrame* f = CurrentFrame();
        if (f && f->sourceFile && *f->sourceFile) debuggerHook(info.lineMarker);
      }
      fast::Cursor c{Regs.pc, Regs.sp};
      if (Interp().fastPaths && fast::Try(op, c)) {
        Regs.pc = c.pc;
        Regs.sp = c.sp;
        if (EndsRoutine(op) && Interp().debuggerAttached && NamedFrameDepth() == 0) DebuggerLink().ProgramFinished();
        continue;
      }
      if (!(Interp().fastPaths && op == OP_NAME_ADD_EXPR && NameAddFastPath())) OpcodeHandlerTable[op]();
      Regs.pc += info.advance;
      // The debugged program returned from its outermost routine.
      if (EndsRoutine(op) && Interp().debuggerAttached && NamedFrameDepth() == 0) DebuggerLink().ProgramFinished();
      if (StatementEndDue) [[unlikely]]
        FinishStatement();
          if (Regs.stop) break;
    }
    if (!Regs.continueLoop) return;
  }
}

// The plain and nested dispatch routine. The program counter and stack
// pointer live in locals while the fast paths run inline; they go to Regs
// before a handler runs and come back after it. Plain runs until a handler
// sets Regs.stop and leaves Regs.continueLoop clear; Nested runs until the
// end of nested code, which it does not execute, and does not look at
// Regs.stop. With GCC's computed goto every instruction jumps straight to
// its body through a label table built from the fast-path list, where the
// look-ahead fusions take the place of their first instruction's path;
// elsewhere a switch over the fast-path list does it.
template <DispatchMode mode>
void DispatchLoop() {
  const bool fastOn = Interp().fastPaths;
  fast::Cursor c;
  unsigned op;
#if defined(__GNUC__)
  // Every value an instruction word can hold has its label (those past the
  // last opcode lead to the error of an unknown one), so that a dispatch
  // needs no test of the opcode's range.
  constexpr unsigned kLabelCount = 1u << 16;
  static_assert(kOpcodeCount <= kLabelCount);
  static const void* fastLabels[kLabelCount];
  static const void* handlerLabels[kLabelCount];
  // The operator after `name literal`, by its opcode (every word value has
  // its label here too, so that the jump needs no range test).
  static const void* nameLiteralLabels[kLabelCount];
  static bool labelsReady = false;
  if (!labelsReady) {
    for (unsigned i = 0; i < kLabelCount; ++i)
      fastLabels[i] = handlerLabels[i] = i < static_cast<unsigned>(kOpcodeCount) ? &&handler : &&bad_opcode;
#define VORN_FAST_LABEL(opcode, path) fastLabels[opcode] = &&fast_##opcode;
    VORN_FAST_PATHS(VORN_FAST_LABEL)
#undef VORN_FAST_LABEL
#define VORN_FUSED_LABEL(opcode, path) fastLabels[opcode] = &&fused_##opcode;
    VORN_FUSED_PATHS(VORN_FUSED_LABEL)
#undef VORN_FUSED_LABEL
    fastLabels[OP_PUSH_NAME_VALUE] = &&name_then_literal;
    for (const void*& label : nameLiteralLabels) label = &&name_value_alone;
#define VORN_NAME_LITERAL_LABEL(opcode, path) nameLiteralLabels[opcode] = &&name_literal_##opcode;
    VORN_NAME_LITERAL_OPERATORS(VORN_NAME_LITERAL_LABEL)
#undef VORN_NAME_LITERAL_LABEL
    fastLabels[OP_PUSH_NAME_ID] = &&names_then_parameters;
    fastLabels[OP_CALL] = &&call_inline;
    fastLabels[OP_PUSH_SMALL_INT] = &&count_then_call;
    fastLabels[OP_PUSH_FUNCTION_POINTER] = &&function_then_call;
    fastLabels[OP_RETURN_VALUE] = &&return_inline;
    fastLabels[OP_ADD] = &&add_then_return;
    fastLabels[OP_PUSH_VAR_REF] = &&assign_inline;
    if constexpr (mode == DispatchMode::Nested)
      fastLabels[OP_END_OF_NESTED_CODE] = handlerLabels[OP_END_OF_NESTED_CODE] = &&end_of_nested;
    labelsReady = true;
  }
  const void* const* labels = fastOn ? fastLabels : handlerLabels;
#endif
  // Deferred frames are written out whichever way the loop is left.
  struct WriteDeferredOnExit {
    ~WriteDeferredOnExit() { frame_steps::WriteDeferredFramesIfAny(); }
  } writeDeferredOnExit;

start: __attribute__((unused));
  if constexpr (mode != DispatchMode::Nested) {
    Regs.stop = false;
    Interp().restartPoint = Regs.pc;
  }
  c = {Regs.pc, Regs.sp};
next:
#if defined(__GNUC__)
// Small enough for the compiler to copy into every body (one indirect jump
// per instruction, not one shared by all).
#define VORN_DISPATCH() \
  do {                  \
    op = *c.pc;         \
    goto* labels[op];   \
  } while (0)
  VORN_DISPATCH();
#define VORN_FAST_BODY(opcode, path)    \
  fast_##opcode:                        \
  if (fast::path(c)) {                  \
    c.pc += fast::kAdvanceWords[opcode]; \
    VORN_DISPATCH();                    \
  }                                     \
  goto handler;
  VORN_FAST_PATHS(VORN_FAST_BODY)
#undef VORN_FAST_BODY
#define VORN_FUSED_BODY(opcode, path) \
  fused_##opcode:                     \
  if (fast::path(c)) VORN_DISPATCH(); \
  goto handler;
  VORN_FUSED_PATHS(VORN_FUSED_BODY)
#undef VORN_FUSED_BODY
// A memory variable, a literal and an operator after them run as the
// operator's fusion; otherwise the variable's own path runs alone.
name_then_literal: {
  // The operator's fusion when the instructions are `name literal
  // operator` with one of those operators.
  if (c.pc[2] != OP_PUSH_LITERAL) goto name_value_alone;
  goto* nameLiteralLabels[c.pc[4]];
}
#define VORN_NAME_LITERAL_BODY(opcode, path) \
  name_literal_##opcode:                     \
  if (fast::path(c)) VORN_DISPATCH();        \
  goto name_value_alone;
  VORN_NAME_LITERAL_OPERATORS(VORN_NAME_LITERAL_BODY)
#undef VORN_NAME_LITERAL_BODY
name_value_alone:
  if (c.pc[fast::kLengthWords[OP_PUSH_NAME_VALUE]] == OP_RETURN_VALUE && frame_steps::deferredFrames.depth &&
      ReturnNameDeferred(c))
    goto returned_deferred;
  if (fast::PushNameValue(c)) {
    c.pc += fast::kAdvanceWords[OP_PUSH_NAME_VALUE];
    // `RETURN name` goes on to the return without a dispatch.
    if (*c.pc == OP_RETURN_VALUE) goto return_inline;
    VORN_DISPATCH();
  }
  goto handler;
// `RETURN a + b` likewise.
add_then_return:
  if (c.pc[fast::kLengthWords[OP_ADD]] == OP_RETURN_VALUE && frame_steps::deferredFrames.depth &&
      ReturnSumDeferred(c))
    goto returned_deferred;
  // `name = a + b` then `RETURN name` likewise.
  if (c.pc[fast::kLengthWords[OP_ADD]] == OP_PUSH_VAR_REF && frame_steps::deferredFrames.depth &&
      SumAssignThenReturnDeferred(c))
    goto returned_deferred;
  if (fast::Add(c)) {
    c.pc += fast::kAdvanceWords[OP_ADD];
    if (*c.pc == OP_RETURN_VALUE) goto return_inline;
    // `name = a + b` likewise (its handler runs by the opcode when the
    // assignment cannot run inline).
    if (*c.pc == OP_PUSH_VAR_REF) {
      op = OP_PUSH_VAR_REF;
      goto assign_inline;
    }
    VORN_DISPATCH();
  }
  goto handler;
// PARAMETERS after the pushes of its names binds the names in the code,
// LOCAL or PRIVATE of names none of which is bound runs at once; other
// name-id pushes run as their path does.
names_then_parameters: {
  unsigned count = 0;
  const uint16_t* const statement = fast::StatementAfterNames(c, count);
  if (const uint16_t* parameters = fast::ParametersAfterNames(c, statement, count)) {
    const uint16_t* firstPush = c.pc;
    op = OP_PARAMETERS;
    Regs.pc = parameters;
    Regs.sp = c.sp;
    frame_steps::WriteDeferredFramesIfAny();
    ParametersOfNamesInCode(firstPush, count);
    goto after_handler;
  }
  if (fast::PrivateOfUnboundNames(c, statement, count)) VORN_DISPATCH();
  if (fast::PushWord<kTypeFree>(c)) {
    c.pc += fast::kAdvanceWords[OP_PUSH_NAME_ID];
    VORN_DISPATCH();
  }
  goto handler;
}
// The common routine call runs without the handler's general look-ups,
// its steps inline. These bodies are reached only through the fast-path
// labels, which every way out of them sets again: the table then need not
// be held through the steps (which would leave it in memory for every
// instruction of the loop).
call_inline:
  // The count as OP_PUSH_SMALL_INT pushes it (it owns nothing).
  if (c.sp->type == kTypeFree && c.sp->w[0] <= 255 &&
      (CallSelfDeferred(static_cast<unsigned>(c.sp->w[0]), c.sp + 1, c) ||
       CallRoutineDeferred(static_cast<unsigned>(c.sp->w[0]), c.sp + 1, c))) {
    labels = fastLabels;
    VORN_DISPATCH();
  }
  Regs.pc = c.pc;
  Regs.sp = c.sp;
  frame_steps::WriteDeferredFramesIfAny();
  if ((c.sp->type == kTypeFree && c.sp->w[0] <= 255 && CallRoutineOfCode(static_cast<unsigned>(c.sp->w[0]), c.sp + 1)) ||
      CallRoutineInline()) {
    c = {Regs.pc, Regs.sp};
    labels = fastLabels;
    VORN_DISPATCH();
  }
  labels = fastLabels;
  goto handler;
// A call's count is read from the code, not pushed, when the call runs
// inline; other small integers are pushed as their path pushes them.
count_then_call:
  if (c.pc[fast::kLengthWords[OP_PUSH_SMALL_INT]] == OP_CALL) {
    {
      fast::Cursor at{c.pc + fast::kLengthWords[OP_PUSH_SMALL_INT], c.sp};
      if (CallSelfDeferred(c.pc[1], c.sp, at) || CallRoutineDeferred(c.pc[1], c.sp, at)) {
        c = at;
        labels = fastLabels;
        VORN_DISPATCH();
      }
    }
    Regs.pc = c.pc + fast::kLengthWords[OP_PUSH_SMALL_INT];
    Regs.sp = c.sp;
    if ((frame_steps::WriteDeferredFramesIfAny(), CallRoutineOfCode(c.pc[1], c.sp)) || CallRoutineOfCount(c.pc[1])) {
      c = {Regs.pc, Regs.sp};
      labels = fastLabels;
      VORN_DISPATCH();
    }
    labels = fastLabels;
  }
  goto fast_OP_PUSH_SMALL_INT;
// A deferred routine's call of itself with `name + literal` or `name -
// literal` runs without the pushes before the call; other function-pointer
// pushes run as their path does.
function_then_call:
  if (frame_steps::deferredFrames.depth && CallSelfOfNameAndLiteral(c)) {
    labels = fastLabels;
    VORN_DISPATCH();
  }
  goto fast_OP_PUSH_FUNCTION_POINTER;
// `name = value` of a plain value runs without the reference and the
// assignment's handlers (and so without writing deferred frames out).
assign_inline:
  if (frame_steps::deferredFrames.depth && AssignThenReturnDeferred(c)) goto returned_deferred;
  if (AssignToName(c)) VORN_DISPATCH();
  goto handler;
return_inline:
  if (frame_steps::deferredFrames.depth && ReturnValueDeferred(c)) {
  returned_deferred:
    labels = fastLabels;
    if constexpr (mode != DispatchMode::Nested) {
      if (Regs.stop) {
        Regs.pc = c.pc;
        Regs.sp = c.sp;
        if (!Regs.continueLoop) return;
        goto start;
      }
    }
    VORN_DISPATCH();
  }
  Regs.pc = c.pc;
  Regs.sp = c.sp;
  if ((frame_steps::WriteDeferredFramesIfAny(), ReturnValueFromRoutine()) || ReturnValueInline()) {
    labels = fastLabels;
    // As after its handler, which sets the program counter itself.
    static_assert(fast::kAdvanceWords[OP_RETURN_VALUE] == 0);
    if constexpr (mode != DispatchMode::Nested) {
      if (Regs.stop) {
        if (!Regs.continueLoop) return;
        goto start;
      }
    }
    c = {Regs.pc, Regs.sp};
    VORN_DISPATCH();
  }
  labels = fastLabels;
  goto handler;
#undef VORN_DISPATCH
end_of_nested: __attribute__((unused));
  Regs.pc = c.pc;
  Regs.sp = c.sp;
  return;
bad_opcode:
  Regs.pc = c.pc;
  Regs.sp = c.sp;
  frame_steps::WriteDeferredFramesIfAny();
  RaiseNotAvailable(op);
handler:
#else
  for (;;) {
    op = *c.pc;
    if (op >= static_cast<unsigned>(kOpcodeCount)) [[unlikely]] {
      Regs.pc = c.pc;
      Regs.sp = c.sp;
      RaiseNotAvailable(op);
    }
    if constexpr (mode == DispatchMode::Nested) {
      if (op == OP_END_OF_NESTED_CODE) {
        Regs.pc = c.pc;
        Regs.sp = c.sp;
        return;
      }
    }
    if (!(fastOn && fast::Try(op, c))) break;
  }
#endif
  Regs.pc = c.pc;
  Regs.sp = c.sp;
  frame_steps::WriteDeferredFramesIfAny();
  if (!(fastOn && op == OP_NAME_ADD_EXPR && NameAddFastPath())) OpcodeHandlerTable[op]();
after_handler: __attribute__((unused));
  Regs.pc += OpcodeInfoTable[op].advance;
  if constexpr (mode != DispatchMode::Nested) {
    // What the command left for its end (the index pages of the records it
    // changed) is done before the next one starts.
    if (StatementEndDue) [[unlikely]]
      FinishStatement();
    if (Regs.stop) {
      if (!Regs.continueLoop) return;
      goto start;
    }
  }
  c = {Regs.pc, Regs.sp};
  goto next;
}


void ResetStackForResumption() {
  InterpreterState& in = Interp();
  CVar* target = (in.nestedEvaluationMark && in.nestedEvaluationMark == Regs.fp && in.nestedEvaluationStack)
                     ? in.nestedEvaluationStack
                     : Regs.fp;
  while (Regs.sp < target) {
    Regs.sp->Clear();
    ++Regs.sp;
  }
  Regs.sp = target;
}

// Leaves every frame this loop pushed (frames below the entry frame).
void LeaveLoopFrames(CVar* entryFrame) {
  while (Regs.fp < entryFrame && CurrentFrame()) ReturnFromCall(entryFrame);
  InterpreterState& in = Interp();
  if (in.nestedEvaluationMark == entryFrame && in.nestedEvaluationStack) {
    while (Regs.sp < in.nestedEvaluationStack) {
      Regs.sp->Clear();
      ++Regs.sp;
    }
  }
  LeaveFrameStates();
}

struct LoopExit {
  RunContext* savedContext;
  bool savedExprFlag;
  ~LoopExit() {
    // Restore the run context pointer and its expression-evaluation flag.
    SetCurrentRunContext(savedContext);
    CurrentRunContext()->Assign(RunFlag::ExprEval, savedExprFlag);
    Regs.stop = false;
  }
};

// Resumption after a code: what the loop does before it dispatches again.
// Answers false when this loop must end.
bool Resume(Resumption code, CVar* entryFrame) {
  InterpreterState& in = Interp();
  ErrorState& errors = Errors();
  if (code != Resumption::IgnoreError && code != Resumption::MacroFallback) in.finishedStatementNext = nullptr;
  switch (code) {
    case Resumption::RestartStatement:
      Regs.pc = in.restartPoint;
      return true;
    case Resumption::IgnoreError: {
      errors.current = 0;
      for (;;) {
        CallFrame* f = CurrentFrame();
        if (IsNamedFrame(f) || (Regs.procedureCount & kKindIgnoreContinues) || !f || Regs.fp >= entryFrame) break;
        ReturnFromCall();
      }
      SkipToNextStatement();
      return true;
    }
    case Resumption::FixCompileError:
      Regs.pc = in.restartPoint;
      return true;
    case Resumption::Debug:
      // The error goes to the debugger (started now when none is
      // connected); the statement then runs again, under the debugger
      // when it came.
      DebuggerLink().ReportRuntimeError();
      Regs.pc = in.restartPoint;
      return true;
    case Resumption::RaiseCurrentError:
      RaiseError(errors.current);
      return true;
    case Resumption::MacroFallback:
      SkipToNextStatement();
      RunMacroFallback();
      return true;
    default:
      return true;
  }
}

}  // namespace

void SetDebuggerHook(DebuggerHook hook) { debuggerHook = hook; }

unsigned NamedFrameDepth() {
  unsigned depth = 0;
  for (CVar* fp = Regs.fp; fp && fp < Regs.frameLimit;) {
    CallFrame* frame = FrameAt(fp);
    if (!frame) break;
    if (IsNamedFrame(frame)) ++depth;
    fp = CallerFrameOf(*frame, fp);
  }
  return depth;
}

void Dispatch(DispatchMode mode) {
  switch (mode) {
    case DispatchMode::Plain:
      return DispatchLoop<DispatchMode::Plain>();
    case DispatchMode::Debugging:
      return DebuggingLoop();
    case DispatchMode::Nested:
      return DispatchLoop<DispatchMode::Nested>();
  }
}

bool NativeStackLow() {
  static thread_local char* low = nullptr;
  if (!low) {
    pthread_attr_t attr;
    if (pthread_getattr_np(pthread_self(), &attr) == 0) {
      void* addr = nullptr;
      size_t size = 0;
      pthread_attr_getstack(&attr, &addr, &size);
      pthread_attr_destroy(&attr);
      low = static_cast<char*>(addr);
    }
    if (!low) return false;
  }
  char here;
  return static_cast<size_t>(&here - low) < kNativeStackMargin;
}

void Execute(const uint16_t* codeStart, CodeBlockSlot* block) {
  const StatementRunScope run;
  InterpreterState& in = Interp();
  LoopExit exit{CurrentRunContext(), CurrentRunContext()->Has(RunFlag::ExprEval)};
  CurrentRunContext()->Clear(RunFlag::ExprEval);
  CVar* entryFrame = Regs.fp;

  if (codeStart) {
    CodeObjectState& co = CurrentCodeObject();
    in.routineName.clear();
    in.continueAfterReturn = 0;
    PushCallFrame(0, kFrameUnpinCaller, nullptr);
    Regs.pc = codeStart;
    in.restartPoint = codeStart;
    Regs.codeBlockTable = co.table;
    Regs.codeBlockCount = co.count;
    Regs.program = co.program;
    Regs.procedureCount = co.kindWord;
    Regs.codeBlock = block;
    Regs.sp = Regs.fp;
    in.endOfCode = block ? block->code + block->size : nullptr;
    in.literalList = nullptr;
  }

  std::optional<Resumption> pending;
  for (;;) {
    try {
      if (NativeStackLow()) RaiseErrorArg(107, u"stack");
      if (pending) {
        Resumption code = *pending;
        pending.reset();
        // The debugger let go in the middle of a statement: its values stay.
        if (code != Resumption::DebuggerTookOver) ResetStackForResumption();
        // The error panel's suspend: the environment's suspend loop first,
        // then the program goes on as after Ignore.
        if (code == Resumption::Suspend) {
          if (SuspendLoop loop = GetSuspendLoop()) loop();
          code = Resumption::IgnoreError;
        }
        if (!Resume(code, entryFrame)) return;
      }
      // A debugger that connected since (the runtime's connect thread) is
      // attached from this pass on.
      if (TakeDebuggerConnectedNotice()) in.debuggerAttached = true;
      Dispatch(in.debuggerAttached ? DispatchMode::Debugging : DispatchMode::Plain);
      // Editor settings changed while the program ran reach the open editors.
      RefreshOpenEditorsIfChanged();
      return;
    } catch (const CEndIntExecException& e) {
      switch (e.code) {
        case Resumption::EndLoop:
          return;
        case Resumption::EndNestedEvaluation:
          LeaveLoopFrames(entryFrame);
          return;
        case Resumption::UnwindLevels:
          if (in.pendingUnwind > 0) {
            --in.pendingUnwind;
            LeaveLoopFrames(entryFrame);
            throw;
          }
          pending.reset();
          continue;
        case Resumption::LeaveQuietly:
        case Resumption::PassFixOutward:
          LeaveLoopFrames(entryFrame);
          throw;
        case Resumption::FixError:
          // The editor saved a correction: the program runs again from its
          // caller; one the command level started ends here, as after the
          // panel's Cancel (the saved source runs at its next start).
          if (!in.fixedProgramFile.empty()) {
            const std::u16string fixed = std::move(in.fixedProgramFile);
            in.fixedProgramFile.clear();
            Errors().current = 0;
            if (RestartCallerOf(fixed, entryFrame)) {
              pending = Resumption::RestartStatement;
              continue;
            }
            LeaveLoopFrames(entryFrame);
            AbortExecution();
          }
          // Without an editor's correction the statement goes on.
          if (in.pendingUnwind > 0) {
            LeaveLoopFrames(entryFrame);
            throw CEndIntExecException(Resumption::UnwindLevels);
          }
          pending = Resumption::IgnoreError;
          continue;
        case Resumption::Suspend:
          pending = Resumption::Suspend;
          continue;
        default:
          // The rest resume by Resume's table; those it does not name go on
          // at the program counter.
          pending = e.code;
          continue;
      }
    } catch (const std::bad_alloc&) {
      Errors().current = 107;
      pending = Resumption::RaiseCurrentError;
    } catch (...) {
      LeaveLoopFrames(entryFrame);
      throw;
    }
  }
}

namespace {
// Instructions past which this straight line of code has no next statement:
// the routine ends there or goes on in another block. Skipping to the next
// statement stops on them so that they run; stepping over one would go on
// in whatever follows the routine, or past the end of the block.
bool EndsStraightLine(unsigned op) {
  switch (op) {
    case OP_END_OF_ROUTINE:
    case OP_END_OF_PROGRAM:
    case OP_END_OF_BODY:
    case OP_RETURN:
    case OP_SWITCH_CODE_BLOCK:
      return true;
    default:
      return false;
  }
}
}  // namespace

void SkipToNextStatement() {
  if (!Regs.pc) return;
  // A finished statement's end failed: the next statement is where the
  // program counter is.
  if (const uint16_t* next = std::exchange(Interp().finishedStatementNext, nullptr); next && next == Regs.pc) return;
  const uint16_t* p = CurrentCodeObject().currentBlockNumber == -1 ? Interp().restartPoint : Regs.pc;
  const uint8_t* end = Interp().endOfCode;
  // Each instruction must lie whole inside the block: code that runs out
  // before a next statement or an end of the routine is damaged, and this
  // loop ends with the error of a damaged program instead of running on.
  auto fits = [end](const uint16_t* at, size_t words) { return FitsBlock(at, words, end); };
  for (;;) {
    if (!fits(p, 1)) break;
    const unsigned op = *p;
    if (op >= static_cast<unsigned>(kOpcodeCount) || EndsStraightLine(op)) {
      Regs.pc = p;  // runs there: an unknown opcode raises its own error
      return;
    }
    const OpcodeInfo& info = OpcodeInfoTable[op];
    if (info.length == 0 || !fits(p, info.length)) break;
    p += info.length;
    if (info.lineMarker) {
      if (!fits(p, 1)) break;
      Regs.pc = p;
      return;
    }
  }
  RaiseError(17);
  throw CEndIntExecException(Resumption::EndNestedEvaluation);
}

uint32_t CurrentLineNumber() {
  InterpreterState& in = Interp();
  if (!Regs.pc) return in.savedErrorLine;
  const uint16_t* p = nullptr;
  const uint8_t* end = in.endOfCode;  // the line is looked for inside p's block only
  if (CurrentCodeObject().currentBlockNumber == -1) {
    p = in.restartPoint;
  } else {
    CallFrame* f = CurrentFrame();
    if (IsNamedFrame(f)) {
      p = Regs.pc;
    } else {
      // Out through unnamed frames to the return position in the first named one.
      CVar* fp = Regs.fp;
      const CallFrame* inner = nullptr;
      const CVar* innerFp = nullptr;
      while (fp && fp < Regs.frameLimit) {
        CallFrame* frame = FrameAt(fp);
        if (!frame) break;
        if (IsNamedFrame(frame)) break;
        inner = frame;
        innerFp = fp;
        fp = CallerFrameOf(*frame, fp);
      }
      CallFrame* named = FrameAt(fp);
      if (!IsNamedFrame(named) || !inner || !inner->codeBlock || !inner->codeBlock->code) return 0;
      // An ON ERROR command returns past the statement that failed; its line
      // is that statement's, which still starts at the caller's restart point.
      const uint16_t position = IsErrorHandlerFrame(innerFp) ? inner->statementStart : inner->returnPosition;
      p = reinterpret_cast<const uint16_t*>(inner->codeBlock->code + position);
      end = inner->codeBlock->code + inner->codeBlock->size;
    }
  }
  auto fits = [end](const uint16_t* at, size_t words) { return FitsBlock(at, words, end); };
  for (int guard = 0; p && guard < 100000 && fits(p, 1); ++guard) {
    unsigned op = *p;
    if (op >= static_cast<unsigned>(kOpcodeCount) || !fits(p, OpcodeInfoTable[op].length)) return 0;
    unsigned word = LineNumberWord(op);
    if (OpcodeInfoTable[op].lineMarker && word && p[word]) return p[word];
    if (op == OP_END_OF_ROUTINE) return 0;
    p = NextInstruction(p);
  }
  return 0;
}

std::u16string CurrentProgramName() {
  for (CVar* fp = Regs.fp; fp && fp < StackTop;) {
    CallFrame* f = FrameAt(fp);
    if (!f) break;
    if (IsNamedFrame(f)) return f->sourceFile ? std::u16string(f->sourceFile) : std::u16string();
    fp = CallerFrameOf(*f, fp);
  }
  return std::u16string();
}

std::u16string CurrentRoutineName() {
  for (CVar* fp = Regs.fp; fp && fp < StackTop;) {
    CallFrame* f = FrameAt(fp);
    if (!f) break;
    if (IsNamedFrame(f)) return std::u16string(RoutineNameOf(*f));
    fp = CallerFrameOf(*f, fp);
  }
  return std::u16string();
}

// ---- the loop's own opcodes ----

namespace {

const uint8_t* CurrentBlockStart() {
  auto* b = Regs.codeBlock;
  return b ? b->code : reinterpret_cast<const uint8_t*>(Interp().restartPoint);
}

void OpJump() {
  const uint16_t* from = Regs.pc;
  Regs.pc = reinterpret_cast<const uint16_t*>(CurrentBlockStart() + Regs.pc[1]);
  JumpPoint(from, Regs.pc);
}

void OpEndOfRoutine() {
  Regs.stop = true;
  if (Interp().debuggerAttached && !Regs.codeBlockTable) return;
  ReturnFromCall();
}

void OpSwitchBlock() { SwitchCodeBlock(Regs.pc[1], 0); }

void OpStatementStart() {
  Interp().restartPoint = Regs.pc + 2;
  InterruptPoint();
}

void OpCheckLogical() { (void)ValueToLogical(*Regs.sp); }

void OpNothing() {}

void OpUnavailable() { RaiseNotAvailable(*Regs.pc); }

// Drops the frame's values, moves past the instruction and unwinds the native
// stack to the running loop, which continues there.
}  // namespace

void OpUnwindToLoop() {
  while (Regs.sp < Regs.fp) {
    Regs.sp->Clear();
    ++Regs.sp;
  }
  Regs.pc += OpcodeInfoTable[*Regs.pc].length;
  Interp().restartPoint = Regs.pc;
  throw CEndIntExecException(Resumption::UnwoundToLoop);
}

void RegisterLoopHandlers() {
  RegisterOpcodeHandler(OP_JUMP_IN_BLOCK, OpJump);
  RegisterOpcodeHandler(OP_END_OF_ROUTINE, OpEndOfRoutine);
  RegisterOpcodeHandler(OP_SWITCH_CODE_BLOCK, OpSwitchBlock);
  RegisterOpcodeHandler(OP_STATEMENT_START, OpStatementStart);
  RegisterOpcodeHandler(OP_CHECK_LOGICAL, OpCheckLogical);
  RegisterOpcodeHandler(OP_NOP, OpNothing);
  for (unsigned op : {OP_UNAVAILABLE_195, OP_UNAVAILABLE_206, OP_UNAVAILABLE_230, OP_UNAVAILABLE_242,
                      OP_RESTORE_STATUS, OP_SAVE_STATUS, OP_UNAVAILABLE_489, OP_OPEN_CURSOR, OP_FETCH,
                      OP_FETCH_INTO, OP_FETCH_AUTO, OP_DECLARE_CURSOR, OP_UNAVAILABLE_495, OP_UNAVAILABLE_497,
                      OP_UNAVAILABLE_501, OP_START_DATABASE, OP_STOP_DATABASE, OP_LOAD_DATA, OP_UNLOAD_DATA})
    RegisterOpcodeHandler(op, OpUnavailable);
  for (unsigned op : {OP_UNWIND_TO_LOOP, OP_UNWIND_TO_LOOP_2, OP_UNWIND_TO_LOOP_3, OP_UNWIND_TO_LOOP_4})
    RegisterOpcodeHandler(op, OpUnwindToLoop);
  // The runtime program opens no nested command loop: SUSPEND goes on.
  if (RunningAsRuntime()) RegisterOpcodeHandler(OP_SUSPEND, OpUnwindToLoop);
}

}  // namespace vorn
