// The value-access opcodes: pushing names, literals, fields, members and
// array elements, references that assignments and by-reference arguments
// write through, the argument cells reserved before a call, the WITH object,
// class bodies and the assignment statements. The interpreter's start-up
// calls RegisterValueAccessHandlers; the command handlers use the stack drops
// and the assignment echo; the object model registers the class-parent map's
// users and the few object operations declared here.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/interp/value.h"
#include "engine/objects/supports.h"

namespace vorn {

void RegisterValueAccessHandlers();

// ---- stack drops of the command handlers ----

// Drops n cells, releasing each; error 147 when they reach beyond the stack.
void VmPopN(uint32_t n);
// Drops cells until the stack pointer reaches VmStackMark.
extern CVar* VmStackMark;
void VmDropTo();
// Drops VmDropCount cells and uses the count up.
extern uint32_t VmDropCount;
void VmDropN();

// ---- plain values ----

// Pushes the value of inline code that is one literal or one name (a
// field, or a variable that is no member reference), as its run would,
// with no error pending; false (nothing pushed) for any other code.
bool PushPlainInlineValue(const uint16_t* entry);

// ---- object operations ----

// The further operations of a member container (supports.h), or null when
// the container does not offer them.
IMemberContainerOps* ContainerOps(IMemberContainer* container);

// ---- the class-parent map ----

int32_t ParentClassOf(int32_t classId);  // -1 when the class has no entry
void SetParentClass(uint16_t classId, int32_t parentId);
void ClearClassParentMap();
// Makes cell (holding nothing) a function pointer, owned by owner, to the
// routine CLASS::MEMBER, starting at classId and going up the parent chain
// while no such name exists; error 289 with the member's name at the end.
void BuildClassMemberReference(CVar& cell, ISupports* owner, int32_t classId, uint16_t memberNameId);

// ---- cells that compiled code addresses (opcode 222) ----

// Compiled code names such a cell by an index into this table (words 1 and 2
// of the instruction), never by its address. The cell must outlive the code.
uint32_t AddAddressedCell(const VarType* cell);

// ---- state kept here ----

// The object of the innermost active WITH (logical false when none).
CVar& WithSlot();
// The frame that a class constructor's pending refresh belongs to (null when
// none); the constructor's RETURN clears it.
CVar*& PendingRefreshMark();
// The control-update lock (WITH takes it): data-linked controls are refreshed
// when it comes back to zero.
void LockControlUpdates();
void UnlockControlUpdates();
int ControlUpdateLockCount();
// Back to zero without the refresh (an error left the WITH blocks).
void ResetControlUpdateLock();

// Hooks of the subsystems above.
struct ValueAccessHooks {
  void (*refreshControls)() = nullptr;  // the control-update lock came back to zero
  // A WITH block begins and ends: the forms defer control windows meanwhile.
  void (*controlUpdateBegun)() = nullptr;
  void (*controlUpdateEnded)() = nullptr;
  // Gives a form object its file name through its window.
  void (*setFormFileName)(ISupports* form, std::u16string_view name) = nullptr;
  // Resolves a class source file name (source alias, program kinds); an
  // empty answer means that the file does not exist.
  std::u16string (*resolveClassSource)(std::u16string_view name) = nullptr;
};
ValueAccessHooks& ValueAccess();

// The echo of an assigned value under SET TALK: a new line, then its text.
void EchoAssignedValue(const VarType& value);
// Assigns value through a target: a reference, a member reference, an
// indirect cell, a variable reference by name or a field reference.
void AssignThrough(const VarType& value, VarType& target);

}  // namespace vorn
