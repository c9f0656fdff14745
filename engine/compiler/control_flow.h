// The structured statements compiled into jumps: IF/ELSEIF/ELSE/ENDIF, DO
// CASE/CASE/OTHERWISE/ENDCASE, FOR/ENDFOR (NEXT), DO WHILE/ENDDO, DO ...
// UNTIL, SCAN/ENDSCAN, WITH/ENDWITH, LOOP, EXIT and RETRY. Open structures live on
// the compiler state's block stack (kind word on top) and exit stack across
// statements; jumps are patched when their target is known, in the compiled
// program file when their block has been written already.
// The compiler's start-up calls RegisterControlFlowStatements; the DO
// statement hands DO WHILE, DO CASE and a bare DO to the routines here; the
// compile driver asks OpenBlockKindOnStack at the end of a file.
#pragma once

namespace vorn {

void RegisterControlFlowStatements();

// Statement routines, entered with the cursor after the keyword (DO CASE and
// DO WHILE with the cursor on CASE or WHILE, or after it).
void CompileIf();
void CompileElse();
void CompileElseIf();
void CompileEndIf();
void CompileDoCase();
void CompileCase();
void CompileOtherwise();
void CompileEndCase();
void CompileFor();
void CompileEndFor();
void CompileDoWhile();
void CompileEndDo();
void CompileDoLoop();
void CompileUntil();
void CompileScan();
void CompileEndScan();
void CompileWith();
void CompileEndWith();
void CompileLoop();
void CompileExit();
void CompileRetry();

// Block-stack kinds (low 5 bits: the structure).
enum BlockKind : int {
  kBlockIf = 1, kBlockIfElse = 33, kBlockWith = 3, kBlockWhile = 5, kBlockFor = 7, kBlockScan = 9,
  kBlockUntil = 11, kBlockCase = 13, kBlockCaseStart = 45, kBlockCaseOtherwise = 77,
};

// The kind word of the innermost open structure, -1 when none (the compile
// driver reports 72 + its low five bits at the end of a file).
int OpenBlockKindOnStack();

}  // namespace vorn
