// Memory-variable commands and declarations: PRIVATE (also LOCAL), PUBLIC
// (also STATIC) and PUBLIC ARRAY, PARAMETERS (also the parameter lists of
// FUNCTION and PROCEDURE), RELEASE, CLEAR MEMORY and CLEAR ALL, alias->name
// reads, variable values by name id, increments, the short forms of constant
// assignment, negation in place, QUIT, the routine headers that must never
// run and the console commands that are refused at run time. The
// interpreter's start-up calls RegisterDeclarationHandlers.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace vorn {

struct CVar;
struct VarType;

// The variable cell of a name id; a missing one is created private at the
// current level (or error 167 with the name when it must exist).
CVar* VariableForAssignment(uint16_t nameId, bool mustExist);

// RELEASE of one name: its cell is freed (a PRIVATE one leaves the private
// list); false when the name had no variable (system variables stay).
bool ReleaseMemoryVariable(uint16_t nameId);

// Every user memory variable loses its cell; the PRIVATE saves are dropped
// (the routine levels stay open).
void ClearMemory();
// CLEAR ALL (also LOGOUT): the memory variables go, the work areas and the
// low-level files are closed.
void ClearAll();
// The LIKE and EXCEPT skeletons of RELEASE ALL, PRIVATE ALL, SAVE and
// RESTORE (upper-cased, cut to 254 characters; empty when not given).
struct NamePatterns {
  std::u16string like, except;
  bool Matches(std::u16string_view name) const;
};
// Pops LIKE (on top), then EXCEPT.
NamePatterns PopNamePatterns();

// value + n for the increment forms: integers (a number past 32 bits),
// numbers, dates and date-times in days, times in seconds; blank dates and
// times and nulls stay as they are; anything else is error 163.
void AddToValue(VarType& value, int32_t n);

// Set by PUBLIC ARRAY for the array declaration that runs next (opcode 204),
// which creates its arrays as public variables and clears the flag.
bool& PublicArrayFlag();

// PARAMETERS (the program counter on it) whose names the code pushes just
// before it, one name-id push per name and then their count: the dispatch
// routine hands over the first push instead of running the pushes, and the
// names are bound as the handler binds those it pops.
void ParametersOfNamesInCode(const uint16_t* firstPush, unsigned count);
// The same when the names take plain arguments of the current frame
// (BindPlainArguments); false, having changed nothing, otherwise.
bool BindPlainParameters(const uint16_t* firstPush, unsigned count);

void RegisterDeclarationHandlers();

}  // namespace vorn
