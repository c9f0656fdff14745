// STANDARD databases (the session's default one on its folder, and aliases
// from the configuration's DATABASES nodes), driver descriptions, database
// properties and folders, and the catalogue lists read through list cursors.
// Called by the data layer's database, data-driver and engine objects.
#pragma once
#include <string>
#include <utility>
#include <vector>
#include "vxe/types.h"

namespace vorn::vxe {

using OpenParams = std::vector<std::pair<std::string, std::string>>;  // "USER NAME", "PASSWORD"

// An empty name opens the session's default database; an unknown alias is kUnknownDatabase.
Result OpenDatabase(const std::string& name, const OpenParams& params, DatabaseHandle& db);
Result CloseDatabase(DatabaseHandle& db);
// A database open in the current session by name (empty: the default one, opened when needed).
Result DatabaseHandleOf(const std::string& name, DatabaseHandle& db);

struct DatabaseDescRecord {
  std::string name, description, type, path;
};
Result DatabaseDesc(const std::string& name, DatabaseDescRecord& desc);

struct DriverDescRecord {
  std::string name;            // "TAZRA"
  std::string description;
  uint16_t category = 0;       // 0: no log-in
  std::string databaseType;    // "STANDARD"
  uint16_t uniqueByDefault = 0;
};
Result DriverDesc(const std::string& driverType, DriverDescRecord& desc);

// Database property ids.
constexpr uint32_t kDatabaseDriverType = 0x40002;    // text, get
constexpr uint32_t kDatabaseDefaultDriver = 0x40003; // text, get and set
constexpr uint32_t kDatabaseOpenFlag = 0x40004;      // number, set (kept)
// The isolation level a transaction of the database gets when none is asked
// for: 0, as local tables keep no reads apart (another reader sees what a
// transaction wrote; its locks keep other writers off).
constexpr uint32_t kDatabaseDefaultIsolation = 0x4040002;  // number, get
Result GetDatabaseProp(DatabaseHandle db, uint32_t id, PropValue& value);
Result SetDatabaseProp(DatabaseHandle db, uint32_t id, const PropValue& value);
Result GetDirectory(DatabaseHandle db, std::string& folder);
// A null folder restores the session folder.
Result SetDirectory(DatabaseHandle db, const std::string* folder);
Result DatabaseLanguageDriver(DatabaseHandle db, std::string& driverName);

// --- list cursors ---
struct DatabaseListEntry {
  std::string name, description, type, path;
};
struct TableListEntry {
  std::string name;      // with extension
  std::string folder;    // extended lists only
  uint64_t size = 0;
  int64_t modified = 0;  // seconds since 1970
};
struct LanguageDriverListEntry {
  std::string name, description;
  uint16_t codePage = 0;
};
struct TableTypeListEntry {
  std::string name, description;
  uint16_t maxFields = 0, maxNameLength = 0, level = 0;
};
struct FieldTypeListEntry {
  std::string name;  // the type letter
  std::string description;
  uint16_t nativeType = 0, logicalType = 0, subType = 0;
  uint16_t minUnits1 = 0, maxUnits1 = 0, maxUnits2 = 0;
  bool indexable = false;
  uint16_t creatable = 1;
  uint16_t level = 0;  // the lowest table level with the type
};
struct FamilyListEntry {
  std::string name;
  uint16_t memberType = 0;  // 1 table, 2 memo/blob, 8 index
};

Result OpenDatabaseList(ListHandle& list);
// Tables of a database folder matching `pattern` ("*" or "*.dbf" style,
// case ignored), by name (case ignored).
Result OpenTableList(DatabaseHandle db, const std::string& pattern, bool extended, ListHandle& list);
Result OpenLanguageDriverList(ListHandle& list);
Result OpenTableTypeList(const std::string& driverType, ListHandle& list);
Result OpenFieldTypeList(const std::string& driverType, ListHandle& list);
Result OpenFamilyList(DatabaseHandle db, const std::string& table, ListHandle& list);
// Local databases have no procedures, users, checks or integrity records: empty lists.
Result OpenEmptyList(ListHandle& list);

Result ListCount(ListHandle list, uint32_t& count);
// kEndOfFile after the last record; kInvalidParameter when the record type is not the list's.
Result ListRead(ListHandle list, DatabaseListEntry& entry);
Result ListRead(ListHandle list, TableListEntry& entry);
Result ListRead(ListHandle list, LanguageDriverListEntry& entry);
Result ListRead(ListHandle list, TableTypeListEntry& entry);
Result ListRead(ListHandle list, FieldTypeListEntry& entry);
Result ListRead(ListHandle list, FamilyListEntry& entry);
// Reads the list afresh and stands before its first record.
Result ListRewind(ListHandle list);
Result ListClose(ListHandle& list);

// --- names, transactions, table rights ---
// Checks a table (kind 1), field (2) or index (3) name for a driver type and
// gives its legal form: upper case, cut to the type's length (8 for a table,
// 10 for a field or index of a TAZRA table). kInvalidName for an empty name or
// a character other than a letter, digit or "_" (a table name may also hold
// "." before its extension).
Result ValidateName(const std::string& name, const std::string& driverType, int kind, std::string& legal);
// Local transactions keep a rollback journal of every file of the
// database's folder they write (journal.h); they nest.
using TransactionHandle = uint32_t;
Result BeginTransaction(DatabaseHandle db, uint16_t level, TransactionHandle& transaction);
Result EndTransaction(TransactionHandle transaction, bool commit);
// The rights record of a protected table (protected_table.h): reading an
// unprotected table answers kNoSuchObject, so a rights record stays as
// cleared; writing protects the table and needs the users file open for
// administration (kNotAuthorised otherwise). Field rights are kept by access
// level: group entry g holds the rights of level g + 1.
struct GroupRights {
  uint16_t group = 0;  // 1-8
  struct Entry {
    uint16_t field = 0;  // 1-based
    uint8_t right = 31;  // 31 full, 1 read-only, 0 none
  };
  std::vector<Entry> fields;
};
struct TableRights {
  std::string group;               // at most 8 characters
  uint16_t levels[4] = {8, 8, 8, 8};
  GroupRights groups[8];
};
Result GetTableRights(DatabaseHandle db, const std::string& table, TableRights& rights);
Result SetTableRights(DatabaseHandle db, const std::string& table, const TableRights& rights);
// The rights of a cursor's protected table as it was opened, with the access
// level of the user it was opened for; kNoSuchObject for an unprotected table.
Result GetCursorSecurity(CursorHandle cursor, TableRights& rights, uint16_t& level);
// (the users file: users_file.h)

// A lock on a .db that outlives cursors: other cursors of other processes
// cannot open the table until PersistentUnlock; the holder's own opens go
// on. kNotSupported for another table type; kTableInUse while another
// process has the table open.
Result PersistentLock(DatabaseHandle db, const std::string& name, const std::string& driverType);
Result PersistentUnlock(DatabaseHandle db, const std::string& name, const std::string& driverType);

}  // namespace vorn::vxe
