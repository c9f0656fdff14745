// The handlers of the table commands and work-area functions that programs
// reach first: USE, GO, SKIP, APPEND BLANK, REPLACE, DELETE, RECALL, DISPLAY
// and LIST of records and structure, and RECNO(), RECCOUNT(), EOF(), BOF(),
// DELETED(), FOUND(), FIELD(). Each pops the operands its statement compiler
// pushed and works through the table driver of the work area. Registered
// with the interpreter when the work areas start.
#pragma once

namespace vorn::data {

void RegisterRecordCommandHandlers();

}  // namespace vorn::data
