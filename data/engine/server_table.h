// Tables of an SQL data source reached through ODBC, made, read and changed
// from a table definition by SQL statements run on the connection: the
// fields and key become CREATE TABLE, the new index objects CREATE INDEX,
// and the changes of a loaded definition ALTER TABLE statements (columns
// added, renamed and dropped, the table renamed) and DROP INDEX. Every statement is committed
// as it runs; the first refusal stops the rest with the driver's message.
// Defaults and limits are written as literals of their value's kind, never
// as program text; a name that is not one makes no statement (error 71).
// Called by the data driver's create and restructure and by TableDef.load.
#pragma once
#include <string_view>

#include "data/engine/table_def_save.h"

namespace vorn::data {

TableDefSaveResult CreateServerTable(CTableDef& def);
TableDefSaveResult AlterServerTable(CTableDef& def);
// The table's columns into the definition's fields and its key from the
// driver; raises the driver's error (239) when the table is not there.
void LoadServerTable(CTableDef& def);

// A Database's table utilities on an ODBC data source, each one statement
// (committed): DROP TABLE, ALTER TABLE ... RENAME TO, DELETE FROM, CREATE
// INDEX from an Index object (its field list; 236 for a key expression or
// condition, 166 without a name, 174 without fields) and DROP INDEX. A name
// that is not one raises 71; the source's refusal raises 239 with its message.
class CDatabase;
class CDbIndex;
void DropServerTable(CDatabase& database, std::u16string_view table);
void RenameServerTable(CDatabase& database, std::u16string_view table, std::u16string_view newName);
void EmptyServerTable(CDatabase& database, std::u16string_view table);
// A new table of the source's columns and key (CREATE TABLE), filled by
// INSERT ... SELECT; the source's indexes are not copied (their names are
// the data source's, taken once). The errors of a local copy when the
// source is missing or the target there; a failed fill drops the copy.
void CopyServerTable(CDatabase& database, std::u16string_view source, std::u16string_view target);
// Pack and reindex of a source's table (the error of a local one when it is
// not there): a server keeps no rows marked deleted, so a pack has nothing
// to remove; a reindex rebuilds the table's indexes by the source's own
// statement (SQLite's and PostgreSQL's REINDEX), and a source whose SQL has
// none refuses it with 198 naming it.
void PackServerTable(CDatabase& database, std::u16string_view table);
void ReindexServerTable(CDatabase& database, std::u16string_view table);
void CreateServerIndex(CDatabase& database, std::u16string_view table, const CDbIndex& index);
void DropServerIndex(CDatabase& database, std::u16string_view table, std::u16string_view index);

}  // namespace vorn::data
