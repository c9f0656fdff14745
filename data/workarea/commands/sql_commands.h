// The embedded SQL statements: SELECT (its answer saved into a table, or
// opened in a work area under its ALIAS), INSERT/UPDATE/DELETE, the
// definition statements and the control statements. Each text goes to the
// default database of the current data session. Registered by the
// work-area layer's start-up.
#pragma once

namespace vorn::data {

void RegisterSqlCommandHandlers();

}  // namespace vorn::data
