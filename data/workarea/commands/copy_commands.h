// The handlers of the commands that move records and structures between
// the selected table and another table or a text file: COPY TO (tables,
// SDF and DELIMITED files), COPY STRUCTURE [EXTENDED], CREATE ... FROM,
// APPEND FROM (tables and text files), SORT, TOTAL and JOIN. The records move
// through the engine's whole-table copies; the scope is walked by the work
// area.
// Registered by the work-area layer's start-up.
#pragma once
#include <cstdint>

namespace vorn::data {

struct TableOpenRequest;

void RegisterCopyCommandHandlers();

// A table a command is about to write (created or replaced, an SQL answer
// saved to a table too): with SET SAFETY and SET CONSOLE on, an existing one
// of that name is replaced only when the user allows it; false leaves the
// command undone.
bool ConfirmTableReplace(const TableOpenRequest& request);

// How many COPY TO commands to a table took each path since start: whole
// records (every field, or fields in the source's own order), chosen fields
// in another order (a field map), or records built value by value (fields
// of other work areas or calculated fields, from FIELDS or SET FIELDS).
struct CopyPathCounts {
  uint32_t batch = 0, fieldMap = 0, record = 0;
};
CopyPathCounts& CopyPaths();
// COPY TABLE, RENAME TABLE and DELETE TABLE, through the table's database.
void RegisterTableFileHandlers();

}  // namespace vorn::data
