#include "engine/interp/frames.h"

#include "engine/interp/memory_listing.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstring>
#include <vector>

#include "engine/compiler/name_table.h"
#include "engine/interp/errors.h"
#include "engine/interp/loader.h"
#include "engine/interp/opcode_info.h"
#include "engine/interp/declarations.h"
#include "engine/interp/plain_parameters.h"
#include "engine/interp/run_context.h"
#include "engine/objects/property_bag.h"
#include "engine/services/memory_blocks.h"

namespace vorn {

namespace {

std::vector<FrameStateHook> leaveHooks;
CodeBlockLoader blockLoader = nullptr;
FrameReturnHook frameReturnHook = nullptr;
std::vector<FrameReturnStateHook> returnStateHooks;
bool returnStatesArmed = false;

void RunFrameReturnStateHooks() {
  bool held = false;
  for (FrameReturnStateHook hook : returnStateHooks) held |= hook();
  returnStatesArmed = held;
}

// The member container of the object THIS holds, or null.
IBDispatch* ThisContainer() {
  const int16_t id = TheNameTable().thisId;
  NameEntry* e = id >= 0 ? NameTableEntry(static_cast<uint16_t>(id)) : nullptr;
  VarType* cell = e ? e->variable : nullptr;
  if (!cell || !cell->Is(kFlagObjectKind)) return nullptr;
  return GetMemberContainer(cell->Ptr<ISupports>(0));
}

// A frame's size of account: 56 bytes and two bytes per character of its name.
constexpr uint16_t FrameSlotsFor(size_t nameLength) {
  size_t bytes = 56 + 2 * nameLength;
  return static_cast<uint16_t>((bytes + kStoredCellSize - 1) / kStoredCellSize);
}
constexpr size_t kMaxFrames = kValueStackSlots / FrameSlotsFor(0) + 1;

uint16_t RelativeTo(const uint8_t* code, const uint16_t* p) {
  return p ? static_cast<uint16_t>(reinterpret_cast<const uint8_t*>(p) - code) : 0;
}

const uint16_t* At(const CodeBlockSlot* block, uint16_t offset) {
  return reinterpret_cast<const uint16_t*>(block->code + offset);
}

void LoadBlock(CodeBlockSlot& slot, const char16_t* sourceFile) {
  if (!blockLoader) RaiseError(185);
  blockLoader(slot, sourceFile);
  MemBlockHeaderOf(slot.code)->link = &slot;
}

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
  // Pads the entry to 32 bytes: the stack's size, which every save and mark
  // asks for, is then a shift of the vector's length in bytes.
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
SaveStack privateStack;
// By name id; a name table holds fewer entries than a name id can count.
int32_t topmostSave[1u << 16];
int32_t topmostMark = -1;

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


}  // namespace

FrameRecords FrameStore;
uint32_t CodeBlockLoads = 0;
constinit CodeObjectState CurrentCodeObjectState;
constinit InterpreterState InterpState;


void AddLeaveFrameStatesHook(FrameStateHook hook) { leaveHooks.push_back(hook); }
void SetCodeBlockLoader(CodeBlockLoader loader) { blockLoader = loader; }
void SetFrameReturnHook(FrameReturnHook hook) { frameReturnHook = hook; }
void AddFrameReturnStateHook(FrameReturnStateHook hook) { returnStateHooks.push_back(hook); }
void ArmFrameReturnStates() { returnStatesArmed = true; }

void LeaveFrameStates() {
  for (FrameStateHook hook : leaveHooks) hook();
}

namespace {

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

// Short names compare faster in a loop than through the library's call.
bool SameText(const std::u16string& a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < b.size(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}

// The frame's slots from `frame` up to the stack pointer `sp` become free
// cells, the first holding the record's number, and the frame becomes
// current. Free cells: the kind and its three bytes after it in one store.
// Every frame takes at least FrameSlotsFor(0) slots, which need no loop.
VORN_FRAME_INLINE void OpenFrameCells(CVar* frame, CVar* sp, uint64_t record) {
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
  Regs.sp = frame;
  Regs.fp = frame;
  InterpState.continueAfterReturn = 1;
}

// A call's frame: its record, its slots on the stack and, with
// kFrameOwnLevel, its PRIVATE level with THIS and FORM saved in it. Inline
// into both ways in so that a routine call's constant flags and absent
// object fold away.
// A name id of 0 or more names the routine (name is its text); -1 leaves
// the name's text in the record.
// The frame takes `slots` slots, FrameSlotsFor its name's length; named
// says that the name is not empty.
VORN_FRAME_INLINE void PushFrame(std::u16string_view name, int32_t nameId, uint16_t slots, bool named,
                                 unsigned arguments, unsigned flags, CVar* object) {
  InterpreterState& in = Interp();
  CVar* const sp = Regs.sp;
  if (sp <= StackBottom + slots) [[unlikely]] {
    in.continueAfterReturn = 1;
    RaiseError(146);
  }
  if (FrameStore.count >= FrameStore.made) [[unlikely]] {
    FrameStore.records.resize(std::max(kMaxFrames, FrameStore.count + 1));
    FrameStore.made = FrameStore.records.size();
  }
  CallFrame& f = FrameStore.records[FrameStore.count];
  CodeBlockSlot* const caller = Regs.codeBlock;
  if (caller && caller->code) [[likely]] {
    f.returnPosition = RelativeTo(caller->code, Regs.pc);
    f.statementStart = RelativeTo(caller->code, in.restartPoint);
  } else {
    f.returnPosition = f.statementStart = 0;
  }
  f.argumentTop = sp + arguments;
  f.callerFrame = Regs.fp;
  f.codeBlock = caller;
  f.codeBlockTable = Regs.codeBlockTable;
  f.program = Regs.program;
  f.procedureCount = Regs.procedureCount;
  f.codeBlockCount = Regs.codeBlockCount;
  f.argumentCount = static_cast<uint16_t>(arguments);
  f.ownLevel = flags & kFrameOwnLevel;
  f.continueAfterReturn = in.continueAfterReturn;
  f.forDepth = in.forDepth;
  f.loopState = in.loopState;
  in.loopState = 0;  // a routine starts outside every loop of its caller
  f.literalList = in.literalList;
  f.workAreaSet = -1;
  f.objectState = 0;
  f.objectStateTaken = false;
  f.slots = slots;
  f.sourceFile = in.sourceFile;
  f.nameId = nameId;
  // A recursive call finds its own name in the record its depth reuses.
  if (nameId < 0 && !SameText(f.routineName, name)) f.routineName.assign(name);
  f.keptValues = 0;
  ++FrameStore.count;

  CVar* const frame = sp - slots;
  OpenFrameCells(frame, sp, FrameStore.count);

  if (flags & kFrameOwnLevel) {
    OpenLevel();
    NameTable& names = TheNameTable();
    const int16_t thisId = names.thisId, formId = names.formId;
    const bool newLevelOnly =
        named && frame < Regs.frameLimit && !CurrentRunContext()->Has(RunFlag::CommandLevel);
    if (newLevelOnly && (thisId != formId || thisId < 0)) {
      if (thisId >= 0) SaveInNewLevel(static_cast<uint16_t>(thisId), object != nullptr);
      if (formId >= 0) SaveInNewLevel(static_cast<uint16_t>(formId), false);
    } else {
      for (int16_t id : {thisId, formId}) {
        if (id < 0) continue;
        DeclarePrivate(static_cast<uint16_t>(id), -1);
        if (NameEntry* e = NameTableEntry(static_cast<uint16_t>(id))) e->variable = nullptr;
      }
    }
    if (object && names.thisId >= 0) {
      CVar* cell = ValueCellBlock();
      AssignValue(*object, *cell);
      NameEntry* e = NameTableEntry(static_cast<uint16_t>(names.thisId));
      e->variable = cell;
      e->flags = kVarOrdinary;
      // A method sees the protected members of its object until it returns.
      if (IBDispatch* container = ThisContainer()) {
        f.objectState = container->FrameObjectByte();
        f.objectStateTaken = true;
      }
    }
  }
  if ((flags & kFrameUnpinCaller) && caller) {
    if (caller->loaded && caller->discardable && caller->code) MemBlockHeaderOf(caller->code)->inUse = 0;
  }
}

}  // namespace

void PushCallFrame(unsigned arguments, unsigned flags, CVar* object) {
  const std::u16string& name = Interp().routineName;
  PushFrame(name, -1, FrameSlotsFor(name.size()), !name.empty(), arguments, flags, object);
}

void PushNamedCallFrame(std::u16string_view name, unsigned arguments, unsigned flags, CVar* object) {
  PushFrame(name, -1, FrameSlotsFor(name.size()), !name.empty(), arguments, flags, object);
}

namespace {

// PushNamedCallFrame of a routine called by its name id without an object.
VORN_FRAME_INLINE void PushRoutineFrame(int32_t nameId, unsigned arguments) {
  constexpr unsigned kFlags = kFrameOwnLevel | kFrameUnpinCaller;
  // A recursive call finds its own name, and so its slots, in the record its
  // depth reuses.
  if (nameId >= 0 && FrameStore.count < FrameStore.made) {
    const CallFrame& held = FrameStore.records[FrameStore.count];
    if (held.nameId == nameId) {
      PushFrame({}, nameId, held.slots, true, arguments, kFlags, nullptr);
      return;
    }
  }
  const char16_t* text = nameId >= 0 ? NameTableText(static_cast<uint16_t>(nameId)) : nullptr;
  size_t length = 0;
  if (text)
    while (text[length]) ++length;
  PushFrame(std::u16string_view(text ? text : u"", length), length ? nameId : -1, FrameSlotsFor(length), length != 0,
            arguments, kFlags, nullptr);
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

}  // namespace

void StartRoutineFrame(uint16_t nameId, ProcedureRecord* routine, uint16_t blocks, uint32_t kind, unsigned arguments,
                       CVar* thisCell) {
  InterpreterState& in = Interp();
  CodeBlockSlot* table = routine->table;
  Regs.pc += OpcodeInfoTable[*Regs.pc].length;
  if (thisCell) {
    const char16_t* text = NameTableText(nameId);
    PushNamedCallFrame(text ? std::u16string_view(text) : std::u16string_view(), arguments,
                       kFrameOwnLevel | kFrameUnpinCaller, thisCell);
  } else {
    PushRoutineFrame(nameId, arguments);
  }

  CodeBlockSlot& block = table[routine->block];
  if (!block.loaded || !block.code) {
    if (LoadObjectBlock(block, routine->sourceFile ? routine->sourceFile : u"", true) != kObjectLoaded ||
        !block.code)
      RaiseError(185);
  } else {
    MemBlockHeaderOf(block.code)->stamp = ++in.useStamp;
    if (block.discardable) MemBlockHeaderOf(block.code)->inUse = 1;
  }
  PinBlocksForFrame(table, blocks);

  // The routine's frame leaves the program's procedure chains alone: only the
  // program's own frame takes them out when it ends.
  Regs.codeBlockTable = table;
  Regs.codeBlockCount = blocks;
  Regs.program = nullptr;
  Regs.procedureCount = kind;
  Regs.codeBlock = &block;
  Regs.pc = reinterpret_cast<const uint16_t*>(block.code + routine->offset);
  in.restartPoint = Regs.pc;
  in.endOfCode = block.code + block.size;
  in.literalList = routine->literalList;
  Regs.sp = Regs.fp;
  in.pendingParameters = static_cast<int32_t>(arguments);
}

void BindParametersOfCall() {
  unsigned count = 0;
  const uint16_t* const firstPush = Regs.pc;
  const uint16_t* const parameters = fast::ParametersAfterNames({Regs.pc, Regs.sp}, count);
  if (!parameters) return;
  Regs.pc = parameters;
  // A named frame below the outermost one is never the command level, and
  // the level its call has just opened is the one to look in for a save.
  const bool routineLevel = Regs.fp < Regs.frameLimit && IsNamedFrame(&FrameStore.back());
  const bool bound = routineLevel ? BindPlainArguments(FrameStore.back(), firstPush, count,
                                                       SaveEntryInLevel)
                                  : BindPlainParameters(firstPush, count);
  if (bound)
    Regs.pc += fast::kAdvanceWords[OP_PARAMETERS];
  else
    Regs.pc = firstPush;
}

namespace {

// The PARAMETERS of names that a routine starting at `start` opens with, as
// ParametersAfterNames and BindPlainArguments look at it, worked out once.
// Their check of the stack room is left to the call: a call has
// kCallStackRoom cells below its stack pointer, more than a frame's slots
// and a push of every name and their count take.
static_assert(FrameSlotsFor(kMaxFindLength) + fast::kMostNamesInCode + 1 < kCallStackRoom);
static_assert(sizeof(ParameterPlan::ids) / sizeof(uint16_t) == fast::kMostNamesInCode);
__attribute__((noinline)) void MakeParameterPlan(ParameterPlan& plan, const uint8_t* code, const uint16_t* start) {
  plan = ParameterPlan{};
  plan.code = code;
  plan.loads = CodeBlockLoads;
  plan.names = NameTableGenerationCount;
  constexpr unsigned step = fast::kLengthWords[OP_PUSH_NAME_ID];
  const uint16_t* p = start;
  unsigned k = 0;
  while (*p == OP_PUSH_NAME_ID && k < fast::kMostNamesInCode) {
    p += step;
    ++k;
  }
  if (*p != OP_PUSH_SMALL_INT || p[1] != k || p[fast::kLengthWords[OP_PUSH_SMALL_INT]] != OP_PARAMETERS) return;
  const uint16_t* const statement = p + fast::kLengthWords[OP_PUSH_SMALL_INT];
  if (statement[1] & 1) return;
  for (unsigned i = 0; i < k; ++i) {
    const uint16_t id = start[step * i + 1];
    if (!NameTableEntry(id)) return;
    plan.ids[i] = id;
  }
  plan.count = static_cast<uint8_t>(k);
  plan.statementWords = static_cast<uint16_t>(statement - start);
  plan.binds = true;
}

}  // namespace

bool CallRoutineOfCode(unsigned arguments, CVar* sp) {
  // The arguments and the callee cell in the frame, and the room that the
  // call's handler asks for with the count on the stack (compared as
  // pointers: a difference of cells would be divided by the cell size).
  if (arguments > 255 || sp <= StackBottom + kCallStackRoom || sp + arguments + 1 > Regs.fp) return false;
  CVar* const callee = sp + arguments;
  if (callee->type != kTypeFunctionPointer || callee->w[1] != 0) return false;
  const uint16_t nameId = static_cast<uint16_t>(callee->w[0]);
  // The first record of the name's chain, of the running program, with its
  // block loaded.
  NameTable& names = NameTableStore;
  if (nameId >= names.capacity || !names.entries[nameId].text) return false;
  ProcedureRecord* const routine = static_cast<ProcedureRecord*>(names.entries[nameId].procedure);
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
  f.codeBlock = caller;
  f.codeBlockTable = own;
  f.program = Regs.program;
  f.procedureCount = kind;
  f.codeBlockCount = blocks;
  f.argumentCount = static_cast<uint16_t>(arguments);
  f.ownLevel = 1;
  f.continueAfterReturn = in.continueAfterReturn;
  f.forDepth = in.forDepth;
  f.loopState = in.loopState;
  in.loopState = 0;
  f.literalList = in.literalList;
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
  if (caller->loaded && caller->discardable) MemBlockHeaderOf(callerCode)->inUse = 0;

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
    if (BindArguments<true>(f, plan.ids, 1, plan.count, SaveEntryInLevel))
      Regs.pc += fast::kAdvanceWords[OP_PARAMETERS];
    else
      Regs.pc = start;
  }
  return true;
}

void UnchainProcedures(ProcedureRecord* program) {
  if (!program) return;
  for (unsigned i = 1; i <= program->offset; ++i) {
    ProcedureRecord* rec = program + i;
    NameEntry* e = NameTableEntry(rec->name);
    if (!e) continue;
    auto** link = reinterpret_cast<ProcedureRecord**>(&e->procedure);
    while (*link && *link != rec) link = &(*link)->next;
    if (*link == rec) *link = rec->next;
  }
}

namespace {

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
  Regs.codeBlock = block;
  Regs.codeBlockTable = f.codeBlockTable;
  Regs.codeBlockCount = f.codeBlockCount;
  Regs.program = f.program;
  Regs.procedureCount = f.procedureCount;
  Regs.continueLoop = f.continueAfterReturn != 0;
  in.literalList = f.literalList;
  in.forDepth = f.forDepth;
  in.loopState = f.loopState;
  Regs.fp = f.callerFrame;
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

}  // namespace

void ReturnFromCall(CVar* limit) {
  CallFrame* frame = CurrentFrame();
  if (!frame) return;

  if (frame->ownLevel) {
    if (frame->objectStateTaken)
      if (IBDispatch* container = ThisContainer()) container->SetInsideMode(frame->objectState);
    RestoreLevel();
  }

  auto* program = Regs.program;
  auto* table = Regs.codeBlockTable;
  uint16_t blocks = Regs.codeBlockCount;
  if (program && program->offset > 1 && table && blocks && table[blocks - 1].useCount == 1)
    UnchainProcedures(program);

  if (table && blocks == 1) {
    UnpinSingleBlock(table[0], Regs.procedureCount);
  } else if (table && blocks > 1) {
    for (uint16_t i = 0; i + 1 < blocks; ++i) {
      CodeBlockSlot& b = table[i];
      if (b.discardable && b.useCount) {
        --b.useCount;
        if (b.loaded && b.code) MemBlockHeaderOf(b.code)->inUse = 0;
      }
    }
    CodeBlockSlot& last = table[blocks - 1];
    if (last.useCount) --last.useCount;
    if (last.useCount == 0 && last.code) MemBlockHeaderOf(last.code)->inUse = 0;
  }

  LeaveFrame(*frame, limit);
}

bool ReturnValueFromRoutine() {
  CallFrame* const frame = CurrentFrame();
  CodeBlockSlot* const table = Regs.codeBlockTable;
  if (!frame || !frame->ownLevel || frame->objectStateTaken || Regs.program || !table || Regs.codeBlockCount != 1)
    return false;
  CVar* const top = Regs.sp;
  // An object returned by a constructor is told that it is finished first.
  if (Regs.pc[1] && top->Is(kFlagObjectKind) && top->Ptr<ISupports>(0)) return false;
  // The value off the stack, as VmTakeTop takes it.
  VarType value = *top;
  value.flags &= kOwnBits;
  value.sysvar = 0;
  top->type = kTypeFree;
  top->flags = 0;
  Regs.sp = top + 1;

  // ReturnFromCall for a routine's own frame of a one-block program.
  RestoreLevel();
  UnpinSingleBlock(table[0], Regs.procedureCount);
  LeaveFrame(*frame, nullptr);

  // The value to the caller's return slot (ReturnValueToCaller).
  CVar* const slot = Regs.sp;
  if (slot == Regs.fp || slot->type != kTypeCallee) [[unlikely]] {
    static_cast<CVar&>(value).Release();
    Regs.stop = true;
    return true;
  }
  static_cast<VarType&>(*slot) = value;
  if (slot->type == kTypeString && slot->TextBorrowed()) slot->MakeOwnString();
  if (!Regs.continueLoop) Regs.stop = true;
  return true;
}

void SwitchCodeBlock(unsigned block, unsigned offset) {
  InterpreterState& in = Interp();
  auto* current = Regs.codeBlock;
  if (current && current->discardable) {
    if (current->useCount) --current->useCount;
    if (current->code) MemBlockHeaderOf(current->code)->inUse = 0;
  }
  auto* table = Regs.codeBlockTable;
  if (!table || block >= Regs.codeBlockCount) RaiseError(185);
  CodeBlockSlot& b = table[block];
  Regs.codeBlock = &b;
  if (b.loaded) {
    MemBlockHeaderOf(b.code)->stamp = ++in.useStamp;
    if (b.discardable) {
      MemBlockHeaderOf(b.code)->inUse = 1;
      ++b.useCount;
    }
  } else {
    LoadBlock(b, in.sourceFile);
  }
  in.endOfCode = b.code + b.size;
  Regs.pc = At(&b, static_cast<uint16_t>(offset));
  in.restartPoint = Regs.pc;
}

void ChainProcedures(bool append) {
  CodeObjectState& co = CurrentCodeObject();
  ProcedureRecord* program = co.program;
  if (!program || program->offset < 1) return;
  unsigned count = program->offset;
  auto link = [&](ProcedureRecord* rec) {
    rec->table = co.table;
    rec->sourceFile = program->sourceFile;
    rec->literalList = program->literalList;
    NameEntry* e = NameTableEntry(rec->name);
    if (!e) return;
    auto** head = reinterpret_cast<ProcedureRecord**>(&e->procedure);
    // A program chained again (one that DOes itself) takes its records out
    // first: linked twice, a record would point at itself and stay in the
    // chain after the program is unloaded.
    for (auto** at = head; *at; at = &(*at)->next) {
      if (*at == rec) {
        *at = rec->next;
        break;
      }
    }
    if (append) {
      while (*head) head = &(*head)->next;
      rec->next = nullptr;
      *head = rec;
    } else {
      rec->next = *head;
      *head = rec;
    }
  };
  if (append) {
    for (unsigned i = 1; i <= count; ++i) link(program + i);
  } else {
    for (unsigned i = count; i >= 1; --i) link(program + i);
  }
}

// ---- PRIVATE saves ----

void PushPrivateLevel() { OpenLevel(); }

size_t PrivateSaveDepth() { return privateStack.size(); }

void ForEachPrivateSave(const std::function<void(int32_t, const CVar*, bool)>& visit) {
  for (size_t i = privateStack.size(); i-- > 0;) {
    const PrivateEntry& e = privateStack[i];
    if (e.name == -1)
      visit(-1, nullptr, true);
    else
      visit(e.name, e.cell, false);
  }
}

#ifndef NDEBUG
// The answer the positions stand for, by a walk down to the level's mark.
const PrivateEntry* SaveInLevelByWalk(uint16_t name) {
  for (size_t i = privateStack.size(); i-- > 0;) {
    const PrivateEntry& e = privateStack[i];
    if (e.name == -1) return nullptr;
    if (e.name == name) return &e;
  }
  return nullptr;
}
#endif

bool IsPrivateAtLevel(uint16_t name, CVar** savedCell) {
  const int32_t at = topmostSave[name] - 1;
  assert((at > topmostMark ? &privateStack[static_cast<size_t>(at)] : nullptr) == SaveInLevelByWalk(name));
  if (at <= topmostMark) return false;
  if (savedCell) *savedCell = privateStack[static_cast<size_t>(at)].cell;
  return true;
}

int DeclarePrivate(uint16_t name, int32_t second) {
  bool suspended = CurrentRunContext()->Has(RunFlag::Suspended);
  if ((IsAtCommandLevel() || privateStack.empty()) && !suspended) return 0;
  return DeclarePrivateInRoutine(name, second);
}

int DeclarePrivateInRoutine(uint16_t name, int32_t second) {
  if (IsPrivateAtLevel(name, nullptr)) return 0;
  NameEntry* e = NameTableEntry(name);
  if (!e) return 0;
  PrivateEntry entry{name, second, e->variable, e->flags, 0};
  if (second >= 0)
    if (NameEntry* s = NameTableEntry(static_cast<uint16_t>(second))) entry.secondFlags = s->flags;
  PushSave(entry);
  return 1;
}

void RestorePrivates() { RestoreLevel(); }

void ClearPrivateLinks(uint16_t name) {
  for (PrivateEntry& e : privateStack)
    if (e.name >= 0 && e.second == name) e.cell = nullptr;
}

int PrivateSavesOf(uint16_t name, bool remove) {
  int found = 0;
  for (PrivateEntry& e : privateStack) {
    if (e.name != name) continue;
    if (e.cell) return -1;
    ++found;
  }
  if (remove) {
    for (PrivateEntry& e : privateStack)
      if (e.name == name) e.name = -3;
    topmostSave[name] = 0;
  }
  return found;
}

void ForEachPrivateAtLevel(void (*visit)(uint16_t name)) {
  for (size_t i = privateStack.size(); i-- > 0;) {
    int32_t name = privateStack[i].name;
    if (name == -1) return;
    if (name >= 0) visit(static_cast<uint16_t>(name));
  }
}

bool IsAtCommandLevelByWalk() {
  for (CVar* fp = Regs.fp; fp && fp < Regs.frameLimit;) {
    CallFrame* f = FrameAt(fp);
    if (!f) break;
    if (IsNamedFrame(f)) return false;
    fp = CallerFrameOf(*f, fp);
  }
  return true;
}

void DiscardPrivateSaves() {
  // The marks move down over the saves, in their order.
  size_t marks = 0;
  for (size_t i = 0; i < privateStack.size(); ++i) {
    const PrivateEntry e = privateStack[i];
    if (e.name == -1) {
      PrivateEntry mark = e;
      mark.previous = static_cast<int32_t>(marks) - 1;
      privateStack[marks++] = mark;
      continue;
    }
    if (e.name >= 0) topmostSave[static_cast<size_t>(e.name)] = 0;
    if (e.name >= 0 && e.cell && (e.flags & kVarOrdinary) && !(e.flags & kVarSystem)) FreeTempCell(e.cell);
  }
  privateStack.resize(marks);
  topmostMark = static_cast<int32_t>(privateStack.size()) - 1;
}


}  // namespace vorn
