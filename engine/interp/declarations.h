// Memory-variable declarations and the short forms of constant assignment
// (name = constant, name = 1, name = 0).
#pragma once
#include <cstdint>

namespace vorn {

struct CVar;

// The variable cell of a name id; a missing one is created private at the
// current level (or error 167 with the name when it must exist).
CVar* VariableForAssignment(uint16_t nameId, bool mustExist);

void RegisterDeclarationHandlers();

}  // namespace vorn
