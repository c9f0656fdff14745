// The steps of a routine's call and return that the dispatch loop takes
// inline for the common routine call (CallRoutineOfCode) and RETURN with a
// value (ReturnValueFromRoutine), shared with the general call and return
// of frames.cpp: the PRIVATE-save stack and its levels, a frame's cells, the
// pins of code blocks and the caller's restoration.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/compiler/name_table.h"
#include "engine/interp/fast_paths.h"
#include "engine/interp/frames.h"
#include "engine/interp/plain_parameters.h"
#include "engine/interp/run_context.h"
#include "engine/services/memory_blocks.h"

namespace vorn {
namespace frame_steps {

// A frame's size of account: 56 bytes and two bytes per character of its name.
constexpr uint16_t FrameSlotsFor(size_t nameLength) {
  size_t bytes = 56 + 2 * nameLength;
  return static_cast<uint16_t>((bytes + kStoredCellSize - 1) / kStoredCellSize);
}

inline uint16_t RelativeTo(const uint8_t* code, const uint16_t* p) {
  return p ? static_cast<uint16_t>(reinterpret_cast<const uint8_t*>(p) - code) : 0;
}

inline const uint16_t* At(const CodeBlockSlot* block, uint16_t offset) {
  return reinterpret_cast<const uint16_t*>(block->code + offset);
}

// The code registers from Regs.codeBlock to Regs.procedureCount are one
// run of bytes, and so is a frame record's copy of them: a call saves them
// and a return gives them back as a few wide moves. The frame's argument
// count lies where the registers have padding, so a save comes before it is
// written and a return puts it in the padding.
constexpr size_t kCodeRegistersAt = offsetof(InterpreterRegisters, codeBlock);
constexpr size_t kCodeRegistersBytes = offsetof(InterpreterRegisters, procedureCount) + 4 - kCodeRegistersAt;
constexpr size_t kFrameCodeAt = offsetof(CallFrame, codeBlock);
static_assert(offsetof(CallFrame, procedureCount) + 4 - kFrameCodeAt == kCodeRegistersBytes);
static_assert(offsetof(InterpreterRegisters, codeBlockTable) - kCodeRegistersAt ==
              offsetof(CallFrame, codeBlockTable) - kFrameCodeAt);
static_assert(offsetof(InterpreterRegisters, program) - kCodeRegistersAt == offsetof(CallFrame, program) - kFrameCodeAt);
static_assert(offsetof(InterpreterRegisters, codeBlockCount) - kCodeRegistersAt ==
              offsetof(CallFrame, codeBlockCount) - kFrameCodeAt);
static_assert(offsetof(InterpreterRegisters, procedureCount) - kCodeRegistersAt ==
              offsetof(CallFrame, procedureCount) - kFrameCodeAt);
static_assert(offsetof(InterpreterRegisters, codeBlockCount) + 2 <= offsetof(InterpreterRegisters, procedureCount) - 2 &&
              offsetof(CallFrame, argumentCount) == offsetof(CallFrame, codeBlockCount) + 2);
VORN_FRAME_INLINE void SaveCodeRegisters(CallFrame& f) {
  std::memcpy(reinterpret_cast<char*>(&f) + kFrameCodeAt, reinterpret_cast<const char*>(&Regs) + kCodeRegistersAt,
              kCodeRegistersBytes);
}
VORN_FRAME_INLINE void RestoreCodeRegisters(const CallFrame& f) {
  std::memcpy(reinterpret_cast<char*>(&Regs) + kCodeRegistersAt, reinterpret_cast<const char*>(&f) + kFrameCodeAt,
              kCodeRegistersBytes);
}

// The same for the loop and literal state of InterpState that a call keeps
// (continueAfterReturn to literalList); the frame's own-level mark lies
// where that state has padding, so it is written after a save. A return
// gives these back one by one (continueAfterReturn goes to the registers).
constexpr size_t kLoopStateAt = offsetof(InterpreterState, continueAfterReturn);
constexpr size_t kLoopStateBytes = offsetof(InterpreterState, literalList) + sizeof(void*) - kLoopStateAt;
constexpr size_t kFrameLoopAt = offsetof(CallFrame, continueAfterReturn);
static_assert(offsetof(CallFrame, literalList) + sizeof(void*) - kFrameLoopAt == kLoopStateBytes);
static_assert(offsetof(InterpreterState, forDepth) - kLoopStateAt == offsetof(CallFrame, forDepth) - kFrameLoopAt);
static_assert(offsetof(InterpreterState, loopState) - kLoopStateAt == offsetof(CallFrame, loopState) - kFrameLoopAt);
static_assert(offsetof(CallFrame, ownLevel) == kFrameLoopAt + 1 && offsetof(InterpreterState, forDepth) == kLoopStateAt + 2);
VORN_FRAME_INLINE void SaveLoopState(CallFrame& f) {
  std::memcpy(reinterpret_cast<char*>(&f) + kFrameLoopAt, reinterpret_cast<const char*>(&InterpState) + kLoopStateAt,
              kLoopStateBytes);
}

// Loads a discarded code block again (185 when no loader is registered).
void LoadBlock(CodeBlockSlot& slot, const char16_t* sourceFile);

// The PRIVATE-save stack: entries of a name, a second name, the saved cell and
// the saved flag bytes; -1 marks the start of a routine's level.
// So that "is this name saved in the current level" needs no walk, each name
// keeps the position (+ 1) of its topmost save, 0 for none, and each save the
// position its name had before; a level mark keeps the position of the mark
// before it, and the topmost mark's position is kept too.
struct PrivateEntry {
  int32_t name;
  int32_t second;
  CVar* cell;
  uint8_t flags;
  uint8_t secondFlags;
  int32_t previous = 0;  // a save: its name's position before; a mark: the mark before (-1 none)
  // Pads the entry to 32 bytes: an entry's position is then a shift.
  int32_t unused = 0;
};
static_assert(sizeof(PrivateEntry) == 32);
// The stack of saves and marks, with a push that goes inline into a call
// (a vector's push is left out of line beside the binding of parameters);
// its room is kept beside it so that a push compares two words.
class SaveStack {
 public:
  bool empty() const { return count == 0; }
  size_t size() const { return count; }
  PrivateEntry& back() { return data[count - 1]; }
  PrivateEntry& operator[](size_t i) { return data[i]; }
  PrivateEntry* begin() { return data; }
  PrivateEntry* end() { return data + count; }
  void pop_back() { --count; }
  void resize(size_t n) { count = n; }  // only ever smaller
  // A new entry on top, of which the caller sets what it keeps.
  VORN_FRAME_INLINE PrivateEntry& push() {
    if (count == room) [[unlikely]]
      Grow();
    return data[count++];
  }
  VORN_FRAME_INLINE void push_back(const PrivateEntry& e) { push() = e; }

 private:
  __attribute__((noinline)) void Grow() {
    storage.resize(std::max<size_t>(64, 2 * storage.size()));
    data = storage.data();
    room = storage.size();
  }
  std::vector<PrivateEntry> storage;
  PrivateEntry* data = nullptr;
  size_t count = 0;
  size_t room = 0;
};
extern SaveStack privateStack;
// By name id; a name table holds fewer entries than a name id can count.
extern int32_t topmostSave[1u << 16];
extern int32_t topmostMark;

VORN_FRAME_INLINE void PushSave(PrivateEntry entry) {
  int32_t& top = topmostSave[static_cast<uint16_t>(entry.name)];
  entry.previous = top;
  privateStack.push_back(entry);
  top = static_cast<int32_t>(privateStack.size());
}

// A save of a name's binding without a second name (whose flags are then
// never read).
VORN_FRAME_INLINE void PushPlainSave(uint16_t name, CVar* cell, uint8_t flags) {
  int32_t& top = topmostSave[name];
  PrivateEntry& e = privateStack.push();
  e.name = name;
  e.second = -1;
  e.cell = cell;
  e.flags = flags;
  e.previous = top;
  top = static_cast<int32_t>(privateStack.size());
}

// A name's save in the innermost level, unless one is there already
// (IsPrivateAtLevel); answers whether it saved.
VORN_FRAME_INLINE int SaveEntryInLevel(uint16_t name, NameEntry& e) {
  if (topmostSave[name] - 1 > topmostMark) return 0;
  PushPlainSave(name, e.variable, e.flags);
  return 1;
}

// A level's mark keeps only its name (-1) and its link: nothing reads the
// rest of a mark.
VORN_FRAME_INLINE void OpenLevel() {
  PrivateEntry& mark = privateStack.push();
  mark.name = -1;
  mark.previous = topmostMark;
  topmostMark = static_cast<int32_t>(privateStack.size()) - 1;
}

// The saves of the innermost level given back, latest first, and its mark
// taken off (a return and the general RestorePrivates).
VORN_FRAME_INLINE void RestoreLevel() {
  while (!privateStack.empty()) {
    // A level's mark needs only its link: read it before the whole save.
    if (privateStack.back().name == -1) {
      topmostMark = privateStack.back().previous;
      privateStack.pop_back();
      return;
    }
    PrivateEntry e = privateStack.back();
    privateStack.pop_back();
    if (e.name < 0) continue;  // a save that PUBLIC took over
    topmostSave[static_cast<size_t>(e.name)] = e.previous;
    NameEntry* entry = NameTableEntry(static_cast<uint16_t>(e.name));
    if (!entry) continue;
    if (entry->variable && (entry->flags & kVarOrdinary) && !(entry->flags & kVarSystem))
      FreeTempCell(entry->variable);
    entry->variable = e.cell;
    entry->flags = e.flags;
    if (e.second >= 0)
      if (NameEntry* s = NameTableEntry(static_cast<uint16_t>(e.second))) s->flags = e.secondFlags;
  }
}

// A PRIVATE save in the level that PushCallFrame has just opened for a named
// frame: no save of the name can be in it yet and the frame is not the
// command level, so DeclarePrivate would save it without looking further.
// The name is unbound for the routine, as after DeclarePrivate.
// A name that is already unbound needs no save unless the frame binds it
// itself (THIS of a method): every other binding of a name inside the
// routine saves it in the routine's level first (DeclarePrivate), and the
// rest that can touch an unbound name's entry (PUBLIC, which would take the
// save over; CLEAR MEMORY, which drops the saves) leaves it as it would with
// an empty save, so the return restores the same binding and flags.
VORN_FRAME_INLINE void SaveInNewLevel(uint16_t name, bool boundByFrame) {
  // NameTableEntry without its tests: THIS and FORM are interned, so their
  // ids are entries of the table.
  NameEntry& e = NameTableStore.entries[name];
  if (!e.variable && !boundByFrame) return;
  PushPlainSave(name, e.variable, e.flags);
  e.variable = nullptr;
}

// The frame's slots from `frame` up to the stack pointer `sp` become free
// cells, the first holding the record's number. Free cells: the kind and
// its three bytes after it in one store. Every frame takes at least
// FrameSlotsFor(0) slots, which need no loop.
VORN_FRAME_INLINE void FreeFrameCells(CVar* frame, CVar* sp, uint64_t record) {
  static_assert(offsetof(VarType, sysvar) == offsetof(VarType, type) + 3);
  static_assert(FrameSlotsFor(0) == 3);
  static constexpr uint32_t kFreeCell = kTypeFree;  // reserved, flags and sysvar 0
  auto freeCell = [](CVar& cell, uint64_t word) {
    cell.w[0] = word;
    std::memcpy(&cell.type, &kFreeCell, sizeof kFreeCell);
  };
  freeCell(frame[0], record);
  freeCell(frame[1], 0);
  freeCell(frame[2], 0);
  for (CVar* c = frame + 3; c < sp; ++c) freeCell(*c, 0);
}

// The same, and the frame becomes current.
VORN_FRAME_INLINE void OpenFrameCells(CVar* frame, CVar* sp, uint64_t record) {
  FreeFrameCells(frame, sp, record);
  Regs.sp = frame;
  Regs.fp = frame;
  InterpState.continueAfterReturn = 1;
}

// Counts the uses that the frame's return gives back (see ReturnFromCall).
VORN_FRAME_INLINE void PinBlocksForFrame(CodeBlockSlot* table, uint16_t blocks) {
  if (blocks == 1) {
    if (table[0].loaded) ++table[0].useCount;
    return;
  }
  for (uint16_t i = 0; i + 1 < blocks; ++i)
    if (table[i].discardable) ++table[i].useCount;
  ++table[blocks - 1].useCount;
}

// Kept by AddFrameReturnStateHook and ArmFrameReturnStates (frames.cpp).
extern FrameReturnHook frameReturnHook;
extern bool returnStatesArmed;
void RunFrameReturnStateHooks();

// The end of a return once the frame's level and block counts are given
// back: the states bound to the frame end, its values and the call's
// arguments are released and the caller's registers come back; the caller's
// code position too unless the caller lies beyond `limit`.
VORN_FRAME_INLINE void LeaveFrame(const CallFrame& f, CVar* limit) {
  InterpreterState& in = InterpState;
  // The hook has nothing to do for a frame whose loops have all ended and
  // that kept no values (most returns).
  if (frameReturnHook && (in.forDepth > f.forDepth || f.keptValues)) [[unlikely]]
    frameReturnHook(const_cast<CallFrame&>(f));
  if (returnStatesArmed) [[unlikely]]
    RunFrameReturnStateHooks();
  // The frame's own values.
  while (Regs.sp < Regs.fp) {
    Regs.sp->Clear();
    ++Regs.sp;
  }

  // The record is reused by the next call, which releasing an argument can
  // make: what the return needs of it after that is read first.
  const uint16_t returnPosition = f.returnPosition, statementStart = f.statementStart;
  const char16_t* const sourceFile = f.sourceFile;
  --FrameStore.count;
  CodeBlockSlot* const block = f.codeBlock;
  RestoreCodeRegisters(f);
  Regs.continueLoop = f.continueAfterReturn != 0;
  in.literalList = f.literalList;
  in.forDepth = f.forDepth;
  in.loopState = f.loopState;
  Regs.fp = f.callerFrame;
  // The code returned to runs under its own frame's file again (a routine
  // of another file made that one current), which the frames entered from
  // here on take. The outermost return leaves it: the program just run.
  if (FrameStore.count) in.sourceFile = FrameStore.records[FrameStore.count - 1].sourceFile;
  // The call's arguments.
  CVar* const argumentTop = f.argumentTop;
  Regs.sp = argumentTop - f.argumentCount;
  for (CVar* c = Regs.sp; c < argumentTop; ++c) {
    c->Release();
    c->type = kTypeFree;
  }
  Regs.sp = argumentTop;

  if (!(limit && Regs.fp < limit) && block) [[likely]] {
    CodeBlockSlot& b = *block;
    if (!b.loaded) [[unlikely]] {
      CallFrame* now = CurrentFrame();
      LoadBlock(b, now ? now->sourceFile : sourceFile);
    } else if (b.discardable && b.code) {
      MemBlockHeaderOf(b.code)->inUse = 1;
    }
    Regs.pc = At(&b, returnPosition);
    in.restartPoint = At(&b, statementStart);
    in.endOfCode = b.code + b.size;
  }
}

// A one-block program's use of its block given back by a return.
VORN_FRAME_INLINE void UnpinSingleBlock(CodeBlockSlot& b, uint32_t kind) {
  const bool countIt = b.loaded && (!(kind & kKindUseCountRule) || b.discardable);
  if (!(kind & kKindFreeOnReturn) && countIt) {
    if (b.useCount) --b.useCount;
    if ((b.useCount == 0 || b.discardable) && b.code) MemBlockHeaderOf(b.code)->inUse = 0;
  }
}

// The value off the top of the stack, as VmTakeTop takes it (the stack
// pointer is the caller's to move).
VORN_FRAME_INLINE VarType TakeReturnValue(CVar* top) {
  VarType value;
  fast::CopyWords(value, *top);
  fast::CopyKindFrom(value, *top, kOwnBits);
  top->type = kTypeFree;
  top->flags = 0;
  return value;
}

// The value to the caller's return slot, on which the stack pointer is
// once the frame is left (ReturnValueToCaller); damaged code without a slot
// stops the loop.
VORN_FRAME_INLINE void GiveReturnValue(VarType& value, CVar* slot) {
  if (slot >= Regs.fp || slot->type != kTypeCallee) [[unlikely]] {
    static_cast<CVar&>(value).Release();
    Regs.stop = true;
    return;
  }
  fast::CopyWords(*slot, value);
  fast::CopyKindFrom(*slot, value, 0xFF);
  if (slot->type == kTypeString && slot->TextBorrowed()) slot->MakeOwnString();
  if (!Regs.continueLoop) Regs.stop = true;
}

// Works out the plan of the routine starting at `start` in the block whose
// code is `code` (out of line: a routine's first inline call makes it).
void MakeParameterPlan(ParameterPlan& plan, const uint8_t* code, const uint16_t* start);

// The callee of a call of `arguments` arguments with the stack pointer `sp`
// on the last of them, when the arguments and the callee cell lie in the
// frame with the room the call's handler asks for (compared as pointers: a
// difference of cells would be divided by the cell size) and the callee is
// a function pointer without an object to an interned name: the name and
// the first record of its chain (null when it has none).
// CalleeName is the part before the name table: the room, the cell and its
// name.
VORN_FRAME_INLINE bool CalleeName(unsigned arguments, CVar* sp, uint16_t& nameId) {
  static_assert(kCallStackRoom <= kFastStackRoom);
  if (arguments > 255 || !StackHasRoom(sp, kCallStackRoom) || sp + arguments + 1 > Regs.fp) return false;
  const CVar* const callee = sp + arguments;
  if (callee->type != kTypeFunctionPointer || callee->w[1] != 0) return false;
  nameId = static_cast<uint16_t>(callee->w[0]);
  return true;
}
VORN_FRAME_INLINE bool PlainCallee(unsigned arguments, CVar* sp, uint16_t& nameId, ProcedureRecord*& routine) {
  if (!CalleeName(arguments, sp, nameId)) return false;
  const NameTable& names = NameTableStore;
  if (nameId >= names.capacity || !names.entries[nameId].text) return false;
  routine = static_cast<ProcedureRecord*>(names.entries[nameId].procedure);
  return true;
}

}  // namespace frame_steps

// The inline call of `arguments` arguments with the stack pointer `sp` on
// the last of them (the program counter on the CALL, the count not pushed):
// a function pointer without an object to the first routine of its name, a
// routine of the running program whose block is loaded, called at a depth
// that called it before. Does in one step what the handler does and, when
// the routine begins with PARAMETERS of plain values, binds them as that
// statement would (BindParametersOfCall). Answers false, having changed
// nothing, for every other call.
VORN_FRAME_INLINE bool CallRoutineOfCode(unsigned arguments, CVar* sp) {
  using namespace frame_steps;
  uint16_t nameId;
  ProcedureRecord* routine;
  if (!PlainCallee(arguments, sp, nameId, routine)) return false;
  CVar* const callee = sp + arguments;
  NameTable& names = NameTableStore;
  // The first record of the name's chain, of the running program, with its
  // block loaded.
  CodeBlockSlot* const own = Regs.codeBlockTable;
  const uint16_t blocks = Regs.codeBlockCount;
  if (!routine || !routine->defined || !own || routine->table != own || routine->block >= blocks) return false;
  CodeBlockSlot& block = own[routine->block];
  if (!block.loaded || !block.code) return false;
  // A depth called before by the same name: its record knows the slots.
  FrameRecords& store = FrameStore;
  const size_t depth = store.count;
  if (depth >= store.made) return false;
  CallFrame& f = store.records[depth];
  if (f.nameId != nameId) return false;
  InterpreterState& in = InterpState;
  const uint16_t slots = f.slots;
  CVar* const frame = sp - slots;
  CodeBlockSlot* const caller = Regs.codeBlock;
  const uint8_t* const callerCode = caller ? caller->code : nullptr;
  const int16_t thisId = names.thisId, formId = names.formId;
  // The caller's block runs and the new frame is no command level (see
  // PushFrame; THIS and FORM are two names, so they are saved apart). The
  // frame's room (error 146) needs no test: a named frame's slots are those
  // of a name of at most kMaxFindLength characters, fewer than the call's
  // room tested above.
  if (!callerCode || frame >= Regs.frameLimit) return false;

  // What the call does before the frame (CallWithCount, EnterRoutine).
  const uint16_t* const callPc = Regs.pc;
  const uint16_t* const restart = in.restartPoint;
  in.parameterCountForCall = static_cast<uint16_t>(arguments);
  callee->type = kTypeCallee;
  callee->w[1] = callee->w[2] = 0;
  const char16_t* const sourceFile = routine->sourceFile;
  in.sourceFile = sourceFile;
  CurrentRunContext()->Clear(RunFlag::CommandLevel);

  // The frame record (PushFrame).
  const uint32_t kind = Regs.procedureCount;
  f.returnPosition = static_cast<uint16_t>(reinterpret_cast<const uint8_t*>(callPc + fast::kLengthWords[OP_CALL]) -
                                           callerCode);
  f.statementStart = RelativeTo(callerCode, restart);
  f.argumentTop = sp + arguments;
  f.callerFrame = Regs.fp;
  SaveCodeRegisters(f);
  f.argumentCount = static_cast<uint16_t>(arguments);
  SaveLoopState(f);
  f.ownLevel = 1;
  in.loopState = 0;
  f.workAreaSet = -1;
  f.objectState = 0;
  f.objectStateTaken = false;
  f.sourceFile = sourceFile;
  f.keptValues = 0;
  store.count = depth + 1;
  OpenFrameCells(frame, sp, depth + 1);
  OpenLevel();
  if (thisId >= 0) SaveInNewLevel(static_cast<uint16_t>(thisId), false);
  if (formId >= 0) SaveInNewLevel(static_cast<uint16_t>(formId), false);
  // The caller's block is no longer in use, unless it is the routine's own
  // (a recursive call), which is marked in use again just below when it
  // is discardable.
  if (caller != &block && caller->loaded && caller->discardable) MemBlockHeaderOf(callerCode)->inUse = 0;

  // The routine's start (StartRoutineFrame).
  MemBlockHeaderOf(block.code)->stamp = ++in.useStamp;
  if (block.discardable) MemBlockHeaderOf(block.code)->inUse = 1;
  PinBlocksForFrame(own, blocks);
  Regs.program = nullptr;
  constexpr uint32_t kRunTimeBits = 0xF0000000;
  Regs.procedureCount = kind & ~kRunTimeBits;
  Regs.codeBlock = &block;
  const uint16_t* const start = reinterpret_cast<const uint16_t*>(block.code + routine->offset);
  Regs.pc = start;
  in.restartPoint = start;
  in.endOfCode = block.code + block.size;
  in.literalList = routine->literalList;
  in.pendingParameters = static_cast<int32_t>(arguments);

  // PARAMETERS of plain values, bound in the level just opened as the plan
  // of the routine says.
  ParameterPlan& plan = routine->plan;
  if (plan.code != block.code || plan.loads != CodeBlockLoads || plan.names != NameTableGenerationCount)
      [[unlikely]]
    MakeParameterPlan(plan, block.code, start);
  if (plan.binds) {
    Regs.pc = start + plan.statementWords;
    // One name, the commonest, takes the binding without its loops.
    if (plan.count == 1 ? BindArguments<true>(f, plan.ids, 1, 1, SaveEntryInLevel)
                        : BindArguments<true>(f, plan.ids, 1, plan.count, SaveEntryInLevel))
      Regs.pc += fast::kAdvanceWords[OP_PARAMETERS];
    else
      Regs.pc = start;
  }
  return true;
}

// RETURN with a value (the program counter on it) from a routine's own frame
// of a one-block program, as its handler would return it; false, having
// changed nothing, for any other frame and for an object that a
// constructor returns.
VORN_FRAME_INLINE bool ReturnValueFromRoutine() {
  using namespace frame_steps;
  CallFrame* const frame = CurrentFrame();
  CodeBlockSlot* const table = Regs.codeBlockTable;
  if (!frame || !frame->ownLevel || frame->objectStateTaken || Regs.program || !table || Regs.codeBlockCount != 1)
    return false;
  CVar* const top = Regs.sp;
  if (top >= Regs.fp) [[unlikely]] return false;  // damaged code: no value in the frame
  // An object returned by a constructor is told that it is finished first.
  if (Regs.pc[1] && top->Is(kFlagObjectKind) && top->Ptr<ISupports>(0)) return false;
  VarType value = TakeReturnValue(top);
  Regs.sp = top + 1;

  // ReturnFromCall for a routine's own frame of a one-block program.
  RestoreLevel();
  UnpinSingleBlock(table[0], Regs.procedureCount);
  LeaveFrame(*frame, nullptr);

  // The value to the caller's return slot (ReturnValueToCaller).
  GiveReturnValue(value, Regs.sp);
  return true;
}

// Deferred frames. A call of a routine of a one-block program from that
// block, which opens with PARAMETERS of a few names bound to plain values,
// keeps only what its return needs in a small record of its own; the frame
// record, its cells, its PRIVATE level and the saves of its names are
// written only when something may read them (WriteDeferredFrames). The
// dispatch loop writes them before every instruction it does not run inline,
// before every other call and return, and when it is left, so that handlers,
// errors, the debugger and every walker of the frames find each frame as
// the call would have made it. Inside the deferred frames the code
// registers are those of the routine's block, so the record keeps only its
// caller's loop and literal state and the bindings it replaced.
namespace frame_steps {

// The caller's loop and literal state, laid out as in InterpreterState.
struct LoopRun {
  uint8_t continueAfterReturn;
  uint8_t unused;
  uint16_t forDepth;
  uint32_t loopState;
  void* literalList;
};
static_assert(sizeof(LoopRun) == kLoopStateBytes && offsetof(LoopRun, forDepth) == offsetof(InterpreterState, forDepth) - kLoopStateAt &&
              offsetof(LoopRun, loopState) == offsetof(InterpreterState, loopState) - kLoopStateAt &&
              offsetof(LoopRun, literalList) == offsetof(InterpreterState, literalList) - kLoopStateAt);

// What every deferred call of one routine by one name has alike: a call of
// the routine by itself copies it from its caller's record.
struct DeferredRoutine {
  ProcedureRecord* routine;
  const uint16_t* body;  // the routine's first instruction after its PARAMETERS
  uint16_t argumentCount;
  uint16_t nameId;       // the name the routine was called by
  uint16_t slots;        // the frame's slots, as its written record takes them
  // Words from `body` to where a call of the routine by itself goes on
  // when its caller has made no name (see EnterSelfDeferred): past the
  // LOCAL or PRIVATE its plan knows, else past the PARAMETERS.
  uint16_t selfEntryWords;
};

struct DeferredFrame {
  // The caller's loop and literal state; not kept by a call of the routine
  // by itself (`self`), whose caller runs inside the deferred frames, where
  // that state is the routine's own start state (see WriteDeferredFrames).
  LoopRun loop;
  const uint16_t* returnPc;   // the caller's pc after the call
  const uint16_t* restart;    // the caller's restart point
  CVar* callerFrame;
  CVar* argumentTop;
  DeferredRoutine shape;
  // The cells of the names the routine makes (AssignToName): they live
  // here while the frame is deferred, and writing the frames out moves
  // each into a temporary cell of the pool, which the name then owns.
  CVar madeCells[kDeferredNames];
  CVar* savedCell[kDeferredNames];
  uint8_t savedFlags[kDeferredNames];
  uint16_t names[kDeferredNames];
  // The names' entries: the table does not move while the frames are
  // deferred (only handlers intern names), so a return needs no index.
  NameEntry* entries[kDeferredNames];
  uint8_t nameCount;
  bool self;  // called by the routine itself from the deferred frame before
};

constexpr uint32_t kMostDeferredFrames = 128;
constexpr uint32_t kMostUses = 256 - kMostDeferredFrames;
struct DeferredFrames {
  uint32_t depth = 0;
  // The outermost caller's registers that differ inside the routines.
  ProcedureRecord* callerProgram = nullptr;
  uint32_t callerKind = 0;
  // Calls made since the block's use stamp was last set: each call would
  // stamp it, and nothing reads the stamp before the deferred frames end
  // or are written (SyncDeferredStamp). Likewise each deferred frame holds
  // a use of the block that its call would count and its return give
  // back: the count goes up by the frames when they are written, and below
  // kMostUses as the deferred frames begin, it neither wraps nor sticks at
  // 0 meanwhile.
  uint32_t calls = 0;
  // frames[depth - 1] while there are deferred frames (so that a return
  // finds its record in one load).
  DeferredFrame* innermost = nullptr;
  DeferredFrame frames[kMostDeferredFrames];
};
extern DeferredFrames deferredFrames;

// A name's part of a deferred call: whether the name can take the argument
// as the plain binding of PARAMETERS takes it, and the binding, whose
// replaced binding the record keeps. Only scalars and owned texts are
// taken: what the return releases then frees memory and runs no code (an
// object's release may tell others, who may, and they must find the frames
// written).
VORN_FRAME_INLINE bool DeferredBindableValue(const CVar& argument) {
  const unsigned kind = argument.type;
  return kind - kTypeInteger <= kTypeDateTime - kTypeInteger && !(kind == kTypeString && argument.TextBorrowed());
}
VORN_FRAME_INLINE bool DeferredBindable(uint16_t name, const CVar& argument) {
  return !(NameTableStore.entries[name].flags & kVarSystem) && DeferredBindableValue(argument);
}
VORN_FRAME_INLINE void DeferredBindEntry(DeferredFrame& d, unsigned i, uint16_t name, NameEntry& e, CVar* cell) {
  d.names[i] = name;
  d.entries[i] = &e;
  d.savedCell[i] = e.variable;
  d.savedFlags[i] = e.flags;
  e.variable = cell;
  e.flags = kVarParamByValue;
}
VORN_FRAME_INLINE void DeferredBind(DeferredFrame& d, unsigned i, uint16_t name, CVar* cell) {
  DeferredBindEntry(d, i, name, NameTableStore.entries[name], cell);
}
// A name's part of the deferred return, as RestoreLevel gives a save back.
// The entry is the one the call bound: only handlers intern names, and the
// deferred frames are written before every handler.
// A cell the routine made is one of the record's own (madeCells): it
// gives back what it holds, and nothing watches it (a watch is a handler's).
// A parameter's binding is the argument cell its call bound, with the
// flags of a value parameter, until the return: the routine's own steps
// assign into the cell, and whatever rebinds a name is a handler's. It
// takes back what the call replaced without the tests.
VORN_FRAME_INLINE void DeferredRestoreParameter(DeferredFrame& d, unsigned i) {
  NameEntry& entry = *d.entries[i];
  entry.variable = d.savedCell[i];
  entry.flags = d.savedFlags[i];
}
VORN_FRAME_INLINE void DeferredRestore(DeferredFrame& d, unsigned i) {
  NameEntry& entry = *d.entries[i];
  if (entry.variable == &d.madeCells[i]) {
    d.madeCells[i].Release();
    d.madeCells[i].type = kTypeFree;
  } else if (entry.variable && (entry.flags & kVarOrdinary) && !(entry.flags & kVarSystem)) {
    FreeTempCell(entry.variable);
  }
  entry.variable = d.savedCell[i];
  entry.flags = d.savedFlags[i];
}
// The variable of the name `id` when it is the first parameter of the
// deferred frame `d`, which takes one argument or more, and holds a value
// of the kinds `Wanted` accepts, neither watched nor a system variable: the
// argument cell, read from the record without the name table (the name's
// entry binds that cell until the return, see DeferredRestoreParameter);
// null when the cell holds another kind. A name that is not the parameter
// is looked up as always.
template <bool (*Wanted)(uint8_t)>
VORN_FRAME_INLINE VarType* DeferredParameter(const DeferredFrame& d) {
  VarType* const cell = d.argumentTop - 1;
  return Wanted(cell->type) && fast::Unwatched(*cell) ? cell : nullptr;
}
template <bool (*Wanted)(uint8_t)>
VORN_FRAME_INLINE VarType* VariableInDeferred(const DeferredFrame& d, uint16_t id) {
  if (d.names[0] == id && d.shape.argumentCount != 0) return DeferredParameter<Wanted>(d);
  return fast::PlainVariableHolding<Wanted>(id);
}
// The same for every name of a plan (out of line: one name, the commonest,
// goes without the loops).
bool DeferredBindableAll(const ParameterPlan& plan, const CVar* firstArgument);
void DeferredBindAll(DeferredFrame& d, const ParameterPlan& plan, CVar* firstArgument);
void DeferredRestoreAll(DeferredFrame& d);

VORN_FRAME_INLINE void SyncDeferredStamp(const CodeBlockSlot& block) {
  InterpState.useStamp += deferredFrames.calls;
  deferredFrames.calls = 0;
  MemBlockHeaderOf(block.code)->stamp = InterpState.useStamp;
}

// Writes every deferred frame out as the call would have made it (out of
// line: only instructions the loop does not run inline need it).
void WriteDeferredFrames();
VORN_FRAME_INLINE void WriteDeferredFramesIfAny() {
  if (deferredFrames.depth) [[unlikely]]
    WriteDeferredFrames();
}

}  // namespace frame_steps

namespace frame_steps {

// The routine's first step once a deferred call has bound its parameters:
// past a LOCAL or PRIVATE of names none of which is bound that follows
// them (which saves and hides nothing, and ends as fast::PrivateOfUnboundNames
// ends it: the call had the room of its pushes and found nothing for the
// interrupt point to do), else the statement after the PARAMETERS.
VORN_FRAME_INLINE void EnterDeferredBody(fast::Cursor& c, const ParameterPlan& plan, const uint16_t* body) {
  const uint16_t* next = body + fast::kLengthWords[OP_PARAMETERS];
  if (const unsigned locals = plan.localCount) {
    const NameEntry* const entries = NameTableStore.entries;
    bool unbound = !entries[plan.localIds[0]].variable;
    // (One name, the commonest, goes without the loop's tests.)
    if (locals > 1) [[unlikely]]
      for (unsigned i = 1; i < locals && unbound; ++i) unbound = !entries[plan.localIds[i]].variable;
    if (unbound) next = body + plan.localEndWords;
  }
  InterpState.restartPoint = next;
  c.pc = next;
}

}  // namespace frame_steps

// The call of CallRoutineOfCode with a deferred frame, when the routine is
// of the running one-block program, the call is made from its block, the
// routine opens with PARAMETERS of at most kDeferredNames distinct names
// whose plan holds and whose arguments are plain values, THIS and FORM are
// unbound and no input waits. Answers false, having changed nothing,
// otherwise. (A routine's call of itself from its deferred frame goes
// through CallSelfDeferred first.)
VORN_FRAME_INLINE bool CallRoutineDeferred(unsigned arguments, CVar* sp, fast::Cursor& c) {
  using namespace frame_steps;
  DeferredFrames& deferred = deferredFrames;
  const uint32_t outerDepth = deferred.depth;
  if (outerDepth >= kMostDeferredFrames) return false;
  uint16_t nameId;
  if (!CalleeName(arguments, sp, nameId)) return false;
  CVar* const callee = sp + arguments;
  CodeBlockSlot* const block = Regs.codeBlock;
  NameTable& names = NameTableStore;
  if (nameId >= names.capacity || !names.entries[nameId].text) return false;
  ProcedureRecord* const routine = static_cast<ProcedureRecord*>(names.entries[nameId].procedure);
  CodeBlockSlot* const table = Regs.codeBlockTable;
  if (!routine || !routine->defined || Regs.codeBlockCount != 1 || !table || block != table ||
      routine->table != table || routine->block != 0 || !block->loaded || !block->code)
    return false;
  const ParameterPlan& plan = routine->plan;
  if (plan.code != block->code || plan.loads != CodeBlockLoads || plan.names != NameTableGenerationCount ||
      !plan.binds || !plan.fewDistinct)
    return false;
  if (outerDepth == 0) {
    // THIS and FORM unbound: the call then saves neither, and nothing
    // inside the deferred frames binds them.
    if (names.thisId >= 0 && names.entries[names.thisId].variable) return false;
    if (names.formId >= 0 && names.entries[names.formId].variable) return false;
  }
  const uint16_t* const body = reinterpret_cast<const uint16_t*>(block->code + routine->offset) + plan.statementWords;
  // Every argument is one that a name takes (DeferredBindable): the
  // return then releases nothing whose release could run code.
  if (plan.count != arguments) return false;
  // The first deferred frame needs a frame record at every depth the
  // deferred frames can reach, so that those inside need not look.
  FrameRecords& store = FrameStore;
  const size_t depth = store.count + outerDepth;
  if (outerDepth == 0 && store.count + kMostDeferredFrames > store.made) return false;
  CallFrame& f = store.records[depth];
  if (f.nameId != nameId) return false;
  CVar* const frame = sp - f.slots;
  if (frame >= Regs.frameLimit) return false;
  if (InterruptCheckDue()) return false;
  CVar* const firstArgument = sp + arguments - 1;
  const unsigned count = plan.count;
  if (count == 1 ? !DeferredBindable(plan.ids[0], *firstArgument) : !DeferredBindableAll(plan, firstArgument))
    return false;

  InterpreterState& in = InterpState;
  DeferredFrame& d = deferred.frames[outerDepth];
  if (outerDepth == 0) {
    if (block->useCount >= kMostUses) return false;
    deferred.callerProgram = Regs.program;
    deferred.callerKind = Regs.procedureCount;
    // Inside the deferred frames nothing marks the command level again,
    // nor clears the block's in-use mark, nor has pending parameters.
    CurrentRunContext()->Clear(RunFlag::CommandLevel);
    if (block->discardable) MemBlockHeaderOf(block->code)->inUse = 1;
    in.pendingParameters = -1;
    // The registers that stay so in every deferred frame: the routines
    // run in the caller's block.
    constexpr uint32_t kRunTimeBits = 0xF0000000;
    Regs.program = nullptr;
    Regs.procedureCount &= ~kRunTimeBits;
    in.endOfCode = block->code + block->size;
  }
  deferred.depth = outerDepth + 1;
  deferred.innermost = &d;
  std::memcpy(&d.loop, reinterpret_cast<const char*>(&in) + kLoopStateAt, kLoopStateBytes);
  d.returnPc = c.pc + fast::kLengthWords[OP_CALL];
  d.restart = in.restartPoint;
  d.callerFrame = Regs.fp;
  d.argumentTop = sp + arguments;
  const uint16_t selfEntryWords = plan.localCount ? plan.localEndWords : fast::kLengthWords[OP_PARAMETERS];
  d.shape = {routine, body, static_cast<uint16_t>(arguments), nameId, f.slots, selfEntryWords};
  d.nameCount = static_cast<uint8_t>(count);
  d.self = false;

  in.parameterCountForCall = static_cast<uint16_t>(arguments);
  callee->type = kTypeCallee;
  callee->w[1] = callee->w[2] = 0;
  in.sourceFile = routine->sourceFile;
  in.loopState = 0;
  c.sp = frame;
  Regs.fp = frame;
  in.continueAfterReturn = 1;

  ++deferred.calls;
  in.literalList = routine->literalList;
  if (count == 1)
    DeferredBind(d, 0, plan.ids[0], firstArgument);
  else
    DeferredBindAll(d, plan, firstArgument);
  EnterDeferredBody(c, plan, body);
  return true;
}

namespace frame_steps {

// The frame of a routine's call of itself from its deferred frame `outer`
// once the call is found fit (CallSelfDeferred): the arguments end below
// `callee`, the cell of the routine's name, which the call marks as its
// return slot; the program counter is on the CALL.
VORN_FRAME_INLINE void EnterSelfDeferred(const DeferredFrame& outer, unsigned arguments, CVar* callee, CVar* sp,
                                         fast::Cursor& c) {
  DeferredFrames& deferred = deferredFrames;
  const uint32_t outerDepth = deferred.depth;
  CVar* const firstArgument = callee - 1;
  InterpreterState& in = InterpState;
  // The record after the outer one (the innermost is frames[depth - 1]):
  // found from it without the multiplication an index by the depth costs.
  DeferredFrame& d = *(deferred.innermost + 1);
  deferred.depth = outerDepth + 1;
  deferred.innermost = &d;
  d.returnPc = c.pc + fast::kLengthWords[OP_CALL];
  d.restart = in.restartPoint;
  d.callerFrame = Regs.fp;
  d.argumentTop = callee;
  // (Held in locals: the stores below could be to the record's words, as
  // far as the compiler can tell.)
  const DeferredRoutine shape = outer.shape;
  d.shape = shape;
  d.nameCount = static_cast<uint8_t>(arguments);
  d.self = true;

  in.parameterCountForCall = static_cast<uint16_t>(arguments);
  // The file is the routine's already: its outer call made it current, and
  // inside the deferred frames only handlers could change it (the frames
  // are written before every handler).
  assert(in.sourceFile == shape.routine->sourceFile);
  CVar* const frame = sp - shape.slots;
  c.sp = frame;
  Regs.fp = frame;
  ++deferred.calls;
  // The names as the outer call bound them, each now to this call's
  // argument.
  if (arguments == 1) {
    DeferredBindEntry(d, 0, outer.names[0], *outer.entries[0], firstArgument);
  } else {
    for (unsigned i = 0; i < arguments; ++i)
      DeferredBindEntry(d, i, outer.names[i], *outer.entries[i], &firstArgument[-static_cast<ptrdiff_t>(i)]);
  }
  // A LOCAL or PRIVATE right after the PARAMETERS saves nothing here when
  // the caller's has saved nothing: the caller, the innermost deferred
  // frame, is past that statement, which it ran only with none of the
  // names bound (it would have run it by its handler otherwise, which
  // writes the frames out), and none of them is bound since unless the
  // caller made it (AssignToName, which counts it among the record's names;
  // other bindings are those of calls, given back by their returns, or a
  // handler's).
  if (outer.nameCount == arguments) [[likely]] {
    const uint16_t* const next = shape.body + shape.selfEntryWords;
    in.restartPoint = next;
    c.pc = next;
  } else {
    EnterDeferredBody(c, shape.routine->plan, shape.body);
  }
}

}  // namespace frame_steps

// A deferred routine's call of itself by the name it was called by, with as
// many arguments, each a plain value (DeferredBindableValue), as
// CallRoutineDeferred would make it. Its outer call found the routine fit,
// and nothing that ran since could change that: only handlers load code,
// intern names, chain routines, bind THIS and FORM, open loops or rebind a
// name, and the deferred frames are written before every handler. So the
// name still heads the same routine's chain, its parameters are bound to
// the outer call's arguments as value parameters (no system variable), and
// the caller's loop and literal state is the routine's start state, which
// the record need not keep (nor the return give back). The new frame lies
// below its caller's, with the slots of a frame of the same name, and the
// frame record of its depth is written with that name and those slots when
// the frames are written out. Answers false, having changed nothing,
// otherwise.
VORN_FRAME_INLINE bool CallSelfDeferred(unsigned arguments, CVar* sp, fast::Cursor& c) {
  using namespace frame_steps;
  DeferredFrames& deferred = deferredFrames;
  const uint32_t outerDepth = deferred.depth;
  // Inside a deferred frame, with a record left for another.
  if (outerDepth - 1u >= kMostDeferredFrames - 1u) return false;
  const DeferredFrame& outer = *deferred.innermost;
  CVar* const callee = sp + arguments;
  // The room of CalleeName; the count is that of the outer call, which
  // had at most 255.
  if (arguments != outer.shape.argumentCount || !StackHasRoom(sp, kCallStackRoom) || callee >= Regs.fp ||
      callee->type != kTypeFunctionPointer || callee->w[1] != 0 ||
      static_cast<uint16_t>(callee->w[0]) != outer.shape.nameId)
    return false;
  // (The frame records of every depth of the deferred frames exist: the
  // outermost call made sure of it.)
  if (InterruptCheckDue()) return false;
  CVar* const firstArgument = callee - 1;
  // One argument, the commonest, goes without the loops.
  if (arguments == 1) {
    if (!DeferredBindableValue(*firstArgument)) return false;
  } else {
    for (unsigned i = 0; i < arguments; ++i)
      if (!DeferredBindableValue(firstArgument[-static_cast<ptrdiff_t>(i)])) return false;
  }
  callee->type = kTypeCallee;
  callee->w[1] = callee->w[2] = 0;
  EnterSelfDeferred(outer, arguments, callee, sp, c);
  return true;
}

// A deferred routine's call of itself of one argument `name + literal` or
// `name - literal` (the program counter on the push of the routine's name,
// then the pushes of the name's value and the literal, the operator, the
// push of the count 1 and the CALL), when each of those instructions
// would run its path and CallSelfDeferred would then take the call: the
// cells the pushes would leave are written at once, the result of the
// operator being the argument, and the call goes as CallSelfDeferred
// makes it. False, having changed nothing, otherwise.
VORN_FRAME_INLINE bool CallSelfOfNameAndLiteral(fast::Cursor& c) {
  using namespace frame_steps;
  DeferredFrames& deferred = deferredFrames;
  if (deferred.depth - 1u >= kMostDeferredFrames - 1u) return false;
  const DeferredFrame& outer = *deferred.innermost;
  const uint16_t* const pc = c.pc;
  constexpr unsigned kNameAt = fast::kLengthWords[OP_PUSH_FUNCTION_POINTER];
  constexpr unsigned kLiteralAt = kNameAt + fast::kLengthWords[OP_PUSH_NAME_VALUE];
  constexpr unsigned kOperatorAt = kLiteralAt + fast::kLengthWords[OP_PUSH_LITERAL];
  constexpr unsigned kCountAt = kOperatorAt + fast::kLengthWords[OP_ADD];
  constexpr unsigned kCallAt = kCountAt + fast::kLengthWords[OP_PUSH_SMALL_INT];
  static_assert(fast::kLengthWords[OP_SUBTRACT] == fast::kLengthWords[OP_ADD]);
  // The code words are compared four at a time: the two pushes' opcodes
  // (their operands masked), then the operator with the count's push, the
  // count and the CALL, which follow one another.
  static_assert(kLiteralAt == kNameAt + 2 && kCountAt == kOperatorAt + 1 && kCallAt == kCountAt + 2);
  const auto words = [](const uint16_t* at) VORN_FRAME_INLINE_LAMBDA {
    uint64_t w;
    std::memcpy(&w, at, sizeof w);
    return w;
  };
  const auto fourWords = [](uint64_t a, uint64_t b, uint64_t c, uint64_t d) {
    return a | b << 16 | c << 32 | d << 48;
  };
  constexpr uint64_t kPushes = fourWords(OP_PUSH_NAME_VALUE, 0, OP_PUSH_LITERAL, 0);
  constexpr uint64_t kPushOpcodes = fourWords(0xFFFF, 0, 0xFFFF, 0);
  constexpr uint64_t kCountAndCall = fourWords(0, OP_PUSH_SMALL_INT, 1, OP_CALL);
  // (The words after the pushes are read only once the pushes are found,
  // as each word was read only when those before it held.)
  if (pc[1] != outer.shape.nameId || outer.shape.argumentCount != 1 ||
      (words(pc + kNameAt) & kPushOpcodes) != kPushes)
    return false;
  const uint64_t tail = words(pc + kOperatorAt);
  const unsigned op = static_cast<uint16_t>(tail);
  if ((op != OP_ADD && op != OP_SUBTRACT) || (tail & ~uint64_t{0xFFFF}) != kCountAndCall) return false;
  CVar* const callee = c.sp - 1;
  CVar* const argument = callee - 1;
  // The call's room covers that of the pushes before it.
  static_assert(kCallStackRoom >= 2);
  if (NamesMayBeFields() || !StackHasRoom(argument, kCallStackRoom) || InterruptCheckDue()) return false;
  // (The outer call has one argument: its record's first name is its parameter.)
  const uint16_t id = pc[kNameAt + 1];
  const VarType* const variable =
      id == outer.names[0] ? DeferredParameter<fast::IsInteger>(outer) : fast::PlainIntegerVariable(id);
  if (!variable) return false;
  const uint8_t* const stored = LiteralCellAt(InterpState.endOfCode, pc[kLiteralAt + 1]);
  if (stored[16] != kTypeInteger) return false;
  const int64_t b = static_cast<int32_t>(fast::StoredWord(stored));
  const int64_t a = variable->Int();
  // The name's cell as its push leaves it, marked as the call's return slot.
  callee->w[0] = pc[1];
  callee->w[1] = callee->w[2] = callee->w[3] = 0;
  fast::SetKindAlone(*callee, kTypeCallee);
  fast::PutWholeNumber(*argument, op == OP_ADD ? a + b : a - b);
  c.pc = pc + kCallAt;
  EnterSelfDeferred(outer, 1, callee, argument, c);
  return true;
}

namespace frame_steps {

// The rest of a deferred frame's return once its value is in the caller's
// return slot: the bindings, the caller's state and the arguments.
// (One argument, the commonest, is a way of its own: the count is tested
// once for the bindings and the release of the arguments.)
template <bool oneArgument>
VORN_FRAME_INLINE void LeaveDeferredFrameOf(fast::Cursor& c, DeferredFrame& d) {
  DeferredFrames& deferred = deferredFrames;
  InterpreterState& in = InterpState;
  const unsigned arguments = oneArgument ? 1 : d.shape.argumentCount;
  const unsigned names = d.nameCount;
  // The bindings given back, latest first, as RestoreLevel gives them.
  if (oneArgument && names == 1) {
    DeferredRestoreParameter(d, 0);
  } else if (oneArgument && names == 2) {  // a parameter and a LOCAL
    DeferredRestore(d, 1);
    DeferredRestoreParameter(d, 0);
  } else {
    DeferredRestoreAll(d);
  }
  // What the return needs of the record, read before the stores below
  // (which the compiler cannot tell apart from the record's words), and
  // after the bindings (read before them, the values would wait on the
  // stack while the bindings take the registers).
  const bool self = d.self;
  CVar* const callerFrame = d.callerFrame;
  CVar* const argumentTop = d.argumentTop;
  const uint16_t* const returnPc = d.returnPc;
  const uint16_t* const restart = d.restart;
  // The FOR depth and the end of code are the caller's already (the same
  // block, and no FOR loop opens or closes inside deferred frames).
  if (self) [[likely]] {
    --deferred.depth;
    deferred.innermost = &d - 1;
    // The caller is the routine's outer deferred frame, which goes on.
    Regs.continueLoop = true;
  } else {
    if (--deferred.depth != 0) {
      deferred.innermost = &d - 1;
    } else {
      CodeBlockSlot* const block = Regs.codeBlock;
      Regs.program = deferred.callerProgram;
      Regs.procedureCount = deferred.callerKind;
      SyncDeferredStamp(*block);
      // UnpinSingleBlock and the caller's in-use mark (a loaded block, the
      // kind word without the run-time bits): the uses are as they were.
      if (!block->discardable && block->useCount == 0) MemBlockHeaderOf(block->code)->inUse = 0;
    }
    Regs.continueLoop = d.loop.continueAfterReturn != 0;
    in.literalList = d.loop.literalList;
    in.loopState = d.loop.loopState;
    if (!Regs.continueLoop) Regs.stop = true;
  }
  Regs.fp = callerFrame;
  // Regs.sp as the general return leaves it while the arguments go: none
  // of them runs code (see DeferredBindable).
  // (Release's test written out: out of line, its call costs more than the
  // test for the scalars that most arguments are.)
  auto releaseArgument = [](CVar* a) VORN_FRAME_INLINE_LAMBDA {
    if (a->NeedsRelease()) [[unlikely]]
      a->ReleaseOwned();
    a->type = kTypeFree;
  };
  if (oneArgument) {
    releaseArgument(argumentTop - 1);
  } else {
    for (CVar* a = argumentTop - arguments; a < argumentTop; ++a) releaseArgument(a);
  }
  c.pc = returnPc;
  in.restartPoint = restart;
  c.sp = argumentTop;
}
VORN_FRAME_INLINE void LeaveDeferredFrame(fast::Cursor& c, DeferredFrame& d) {
  if (d.shape.argumentCount == 1) [[likely]]
    LeaveDeferredFrameOf<true>(c, d);
  else
    LeaveDeferredFrameOf<false>(c, d);
}

}  // namespace frame_steps


// RETURN with a value from the innermost deferred frame, as
// ReturnValueFromRoutine returns from its written frame; false, having
// changed nothing, when the return needs more than the record holds.
VORN_FRAME_INLINE bool ReturnValueDeferred(fast::Cursor& c) {
  using namespace frame_steps;
  DeferredFrame& d = *deferredFrames.innermost;
  CVar* const top = c.sp;
  // The block stays loaded, the name table and the FOR stack as they are
  // while deferred frames run: only handlers discard blocks, intern names
  // and open or close FOR loops, and every handler writes the deferred
  // frames first. States bound to frames go to the general return.
  // The value must be the frame's only one (none is released here, whose
  // release could run code).
  // The caller's return slot must be there (damaged code without one goes
  // to the general return, which stops the loop).
  CVar* const slot = d.argumentTop;
  if (returnStatesArmed || top + 1 != Regs.fp || slot >= d.callerFrame || slot->type != kTypeCallee) return false;
  if (c.pc[1] && top->Is(kFlagObjectKind) && top->Ptr<ISupports>(0)) return false;
  // The value goes straight to the slot, as TakeReturnValue and
  // GiveReturnValue pass it on (the arguments released below are
  // plain values or texts of their own: nothing reads the slot meanwhile).
  fast::CopyWords(*slot, *top);
  fast::CopyKindFrom(*slot, *top, kOwnBits);
  top->type = kTypeFree;
  top->flags = 0;
  if (slot->type == kTypeString && slot->TextBorrowed()) [[unlikely]]
    slot->MakeOwnString();
  LeaveDeferredFrame(c, d);
  return true;
}


// `RETURN a + b` of two integers from the innermost deferred frame (the
// program counter on the +, the RETURN after it) when the sum's path
// (fast::Add) and then ReturnValueDeferred would run: the sum goes straight
// to the caller's return slot, as the two pass it on (an integer or a
// number: no object to finish, no text to own), and the cell the sum would
// have taken is left free, as the return leaves it. False, having changed
// nothing, otherwise.
VORN_FRAME_INLINE bool ReturnSumDeferred(fast::Cursor& c) {
  using namespace frame_steps;
  if (!fast::BothIntegers(c)) return false;
  DeferredFrame& d = *deferredFrames.innermost;
  CVar* const top = c.sp + 1;
  CVar* const slot = d.argumentTop;
  if (returnStatesArmed || top + 1 != Regs.fp || slot >= d.callerFrame || slot->type != kTypeCallee) return false;
  fast::PutWholeNumber(*slot, int64_t(top->Int()) + c.sp[0].Int());
  top->type = kTypeFree;
  top->flags = 0;
  LeaveDeferredFrame(c, d);
  return true;
}

// `RETURN name` from the innermost deferred frame (the program counter on
// the name's push, the RETURN after it) when the push would run its path
// (PushNameValue) and the return would then run ReturnValueDeferred: the
// variable's value goes straight to the caller's return slot, as the push
// and the return pass it on. False, having changed nothing, otherwise.
VORN_FRAME_INLINE bool ReturnNameDeferred(fast::Cursor& c) {
  using namespace frame_steps;
  DeferredFrame& d = *deferredFrames.innermost;
  CVar* const slot = d.argumentTop;
  // The frame holds no value of its own (the push's would be its only one).
  if (NamesMayBeFields() || !fast::Room(c) || returnStatesArmed || c.sp != Regs.fp || slot >= d.callerFrame ||
      slot->type != kTypeCallee)
    return false;
  const VarType* const variable = VariableInDeferred<fast::IsScalarOrText>(d, c.pc[1]);
  if (!variable) return false;
  // A scalar or a text: no object to tell that it is finished.
  fast::CopyWords(*slot, *variable);
  fast::CopyKindFrom(*slot, *variable, kOwnBits);
  if (slot->type == kTypeString) [[unlikely]] {
    if (slot->TextBorrowed())
      slot->MakeOwnString();
    else
      AddRefText(slot->Text());
  }
  LeaveDeferredFrame(c, d);
  return true;
}

// `name = value` of a plain value or an owned text, as the variable
// reference and ASSIGN make it, when TALK is off and the interrupt point at
// the statement's end has nothing to do. A variable holding a plain value
// or a text, neither watched nor a system variable, takes the value. A
// name without a variable, inside deferred frames, gets a new private cell
// of the innermost one, whose record keeps the name's binding as the save
// that the creation would push: its return frees the cell, and writing the
// frames out pushes the save, as the variable reference would have. False,
// having changed nothing, otherwise (then the handlers run).
VORN_FRAME_INLINE bool AssignToName(fast::Cursor& c) {
  using namespace frame_steps;
  const uint16_t* const assign = c.pc + fast::kLengthWords[OP_PUSH_VAR_REF];
  CVar* const value = c.sp;
  const unsigned kind = value->type;
  // The reference's push must have room and the assignment the value in
  // the frame (each raises its error otherwise).
  if (*assign != OP_ASSIGN || !fast::IsScalarOrText(static_cast<uint8_t>(kind)) ||
      (kind == kTypeString && value->TextBorrowed()) || !fast::Room(c) || value >= Regs.fp ||
      fast::Settings.switches[kSwitchTalk] || InterruptCheckDue())
    return false;
  const uint16_t id = c.pc[1];
  NameTable& names = NameTableStore;
  if (id >= names.capacity || !names.entries[id].text) return false;
  NameEntry& e = names.entries[id];
  VarType* target;
  if (e.variable) {
    target = e.variable->type == kTypeIndirect ? fast::VariableOf(id) : e.variable;
    if (!target || !fast::IsScalarOrText(target->type) || !fast::Unwatched(*target)) return false;
    AsCVar(target)->Release();
  } else {
    // THIS and FORM stay unbound inside deferred frames (their calls take
    // them to be).
    DeferredFrames& deferred = deferredFrames;
    if (!deferred.depth || (e.flags & kVarSystem) || id == names.thisId || id == names.formId) return false;
    DeferredFrame& d = *deferred.innermost;
    if (d.nameCount >= kDeferredNames) return false;
    const unsigned i = d.nameCount;
    CVar* const cell = &d.madeCells[i];
    cell->flags = 0;
    cell->sysvar = 0;
    d.names[i] = id;
    d.entries[i] = &e;
    d.savedCell[i] = nullptr;
    d.savedFlags[i] = e.flags;
    d.nameCount = static_cast<uint8_t>(i + 1);
    e.variable = cell;
    e.flags = kVarOrdinary;
    target = cell;
  }
  // The value moves: the assignment's reference and the drop's release
  // cancel out.
  target->CopyValueFrom(*value);
  if (kind == kTypeString) target->flags = static_cast<uint8_t>((target->flags & ~kOwnBits) | (value->flags & kOwnBits));
  value->type = kTypeFree;
  value->flags = 0;
  c.sp = value + 1;
  InterpState.restartPoint = assign + fast::kLengthWords[OP_ASSIGN];
  c.pc = assign + fast::kAdvanceWords[OP_ASSIGN];
  return true;
}

namespace frame_steps {

// Whether `name = value` and then `RETURN name` (the program counter on the
// variable reference's push) may run as AssignThenReturnDeferred runs them,
// for a value of kind `kind` in the cell `value` on top of the innermost
// deferred frame `d`: AssignToName's conditions, then ReturnNameDeferred's
// (the frame holds no value once the assignment has taken its own).
VORN_FRAME_INLINE bool AssignThenReturnFits(const uint16_t* pc, const CVar* value, unsigned kind,
                                            const DeferredFrame& d) {
  const uint16_t* const assign = pc + fast::kLengthWords[OP_PUSH_VAR_REF];
  const uint16_t* const push = assign + fast::kLengthWords[OP_ASSIGN];
  const uint16_t id = pc[1];
  if (*assign != OP_ASSIGN || push[0] != OP_PUSH_NAME_VALUE || push[1] != id ||
      push[fast::kLengthWords[OP_PUSH_NAME_VALUE]] != OP_RETURN_VALUE)
    return false;
  const CVar* const slot = d.argumentTop;
  if (!fast::IsScalarOrText(static_cast<uint8_t>(kind)) || (kind == kTypeString && value->TextBorrowed()) ||
      !StackHasRoom(value, 1) || value + 1 != Regs.fp || fast::Settings.switches[kSwitchTalk] ||
      InterruptCheckDue() || NamesMayBeFields() || returnStatesArmed || slot >= d.callerFrame ||
      slot->type != kTypeCallee)
    return false;
  const NameTable& names = NameTableStore;
  if (id >= names.capacity || !names.entries[id].text) return false;
  const NameEntry& e = names.entries[id];
  return !(e.variable || (e.flags & kVarSystem) || id == names.thisId || id == names.formId ||
           d.nameCount >= kDeferredNames);
}

// The end of both: the value's cell is left free, as the assignment leaves
// it, and the frame returns.
VORN_FRAME_INLINE void AssignedAndReturned(fast::Cursor& c, CVar* value, DeferredFrame& d) {
  value->type = kTypeFree;
  value->flags = 0;
  c.sp = value + 1;
  LeaveDeferredFrame(c, d);
}

}  // namespace frame_steps

// `name = value` and then `RETURN name` in the innermost deferred frame,
// when AssignToName would make the name's variable as a cell of the frame
// and ReturnNameDeferred would then return it: the value goes straight to
// the caller's return slot, as the variable would pass it on, and the
// name stays unbound, as the return leaves it once it has given the cell
// back. False, having changed nothing, otherwise.
VORN_FRAME_INLINE bool AssignThenReturnDeferred(fast::Cursor& c) {
  using namespace frame_steps;
  CVar* const value = c.sp;
  const unsigned kind = value->type;
  DeferredFrame& d = *deferredFrames.innermost;
  if (!AssignThenReturnFits(c.pc, value, kind, d)) return false;
  // The variable would take the value and its own bits (a text's), and the
  // slot the variable's kind with those bits.
  CVar* const slot = d.argumentTop;
  fast::CopyWords(*slot, *value);
  fast::CopyKindFrom(*slot, *value, kind == kTypeString ? kOwnBits : 0);
  AssignedAndReturned(c, value, d);
  return true;
}

// `name = a + b` of two integers and then `RETURN name` in the innermost
// deferred frame (the program counter on the +), when the sum's path
// (fast::Add) and then AssignThenReturnDeferred would run: the sum goes
// straight to the caller's return slot, an integer or a number as the sum's
// path makes it, and the right operand's cell stays as the sum leaves it.
// False, having changed nothing, otherwise.
VORN_FRAME_INLINE bool SumAssignThenReturnDeferred(fast::Cursor& c) {
  using namespace frame_steps;
  if (!fast::BothIntegers(c)) return false;
  CVar* const value = c.sp + 1;  // the cell the sum would take
  DeferredFrame& d = *deferredFrames.innermost;
  // (A sum is an integer or a number: a scalar either way.)
  if (!AssignThenReturnFits(c.pc + fast::kLengthWords[OP_ADD], value, kTypeInteger, d)) return false;
  fast::PutWholeNumber(*d.argumentTop, int64_t(value->Int()) + c.sp[0].Int());
  AssignedAndReturned(c, value, d);
  return true;
}

}  // namespace vorn
