// The database and transaction functions of programs: DATABASE() (the name
// of the database table names reach), BEGINTRANS(), COMMIT(), ROLLBACK()
// and COMPLETED() over the named or that database's transaction, SQLEXEC()
// (a statement run there, its answer saved into a table when one is named,
// the engine's result code answered), ISTABLE(), ACCESS() and USERNAME() of the
// session's table-security log-on, and ID(), the system's user name.
// RegisterDatabaseFunctions runs at data-layer start-up.
#pragma once

namespace vorn::data {

void RegisterDatabaseFunctions();

}  // namespace vorn::data
