// The handlers of the commands that move records and structures between
// the selected table and another table or a text file: COPY TO (tables,
// SDF and DELIMITED files), COPY STRUCTURE [EXTENDED], CREATE ... FROM,
// APPEND FROM (tables and text files), SORT, TOTAL and JOIN. The records move
// through the engine's whole-table copies; the scope is walked by the work
// area.
// Registered by the work-area layer's start-up.
#pragma once

namespace vorn::data {

void RegisterCopyCommandHandlers();
// COPY TABLE, RENAME TABLE and DELETE TABLE, through the table's database.
void RegisterTableFileHandlers();

}  // namespace vorn::data
