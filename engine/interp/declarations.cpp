/*
 * Runs the opcodes that create, hide, bind, change and drop memory variables, along with QUIT and
 * a few that only raise an error. Handlers take operands from the words after the program counter
 * or from the value stack, then work on a name's table entry, whose cell pointer and flags belong
 * together because the flags decide whether the cell may be freed. Outer values are hidden through
 * DeclarePrivate, after which the entry is fetched again before it is written. Statements such as
 * PRIVATE and RELEASE finish with EndCommand, while the two reads that push a value do not.
 */
#include "engine/interp/declarations.h"
#include "engine/interp/coverage.h"

#include <cstdio>
#include <string>
#include <vector>

#include "engine/builtins/set_state.h"
#include "engine/compiler/name_table.h"
#include "engine/interp/conversions.h"
#include "engine/interp/dispatch.h"
#include "engine/interp/errors.h"
#include "engine/interp/fast_paths.h"
#include "engine/interp/frames.h"
#include "engine/interp/literals.h"
#include "engine/interp/names.h"
#include "engine/interp/plain_parameters.h"
#include "engine/interp/value_access.h"
#include "engine/interp/text_utils.h"
#include "engine/services/app.h"
#include "engine/services/low_files.h"
#include "engine/services/workareas.h"

namespace vorn {

namespace {

// Name ids 0 and 1 are never made private; ids below 30 are the system
// memory variables.
constexpr uint16_t kFirstPrivatable = 2, kFirstUserVariable = 30;
constexpr size_t kMaxPatternLength = 254;

bool publicArrayFlag = false;

// The interrupt point skips the check when it would have nothing to do, so
// that PARAMETERS, run at every call, does not walk the message queue.
void EndCommand() {
  // The program counter must still be on the current instruction here, since its opcode gives the
  // length. The restart point is set before the interrupt check, so that whatever runs there finds
  // the command already behind it.
  Interp().restartPoint = Regs.pc + OpcodeInfoTable[*Regs.pc].length;
  InterruptPoint();
}

// Pops a name list: the count on top, the first name deepest.
// The name ids of PARAMETERS, PRIVATE, PUBLIC and RELEASE, as the statement
// lists them. A frame holds at most a stack's cells, so a fixed array does.
struct NameList {
  uint16_t ids[kValueStackSlots];
  // Entries of ids from count on are not set.
  size_t count = 0;
  const uint16_t* begin() const { return ids; }
  const uint16_t* end() const { return ids + count; }
  size_t size() const { return count; }
  uint16_t operator[](size_t i) const { return ids[i]; }
};

void PopNameList(NameList& list) {
  RequireFrameCells(1);
  int32_t count = CountOf(*Regs.sp);
  VmDrop();
  if (count < 0 || count > Regs.fp - Regs.sp) RaiseError(147);
  list.count = static_cast<size_t>(count);
  // The last name lies on top, so the index runs backwards to restore the statement's order. For
  // PRIVATE a, b, c the count is 3: i = 0 reads sp[2], which is a, and i = 2 reads sp[0], which is
  // c.
  for (int32_t i = 0; i < count; ++i) list.ids[i] = static_cast<uint16_t>(CountOf(Regs.sp[count - 1 - i]));
  VmPopN(static_cast<uint32_t>(count));
}

std::u16string_view NameOf(uint16_t id) {
  // An id without text gives an empty name, since a string view must not be built from a null
  // pointer.
  const char16_t* text = NameTableText(id);
  return text ? std::u16string_view(text) : std::u16string_view();
}

// Tells whether a name's cell may be given back with FreeTempCell. Cells that fail this test are
// only unbound by the callers.
bool OwnsCell(const NameEntry& e) { return (e.flags & (kVarOrdinary | kVarHidden)) && !(e.flags & kVarSystem); }

// A copy of a cell's value with its own references.
void CopyValue(const VarType& from, VarType& to) {
  // The assignment overwrites the target without releasing it, so the target must hold nothing of
  // its own. AddRef then gives the copy its own hold on shared contents, and the system variable
  // link and the watch mark stay with the source.
  to = from;
  to.sysvar = 0;
  to.flags &= static_cast<uint8_t>(~kCellWatched);
  AsCVar(&to)->AddRef();
}

// PRIVATE of one name: a variable that was saved is hidden for the routine
// (a system variable keeps a private copy of its value).
void MakePrivate(uint16_t id) {
  NameEntry* e = NameTableEntry(id);
  // A name without a variable has nothing to hide and is left alone.
  if (!e || !e->variable || id < kFirstPrivatable) return;
  if (!DeclarePrivate(id, -1)) return;
  e = NameTableEntry(id);
  if (e->flags & kVarSystem) {
    CVar* cell = ValueCellBlock();
    CopyValue(*e->variable, *cell);
    e->variable = cell;
    e->flags = 0x11;
  } else {
    // The name is undefined from here on. The first assignment gives it a cell through
    // VariableForAssignment.
    e->variable = nullptr;
    e->flags = 0;
  }
}

// A pattern operand as text: upper-cased, cut, empty when absent.
std::u16string PopPattern() {
  // The text is copied before the operand is dropped. An operand that is neither a string nor a
  // field counts as absent. Blanks are trimmed after the cut, so leading and inner blanks count
  // towards the limit and "ab*  " ends as "AB*".
  std::u16string text;
  if (Regs.sp->type == kTypeString || Regs.sp->IsField()) text.assign(ValueStringPtr(*Regs.sp), ValueCharLength(*Regs.sp));
  VmDrop();
  if (text.size() > kMaxPatternLength) text.resize(kMaxPatternLength);
  for (char16_t& c : text)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
  while (!text.empty() && text.back() == u' ') text.pop_back();
  return text;
}

using Patterns = NamePatterns;
// ForEachPrivateAtLevel hands its callback only a name id, so ReleaseAll leaves the patterns here
// for ReleaseAtLevel.
Patterns currentPatterns;

// Two separate statements fix the order of the pops, which the evaluation order of call arguments
// would not.
Patterns PopPatterns() {
  Patterns p;
  p.like = PopPattern();
  p.except = PopPattern();
  return p;
}

// ---- PRIVATE, PUBLIC, QUIT, headers ----

void OpPrivateList() {
  NameList ids;
  // The names are popped even at command level, where nothing is hidden, so that the stack is left
  // balanced.
  PopNameList(ids);
  if (!IsAtCommandLevel())
    for (uint16_t id : ids) MakePrivate(id);
  EndCommand();
}

// The walk starts below the user variables, so system variables from id 2 on get private copies
// too.
void OpPrivateAll() {
  if (!IsAtCommandLevel())
    for (int id = kFirstPrivatable; id < NameTableCount(); ++id) MakePrivate(static_cast<uint16_t>(id));
  EndCommand();
}

void OpPrivateLikeExcept() {
  Patterns p = PopPatterns();
  if (!IsAtCommandLevel())
    for (int id = kFirstPrivatable; id < NameTableCount(); ++id)
      if (p.Matches(NameOf(static_cast<uint16_t>(id)))) MakePrivate(static_cast<uint16_t>(id));
  EndCommand();
}

// Inside routines a name with private saves can become public only while it has no current
// variable; otherwise error 190 names it. A name that already has a variable keeps its cell and
// value, so repeating PUBLIC does not reset it.
void DeclarePublic(uint16_t id) {
  NameEntry* e = NameTableEntry(id);
  if (!e) return;
  if (!IsAtCommandLevel() && PrivateSaveDepth() > 1) {
    int saves = PrivateSavesOf(id, false);
    if (saves < 0 || (saves > 0 && e->variable)) RaiseErrorArg(190, NameOf(id));
    if (saves > 0) PrivateSavesOf(id, true);
  }
  e = NameTableEntry(id);
  if (!e->variable) {
    e->variable = ValueCellBlock();
    e->flags = kVarOrdinary;
  }
}

void OpPublicList() {
  NameList ids;
  PopNameList(ids);
  for (uint16_t id : ids) DeclarePublic(id);
  EndCommand();
}

void OpPublicArray() {
  // The flag must be up before the array declaration runs. That handler is called with the program
  // counter still on this instruction, so it reads its operands from here.
  publicArrayFlag = true;
  OpcodeHandlerTable[OP_DECLARE]();
}

// The exit value is taken but not used. Without windows of its own to
// close, QUIT ends the application.
void OpQuit() {
  (void)CountOf(*Regs.sp);
  VmDrop();
  // The coverage counts are kept before the application ends, the block
  // QUIT ends counted as run.
  try {
    // The skipped counters must be added before the counts are saved, or the last block would be
    // lost. An error from either call is swallowed so that the application still shuts down.
    CountSkippedCounters();
    SaveAllCoverage();
  } catch (...) {
  }
  App().Shutdown();
}

// Control reaching a routine header is error 169, with the opcode as text padded to four places:
// opcode 7 would give three blanks and a 7.
void OpRoutineHeader() {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "%4u", static_cast<unsigned>(*Regs.pc));
  RaiseErrorArg(169, std::string_view(buffer));
}

// ---- constant assignment and negation ----

void AssignConstant(const VarType& value) {
  // Word 1 is the name id. The must-exist word follows it directly in the forms for one and zero,
  // but comes third in the general form, where word 2 tells which literal to read.
  CVar* variable = VariableForAssignment(Regs.pc[1], Regs.pc[Regs.pc[0] == OP_NAME_SET_CONSTANT ? 3 : 2] != 0);
  AssignValue(value, *variable);
  if (GetSetState().switches[kSwitchTalk]) EchoAssignedValue(*variable);
  EndCommand();
}

void OpSetConstant() {
  CVar literal{};
  ReadRunningLiteral(Regs.pc[2], literal);
  AssignConstant(literal);
}

void OpSetOne() {
  CVar one{};
  one.type = kTypeInteger;
  one.w[0] = 1;
  AssignConstant(one);
}

void OpSetZero() {
  CVar zero{};
  zero.type = kTypeInteger;
  zero.w[0] = 0;
  AssignConstant(zero);
}

int32_t SelectedHandle() {
  IWorkAreas& areas = WorkAreas();
  return areas.DriverHandle(areas.SelectedWorkArea());
}

void OpNegateLogical() {
  const uint16_t id = Regs.pc[1];
  // A field of the selected work area comes before a memory variable of the same name. Its negated
  // value goes to the memory variable, which is created if needed; the field itself is not
  // changed.
  if (VarType* field = FindFieldCell(id, SelectedHandle())) {
    CVar value{};
    value.CopyValueFrom(*field);
    value.flags = field->flags;
    FieldCellToValue(value);
    if (value.type != kTypeLogical && value.type != kTypeNullLogical) {
      // Raising the error leaves the function, so the copy's references are given up first.
      value.Release();
      RaiseKindMismatch(kKindLogical);
    }
    // A null logical stays null.
    if (value.type == kTypeLogical) value.w[0] = value.w[0] ? 0 : 1;
    CVar* variable = VariableForAssignment(id, false);
    AssignValue(value, *variable);
    value.Release();
    EndCommand();
    return;
  }
  // Without such a field the variable is negated in its own cell, with no assignment step.
  VarType* variable = MemoryVariableCell(id);
  if (!variable) RaiseUndefinedName(id);
  if (variable->type == kTypeLogical)
    variable->w[0] = variable->w[0] ? 0 : 1;
  else if (variable->type != kTypeNullLogical)
    RaiseKindMismatch(kKindLogical);
  EndCommand();
}

// ---- RELEASE and CLEAR ----

void ReleaseVariable(uint16_t id) {
  // Frees the cell only when the flags say ordinary or hidden; otherwise the name is just unbound.
  // System variables are left as they are.
  NameEntry* e = NameTableEntry(id);
  if (!e || !e->variable || (e->flags & kVarSystem)) return;
  if (e->flags & (kVarOrdinary | kVarHidden)) {
    // The private links to a hidden variable are cleared while its cell still exists, so that none
    // is left pointing at freed memory.
    if (e->flags & kVarHidden) ClearPrivateLinks(id);
    FreeTempCell(e->variable);
  }
  e->variable = nullptr;
}

void OpReleaseList() {
  NameList ids;
  PopNameList(ids);
  for (uint16_t id : ids) ReleaseVariable(id);
  EndCommand();
}

// Unbinds a variable of the current routine's level (RELEASE ALL).
void ReleaseAtLevel(uint16_t id) {
  // Unlike ReleaseVariable this frees only ordinary cells; a hidden one is merely unbound. Names
  // that begin with a tilde are passed over.
  NameEntry* e = NameTableEntry(id);
  if (!e || !e->variable || !e->text || e->text[0] == u'~') return;
  if (!currentPatterns.Matches(e->text)) return;
  if ((e->flags & kVarOrdinary) && !(e->flags & kVarSystem)) FreeTempCell(e->variable);
  e->variable = nullptr;
}

// The reach depends on the level. At command level every matching user variable goes, and without
// patterns this is the same as CLEAR MEMORY. In a routine only the names private to the current
// level are visited, so the callers' other variables stay.
void ReleaseAll(const Patterns& patterns) {
  currentPatterns = patterns;
  if (IsAtCommandLevel()) {
    if (patterns.like.empty() && patterns.except.empty()) {
      ClearMemory();
      return;
    }
    for (int id = kFirstUserVariable; id < NameTableCount(); ++id)
      if (patterns.Matches(NameOf(static_cast<uint16_t>(id)))) ReleaseVariable(static_cast<uint16_t>(id));
    return;
  }
  ForEachPrivateAtLevel(ReleaseAtLevel);
  currentPatterns = Patterns{};
}

void OpReleaseAll() {
  ReleaseAll(Patterns{});
  EndCommand();
}

void OpReleaseLikeExcept() {
  ReleaseAll(PopPatterns());
  EndCommand();
}

void OpClearMemory() {
  ClearMemory();
  EndCommand();
}

void OpClearAll() {
  ClearAll();
  EndCommand();
}

// ---- PARAMETERS ----

struct Binding {
  uint16_t name;
  // Null for a name without an argument.
  VarType* cell;
  int32_t referenced;  // the caller's variable passed by reference, or -1
};

// The cell an argument stands for; by-reference arguments answer the
// referenced variable's id in `referenced`.
VarType* ResolveArgument(CVar& argument, int32_t& referenced) {
  referenced = -1;
  if (argument.type == kTypeVariableRef) {
    const uint16_t id = static_cast<uint16_t>(argument.w[0] & 0xFFFF);
    // A nonzero low byte in word 2 marks a reference to a memory variable by name id. Other
    // references are resolved to a cell whose value is copied.
    if (argument.Word(2) & 0xFF) {
      NameEntry* e = NameTableEntry(id);
      VarType* cell = MemoryVariableCell(id);
      // A variable the callee's level hid (THIS passed from a method) is
      // the caller's: the hidden cell is the one passed.
      if (!cell) cell = HiddenCellOf(id);
      if (!cell) RaiseKindMismatch(kKindUndefined);
      if (e && !(e->flags & kVarSystem)) {
        referenced = id;
        return cell;
      }
      // A system variable is passed as its value.
      CVar copy{};
      CopyValue(*cell, copy);
      // The value moves into the argument's own cell, which outlives this function. The local copy
      // is therefore not released, as its references now belong to the argument.
      argument = copy;
      return &argument;
    }
    // The argument is replaced by a plain value, so the routine's changes to its parameter do not
    // reach the field.
    VarType* field = ResolveVariableReference(argument);
    if (!field) RaiseKindMismatch(kKindUndefined);
    CVar value{};
    value.CopyValueFrom(*field);
    value.flags = field->flags;
    FieldCellToValue(value);
    argument = value;
    return &argument;
  }
  // The cell pointed to is answered, but `referenced` stays -1, so the parameter is flagged as
  // passed by value.
  if (argument.type == kTypeIndirect) return argument.Ptr<VarType>(0);
  // Borrowed text is made the cell's own, because the cell is about to serve as a variable.
  if (argument.type == kTypeString && argument.TextBorrowed()) argument.MakeOwnString();
  return &argument;
}

void BindParameters(const NameList& names) {
  // With the low bit of the operand set, no binding takes place; the names have already been taken
  // off the stack.
  if (Regs.pc[1] & 1) {
    EndCommand();
    return;
  }
  InterpreterState& in = Interp();
  // The value is -1 once parameters have been bound, so a second PARAMETERS before it is set again
  // is error 117. It is put back to 0 before the error is raised.
  if (in.pendingParameters < 0) {
    in.pendingParameters = 0;
    RaiseError(117);
  }
  CallFrame* frame = CurrentFrame();
  const size_t arguments = frame ? frame->argumentCount : 0;
  // Arguments beyond the names are ignored, and names beyond the arguments get .F. later. With
  // three names and two arguments, bound is 2 and the third name is filled in.
  const size_t bound = names.size() < arguments ? names.size() : arguments;
  // Most routines take a few parameters: their bindings stay off the heap.
  constexpr size_t kFewBindings = 16;
  Binding few[kFewBindings];
  std::vector<Binding> many;
  if (names.size() > kFewBindings) many.resize(names.size());
  Binding* bindings = names.size() > kFewBindings ? many.data() : few;
  size_t bindingCount = 0;
  // All arguments are resolved before any name is bound, since binding changes what names mean.
  // Take a call passing b and a by reference to PARAMETERS a, b: if a were bound to b's cell
  // first, looking up the second argument would find b's cell again. Errors for system names are
  // also raised here, before any entry has changed.
  for (size_t i = 0; i < bound; ++i) {
    NameEntry* e = NameTableEntry(names[i]);
    if (e && (e->flags & kVarSystem)) RaiseErrorArg(116, NameOf(names[i]));
    // The first argument lies just below argumentTop, the second one cell further down, and so on.
    CVar& argument = frame->argumentTop[-1 - static_cast<ptrdiff_t>(i)];
    int32_t referenced = -1;
    VarType* cell = ResolveArgument(argument, referenced);
    bindings[bindingCount++] = {names[i], cell, referenced};
  }
  for (size_t i = bound; i < names.size(); ++i) {
    NameEntry* e = NameTableEntry(names[i]);
    if (e && (e->flags & kVarSystem)) RaiseErrorArg(116, NameOf(names[i]));
    bindings[bindingCount++] = {names[i], nullptr, -1};
  }
  for (size_t k = 0; k < bindingCount; ++k) {
    const Binding& b = bindings[k];
    NameEntry* e = NameTableEntry(b.name);
    if (!e) continue;
    // The old cell and its ownership are noted now, because DeclarePrivate may change the entry.
    VarType* old = e->variable;
    bool ownedOld = OwnsCell(*e);
    // When DeclarePrivate did not save the old value, nothing else keeps its cell, so it is freed
    // here if owned. The exception is a cell that is itself being passed, which the parameter is
    // about to use.
    if (!DeclarePrivate(b.name, b.referenced) && old && ownedOld && old != b.cell) FreeTempCell(AsCVar(old));
    // The caller's variable is marked hidden before the parameter's flags are written. If both
    // have the same name they share one entry, and the parameter's flags must be the ones that
    // remain.
    if (b.referenced >= 0)
      if (NameEntry* r = NameTableEntry(static_cast<uint16_t>(b.referenced))) r->flags = kVarHidden;
    e = NameTableEntry(b.name);
    if (b.cell) {
      // No copy is made: the parameter uses the resolved cell itself, which for an ordinary
      // argument is its cell in the frame.
      e->variable = AsCVar(b.cell);
      e->flags = b.referenced >= 0 ? kVarParamByReference : kVarParamByValue;
    } else {
      // A missing argument: a variable of its own holding .F.
      e->variable = ValueCellBlock();
      e->flags = kVarOrdinary;
    }
  }
  in.pendingParameters = -1;
  EndCommand();
}

void OpParameters() {
  NameList names;
  PopNameList(names);
  BindParameters(names);
}

// ---- alias reads, values by name, increments ----

void OpAliasRead() {
  // The name id is on top of the stack, with the alias below it.
  const uint16_t id = static_cast<uint16_t>(CountOf(*Regs.sp));
  VmDrop();
  CVar& alias = *Regs.sp;
  if (alias.IsField()) FieldCellToValue(alias);
  ValueCoerceToString(alias);
  std::u16string_view text = alias.View();
  while (!text.empty() && text.back() == u' ') text.remove_suffix(1);
  // The alias M, in either case, stands for the memory variables, so M->name reads the variable
  // even when a field has the same name.
  if (text.size() == 1 && (text[0] == u'M' || text[0] == u'm')) {
    VmDrop();
    VarType* variable = MemoryVariableCell(id);
    if (!variable) RaiseUndefinedName(id);
    CVar* out = VmPush();
    CopyValue(*variable, *out);
    return;
  }
  const int32_t handle = ResolveWorkArea(0);  // pops the alias
  VarType* field = FindFieldByName(id, handle);
  // A calculated field holds no stored value, so its expression is evaluated and the result
  // pushed.
  if (field->type == kTypeCalculatedField) {
    CVar value{};
    value.MakeEmpty();
    WorkAreas().EvaluateFieldExpression(*field, value);
    *VmPushFor(value) = value;
    return;
  }
  CVar* out = VmPush();
  out->CopyValueFrom(*field);
  // The field's flags go along and the cell is not converted here; handlers that need a plain
  // value call FieldCellToValue themselves.
  out->flags = field->flags;
  out->sysvar = 0;
}

void OpValueById() {
  const uint16_t id = static_cast<uint16_t>(CountOf(*Regs.sp));
  VmDrop();
  VarType* variable = MemoryVariableCell(id);
  if (!variable) RaiseUndefinedName(id);
  CVar* out = VmPush();
  CopyValue(*variable, *out);
  // The reference is resolved in the pushed copy, so the variable keeps it.
  ResolveMemberReference(*out);
}

void OpIncrement() {
  const uint16_t id = Regs.pc[1];
  // The operand is signed, so one opcode serves both directions: the word 0xFFFF adds -1.
  const int32_t n = static_cast<int16_t>(Regs.pc[2]);
  VarType* variable = MemoryVariableCell(id);
  // As in negation, a field comes first: its value is copied into the memory variable, and that
  // copy is incremented while the field stays as it is.
  if (VarType* field = FindFieldCell(id, SelectedHandle())) {
    CVar value{};
    value.CopyValueFrom(*field);
    value.flags = field->flags;
    FieldCellToValue(value);
    CVar* target = VariableForAssignment(id, false);
    AssignValue(value, *target);
    value.Release();
    variable = target;
  }
  if (!variable) RaiseUndefinedName(id);
  if (variable->Is(kFlagObjectKind)) RaiseKindMismatch(kKindNumeric);
  AddToValue(*variable, n);
  if (GetSetState().switches[kSwitchTalk]) EchoAssignedValue(*variable);
  EndCommand();
}

// ---- ACCEPT and INPUT ----

void OpAccept() { RaiseErrorArg(63, std::u16string_view(u"ACCEPT")); }
void OpInput() { RaiseErrorArg(63, std::u16string_view(u"INPUT")); }

}  // namespace

bool ReleaseMemoryVariable(uint16_t nameId) {
  // These are the tests ReleaseVariable makes itself, repeated here so that the answer tells
  // whether anything was released.
  const NameEntry* e = NameTableEntry(nameId);
  if (!e || !e->variable || (e->flags & kVarSystem)) return false;
  ReleaseVariable(nameId);
  return true;
}

CVar* VariableForAssignment(uint16_t nameId, bool mustExist) {
  NameEntry* entry = NameTableEntry(nameId);
  if (!entry) RaiseError(167);
  if (entry->variable) return entry->variable;
  if (mustExist) RaiseErrorArg(167, std::u16string_view(NameTableText(nameId)));
  // The name is declared at the current level before it gets its cell, and -1 says that no
  // caller's variable stands behind it.
  DeclarePrivate(nameId, -1);
  entry = NameTableEntry(nameId);
  entry->variable = ValueCellBlock();
  entry->flags = kVarOrdinary;
  return entry->variable;
}

void ClearMemory() {
  for (int id = kFirstUserVariable; id < NameTableCount(); ++id) {
    NameEntry* e = NameTableEntry(static_cast<uint16_t>(id));
    if (!e || !e->variable) continue;
    if (e->flags & kVarSystem) continue;
    // Cells the name does not own are only unbound.
    if (OwnsCell(*e)) FreeTempCell(e->variable);
    e->variable = nullptr;
    e->flags = 0;
  }
  DiscardPrivateSaves();
}

void AddToValue(VarType& value, int32_t n) {
  constexpr int32_t kMillisecondsPerDay = 86400000;
  switch (value.type) {
    case kTypeInteger: {
      // The sum is formed in 64 bits so that it cannot overflow. 2147483647 + 1 no longer fits the
      // integer and becomes the double 2147483648.
      int64_t sum = int64_t(value.Int()) + n;
      if (sum >= INT32_MIN && sum <= INT32_MAX)
        value.w[0] = static_cast<uint32_t>(static_cast<int32_t>(sum));
      else
        AsCVar(&value)->SetDouble(static_cast<double>(sum));
      return;
    }
    case kTypeNumber:
      value.PutNum(value.Num() + n);
      return;
    case kTypeDate: {
      if (value.Int() == kBlankDate) return;
      int64_t day = int64_t(value.Int()) + n;
      // A day number below 0 or too large becomes the blank date: day 5 plus -10 gives -5 and so a
      // blank.
      value.w[0] = static_cast<uint32_t>(day >= INT32_MAX || day < 0 ? kBlankDate : static_cast<int32_t>(day));
      return;
    }
    case kTypeTime: {
      if (value.Int() == kBlankTime) return;
      // Times are milliseconds and wrap at midnight. 23:59:59 is 86399000; adding 2 seconds gives
      // 86401000, and the remainder 1000 is 00:00:01. The remainder keeps the sign, so midnight
      // minus 1 second gives -1000, which the next line turns into 86399000.
      int64_t t = (int64_t(value.Int()) + int64_t(n) * 1000) % kMillisecondsPerDay;
      if (t < 0) t += kMillisecondsPerDay;
      value.w[0] = static_cast<uint32_t>(static_cast<int32_t>(t));
      return;
    }
    case kTypeDateTime: {
      if (value.Int() == kBlankDate) return;
      // Only the day moves; the time of day is not touched.
      value.w[0] = static_cast<uint32_t>(value.Int() + n);
      return;
    }
    case kTypeNullInteger: case kTypeNullNumber: case kTypeNullDate: case kTypeNullTime: case kTypeNullDateTime:
      return;
    default:
      RaiseKindMismatch(kKindNumeric);
  }
}

bool& PublicArrayFlag() { return publicArrayFlag; }

bool BindPlainParameters(const uint16_t* firstPush, unsigned count) {
  CallFrame* frame = CurrentFrame();
  // Answering false here sends ParametersOfNamesInCode on to BindParameters, which raises error
  // 117 or handles the missing frame.
  if (Interp().pendingParameters < 0 || !frame) return false;
  return BindPlainArguments(*frame, firstPush, count,
                            [](uint16_t name, NameEntry&) { return DeclarePrivate(name, -1); });
}

// An empty pattern sets no condition. With LIKE A* and EXCEPT AB*, A1 matches, AB2 is excluded and
// B1 fails LIKE.
bool NamePatterns::Matches(std::u16string_view name) const {
  if (!like.empty() && !WildcardMatch(name, like)) return false;
  if (!except.empty() && WildcardMatch(name, except)) return false;
  return true;
}

NamePatterns PopNamePatterns() { return PopPatterns(); }

void ClearAll() {
  ClearMemory();
  WorkAreas().CloseAllWorkAreas();
  LowFileCloseAll();
}

void ParametersOfNamesInCode(const uint16_t* firstPush, unsigned count) {
  if (Interp().fastPaths && BindPlainParameters(firstPush, count)) return;
  NameList names;
  names.count = count;
  const unsigned step = OpcodeInfoTable[OP_PUSH_NAME_ID].length;
  // Each push is an opcode word followed by the name id, so the id is one word past the start of
  // push i. The code lists the names in statement order, so nothing is reversed as in PopNameList.
  for (unsigned i = 0; i < count; ++i) names.ids[i] = firstPush[step * i + 1];
  BindParameters(names);
}

// OP_DECLARE is not among these rows, but OpPublicArray calls it through the handler table, so its
// handler must be registered before a program runs.
void RegisterDeclarationHandlers() {
  struct Row {
    unsigned op;
    OpcodeHandler handler;
  };
  // opcode                   handler
  const Row rows[] = {
      {OP_RT_ALIAS_VALUE,     OpAliasRead},          // 134 alias->name
      {OP_VAR_VALUE_BY_ID,    OpValueById},          // 135
      {OP_ACCEPT,             OpAccept},             // ACCEPT
      {OP_CLEAR_ALL,          OpClearAll},           // CLEAR ALL
      {OP_CLEAR_MEMORY,       OpClearMemory},        // CLEAR MEMORY
      {OP_FUNCTION,           OpRoutineHeader},      // FUNCTION header
      {OP_INPUT,              OpInput},              // INPUT
      {OP_PARAMETERS,         OpParameters},         // PARAMETERS
      {OP_PRIVATE_ALL,        OpPrivateAll},         // PRIVATE ALL
      {OP_PRIVATE_ALL_LIKE,   OpPrivateLikeExcept},  // PRIVATE ALL LIKE/EXCEPT
      {OP_PRIVATE,            OpPrivateList},        // PRIVATE names, LOCAL
      {OP_PROCEDURE,          OpRoutineHeader},      // PROCEDURE header
      {OP_PUBLIC,             OpPublicList},         // PUBLIC names, STATIC
      {OP_PUBLIC_ARRAY,       OpPublicArray},        // PUBLIC ARRAY
      {OP_QUIT,               OpQuit},               // QUIT
      {OP_RELEASE_ALL,        OpReleaseAll},         // RELEASE ALL
      {OP_RELEASE_ALL_LIKE,   OpReleaseLikeExcept},  // RELEASE ALL LIKE/EXCEPT
      {OP_RELEASE,            OpReleaseList},        // RELEASE names
      {OP_VAR_ADD_N,          OpIncrement},          // 467
      {OP_NEGATE_LOGICAL_VAR, OpNegateLogical},      // 469
      {OP_NAME_SET_CONSTANT,  OpSetConstant},        // 470
      {OP_NAME_SET_ONE,       OpSetOne},             // 471
      {OP_NAME_SET_ZERO,      OpSetZero},            // 472
  };
  for (const Row& r : rows) RegisterOpcodeHandler(r.op, r.handler);
}

}  // namespace vorn
