#include "engine/interp/frames.h"

#include "engine/interp/frame_steps.h"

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
#include "engine/services/app.h"
#include "engine/interp/declarations.h"
#include "engine/interp/plain_parameters.h"
#include "engine/interp/run_context.h"
#include "engine/interp/value_access.h"
#include "engine/objects/property_bag.h"
#include "engine/services/memory_blocks.h"

namespace vorn {

using namespace frame_steps;

namespace {

std::vector<FrameStateHook> leaveHooks;
CodeBlockLoader blockLoader = nullptr;
std::vector<FrameReturnStateHook> returnStateHooks;

// The member container of the object THIS holds, or null.
IBDispatch* ThisContainer() {
  const int16_t id = TheNameTable().thisId;
  NameEntry* e = id >= 0 ? NameTableEntry(static_cast<uint16_t>(id)) : nullptr;
  VarType* cell = e ? e->variable : nullptr;
  if (!cell || !cell->Is(kFlagObjectKind)) return nullptr;
  return GetMemberContainer(cell->Ptr<ISupports>(0));
}

constexpr size_t kMaxFrames = kValueStackSlots / FrameSlotsFor(0) + 1;

}  // namespace

namespace frame_steps {

SaveStack privateStack;
int32_t topmostSave[1u << 16];
int32_t topmostMark = -1;
FrameReturnHook frameReturnHook = nullptr;
bool returnStatesArmed = false;

void RunFrameReturnStateHooks() {
  bool held = false;
  for (FrameReturnStateHook hook : returnStateHooks) held |= hook();
  returnStatesArmed = held;
}

void LoadBlock(CodeBlockSlot& slot, const char16_t* sourceFile) {
  if (!blockLoader) RaiseError(185);
  blockLoader(slot, sourceFile);
  MemBlockHeaderOf(slot.code)->link = &slot;
}

}  // namespace frame_steps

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

// Short names compare faster in a loop than through the library's call.
bool SameText(const std::u16string& a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < b.size(); ++i)
    if (a[i] != b[i]) return false;
  return true;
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
  SaveCodeRegisters(f);
  f.argumentCount = static_cast<uint16_t>(arguments);
  SaveLoopState(f);
  f.ownLevel = flags & kFrameOwnLevel;
  in.loopState = 0;  // a routine starts outside every loop of its caller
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
    // FORM names the form of the object whose method runs (a handler of a
    // control, a menu or the form itself), as THIS names the object.
    ISupports* form = nullptr;
    if (object && formId >= 0 && object->Is(kFlagObjectKind))
      if (ISupports* self = object->GetObject())
        if (IMemberContainerOps* ops = ContainerOps(QueryAs<IMemberContainer>(self, kIidMemberContainer)))
          form = ops->ContainingForm();
    if (newLevelOnly && (thisId != formId || thisId < 0)) {
      if (thisId >= 0) SaveInNewLevel(static_cast<uint16_t>(thisId), object != nullptr);
      if (formId >= 0) SaveInNewLevel(static_cast<uint16_t>(formId), form != nullptr);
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
    if (form) {
      CVar* cell = ValueCellBlock();
      CVar value{};
      value.MakeEmpty();
      value.SetObject(form);
      AssignValue(value, *cell);
      value.Release();
      NameEntry* e = NameTableEntry(static_cast<uint16_t>(formId));
      e->variable = cell;
      e->flags = kVarOrdinary;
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
  const fast::Cursor at{Regs.pc, Regs.sp};
  const uint16_t* const parameters = fast::ParametersAfterNames(at, fast::StatementAfterNames(at, count), count);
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

// The PARAMETERS of names that a routine starting at `start` opens with, as
// ParametersAfterNames and BindPlainArguments look at it, worked out once.
// Their check of the stack room is left to the call: a call has
// kCallStackRoom cells below its stack pointer, more than a frame's slots
// and a push of every name and their count take.
static_assert(FrameSlotsFor(kMaxFindLength) + fast::kMostNamesInCode + 1 < kCallStackRoom);
static_assert(sizeof(ParameterPlan::ids) / sizeof(uint16_t) == fast::kMostNamesInCode);
const ParameterPlan ParameterPlan::none;
frame_steps::DeferredFrames frame_steps::deferredFrames;

bool frame_steps::DeferredBindableAll(const ParameterPlan& plan, const CVar* firstArgument) {
  for (unsigned i = 0; i < plan.count; ++i)
    if (!DeferredBindable(plan.ids[i], firstArgument[-static_cast<ptrdiff_t>(i)])) return false;
  return true;
}

void frame_steps::DeferredBindAll(DeferredFrame& d, const ParameterPlan& plan, CVar* firstArgument) {
  for (unsigned i = 0; i < plan.count; ++i) DeferredBind(d, i, plan.ids[i], &firstArgument[-static_cast<ptrdiff_t>(i)]);
}

void frame_steps::DeferredRestoreAll(DeferredFrame& d) {
  for (unsigned i = d.nameCount; i-- > 0;) DeferredRestore(d, i);
}

void frame_steps::WriteDeferredFrames() {
  DeferredFrames& deferred = deferredFrames;
  const uint32_t count = deferred.depth;
  deferred.depth = 0;
  SyncDeferredStamp(*Regs.codeBlock);
  Regs.codeBlock->useCount = static_cast<uint8_t>(Regs.codeBlock->useCount + count);
  FrameRecords& store = FrameStore;
  CodeBlockSlot* const block = Regs.codeBlock;
  const uint8_t* const code = block->code;
  for (uint32_t i = 0; i < count; ++i) {
    DeferredFrame& d = deferred.frames[i];
    // A call of the routine by itself kept no caller state: its caller ran
    // in the routine's start state, with the FOR depth of the frames'
    // outermost caller.
    if (d.self) d.loop = {1, 0, deferred.frames[i - 1].loop.forDepth, 0, d.shape.routine->literalList};
    // The cells the routine made move to the pool, as the variable
    // reference would have made them (the value moves: no reference
    // changes).
    for (unsigned k = 0; k < d.nameCount; ++k) {
      NameEntry& e = NameTableStore.entries[d.names[k]];
      if (e.variable != &d.madeCells[k]) continue;
      CVar* const cell = ValueCellBlock();
      std::memcpy(cell->w, d.madeCells[k].w, sizeof cell->w);
      fast::CopyKindFrom(*cell, d.madeCells[k], 0xFF);
      d.madeCells[k].type = kTypeFree;
      e.variable = cell;
    }
    const size_t depth = store.count;
    CallFrame& f = store.records[depth];
    f.returnPosition = static_cast<uint16_t>(reinterpret_cast<const uint8_t*>(d.returnPc) - code);
    f.statementStart = RelativeTo(code, d.restart);
    f.argumentTop = d.argumentTop;
    f.callerFrame = d.callerFrame;
    // The caller's code registers: the outermost caller's as they were,
    // the others those of the routine's block, which the registers hold.
    f.codeBlock = block;
    f.codeBlockTable = Regs.codeBlockTable;
    f.program = i == 0 ? deferred.callerProgram : nullptr;
    f.codeBlockCount = 1;
    f.procedureCount = i == 0 ? deferred.callerKind : Regs.procedureCount;
    f.argumentCount = d.shape.argumentCount;
    f.continueAfterReturn = d.loop.continueAfterReturn;
    f.forDepth = d.loop.forDepth;
    f.loopState = d.loop.loopState;
    f.literalList = d.loop.literalList;
    f.ownLevel = 1;
    f.workAreaSet = -1;
    f.objectState = 0;
    f.objectStateTaken = false;
    f.sourceFile = d.shape.routine->sourceFile;
    f.keptValues = 0;
    f.nameId = d.shape.nameId;
    f.slots = d.shape.slots;
    store.count = depth + 1;
    CVar* const sp = d.argumentTop - d.shape.argumentCount;
    CVar* const frame = sp - f.slots;
    FreeFrameCells(frame, sp, depth + 1);
    OpenLevel();
    for (unsigned k = 0; k < d.nameCount; ++k) PushPlainSave(d.names[k], d.savedCell[k], d.savedFlags[k]);
  }
}

void frame_steps::MakeParameterPlan(ParameterPlan& plan, const uint8_t* code, const uint16_t* start) {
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
  // THIS and FORM as parameter names would be bound inside deferred frames,
  // which take them to be unbound there.
  plan.fewDistinct = k >= 1 && k <= kDeferredNames;
  for (unsigned i = 0; i < k && plan.fewDistinct; ++i) {
    if (plan.ids[i] == NameTableStore.thisId || plan.ids[i] == NameTableStore.formId) plan.fewDistinct = false;
    for (unsigned j = 0; j < i; ++j)
      if (plan.ids[i] == plan.ids[j]) plan.fewDistinct = false;
  }
  // A LOCAL or PRIVATE of a few names in the code right after it (as
  // fast::PrivateOfUnboundNames finds it).
  static_assert(fast::kAdvanceWords[OP_PARAMETERS] == fast::kLengthWords[OP_PARAMETERS] &&
                fast::kAdvanceWords[OP_PRIVATE] == fast::kLengthWords[OP_PRIVATE]);
  const uint16_t* const local = statement + fast::kLengthWords[OP_PARAMETERS];
  unsigned n = 0;
  for (p = local; *p == OP_PUSH_NAME_ID && n < kDeferredNames; p += step) ++n;
  if (n == 0 || *p != OP_PUSH_SMALL_INT || p[1] != n || p[fast::kLengthWords[OP_PUSH_SMALL_INT]] != OP_PRIVATE) return;
  for (unsigned i = 0; i < n; ++i) {
    const uint16_t id = local[step * i + 1];
    if (!NameTableEntry(id)) return;
    plan.localIds[i] = id;
  }
  plan.localCount = static_cast<uint8_t>(n);
  plan.localEndWords = static_cast<uint16_t>(p + fast::kLengthWords[OP_PUSH_SMALL_INT] + fast::kLengthWords[OP_PRIVATE] - statement);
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
    // The running code's blocks come from the file its frame runs; the
    // interpreter's source file only where no frame names one.
    const CallFrame* running = CurrentFrame();
    LoadBlock(b, running && running->sourceFile ? running->sourceFile : in.sourceFile);
  }
  in.endOfCode = b.code + b.size;
  const uint16_t* from = Regs.pc;
  Regs.pc = At(&b, static_cast<uint16_t>(offset));
  in.restartPoint = Regs.pc;
  // Into an earlier block, or back within the same one: a jump back, which
  // looks for waiting input (see JumpPoint).
  const bool back = &b < current || (&b == current && Regs.pc <= from);
  if (back && InputWaiting()) App().InterruptCheck();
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

CVar* HiddenCellOf(uint16_t name) {
  for (size_t i = privateStack.size(); i-- > 0;) {
    const PrivateEntry& e = privateStack[i];
    if (e.name == name && e.cell) return e.cell;
  }
  return nullptr;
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
