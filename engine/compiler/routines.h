// Statement compilers of routines and memory-variable commands: FUNCTION and
// PROCEDURE headers (with the procedure directory), LOCAL and STATIC with
// their routine-bound internal names, PARAMETERS, PRIVATE, PUBLIC, DECLARE,
// RELEASE, every RETURN form, QUIT, DO program / DEBUG, statements that are
// expressions after a keyword, the operand-less and the unsupported commands.
// The compiler's start-up calls RegisterRoutineStatements; the DO statement
// hands DO WHILE, DO CASE and a bare DO to the loop statements.
#pragma once
#include <string>

#include "engine/compiler/statements.h"

namespace vorn {

void RegisterRoutineStatements();

// DO program [WITH arguments] (opcode 221) and DEBUG [program] [WITH ...]
// (opcode 203), entered with the cursor after DO or DEBUG.
void CompileProgramCall(unsigned opcode);

// The internal name of a LOCAL (isLocal) or STATIC variable of the routine
// being compiled: NAME$ROUTINE or NAME$$ROUTINE.
std::u16string MakeDeclaredName(bool isLocal, const std::u16string& name);
// Forgets the current routine's LOCAL and STATIC names.
void ReleaseParserNameLists();
// The parameter names of a routine header at the cursor, declared LOCAL
// without code (comma-separated).
void CompileDeclaredNameList();
// The names of a parenthesized parameter list, entered after "(": declared
// LOCAL and bound by a PARAMETERS instruction, then the closing ")".
void CompileParenthesizedParameters();

}  // namespace vorn
