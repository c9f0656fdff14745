// Databases, drivers and catalogue lists.
#include "vxe/database.h"

#include <dirent.h>
#include <fnmatch.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>

#include "vxe/cantrix_format.h"
#include "vxe/cantrix_table.h"
#include "vxe/config.h"
#include "vxe/cursor.h"
#include "vxe/dbf_format.h"
#include "vxe/dbf_table.h"
#include "vxe/engine_state.h"
#include "vxe/index_hooks.h"
#include "vxe/langdriver.h"
#include "vxe/protected_table.h"
#include "vxe/result_codes.h"
#include "vxe/journal.h"

namespace vorn::vxe {
namespace {

using ListRecord = std::variant<DatabaseListEntry, TableListEntry, LanguageDriverListEntry, TableTypeListEntry,
                                FieldTypeListEntry, FamilyListEntry>;

// A list is a snapshot: the producer fills the rows in one go and reads then walk them by index.
// What changes in the folder or the configuration later shows only after ListRewind.
struct ListCursor {
  std::function<Result(std::vector<ListRecord>&)> produce;  // re-run by ListRewind
  std::vector<ListRecord> records;
  size_t next = 0;
};

// One table of lists for the whole process, made on first use. A list records neither session nor
// database, so CloseDatabase leaves lists open; they end by ListClose or CloseAllLists.
HandleTable<ListCursor, HandleKind::kList>& Lists() {
  static HandleTable<ListCursor, HandleKind::kList> table;
  return table;
}

// The producer runs once before a handle exists, so when it fails the caller gets its error, the
// handle stays 0 and nothing is left to close.
Result OpenList(std::function<Result(std::vector<ListRecord>&)> produce, ListHandle& handle) {
  handle = 0;
  if (!EngineStarted()) return Fail(kNotStarted);
  auto list = std::make_unique<ListCursor>();
  list->produce = std::move(produce);
  if (Result r = list->produce(list->records)) return r;
  handle = Lists().Add(std::move(list));
  return handle ? kOk : Fail(kOutOfMemory);
}

// Reads the next row as the type the caller asks for. The end is tested before the type, so an
// empty or finished list answers kEndOfFile for any type. A row of another type answers
// kInvalidParameter and is not consumed. With 3 rows, next goes 0, 1, 2, and the fourth read
// answers kEndOfFile.
template <typename T>
Result ReadAs(ListHandle handle, T& entry) {
  ListCursor* list = Lists().Find(handle);
  if (!list) return Fail(kInvalidHandle);
  if (list->next >= list->records.size()) return Fail(kEndOfFile);
  const T* record = std::get_if<T>(&list->records[list->next]);
  if (!record) return Fail(kInvalidParameter);
  entry = *record;
  ++list->next;
  return kOk;
}

// An empty type counts as TAZRA, which makes it the default driver wherever this test is used. A
// caller that must refuse an empty type has to test for it separately, as DriverDesc does.
bool IsTazra(const std::string& type) { return type.empty() || strcasecmp(type.c_str(), "TAZRA") == 0; }
bool IsCantrix(const std::string& type) { return strcasecmp(type.c_str(), "CANTRIX") == 0; }

bool AliasKnown(const std::string& name) {
  for (const std::string& alias : ConfigNames("DATABASES")) {
    if (strcasecmp(alias.c_str(), name.c_str()) == 0) return true;
  }
  return false;
}

}  // namespace

void CloseAllLists() { Lists().Clear(); }

// An empty name opens a nameless database without reading the configuration; any other name must
// be a configured alias. Each call makes a new handle, even for an alias that is open already;
// DatabaseHandleOf is the way to find an existing one.
Result OpenDatabase(const std::string& name, const OpenParams&, DatabaseHandle& db) {
  db = 0;
  Session* s = CurrentSessionObject();
  if (!EngineStarted() || !s) return Fail(kNotStarted);
  auto d = std::make_unique<Database>();
  d->session = CurrentSessionHandle();
  if (!name.empty()) {
    if (!AliasKnown(name)) return Fail(kUnknownDatabase, kContextTable, name);
    const std::string type = ConfigValue("DATABASES", name, "DB OPEN", "TYPE", "STANDARD");
    // An alias of another type gets the same answer as a name that is not configured.
    if (strcasecmp(type.c_str(), "STANDARD") != 0) return Fail(kUnknownDatabase, kContextTable, name);
    d->name = name;
    // The cast to unsigned char is needed: toupper is undefined for negative values, which a plain
    // char above 0x7F can be.
    for (char& c : d->name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    d->directory = ConfigValue("DATABASES", name, "DB OPEN", "PATH", "");
    d->defaultDriver = ConfigValue("DATABASES", name, "DB OPEN", "DEFAULT DRIVER", "TAZRA");
  }
  db = Databases().Add(std::move(d));
  if (db == 0) return Fail(kOutOfMemory);
  // Only the first nameless database becomes the session's default. A later one is reached by its
  // handle alone, until the default is closed and the place is free again.
  if (name.empty() && s->defaultDatabase == 0) s->defaultDatabase = db;
  return kOk;
}

Result CloseDatabase(DatabaseHandle& db) {
  Database* d = Databases().Find(db);
  if (!d) return Fail(kInvalidHandle);
  // The handles are gathered first so that no cursor is closed while ForEach still walks the table
  // of cursors.
  std::vector<CursorHandle> cursors;
  Cursors().ForEach([&](CursorHandle h, const Cursor& c) {
    if (c.database == db) cursors.push_back(h);
  });
  for (CursorHandle h : cursors) CloseCursor(h);
  // The session is the one that opened the database, which need not be the current one. Clearing
  // its default keeps DatabaseHandleOf from handing out a closed handle; the next call with an
  // empty name opens a fresh default. This must precede Remove, as d is still read here.
  if (Session* s = Sessions().Find(d->session); s && s->defaultDatabase == db) s->defaultDatabase = 0;
  Databases().Remove(db);
  db = 0;
  return kOk;
}

// An empty name gives the session's default database and opens it when there is none; OpenDatabase
// then stores it, so the next call finds it. A given name is only looked up among the open
// databases and never opened here.
Result DatabaseHandleOf(const std::string& name, DatabaseHandle& db) {
  db = 0;
  Session* s = CurrentSessionObject();
  if (!EngineStarted() || !s) return Fail(kNotStarted);
  if (name.empty()) {
    if (s->defaultDatabase == 0) return OpenDatabase({}, {}, db);
    db = s->defaultDatabase;
    return kOk;
  }
  Databases().ForEach([&](DatabaseHandle h, const Database& d) {
    // Only databases of the current session count. The test of db keeps the first match when the
    // same alias is open more than once.
    if (!db && d.session == CurrentSessionHandle() && strcasecmp(d.name.c_str(), name.c_str()) == 0) db = h;
  });
  return db ? kOk : Fail(kUnknownDatabase, kContextTable, name);
}

// Reads the configuration alone, so the alias need not be open. The type is reported as configured
// and not checked, so an alias that OpenDatabase refuses for its type can still be described.
Result DatabaseDesc(const std::string& name, DatabaseDescRecord& desc) {
  if (!EngineStarted()) return Fail(kNotStarted);
  if (!AliasKnown(name)) return Fail(kUnknownDatabase, kContextTable, name);
  desc = DatabaseDescRecord{};
  desc.name = name;
  for (char& c : desc.name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  desc.type = ConfigValue("DATABASES", name, "DB OPEN", "TYPE", "STANDARD");
  desc.path = ConfigValue("DATABASES", name, "DB OPEN", "PATH", "");
  desc.description = ConfigValue("DATABASES", name, "DB OPEN", "DESCRIPTION", "");
  return kOk;
}

Result DriverDesc(const std::string& driverType, DriverDescRecord& desc) {
  if (!EngineStarted()) return Fail(kNotStarted);
  if (IsCantrix(driverType)) {
    desc = DriverDescRecord{"CANTRIX", ".db tables", 0, "STANDARD", 0};
    return kOk;
  }
  // IsTazra accepts an empty type, so it is refused here by its own test.
  if (driverType.empty() || !IsTazra(driverType)) return Fail(kUnknownTableType, kContextTable, driverType);
  desc = DriverDescRecord{"TAZRA", "DBF tables", 0, "STANDARD", 0};
  return kOk;
}

Result GetDatabaseProp(DatabaseHandle db, uint32_t id, PropValue& value) {
  const Database* d = Databases().Find(db);
  if (!d) return Fail(kInvalidHandle);
  switch (id) {
    case kDatabaseDriverType: value = d->type; return kOk;
    case kDatabaseDefaultDriver: value = d->defaultDriver; return kOk;
    // The explicit int64_t selects the number alternative of the value, which is what callers will
    // look for.
    case kDatabaseDefaultIsolation: value = int64_t{0}; return kOk;
    default: return Fail(kNotSupported);
  }
}

Result SetDatabaseProp(DatabaseHandle db, uint32_t id, const PropValue& value) {
  Database* d = Databases().Find(db);
  if (!d) return Fail(kInvalidHandle);
  switch (id) {
    case kDatabaseDefaultDriver: {
      const std::string* text = std::get_if<std::string>(&value);
      if (!text) return Fail(kInvalidParameter);
      // An empty text passes as TAZRA and is stored empty, as given. A refused name leaves the
      // previous driver in place.
      if (!IsTazra(*text) && strcasecmp(text->c_str(), "CANTRIX") != 0) return Fail(kUnknownTableType);
      d->defaultDriver = *text;
      return kOk;
    }
    // A number is accepted without being stored; a value of any other kind is refused.
    case kDatabaseOpenFlag:
      return std::holds_alternative<int64_t>(value) ? kOk : Fail(kInvalidParameter);
    default:
      return Fail(kNotSupported);
  }
}

// Answers the folder DatabaseFolder works out, not the bare directory member, which is empty after
// SetDirectory was called with null or an empty text.
Result GetDirectory(DatabaseHandle db, std::string& folder) {
  const Database* d = Databases().Find(db);
  if (!d) return Fail(kInvalidHandle);
  folder = DatabaseFolder(*d);
  return kOk;
}

Result SetDirectory(DatabaseHandle db, const std::string* folder) {
  Database* d = Databases().Find(db);
  if (!d) return Fail(kInvalidHandle);
  if (!folder || folder->empty()) {
    d->directory.clear();
    return kOk;
  }
  struct stat st;
  // Checked before the assignment, so a missing folder or a plain file leaves the former directory
  // in force. stat follows symbolic links, so a link to a folder is accepted.
  if (stat(folder->c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return Fail(kPathNotFound, kContextFile, *folder);
  d->directory = *folder;
  return kOk;
}

// The handle is only checked for being open; the answer comes from the TAZRA driver's settings and
// is the same for every database.
Result DatabaseLanguageDriver(DatabaseHandle db, std::string& driverName) {
  if (!Databases().Find(db)) return Fail(kInvalidHandle);
  driverName = ConfigValue("DRIVERS", "TAZRA", "INIT", "LANGDRIVER", "TZWINUS0");
  return kOk;
}

Result OpenDatabaseList(ListHandle& list) {
  return OpenList(
      [](std::vector<ListRecord>& out) {
        out.clear();
        for (const std::string& alias : ConfigNames("DATABASES")) {
          DatabaseDescRecord d;
          // An alias that cannot be described is left out and does not fail the whole list.
          if (DatabaseDesc(alias, d) == kOk) out.push_back(DatabaseListEntry{d.name, d.description, d.type, d.path});
        }
        return kOk;
      },
      list);
}

Result OpenTableList(DatabaseHandle db, const std::string& pattern, bool extended, ListHandle& list) {
  const Database* d = Databases().Find(db);
  if (!d) return Fail(kInvalidHandle);
  const std::string folder = DatabaseFolder(*d);
  // Without a pattern only DBF tables are listed. To see .db tables the caller must give a pattern
  // that matches them, such as "*" or "*.db".
  const std::string wanted = pattern.empty() ? "*.dbf" : pattern;
  // The producer holds its own copies of the folder and pattern, not the Database pointer, because
  // ListRewind may run it after the database was closed. A rewind therefore reads the folder of
  // the first opening even if SetDirectory has changed it since.
  return OpenList(
      [folder, wanted, extended](std::vector<ListRecord>& out) {
        out.clear();
        DIR* dir = opendir(folder.c_str());
        if (!dir) return Fail(kPathNotFound, kContextFile, folder);
        while (dirent* entry = readdir(dir)) {
          const std::string name = entry->d_name;
          const size_t dot = name.find_last_of('.');
          // Tables of both local formats.
          if (dot == std::string::npos ||
              (strcasecmp(name.c_str() + dot, ".dbf") != 0 && strcasecmp(name.c_str() + dot, ".db") != 0)) {
            continue;
          }
          // Case is ignored, so "*.DBF" finds "orders.dbf". The pattern narrows the two extensions
          // accepted above and cannot add others: "*.txt" gives an empty list.
          if (fnmatch(wanted.c_str(), name.c_str(), FNM_CASEFOLD) != 0) continue;
          struct stat st;
          // Leaves out folders that merely carry a table's extension, and files that vanished
          // since readdir named them.
          if (stat((folder + "/" + name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
          out.push_back(TableListEntry{name, extended ? folder : std::string(), static_cast<uint64_t>(st.st_size),
                                       static_cast<int64_t>(st.st_mtime)});
        }
        closedir(dir);
        // By name, case ignored: the folder's own listing order differs
        // from one file system to another.
        std::sort(out.begin(), out.end(), [](const ListRecord& a, const ListRecord& b) {
          const std::string &x = std::get<TableListEntry>(a).name, &y = std::get<TableListEntry>(b).name;
          const int folded = strcasecmp(x.c_str(), y.c_str());
          // Names that differ only in case fall back to a byte comparison, so their order is fixed
          // too: "A.dbf" comes before "a.dbf".
          return folded != 0 ? folded < 0 : x < y;
        });
        return kOk;
      },
      list);
}

Result OpenLanguageDriverList(ListHandle& list) {
  return OpenList(
      [](std::vector<ListRecord>& out) {
        out.clear();
        for (const LanguageDriverDesc& d : LanguageDrivers()) {
          out.push_back(LanguageDriverListEntry{d.name, d.description, d.codePage});
        }
        return kOk;
      },
      list);
}

// An empty driver type lists the DBF levels, since IsTazra accepts it.
Result OpenTableTypeList(const std::string& driverType, ListHandle& list) {
  if (IsCantrix(driverType)) {
    return OpenList(
        [](std::vector<ListRecord>& out) {
          // The numbers stand in the same order as in the DBF rows below: at most 255 fields,
          // names of at most 25 characters, level 7.
          out.assign(1, TableTypeListEntry{"CANTRIX", ".db table", 255, 25, 7});
          return kOk;
        },
        list);
  }
  if (!IsTazra(driverType)) return Fail(kUnknownTableType, kContextTable, driverType);
  return OpenList(
      [](std::vector<ListRecord>& out) {
        out.clear();
        for (int level : {3, 4, 5, 7}) {
          out.push_back(TableTypeListEntry{"TAZRA", "DBF level " + std::to_string(level),
                                           static_cast<uint16_t>(MaxFieldCount(level)),
                                           static_cast<uint16_t>(MaxNameLength(level)), static_cast<uint16_t>(level)});
        }
        return kOk;
      },
      list);
}

namespace {
// The members every row of a type table gives alike.
template <typename Row>
FieldTypeListEntry TypeEntryOf(const Row& t) {
  // Sizes, level and the indexable mark are left to the caller, because the two drivers derive
  // them differently.
  FieldTypeListEntry e;
  e.name = std::string(1, t.letter);
  e.description = t.description;
  e.nativeType = t.nativeType;
  e.logicalType = t.logicalType;
  e.subType = t.subType;
  return e;
}
}  // namespace

Result OpenFieldTypeList(const std::string& driverType, ListHandle& list) {
  if (IsCantrix(driverType)) {
    return OpenList(
        [](std::vector<ListRecord>& out) {
          out.clear();
          for (const CantrixFieldType& t : CantrixFieldTypes()) {
            FieldTypeListEntry e = TypeEntryOf(t);
            // Sizes as callers give them: the leader of blob fields, the text of A and Y.
            const bool sized = t.blob || t.minSize != t.maxSize;
            // A blob's stored size includes its pointer, which is taken off: a minSize of the
            // pointer plus 1 is listed as 1. A type that is no blob and has equal limits has a
            // fixed size, so both units are listed as 0.
            e.minUnits1 = sized ? (t.blob ? t.minSize - kCantrixBlobPointer : t.minSize) : 0;
            e.maxUnits1 = sized ? (t.blob ? t.maxSize - kCantrixBlobPointer : t.maxSize) : 0;
            e.indexable = !t.blob;
            if (t.stored == kCxBcd) e.maxUnits2 = 18;  // the places a working copy's number holds
            e.level = 7;
            out.push_back(std::move(e));
          }
          return kOk;
        },
        list);
  }
  if (!IsTazra(driverType)) return Fail(kUnknownTableType, kContextTable, driverType);
  return OpenList(
      [](std::vector<ListRecord>& out) {
        out.clear();
        // The lock-information field ("_TAZRALOCK") of level-7 tables that
        // are created with the lock option; never made as a field by name.
        FieldTypeListEntry lockInfo;
        lockInfo.name = "_";
        lockInfo.description = "Lock information";
        lockInfo.nativeType = kNativeLockInfo;
        lockInfo.logicalType = kLogicalLockInfo;
        lockInfo.minUnits1 = lockInfo.maxUnits1 = 24;
        lockInfo.creatable = 0;
        lockInfo.level = 7;
        // Added before the loop, so this row comes first in the list.
        out.push_back(std::move(lockInfo));
        for (const DbfFieldType& t : DbfFieldTypes()) {
          FieldTypeListEntry e = TypeEntryOf(t);
          e.minUnits1 = t.minWidth;
          e.maxUnits1 = t.maxWidth;
          e.maxUnits2 = t.maxDecimals;
          e.indexable = t.indexable;
          e.level = t.minLevel;
          out.push_back(std::move(e));
        }
        return kOk;
      },
      list);
}

// The table is resolved once, at opening. The producer keeps only the path, so a rewind looks
// again for the memo and index files but does not test the table itself again.
Result OpenFamilyList(DatabaseHandle db, const std::string& table, ListHandle& list) {
  std::string path;
  bool exists = false;
  if (Result r = ResolveTableName(db, table, "", path, exists)) return r;
  if (!exists) return Fail(kTableNotFound, kContextTable, table);
  return OpenList(
      [path](std::vector<ListRecord>& out) {
        out.clear();
        // For a path without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the
        // whole text is kept.
        auto leaf = [](const std::string& p) { return p.substr(p.find_last_of('/') + 1); };
        out.push_back(FamilyListEntry{leaf(path), 1});
        const std::string memo = FindFileAnyCase(MemoPathOf(path));
        if (!memo.empty()) out.push_back(FamilyListEntry{leaf(memo), 2});
        // Swaps the extension: "/data/orders.dbf" becomes "/data/orders.mdx". FindFileAnyCase then
        // gives the name as spelled on disk, or an empty text when there is no such file, and the
        // row is left out.
        std::string mdx = path.substr(0, path.find_last_of('.')) + ".mdx";
        mdx = FindFileAnyCase(mdx);
        if (!mdx.empty()) out.push_back(FamilyListEntry{leaf(mdx), 8});
        return kOk;
      },
      list);
}

// Gives a valid handle with a count of 0, whose first read answers kEndOfFile for every entry
// type. It must be closed like any other list.
Result OpenEmptyList(ListHandle& list) {
  return OpenList(
      [](std::vector<ListRecord>& out) {
        out.clear();
        return kOk;
      },
      list);
}

// Counts all rows of the snapshot, not those still unread.
Result ListCount(ListHandle handle, uint32_t& count) {
  ListCursor* list = Lists().Find(handle);
  if (!list) return Fail(kInvalidHandle);
  count = static_cast<uint32_t>(list->records.size());
  return kOk;
}

// The overload chosen by the entry's type decides which kind of row is expected; it must be the
// kind the list was opened for.
Result ListRead(ListHandle list, DatabaseListEntry& entry) { return ReadAs(list, entry); }
Result ListRead(ListHandle list, TableListEntry& entry) { return ReadAs(list, entry); }
Result ListRead(ListHandle list, LanguageDriverListEntry& entry) { return ReadAs(list, entry); }
Result ListRead(ListHandle list, TableTypeListEntry& entry) { return ReadAs(list, entry); }
Result ListRead(ListHandle list, FieldTypeListEntry& entry) { return ReadAs(list, entry); }
Result ListRead(ListHandle list, FamilyListEntry& entry) { return ReadAs(list, entry); }

Result ListRewind(ListHandle handle) {
  ListCursor* list = Lists().Find(handle);
  if (!list) return Fail(kInvalidHandle);
  list->next = 0;
  // The same vector is filled again, so every producer has to clear or assign it first; one that
  // only appended would double the rows. If the producer fails, its error is answered and the list
  // stays open.
  return list->produce(list->records);
}

Result ListClose(ListHandle& handle) {
  if (!Lists().Remove(handle)) return Fail(kInvalidHandle);
  handle = 0;
  return kOk;
}

// Checks the characters and gives the name in the form the driver takes. Kind 1 allows dots and an
// extension, kind 2 reports errors against a field. A name that is too long for TAZRA is
// shortened, not refused, so the caller must go on with the legal form.
Result ValidateName(const std::string& name, const std::string& driverType, int kind, std::string& legal) {
  legal.clear();
  if (name.empty()) return Fail(kInvalidName, kContextTable, name);
  const bool tazra = IsTazra(driverType);
  for (char c : name) {
    const unsigned char u = static_cast<unsigned char>(c);
    // Bytes from 0x80 up pass unchecked, which admits letters beyond ASCII in any encoding.
    const bool ok = std::isalnum(u) || c == '_' || (kind == 1 && c == '.') || u >= 0x80;
    if (!ok) return Fail(kInvalidName, kind == 2 ? kContextField : kContextTable, name);
  }
  size_t limit = name.size();
  if (tazra) {
    const size_t dot = kind == 1 ? name.find('.') : std::string::npos;
    const size_t stem = dot == std::string::npos ? name.size() : dot;
    // For kind 1 only the part before the first dot is cut, to 8 bytes: "customers.dbf" becomes
    // "CUSTOMER.DBF". Other kinds are cut to 10 bytes: "description" becomes "DESCRIPTIO".
    limit = kind == 1 ? std::min<size_t>(stem, 8) : std::min<size_t>(name.size(), 10);
    legal = name.substr(0, limit);
    if (dot != std::string::npos) legal += name.substr(dot);
  } else {
    legal = name;
  }
  for (char& c : legal) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return kOk;
}

// The unnamed argument has no effect. The transaction is opened first because CantrixLevelBegun
// needs its handle to tie the working copies of .db tables to the same level.
Result BeginTransaction(DatabaseHandle db, uint16_t, TransactionHandle& transaction) {
  transaction = 0;
  if (!Databases().Find(db)) return Fail(kInvalidHandle);
  if (Result r = OpenTransaction(db, transaction)) return r;
  CantrixLevelBegun(db, transaction);
  return kOk;
}

// Ends a level in a fixed order: index changes, the transaction's files, the working copies, then
// the locks. A rollback skips the index flush. When that flush fails, nothing after it runs, so
// the locks stay held with the level and the caller can still roll back.
Result EndTransaction(TransactionHandle transaction, bool commit) {
  // A commit whose index pages cannot be written (a full disk) fails and
  // leaves the level open: what it wrote can still be taken back.
  if (commit) {
    if (Result r = FlushIndexChangesForCommit()) return r;
  }
  Result r = CloseTransaction(transaction, commit);
  // The level is gone even when its files could not all be taken back: so
  // are the working copies' records of it (a level that is not the
  // innermost stays, for both).
  if (Result copies = CantrixLevelEnded(transaction, commit); copies && r == kOk) r = copies;
  // Comes last, so the transaction's locks still hold while files and working copies are being
  // settled. It also runs when one of those steps failed.
  ReleaseTransactionLocks();
  return r;
}

// Works from the table's file and needs no cursor. The name is resolved as a TAZRA table.
Result GetTableRights(DatabaseHandle db, const std::string& table, TableRights& rights) {
  std::string path;
  bool exists = false;
  if (Result r = ResolveTableName(db, table, "TAZRA", path, exists)) return r;
  if (!exists) return Fail(kTableNotFound, kContextTable, table);
  return ReadProtectedRights(path, rights);
}

Result GetCursorSecurity(CursorHandle cursor, TableRights& rights, uint16_t& level) {
  const Cursor* c = FindCursor(cursor);
  if (!c) return Fail(kInvalidHandle);
  // A cursor without a protected copy is an ordinary case, answered without Fail; rights and level
  // are then left untouched.
  if (!c->protectedCopy) return kNoSuchObject;
  rights = c->protectedCopy->rights;
  level = c->protectedCopy->level;
  return kOk;
}

// Resolves the name just as GetTableRights does, so both work on the same file. The table must
// already exist.
Result SetTableRights(DatabaseHandle db, const std::string& table, const TableRights& rights) {
  std::string path;
  bool exists = false;
  if (Result r = ResolveTableName(db, table, "TAZRA", path, exists)) return r;
  if (!exists) return Fail(kTableNotFound, kContextTable, table);
  return ProtectTableFiles(path, rights);
}

}  // namespace vorn::vxe
