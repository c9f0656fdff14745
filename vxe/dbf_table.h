// The cursor object behind a cursor handle, and the helpers the cursor and
// table-operation units share: name resolution, opening and checking a DBF
// file, writing its header. Not for callers outside vxe/.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>
#include "vxe/append_window.h"
#include "vxe/cached_updates.h"
#include "vxe/cursor.h"
#include "vxe/dbf_format.h"
#include "vxe/dbt_memo.h"
#include "vxe/journal.h"
#include "vxe/filter_chain.h"
#include "vxe/handle_table.h"
#include "vxe/langdriver.h"
#include "vxe/layers.h"
#include "vxe/result_codes.h"

namespace vorn::vxe {

struct CursorIndexState;
struct CantrixCopy;
struct ProtectedCopy;

struct BlobState {
  bool writable = false;
  bool dirty = false;
  std::string data;
};

// A record as a cached-updates layer holds it: its bytes (deletion byte
// first) and the memo contents written to it since it was cached.
struct CachedRecord {
  std::vector<uint8_t> bytes;
  std::map<uint16_t, std::string> blobs;
  bool rewritten = false;        // bytes differ from the table's record
  bool deleted = false;
  bool deletedInTable = false;   // the table's record was deleted already
};

// What a cached-updates layer (cached_updates.cpp) holds, as every read of
// its cursor sees it: moves, filters and index orders meet the cached
// version of a changed record in place of the table's, and the new records
// after the table's last, numbered from kCachedRecordBase on in the order
// made (kCachedRecordBase, numbers no table reaches, so that a bookmark of a
// new record stays valid). While the layer writes the cache through, reads
// see the table.
struct CachedView {
  std::map<uint32_t, CachedRecord> changed;
  std::vector<CachedRecord> added;
  bool writing = false;
  uint64_t version = 0;  // raised by every change (index orders follow it)
  // The records changed since the cache was last emptied or written through,
  // in the order of the changes (new records by their numbers), and the
  // version of that emptying: an index order made since then catches up by
  // these instead of being made again.
  std::vector<uint32_t> log;
  uint64_t logStart = 0;
};

// Calls into the engine on any cursor, counted (Cursor::entries).
extern uint64_t CursorEntries;

struct Cursor {
  SessionHandle session = 0;
  DatabaseHandle database = 0;
  std::string path;      // the .dbf as found on disk
  std::string memoPath;  // empty when the table has no memo fields
  std::string name;      // as the caller gave it
  int fd = -1;
  bool readOnly = false;
  bool exclusive = false;
  DbfLayout layout;
  bool memoLevel3 = false;
  bool autoIncrement = false;  // a "+" field: its counter lives in the header
  MemoFile memo;
  const LanguageDriverDesc* driver = nullptr;
  uint32_t translateMode = kTranslateLogical;
  bool showDeleted = true;
  // How a server table's UPDATE finds its row (0 key, 1 every field, 2 the
  // changed fields); kept for the data layer, a local table finds its row
  // by number.
  uint8_t updateMode = 0;
  enum class Where { kBeforeFirst, kOn, kAfterLast } where = Where::kBeforeFirst;
  uint32_t recordNo = 0;
  // Read-ahead: records [cacheFirst, cacheFirst + cacheCount) as read.
  std::vector<uint8_t> cache;
  uint32_t cacheFirst = 0, cacheCount = 0;
  // The file's count of record writes in this process, and its value when
  // the read-ahead was filled: a write through another cursor of the file
  // (an SQL statement, a second work area) makes the read-ahead stale.
  std::shared_ptr<uint64_t> fileChanges;
  uint64_t cacheChanges = 0;
  // Calls made on the cursor, and the call that filled the read-ahead: on a
  // shared table other processes write too, so each call reads afresh.
  uint64_t calls = 0, cacheCall = 0;
  // The number of the cursor's latest call into the engine (its index calls
  // too), from one count of all cursors' calls: a shared index's change
  // counter is read once in each call (EnsureLoaded), not at every use of
  // the tag within it.
  uint64_t entries = 0;
  std::set<uint32_t> recordLocks;
  // Records a transaction changed: locked until it ends, so that no other
  // cursor overwrites what a rollback may still take back (the value: the
  // lock is the program's too, and stays after the transaction).
  std::map<uint32_t, bool> transactionLocks;
  // Records in recordLocks whose lock another cursor of this process holds
  // for the open transaction (it changed them): a statement's writer and
  // the process's other cursors of the table share what its transaction
  // keeps locked, so a change by SQL and then by a command of the same
  // transaction do not refuse each other (two cursors of commands still
  // do, as two processes would).
  std::set<uint32_t> borrowedLocks;
  bool statementWriter = false;  // the writing cursor of local SQL statements
  // Whether a transaction covers the table, as found while the open levels
  // were at `coveredVersion` (see TransactionsVersion), and its name there.
  uint64_t coveredVersion = 0;
  bool covered = false;
  std::string journalPath;
  // The stretch of the table whose before-images the levels hold, as found
  // at `journaledVersion`: rewrites inside it go to the journal no more.
  SavedStretch journaled;
  uint64_t journaledVersion = 0;
  uint16_t tableLocks = 0;
  bool writerMark = false;  // read lock on the table-lock region while record locks are held
  // The table lock a local SQL statement's writer holds from its first
  // change until it closes (HoldTableForStatement): no one else writes the
  // table meanwhile, so the writer locks no record and reads nothing afresh.
  bool statementHold = false;
  bool headerDirty = false;
  // The record count this cursor last wrote to the header (exclusive
  // cursors publish it at flush points, before the keys that name records).
  uint32_t publishedCount = 0xFFFFFFFFu;
  std::map<uint16_t, BlobState> blobs;
  std::vector<uint8_t> scratch;  // the record being appended
  AppendWindow window;           // exclusive cursors append through it
  FilterChain filters;
  CursorHandle self = 0;
  CursorHandle top = 0;     // the top of the cursor's layer stack (0: no layers)
  CursorHandle origin = 0;  // a clone's cursor: the record count follows it
  // Open indexes and the controlling order (index unit); `ordered` while an
  // index controls the moves.
  std::shared_ptr<CursorIndexState> indexes;
  bool ordered = false;
  // While set, this cursor's writes keep only distinct tags up to date;
  // the rest are rebuilt when the upkeep resumes (DeferIndexUpkeep).
  bool keysDeferred = false;
  // A canned SQL answer: read-only, numbered by sequence, and its file (and
  // the folder made for it) removed when the cursor closes.
  bool cannedAnswer = false;
  bool sqlResult = false;
  // A statement's scan: reads ahead across calls, not afresh in each, while
  // the statement runs (StartStatementScan). Its shared indexes are read
  // afresh at each start of the scan, not in each call: `scanEntry` numbers
  // the start as `entries` numbers a call.
  bool scanAhead = false;
  uint64_t scanEntry = 0;
  // What lives as long as the cursor (a live answer's record set).
  std::shared_ptr<void> attached;
  // A test every record written through this cursor must pass before it is
  // written (a constrained live answer's condition); its refusal is the
  // write's answer.
  std::function<Result(CursorHandle, uint8_t*)> writeCheck;
  // A cursor on a .db table: its working copy (this cursor's file), written
  // back at close; `cantrixShared` when the .db was opened shared.
  std::shared_ptr<CantrixCopy> cantrix;
  bool cantrixShared = false;
  // The rows of a .db cursor's working copy marked deleted, in order (its
  // count leaves them out, its sequence numbers pass over them): read from
  // the copy once, then kept as this cursor (its copy's only writer) writes
  // records; a rewrite of the copy drops them.
  std::vector<uint32_t> deletedList;
  bool deletedListKnown = false;
  // A cursor on a protected table: its decrypted working copy (this cursor's
  // file), sealed back at close.
  std::shared_ptr<ProtectedCopy> protectedCopy;
  // Set while a .db table is copied into a DBF table: its memos take the
  // DBF's kind through the blob transform.
  bool blobsToDbfKinds = false;
  // The holder of the record LendNext lent last (null: none).
  LentRecord* lentTo = nullptr;
  // The cache of a cached-updates layer on the cursor (null: none); owned by the layer.
  CachedView* cached = nullptr;
  // Raised while a long operation on the cursor waits for the program's
  // answer to a progress report (progress.h).
  int busy = 0;
  // Whether nothing the cursor is set up with keeps a step in natural order
  // from being a plain one in its read-ahead: no active filter, no order,
  // no cached updates, no clone, and no other process that may write the
  // file between calls (exclusive, held for a statement, a working copy or
  // an answer of its own, or a statement's scan). A scan then tests this
  // one flag instead of each of them. UpdatePlainScan keeps it, called
  // wherever any of those changes.
  bool plainScan = false;
  ~Cursor();
};

// What plainScan summarises, as the cursor stands now.
bool PlainScanNow(const Cursor& c);
// Sets plainScan from what it summarises: called after every change of the
// filters' activity, the order, the cached updates, the clone's origin, the
// exclusive use, the statement's hold, the working copies, the canned answer
// and the statement's scan.
inline void UpdatePlainScan(Cursor& c) { c.plainScan = PlainScanNow(c); }

using CursorTable = HandleTable<Cursor, HandleKind::kCursor>;
CursorTable& Cursors();

// The file a table name stands for on a database: the folder joined, ".dbf"
// added when there is no extension, the type checked ("TAZRA" only), and an
// existing file of another case found. `exists` tells whether it is there.
// With `cantrix` given, a .db name (or the type "CANTRIX") resolves too and
// sets it; without, such a name is kUnknownTableType.
Result ResolveTableName(DatabaseHandle db, const std::string& name, const std::string& driverType,
                        std::string& path, bool& exists, bool* cantrix = nullptr);
// kTableInUse while another cursor (of any process) has the file open.
Result CheckNotInUse(const std::string& path);
// Whether a cursor of this process has the table (its .dbf or .db) open,
// and whether one of them exclusively: the open that failed for a table "in
// use" is then refused by the program itself, not by another.
bool TableOpenInThisProcess(const std::string& path, bool& exclusive);
// The memo companion of a table path, by the path's own case.
std::string MemoPathOf(const std::string& tablePath);
// Finds `path` or a file of the same name in another case; answers the name found or empty.
std::string FindFileAnyCase(const std::string& path);
// What a table left by a killed writer needs: the count on disk raised to the
// completed appends, and the file cut after the end mark (0: leave it).
struct TableRepair {
  bool countRaised = false;
  uint64_t cutAt = 0;
};
// Reads and checks the header of an open DBF file (record count clamped to the
// whole records the file holds, or raised to completed appends past a stale count).
Result LoadLayout(int fd, DbfLayout& layout, TableRepair* repair = nullptr);
// An exclusive cursor's record count written to the table header when it
// changed since (before index keys that name its new records are written).
Result PublishRecordCount(Cursor& c);
// Makes a table (fields only, no tags) that lives in a private folder of
// its own as long as a cursor on it (a canned SQL answer): as CreateTable
// makes one, without waiting for its bytes to reach the disk, as nothing
// is left of it after a crash anyway.
Result CreateScratchTable(DatabaseHandle db, const TableDesc& table);
// A change is about to reach the cursor's table (a record, its header, a
// rewrite): a .db working copy is kept first for the open transaction
// levels of its database that have no copy of it yet.
Result BeforeTableChange(Cursor& c);
// Ends the cursor's mapped appends: the file is cut after the end mark.
// Called before the header is written at close and before whole-file rewrites.
Result FinishAppends(Cursor& c);
// Record n (1..count) through the cursor's read-ahead.
Result ReadRecordBytes(Cursor& c, uint32_t n, const uint8_t*& bytes);
// A local SQL statement starts (or starts again) its scan of a shared
// table: what was read ahead before goes, and from now on the cursor reads
// ahead across calls (as a scan within one call does) instead of reading
// each record afresh. A record another process changes while the statement
// runs may be read as it was or as it is, as in any scan that takes no locks;
// the writes of this process's cursors are always seen.
void StartStatementScan(Cursor& c);
// The records after the current one that a statement's scan may pass over
// in place, each step to them a plain one: `count` records of `size` bytes
// from record `first` on, as the read-ahead holds them (count 0 when the
// next step is no plain one). A deleted record is to be passed over when
// `hideDeleted`. The run holds until the cursor moves another way or its
// read-ahead is filled again.
struct StatementRun {
  const uint8_t* bytes = nullptr;
  uint32_t first = 0, count = 0;
  uint16_t size = 0;
  bool hideDeleted = true;
};
StatementRun StatementScanRun(const Cursor& c);
// The scan stands on record n, whose bytes are `bytes`, as a step there
// leaves it: the record copied into the buffer and its properties filled
// (each when given).
void StatementScanArrive(Cursor& c, uint32_t n, const uint8_t* bytes, uint8_t* buffer, RecordProps* props);
// A shared cursor's record count raised to what others appended since.
void RefreshRecordCount(Cursor& c);
// Tables a read of this process found damaged (a memo pointer outside the
// memo file, a memo block that is not one): a pack, an emptying or any
// other rewrite of the whole file refuses them for the rest of the session,
// as it would write the damage into every record it keeps.
void NoteTableDamaged(const std::string& path);
bool TableDamageSeen(const std::string& path);
// A statement's writer on a shared DBF table takes the table lock once for
// the rest of its life, when no other cursor (of any process) writes the
// table or holds its lock; true when it holds it. A table with a lock
// information field is never held this way, as a record lock writes who
// holds it into each record. Other writers meet the table lock until the
// writer closes.
bool HoldTableForStatement(Cursor& c);
// Whether record n is hidden (deleted while deleted records are hidden).
bool RecordHiddenAt(Cursor& c, uint32_t n, Result& error);
// Stands on record n and reads it as asked.
Result ArriveAt(Cursor& c, uint32_t n, bool lock, uint8_t* buffer, RecordProps* props);
// After a file of cursors was written back behind them (a rollback): they
// read it afresh and make their index keys again; `writtenBack` false: an
// index others write too, left as it was, whose keys are to be made again.
void ReloadRestoredFile(const std::string& path, bool writtenBack);
// Gives up the record locks that transactions held, on every cursor whose
// table no transaction covers any more (called when a transaction ends).
void ReleaseTransactionLocks();
// A cursor its owner is done with whose records a transaction still keeps
// locked (a statement's writer inside a program's transaction) stays open,
// holding them, until no transaction covers its table; `key` names it for
// TakeParkedCursor, which hands it back to the next writer of that table
// in the same database (0: none waits).
void ParkCursor(CursorHandle cursor, const std::string& key);
CursorHandle TakeParkedCursor(DatabaseHandle db, const std::string& key);
// A lent record copied to its holder before the read-ahead's bytes change.
void ReleaseLentRecord(Cursor& c);
// Destroys the layers stacked on a cursor (it is closing).
void DropCursorLayers(Cursor& c);
// The cursor a handle reaches: the engine cursor below a layer. Each record
// written asks for the cursor under the same layer several times: the last
// answer holds while no engine object comes or goes (the handle tables serve
// one thread, and so does this).
struct KnownLayerCursor {
  CursorHandle handle = 0;
  uint32_t changes = 0;
  Cursor* cursor = nullptr;
};
inline KnownLayerCursor knownLayerCursor;
Cursor* FindCursorAfresh(CursorHandle h);
inline Cursor* FindCursor(CursorHandle h) {
  if (IsLayerHandle(h) && h == knownLayerCursor.handle && handleTableChanges == knownLayerCursor.changes)
    return knownLayerCursor.cursor;
  return FindCursorAfresh(h);
}
// kBusy while a long operation on the cursor waits for the program's answer
// to a progress report: its writes, closing and whole-table operations wait.
Result RefuseWhileBusy(const Cursor& c);
// The cache the cursor's reads see (null while there is none or it is being written).
inline const CachedView* ActiveView(const Cursor& c) { return c.cached && !c.cached->writing ? c.cached : nullptr; }
// The cached record a number stands for (null: the table's record stands).
const CachedRecord* CachedRecordAt(const Cursor& c, uint32_t n);
// Whether n is a new record of the cache (not yet in the table).
inline bool IsCachedNewRecord(uint32_t n) { return n >= kCachedRecordBase; }
// Record n as the table holds it, whatever a cache holds.
Result TableRecordBytes(Cursor& c, uint32_t n, const uint8_t*& bytes);
// The memo of the current record written since it was cached (false when
// the table's memo stands).
bool CachedBlobOf(Cursor& c, uint16_t field, std::string& data);
// Hands a call made through a layer handle to that layer.
template <typename F>
Result Through(CursorHandle h, F&& call) {
  CursorLayer* layer = FindLayer(h);
  return layer ? call(*layer) : Fail(kInvalidHandle);
}
// The production index of a table path: its stem with ".mdx" (".MDX" when
// the table's memo name is upper case).
std::string ProductionIndexPathOf(const std::string& tablePath);
// An index file's header names its table (offset 4, 16 bytes, the stem in
// upper case): a copied or renamed index names its new table.
Result NameIndexTable(const std::string& indexPath, const std::string& tablePath);
// Turns a caller's field descriptor (native or logical type) into a DBF field
// of a table of `level`, checking type, width, decimals and name.
Result MakeDbfField(const FieldDesc& desc, int level, DbfField& field);
// A DBF field descriptor as a table of an older level has it: binary and
// OLE fields become memos below level 5, floats numbers below level 4; the
// level-7 kinds become numbers wide enough for their values (a double with
// four decimals) and a time stamp its date; the name is cut to the level's
// length.
void FitFieldToLevel(FieldDesc& f, int level);
// A new file takes the place of `target` (the temporary file goes on failure).
Result SwapIn(const std::string& temp, const std::string& target);
// The same for a new table that owns no memo file: a memo file `memo` (any
// case) left by a table it replaced goes with the old table, so that a later
// table of the name never reads its blocks.
Result SwapInAlone(const std::string& temp, const std::string& target, const std::string& memo);
// A new table and its new memo file replace the old pair together: the old
// memo waits under a reserved name until the table is in place and comes back
// when a rename fails, so a table never meets a memo file that is not its own.
Result SwapInPair(const std::string& tableTemp, const std::string& table, const std::string& memoTemp,
                  const std::string& memo);
// Writes the 32-byte prefix.
bool WritePrefix(int fd, const DbfLayout& layout);
// Stamps the layout's last-update bytes with today's date.
void StampToday(DbfLayout& layout);

}  // namespace vorn::vxe
