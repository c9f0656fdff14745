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

}  // namespace vorn
