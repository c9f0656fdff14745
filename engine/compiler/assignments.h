// Statements that begin with a name, STORE, and expression statements.
#pragma once
#include <cstdint>

namespace vorn {

void CompileIdentifierStatement();
void CompileExpressionStatement();
void CompileStore();
void CompileNumberStatement();
// The current token's name as an assignment target (errors for THIS, TRUE, NULL, FALSE).
uint16_t InternAssignedName();
uint16_t InternTokenNameMapped();
void RegisterAssignmentStatements();

}  // namespace vorn
