#include "engine/interp/calls.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/compiler/codegen.h"
#include "engine/compiler/name_table.h"
#include "engine/compiler/object_file.h"
#include "engine/interp/conversions.h"
#include "engine/interp/declarations.h"
#include "engine/interp/dispatch.h"
#include "engine/interp/errors.h"
#include "engine/interp/exceptions.h"
#include "engine/interp/frames.h"
#include "engine/interp/loader.h"
#include "engine/interp/program_driver.h"
#include "engine/interp/run_context.h"
#include "engine/interp/stack.h"
#include "engine/interp/value_access.h"
#include "engine/interp/text_utils.h"
#include "engine/objects/native_routines.h"
#include "engine/objects/property_bag.h"
#include "engine/services/designer.h"
#include "engine/services/memory_blocks.h"
#include "platform/char_services.h"

namespace vorn {

namespace {

CodeblockCaller codeblockCaller = nullptr;

void CheckCallRoom() {
  if (Regs.sp - StackBottom < kCallStackRoom) RaiseError(221);
}

// The block count and kind word of the running program that owns a
// code-block table: the current registers, else the innermost frame that
// ran code of that table, else the code object the loader made current,
// else the loaded program whose table it is.
void ProgramOfTable(const CodeBlockSlot* table, uint16_t& blocks, uint32_t& kind) {
  constexpr uint32_t kRunTimeBits = 0xF0000000;
  if (Regs.codeBlockTable == table && Regs.codeBlockCount) {
    blocks = Regs.codeBlockCount;
    kind = Regs.procedureCount & ~kRunTimeBits;
    return;
  }
  for (CVar* fp = Regs.fp; fp && fp < StackTop;) {
    CallFrame* f = FrameAt(fp);
    if (!f) break;
    if (f->codeBlockTable == table && f->codeBlockCount) {
      blocks = f->codeBlockCount;
      kind = f->procedureCount & ~kRunTimeBits;
      return;
    }
    fp = CallerFrameOf(*f, fp);
  }
  const CodeObjectState& co = CurrentCodeObject();
  if (co.table == table && co.count) {
    blocks = co.count;
    kind = co.kindWord & ~kRunTimeBits;
    return;
  }
  // A program that nothing runs yet, such as a procedure file: its routines'
  // code may run on into its other blocks.
  uint32_t procedures = 0;
  if (LoadedProgramOfTable(table, blocks, procedures)) {
    kind = procedures;
    return;
  }
  blocks = 1;
  kind = co.table == table ? co.kindWord & ~kRunTimeBits : 0;
}

void ClearErrorNumbers() {
  Errors().current = 0;
  Errors().lastReported = 0;
  Compiler().lastParseError = 0;
}


std::u16string WithoutExtension(std::u16string name) {
  size_t dot = name.rfind(u'.');
  if (dot != std::u16string::npos) name.resize(dot);
  return name;
}

bool HasIgnoreContinues() { return (Regs.procedureCount & kKindIgnoreContinues) != 0; }

// After frames were left with a limit: the code block, program counter,
// restart point and end of code of the frame now current, from the offsets
// that the last frame left had saved.
void RestoreCodePosition(uint16_t returnPosition, uint16_t statementStart) {
  auto* block = Regs.codeBlock;
  if (!block) return;
  if (!block->loaded) {
    CallFrame* f = CurrentFrame();
    if (LoadObjectBlock(*block, f && f->sourceFile ? f->sourceFile : u"", true) != kObjectLoaded || !block->code)
      RaiseError(185);
  }
  Regs.pc = reinterpret_cast<const uint16_t*>(block->code + returnPosition);
  Interp().restartPoint = reinterpret_cast<const uint16_t*>(block->code + statementStart);
  Interp().endOfCode = block->code + block->size;
}

// A nested execution loop's frame returns to the instruction whose handler
// started that loop; the handler is abandoned on the way out, so the caller
// goes on after the instruction instead of running it again.
void SkipAbandonedInstruction() { Regs.pc += OpcodeInfoTable[*Regs.pc].length; }

// A call's return slot on top gets "no value" after a return that skipped it.
void EmptyReturnSlot() {
  if (Regs.sp < Regs.fp && Regs.sp->type == kTypeCallee) Regs.sp->type = kTypeFree;
}

// Leaves `count` frames at once; answers how many of them ran under a
// nested execution loop of their own.
unsigned LeaveFrames(unsigned count) {
  unsigned nested = 0;
  bool lastNested = false;
  uint16_t returnPosition = 0, statementStart = 0;
  for (unsigned i = 0; i < count && CurrentFrame(); ++i) {
    lastNested = HasIgnoreContinues();
    if (lastNested) ++nested;
    CallFrame* f = CurrentFrame();
    returnPosition = f->returnPosition;
    statementStart = f->statementStart;
    ReturnFromCall(Regs.frameLimit);
  }
  LeaveFrameStates();
  RestoreCodePosition(returnPosition, statementStart);
  if (lastNested) SkipAbandonedInstruction();
  EmptyReturnSlot();
  return nested;
}

[[noreturn]] void UnwindNestedLoops(unsigned count) {
  Interp().pendingUnwind = count;
  throw CEndIntExecException(Resumption::UnwindLevels);
}

// The value of a RETURN to the caller's return slot (ReturnValueToCaller).
VORN_FRAME_INLINE void ReturnValueToCaller(CVar& value, bool twoLevels) {
  bool nested = false;
  if (!twoLevels) {
    ReturnFromCall();
  } else {
    nested = HasIgnoreContinues();
    if (!nested) ReturnFromCall(Regs.frameLimit);
    ReturnFromCall();
    LeaveFrameStates();
  }
  if (Regs.sp >= Regs.fp || Regs.sp->type != kTypeCallee) {
    // Called as a procedure: nobody takes the value (nor when damaged code
    // left the stack above the caller's frame, where no slot is).
    value.Release();
    Regs.stop = true;
  } else {
    CVar& slot = *Regs.sp;
    static_cast<VarType&>(slot) = value;
    slot.sysvar = 0;
    slot.flags &= static_cast<uint8_t>(~kCellWatched);
    // A text that points into the callee's storage becomes the caller's own.
    if (slot.type == kTypeString && slot.TextBorrowed()) slot.MakeOwnString();
    if (!Regs.continueLoop) Regs.stop = true;
  }
  if (twoLevels && nested) throw CEndIntExecException(Resumption::EndLoop);
}


CVar FalseCell() {
  CVar c{};
  c.type = kTypeLogical;
  return c;
}

// An outside routine (a built-in routine of the registry, or a method of a
// built-in class): the arguments are handed over as values, the extra word
// of the function pointer as one more integer argument, the owning object
// as the routine's target; the result takes the callee cell's place.
void CallOutsideRoutine(const CExternFunction& routine, CVar& callee, uint32_t n) {
  std::vector<CVar> values(n + 1, FalseCell());
  struct ReleaseValues {
    std::vector<CVar>& v;
    ~ReleaseValues() {
      for (CVar& c : v) c.Release();
    }
  } releaseValues{values};
  std::vector<CVar*> args(n);
  std::vector<VarType> before(routine.writesArguments ? n : 0);
  for (uint32_t i = 0; i < n; ++i) {
    const VarType* value = DereferenceValue(Regs.sp[n - 1 - i]);
    values[i].CopyValueFrom(*value);
    values[i].flags = value->flags & kOwnBits;
    values[i].AddRef();
    // A field passed by name goes as its value.
    if (values[i].IsField()) FieldCellToValue(values[i]);
    args[i] = &values[i];
    if (routine.writesArguments) before[i] = values[i];
  }
  const uint32_t extraWord = callee.Word(0) >> 16;
  if (extraWord > 0) {
    values[n].SetInt(static_cast<int32_t>(extraWord));
    args.push_back(&values[n]);
  }
  CVar result = FalseCell();
  try {
    CallExternFunction(routine, callee.Ptr<ISupports>(1), result, static_cast<uint32_t>(args.size()), args.data());
  } catch (const CException&) {
    result.Release();
    throw;
  }
  if (routine.writesArguments) {
    // A value the routine handed back replaces the caller's memory variable
    // that was passed by name, or the object property that was passed;
    // fields and expressions were passed as copies.
    for (uint32_t i = 0; i < n; ++i) {
      VarType& slot = Regs.sp[n - 1 - i];
      const bool property = AsCVar(&slot)->IsMemberReference();
      if (!property && (slot.type != kTypeVariableRef || !(slot.Word(2) & 0xFF))) continue;
      if (values[i].type == before[i].type && std::equal(std::begin(values[i].w), std::end(values[i].w), before[i].w))
        continue;
      if (property)
        slot.Ptr<IMemberContainer>(1)->SetMember(slot.Word(2), values[i]);
      else
        AssignThrough(values[i], slot);
    }
  }
  for (uint32_t i = 0; i < n; ++i) VmDrop();
  Regs.sp->Release();
  Regs.sp->CopyValueFrom(result);
  Regs.sp->flags = result.flags & kOwnBits;
  Regs.pc += OpcodeInfoTable[*Regs.pc].length;
}

void CallProgramByName(uint16_t nameId) {
  const char16_t* text = NameTableText(nameId);
  std::u16string name = text ? text : u"";
  if (name.find(u"::") != std::u16string::npos) RaiseErrorArg(343, name);
  int r = CompileProgramFile(kDriverDo | kDriverNamedRoutine, name);
  if (r == kDriverEntered) return;
  FinishLoadedProgram(r == kDriverCompiled);
  CallLoadedProgram(true);
  CurrentRunContext()->Clear(RunFlag::CommandLevel);
}

// ---- the opcode handlers ----

// 440: the arguments and the callee cell stay on the stack for the frame.
void OpCallRoutine() {
  CheckCallRoom();
  InterpreterState& in = Interp();
  RequireFrameCells(1);
  int32_t n = CountOf(*Regs.sp);
  VmDrop();
  if (n < 0 || n > 255) RaiseError(175);
  RequireFrameCells(int64_t{n} + 1);
  in.parameterCountForCall = static_cast<uint16_t>(n);
  CVar* callee = Regs.sp + n;
  bool codeblock = callee->type == kTypeCodeblock && callee->w[0] > 0xFFFF;
  if (!codeblock && callee->type != kTypeFunctionPointer && callee->type != kTypeCodeblock)
    RaiseErrorArg(163, CompilerMessageText(kKindFunctionPointer));

  uint16_t nameId = static_cast<uint16_t>(callee->w[0] & 0xFFFF);
  ProcedureRecord* routine = codeblock ? nullptr : FindRoutineRecord(nameId);
  const CExternFunction* outside = codeblock || routine ? nullptr : FindExternFunction(nameId);
  if (!codeblock && !routine && !outside) {
    // A variable of that name may hold the routine.
    NameEntry* e = NameTableEntry(nameId);
    VarType* held = e ? e->variable : nullptr;
    if (held && held->type == kTypeFunctionPointer) {
      nameId = static_cast<uint16_t>(held->w[0] & 0xFFFF);
      routine = FindRoutineRecord(nameId);
      if (!routine) outside = FindExternFunction(nameId);
    } else if (held && held->type == kTypeCodeblock && held->w[0] > 0xFFFF) {
      codeblock = true;
    }
  }
  if (outside) {
    CallOutsideRoutine(*outside, *callee, static_cast<uint32_t>(n));
    return;
  }
  if (codeblock) {
    if (!codeblockCaller) RaiseErrorArg(163, CompilerMessageText(kKindFunctionPointer));
    codeblockCaller(*callee, static_cast<unsigned>(n), nullptr);
    return;
  }

  // The owning object (words 1 and 2) becomes THIS; the cell's reference to
  // it is taken over and given back once the frame holds its own.
  CVar thisCell{};
  bool withThis = callee->w[1] != 0;
  if (withThis) {
    thisCell.type = kTypeObject;
    thisCell.w[0] = callee->w[1];
    thisCell.w[1] = callee->w[2];
    thisCell.w[2] = 0;
  }
  callee->type = kTypeCallee;
  callee->w[1] = callee->w[2] = 0;
  try {
    if (routine)
      EnterRoutine(nameId, routine, static_cast<unsigned>(n), withThis ? &thisCell : nullptr);
    else
      CallProgramByName(nameId);
  } catch (...) {
    if (withThis) ObjectRelease(thisCell.GetObject());
    throw;
  }
  if (withThis) ObjectRelease(thisCell.GetObject());
}

// 94 and 313: the end of a routine body and RETURN without a value.
void OpEndRoutine() {
  ReturnFromCall();
  if (Regs.sp >= Regs.fp || Regs.sp->type != kTypeCallee) {
    Regs.stop = true;
  } else {
    Regs.sp->type = kTypeFree;
    if (!Regs.continueLoop) Regs.stop = true;
  }
  ClearErrorNumbers();
}

// The end of a class constructor: the new object is told that it is
// finished, and the outermost constructor of a NEW refreshes it.
void FinishConstructedObject(ISupports* object) {
  IBDispatch* container = GetMemberContainer(object);
  if (container) container->Reserved10(0);
  CVar*& mark = PendingRefreshMark();
  if (!mark || !container) return;
  if (Regs.fp < mark) {
    container->ConstructorRefresh(0);  // a constructor nested in the marked one
    return;
  }
  mark = nullptr;
  if (DesignerBusyFlag()) return;
  const RunContext* rc = CurrentRunContext();
  if (rc->Has(RunFlag::PassFixOutward) || (rc->Has(RunFlag::CustomConstructor) && rc->Has(RunFlag::ConstructorRefresh)) ||
      !object->QueryInterface(kIidGetFormObj))
    container->ConstructorRefresh(0);
}

// 310: object flag, line.
void OpReturnWithValue() {
  if (Regs.sp >= StackTop) ThrowRuntimeError(147);  // damaged code: no value to return
  if (OperandWord(1) && Regs.sp->Is(kFlagObjectKind) && Regs.sp->Ptr<ISupports>(0))
    FinishConstructedObject(Regs.sp->Ptr<ISupports>(0));
  CVar value = VmTakeTop();
  ReturnValueToCaller(value, false);
}

// 488: RETURN value in command text compiled at run time.
void OpReturnValueFromText() {
  CVar value = VmTakeTop();
  ReturnValueToCaller(value, true);
}

// 487: RETURN in command text compiled at run time.
void OpReturnFromText() {
  bool nested = HasIgnoreContinues();
  if (!nested) ReturnFromCall(Regs.frameLimit);
  ReturnFromCall();
  LeaveFrameStates();
  if (nested) UnwindNestedLoops(1);
  Regs.stop = true;
}

void ReturnToMaster() {
  unsigned frames = 0, nested = 0;
  bool lastNested = false;
  uint16_t returnPosition = 0, statementStart = 0;
  for (;;) {
    CallFrame* f = CurrentFrame();
    if (!f || !(Regs.fp < Regs.frameLimit && f->callerFrame < Regs.frameLimit)) break;
    lastNested = HasIgnoreContinues();
    if (lastNested) ++nested;
    returnPosition = f->returnPosition;
    statementStart = f->statementStart;
    ReturnFromCall(Regs.frameLimit);
    ++frames;
  }
  if (!frames) {
    // Already in the master program: go on with the next statement.
    Regs.pc += OpcodeInfoTable[*Regs.pc].length;
    return;
  }
  LeaveFrameStates();
  RestoreCodePosition(returnPosition, statementStart);
  if (lastNested) SkipAbandonedInstruction();
  EmptyReturnSlot();
  if (nested) UnwindNestedLoops(nested);
}

// 312.
void OpReturnToMaster() { ReturnToMaster(); }

// 311: the routine's name on top.
void OpReturnToRoutine() {
  std::u16string text(ValueStringPtr(*Regs.sp), ValueCharLength(*Regs.sp));
  VmDrop();
  size_t lead = text.find_first_not_of(u' ');
  text = lead == std::u16string::npos ? std::u16string() : text.substr(lead);
  if (text.size() > 33) text.resize(33);
  while (!text.empty() && text.back() == u' ') text.pop_back();
  std::u16string name = AsciiUpperText(text);
  size_t compared = name.size() < 4 ? 4 : name.size();
  if (!name.empty() && std::u16string(u"MASTER").compare(0, compared, name) == 0 && name.size() <= 6) {
    ReturnToMaster();
    return;
  }
  unsigned counted = 0, nested = 0;
  bool found = false;
  for (CVar* fp = Regs.fp; fp && fp < Regs.frameLimit;) {
    CallFrame* f = FrameAt(fp);
    if (!f) break;
    const std::u16string routineName(RoutineNameOf(*f));
    if (AsciiUpperText(WithoutExtension(routineName)) == name && !routineName.empty()) {
      found = true;
      break;
    }
    ++counted;
    if (f->procedureCount & kKindIgnoreContinues) ++nested;
    fp = CallerFrameOf(*f, fp);
  }
  if (!found) RaiseErrorArg(182, text);
  if (counted <= 1) {
    ReturnFromCall();
    LeaveFrameStates();
    EmptyReturnSlot();
    Regs.stop = !Regs.continueLoop;
  } else {
    nested = LeaveFrames(counted);
  }
  if (nested) UnwindNestedLoops(nested);
}

// 516: after NEW or a call of a parent-class method; the value stays.
void OpAfterParentCall() {
  CVar& top = *Regs.sp;
  if (!top.Is(kFlagObjectKind) || !top.Ptr<ISupports>(0)) return;
  if (IBDispatch* container = GetMemberContainer(top.Ptr<ISupports>(0))) container->Reserved10(2);
}

// 518: the constructor of a CUSTOM class is running.
void OpClassModeFlag() { CurrentRunContext()->Set(RunFlag::CustomConstructor); }

// A constructor left by an error leaves no refresh mark behind.
void ClearLeftRefreshMark() {
  CVar*& mark = PendingRefreshMark();
  if (mark && mark < Regs.fp) mark = nullptr;
}

// DO of a routine's name: the count and the name are already off the stack.
void EnterRoutineForDo(ProcedureRecord* routine) {
  EnterRoutine(routine->name, routine, Interp().parameterCountForCall, nullptr);
}

}  // namespace

bool RestartCallerOf(std::u16string_view sourceFile, CVar* entryFrame) {
  // The frames up to the outermost one of the program (its procedures and
  // code blocks run inside it), counted within this run.
  unsigned counted = 0, through = 0;
  CVar* callerFp = nullptr;
  for (CVar* fp = Regs.fp; fp && fp < entryFrame && fp < Regs.frameLimit;) {
    CallFrame* f = FrameAt(fp);
    if (!f) break;
    ++counted;
    CVar* caller = CallerFrameOf(*f, fp);
    if (IsNamedFrame(f) && f->sourceFile && StrCompareNoCase(SourceNameOf(f->sourceFile), sourceFile)) {
      through = counted;
      callerFp = caller;
    }
    fp = caller;
  }
  // A program the command level started has no caller in this run.
  if (!through || !callerFp || callerFp >= entryFrame || callerFp >= Regs.frameLimit) return false;
  const unsigned nested = LeaveFrames(through);
  if (nested) UnwindNestedLoops(nested);
  Regs.pc = Interp().restartPoint;
  return true;
}

ProcedureRecord* FindRoutineRecord(uint16_t nameId) {
  NameEntry* e = NameTableEntry(nameId);
  if (!e) return nullptr;
  int guard = 0;
  for (auto* rec = static_cast<ProcedureRecord*>(e->procedure); rec && guard < 4096; rec = rec->next, ++guard)
    if (rec->defined && rec->table) return rec;
  return nullptr;
}

void EnterRoutine(uint16_t nameId, ProcedureRecord* routine, unsigned arguments, CVar* thisCell) {
  Interp().sourceFile = routine->sourceFile;
  CurrentRunContext()->Clear(RunFlag::CommandLevel);
  uint16_t blocks = 1;
  uint32_t kind = 0;
  ProgramOfTable(routine->table, blocks, kind);
  if (routine->block >= blocks) RaiseError(185);
  StartRoutineFrame(nameId, routine, blocks, kind, arguments, thisCell);
}

namespace {

// The inline call of `n` arguments with the stack pointer on the last of
// them: the count is off the stack, or was never pushed.
VORN_FRAME_INLINE bool CallWithCount(unsigned n, CVar* sp) {
  // The arguments and the callee cell in the frame, and the room that
  // CheckCallRoom asks for with the count on the stack.
  // (Compared as pointers: a difference of cells would be divided by the cell size.)
  if (sp <= StackBottom + kCallStackRoom || sp + n + 1 > Regs.fp) return false;
  CVar* const callee = sp + n;
  if (callee->type != kTypeFunctionPointer || callee->w[1] != 0) return false;
  // The first record of the name's chain, of the running program.
  const NameEntry* e = NameTableEntry(static_cast<uint16_t>(callee->w[0] & 0xFFFF));
  ProcedureRecord* routine = e ? static_cast<ProcedureRecord*>(e->procedure) : nullptr;
  const uint16_t blocks = Regs.codeBlockCount;
  if (!routine || !routine->defined || !routine->table || routine->table != Regs.codeBlockTable || !blocks ||
      routine->block >= blocks)
    return false;
  const CodeBlockSlot& block = routine->table[routine->block];
  if (!block.loaded || !block.code) return false;

  // What OpCallRoutine and EnterRoutine do for it.
  Regs.sp = sp;
  Interp().parameterCountForCall = static_cast<uint16_t>(n);
  callee->type = kTypeCallee;
  callee->w[1] = callee->w[2] = 0;
  Interp().sourceFile = routine->sourceFile;
  CurrentRunContext()->Clear(RunFlag::CommandLevel);
  constexpr uint32_t kRunTimeBits = 0xF0000000;
  StartRoutineFrame(static_cast<uint16_t>(callee->w[0] & 0xFFFF), routine, blocks, Regs.procedureCount & ~kRunTimeBits,
                    n, nullptr);
  BindParametersOfCall();
  return true;
}

}  // namespace

bool CallRoutineInline() {
  // The count as OP_PUSH_SMALL_INT pushes it (it owns nothing).
  const CVar& count = *Regs.sp;
  if (count.type != kTypeFree || count.w[0] > 255) return false;
  return CallWithCount(static_cast<unsigned>(count.w[0]), Regs.sp + 1);
}

bool CallRoutineOfCount(unsigned n) { return n <= 255 && CallWithCount(n, Regs.sp); }

bool ReturnValueInline() {
  if (Regs.sp >= StackTop) return false;  // damaged code: the handler fails with 147
  if (OperandWord(1) && Regs.sp->Is(kFlagObjectKind) && Regs.sp->Ptr<ISupports>(0)) return false;
  CVar value = VmTakeTop();
  ReturnValueToCaller(value, false);
  return true;
}

bool EnterRoutineByName(std::u16string_view name, unsigned arguments) {
  std::u16string text(name);
  while (!text.empty() && text.back() == u' ') text.pop_back();
  size_t lead = text.find_first_not_of(u' ');
  if (lead == std::u16string::npos) return false;
  text = text.substr(lead);
  size_t slash = text.find_last_of(u"\\/:");
  if (slash != std::u16string::npos) return false;  // a path names a file
  text = WithoutExtension(text);
  int id = NameTableFind(std::u16string_view(AsciiUpperText(text)));
  if (id < 0) return false;
  ProcedureRecord* routine = FindRoutineRecord(static_cast<uint16_t>(id));
  if (!routine) return false;
  EnterRoutine(static_cast<uint16_t>(id), routine, arguments, nullptr);
  return true;
}

void StartProgramMainRoutine() {
  InterpreterState& in = Interp();
  CallFrame* frame = CurrentFrame();
  const unsigned arguments = frame ? frame->argumentCount : 0;
  in.pendingParameters = static_cast<int32_t>(arguments);
  auto* block = Regs.codeBlock;
  auto* program = Regs.program;
  if (!block || !block->code || !program || block->size < 6) return;
  // After the first two-word instruction, the end-of-body opcode that opens
  // a routine.
  const uint16_t* code = reinterpret_cast<const uint16_t*>(block->code);
  if (code[2] != OP_END_OF_BODY) return;
  ProcedureRecord* own = FindRoutineRecord(program->name);
  if (!own || own->table != Regs.codeBlockTable) return;
  SwitchCodeBlock(own->block, own->offset);
  in.literalList = own->literalList;
}

void SetCodeblockCaller(CodeblockCaller caller) { codeblockCaller = caller; }

void RegisterCallHandlers() {
  struct Row {
    unsigned op;
    OpcodeHandler handler;
  };
  // opcode  handler
  const Row rows[] = {
      {OP_END_OF_BODY,      OpEndRoutine},           // end of a routine body, RETURN in a FUNCTION
      {OP_RETURN_VALUE,     OpReturnWithValue},      // RETURN value
      {OP_RETURN_TO,        OpReturnToRoutine},      // RETURN TO name
      {OP_RETURN_TO_MASTER, OpReturnToMaster},       // RETURN TO MASTER
      {OP_RETURN,           OpEndRoutine},           // RETURN
      {OP_CALL,             OpCallRoutine},          // call
      {OP_RT_RETURN,        OpReturnFromText},       // RETURN in run-time command text
      {OP_RT_RETURN_VALUE,  OpReturnValueFromText},  // RETURN value in run-time command text
      {OP_AFTER_CLASS,      OpAfterParentCall},      // after NEW or a parent-class call
      {OP_CLASS_MODE_FLAG,  OpClassModeFlag},        // CUSTOM class code
  };
  for (const Row& r : rows) RegisterOpcodeHandler(r.op, r.handler);
  AddLeaveFrameStatesHook(ClearLeftRefreshMark);
  SetRoutineEntry(EnterRoutineForDo);
}

}  // namespace vorn
