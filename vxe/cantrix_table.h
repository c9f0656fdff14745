// Tables of the second local format (.db with its .MB) behind the engine's
// cursor calls. A cursor on such a table works on a private working copy: the
// records are read into a DBF table in a folder of the cursor's own, every
// cursor call runs on it, and closing a writable cursor whose copy changed
// writes the .db (and .MB, and its index files) anew under temporary names
// and swaps them in once every one is written (a failure on the way leaves
// the table as it was, and the close answers it). The
// .db is share- or write-locked for as long as the cursor is open, as DBF
// tables are; one writable cursor at a time has it (a second writable open
// is refused, readers open it beside it). Used by the cursor unit (open,
// close, properties) and the table operations (create, delete, copy into a
// new table).
#pragma once
#include <memory>
#include <string>
#include "vxe/cantrix_format.h"
#include "vxe/cantrix_index.h"
#include "vxe/types.h"

namespace vorn::vxe {

struct Cursor;

struct CantrixCopy {
  std::string dbPath;    // the .db as found
  std::string blobPath;  // its .MB (empty when it has no blob fields)
  std::string folder;    // the working copy's folder
  std::string copyPath;  // the working copy (.dbf)
  CantrixLayout layout;  // as read; kept for the rewrite
  int lockFd = -1;       // holds the open-mode lock on the .db
  // Which locks lockFd holds (none on the open mode while this process
  // holds the table's persistent lock), taken again on each new .db that
  // takes the table's name while the copy lives.
  bool openModeLocked = false, openModeExclusive = false, writerLocked = false;
  // Earlier files of the table a transaction may yet put back, still
  // locked by the copy (each goes once nothing names it any more).
  std::vector<int> earlierLockFds;
  uint64_t digest = 0;   // of the copy as loaded
  // A close that cannot write the copy back keeps it aside for the user;
  // a statement's writer does not: its failure fails the statement, which
  // then changed nothing, and the copy goes.
  bool keepUnsaved = true;
  // The table's indexes: as read at open, then as the cursor left them
  // (taken at close); a change of them alone also writes the table anew.
  std::vector<CantrixIndexDef> indexes;
  bool indexesChanged = false;
  // The working copy as each open transaction level found it, kept at the
  // level's first change to it (the level's handle, a folder inside
  // `folder` with copies of its files, shared by the levels that first
  // changed it at once): a rollback puts it back, a commit lets it go.
  std::vector<std::pair<uint32_t, std::string>> snapshots;
  uint64_t keptAt = 0;  // TransactionsVersion when last kept for all levels
  // The levels open when the table opened inside them, and which .db file it
  // read then: a rollback of one of them that puts back an earlier .db reads
  // the copy again; one that takes away the table leaves it gone.
  std::vector<uint32_t> openedInside;
  uint64_t dbIdentity = 0;
  bool tableGone = false;
  std::vector<ValidityCheck> checks;  // from the .val file
  std::vector<IntegrityRule> rules;   // the same
  ~CantrixCopy();
};

// The companion blob file of a .db path (by the name's case).
std::string BlobPathOf(const std::string& dbPath);
// Opens the .db at `path` (already resolved) as a cursor.
Result OpenCantrixTable(DatabaseHandle db, const OpenTableArgs& args, const std::string& path, CursorHandle& handle);
// A .db open in a work area changes only its working copy until it closes:
// so that its changes take part in a transaction of its database, each
// level keeps the working copies as they were when it began (or when the
// table opened inside it), taken before the level's first change to each;
// rollback writes them back under the cursors, commit drops them. Called
// by BeginTransaction and EndTransaction.
void CantrixLevelBegun(DatabaseHandle db, uint32_t level);
// Whether a program's transaction of the database is open (a statement's
// own level is not one).
bool ProgramLevelsOpen(DatabaseHandle db);
// Whether a table at `path` lies outside what an open program transaction
// of the database takes back (the files of the database's folder; the
// engine's working folders go back through the tables they stand for):
// such a table is not made, dropped, renamed or rewritten while it is open.
bool OutsideProgramTransaction(DatabaseHandle db, const std::string& path);
Result CantrixLevelEnded(uint32_t level, bool commit);
// Before a change to a working copy (the cursor unit, with the copy's
// appends and header on the disk): whether an open level of its database
// keeps no copy of it yet (cheap while the levels stay as they are), and
// the copy kept for those levels; a failure refuses the change.
bool CantrixCopyUnkept(const CantrixCopy& copy, DatabaseHandle db);
Result KeepCantrixCopy(CantrixCopy& copy, DatabaseHandle db);
// After the cursor's working copy is closed: writes it back when it changed.
Result SaveCantrixCopy(DatabaseHandle db, const CantrixCopy& copy);
// A working copy whose changes could not be written back when its cursor
// closed (the .db's folder may not be written, the disk is full) stays, as
// a DBF named after the .db in the copy's folder, for the caller to report.
void KeepUnsavedCopy(CantrixCopy& copy);
// A new empty .db (and .MB when a blob field is asked for) at `path`.
Result CreateCantrixTable(const TableDesc& table, const std::string& path, bool overwrite);
// Writes the records of a DBF table (deleted ones left out) as the .db at
// `path`, its fields turned into the format's own types; with
// `convertMemos` the DBF memos go through the blob transform into the
// format's memos (false when they came from a .db in the first place).
// `formerFields`, when the DBF was copied out of .db tables, are its
// fields there, in the DBF's order (type 0: none): each comes back with its
// own type (a short, money, a time, BCD ...) rather than the DBF's.
Result WriteCantrixFromDbf(DatabaseHandle db, const std::string& dbfPath, const std::string& path,
                           bool convertMemos = true, const std::vector<CantrixField>& formerFields = {});
// A rebuilt table: the records of the DBF at `dbfPath` (its fields in the
// order of `layout`'s, under any names) written as the .db at `path` with
// `layout`'s fields and table name, the indexes of `indexes` that fit it,
// the validity checks `checks` and the integrity rules `rules`.
Result WriteRebuiltCantrix(DatabaseHandle db, const std::string& dbfPath, const std::string& path,
                           const CantrixLayout& layout, const std::vector<CantrixIndexDef>& indexes,
                           const std::vector<ValidityCheck>& checks, const std::vector<IntegrityRule>& rules);
// The format's field for a descriptor (the format's native types, DBF
// native types or logical types), and the working copy's field for one.
Result CantrixFieldFor(const FieldDesc& d, CantrixField& f);
Result WorkingCopyFieldFor(const CantrixField& f, const std::string& name, FieldDesc& d);
// Removes a .db and its companions.
Result DeleteCantrixTable(const std::string& path);
// The format's native type code of a cursor's field (0 when not a .db cursor).
uint16_t CantrixNativeTypeOf(const Cursor& c, size_t field);
// The logical type a .db field shows in place of its working copy's where the
// copy keeps it in a field of another kind (a time of day held as a long
// integer of milliseconds is still a time); 0 where the copy's own type stands.
uint16_t CantrixLogicalTypeOf(const Cursor& c, size_t field);
// A fresh folder for working copies and conversions (removed by the caller).
Result MakeCantrixFolder(std::string& folder);

}  // namespace vorn::vxe
