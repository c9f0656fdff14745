// Statement compilers of COMPILE, BUILD, the SQL cursor statements (DECLARE
// ... CURSOR, OPEN of a cursor, FETCH), START and STOP DATABASE, LOAD and
// UNLOAD DATA, and the unsupported EXPORT and GRAPH. COMPILE runs through the
// compile manager (opcode 177); the others compile but their opcodes have no
// run-time here (error 198 with the opcode). The compiler start-up registers
// them; the DECLARE routine calls CompileDeclareCursor after the cursor name.
#pragma once

namespace vorn {

void CompileCompileCommand();
void CompileBuild();
void CompileDeclareCursor();
void CompileOpenCursor();
void CompileFetch();
void CompileStart();
void CompileStop();
void CompileLoadData();
void CompileUnloadData();

void RegisterCompileStatements();

}  // namespace vorn
