/*
 * Implements the opcodes that put values, references, members and elements on the value stack, and
 * the statements that assign through them. The stack grows toward lower addresses: Regs.sp[0] is
 * the top cell, Regs.sp[1] the one pushed before it, and Regs.fp bounds the cells of the current
 * frame. A typical handler reads its operand words, builds a cell in a local CVar and hands it to
 * Place, which pushes it or writes a reserved slot; AssignThrough later consumes the references
 * made this way. The WITH slot, the class parent map, the addressed cells, the control lock and
 * the hooks are static state shared by all frames. RegisterValueAccessHandlers ties the handlers
 * to their opcodes and has to run before such code is dispatched.
 */
#include "engine/interp/value_access.h"

#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/builtins/set_state.h"
#include "engine/compiler/name_table.h"
#include "engine/interp/codeblock_text.h"
#include "engine/interp/conversions.h"
#include "engine/interp/dispatch.h"
#include "engine/interp/errors.h"
#include "engine/interp/execute.h"
#include "engine/interp/frames.h"
#include "engine/interp/literals.h"
#include "engine/interp/names.h"
#include "engine/interp/stack.h"
#include "engine/interp/value_text.h"
#include "engine/services/app.h"
#include "engine/services/output.h"
#include "engine/services/workareas.h"

namespace vorn {

// Target position for VmDropTo: cells are dropped until Regs.sp reaches it. Null means there is
// nothing to drop.
CVar* VmStackMark = nullptr;
// Count that the next VmDropN consumes; it is set back to 0 there.
uint32_t VmDropCount = 0;

namespace {

CVar EmptyCell() {
  CVar c;
  c.MakeEmpty();
  return c;
}

// A byte move of a cell's value and ownership bits; from then holds nothing.
void MoveCell(CVar& to, CVar& from) {
  // The old content of the destination is overwritten, not released, so a caller that may hit a
  // live value has to release it first, as Place does. The source is emptied last, which leaves
  // exactly one owner of the value.
  to.CopyValueFrom(from);
  to.flags = from.flags & kOwnBits;
  to.sysvar = 0;
  from.MakeEmpty();
}

void FetchIfMemberReference(CVar& c) {
  if (c.IsMemberReference()) ResolveMemberReference(c);
}

// The kind flag alone is not enough: word 0 has to hold the object and word 1 its member
// container, both non-null. Callers rely on this when they use the container pointer without
// testing it.
bool HoldsObject(const VarType& c) {
  return c.Is(kFlagObjectKind) && c.Ptr<ISupports>(0) && c.Ptr<IMemberContainer>(1);
}

// The top cell made an object for a member access: a member reference is read
// first, strings and dates become objects, anything else is error 163.
void RequireObject(CVar& c) {
  // The order matters: reading a member reference can itself yield a string or date, which Box
  // then has to turn into an object. The last test catches cells that Box could not convert and
  // objects without a container.
  FetchIfMemberReference(c);
  if (c.IsField()) FieldCellToValue(c);
  if (!c.Is(kFlagObjectKind)) c.Box();
  if (!HoldsObject(c)) RaiseKindMismatch(kKindObject);
}

// Puts an owned value on the stack (slot < 0) or over stack slot k without
// releasing what the slot held.
void Place(CVar& value, int slot) {
  if (slot < 0) {
    MoveCell(*VmPushFor(value), value);
    return;
  }
  // Slots are the current frame's: a damaged slot number never reaches the
  // caller's values or its frame record.
  if (Regs.sp + slot >= Regs.fp) {
    // The error leaves without storing the value, so it is released here. With Regs.sp two cells
    // short of Regs.fp, slots 0 and 1 are accepted and slot 2 ends here.
    value.Release();
    ThrowRuntimeError(147);
  }
  // The compiler writes over reserved, empty slots; damaged code may write
  // over a value, which goes as a pop would drop it.
  Regs.sp[slot].Release();
  MoveCell(Regs.sp[slot], value);
}

// Raw words travel in cells of type kTypeFree: counts, name ids, small integers and code addresses
// share this form, and the opcode that pops one decides how to read it.
void PlaceRaw(uint64_t word, int slot) {
  CVar c = EmptyCell();
  c.type = kTypeFree;
  c.w[0] = word;
  Place(c, slot);
}

// Which slot an opcode of a push family writes: -1 for the base (push).
int SlotOf(unsigned base) { return static_cast<int>(Regs.pc[0]) - static_cast<int>(base) - 1; }

// Pops a raw word cell (a count, a name id, a class id); 147 when the pop
// would take a value of the caller's frame.
uint32_t PopRawWord() {
  RequireFrameCells(1);
  uint32_t word = Regs.sp->Word(0);
  VmPop();
  return word;
}

// Looks THIS up afresh on each call through its name id, so the result follows whatever the
// variable holds now. Null comes back when the name has no id, no variable cell, or a cell without
// an object.
ISupports* ThisObject() {
  int16_t id = TheNameTable().thisId;
  if (id < 0) return nullptr;
  VarType* cell = MemoryVariableCell(static_cast<uint16_t>(id));
  return cell && HoldsObject(*cell) ? cell->Ptr<ISupports>(0) : nullptr;
}

IMemberContainerOps* ThisOps() {
  ISupports* self = ThisObject();
  return self ? ContainerOps(QueryAs<IMemberContainer>(self, kIidMemberContainer)) : nullptr;
}

bool HasRoutine(uint16_t nameId) {
  NameEntry* e = NameTableEntry(nameId);
  return e && e->procedure;
}

void MakeFunctionPointer(CVar& c, uint16_t nameId) {
  c.MakeEmpty();
  c.type = kTypeFunctionPointer;
  c.w[0] = nameId;
}

// A reference to a variable cell: an indirect cell, or for a variable that
// holds a member reference (when asked) a counted copy, so that assigning
// through it sets the member.
void MakeVariableReference(CVar& c, VarType* variable, bool copyMemberReference) {
  // The plain case stores the address of the variable's cell, not a copy, so the reference is good
  // only while that cell exists. The copied member reference stands on its own.
  if (copyMemberReference && variable->IsMemberReference()) {
    c.MakeOwnedCopy(*variable);
    return;
  }
  c.MakeEmpty();
  c.type = kTypeIndirect;
  c.PutPtr(0, variable);
}

void MakeNameReference(CVar& c, uint16_t nameId, int32_t driverHandle, bool memoryVariable) {
  c.MakeEmpty();
  c.type = kTypeVariableRef;
  // Word 0 packs the name id in bits 0-15 and the driver handle in bits 16-31: name 5 with handle
  // 2 gives 0x20005, and handle -1 gives 0xFFFF0005. The low byte of word 2 tells a memory
  // variable (1) from a field (0); AssignThrough depends on both layouts.
  c.w[0] = nameId | (uint64_t(static_cast<uint16_t>(driverHandle)) << 16);
  c.w[2] = memoryVariable ? 1 : 0;
}

int32_t SelectedHandle() {
  IWorkAreas& areas = WorkAreas();
  return areas.DriverHandle(areas.SelectedWorkArea());
}

// ---- push families ----

void OpNameValue() {
  CVar v;
  ResolveNameValue(OperandWord(1), v);
  Place(v, SlotOf(OP_PUSH_NAME_VALUE));
}

}  // namespace

// A shortcut for nested code made of a single literal or name push followed directly by the end
// opcode. True means the value is on the stack; false means nothing was pushed and the caller has
// to evaluate the code the ordinary way.
bool PushPlainInlineValue(const uint16_t* entry) {
  if (entry[2] != OP_END_OF_NESTED_CODE) return false;
  CVar c = EmptyCell();
  if (entry[0] == OP_PUSH_LITERAL) {
    ReadRunningLiteral(entry[1], c);
  } else if (entry[0] == OP_PUSH_NAME_VALUE) {
    // A field of the selected work area hides a memory variable of the same name. Calculated
    // fields and variables holding member references are declined, since their value takes more
    // than copying a cell.
    if (VarType* field = SelectedFieldCell(entry[1])) {
      if (field->type == kTypeCalculatedField) return false;
      c.CopyValueFrom(*field);
    } else if (VarType* variable = MemoryVariableCell(entry[1]); variable && !variable->IsMemberReference()) {
      c.MakeOwnedCopy(*variable);
    } else {
      return false;
    }
  } else {
    return false;
  }
  if (Regs.sp - StackBottom <= 2) {
    // A full stack is the run's to report.
    c.Release();
    return false;
  }
  // The current error is cleared only once success is certain, so a declined shortcut leaves it as
  // it was.
  Errors().current = 0;
  MoveCell(*VmPush(), c);
  return true;
}

namespace {

void OpNameId() { PlaceRaw(OperandWord(1), SlotOf(OP_PUSH_NAME_ID)); }

void OpVariableReference() {
  const int slot = SlotOf(OP_PUSH_VAR_REF);
  VarType* variable = MemoryVariableOrCreate(OperandWord(1));
  CVar c;
  // Only the pushing form keeps a member reference as such. The slot forms pass false and so store
  // an indirect cell even for a variable that holds a member reference.
  MakeVariableReference(c, variable, slot < 0);
  Place(c, slot);
}

void OpSmallInteger() { PlaceRaw(OperandWord(1), SlotOf(OP_PUSH_SMALL_INT)); }

void OpLiteral() {
  CVar c = EmptyCell();
  ReadRunningLiteral(OperandWord(1), c);
  Place(c, SlotOf(OP_PUSH_LITERAL));
}

// Base for code addresses: the running codeblock's code, or outside a codeblock the restart point,
// which EndStatement moves on after each assignment statement. Operand offsets are therefore in
// bytes from that point.
const uint8_t* CurrentBlockStart() {
  auto* block = Regs.codeBlock;
  return block ? block->code : reinterpret_cast<const uint8_t*>(Interp().restartPoint);
}

void OpCodeAddress() {
  PlaceRaw(reinterpret_cast<uint64_t>(CurrentBlockStart() + OperandWord(1)), SlotOf(OP_PUSH_CODE_ADDRESS));
}

void PlaceField(VarType* field, int slot) {
  CVar c = EmptyCell();
  c.CopyValueFrom(*field);
  Place(c, slot);
}
void OpFieldReference() { PlaceField(FieldRefOperand(OperandWord(1)), SlotOf(OP_PUSH_FIELD_REF)); }
void OpFieldReferenceCached() {
  PlaceField(FieldRefNoList(OperandWord(1)), SlotOf(OP_PUSH_FIELD_REF_CACHED));
}

// ---- reserve and drop ----

void PopIntoSlot(uint32_t n) {
  // The first test makes sure there is a cell to pop, the second that the destination is inside
  // the frame too. Slots are numbered as they will be after the pop, hence the 1 + n: slot 0 is
  // the cell right under the popped one.
  if (Regs.sp + 1 > Regs.fp) ThrowRuntimeError(147);
  if (Regs.sp + 1 + n >= Regs.fp) ThrowRuntimeError(147);
  CVar& target = Regs.sp[1 + n];
  MoveCell(target, *Regs.sp);
  ++Regs.sp;
}
void OpPopToSlotN() { PopIntoSlot(OperandWord(1)); }
void OpPopToSlotK() { PopIntoSlot(Regs.pc[0] - OP_POP_TO_SLOT0); }

void ReserveZeroed(uint32_t n) {
  // The comparison is strict, so a request for exactly the remaining cells also fails with 148. It
  // runs before Regs.sp moves, which leaves the stack untouched on error.
  if (n >= static_cast<uint32_t>(Regs.sp - StackBottom)) ThrowRuntimeError(148);
  Regs.sp -= n;
  for (uint32_t i = 0; i < n; ++i) {
    Regs.sp[i].MakeEmpty();
    Regs.sp[i].type = kTypeFree;
  }
}
void OpReserveN() { ReserveZeroed(OperandWord(1)); }
void OpReserveOne() {
  CVar* c = VmPush();
  c->type = kTypeFree;
}
// The count comes from the opcode: OP_RESERVE_2 gives 2, the next opcode 3, and so on up to
// OP_RESERVE_7.
void OpReserveK() { ReserveZeroed(Regs.pc[0] - OP_RESERVE_2 + 2); }

void OpDropN() {
  uint32_t n = PopRawWord();
  // The count is checked after its own cell is gone, so it covers just the values to drop. A count
  // reaching into the caller's frame fails before any cell is released.
  RequireFrameCells(n);
  for (uint32_t i = 0; i < n; ++i) VmDrop();
}

// ---- placeholders ----

void PushPlaceholder() {
  // The placeholder is a string cell with a null text pointer and length 0, flagged as borrowed
  // text because the cell owns no memory.
  CVar* c = VmPush();
  c->type = kTypeString;
  c->w[0] = c->w[1] = 0;
  c->flags = kOwnBorrowedText;
}
void OpPlaceholder() { PushPlaceholder(); }
void OpPlaceholders() {
  uint32_t n = OperandWord(1);
  // Room for the whole batch is checked up front, so a failing request pushes no placeholders at
  // all.
  if (n >= static_cast<uint32_t>(Regs.sp - StackBottom)) ThrowRuntimeError(148);
  for (uint32_t i = 0; i < n; ++i) PushPlaceholder();
}
// The low 16 bits are 0xFFFF, which OpClassMember and OpClassConstructor read as "no class" (-1).
void OpMinusOne() { VmPushRaw(0xFFFFFFFFu); }

// ---- names and references ----

void OpNameReference() {
  const uint16_t nameId = OperandWord(1);
  const int32_t handle = SelectedHandle();
  CVar c;
  // The name is tried as a field of the selected work area, then as a memory variable, then as a
  // routine; the first match wins, and a name that is none of these is an error.
  if (VarType* field = FindFieldCell(nameId, handle)) {
    MakeNameReference(c, nameId, handle, false);
    if (field->type == kTypeCalculatedField) {
      // Bit 0x100 marks a calculated field and word 1 carries its cell. The low byte stays 0, so
      // AssignThrough still takes the reference for a field.
      c.w[2] |= 0x100;
      c.PutPtr(1, field);
    }
  } else if (MemoryVariableCell(nameId)) {
    MakeNameReference(c, nameId, handle, true);
  } else if (HasRoutine(nameId)) {
    MakeFunctionPointer(c, nameId);
  } else {
    RaiseUndefinedName(nameId);
  }
  Place(c, -1);
}

// The name id goes above a low half of 0xFFFF: id 5 gives 0x5FFFF. A reader that masks the low 16
// bits sees "no class".
void OpNameMarker() { VmPushRaw(0xFFFFu | (uint64_t(OperandWord(1)) << 16)); }

void OpVariableValue() {
  const uint16_t nameId = OperandWord(1);
  VarType* variable = MemoryVariableCell(nameId);
  if (!variable) RaiseUndefinedName(nameId);
  CVar c;
  c.MakeOwnedCopy(*variable);
  // The member is read on the copy, so the variable itself keeps its member reference.
  FetchIfMemberReference(c);
  Place(c, -1);
}

void OpExistingVariableReference() {
  const uint16_t nameId = OperandWord(1);
  VarType* variable = MemoryVariableCell(nameId);
  if (!variable) RaiseUndefinedName(nameId);
  CVar c;
  MakeVariableReference(c, variable, true);
  Place(c, -1);
}

// Trailing blanks are ignored and case does not matter, so "m  " matches while "mm" and an empty
// alias do not. The view is passed by value; trimming it leaves the caller's text alone.
bool IsMemoryAlias(std::u16string_view alias) {
  while (!alias.empty() && alias.back() == u' ') alias.remove_suffix(1);
  return alias.size() == 1 && (alias[0] == u'M' || alias[0] == u'm');
}

void OpAliasReference() {
  // The name id lies on top and the alias under it. The two branches remove the alias in different
  // ways, but in both it is gone before the reference is placed.
  const uint16_t nameId = static_cast<uint16_t>(PopRawWord());
  CVar& alias = *Regs.sp;
  if (alias.IsField()) FieldCellToValue(alias);
  ValueCoerceToString(alias);
  CVar c;
  if (IsMemoryAlias(alias.View())) {
    VmPop();
    // No work area takes part, so the handle is -1. The variable must already exist; a reference
    // through the memory alias does not create it.
    if (!MemoryVariableCell(nameId)) RaiseUndefinedName(nameId);
    MakeNameReference(c, nameId, -1, true);
  } else {
    const int32_t handle = ResolveWorkArea(0);  // pops the alias
    FindFieldByName(nameId, handle);
    MakeNameReference(c, nameId, handle, false);
  }
  Place(c, -1);
}

void OpMemoryAliasReference() {
  const uint16_t nameId = static_cast<uint16_t>(PopRawWord());
  if (!MemoryVariableCell(nameId)) RaiseUndefinedName(nameId);
  CVar c;
  MakeNameReference(c, nameId, -1, true);
  Place(c, -1);
}

void OpFunctionPointer() {
  CVar c;
  MakeFunctionPointer(c, OperandWord(1));
  Place(c, -1);
}

// The two outcomes leave different stacks. If the variable does not exist, logical 1 is pushed
// above the cell already there; if it exists, that cell is popped and logical 0 takes its place.
void OpStaticInitTest() {
  if (!MemoryVariableCell(OperandWord(1))) {
    VmPushLogicalChecked(1);
    return;
  }
  VmPop();
  VmPushLogicalChecked(0);
}

// Cells that operand words 1 and 2 of opcode 222 designate, by index.
std::vector<const VarType*>& AddressedCells() {
  // Holds bare pointers and takes no ownership, so a cell registered through AddAddressedCell has
  // to outlive its use here. Entries are only appended, which keeps issued indexes valid.
  static std::vector<const VarType*> cells;
  return cells;
}

void OpLiteralAt() {
  // Operand word 1 is the low half and word 2 the high half: words 1 and 1 give index 65537.
  const uint32_t index = uint32_t(OperandWord(1)) | (uint32_t(OperandWord(2)) << 16);
  const auto& cells = AddressedCells();
  if (index >= cells.size() || !cells[index]) RaiseNotAvailable(OP_PUSH_LITERAL_AT);
  CVar c;
  c.MakeOwnedCopy(*cells[index]);
  Place(c, -1);
}

// ---- members and elements ----

void MemberAccess(bool target) {
  const uint16_t nameId = OperandWord(1);
  const uint16_t flag = OperandWord(2);
  CVar& top = *Regs.sp;
  RequireObject(top);
  auto* container = top.Ptr<IMemberContainer>(1);
  uint32_t id = 0;
  // The flag word works differently for the two uses: a target looks up with 8 when the flag is 0,
  // a value with 0x8000 when the flag is nonzero; the other cases pass 0.
  const uint32_t lookup = target ? (flag == 0 ? 8u : 0u) : (flag ? 0x8000u : 0u);
  if (!container->FindMember(nameId, &id, lookup) || id == 0) RaiseUndefinedName(nameId);
  // Storing the member id beside the object and container turns the top cell into a member
  // reference in place. A target stays that way for a later assignment; a value is read at once.
  top.w[2] = id;
  if (!target) ResolveMemberReference(top);
}
void OpMemberValue() { MemberAccess(false); }
void OpMemberTarget() { MemberAccess(true); }

void ElementAccess(bool target) {
  const uint32_t n = PopRawWord();
  // The object lies under the n subscripts, so n + 1 cells are needed. The sum is made in 64 bits
  // because n = 0xFFFFFFFF would wrap to 0 in 32 bits and pass the check.
  RequireFrameCells(int64_t{n} + 1);
  CVar& cell = Regs.sp[n];
  FetchIfMemberReference(cell);
  if (!HoldsObject(cell)) RaiseKindMismatch(kKindArray);
  const VarType* firstEight[8];
  std::vector<const VarType*> more;
  const VarType** subscripts = firstEight;
  if (n > 8) {
    more.resize(n);
    subscripts = more.data();
  }
  // The subscripts were pushed left to right, so the first lies deepest. For [3, 4] the top cell
  // is 4, the next is 3 and the object is Regs.sp[2]; the array handed over reads 3, 4.
  for (uint32_t i = 0; i < n; ++i) subscripts[i] = &Regs.sp[n - 1 - i];
  uint32_t id = 0;
  IMemberContainerOps* ops = ContainerOps(cell.Ptr<IMemberContainer>(1));
  if (!ops || !ops->ElementMemberId(n, subscripts, &id, target ? 8u : 0u) || id == 0) ThrowRuntimeError(193);
  // The subscript pointers aim into the stack, so the cells can go only after the id has been
  // found. The drops leave the object's cell on top, and the reference to it stays good because
  // cells do not move.
  for (uint32_t i = 0; i < n; ++i) VmDrop();
  cell.w[2] = id;
  if (!target) ResolveMemberReference(cell);
}
void OpElementValue() { ElementAccess(false); }
void OpElementTarget() { ElementAccess(true); }

void OpClassMember() {
  const uint16_t memberId = OperandWord(1);
  const uint16_t flag = OperandWord(2);
  const uint32_t raw = PopRawWord();
  int32_t classId = (raw & 0xFFFF) == 0xFFFF ? -1 : static_cast<int32_t>(raw & 0xFFFF);
  ISupports* self = ThisObject();
  // Flags 1 and 2 need a THIS object. Without a named class both start from the object's own
  // class; with a named class, flag 1 starts at its parent and flag 2 at the class itself. Other
  // flag values need a named class, and THIS may be null.
  if (flag == 1 || flag == 2) {
    if (!self) ThrowRuntimeError(290);
    if (classId == -1) {
      IMemberContainerOps* ops = ThisOps();
      classId = ops ? ops->ClassId() : -1;
    } else if (flag == 1) {
      classId = ParentClassOf(classId);
      if (classId < 0) ThrowRuntimeError(289, NameText(memberId));
    }
  }
  if (classId < 0) ThrowRuntimeError(289, NameText(memberId));
  CVar c = EmptyCell();
  BuildClassMemberReference(c, self, classId, memberId);
  Place(c, -1);
}

void OpProtectMember() {
  if (IMemberContainerOps* ops = ThisOps()) ops->ProtectMember(OperandWord(1));
}

// ---- WITH ----

void TellWithReceivers(ISupports* object) {
  auto* forwarder = QueryAs<IGetParent>(object, kIidGetParent);
  if (!forwarder) return;
  ISupports* receiver = forwarder->GetParent();
  const CVar& with = WithSlot();
  ISupports* withObject = with.Is(kFlagObjectKind) ? with.Ptr<ISupports>(0) : nullptr;
  if (auto* r = QueryAs<IBDispatchBag>(receiver, kIidDispatchBag)) r->FindDynamicSlotOfObject(withObject);
}

void OpWith() {
  CVar& top = *Regs.sp;
  RequireObject(top);
  // Taken after RequireObject, so a value that cannot become an object raises its error before the
  // lock count changes. OpEndWith gives the lock back.
  LockControlUpdates();
  // The previous WITH object goes to the stack for ENDWITH; the new one into
  // the slot. Both are moves: no reference is gained or lost.
  CVar previous = EmptyCell();
  MoveCell(previous, WithSlot());
  MoveCell(WithSlot(), top);
  MoveCell(top, previous);
  // Runs after the moves because TellWithReceivers reads the WITH slot and has to find the new
  // object there.
  TellWithReceivers(WithSlot().Ptr<ISupports>(0));
}

void OpEndWith() {
  CVar& slot = WithSlot();
  slot.Release();
  slot.MakeEmpty();
  // The outer WITH object, saved by OpWith, returns to the slot, which is how nested WITH blocks
  // unwind. If the frame has no cell left, the slot stays empty.
  if (Regs.sp < Regs.fp) {
    MoveCell(slot, *Regs.sp);
    ++Regs.sp;
  }
  UnlockControlUpdates();
}

void OpPushWithObject() {
  CVar c;
  c.MakeOwnedCopy(WithSlot());
  Place(c, -1);
}

// The WITH object's member of that name as a value or a member reference;
// false (and c holding nothing) when the object lacks it.
bool WithMember(uint16_t nameId, CVar& c, bool target) {
  // Works on a counted copy so that the WITH slot keeps its object. Each failing path releases the
  // copy, so the caller may overwrite c when false comes back.
  c.MakeOwnedCopy(WithSlot());
  FetchIfMemberReference(c);
  if (!HoldsObject(c)) {
    c.Release();
    c.MakeEmpty();
    // Without a WITH object a target is an error, while a value returns false and lets
    // OpWithNameValue try variables and routines.
    if (target) RaiseKindMismatch(kKindObject);
    return false;
  }
  uint32_t id = 0;
  if (!c.Ptr<IMemberContainer>(1)->FindMember(nameId, &id, 0) || id == 0) {
    c.Release();
    c.MakeEmpty();
    return false;
  }
  c.w[2] = id;
  if (!target) ResolveMemberReference(c);
  return true;
}

void OpWithNameValue() {
  const uint16_t written = OperandWord(1), mapped = OperandWord(2);
  const bool call = OperandWord(3) != 0;
  CVar c;
  // The member lookup uses the name as written, the fallback the mapped one. In call position
  // variables are skipped, so a variable with the same name does not hide the routine.
  if (!WithMember(written, c, false)) {
    VarType* variable = call ? nullptr : MemoryVariableCell(mapped);
    if (variable) {
      c.MakeOwnedCopy(*variable);
      FetchIfMemberReference(c);
    } else if (HasRoutine(mapped)) {
      MakeFunctionPointer(c, mapped);
    } else {
      RaiseUndefinedName(written);
    }
  }
  Place(c, -1);
}

void OpWithNameTarget() {
  const uint16_t written = OperandWord(1), mapped = OperandWord(2);
  CVar c;
  // A name the object lacks becomes an ordinary variable, created if need be.
  if (!WithMember(written, c, true)) MakeVariableReference(c, MemoryVariableOrCreate(mapped), true);
  Place(c, -1);
}

// ---- class bodies ----

void OpBindForm() {
  IMemberContainerOps* ops = ThisOps();
  ISupports* form = ops ? ops->ContainingForm() : nullptr;
  int16_t formId = TheNameTable().formId;
  if (!form || formId < 0) return;
  const uint16_t id = static_cast<uint16_t>(formId);
  NameEntry* e = NameTableEntry(id);
  // An ordinary private variable already made at this level is reused. Otherwise a new private one
  // gets its own cell, so a variable of that name from a caller is not overwritten.
  if (!(e->variable && (e->flags & kVarOrdinary) && IsPrivateAtLevel(id, nullptr))) {
    DeclarePrivate(id, -1);
    CVar* cell = ValueCellBlock();
    e = NameTableEntry(id);
    e->variable = cell;
    e->flags = kVarOrdinary;
  }
  CVar value = EmptyCell();
  value.SetObject(form);
  AssignValue(value, *e->variable);
  value.Release();
}

void OpClassConstructor() {
  const uint16_t classId = OperandWord(1);
  // Popped before the test for THIS, so the stack comes out the same whether or not there is an
  // object.
  const uint32_t raw = PopRawWord();
  ISupports* self = ThisObject();
  if (!self) return;
  const int32_t parent = (raw & 0xFFFF) == 0xFFFF ? -1 : static_cast<int32_t>(raw & 0xFFFF);
  IMemberContainerOps* ops = ThisOps();
  if (ops) ops->SetClass(classId);
  SetParentClass(classId, parent);
  if (ops)
    if (CallFrame* frame = CurrentFrame()) {
      const uint8_t previous = ops->FrameObjectByte();
      // A frame that bound THIS at its call keeps the state from before it.
      if (!frame->objectStateTaken) frame->objectState = previous;
      frame->objectStateTaken = true;
    }
  const std::u16string file = CurrentProgramName();
  if (self->QueryInterface(kIidForm) && self->QueryInterface(kIidFormWindow)) {
    if (ValueAccess().setFormFileName) ValueAccess().setFormFileName(self, file);
  } else if (auto* owner = QueryAs<ISourceFileObject>(self, kIidSourceFileObject)) {
    owner->SetSourceFile(file, 1);
  }
  // The first constructor to get here records its frame and asks for the refresh. While the mark
  // is set, constructors nested within it skip both.
  if (!PendingRefreshMark()) {
    PendingRefreshMark() = Regs.fp;
    if (ops) ops->ConstructorRefresh(0);
  }
}

void OpSetWorkAreaOwner() {
  CVar& top = *Regs.sp;
  if (!HoldsObject(top)) ThrowRuntimeError(167, u"THIS");
  IMemberContainerOps* ops = ContainerOps(top.Ptr<IMemberContainer>(1));
  const int32_t set = ops ? ops->ActivateOwnWorkAreaSet() : -1;
  // The object stays on the stack. The frame records the work area set that was activated, or -1
  // if the object offers no such operations.
  if (CallFrame* frame = CurrentFrame()) frame->workAreaSet = set;
}

// A dot counts only after the last slash and with text behind it: "dir.x\file" and "file." have no
// extension, "file.prg" has one.
bool HasExtension(std::u16string_view name) {
  size_t dot = name.rfind(u'.');
  size_t slash = name.find_last_of(u"\\/");
  return dot != name.npos && (slash == name.npos || dot > slash) && dot + 1 < name.size();
}

bool FileExists(const std::u16string& name) {
  std::error_code ec;
  return std::filesystem::is_regular_file(std::filesystem::path(ToUtf8(name)), ec);
}

// Without an outside resolver: the name as given, else its program-source
// form (.prg) and then its compiled form (.pro, or the given extension with
// its last letter made "o").
std::u16string DefaultClassSource(std::u16string_view nameIn) {
  std::u16string name(nameIn);
  if (HasExtension(name)) {
    if (FileExists(name)) return name;
    std::u16string compiled = name;
    // Only the last letter changes, so "lib.prg" becomes "lib.pro". An empty result tells the
    // caller that no file was found.
    compiled.back() = u'o';
    return FileExists(compiled) ? compiled : std::u16string();
  }
  for (const char16_t* extension : {u".prg", u".pro"})
    if (FileExists(name + extension)) return name + extension;
  return std::u16string();
}

void OpSetClassSource() {
  CVar& top = *Regs.sp;
  if (top.IsField()) FieldCellToValue(top);
  ValueCoerceToString(top);
  // The name is copied before the pop because the view points into the cell's text.
  std::u16string name(top.View());
  VmPop();
  auto resolver = ValueAccess().resolveClassSource;
  std::u16string resolved = resolver ? resolver(name) : DefaultClassSource(name);
  if (resolved.empty()) ThrowRuntimeError(7, name);
  if (IMemberContainerOps* ops = ThisOps()) ops->TakeSourceFileName(resolved);
}

void OpFillCollection() {
  CVar& top = *Regs.sp;
  if (!HoldsObject(top)) RaiseKindMismatch(kKindArray);
  auto* array = QueryAs<IArrayInfo>(top.Ptr<ISupports>(0), kIidArray);
  if (!array) RaiseKindMismatch(kKindArray);
  RequireFrameCells(2);
  const uint32_t n = Regs.sp[1].Word(0);
  RequireFrameCells(int64_t{n} + 2);
  // Under the object (Regs.sp[0]) and the count (Regs.sp[1]) lie the values, the last one
  // uppermost. With n = 3 the loop appends Regs.sp[4], Regs.sp[3], Regs.sp[2], the order in which
  // they were pushed.
  for (uint32_t i = 0; i < n; ++i) array->AppendValue(Regs.sp[1 + n - i]);
  // The object moves over the first value; the values and the count go.
  CVar object = EmptyCell();
  MoveCell(object, top);
  ++Regs.sp;                                   // the object's old place (now empty)
  ++Regs.sp;                                   // the count (a raw word)
  for (uint32_t i = 0; i < n; ++i) VmDrop();
  MoveCell(*VmPush(), object);
}

// ---- assignment statements ----

void EndStatement() {
  // Set after the statement's cells are gone and before InterruptPoint, so an interruption there
  // finds the statement complete.
  Interp().restartPoint = Regs.pc + 2;
  InterruptPoint();
}

bool TalkOn() { return GetSetState().switches[kSwitchTalk] != 0; }

void OpAssign() {
  RequireFrameCells(2);
  // The target is on top and the value under it. Both stay on the stack until the echo is done,
  // since the value is read from its cell.
  AssignThrough(Regs.sp[1], Regs.sp[0]);
  if (TalkOn()) EchoAssignedValue(Regs.sp[1]);
  VmDrop();
  VmDrop();
  EndStatement();
}

void OpStore() {
  const uint32_t n = PopRawWord();
  RequireFrameCells(int64_t{n} + 1);
  const VarType& value = Regs.sp[n];
  if (TalkOn()) EchoAssignedValue(value);
  // The value lies under its n targets, and counting down assigns them in the order they were
  // pushed: with n = 2, Regs.sp[1] first, then Regs.sp[0]. The value is echoed once, however many
  // targets there are.
  for (uint32_t i = n; i-- > 0;) AssignThrough(value, Regs.sp[i]);
  for (uint32_t i = 0; i <= n; ++i) VmDrop();
  EndStatement();
}

// ---- state ----

std::unordered_map<uint16_t, uint16_t>& ClassParents() {
  static std::unordered_map<uint16_t, uint16_t> map;
  return map;
}

int controlLock = 0;

}  // namespace

// ---- stack drops ----

void VmPopN(uint32_t n) {
  // The limit here is the end of the whole stack, not the current frame, so cells of calling
  // frames can be dropped as well.
  if (Regs.sp + n > StackTop) ThrowRuntimeError(147);
  for (uint32_t i = 0; i < n; ++i) VmDrop();
}

// Does nothing if no mark is set or Regs.sp is already at or past it, and stops at StackTop even
// if the mark lies beyond. The mark keeps its value afterwards.
void VmDropTo() {
  while (VmStackMark && Regs.sp < VmStackMark && Regs.sp < StackTop) VmDrop();
}

void VmDropN() {
  uint32_t n = VmDropCount;
  // Cleared before the drop, so an error thrown by VmPopN does not leave a stale count for the
  // next call.
  VmDropCount = 0;
  VmPopN(n);
}

uint32_t AddAddressedCell(const VarType* cell) {
  AddressedCells().push_back(cell);
  return static_cast<uint32_t>(AddressedCells().size() - 1);
}

// ---- object operations ----

IMemberContainerOps* ContainerOps(IMemberContainer* container) { return container ? container->AsOps() : nullptr; }

// Returns -1 for a negative id and for a class without a recorded parent, which is what ends the
// walk in BuildClassMemberReference.
int32_t ParentClassOf(int32_t classId) {
  if (classId < 0) return -1;
  auto& map = ClassParents();
  auto it = map.find(static_cast<uint16_t>(classId));
  return it == map.end() ? -1 : it->second;
}

void SetParentClass(uint16_t classId, int32_t parentId) {
  // A negative parent or the class itself removes the entry, so a class cannot be stored as its
  // own parent. Longer cycles remain possible and are cut off by the step limit in
  // BuildClassMemberReference.
  if (parentId < 0 || parentId == classId)
    ClassParents().erase(classId);
  else
    ClassParents()[classId] = static_cast<uint16_t>(parentId);
}

void ClearClassParentMap() { ClassParents().clear(); }

void BuildClassMemberReference(CVar& cell, ISupports* owner, int32_t classId, uint16_t memberNameId) {
  // The map is outside input (class definitions); a cycle ends like a chain.
  for (int steps = 0; classId >= 0 && steps < 1024; ++steps) {
    // The walk starts at the class itself and moves up, so the nearest definition wins. If neither
    // the class nor an ancestor has the member, the error is 289.
    int id = NameTableFindQualified(static_cast<uint16_t>(classId), memberNameId);
    if (id >= 0) {
      cell.MakeEmpty();
      cell.SetFunctionPointer(static_cast<uint16_t>(id), 0, owner);
      return;
    }
    classId = ParentClassOf(classId);
  }
  ThrowRuntimeError(289, NameText(memberNameId));
}

// There is one slot for the whole interpreter. OpWith and OpEndWith keep the outer objects on the
// value stack.
CVar& WithSlot() {
  static CVar slot = EmptyCell();
  return slot;
}

CVar*& PendingRefreshMark() {
  static CVar* mark = nullptr;
  return mark;
}

void LockControlUpdates() {
  ++controlLock;
  if (ValueAccess().controlUpdateBegun) ValueAccess().controlUpdateBegun();
}
void UnlockControlUpdates() {
  // The refresh hook runs only when the count falls from 1 to 0, so nested WITH blocks cause one
  // refresh at the outermost end. An extra unlock leaves the count at 0, yet the ended hook is
  // still called.
  if (controlLock > 0 && --controlLock == 0 && ValueAccess().refreshControls) ValueAccess().refreshControls();
  if (ValueAccess().controlUpdateEnded) ValueAccess().controlUpdateEnded();
}
void ResetControlUpdateLock() { controlLock = 0; }
int ControlUpdateLockCount() { return controlLock; }

ValueAccessHooks& ValueAccess() {
  static ValueAccessHooks hooks;
  return hooks;
}

void EchoAssignedValue(const VarType& value) {
  std::u16string text;
  // Strings are shown as their plain text, and a null text pointer counts as empty. Codeblocks
  // print their source; other types go through ValueToText.
  if (value.type == kTypeString || value.type == kTypeNullString)
    text.assign(value.Text() ? value.View() : std::u16string_view());
  else if (value.type == kTypeCodeblock)
    text = CodeblockSource(value);
  else
    text = ValueToText(value);
  OutputText(u"\n");
  OutputText(text, 0);
}

void AssignThrough(const VarType& value, VarType& target) {
  if (target.type == kTypeVariableRef) {
    const uint32_t how = target.Word(2);
    VarType* cell = ResolveVariableReference(target);
    const uint16_t nameId = static_cast<uint16_t>(target.w[0]);
    // A nonzero low byte means a memory variable. Bit 0x100, set for calculated fields, falls
    // outside the mask, so those take the field path.
    if (how & 0xFF) {
      if (!cell) RaiseUndefinedName(nameId);
      AssignValue(value, *cell);
    } else {
      if (!cell) ThrowRuntimeError(25, NameText(nameId));
      // Fields go through the work area layer, while a direct write with AssignValue is for
      // variables.
      WorkAreas().AssignField(*cell, value);
    }
    return;
  }
  if (target.IsField() || target.type == kTypeCalculatedField) {
    WorkAreas().AssignField(target, value);
    return;
  }
  // Indirect cells and member references arrive here as well, and AssignValue follows them to the
  // variable or member.
  AssignValue(value, target);
}

// ---- registration ----

void RegisterValueAccessHandlers() {
  struct Family {
    unsigned base;
    OpcodeHandler handler;
  };
  // base opcode            handler: the base pushes, base + 1 + k writes slot k
  const Family families[] = {
      {OP_PUSH_NAME_VALUE, OpNameValue},         // 0-8
      {OP_PUSH_NAME_ID, OpNameId},               // 9-17
      {OP_PUSH_VAR_REF, OpVariableReference},    // 18-26
      {OP_PUSH_SMALL_INT, OpSmallInteger},       // 27-35
      {OP_PUSH_FIELD_REF, OpFieldReference},     // 36-44
      {OP_PUSH_FIELD_REF_CACHED, OpFieldReferenceCached},  // 45-53
      {OP_PUSH_LITERAL, OpLiteral},              // 54-62
      {OP_PUSH_CODE_ADDRESS, OpCodeAddress},     // 63-71
  };
  // Each family covers nine opcodes in a row: the base and slots 0 to 7. The handler is the same
  // for all, since SlotOf works out the slot at run time.
  for (const Family& f : families)
    for (unsigned op = f.base; op <= f.base + 8; ++op) RegisterOpcodeHandler(op, f.handler);

  struct Row {
    unsigned op;
    OpcodeHandler handler;
  };
  // opcode                         handler
  const Row rows[] = {
      {OP_POP_TO_SLOT_N, OpPopToSlotN},                   // 72
      {OP_RESERVE_N, OpReserveN},                         // 81
      {OP_RESERVE_1, OpReserveOne},                       // 82
      {OP_DROP_N, OpDropN},                               // 89
      {OP_PUSH_VAR_REF_2, OpNameReference},               // 90
      {OP_PUSH_PLACEHOLDER, OpPlaceholder},               // 91
      {OP_PUSH_PLACEHOLDERS_N, OpPlaceholders},           // 92
      {OP_PUSH_MINUS_ONE, OpMinusOne},                    // 93
      {OP_PUSH_NAME_MARKER, OpNameMarker},                // 114
      {OP_PUSH_VAR_VALUE, OpVariableValue},               // 115
      {OP_ALIAS_REF, OpAliasReference},                   // 138
      {OP_M_ALIAS_REF, OpMemoryAliasReference},           // 139
      {OP_PUSH_LITERAL_AT, OpLiteralAt},                  // 222
      {OP_STORE, OpStore},                                // 332
      {OP_ASSIGN, OpAssign},                              // 333
      {OP_MEMBER_TARGET, OpMemberTarget},                 // 506
      {OP_MEMBER_VALUE, OpMemberValue},                   // 507
      {OP_ELEMENT_TARGET, OpElementTarget},               // 508
      {OP_ELEMENT_VALUE, OpElementValue},                 // 509
      {OP_PUSH_FUNCTION_POINTER, OpFunctionPointer},      // 510
      {OP_CLASS, OpClassMember},                          // 513
      {OP_CLASS_CONSTRUCTOR, OpClassConstructor},         // 514
      {OP_SET_WORKAREA_OWNER, OpSetWorkAreaOwner},        // 515
      {OP_STATIC_INIT_TEST, OpStaticInitTest},            // 517
      {OP_BIND_FORM, OpBindForm},                         // 520
      {OP_SET_CLASS_SOURCE, OpSetClassSource},            // 523
      {OP_FILL_COLLECTION, OpFillCollection},             // 524
      {OP_PROTECT_MEMBER, OpProtectMember},               // 525
      {OP_PUSH_EXISTING_VAR_REF, OpExistingVariableReference},  // 526
      {OP_PUSH_WITH_OBJECT, OpPushWithObject},            // 528
      {OP_WITH, OpWith},                                  // 529
      {OP_ENDWITH, OpEndWith},                            // 530
      {OP_WITH_NAME_TARGET, OpWithNameTarget},            // 531
      {OP_WITH_NAME_VALUE, OpWithNameValue},              // 532
  };
  for (const Row& r : rows) RegisterOpcodeHandler(r.op, r.handler);
  for (unsigned op = OP_POP_TO_SLOT0; op <= OP_POP_TO_SLOT7; ++op) RegisterOpcodeHandler(op, OpPopToSlotK);
  for (unsigned op = OP_RESERVE_2; op <= OP_RESERVE_7; ++op) RegisterOpcodeHandler(op, OpReserveK);
}

}  // namespace vorn
