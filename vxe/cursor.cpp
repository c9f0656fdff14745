// Cursors on DBF tables.
#include "vxe/cursor.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <climits>
#include <cerrno>
#include <cstring>
#include <limits>
#include <set>

#include "host/os/paths.h"
#include "host/os/text.h"
#include "vxe/cantrix_checks.h"
#include "vxe/cantrix_integrity.h"
#include "vxe/cantrix_table.h"
#include "vxe/protected_table.h"
#include "vxe/config.h"
#include "vxe/dbf_table.h"
#include "vxe/engine_state.h"
#include "vxe/file_io.h"
#include "vxe/index_hooks.h"
#include "vxe/result_codes.h"
#include "vxe/value_coding.h"
#include "vxe/journal.h"
#include "vxe/family_swap.h"
#include "vxe/field_properties.h"
#include "host/os/clock.h"
#include "host/os/system_info.h"

namespace vorn::vxe {

uint64_t CursorsClosed = 0;
uint64_t CursorEntries = 0;

void ReleaseLentRecord(Cursor& c) {
  LentRecord* holder = c.lentTo;
  if (!holder) return;
  c.lentTo = nullptr;
  if (holder->lent) {
    std::memcpy(holder->own, holder->record, c.layout.recordSize);
    holder->record = holder->own;
    holder->lent = false;
  }
}

namespace {

constexpr size_t kReadAheadBytes = 64 * 1024;
constexpr size_t kJumpReadBytes = 512;

// Every call on a cursor is counted: a shared table's records are read
// afresh once in each (TableBytes).
Cursor* Find(CursorHandle h) {
  Cursor* c = FindCursor(h);
  if (c) {
    ++c->calls;
    c->entries = ++CursorEntries;
  }
  return c;
}

// Another process may write the file: a DBF table open shared (a .db
// table's cursor works on a copy of its own).
bool OthersWrite(const Cursor& c) {
  return !c.exclusive && !c.statementHold && !c.cantrix && !c.protectedCopy && !c.cannedAnswer;
}

uint64_t RecordOffset(const Cursor& c, uint32_t recordNo) {
  return c.layout.headerSize + static_cast<uint64_t>(recordNo - 1) * c.layout.recordSize;
}

void DropCache(Cursor& c) { c.cacheCount = 0; }

bool CacheStale(const Cursor& c) { return c.fileChanges && *c.fileChanges != c.cacheChanges; }

}  // namespace

bool PlainScanNow(const Cursor& c) {
  return !(c.filters.Active() || c.ordered || c.cached || c.origin) && (!OthersWrite(c) || c.scanAhead);
}

namespace {

// A pointer to record `n` (1-based, within the count), read ahead in 64 KiB
// when the reads go on from the last block (a scan), in one small block when
// they jump (an index order, a seek).
Result TableBytes(Cursor& c, uint32_t n, const uint8_t*& bytes) {
  // A clone reads what its cursor may just have written; any cursor what
  // another cursor of the file wrote since its read-ahead was filled; a
  // shared table's cursor, at each call, what other processes wrote (a step
  // that passes over records reads ahead within the call).
  const bool fresh = OthersWrite(c) && !c.scanAhead && c.cacheCall != c.calls;
  const bool stale = CacheStale(c);
  if (c.origin || stale || fresh) c.cacheCount = 0;
  if (n < c.cacheFirst || n >= c.cacheFirst + c.cacheCount) {
    ReleaseLentRecord(c);  // its bytes are about to be overwritten
    // A statement's scan that writes as it goes (a record at a time) reads
    // a small block after each write rather than 64 KiB; so does the first
    // read in an index's order (a seek's record: the records after it in
    // the file are seldom the next ones in the order).
    const bool onward = !fresh && !(stale && c.scanAhead) &&
                        (n == 1 || n == c.cacheFirst + c.cacheCount || (c.cacheCount == 0 && !c.ordered));
    const size_t ahead = onward ? kReadAheadBytes : kJumpReadBytes;
    const uint32_t perBlock = std::max<uint32_t>(1, static_cast<uint32_t>(ahead / c.layout.recordSize));
    const uint32_t count = std::min<uint32_t>(perBlock, c.layout.recordCount - n + 1);
    // The buffer keeps its size: a short read after a long one clears nothing.
    const size_t want = static_cast<size_t>(count) * c.layout.recordSize;
    if (c.cache.size() < want) c.cache.resize(want);
    const long long got = ReadSomeAt(c.fd, RecordOffset(c, n), c.cache.data(), want);
    if (got < static_cast<long long>(c.layout.recordSize)) {
      c.cacheCount = 0;
      return Fail(kFileCorrupt, kContextTable, c.path, errno);
    }
    c.cacheFirst = n;
    c.cacheCount = static_cast<uint32_t>(static_cast<size_t>(got) / c.layout.recordSize);
    if (c.fileChanges) c.cacheChanges = *c.fileChanges;
    c.cacheCall = c.calls;
  }
  bytes = c.cache.data() + static_cast<size_t>(n - c.cacheFirst) * c.layout.recordSize;
  return kOk;
}

// Record n as the cursor sees it: a cached-updates layer's version first.
Result RecordBytes(Cursor& c, uint32_t n, const uint8_t*& bytes) {
  if (c.cached && !c.cached->writing) {
    if (const CachedRecord* record = CachedRecordAt(c, n)) {
      bytes = record->bytes.data();
      return kOk;
    }
    if (IsCachedNewRecord(n)) return Fail(kEndOfFile);
  }
  return TableBytes(c, n, bytes);
}

// The last record number of the cursor's sequence: the cache's last new
// record, else the table's last.
uint32_t LastNumber(const Cursor& c) {
  const CachedView* v = ActiveView(c);
  return v && !v->added.empty() ? kCachedRecordBase + static_cast<uint32_t>(v->added.size() - 1)
                                : c.layout.recordCount;
}

// Whether n is a record of the cursor's sequence.
bool InSequence(const Cursor& c, int64_t n) {
  if (n >= 1 && n <= c.layout.recordCount) return true;
  const CachedView* v = ActiveView(c);
  return v && n >= kCachedRecordBase && n - kCachedRecordBase < static_cast<int64_t>(v->added.size());
}

// Shared cursors see records that others appended.
void RefreshCount(Cursor& c) {
  if (c.exclusive || c.statementHold) return;
  if (c.origin) {
    // A clone sees what its cursor sees, appends not yet counted on disk included.
    if (const Cursor* o = Cursors().Find(c.origin); o && o->layout.recordCount != c.layout.recordCount) {
      c.layout.recordCount = o->layout.recordCount;
      DropCache(c);
    }
    if (Cursors().Find(c.origin)) return;
  }
  uint8_t word[4];
  uint64_t size = 0;
  if (!ReadAt(c.fd, 4, word, 4) || !FileSize(c.fd, size)) return;
  const uint64_t whole = size > c.layout.headerSize ? (size - c.layout.headerSize) / c.layout.recordSize : 0;
  uint32_t count = static_cast<uint32_t>(std::min<uint64_t>(Get32(word), whole));
  // Records never leave a shared table: a count taken from completed appends stays.
  count = std::max(count, static_cast<uint32_t>(std::min<uint64_t>(c.layout.recordCount, whole)));
  if (count != c.layout.recordCount) {
    c.layout.recordCount = count;
    DropCache(c);
  }
}

bool Hidden(Cursor& c, uint32_t n, Result& error) {
  error = kOk;
  if (c.showDeleted) return false;
  const uint8_t* bytes = nullptr;
  if ((error = RecordBytes(c, n, bytes)) != kOk) return false;
  return bytes[0] == '*';
}

// The table's append lock: another writer holds it only while it puts a
// record or the header down, so it is waited for a step; held longer, it is
// a lock conflict the caller retries as its setting says.
Result TakeAppendLock(Cursor& c) { return TakeShortLock(c.fd, kAppendRegion) ? kOk : kFileLocked; }

// The lock-information field of a DBF table ("_TAZRALOCK", at least 8 bytes):
//   offset  size  meaning
//   0       2     change counter (little-endian), one up at every rewrite
//   2       3     time of the last lock: hour, minute, second
//   5       3     date of the last lock: year - 1900, month, day
//   8       n-8   the lock holder's user name, blank-padded
// Null for a table without one.
const DbfField* LockInfoField(const Cursor& c) {
  if (c.cantrix) return nullptr;
  for (const DbfField& f : c.layout.fields)
    if (f.width >= 8 && f.name[0] == kLockInfoFieldName[0] && strcasecmp(f.name.c_str(), kLockInfoFieldName) == 0)
      return &f;
  return nullptr;
}

// Who locks: the login name, in the table's plain characters.
std::string LockHolderName() {
  std::string name;
  GetNetUserName(name);
  return name;
}

// A lock taken on record n is written into its lock-information field, so
// that another holder refused by it can name who holds it.
void WriteLockInfo(Cursor& c, uint32_t n) {
  const DbfField* f = LockInfoField(c);
  if (!f || n < 1 || n > c.layout.recordCount) return;
  const uint64_t at = RecordOffset(c, n) + f->offset;
  std::vector<uint8_t> info(f->width, ' ');
  if (!ReadAt(c.fd, at, info.data(), 2)) return;
  SYSTEMTIME now{};
  GetLocalTime(&now);
  info[2] = static_cast<uint8_t>(now.wHour);
  info[3] = static_cast<uint8_t>(now.wMinute);
  info[4] = static_cast<uint8_t>(now.wSecond);
  info[5] = static_cast<uint8_t>(now.wYear >= 1900 ? now.wYear - 1900 : 0);
  info[6] = static_cast<uint8_t>(now.wMonth);
  info[7] = static_cast<uint8_t>(now.wDay);
  const std::string holder = LockHolderName();
  std::memcpy(info.data() + 8, holder.data(), std::min<size_t>(holder.size(), info.size() - 8));
  if (WriteAt(c.fd, at, info.data(), info.size())) DropCache(c);
}

// A rewrite keeps the lock information on disk and counts one change more.
void CarryLockInfo(Cursor& c, const uint8_t* current, uint8_t* buffer) {
  const DbfField* f = LockInfoField(c);
  if (!f) return;
  std::memcpy(buffer + f->offset, current + f->offset, f->width);
  const uint16_t count = static_cast<uint16_t>(current[f->offset] | (current[f->offset + 1] << 8));
  const uint16_t next = count == 0x2020 ? 1 : static_cast<uint16_t>(count + 1);  // a blank field starts at 1
  buffer[f->offset] = static_cast<uint8_t>(next & 0xFF);
  buffer[f->offset + 1] = static_cast<uint8_t>(next >> 8);
}

// Whether another cursor of this process on the same file, one of them a
// statement's writer, holds record n locked for a transaction that covers
// the table.
bool HeldForTransactionBeside(const Cursor& c, uint32_t n) {
  if (!c.fileChanges || !JournalsOpen()) return false;
  bool held = false;
  Cursors().ForEach([&](CursorHandle, const Cursor& o) {
    held = held || (&o != &c && (c.statementWriter || o.statementWriter) && o.fileChanges == c.fileChanges &&
                    o.transactionLocks.count(n) && o.recordLocks.count(n) && !o.borrowedLocks.count(n));
  });
  return held;
}

// Record lock n for this cursor (also the writer mark against table locks).
Result LockRecord(Cursor& c, uint32_t n) {
  if (c.exclusive || c.statementHold) return kOk;
  if (c.recordLocks.count(n)) {
    if (auto held = c.transactionLocks.find(n); held != c.transactionLocks.end()) held->second = true;
    return kOk;
  }
  if (c.readOnly) return Fail(kTableReadOnly, kContextTable, c.path);
  if (c.tableLocks == 0 && !c.writerMark) {
    if (!TryLock(c.fd, false, kTableLockRegion)) return Fail(kTableLocked, kContextTable, c.path);
    c.writerMark = true;
  }
  if (!TryLock(c.fd, true, kRecordLockBase + n)) {
    if (HeldForTransactionBeside(c, n)) {
      c.recordLocks.insert(n);
      c.borrowedLocks.insert(n);
      DropCache(c);
      return kOk;
    }
    if (c.recordLocks.empty() && c.tableLocks == 0) {
      Unlock(c.fd, kTableLockRegion);
      c.writerMark = false;
    }
    DropCache(c);  // a read after the refusal sees what the holder wrote
    return Fail(kRecordLocked, kContextTable, c.path);
  }
  c.recordLocks.insert(n);
  DropCache(c);  // what is locked is read fresh
  WriteLockInfo(c, n);
  return kOk;
}

void UnlockRecord(Cursor& c, uint32_t n) {
  // A record a transaction changed stays locked until the transaction ends.
  if (auto held = c.transactionLocks.find(n); held != c.transactionLocks.end()) {
    held->second = false;
    return;
  }
  if (!c.recordLocks.erase(n)) return;
  if (!c.borrowedLocks.erase(n)) Unlock(c.fd, kRecordLockBase + n);
  if (c.recordLocks.empty() && c.writerMark && c.tableLocks == 0) {
    Unlock(c.fd, kTableLockRegion);
    c.writerMark = false;
  }
}

// Keeps record n of a table a transaction covers locked until the
// transaction ends; `programHolds`: the lock was had before the change.
// Whether a transaction covers the cursor's table, asked of the journal
// once while the open levels stay as they are.
bool CoveredByTransaction(Cursor& c) {
  if (c.coveredVersion != TransactionsVersion()) {
    c.covered = FileInTransaction(c.path);
    c.journalPath = c.covered ? JournalPathOf(c.fd) : std::string();
    c.coveredVersion = TransactionsVersion();
  }
  return c.covered;
}

void HoldForTransaction(Cursor& c, uint32_t n, bool programHolds) {
  // A statement's hold keeps others off its records as long as their locks would.
  if (c.exclusive || c.statementHold || !JournalsOpen() || !CoveredByTransaction(c)) return;
  if (c.transactionLocks.count(n)) return;
  if (!c.recordLocks.count(n) && LockRecord(c, n) != kOk) return;
  c.transactionLocks.emplace(n, programHolds);
}

// The rows of a .db cursor's working copy marked deleted, in order.
const std::vector<uint32_t>& DeletedRowList(Cursor& c) {
  if (c.deletedListKnown && (c.deletedList.empty() || c.deletedList.back() <= c.layout.recordCount))
    return c.deletedList;
  c.deletedList.clear();
  const uint32_t perBlock = std::max<uint32_t>(1, static_cast<uint32_t>(kReadAheadBytes / c.layout.recordSize));
  std::vector<uint8_t> block;
  for (uint32_t first = 1; first <= c.layout.recordCount; first += perBlock) {
    const uint32_t n = std::min(perBlock, c.layout.recordCount - first + 1);
    block.resize(static_cast<size_t>(n) * c.layout.recordSize);
    const uint64_t offset = c.layout.headerSize + static_cast<uint64_t>(first - 1) * c.layout.recordSize;
    if (!ReadAt(c.fd, offset, block.data(), block.size())) return c.deletedList;  // not known: read again
    for (uint32_t i = 0; i < n; ++i)
      if (block[static_cast<size_t>(i) * c.layout.recordSize] == '*') c.deletedList.push_back(first + i);
  }
  c.deletedListKnown = true;
  return c.deletedList;
}

// A .db table has no physical record numbers: its records go by sequence,
// 1 to the count, which the rows its working copy keeps deleted (until it
// is written back) do not take part in.
uint32_t SeqNoOfRow(Cursor& c, uint32_t n) {
  if (!c.cantrix) return n;
  const std::vector<uint32_t>& deleted = DeletedRowList(c);
  return n - static_cast<uint32_t>(std::lower_bound(deleted.begin(), deleted.end(), n) - deleted.begin());
}

uint32_t RowOfSeqNo(Cursor& c, uint32_t seqNo) {
  if (!c.cantrix) return seqNo;
  uint32_t n = seqNo;
  for (uint32_t d : DeletedRowList(c)) {
    if (d > n) break;
    ++n;
  }
  return n;
}

// The properties of record n from its bytes.
[[gnu::always_inline]] inline void FillProps(Cursor& c, uint32_t n, const uint8_t* bytes, RecordProps& props) {
  // Each property stored once: a scan fills them at every step.
  props.seqNo = c.cantrix ? SeqNoOfRow(c, n) : n;
  props.physicalNo = n;
  props.status = IsCachedNewRecord(n) ? 2 : 0;  // 2: a new record only the cache holds
  props.deleted = bytes[0] == '*' ? 1 : 0;
}

Result FillRecord(Cursor& c, uint8_t* buffer, RecordProps* props) {
  if (buffer) {
    const uint8_t* bytes = nullptr;
    if (Result r = RecordBytes(c, c.recordNo, bytes)) return r;
    std::memcpy(buffer, bytes, c.layout.recordSize);
  }
  if (props) {
    const uint8_t* bytes = nullptr;
    if (Result r = RecordBytes(c, c.recordNo, bytes)) return r;
    FillProps(c, c.recordNo, bytes, *props);
  }
  return kOk;
}

// Stands on record n and reads it as asked.
Result Arrive(Cursor& c, uint32_t n, bool lock, uint8_t* buffer, RecordProps* props) {
  c.where = Cursor::Where::kOn;
  c.recordNo = n;
  if (lock && !IsCachedNewRecord(n)) {
    if (Result r = LockRecord(c, n)) return r;
  }
  return FillRecord(c, buffer, props);
}

// Steps `direction` (+1/-1) from the current place to the next visible record.
Result Step(Cursor& c, int direction, bool lock, uint8_t* buffer, RecordProps* props) {
  if (c.where == Cursor::Where::kAfterLast || c.origin) RefreshCount(c);
  if (c.ordered) return OrderedStep(c, direction, lock, buffer, props);
  int64_t n;
  if (c.where == Cursor::Where::kBeforeFirst) {
    n = direction > 0 ? 1 : 0;
  } else if (c.where == Cursor::Where::kAfterLast) {
    n = direction > 0 ? int64_t{0xFFFFFFFF} + 1 : LastNumber(c);
  } else {
    n = static_cast<int64_t>(c.recordNo) + direction;
  }
  // The cache's new records follow the table's last.
  const auto cross = [&c, direction](int64_t& at) {
    if (direction > 0 && at == static_cast<int64_t>(c.layout.recordCount) + 1 && ActiveView(c)) at = kCachedRecordBase;
    if (direction < 0 && at == int64_t{kCachedRecordBase} - 1) at = c.layout.recordCount;
  };
  // At the known end others may have appended.
  if (direction > 0 && n == static_cast<int64_t>(c.layout.recordCount) + 1 && !c.exclusive) RefreshCount(c);
  cross(n);
  while (InSequence(c, n)) {
    Result error;
    if (!Hidden(c, static_cast<uint32_t>(n), error)) {
      if (error) return error;
      uint16_t verdict = kFilterPass;
      if (c.filters.Active()) {
        if (Result r = ScreenRecord(c, static_cast<uint32_t>(n), verdict)) return r;
      }
      if (verdict == kFilterStop) break;
      if (verdict == kFilterPass) return Arrive(c, static_cast<uint32_t>(n), lock, buffer, props);
    }
    n += direction;
    // Only at the known end is it worth asking whether others appended.
    if (direction > 0 && n == static_cast<int64_t>(c.layout.recordCount) + 1 && !c.exclusive) RefreshCount(c);
    cross(n);
  }
  if (direction > 0) {
    c.where = Cursor::Where::kAfterLast;
    return Fail(kEndOfFile);
  }
  c.where = Cursor::Where::kBeforeFirst;
  return Fail(kBeginOfFile);
}

Result CurrentRecord(Cursor& c) {
  if (c.where == Cursor::Where::kBeforeFirst) return Fail(kBeginOfFile);
  if (c.where == Cursor::Where::kAfterLast) return Fail(kEndOfFile);
  return kOk;
}

const DbfField* FieldOf(const Cursor& c, uint16_t field) {
  if (field < 1 || field > c.layout.fields.size()) return nullptr;
  return &c.layout.fields[field - 1];
}

// Writes pending blobs of the buffer into the memo file and their block numbers into the buffer.
Result WriteBlobs(Cursor& c, uint8_t* buffer) {
  for (auto& [number, blob] : c.blobs) {
    if (!blob.dirty) continue;
    const DbfField& f = c.layout.fields[number - 1];
    uint32_t old = 0, block = 0;
    MemoBlockOf(f, buffer + f.offset, old);
    if (Result r = c.memo.Write(blob.data, old, block)) return r;
    SetMemoBlock(f, buffer + f.offset, block);
    blob.dirty = false;
  }
  c.blobs.clear();
  return kOk;
}

}  // namespace

Result PublishRecordCount(Cursor& c) {
  if (!c.exclusive || c.readOnly || c.fd < 0 || c.layout.recordCount == c.publishedCount) return kOk;
  if (!WritePrefix(c.fd, c.layout)) return Fail(0x2406, kContextTable, c.path, errno);
  c.publishedCount = c.layout.recordCount;
  return kOk;
}

namespace {

// The header's date (and count, when this cursor owns the file) go to disk.
Result WriteHeaderNow(Cursor& c) {
  if (!c.headerDirty || c.readOnly) return kOk;
  if (c.exclusive) {
    if (!WritePrefix(c.fd, c.layout)) return Fail(0x2406, kContextTable, c.path, errno);
  } else {
    // Others may have grown the count: only the date bytes are ours to write.
    if (Result r = TakeAppendLock(c)) return Fail(r, kContextTable, c.path);
    const uint8_t date[3] = {c.layout.year, c.layout.month, c.layout.day};
    const bool ok = WriteAt(c.fd, 1, date, 3);
    Unlock(c.fd, kAppendRegion);
    if (!ok) return Fail(0x2406, kContextTable, c.path, errno);
  }
  c.headerDirty = false;
  return kOk;
}

void MarkChanged(Cursor& c) {
  if (c.fileChanges) {
    // The writer's own read-ahead holds what it wrote; it stays fresh only
    // when no one else wrote before.
    const bool fresh = !CacheStale(c);
    ++*c.fileChanges;
    if (fresh) c.cacheChanges = *c.fileChanges;
  }
  if (!c.headerDirty) StampToday(c.layout);
  c.headerDirty = true;
}

Result CheckWritable(const Cursor& c) {
  if (c.readOnly) return Fail(kTableReadOnly, kContextTable, c.path);
  return RefuseWhileBusy(c);
}

}  // namespace

Result BeforeTableChange(Cursor& c) {
  // A transaction takes back what it journaled: the files of its database's
  // folder. A DBF its database opened from another folder would keep a
  // change through a rollback that answers success, so no change reaches
  // it while a program's transaction of that database is open. (A .db
  // table's working copy is kept per level of its database wherever the
  // table lies, and written back as the transaction covers the table; a
  // statement's own level only makes the statement whole.)
  if (!c.cantrix && JournalsOpen() && ProgramLevelsOpen(c.database) && !CoveredByTransaction(c) &&
      !InPrivateFolder(c.path))
    return Fail(kInTransaction, kContextTable, c.path);
  if (!c.cantrix || !CantrixCopyUnkept(*c.cantrix, c.database)) return kOk;
  // The copy kept is the whole table: appends and header on the disk first.
  if (Result r = FinishAppends(c)) return r;
  if (Result r = WriteHeaderNow(c)) return r;
  return KeepCantrixCopy(*c.cantrix, c.database);
}

namespace {

// The table is writable and ready for a change.
Result CheckChangeable(Cursor& c) {
  if (Result r = CheckWritable(c)) return r;
  return BeforeTableChange(c);
}

// The rights a protected table's levels decide (CheckProtectedRight).
constexpr int kRightAppend = 1, kRightEdit = 2, kRightDelete = 3;

// The writer mark while a write without a record lock runs (appends).
Result BeginWrite(Cursor& c, bool& tookMark) {
  tookMark = false;
  if (c.exclusive || c.statementHold || c.tableLocks > 0 || c.writerMark) return kOk;
  if (!TryLock(c.fd, false, kTableLockRegion)) return Fail(kTableLocked, kContextTable, c.path);
  tookMark = c.writerMark = true;
  return kOk;
}
void EndWrite(Cursor& c, bool tookMark) {
  if (tookMark && c.recordLocks.empty()) {
    Unlock(c.fd, kTableLockRegion);
    c.writerMark = false;
  }
}

Result WriteRecordBytes(Cursor& c, uint32_t n, const uint8_t* bytes) {
  // A cursor no one else writes beside rewrites records through its
  // mappings of the file (a record appended through the mapping of the
  // file's end is edited there); a transaction that covers the table saves
  // what they overwrite first, as a write through the descriptor does.
  const uint64_t at = RecordOffset(c, n);
  bool mapped = (c.exclusive || c.statementHold) && !c.readOnly;
  if (mapped && JournalsOpen() && CoveredByTransaction(c) &&
      !(c.journaledVersion == TransactionsVersion() && at >= c.journaled.from &&
        at + c.layout.recordSize <= c.journaled.to)) {
    SavedStretch saved;
    if (!JournalBeforeWriteOf(c.journalPath, c.fd, at, c.layout.recordSize,
                              c.statementHold ? JournalWriter::kStatement : JournalWriter::kSole, &saved, bytes))
      return Fail(0x2406, kContextTable, c.path, EIO);
    c.journaled = saved;
    c.journaledVersion = TransactionsVersion();
  }
  if (!(mapped && c.window.Overwrite(c.fd, at, bytes, c.layout.recordSize)) &&
      !WriteAt(c.fd, at, bytes, c.layout.recordSize)) {
    return Fail(0x2406, kContextTable, c.path, errno);
  }
  if (c.cantrix && c.deletedListKnown) {
    std::vector<uint32_t>& deleted = c.deletedList;
    const auto at = std::lower_bound(deleted.begin(), deleted.end(), n);
    const bool listed = at != deleted.end() && *at == n;
    if (bytes[0] == '*' && !listed) deleted.insert(at, n);
    if (bytes[0] != '*' && listed) deleted.erase(at);
  }
  if (n >= c.cacheFirst && n < c.cacheFirst + c.cacheCount) {
    ReleaseLentRecord(c);  // the holder keeps the record as it was read
    std::memcpy(c.cache.data() + static_cast<size_t>(n - c.cacheFirst) * c.layout.recordSize, bytes, c.layout.recordSize);
  }
  if (n == c.filters.passed) c.filters.passedWritten = true;
  MarkChanged(c);
  return kOk;
}

// Rewrites record n with a new deletion byte.
Result SetDeletionByte(Cursor& c, uint8_t value) {
  if (Result r = CheckChangeable(c)) return r;
  if (c.protectedCopy) {
    if (Result r = CheckProtectedRight(*c.protectedCopy, kRightDelete)) return r;
  }
  if (Result r = CurrentRecord(c)) return r;
  const bool held = c.exclusive || c.recordLocks.count(c.recordNo) || c.tableLocks > 0;
  if (!held) {
    if (Result r = LockRecord(c, c.recordNo)) return r;
  }
  Result r = kOk;
  const uint8_t* bytes = nullptr;
  std::vector<CantrixCascade> cascades;
  if ((r = RecordBytes(c, c.recordNo, bytes)) == kOk) {
    const std::vector<uint8_t> before(bytes, bytes + c.layout.recordSize);
    std::vector<uint8_t> record = before;
    const bool deleting = value == '*' && record[0] != '*', recalling = value != '*' && record[0] == '*';
    record[0] = value;
    if (deleting) r = CheckCantrixLinks(c, before.data(), nullptr, &cascades);
    // A recalled record refers again: what it refers to must be there.
    if (recalling) r = CheckCantrixLinks(c, nullptr, record.data());
    if (r == kOk) r = WriteRecordBytes(c, c.recordNo, record.data());
  }
  if (r == kOk) HoldForTransaction(c, c.recordNo, held);
  if (!held) UnlockRecord(c, c.recordNo);
  // Records referring to a deleted one under a delete flag go with it.
  if (r == kOk && !cascades.empty()) r = ApplyCantrixCascades(c, nullptr, cascades);
  return r;
}

BlobState* OpenBlobOf(Cursor& c, uint16_t field) {
  auto it = c.blobs.find(field);
  return it == c.blobs.end() ? nullptr : &it->second;
}

}  // namespace

Result ReadRecordBytes(Cursor& c, uint32_t n, const uint8_t*& bytes) { return RecordBytes(c, n, bytes); }
void StartStatementScan(Cursor& c) {
  ReleaseLentRecord(c);
  DropCache(c);
  c.scanAhead = true;
  c.scanEntry = ++CursorEntries;
  UpdatePlainScan(c);
}
void RefreshRecordCount(Cursor& c) { RefreshCount(c); }
bool HoldTableForStatement(Cursor& c) {
  if (c.statementHold) return true;
  if (c.readOnly || c.exclusive || c.cantrix || c.protectedCopy || c.cannedAnswer || c.origin || c.tableLocks > 0 ||
      c.writerMark || !c.recordLocks.empty() || LockInfoField(c))
    return false;
  // A write lock of the region: refused while anyone holds a writer mark
  // (a record lock, an append under way) or the table lock.
  if (!TryLock(c.fd, true, kTableLockRegion)) return false;
  RefreshCount(c);  // what others appended before it
  DropCache(c);
  c.statementHold = true;
  UpdatePlainScan(c);
  return true;
}
Result TableRecordBytes(Cursor& c, uint32_t n, const uint8_t*& bytes) { return TableBytes(c, n, bytes); }
bool RecordHiddenAt(Cursor& c, uint32_t n, Result& error) { return Hidden(c, n, error); }
Result ArriveAt(Cursor& c, uint32_t n, bool lock, uint8_t* buffer, RecordProps* props) {
  return Arrive(c, n, lock, buffer, props);
}

Cursor::~Cursor() {
  ReleaseLentRecord(*this);
  ++CursorsClosed;  // pins of this cursor are void
  // A cursor dropped without CloseCursor (a program that ends without
  // DbiExit) still leaves its table exact: the reserved space cut, the count
  // written. Nothing here records errors, as the program may be ending.
  if (fd >= 0 && window.Pending()) {
    (void)window.Finish(fd, layout.headerSize + static_cast<uint64_t>(layout.recordCount) * layout.recordSize + 1);
  }
  if (fd >= 0 && exclusive && headerDirty && !readOnly) (void)WritePrefix(fd, layout);
  (void)CloseCursorIndexes(*this);
  memo.Close();
  CloseLocked(fd);  // lets every lock of this cursor go
}

CursorTable& Cursors() {
  static CursorTable table;
  return table;
}

// A rollback wrote a file back behind its cursors: they read it afresh
// (header, read-ahead, memo header) and rebuild their index keys from the
// restored records.
void ReloadRestoredFile(const std::string& path, bool writtenBack) {
  char buffer[PATH_MAX];
  auto canonical = [&](const std::string& p) { return realpath(p.c_str(), buffer) ? std::string(buffer) : p; };
  const std::string target = canonical(path);
  // An index file others' cursors write too is never written back: its
  // keys were made again with its table's, or are to be.
  if (!writtenBack) {
    IndexNotWrittenBack(target);
    return;
  }
  std::vector<CursorHandle> touched;
  Cursors().ForEach([&](CursorHandle h, const Cursor& c) {
    if (canonical(c.path) == target || (!c.memoPath.empty() && canonical(c.memoPath) == target)) touched.push_back(h);
  });
  for (CursorHandle h : touched) {
    Cursor* c = Cursors().Find(h);
    if (!c) continue;
    // The file may be shorter now: no mapping of its old bytes is kept.
    c->window.DropRewrites();
    // What was counted or cached of the file before is void.
    if (c->fileChanges) ++*c->fileChanges;
    DbfLayout fresh;
    if (LoadLayout(c->fd, fresh) == kOk) c->layout = std::move(fresh);
    DropCache(*c);
    RefreshCount(*c);
    c->deletedListKnown = false;  // the rows marked deleted are the restored file's
    if (c->memo.IsOpen()) (void)c->memo.Reload();
    if (c->recordNo > c->layout.recordCount) c->where = Cursor::Where::kAfterLast;
    if (c->indexes) (void)RebuildCursorIndexes(*c);
  }
}

namespace {
const bool restoredHookSet = (SetFileRestoredHook(ReloadRestoredFile), true);

// What a file a transaction starts to write is to this process's cursors:
// a table, memo or index file others may write beside, unless a cursor of
// this process keeps them off (an exclusive one, or a statement's hold
// while its own level is the only one).
FileRole RoleOfFile(const std::string& path) {
  char buffer[PATH_MAX];
  auto canonical = [&](const std::string& p) { return realpath(p.c_str(), buffer) ? std::string(buffer) : p; };
  FileRole role = FileRole::kSole;
  bool keptOff = false;
  Cursors().ForEach([&](CursorHandle, const Cursor& c) {
    FileRole kind = FileRole::kSole;
    if (canonical(c.path) == path) kind = FileRole::kSharedTable;
    else if (!c.memoPath.empty() && canonical(c.memoPath) == path) kind = FileRole::kSharedMemo;
    else if (CursorHasIndexFile(c, path)) kind = FileRole::kSharedIndex;
    if (kind == FileRole::kSole) return;
    keptOff = keptOff || c.exclusive || c.cantrix || c.protectedCopy || c.cannedAnswer ||
              (c.statementHold && TransactionLevelsOver(c.path) <= 1);
    role = kind;
  });
  return keptOff ? FileRole::kSole : role;
}
const bool roleHookSet = (SetFileRoleHook(RoleOfFile), true);
}  // namespace

namespace {
std::map<CursorHandle, std::string>& ParkedCursors() {
  static std::map<CursorHandle, std::string> parked;
  return parked;
}
}  // namespace

void ParkCursor(CursorHandle cursor, const std::string& key) { ParkedCursors()[cursor] = key; }

CursorHandle TakeParkedCursor(DatabaseHandle db, const std::string& key) {
  for (auto it = ParkedCursors().begin(); it != ParkedCursors().end(); ++it) {
    const Cursor* c = Cursors().Find(it->first);
    if (!c || c->database != db || it->second != key) continue;
    const CursorHandle h = it->first;
    ParkedCursors().erase(it);
    return h;
  }
  return 0;
}

void ReleaseTransactionLocks() {
  std::vector<CursorHandle> holding;
  Cursors().ForEach([&](CursorHandle h, const Cursor& c) {
    if (!c.transactionLocks.empty() && !FileInTransaction(c.path)) holding.push_back(h);
  });
  for (CursorHandle h : holding) {
    Cursor* c = Cursors().Find(h);
    const std::map<uint32_t, bool> held = std::move(c->transactionLocks);
    c->transactionLocks.clear();
    for (const auto& [n, programHolds] : held) {
      if (!programHolds) UnlockRecord(*c, n);
    }
  }
  // A lock the program holds on a record another cursor held for the
  // transaction becomes its own, or is found lost (a later write asks again).
  std::vector<CursorHandle> borrowing;
  Cursors().ForEach([&](CursorHandle h, const Cursor& c) {
    if (!c.borrowedLocks.empty() && !FileInTransaction(c.path)) borrowing.push_back(h);
  });
  for (CursorHandle h : borrowing) {
    Cursor* c = Cursors().Find(h);
    const std::set<uint32_t> borrowed = c->borrowedLocks;
    for (uint32_t n : borrowed) {
      if (c->transactionLocks.count(n) || HeldForTransactionBeside(*c, n)) continue;
      c->borrowedLocks.erase(n);
      if (!TryLock(c->fd, true, kRecordLockBase + n)) UnlockRecord(*c, n);
    }
  }
  // Parked cursors whose records are free now close (a cursor its session
  // closed meanwhile is just forgotten).
  for (auto it = ParkedCursors().begin(); it != ParkedCursors().end();) {
    const Cursor* c = Cursors().Find(it->first);
    if (c && !c->transactionLocks.empty()) {
      ++it;
      continue;
    }
    CursorHandle parked = it->first;
    it = ParkedCursors().erase(it);
    if (c) (void)CloseCursor(parked);
  }
}

bool CursorInTransaction(CursorHandle h) {
  const Cursor* c = FindCursor(h);
  return c && FileInTransaction(c->path);
}

void CloseCursorsOfSession(SessionHandle session) {
  std::vector<CursorHandle> handles;
  Cursors().ForEach([&](CursorHandle h, const Cursor& c) {
    if (session == 0 || c.session == session) handles.push_back(h);
  });
  for (CursorHandle h : handles) CloseCursor(h);
}

size_t CursorCountOfSession(SessionHandle session) {
  size_t n = 0;
  Cursors().ForEach([&](CursorHandle, const Cursor& c) { n += c.session == session; });
  return n;
}

std::string FindFileAnyCase(const std::string& path) {
  if (access(path.c_str(), F_OK) == 0) return path;
  const size_t slash = path.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  const std::string leaf = slash == std::string::npos ? path : path.substr(slash + 1);
  DIR* dir = opendir(folder.c_str());
  if (!dir) return {};
  std::string found;
  while (dirent* entry = readdir(dir)) {
    if (strcasecmp(entry->d_name, leaf.c_str()) == 0) {
      found = (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + entry->d_name;
      break;
    }
  }
  closedir(dir);
  return found;
}

std::string MemoPathOf(const std::string& tablePath) {
  const size_t dot = tablePath.find_last_of('.');
  const size_t slash = tablePath.find_last_of('/');
  std::string base = (dot == std::string::npos || (slash != std::string::npos && dot < slash)) ? tablePath
                                                                                              : tablePath.substr(0, dot);
  const std::string ext = base.size() < tablePath.size() ? tablePath.substr(base.size() + 1) : "dbf";
  const bool upper = !ext.empty() && std::all_of(ext.begin(), ext.end(), [](char ch) { return !std::islower(static_cast<unsigned char>(ch)); });
  return base + (upper ? ".DBT" : ".dbt");
}

Result ResolveTableName(DatabaseHandle db, const std::string& name, const std::string& driverType, std::string& path,
                        bool& exists, bool* cantrix) {
  exists = false;
  if (cantrix) *cantrix = false;
  const Database* d = Databases().Find(db);
  if (!d) return Fail(kInvalidHandle);
  if (name.empty() || name.size() > 260 || name.find('\0') != std::string::npos) {
    return Fail(kInvalidName, kContextTable, name);
  }
  std::string n = name;
  // A name with a drive letter ("C:\\folder\\t.dbf", as the system shows
  // paths) is mapped to its host folder.
  if (n.size() >= 2 && n[1] == ':' && std::isalpha(static_cast<unsigned char>(n[0]))) {
    std::string host;
    if (WindowsToHostPath(Utf8ToUtf16(n), host) != 0 || host.empty()) return Fail(kInvalidName, kContextTable, name);
    n = host;
  }
  std::replace(n.begin(), n.end(), '\\', '/');
  if (n.back() == '/') return Fail(kInvalidName, kContextTable, name);
  std::string full = n[0] == '/' ? n : DatabaseFolder(*d) + "/" + n;
  const size_t slash = full.find_last_of('/');
  const size_t dot = full.find_last_of('.');
  const bool hasExt = dot != std::string::npos && dot > slash;
  std::string type = driverType;
  const std::string ext = hasExt ? full.substr(dot + 1) : "";
  if (type.empty()) {
    if (strcasecmp(ext.c_str(), "dbf") == 0) {
      type = "TAZRA";
    } else if (strcasecmp(ext.c_str(), "db") == 0) {
      type = "CANTRIX";
    } else {
      const Session* s = Sessions().Find(d->session);
      type = s ? s->defaultTableType : "TAZRA";
    }
  }
  // The .db extension names the second format whatever type was asked.
  const bool second = strcasecmp(ext.c_str(), "db") == 0 || (!hasExt && strcasecmp(type.c_str(), "CANTRIX") == 0);
  if (second && cantrix) {
    *cantrix = true;
  } else if (strcasecmp(type.c_str(), "TAZRA") != 0 || second) {
    return Fail(kUnknownTableType, kContextTable, name);
  }
  if (!hasExt) full += second ? ".db" : ".dbf";
  const std::string folder = full.substr(0, full.find_last_of('/'));
  struct stat st;
  if (!folder.empty() && (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))) {
    return Fail(kPathNotFound, kContextFile, folder);
  }
  const std::string found = FindFileAnyCase(full);
  exists = !found.empty();
  path = exists ? found : full;
  return kOk;
}

void StampToday(DbfLayout& layout) {
  uint16_t m, d;
  int16_t y;
  if (DateDecode(Today(), m, d, y) != kOk) return;
  layout.year = static_cast<uint8_t>(std::clamp(y - 1900, 0, 255));
  layout.month = static_cast<uint8_t>(m);
  layout.day = static_cast<uint8_t>(d);
}

bool WritePrefix(int fd, const DbfLayout& layout) {
  uint8_t prefix[32];
  EncodeDbfPrefix(layout, prefix);
  return WriteAt(fd, 0, prefix, sizeof prefix);
}

namespace {

bool IsDeletionFlag(uint8_t b) { return b == ' ' || b == '*'; }

// The record count that the end mark past `from` records implies: the first
// record boundary holding 0x1A, every boundary before it holding a deletion
// flag of a whole record. Answers `from` when there is no such mark.
uint32_t CountUpToEndMark(int fd, const DbfLayout& l, uint64_t size, uint32_t from) {
  const uint32_t perChunk = std::max<uint32_t>(1, static_cast<uint32_t>(kReadAheadBytes / l.recordSize));
  std::vector<uint8_t> chunk(static_cast<size_t>(perChunk) * l.recordSize);
  uint64_t n = from;  // records before the boundary at `at`
  uint64_t at = l.headerSize + n * l.recordSize;
  while (at < size && n <= 0xFFFFFFFFull) {
    const long long got = ReadSomeAt(fd, at, chunk.data(), chunk.size());
    if (got <= 0) return from;
    for (uint64_t i = 0; i < static_cast<uint64_t>(got); i += l.recordSize, ++n, at += l.recordSize) {
      const uint8_t b = chunk[i];
      if (b == kEndOfData) return n <= 0xFFFFFFFFull ? static_cast<uint32_t>(n) : from;
      if (!IsDeletionFlag(b) || at + l.recordSize > size) return from;
    }
  }
  return from;
}

// True when the file holds only zero bytes from `at` to its end.
bool ZerosFrom(int fd, uint64_t at, uint64_t size) {
  std::vector<uint8_t> chunk(kReadAheadBytes);
  while (at < size) {
    const size_t want = static_cast<size_t>(std::min<uint64_t>(chunk.size(), size - at));
    const long long got = ReadSomeAt(fd, at, chunk.data(), want);
    if (got <= 0) return false;
    if (std::any_of(chunk.begin(), chunk.begin() + got, [](uint8_t b) { return b != 0; })) return false;
    at += static_cast<uint64_t>(got);
  }
  return true;
}

}  // namespace

Result LoadLayout(int fd, DbfLayout& layout, TableRepair* repair) {
  if (repair) *repair = TableRepair{};
  uint64_t size = 0;
  if (!FileSize(fd, size)) return Fail(kFileCorrupt, 0, {}, errno);
  uint8_t prefix[32];
  if (size < sizeof prefix || !ReadAt(fd, 0, prefix, sizeof prefix)) return Fail(kHeaderCorrupt);
  if (Result r = DecodeDbfPrefix(prefix, sizeof prefix, layout)) return r;
  if (layout.headerSize > size) return Fail(kHeaderCorrupt);
  std::vector<uint8_t> header(layout.headerSize);
  if (!ReadAt(fd, 0, header.data(), header.size())) return Fail(kHeaderCorrupt);
  if (Result r = DecodeDbfHeader(header.data(), header.size(), size, layout)) return r;
  const uint64_t whole = (size - layout.headerSize) / layout.recordSize;
  if (layout.recordCount > whole) {
    // A header longer than its fields need, over a file too short for the
    // records it counts: most likely the header size is wrong and the
    // records start elsewhere; nothing tells where, so nothing is read.
    if (HeaderPadding(layout) > 0) return Fail(kHeaderCorrupt);
    // A count more than one record past the file, over bytes that are not
    // whole records (with or without the end mark): the record length the
    // header gives is not the one the records were written with, and every
    // record would be read (and a pack written) shifted.
    const uint64_t rest = (size - layout.headerSize) % layout.recordSize;
    if (layout.recordCount > whole + 1 && rest > 1) return Fail(kHeaderCorrupt);
    // A truncated file: only the records that are really there.
    layout.recordCount = static_cast<uint32_t>(whole);
    return kOk;
  }
  bool raised = false;
  if (layout.recordCount < whole) {
    // Appends completed after the count was last written are followed by the
    // end mark; anything past the count without one is ignored.
    const uint32_t count = CountUpToEndMark(fd, layout, size, layout.recordCount);
    raised = count > layout.recordCount;
    layout.recordCount = count;
  }
  // Past the end mark, what a killed append of ours leaves: at most one
  // record in the making, then the zeros of the space reserved ahead. It is
  // taken for ours when the count had to be raised or that space is there;
  // other bytes past the end mark stay.
  const uint64_t end = layout.headerSize + static_cast<uint64_t>(layout.recordCount) * layout.recordSize;
  const uint64_t reserveFrom = end + 1 + layout.recordSize;
  uint8_t mark = 0;
  const bool cut = size > end + 1 && (raised || size > reserveFrom) && ReadAt(fd, end, &mark, 1) &&
                   mark == kEndOfData && ZerosFrom(fd, reserveFrom, size);
  if (repair) {
    repair->countRaised = raised;
    repair->cutAt = cut ? end + 1 : 0;
  }
  return kOk;
}

Result FinishAppends(Cursor& c) {
  if (!c.window.Pending()) return kOk;
  const uint64_t end = c.layout.headerSize + static_cast<uint64_t>(c.layout.recordCount) * c.layout.recordSize + 1;
  if (Result r = c.window.Finish(c.fd, end)) return Fail(r, kContextTable, c.path, errno);
  return kOk;
}

Result OpenTable(DatabaseHandle db, const OpenTableArgs& args, CursorHandle& handle) {
  handle = 0;
  if (!EngineStarted()) return Fail(kNotStarted);
  std::string path;
  bool exists = false;
  bool cantrix = false;
  if (Result r = ResolveTableName(db, args.name, args.driverType, path, exists, &cantrix)) return r;
  // What a process that died inside a transaction left is undone first (a
  // table it dropped comes back).
  if (!exists) {
    if (Result r = RecoverFamily(path)) return r;
    if (Result r = ResolveTableName(db, args.name, args.driverType, path, exists, &cantrix)) return r;
  }
  if (!exists) return Fail(kTableNotFound, kContextTable, args.name);
  // A swap of restructured files a dead process left half done is finished.
  if (Result r = RecoverSwap(path)) return r;
  if (Result r = RecoverFamily(path)) return r;
  // The recovery may have given a dead transaction's rename back.
  if (access(path.c_str(), F_OK) != 0) return Fail(kTableNotFound, kContextTable, args.name);
  if (args.translateMode != kTranslateNative && args.translateMode != kTranslateLogical) return Fail(kInvalidParameter);
  if (cantrix) return OpenCantrixTable(db, args, path, handle);
  auto c = std::make_unique<Cursor>();
  c->database = db;
  c->session = Databases().Find(db)->session;
  c->path = path;
  c->name = args.name;
  c->readOnly = args.readOnly;
  c->translateMode = args.translateMode;
  c->fd = open(path.c_str(), (args.readOnly ? O_RDONLY : O_RDWR) | O_CLOEXEC);
  if (c->fd < 0) {
    const int e = errno;
    if (!args.readOnly && (e == EACCES || e == EROFS || e == EPERM)) return Fail(kNoWriteAccess, kContextTable, path, e);
    return Fail(e == ENOENT ? kTableNotFound : 0x2406, kContextTable, path, e);
  }
  if (HeaderSaysProtected(c->fd)) {
    c.reset();
    return OpenProtectedTable(db, args, path, handle);
  }
  // Shared opens share-lock the open-mode region; exclusive ones write-lock it.
  c->exclusive = args.exclusive && !args.readOnly;
  UpdatePlainScan(*c);
  if (!TryLock(c->fd, c->exclusive, kOpenModeRegion)) {
    return Fail(c->exclusive ? kTableInUse : kFileLocked, kContextTable, path);
  }
  c->fileChanges = FileChangeCounter(c->fd);
  TableRepair repair;
  if (Result r = LoadLayout(c->fd, c->layout, &repair)) return Fail(r, kContextTable, path);
  if ((repair.countRaised || repair.cutAt) && !c->readOnly &&
      (c->exclusive || TakeAppendLock(*c) == kOk)) {
    // What a killed writer left is set right: the count on disk catches up
    // with the completed appends and the space past the end mark goes. Read
    // again under the append lock, as a shared writer may have moved on.
    DbfLayout fresh;
    if (LoadLayout(c->fd, fresh, &repair) == kOk) {
      c->layout = std::move(fresh);
      // Best effort: what fails here is found and done again by the next open.
      uint8_t word[4];
      Put32(word, c->layout.recordCount);
      // The cut comes first: stopped between the two, the next open still
      // finds the count behind the end mark and raises it.
      if (repair.cutAt) (void)!ftruncate(c->fd, static_cast<off_t>(repair.cutAt));
      if (repair.countRaised) (void)WriteAt(c->fd, 4, word, 4);
    }
    if (!c->exclusive) Unlock(c->fd, kAppendRegion);
  }
  c->autoIncrement = std::any_of(c->layout.fields.begin(), c->layout.fields.end(),
                                 [](const DbfField& f) { return f.type == '+'; });
  const std::string defaultDriver = ConfigValue("DRIVERS", "TAZRA", "INIT", "LANGDRIVER", "TZWINUS0");
  c->driver = (c->layout.level == 7 && FindLanguageDriver(c->layout.languageDriverName))
                  ? FindLanguageDriver(c->layout.languageDriverName)
                  : &DriverOfLanguageByte(c->layout.languageByte, defaultDriver);
  const bool hasMemoFields = std::any_of(c->layout.fields.begin(), c->layout.fields.end(),
                                         [](const DbfField& f) { return IsMemoLetter(f.type); });
  if (c->layout.HasMemo() || hasMemoFields) {
    c->memoLevel3 = c->layout.version == 0x83;
    const std::string memoPath = FindFileAnyCase(MemoPathOf(path));
    if (memoPath.empty()) return Fail(kMemoMissing, kContextFile, MemoPathOf(path));
    if (Result r = c->memo.Open(memoPath, c->memoLevel3, !c->readOnly)) return Fail(r, kContextFile, memoPath);
    c->memoPath = memoPath;
  }
  c->publishedCount = c->layout.recordCount;
  if (Result r = OpenProductionIndex(*c)) return r;
  Cursor* opened = c.get();
  handle = Cursors().Add(std::move(c));
  if (handle == 0) return Fail(0x250D);
  opened->self = handle;
  return kOk;
}

Result CloseCursor(CursorHandle& handle) {
  Cursor* c = Find(handle);
  if (!c) return Fail(kInvalidHandle);
  if (Result r = RefuseWhileBusy(*c)) return r;
  DropCursorLayers(*c);
  handle = c->self;
  if (c->cantrix) c->cantrix->indexes = CantrixIndexesOf(*c);
  const Result indexes = CloseCursorIndexes(*c);
  const Result finished = FinishAppends(*c);
  Result r = finished != kOk ? finished : WriteHeaderNow(*c);
  if (r == kOk) r = indexes;
  // Others may write the table once it is closed: what the journal saved
  // ahead of this cursor's rewrites and they never reached is void.
  if (c->exclusive && !c->readOnly && JournalsOpen() && CoveredByTransaction(*c)) {
    const Result left = JournalSoleWriterLeaves(c->journalPath);
    if (r == kOk) r = left;
  }
  DropCursorCallbacks(handle);
  ParkedCursors().erase(handle);
  const bool canned = c->cannedAnswer;
  const std::string path = c->path, memo = c->memoPath;
  const std::shared_ptr<CantrixCopy> cantrix = std::move(c->cantrix);
  const bool writeBack = cantrix && !c->readOnly;
  const std::shared_ptr<ProtectedCopy> sealed = std::move(c->protectedCopy);
  const bool sealBack = sealed && !c->readOnly;
  const DatabaseHandle db = c->database;
  Cursors().Remove(handle);
  handle = 0;
  if (writeBack && r == kOk) r = SaveCantrixCopy(db, *cantrix);
  // Changes that could not go back to the .db are not thrown away with
  // the working copy.
  if (writeBack && r != kOk && cantrix->keepUnsaved) KeepUnsavedCopy(*cantrix);
  if (sealBack && r == kOk) r = SaveProtectedCopy(*sealed);
  if (canned) {
    unlink(path.c_str());
    if (!memo.empty()) unlink(memo.c_str());
    rmdir(path.substr(0, path.find_last_of('/')).c_str());
  }
  return r;
}

Result GetCursorProps(CursorHandle h, CursorProps& p) {
  if (IsLayerHandle(h)) return Through(h, [&](CursorLayer& l) { return l.GetCursorProps(p); });
  Cursor* c = Find(h);
  if (!c) return Fail(kInvalidHandle);
  RefreshCount(*c);
  p = CursorProps{};
  const size_t slash = c->path.find_last_of('/');
  p.tableName = slash == std::string::npos ? c->path : c->path.substr(slash + 1);
  p.tableType = "TAZRA";
  if (c->cantrix) {
    const std::string& db = c->cantrix->dbPath;
    p.tableName = db.substr(db.find_last_of('/') + 1);
    p.tableType = "CANTRIX";
  }
  if (c->protectedCopy) {
    p.tableName = c->protectedCopy->tablePath.substr(c->protectedCopy->tablePath.find_last_of('/') + 1);
    p.isProtected = 1;
  }
  p.fieldCount = static_cast<uint16_t>(c->layout.fields.size());
  p.recordSize = c->layout.recordSize;
  p.bookmarkSize = sizeof(Bookmark);
  p.openMode = c->readOnly ? 1 : 0;
  p.shareMode = c->exclusive && !c->cantrixShared ? 1 : 0;
  p.numberingKind = c->cannedAnswer || c->cantrix ? 1 : 0;
  if (c->cantrix) p.checkCount = static_cast<uint16_t>(c->cantrix->checks.size());
  p.refCount = static_cast<uint16_t>(CursorRules(*c).size());
  p.isTemporary = c->cannedAnswer ? 1 : 0;
  p.isSqlResult = c->sqlResult ? 1 : 0;
  p.deletedVisible = c->showDeleted ? 1 : 0;
  p.filterCount = static_cast<int16_t>(c->filters.activeCount);
  p.translateMode = c->translateMode;
  p.rights = c->readOnly ? 1 : 31;
  p.codePage = c->driver->codePage;
  p.level = static_cast<int16_t>(c->layout.level);
  p.languageDriver = c->driver->name;
  return kOk;
}

Result GetCursorProp(CursorHandle h, uint32_t id, PropValue& value) {
  Cursor* c = Find(h);
  if (!c) return Fail(kInvalidHandle);
  switch (id) {
    case kCursorFileName:
      value = c->cantrix ? c->cantrix->dbPath : c->protectedCopy ? c->protectedCopy->tablePath : c->path;
      return kOk;
    case kCursorTranslateMode: value = static_cast<int64_t>(c->translateMode); return kOk;
    case kCursorShowDeleted: value = static_cast<int64_t>(c->showDeleted); return kOk;
    case kCursorUpdateMode: value = static_cast<int64_t>(c->updateMode); return kOk;
    case kCursorLanguageDriver: value = c->driver->name; return kOk;
    case kCursorLastUpdate: {
      EngineDate date;
      if (DateEncode(c->layout.month, c->layout.day, static_cast<int16_t>(1900 + c->layout.year), date) != kOk) {
        return Fail(kNotSupported);  // no valid date in the header
      }
      value = date.days * 86400000.0;
      return kOk;
    }
    case kCursorStoredRecordSize:
      // A .db record is its fields packed, not the working copy's record.
      value = static_cast<int64_t>(c->cantrix ? c->cantrix->layout.recordSize : c->layout.recordSize);
      return kOk;
    case kCursorNextAutoInc:
      for (const DbfField& f : c->layout.fields) {
        if (f.type == '+') {
          value = static_cast<int64_t>(f.nextAutoIncrement);
          return kOk;
        }
      }
      return Fail(kNotSupported);
    default:
      return Fail(kNotSupported);
  }
}

Result SetCursorProp(CursorHandle h, uint32_t id, const PropValue& value) {
  if (IsLayerHandle(h)) return Through(h, [&](CursorLayer& l) { return l.SetCursorProp(id, value); });
  Cursor* c = Find(h);
  if (!c) return Fail(kInvalidHandle);
  const int64_t* number = std::get_if<int64_t>(&value);
  switch (id) {
    case kCursorTranslateMode:
      if (!number || (*number != kTranslateNative && *number != kTranslateLogical)) return Fail(kInvalidParameter);
      c->translateMode = static_cast<uint32_t>(*number);
      return kOk;
    case kCursorShowDeleted:
      if (!number) return Fail(kInvalidParameter);
      c->showDeleted = *number != 0 && !c->cantrix;
      return kOk;
    case kCursorUpdateMode:
      if (!number || *number < 0 || *number > 2) return Fail(kInvalidParameter);
      c->updateMode = static_cast<uint8_t>(*number);
      return kOk;
    case kCursorPackNow:
      return PackTable(h);
    case kCursorNextAutoInc:
      if (!number || *number < 0 || *number > 0x7FFFFFFF) return Fail(kInvalidParameter);
      if (Result r = CheckChangeable(*c)) return r;
      if (!c->exclusive) return Fail(kNeedExclusive, kContextTable, c->path);
      for (DbfField& f : c->layout.fields) {
        if (f.type == '+') {
          f.nextAutoIncrement = static_cast<uint32_t>(*number);
          const std::vector<uint8_t> header = EncodeDbfHeader(c->layout);
          if (!WriteAt(c->fd, 0, header.data(), header.size())) return Fail(0x2406, kContextTable, c->path, errno);
          return kOk;
        }
      }
      return Fail(kNotSupported);
    default:
      return Fail(kNotSupported);
  }
}

Result GetFieldDescs(CursorHandle h, std::vector<FieldDesc>& fields) {
  Cursor* c = Find(h);
  if (!c) return Fail(kInvalidHandle);
  fields.clear();
  uint16_t number = 0;
  for (const DbfField& f : c->layout.fields) {
    const DbfFieldType* t = FindDbfFieldType(f.type);
    FieldDesc d;
    d.number = ++number;
    d.name = f.name;
    d.type = c->translateMode == kTranslateNative ? t->nativeType : t->logicalType;
    if (c->cantrix && c->translateMode == kTranslateNative) d.type = CantrixNativeTypeOf(*c, number - 1u);
    if (c->translateMode == kTranslateLogical) {
      if (const uint16_t shown = CantrixLogicalTypeOf(*c, number - 1u)) d.type = shown;
    }
    if (c->cantrix) d.name = c->cantrix->layout.fields[number - 1u].name;
    if (c->cantrix) {
      for (const ValidityCheck& check : c->cantrix->checks) d.checkKind |= check.field == number ? 1u : 0u;
    }
    d.subType = c->translateMode == kTranslateNative ? 0 : t->subType;
    d.units1 = f.width;
    d.units2 = f.decimals;
    d.offset = f.offset;
    d.length = f.width;
    d.rights = (f.type == '+' || c->readOnly) ? 1 : 0;
    if (c->protectedCopy) d.rights = std::max<uint16_t>(d.rights, ProtectedFieldRight(*c->protectedCopy, number));
    fields.push_back(std::move(d));
  }
  return kOk;
}

Result CursorNames(CursorHandle h, std::string& databaseName, std::string& driverType) {
  Cursor* c = Find(h);
  if (!c) return Fail(kInvalidHandle);
  const Database* d = Databases().Find(c->database);
  databaseName = d ? d->name : std::string();
  driverType = c->cantrix ? "CANTRIX" : "TAZRA";
  return kOk;
}

Result GetHeader(CursorHandle h, std::array<uint8_t, 32>& header) {
  Cursor* c = Find(h);
  if (!c) return Fail(kInvalidHandle);
  RefreshCount(*c);
  EncodeDbfPrefix(c->layout, header.data());
  return kOk;
}

Result PutHeader(CursorHandle h, const std::array<uint8_t, 32>& header) {
  Cursor* c = Find(h);
  if (!c) return Fail(kInvalidHandle);
  if (Result r = CheckChangeable(*c)) return r;
  std::memcpy(c->layout.reserved12to27, header.data() + 12, 16);
  std::memcpy(c->layout.reserved30to31, header.data() + 30, 2);
  if (!WriteAt(c->fd, 12, c->layout.reserved12to27, 16) || !WriteAt(c->fd, 30, c->layout.reserved30to31, 2)) {
    return Fail(0x2406, kContextTable, c->path, errno);
  }
  return kOk;
}

Result IncrementChangeCounter(CursorHandle h) {
  Cursor* c = Find(h);
  if (!c) return Fail(kInvalidHandle);
  if (Result r = CheckChangeable(*c)) return r;
  if (!c->exclusive) {
    if (Result r = TakeAppendLock(*c)) return Fail(r, kContextTable, c->path);
    ReadAt(c->fd, 13, &c->layout.reserved12to27[1], 1);
  }
  ++c->layout.reserved12to27[1];
  const bool ok = WriteAt(c->fd, 13, &c->layout.reserved12to27[1], 1);
  if (!c->exclusive) Unlock(c->fd, kAppendRegion);
  return ok ? kOk : Fail(0x2406, kContextTable, c->path, errno);
}

Result SetToBegin(CursorHandle h) {
  if (IsLayerHandle(h)) return Through(h, [&](CursorLayer& l) { return l.SetToBegin(); });
  Cursor* c = Find(h);
  if (!c) return Fail(kInvalidHandle);
  c->where = Cursor::Where::kBeforeFirst;
  return kOk;
}

Result SetToEnd(CursorHandle h) {
  if (IsLayerHandle(h)) return Through(h, [&](CursorLayer& l) { return l.SetToEnd(); });
  Cursor* c = Find(h);
  if (!c) return Fail(kInvalidHandle);
  RefreshCount(*c);
  c->where = Cursor::Where::kAfterLast;
  return kOk;
}

// A scan's usual step: the next record is in the read-ahead and nothing may
// hide it but its deletion mark (a deleted record is left to Step, and a
// clone, which reads what its cursor may just have written, too; so is a
// call on a shared table whose read-ahead an earlier call filled).
// Whether the step to record `next` is a plain one: natural order, no
// filter, and the record in a read-ahead that is still good. Most cursors
// answer the first part by their flag; a shared cursor's read-ahead is good
// within the call that filled it.
[[gnu::always_inline]] static inline bool PlainAt(const Cursor& c, uint32_t next) {
  assert(c.plainScan == PlainScanNow(c));
  if (!c.plainScan && (c.filters.Active() || c.ordered || c.cached || c.origin || c.cacheCall != c.calls)) return false;
  return !(CacheStale(c) || c.where != Cursor::Where::kOn || next > c.layout.recordCount || next < c.cacheFirst ||
           next >= c.cacheFirst + c.cacheCount);
}

[[gnu::always_inline]] static inline bool PlainNext(const Cursor& c, uint32_t next, const uint8_t*& bytes) {
  if (!PlainAt(c, next)) return false;
  bytes = c.cache.data() + static_cast<size_t>(next - c.cacheFirst) * c.layout.recordSize;
  return c.showDeleted || bytes[0] != '*';
}

// The step of a scan to the next record in the read-ahead, when it is that simple.
static bool PlainStep(Cursor& c, uint8_t* buffer, RecordProps* props) {
  const uint32_t next = c.recordNo + 1;
  const uint8_t* bytes = nullptr;
  if (!PlainNext(c, next, bytes)) return false;
  StatementScanArrive(c, next, bytes, buffer, props);
  return true;
}

Result GetNext(CursorHandle h, bool lock, uint8_t* buffer, RecordProps* props) {
  if (IsLayerHandle(h)) return Through(h, [&](CursorLayer& l) { return l.GetNext(lock, buffer, props); });
  Cursor* c = Find(h);
  if (!c) return Fail(kInvalidHandle);
  if (!lock && PlainStep(*c, buffer, props)) return kOk;
  return Step(*c, 1, lock, buffer, props);
}

StatementRun StatementScanRun(const Cursor& c) {
  StatementRun run;
  const uint32_t next = c.recordNo + 1;
  if (!c.scanAhead || !PlainAt(c, next)) return run;
  run.bytes = c.cache.data() + static_cast<size_t>(next - c.cacheFirst) * c.layout.recordSize;
  run.first = next;
  run.count = std::min(c.cacheFirst + c.cacheCount - 1, c.layout.recordCount) - next + 1;
  run.size = c.layout.recordSize;
  run.hideDeleted = !c.showDeleted;
  return run;
}

void StatementScanArrive(Cursor& c, uint32_t n, const uint8_t* bytes, uint8_t* buffer, RecordProps* props) {
  c.recordNo = n;
  if (buffer) std::memcpy(buffer, bytes, c.layout.recordSize);
  if (props) FillProps(c, n, bytes, *props);
}

// The cursor lends `bytes` to the holder (own: the holder's buffer, null
// when the move only positions).
[[gnu::always_inline]] static inline void Lend(Cursor& c, LentRecord& holder, uint8_t* own, const uint8_t* bytes) {
  if (!own) return;
  // A scan lends to the same holder at every step: one test then.
  if (c.lentTo != &holder) {
    if (c.lentTo) ReleaseLentRecord(c);
    c.lentTo = &holder;
  }
  holder.own = own;
  holder.record = bytes;
  holder.lent = true;
}

// LendNext's way when the step is not a plain one in the read-ahead (or the
// pin must be taken anew): kept out of line so that a scan's usual step stays short.
[[gnu::noinline]] Result LendNextOtherwise(ScanPin& pin, CursorHandle h, uint8_t* own, LentRecord& holder,
                                           RecordProps* props) {
  holder.lent = false;
  holder.record = own;
  Cursor* c = static_cast<Cursor*>(pin.cursor);
  if (!c || pin.handle != h || pin.closes != CursorsClosed) {
    // A holder lends from one cursor at a time: the one of its last pin lends no more.
    if (pin.handle && pin.handle != h) EndLending(pin.handle, holder);
    pin.cursor = nullptr;
    if (IsLayerHandle(h)) return GetNext(h, false, own, props);
    if (!(c = Find(h))) return Fail(kInvalidHandle);
    pin = ScanPin{h, c, CursorsClosed};
  }
  const uint32_t next = c->recordNo + 1;
  const uint8_t* bytes = nullptr;
  if (PlainNext(*c, next, bytes)) {
    c->recordNo = next;
    if (props) FillProps(*c, next, bytes, *props);
  } else {
    // Filters may run code that closes cursors: the cursor is looked up
    // again after the step. A move that only positions reads nothing.
    const Result r = Step(*c, 1, false, nullptr, props);
    if (r != kOk || !own || !(c = Find(h))) return r;
    if (Result e = RecordBytes(*c, c->recordNo, bytes)) return e;
    pin = ScanPin{h, c, CursorsClosed};
  }
  Lend(*c, holder, own, bytes);
  return kOk;
}

bool LendPlainNext(ScanPin& pin, CursorHandle h, uint8_t* own, LentRecord& holder, RecordProps& props) {
  // The steps of one scan count as one call: a command's walk over a shared
  // table reads ahead after its first fresh read.
  Cursor* c = static_cast<Cursor*>(pin.cursor);
  const uint8_t* bytes = nullptr;
  // A .db working copy goes the longer way: with it kept out, the step
  // drops the branches its sequence numbers need (a DBF scan's step costs
  // about a tenth more instructions with them in).
  if (!c || pin.handle != h || pin.closes != CursorsClosed || c->lentTo != &holder || c->cantrix ||
      !PlainNext(*c, c->recordNo + 1, bytes))
    return false;
  const uint32_t next = c->recordNo + 1;
  c->recordNo = next;
  FillProps(*c, next, bytes, props);
  holder.own = own;
  holder.record = bytes;
  holder.lent = true;
  return true;
}

Result LendNext(ScanPin& pin, CursorHandle h, uint8_t* own, LentRecord& holder, RecordProps* props) {
  if (own && props && LendPlainNext(pin, h, own, holder, *props)) return kOk;
  return LendNextOtherwise(pin, h, own, holder, props);
}

void EndLending(CursorHandle h, LentRecord& holder) {
  if (IsLayerHandle(h)) return;
  Cursor* c = Find(h);
  if (c && c->lentTo == &holder) ReleaseLentRecord(*c);
}

Result GetPrior(CursorHandle h, bool lock, uint8_t* buffer, RecordProps* props) {
  if (IsLayerHandle(h)) return Through(h, [&](CursorLayer& l) { return l.GetPrior(lock, buffer, props); });
  Cursor* c = Find(h);
  if (!c) return Fail(kInvalidHandle);
  return Step(*c, -1, lock, buffer, props);
}

Result GetRelative(CursorHandle h, int32_t distance, bool lock, uint8_t* buffer, RecordProps* props) {
  if (IsLayerHandle(h)) return Through(h, [&](CursorLayer& l) { return l.GetRelative(distance, lock, buffer, props); });
  Cursor* c = Find(h);
  if (!c) return Fail(kInvalidHandle);
  if (distance == 0) return GetCurrent(h, lock, buffer, props);
  const int direction = distance > 0 ? 1 : -1;
  for (int64_t i = std::abs(static_cast<int64_t>(distance)); i > 1; --i) {
    if (Result r = Step(*c, direction, false, nullptr, nullptr)) return r;
  }
  return Step(*c, direction, lock, buffer, props);
}

Result GetCurrent(CursorHandle h, bool lock, uint8_t* buffer, RecordProps* props) {
  if (IsLayerHandle(h)) return Through(h, [&](CursorLayer& l) { return l.GetCurrent(lock, buffer, props); });
  Cursor* c = Find(h);
  if (!c) return Fail(kInvalidHandle);
  // A lazy read's usual case (a move positioned, a field is read): the
  // record is in the read-ahead of a table no one else writes, and nothing
  // may hide or lock it.
  const uint32_t n = c->recordNo;
  if (!lock && c->exclusive && c->showDeleted && !c->filters.Active() && !c->cached && c->where == Cursor::Where::kOn &&
      n <= c->layout.recordCount &&
      n >= c->cacheFirst && n < c->cacheFirst + c->cacheCount) {
    const uint8_t* bytes = c->cache.data() + static_cast<size_t>(n - c->cacheFirst) * c->layout.recordSize;
    if (buffer) std::memcpy(buffer, bytes, c->layout.recordSize);
    if (props) FillProps(*c, n, bytes, *props);
    return kOk;
  }
  if (Result r = CurrentRecord(*c)) return r;
  // Records never leave a shared table: only a record past the known count
  // asks whether others appended it (a file read and a size per read else).
  if (!InSequence(*c, c->recordNo)) RefreshCount(*c);
  if (!InSequence(*c, c->recordNo)) return Fail(kEndOfFile);
  Result error;
  if (Hidden(*c, c->recordNo, error)) return Fail(kRecordDeleted);
  if (error) return error;
  if (c->filters.Active()) {
    uint16_t verdict = kFilterPass;
    if (Result r = ScreenRecord(*c, c->recordNo, verdict)) return r;
    if (verdict == kFilterStop) {
      c->where = Cursor::Where::kAfterLast;
      return Fail(kEndOfFile);
    }
    if (verdict == kFilterReject) return Fail(kOutOfRange);
  }
  return Arrive(*c, c->recordNo, lock, buffer, props);
}

Result SetToRecordNo(CursorHandle h, uint32_t recordNo) {
  if (IsLayerHandle(h)) return Through(h, [&](CursorLayer& l) { return l.SetToRecordNo(recordNo); });
  Cursor* c = Find(h);
  if (!c) return Fail(kInvalidHandle);
  RefreshCount(*c);
  if (recordNo < 1) return Fail(kInvalidParameter);
  if (!InSequence(*c, recordNo)) return Fail(kEndOfFile);
  c->where = Cursor::Where::kOn;
  c->recordNo = recordNo;
  return kOk;
}

uint32_t SeqNoOfRecord(CursorHandle h, uint32_t recordNo) {
  Cursor* c = Find(LowestLayer(h));
  return c ? SeqNoOfRow(*c, recordNo) : recordNo;
}

Result SetToSeqNo(CursorHandle h, uint32_t seqNo) {
  if (Cursor* c = Find(LowestLayer(h)); c && seqNo > 0) seqNo = RowOfSeqNo(*c, seqNo);
  return SetToRecordNo(h, seqNo);
}

Result GetBookmark(CursorHandle h, Bookmark& bookmark) {
  Cursor* c = Find(h);
  if (!c) return Fail(kInvalidHandle);
  if (Result r = CurrentRecord(*c)) return r;
  bookmark.recordNo = c->recordNo;
  return kOk;
}

Result SetToBookmark(CursorHandle h, const Bookmark& bookmark) {
  if (IsLayerHandle(h)) return Through(h, [&](CursorLayer& l) { return l.SetToBookmark(bookmark); });
  return SetToRecordNo(h, bookmark.recordNo);
}

Result CompareBookmarks(CursorHandle h, const Bookmark& a, const Bookmark& b, int& order) {
  if (!Find(h)) return Fail(kInvalidHandle);
  order = a.recordNo < b.recordNo ? -1 : (a.recordNo > b.recordNo ? 1 : 0);
  return kOk;
}

Result ExactCount(CursorHandle h, uint32_t& count) {
  Cursor* c = Find(h);
  if (!c) return Fail(kInvalidHandle);
  RefreshCount(*c);
  count = 0;
  for (uint32_t n = 1; n <= c->layout.recordCount; ++n) {
    Result error;
    if (!Hidden(*c, n, error)) ++count;
    if (error) return error;
  }
  if (const CachedView* v = ActiveView(*c)) {
    for (uint32_t i = 0; i < v->added.size(); ++i) count += c->showDeleted || !v->added[i].deleted ? 1 : 0;
  }
  return kOk;
}

namespace {
// A .db table numbers its records by sequence and a deleted one is gone:
// its working copy keeps the row (marked) until it is written back, so the
// marked rows are not counted.
uint32_t DeletedRowsOfCopy(Cursor& c) { return static_cast<uint32_t>(DeletedRowList(c).size()); }
}  // namespace

Result QuickCount(CursorHandle h, uint32_t& count) {
  Cursor* c = Find(h);
  if (!c) return Fail(kInvalidHandle);
  RefreshCount(*c);
  const CachedView* v = ActiveView(*c);
  count = c->layout.recordCount + (v ? static_cast<uint32_t>(v->added.size()) : 0);
  if (c->cantrix) count -= std::min(count, DeletedRowsOfCopy(*c));
  return kOk;
}

Result ForceReread(CursorHandle h) {
  Cursor* c = Find(h);
  if (!c) return Fail(kInvalidHandle);
  DropCache(*c);
  RefreshCount(*c);
  return kOk;
}

Result InitRecord(CursorHandle h, uint8_t* buffer) {
  Cursor* c = Find(h);
  if (!c) return Fail(kInvalidHandle);
  if (!buffer) return Fail(kInvalidParameter);
  // Blanks throughout; the binary fields take their zero bytes.
  std::memset(buffer, ' ', c->layout.recordSize);
  for (const DbfField& f : c->layout.fields)
    if (IsBinaryForm(f.type)) BlankField(f, buffer + f.offset, c->layout.level, false);
  ApplyCantrixDefaults(*c, buffer);
  c->blobs.clear();
  return kOk;
}

Result GetField(CursorHandle h, uint16_t field, const uint8_t* buffer, FieldValue& value, bool& blank) {
  Cursor* c = Find(h);
  if (!c) return Fail(kInvalidHandle);
  const DbfField* f = FieldOf(*c, field);
  if (!f) return Fail(kInvalidParameter);
  if (!buffer) return Fail(kInvalidParameter);
  if (c->protectedCopy && ProtectedFieldRight(*c->protectedCopy, field) == 2) {
    value = std::monostate{};
    blank = true;
    return kOk;
  }
  return DecodeFieldValue(*f, buffer + f->offset, c->translateMode, value, blank, c->layout.level);
}

Result PutField(CursorHandle h, uint16_t field, uint8_t* buffer, const FieldValue* value) {
  Cursor* c = Find(h);
  if (!c) return Fail(kInvalidHandle);
  const DbfField* f = FieldOf(*c, field);
  if (!f || !buffer) return Fail(kInvalidParameter);
  if (c->protectedCopy && ProtectedFieldRight(*c->protectedCopy, field) != 0) {
    return Fail(kReadOnlyField, kContextField, f->name);
  }
  if (!value || std::holds_alternative<std::monostate>(*value)) {
    if (IsMemoLetter(f->type)) {
      c->blobs.erase(field);
      SetMemoBlock(*f, buffer + f->offset, 0);
      return kOk;
    }
    BlankField(*f, buffer + f->offset, c->layout.level, true);
    return kOk;
  }
  if (IsMemoLetter(f->type) && c->translateMode == kTranslateLogical) {
    // A text put into a memo field is written with the record.
    const std::string* text = std::get_if<std::string>(value);
    if (!text) return Fail(kInvalidParameter, kContextField, f->name);
    if (c->readOnly) return Fail(kTableReadOnly, kContextTable, c->path);
    BlobState& blob = c->blobs[field];
    blob.writable = true;
    blob.dirty = true;
    blob.data = *text;
    return kOk;
  }
  if (c->translateMode == kTranslateLogical) {
    if (Result r = CheckCantrixFits(*c, field, *value)) return r;
  }
  // The value is laid out aside first: a refused one leaves the buffer as it was.
  uint8_t scratch[std::numeric_limits<decltype(DbfField::width)>::max() + 1];
  if (Result r = EncodeFieldValue(*f, *value, c->translateMode, scratch)) {
    return Fail(r, kContextField, f->name);
  }
  std::memcpy(buffer + f->offset, scratch, f->width);
  return kOk;
}

Result VerifyField(CursorHandle h, uint16_t field, const FieldValue& value) {
  Cursor* c = Find(h);
  if (!c) return Fail(kInvalidHandle);
  const DbfField* f = FieldOf(*c, field);
  if (!f) return Fail(kInvalidParameter);
  if (f->type == '+') return Fail(kReadOnlyField, kContextField, f->name);
  if (c->translateMode == kTranslateLogical) {
    if (Result r = CheckCantrixValue(*c, field, value)) return r;
  }
  if (IsMemoLetter(f->type) || std::holds_alternative<std::monostate>(value)) return kOk;
  std::vector<uint8_t> scratch(f->width);
  if (Result r = EncodeFieldValue(*f, value, c->translateMode, scratch.data())) return Fail(r, kContextField, f->name);
  return kOk;
}

namespace {
Result InsertRecord(CursorHandle h, bool lock, uint8_t* buffer);
Result ModifyRecord(CursorHandle h, uint8_t* buffer, bool releaseLock);
}  // namespace

Result Insert(CursorHandle h, bool lock, uint8_t* buffer) {
  EnterWriteCall();
  return LeaveWriteCall(InsertRecord(h, lock, buffer));
}

Result Modify(CursorHandle h, uint8_t* buffer, bool releaseLock) {
  EnterWriteCall();
  return LeaveWriteCall(ModifyRecord(h, buffer, releaseLock));
}

namespace {

Result InsertRecord(CursorHandle h, bool lock, uint8_t* buffer) {
  if (IsLayerHandle(h)) return Through(h, [&](CursorLayer& l) { return l.Insert(lock, buffer); });
  Cursor* c = Find(h);
  if (!c) return Fail(kInvalidHandle);
  if (!buffer) return Fail(kInvalidParameter);
  if (Result r = CheckChangeable(*c)) return r;
  if (c->protectedCopy) {
    if (Result r = CheckProtectedRight(*c->protectedCopy, kRightAppend)) return r;
  }
  if (c->writeCheck) {
    if (Result r = c->writeCheck(h, buffer)) return r;
  }
  if (Result r = CheckCantrixRecord(*c, buffer)) return r;
  if (Result r = CheckCantrixLinks(*c, nullptr, buffer)) return r;
  bool tookMark = false;
  if (Result r = BeginWrite(*c, tookMark)) return r;
  Result result = kOk;
  KeyChanges keyChanges;
  const bool shared = !c->exclusive;
  if (shared && (result = BeginIndexWrites(*c)) != kOk) {
    EndWrite(*c, tookMark);
    return result;
  }
  if (shared) {
    if ((result = TakeAppendLock(*c)) != kOk) {
      EndWrite(*c, tookMark);
      return Fail(result, kContextTable, c->path);
    }
    RefreshCount(*c);
  }
  do {
    if (c->layout.recordCount == 0xFFFFFFFFu) {
      result = Fail(kValueTooBig, kContextTable, c->path);
      break;
    }
    // The keys and the file see the mark the record is written with.
    buffer[0] = buffer[0] == '*' && !c->cantrix ? '*' : ' ';
    // Autoincrement fields take the next value.
    for (DbfField& f : c->layout.fields) {
      if (!c->autoIncrement) break;
      if (f.type != '+') continue;
      if (shared) {
        // The header holds the counter: re-read it under the append lock.
        std::vector<uint8_t> header(c->layout.headerSize);
        DbfLayout fresh = c->layout;
        if (ReadAt(c->fd, 0, header.data(), header.size()) &&
            DecodeDbfHeader(header.data(), header.size(), ~0ull, fresh) == kOk) {
          for (size_t i = 0; i < fresh.fields.size() && i < c->layout.fields.size(); ++i) {
            c->layout.fields[i].nextAutoIncrement = fresh.fields[i].nextAutoIncrement;
          }
        }
      }
      if (f.nextAutoIncrement == 0) f.nextAutoIncrement = 1;
      const int32_t value = static_cast<int32_t>(f.nextAutoIncrement++);
      ReverseBytes4(&value, buffer + f.offset);
    }
    // Keys first: a key that cannot be made (or that a distinct index has
    // already) leaves the table as it was, its autoincrement counters too.
    if ((result = PrepareKeyChanges(*c, nullptr, buffer, keyChanges)) != kOk) {
      for (DbfField& f : c->layout.fields) {
        if (c->autoIncrement && f.type == '+') --f.nextAutoIncrement;
      }
      break;
    }
    if ((result = WriteBlobs(*c, buffer)) != kOk) break;
    const uint32_t n = c->layout.recordCount + 1;
    // An exclusive cursor appends through its mapping of the file's end;
    // shared ones (and a mapping that cannot be made) write through the file.
    // Inside a transaction appends are journaled writes: a mapping held
    // from before is given up first.
    bool publish = false;
    const bool journaled = JournalsOpen();
    if (journaled && c->window.Pending()) (void)FinishAppends(*c);
    const bool mapped = !shared && !journaled &&
                        c->window.Append(c->fd, RecordOffset(*c, n), buffer, c->layout.recordSize, publish) == kOk;
    if (!mapped) {
      std::vector<uint8_t>& bytes = c->scratch;
      bytes.assign(buffer, buffer + c->layout.recordSize);
      bytes.push_back(kEndOfData);
      if (!WriteAt(c->fd, RecordOffset(*c, n), bytes.data(), bytes.size())) {
        result = Fail(0x2406, kContextTable, c->path, errno);
        // A short write (a full disk) may have put part of the record over
        // the end mark: the mark goes back and the part is cut off.
        const uint8_t end = kEndOfData;
        if (WriteAt(c->fd, RecordOffset(*c, n), &end, 1)) {
          (void)!CutFile(c->fd, RecordOffset(*c, n) + 1);
        }
        break;
      }
    }
    c->layout.recordCount = n;
    if (shared) c->headerDirty = false;  // the prefix below carries today's date
    MarkChanged(*c);
    const bool autoInc = c->autoIncrement;
    if (shared || autoInc || publish) {
      // Shared tables publish the count at once; the counters live in the header too.
      const std::vector<uint8_t> header = autoInc ? EncodeDbfHeader(c->layout) : std::vector<uint8_t>();
      const bool ok = autoInc ? WriteAt(c->fd, 0, header.data(), header.size()) : WritePrefix(c->fd, c->layout);
      if (!ok) {
        result = Fail(0x2406, kContextTable, c->path, errno);
        break;
      }
      if (shared) c->headerDirty = false;
    }
    if (c->cacheCount > 0 && n == c->cacheFirst + c->cacheCount &&
        c->cache.size() >= static_cast<size_t>(c->cacheCount + 1) * c->layout.recordSize) {
      // The new record joins the read-ahead block when it follows it.
      std::memcpy(c->cache.data() + static_cast<size_t>(c->cacheCount) * c->layout.recordSize, buffer,
                  c->layout.recordSize);
      ++c->cacheCount;
    } else if (!shared) {
      // No one else writes an exclusive table: what this cursor reads back
      // next (an edit of the new record) comes from here, not the file.
      ReleaseLentRecord(*c);
      c->cache.resize(std::max<size_t>(c->cache.size(), c->layout.recordSize));
      std::memcpy(c->cache.data(), buffer, c->layout.recordSize);
      c->cacheFirst = n;
      c->cacheCount = 1;
    } else if (n >= c->cacheFirst && n < c->cacheFirst + c->cacheCount) {
      DropCache(*c);
    }
    c->where = Cursor::Where::kOn;
    c->recordNo = n;
    ApplyKeyChanges(*c, n, keyChanges);
  } while (false);
  if (shared) Unlock(c->fd, kAppendRegion);
  EndWrite(*c, tookMark);
  if (result == kOk && lock) result = LockRecord(*c, c->recordNo);
  if (result == kOk) HoldForTransaction(*c, c->recordNo, lock);
  return result;
}

Result ModifyRecord(CursorHandle h, uint8_t* buffer, bool releaseLock) {
  if (IsLayerHandle(h)) return Through(h, [&](CursorLayer& l) { return l.Modify(buffer, releaseLock); });
  Cursor* c = Find(h);
  if (!c) return Fail(kInvalidHandle);
  if (!buffer) return Fail(kInvalidParameter);
  if (Result r = CheckChangeable(*c)) return r;
  if (c->protectedCopy) {
    if (Result r = CheckProtectedRight(*c->protectedCopy, kRightEdit)) return r;
  }
  if (Result r = CurrentRecord(*c)) return r;
  if (c->writeCheck) {
    if (Result r = c->writeCheck(h, buffer)) return r;
  }
  if (Result r = CheckCantrixRecord(*c, buffer)) return r;
  const uint32_t n = c->recordNo;
  const bool held = c->exclusive || c->recordLocks.count(n) || c->tableLocks > 0;
  if (!held) {
    if (Result r = LockRecord(*c, n)) return r;
  }
  KeyChanges keyChanges;
  std::vector<CantrixCascade> cascades;
  Result result = kOk;
  if (c->indexes || c->cantrix || c->layout.level == 7) {
    const uint8_t* current = nullptr;
    if ((result = RecordBytes(*c, n, current)) == kOk) {
      const std::vector<uint8_t> before(current, current + c->layout.recordSize);
      result = CheckCantrixLinks(*c, before.data(), buffer, &cascades);
      if (result == kOk && c->indexes) result = PrepareKeyChanges(*c, before.data(), buffer, keyChanges);
    }
  }
  if (result == kOk) result = WriteBlobs(*c, buffer);
  if (result == kOk) {
    const uint8_t* current = nullptr;
    if ((result = RecordBytes(*c, n, current)) == kOk) {
      buffer[0] = current[0];  // the deletion state is Delete's and Undelete's
      CarryLockInfo(*c, current, buffer);
      result = WriteRecordBytes(*c, n, buffer);
    }
  }
  if (result == kOk) ApplyKeyChanges(*c, n, keyChanges);
  if (result == kOk) HoldForTransaction(*c, n, held);
  if (!held || releaseLock) UnlockRecord(*c, n);
  // Referring records follow a new key once the record holds it.
  if (result == kOk && !cascades.empty()) result = ApplyCantrixCascades(*c, buffer, cascades);
  return result;
}

}  // namespace

Result Delete(CursorHandle h) {
  if (IsLayerHandle(h)) return Through(h, [&](CursorLayer& l) { return l.Delete(); });
  Cursor* c = Find(h);
  if (!c) return Fail(kInvalidHandle);
  return SetDeletionByte(*c, '*');
}

Result Undelete(CursorHandle h) {
  if (IsLayerHandle(h)) return Through(h, [&](CursorLayer& l) { return l.Undelete(); });
  Cursor* c = Find(h);
  if (!c) return Fail(kInvalidHandle);
  return SetDeletionByte(*c, ' ');
}

Result Flush(CursorHandle h) {
  Cursor* c = Find(h);
  if (!c) return Fail(kInvalidHandle);
  if (Result r = FlushCursorIndexes(*c)) return r;
  return WriteHeaderNow(*c);
}

Result SettleTables() {
  std::vector<CursorHandle> appending;
  Cursors().ForEach([&](CursorHandle h, const Cursor& c) {
    if (c.window.Pending()) appending.push_back(h);
  });
  Result first = kOk;
  for (CursorHandle h : appending) {
    Cursor* c = Find(h);
    if (!c) continue;
    Result r = FinishAppends(*c);
    if (r == kOk && c->exclusive) r = WriteHeaderNow(*c);
    if (first == kOk) first = r;
  }
  return first;
}

Result ReleaseRecordLock(CursorHandle h) {
  Cursor* c = Find(h);
  if (!c) return Fail(kInvalidHandle);
  if (c->where != Cursor::Where::kOn || !c->recordLocks.count(c->recordNo)) return Fail(kNoLockHeld);
  UnlockRecord(*c, c->recordNo);
  return kOk;
}

Result ReleaseRecordLockOf(CursorHandle h, uint32_t recordNo) {
  Cursor* c = Find(h);
  if (!c) return Fail(kInvalidHandle);
  if (!c->recordLocks.count(recordNo)) return Fail(kNoLockHeld);
  UnlockRecord(*c, recordNo);
  return kOk;
}

Result ReleaseAllRecordLocks(CursorHandle h) {
  Cursor* c = Find(h);
  if (!c) return Fail(kInvalidHandle);
  if (c->recordLocks.empty()) return Fail(kNoLockHeld);
  const std::set<uint32_t> held = c->recordLocks;
  for (uint32_t n : held) UnlockRecord(*c, n);
  return kOk;
}

Result AcquireTableLock(CursorHandle h, uint16_t kind) {
  Cursor* c = Find(h);
  if (!c) return Fail(kInvalidHandle);
  if (kind != 1) return Fail(kNotSupported);
  if (Result r = CheckWritable(*c)) return r;
  if (c->exclusive || c->tableLocks > 0) {
    ++c->tableLocks;
    return kOk;
  }
  // A write lock over our own writer mark upgrades it; others' marks refuse it.
  if (!TryLock(c->fd, true, kTableLockRegion)) {
    DropCache(*c);
    return Fail(kTableLocked, kContextTable, c->path);
  }
  c->writerMark = false;
  ++c->tableLocks;
  DropCache(*c);
  RefreshCount(*c);
  // The table's lock is told in the first record's lock information.
  WriteLockInfo(*c, 1);
  return kOk;
}

Result ReleaseTableLock(CursorHandle h, uint16_t kind) {
  Cursor* c = Find(h);
  if (!c) return Fail(kInvalidHandle);
  if (kind != 1) return Fail(kNotSupported);
  if (c->tableLocks == 0) return Fail(kNoLockHeld);
  if (--c->tableLocks == 0 && !c->exclusive) {
    if (c->recordLocks.empty()) {
      Unlock(c->fd, kTableLockRegion);
    } else {
      TryLock(c->fd, false, kTableLockRegion);  // back to the writer mark
      c->writerMark = true;
    }
  }
  return kOk;
}

Result IsRecordLocked(CursorHandle h, bool& locked) {
  Cursor* c = Find(h);
  if (!c) return Fail(kInvalidHandle);
  auto held = c->transactionLocks.find(c->recordNo);
  locked = c->where == Cursor::Where::kOn && c->recordLocks.count(c->recordNo) != 0 &&
           (held == c->transactionLocks.end() || held->second);
  return kOk;
}

Result LockedRecords(CursorHandle h, std::vector<uint32_t>& records) {
  Cursor* c = Find(h);
  if (!c) return Fail(kInvalidHandle);
  records.assign(c->recordLocks.begin(), c->recordLocks.end());  // a set: in order
  return kOk;
}

Result TableLockCount(CursorHandle h, uint16_t kind, uint16_t& count) {
  Cursor* c = Find(h);
  if (!c) return Fail(kInvalidHandle);
  count = kind == 1 ? c->tableLocks : 0;
  return kOk;
}

Result GetFieldProperties(CursorHandle h, FieldProperties& properties) {
  properties = FieldProperties{};
  Cursor* c = Find(h);
  if (!c) return Fail(kInvalidHandle);
  if (c->layout.level != 7) return kOk;
  return DecodeFieldProperties(c->layout.afterFields, properties);
}

namespace {
std::set<std::string>& DamagedTables() {
  static std::set<std::string> paths;
  return paths;
}
std::string CanonicalPath(const std::string& path) {
  char canonical[PATH_MAX];
  return realpath(path.c_str(), canonical) ? std::string(canonical) : path;
}
}  // namespace

void NoteTableDamaged(const std::string& path) { DamagedTables().insert(CanonicalPath(path)); }

bool TableDamageSeen(const std::string& path) {
  return !DamagedTables().empty() && DamagedTables().count(CanonicalPath(path)) > 0;
}

Result OpenBlob(CursorHandle h, uint8_t* buffer, uint16_t field, uint16_t mode) {
  Cursor* c = Find(h);
  if (!c) return Fail(kInvalidHandle);
  const DbfField* f = FieldOf(*c, field);
  if (!f || !buffer || !IsMemoLetter(f->type) || mode > 1) return Fail(kInvalidParameter);
  if (c->blobs.count(field)) return Fail(kBlobAlreadyOpen, kContextField, f->name);
  if (mode == 0 && c->readOnly) return Fail(kNoWriteAccess, kContextTable, c->path);
  uint32_t block = 0;
  if (!MemoBlockOf(*f, buffer + f->offset, block)) {
    NoteTableDamaged(c->path);
    return Fail(kMemoCorrupt, kContextField, f->name);
  }
  BlobState blob;
  blob.writable = mode == 0;
  if (CachedBlobOf(*c, field, blob.data)) {
    // The cached record's memo: written on as the record was.
  } else if (Result r = c->memo.Read(block, blob.data)) {
    if (r == kMemoCorrupt) NoteTableDamaged(c->path);
    return Fail(r, kContextField, f->name);
  }
  c->blobs[field] = std::move(blob);
  return kOk;
}

Result BlobSize(CursorHandle h, const uint8_t*, uint16_t field, uint32_t& size) {
  Cursor* c = Find(h);
  if (!c) return Fail(kInvalidHandle);
  const BlobState* blob = OpenBlobOf(*c, field);
  if (!blob) return Fail(kBlobNotOpen);
  size = static_cast<uint32_t>(blob->data.size());
  return kOk;
}

Result GetBlob(CursorHandle h, const uint8_t*, uint16_t field, uint32_t offset, uint32_t size, void* dest,
               uint32_t& read) {
  read = 0;
  Cursor* c = Find(h);
  if (!c) return Fail(kInvalidHandle);
  const BlobState* blob = OpenBlobOf(*c, field);
  if (!blob) return Fail(kBlobNotOpen);
  if (offset >= blob->data.size()) return size == 0 ? kOk : Fail(kBlobPastEnd);
  if (size > 0 && !dest) return Fail(kInvalidParameter);
  read = static_cast<uint32_t>(std::min<size_t>(size, blob->data.size() - offset));
  if (read) std::memcpy(dest, blob->data.data() + offset, read);
  return kOk;
}

Result PutBlob(CursorHandle h, uint8_t*, uint16_t field, uint32_t offset, uint32_t size, const void* source) {
  Cursor* c = Find(h);
  if (!c) return Fail(kInvalidHandle);
  BlobState* blob = OpenBlobOf(*c, field);
  if (!blob) return Fail(kBlobNotOpen);
  if (!blob->writable) return Fail(kBlobNotWritable);
  if (size > 0 && !source) return Fail(kInvalidParameter);
  if (static_cast<uint64_t>(offset) + size > 0x7FFFFFFFull) return Fail(kValueTooBig);
  if (blob->data.size() < static_cast<size_t>(offset) + size) blob->data.resize(static_cast<size_t>(offset) + size, '\0');
  if (size) std::memcpy(blob->data.data() + offset, source, size);
  blob->dirty = true;
  return kOk;
}

Result TruncateBlob(CursorHandle h, uint8_t*, uint16_t field, uint32_t size) {
  Cursor* c = Find(h);
  if (!c) return Fail(kInvalidHandle);
  BlobState* blob = OpenBlobOf(*c, field);
  if (!blob) return Fail(kBlobNotOpen);
  if (!blob->writable) return Fail(kBlobNotWritable);
  if (size < blob->data.size()) blob->data.resize(size);
  blob->dirty = true;
  return kOk;
}

Result FreeBlob(CursorHandle h, uint8_t*, uint16_t field) {
  Cursor* c = Find(h);
  if (!c) return Fail(kInvalidHandle);
  if (field == 0) {
    c->blobs.clear();
    return kOk;
  }
  if (!c->blobs.erase(field)) return Fail(kBlobNotOpen);
  return kOk;
}

Result GetValidityChecks(CursorHandle h, std::vector<ValidityCheck>& checks) {
  checks.clear();
  Cursor* c = Find(h);
  if (!c) return Fail(kInvalidHandle);
  if (c->cantrix) checks = c->cantrix->checks;
  return kOk;
}

Result GetIntegrityRules(CursorHandle h, std::vector<IntegrityRule>& rules) {
  rules.clear();
  Cursor* c = Find(h);
  if (!c) return Fail(kInvalidHandle);
  rules = CursorRules(*c);
  return kOk;
}

}  // namespace vorn::vxe
