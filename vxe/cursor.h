// Cursors on DBF tables: open and close (shared or exclusive), properties and
// field descriptors, moves and lazy reads, record buffers and field values,
// writes, bookmarks, counts, record and table locks across processes, and
// memo/blob access. Record buffers are CursorProps::recordSize bytes: the
// record as stored (deletion byte first). Called by the data layer's cursor
// and table-driver objects.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>
#include "vxe/field_properties.h"
#include "vxe/types.h"

namespace vorn::vxe {

// Cursor property ids.
constexpr uint32_t kCursorFileName = 0x50004;       // text, get
constexpr uint32_t kCursorTranslateMode = 0x50005;  // number, get and set (0 or 2)
constexpr uint32_t kCursorLastUpdate = 0x50008;     // EngineTimeStamp ms as double, get
constexpr uint32_t kCursorShowDeleted = 0x50009;    // number, get and set
constexpr uint32_t kCursorLanguageDriver = 0x5000A; // text, get
constexpr uint32_t kCursorPackNow = 0x2050002;      // set: pack the table (exclusive)
constexpr uint32_t kCursorNextAutoInc = 0xFF050003; // number, get and set (level 7 with a "+" field)
constexpr uint32_t kCursorStoredRecordSize = 0xFF050004;  // number, get: a record's size in the table's own file
constexpr uint32_t kCursorUpdateMode = 0x4050000;   // number 0-2, get and set

Result OpenTable(DatabaseHandle db, const OpenTableArgs& args, CursorHandle& cursor);
// Writes what is pending, releases the locks and sets `cursor` to 0.
Result CloseCursor(CursorHandle& cursor);
// The tables whose changes a close could not write back (a .db table),
// each as the .db it belongs to and the DBF that holds its records now.
// Whatever closed the cursor (its owner, a statement's end, the close of
// its database or session, the engine's end), each goes at once to the
// hook the layer above set to report it; without a hook it waits to be
// taken once by TakeUnsavedCopies.
struct UnsavedCopy {
  std::string table, keptAs;
};
using UnsavedCopyHook = void (*)(const UnsavedCopy& copy);
void SetUnsavedCopyHook(UnsavedCopyHook hook);
std::vector<UnsavedCopy> TakeUnsavedCopies();

Result GetCursorProps(CursorHandle cursor, CursorProps& props);
Result GetCursorProp(CursorHandle cursor, uint32_t id, PropValue& value);
Result SetCursorProp(CursorHandle cursor, uint32_t id, const PropValue& value);
Result GetFieldDescs(CursorHandle cursor, std::vector<FieldDesc>& fields);
Result CursorNames(CursorHandle cursor, std::string& databaseName, std::string& driverType);
// The 32-byte header as on disk. PutHeader changes only the reserved and
// multi-user bytes (12-27, 30-31); the rest describes the file and stays.
Result GetHeader(CursorHandle cursor, std::array<uint8_t, 32>& header);
Result PutHeader(CursorHandle cursor, const std::array<uint8_t, 32>& header);
Result IncrementChangeCounter(CursorHandle cursor);

// Moves. A null buffer only positions the cursor. kBeginOfFile/kEndOfFile
// when the move leaves the table; a lock request that conflicts answers
// kRecordLocked or kTableLocked with the cursor on the record.
Result SetToBegin(CursorHandle cursor);
Result SetToEnd(CursorHandle cursor);
Result GetNext(CursorHandle cursor, bool lock, uint8_t* buffer, RecordProps* props);
// A scan's step without the handle's lookup and without a copy. The pin
// holds the cursor its handle resolved to while no cursor has closed since.
// The record is lent: the holder's `record` points into the cursor's
// read-ahead (`lent` set) until the engine would overwrite or free those
// bytes; then it first copies them into the holder's `own` buffer (at least
// the record size) and clears `lent`, so the holder always reads the record
// as it was read. A cursor lends to one holder at a time. Where nothing can
// be lent (a layer handle), `own` is read as GetNext reads it; a null `own`
// only positions. A holder that goes away or changes its buffer first calls
// EndLending.
struct ScanPin {
  CursorHandle handle = 0;
  void* cursor = nullptr;
  uint64_t closes = 0;
};
struct LentRecord {
  const uint8_t* record = nullptr;
  uint8_t* own = nullptr;
  bool lent = false;
};
extern uint64_t CursorsClosed;
Result LendNext(ScanPin& pin, CursorHandle cursor, uint8_t* own, LentRecord& holder, RecordProps* props);
// LendNext's usual step alone: the next record lent to `holder` (whose
// `own` buffer is given) and its properties filled, when the step is a
// plain one in the read-ahead of the pinned cursor and the cursor already
// lends to this holder; false, and nothing done, otherwise (LendNext then
// takes it).
bool LendPlainNext(ScanPin& pin, CursorHandle cursor, uint8_t* own, LentRecord& holder, RecordProps& props);
// LendNext without its usual step, for a caller that tried LendPlainNext
// already.
Result LendNextOtherwise(ScanPin& pin, CursorHandle cursor, uint8_t* own, LentRecord& holder, RecordProps* props);
void EndLending(CursorHandle cursor, LentRecord& holder);
Result GetPrior(CursorHandle cursor, bool lock, uint8_t* buffer, RecordProps* props);
Result GetRelative(CursorHandle cursor, int32_t distance, bool lock, uint8_t* buffer, RecordProps* props);
Result GetCurrent(CursorHandle cursor, bool lock, uint8_t* buffer, RecordProps* props);
Result SetToRecordNo(CursorHandle cursor, uint32_t recordNo);
Result SetToSeqNo(CursorHandle cursor, uint32_t seqNo);
// The sequence number of the record at a physical number (the same number
// but on a .db table, whose records go by sequence).
uint32_t SeqNoOfRecord(CursorHandle cursor, uint32_t recordNo);
Result GetBookmark(CursorHandle cursor, Bookmark& bookmark);
Result SetToBookmark(CursorHandle cursor, const Bookmark& bookmark);
// order: -1, 0 (equal) or 1.
Result CompareBookmarks(CursorHandle cursor, const Bookmark& a, const Bookmark& b, int& order);
// ExactCount counts the visible records; QuickCount is the header's count.
Result ExactCount(CursorHandle cursor, uint32_t& count);
Result QuickCount(CursorHandle cursor, uint32_t& count);
// Drops cached records and re-reads the record count.
Result ForceReread(CursorHandle cursor);

// Record buffers and fields (1-based field numbers).
Result InitRecord(CursorHandle cursor, uint8_t* buffer);
Result GetField(CursorHandle cursor, uint16_t field, const uint8_t* buffer, FieldValue& value, bool& blank);
// A null value makes the field blank (a null at level 7).
Result PutField(CursorHandle cursor, uint16_t field, uint8_t* buffer, const FieldValue* value);
// kReadOnlyField for an autoincrement field, kValueTooBig for a value that does not fit.
Result VerifyField(CursorHandle cursor, uint16_t field, const FieldValue& value);
// The validity checks of the cursor's table (a .db table's, from its .val
// file): every insert and modify must pass them, a new record takes their
// defaults.
Result GetValidityChecks(CursorHandle cursor, std::vector<ValidityCheck>& checks);
// The referential-integrity rules of the cursor's table (a .db table's, from
// its .val file; cantrix_integrity.h), as they were when it opened: those of
// its own (kind 0) and those of tables that refer to it (kind 1).
Result GetIntegrityRules(CursorHandle cursor, std::vector<IntegrityRule>& rules);

// Writes. Insert appends and stands on the new record; Modify rewrites the
// current record; open blobs of the buffer are written with the record and
// freed. Insert keeps a deletion mark ('*') in the buffer's first byte on a
// DBF table, so that a record copied with its mark is written once; any other
// byte, and every .db record, is written live. Modify keeps the record's own
// mark: Delete and Undelete set it.
Result Insert(CursorHandle cursor, bool lock, uint8_t* buffer);
Result Modify(CursorHandle cursor, uint8_t* buffer, bool releaseLock);
Result Delete(CursorHandle cursor);
// Whether a transaction covers the cursor's table (its database's folder).
bool CursorInTransaction(CursorHandle cursor);
Result Undelete(CursorHandle cursor);
Result Flush(CursorHandle cursor);
// Every cursor that appends through its mapping gives back the space it
// reserved ahead and writes its header, so that the file's size and count
// are the table's (the application calls it before it waits or another
// program may look at the files); the next append reserves anew. The first
// failure is answered; the other cursors are settled all the same.
Result SettleTables();

// Locks. Kind 1 is a write lock on the table (the only kind of DBF tables).
Result ReleaseRecordLock(CursorHandle cursor);         // the current record's
Result ReleaseAllRecordLocks(CursorHandle cursor);     // kNoLockHeld when none
Result ReleaseRecordLockOf(CursorHandle cursor, uint32_t recordNo);  // kNoLockHeld when not held
Result AcquireTableLock(CursorHandle cursor, uint16_t kind);
Result ReleaseTableLock(CursorHandle cursor, uint16_t kind);
Result IsRecordLocked(CursorHandle cursor, bool& locked);  // the current record, by this cursor
Result TableLockCount(CursorHandle cursor, uint16_t kind, uint16_t& count);
// The records this cursor holds locked, in record order.
Result LockedRecords(CursorHandle cursor, std::vector<uint32_t>& records);

// The validity checks and field attributes of a level-7 table (none at
// other levels).
Result GetFieldProperties(CursorHandle cursor, FieldProperties& properties);

// Memos and blobs of a record buffer. Mode 0 read-write, 1 read-only.
Result OpenBlob(CursorHandle cursor, uint8_t* buffer, uint16_t field, uint16_t mode);
Result BlobSize(CursorHandle cursor, const uint8_t* buffer, uint16_t field, uint32_t& size);
// Answers the count read; reading from past the end reads 0 bytes (kBlobPastEnd).
Result GetBlob(CursorHandle cursor, const uint8_t* buffer, uint16_t field, uint32_t offset, uint32_t size, void* dest,
               uint32_t& read);
Result PutBlob(CursorHandle cursor, uint8_t* buffer, uint16_t field, uint32_t offset, uint32_t size, const void* source);
Result TruncateBlob(CursorHandle cursor, uint8_t* buffer, uint16_t field, uint32_t size);
// Field 0 frees every open blob of the cursor.
Result FreeBlob(CursorHandle cursor, uint8_t* buffer, uint16_t field);

// Whole tables (by name on a database; the table must not be in use).
Result CreateTable(DatabaseHandle db, bool overwrite, const TableDesc& table);
Result DeleteTable(DatabaseHandle db, const std::string& name, const std::string& driverType);
Result CopyTable(DatabaseHandle db, const std::string& source, const std::string& driverType,
                 const std::string& target, bool overwrite);
Result RenameTable(DatabaseHandle db, const std::string& oldName, const std::string& driverType,
                   const std::string& newName);
// ZAP: every record and memo removed. The cursor must be exclusive.
Result EmptyTable(CursorHandle cursor);
// Removes deleted records by rewriting the table under a temporary name and
// swapping it in; the cursor must be exclusive. Progress callbacks may abort it.
Result PackTable(CursorHandle cursor);
// INSERT in natural order: a new record ahead of the current one, the records
// from there on renumbered, every open index made again; the cursor ends on
// the new record. A DBF table must be exclusive; a .db table, or a cursor on
// no record, takes the record as Insert does.
Result InsertInPlace(CursorHandle cursor, uint8_t* buffer);

}  // namespace vorn::vxe
