// The Database class: NEW Database([name]) makes a connection object over the
// engine database (CDatabase, CVXEDatabase) with the language's properties
// (`active`, `databaseName`, `session`, `handle`, `driverName`,
// `loginString`, `share`, `isolationLevel`, `cacheUpdates`, `parent`), the
// table utilities (copyTable, renameTable, dropTable, emptyTable, packTable,
// reindex, createIndex, dropIndex, tableExists), transactions, cached
// updates and getSchema. Without a session (the application's session does
// not exist yet) a database opens without a connection and its utilities do
// nothing; assigning a Session object gives it one. RegisterDatabaseClass
// runs at data-layer start-up. The class ODBCDatabase is the same object of
// kind 2 over an ODBC data source (`dataSource`, the log-in, `active`,
// transactions, executeSQL and getSchema); it has no constructor of its own.
#pragma once
#include <cstdint>
#include <string_view>

#include "engine/interp/value.h"
#include "engine/objects/supports.h"

namespace vorn::data {

class CDatabase;

// A new inactive Database object (kind 1) or ODBCDatabase object (kind 2)
// without a session, holding its creator's reference.
ISupports* NewDatabaseObject(int kind = 1);
// packTable: the table packed in the database (false when not connected).
bool PackDatabaseTable(CDatabase& database, std::u16string_view table);
// A transaction on the database, as its beginTrans, commit and rollback
// run it (isolation 0 the database's default level; a row still in a
// buffer is written before the end, so a rollback takes it back too):
// true when it started or ended. A refused start raises its engine error
// only with `raise` (it is recorded for DBERROR() either way); a refused
// end is not raised.
bool BeginDatabaseTransaction(CDatabase& database, int32_t isolationLevel, bool raise);
bool EndDatabaseTransaction(CDatabase& database, bool commit);
// A transaction still open on the current work-area set's database is
// committed or rolled back as the user answers; with `mayCancel` the user
// may also keep it. True when nothing was open or it was ended, false when
// the user kept it.
bool ResolvePendingTransaction(bool mayCancel);
// `active` := true as a program's assignment runs it (a subclass's `open`
// when it has one): whether the database is active afterwards.
bool ActivateDatabase(CDatabase& database);
// The database behind a Database object, or null.
CDatabase* DatabaseOfObject(ISupports* object);

void NativeNewDatabase(ISupports* target, CVar& result, uint32_t argc, CVar* const* args);

void RegisterDatabaseClass();

}  // namespace vorn::data
