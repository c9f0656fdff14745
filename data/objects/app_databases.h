// The application's open databases, `_APP.databases`: a DatabaseArray made
// when the data layer starts, holding the default session's database as its
// first item and `current`. A database that closes while it is `current`
// hands `current` back to that default database. FindOrOpenDatabase is the
// one way a database is taken by name for the user (the look-in lists,
// start-up, the table designer): found in the current data session or made,
// named and opened, and in either case the current database of the
// application and of its session.
#pragma once
#include <string_view>

#include "engine/objects/supports.h"

namespace vorn::data {

// Made at data-layer start (after the default session) and released at its end.
void CreateAppDatabases();
void ReleaseAppDatabases();
// The array's language object (lent), or null outside a started data layer.
ISupports* AppDatabasesObject();

// Adds a database object to the array (the array takes the caller's
// reference) and, when asked, makes it the array's `current`. Nothing
// happens (the reference is dropped) when there is no array.
void AddAppDatabase(ISupports* database, bool makeCurrent);

// A database by name. Found in the current data session: answers 1 with it
// in `out`; when it is active it becomes `current` of the array and of its
// own session. Not found: a new database of the engine (1 the database
// engine, with the application's default session; 2 ODBC, without one) is
// named and opened; opened, it joins the array as its `current` and becomes
// the attached session's current database, and the answer is non-zero;
// refused or failing with a run-time error, it is released, `out` is
// cleared, nothing current changes and the answer is 0. Error 241 when the
// current data session has no database list.
int FindOrOpenDatabase(ISupports** out, std::u16string_view name, int engine);
// The current data session's default database becomes current again, of the
// session and of the array (a look-in box that leaves a database for a folder).
void ResetDefaultDatabase();

}  // namespace vorn::data
