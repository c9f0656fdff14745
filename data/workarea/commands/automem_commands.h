// The AUTOMEM commands: memory variables named after the fields of the
// selected table are filled from the current record (STORE AUTOMEM, USE
// ... AUTOMEM), given blank values (CLEAR AUTOMEM), released (RELEASE
// AUTOMEM) or written into a record (REPLACE, APPEND and INSERT AUTOMEM).
// Registered by the work-area layer's start-up.
#pragma once

namespace vorn::data {

// withValues: the current record's values (blank ones at the end of the
// table); else blank values of the fields' types. Nothing without a table.
void StoreAutomem(bool withValues);
void RegisterAutomemHandlers();

}  // namespace vorn::data
