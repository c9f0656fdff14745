// The built-in routine registry: class constructors (NEW Form(), NEW
// TextLabel(f) ...) and a few built-in functions are reached from Qel like
// outside routines: each is a record naming the routine ("Form::Form",
// "TEXTLABEL::TEXTLABEL", "FindInstance") and the native function behind it.
// RegisterBuiltinRoutines fills the registry from one explicit start-up
// list, in a fixed order (never through static initialisers, whose order
// across files is not defined); BindBuiltinRoutines then binds every record
// as an outside routine and empties the registry. The object model's
// start-up (InitObjectModel) calls both.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/objects/native_routines.h"

namespace vorn {

enum : uint16_t {
  kRoutineConstructor = 1,    // kind of a class constructor
  kRoutineFunction = 2,       // kind of a plain function
  kRoutinePassedFlag = 0x8000,  // handed on to the binding as its own flag
};

struct BuiltinRoutineRecord {
  const char16_t* name;
  NativeEntry routine;   // null: the routine's subsystem is not in this build
  uint16_t flags;        // kind in the low bits, kRoutinePassedFlag
  uint32_t resultType;   // result type code of the outside-routine layer
  uint16_t arguments;    // fixed arguments, kNativeVariadic when more may follow
};

void RegisterClassName(const BuiltinRoutineRecord& record);
void BindBuiltinRoutines();
// The start-up list: every built-in routine record, in registration order.
void RegisterBuiltinRoutines();
// The records registered and not yet bound (tests).
const std::vector<BuiltinRoutineRecord>& PendingBuiltinRoutines();

}  // namespace vorn
