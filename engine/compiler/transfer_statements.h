// The table-transfer commands: COPY TO a table or text file, COPY STRUCTURE
// [EXTENDED], COPY TO ARRAY, COPY TABLE, DELETE TABLE, APPEND FROM a table
// or text file, APPEND MEMO, SORT, TOTAL, JOIN and UPDATE ... FROM. Each
// leaves its frame and clause values where its work-area handler pops them.
#pragma once

namespace vorn {

void RegisterTransferStatements();
// COPY's and APPEND's own routines hand these forms over, with the cursor
// after the command keyword.
void CompileCopyRecords();
void CompileAppendFromFile();
// UPDATE ON key FROM alias REPLACE ..., the cursor after UPDATE.
void CompileUpdateFromTable();
// DELETE TABLE name [[TYPE] TAZRA | CANTRIX], the cursor on TABLE.
void CompileDeleteTable();
// The file name after TO (or FROM): the operand, or a placeholder that asks
// for the name when the command runs.
void CompileTargetName();

}  // namespace vorn
