// The commands that open tables and move and change records: USE, GO/GOTO,
// SKIP, APPEND BLANK, REPLACE, DELETE and RECALL of records. Each leaves its
// operands on the value stack in the order its work-area handler pops them.
#pragma once

namespace vorn {

void RegisterRecordStatements();
// COPY TAG and COPY INDEXES, with the cursor on TAG or INDEXES (COPY's own
// routine hands the statement over).
void CompileCopyTag();
void CompileCopyIndexes();

struct TokenRecord;
// A field list compiled after the clauses: parsed now without code (the
// answer is where it starts), compiled there later with its count on top.
TokenRecord* SkipNameList();
void CompileNameListAt(TokenRecord* at);

}  // namespace vorn
