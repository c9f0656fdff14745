// CVXERowSet: the engine cursor of a rowset. Opens over the cursor handle
// its owner holds: reads the cursor's properties and its field descriptors
// in both translate modes, the table's validity and integrity records,
// creates the data driver, builds the field reference cells and positions on
// the first record; closes the engine cursor again. The owner (CRowset)
// holds the handle and receives the table facts and state changes.
// Moves position only; the first field access after a move reads the record.
// The record buffer is the record as stored (deletion byte first); edits,
// appends, saves and deletes go through it. Engine filters, ranges, locks,
// indexes and Field objects come later.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/engine/bookmarks.h"
#include "data/engine/data_objects.h"
#include "data/engine/dbf_security.h"
#include "data/engine/field_cells.h"
#include "vxe/cursor.h"

namespace vorn::data {

class CVXEDataDriver;
class CVXEField;

class CVXERowSet final : public CSupports {
 public:
  CVXERowSet();
  // 232 and 62/166 the cursor itself; 114 goes to the data driver (null
  // before Open); 144 the field access; 153 the table security.
  ISupports* QueryInterface(int id) override;
  CVXEField& Fields() { return *fields_; }
  CDBFSecurity& Security() { return security_; }

  void SetOwner(CRowset* owner);
  // Opens over the owner's handle; the argument is not used (the owner's
  // activation mode decides). A failure closes the cursor and raises the
  // mapped engine error.
  void Open(int mode);
  void Close();
  void FreeOpenBuffers();
  void ReadCursorProps();

  bool IsOpen() const { return isOpen_; }
  bool IsTazra() const { return isTazra_; }
  bool IsStandardDb() const { return isStandardDb_; }
  bool NullCapable() const { return nullCapable_; }
  const vxe::CursorProps& CursorProps() const { return props_; }
  size_t FieldCount() const { return fieldDescs_.size(); }
  const vxe::FieldDesc& FieldDescAt(size_t i) const { return fieldDescs_[i]; }
  // Field i in translate mode 0 (native types).
  const vxe::FieldDesc& NativeDescAt(size_t i);
  // The logical type a .db field's native type stands for (a short, a BCD
  // number), resolved when the cursor opens; 0 for other tables' fields.
  uint16_t CantrixLogicalTypeAt(size_t i) const {
    return i < cantrixLogicalTypes_.size() ? cantrixLogicalTypes_[i] : 0;
  }
  VarType& FieldCellOf(size_t i) { return fieldCells_[i]; }
  // The record buffer to write into: a record lent by the engine's
  // read-ahead becomes the cursor's own copy first.
  uint8_t* RecordBuffer() {
    if (lent_.lent) OwnRecord();
    return recordBuffer_;
  }
  // The current record's bytes to read: the record the engine lent, or the buffer.
  const uint8_t* RecordView() const { return lent_.lent ? lent_.record : recordBuffer_; }
  // The table's language driver (the owner's locale).
  const EngineLocale& OwnerLocale() const { return owner_->locale; }
  CursorHandle Handle() const { return owner_ ? owner_->handle : 0; }
  uint16_t CursorNumber() const { return owner_ ? owner_->cursorNumber : 0; }
  bool IsWorkAreaCursor() const { return owner_ && owner_->workArea != kNoWorkArea; }
  CVXEDataDriver* DataDriver() const { return dataDriver_; }
  CRowset& Owner() const { return *owner_; }
  // The owner's automatic-edit step before a field write: the record is
  // read for editing (locked unless the table is exclusive; lock word 9).
  // False when editing is refused or the lock cannot be had.
  bool BeginAutoEdit();
  const vxe::FieldDesc* LockInfoField() const { return lockInfoField_; }

  // Locks (rowset_locks.cpp). Kinds: 1 the current record, 2 the table, 4
  // the record buffer inserted as a new record; bit value 8 marks a lock that
  // the next save gives up (9 and 10: the automatic locks of table commands
  // and of editing). LockOperation makes one attempt and answers the
  // engine's result; a record lock this cursor already holds stays the
  // program's (lock word 1). LockWithRetry tries again as SET REPROCESS (work
  // areas) or the session's lockRetryCount says (0: the retry wait, below 0:
  // until had or Escape), and leaves a conflict pending as error 108 (table)
  // or 109 (record) with the table's name; on a table with lock
  // information, 372 (table) or 373 (record) with the holder's name, when
  // it is told there. Unlock gives up the current
  // record's lock (bit value 1) or the table's and every record's (2).
  Result LockOperation(uint16_t kind);
  Result LockWithRetry(uint16_t kind);
  int Unlock(uint16_t kind);
  bool IsRecordLocked();
  bool IsTableLocked();
  // Releases this cursor's lock of one record, wherever the cursor stands.
  void ReleaseRowLock(uint32_t recordNo);
  // A table with lock information: the time (kind 0), date (1) and holder
  // (2) of the last refused lock, or (3 to 5) of the current record's last
  // lock as it stands now; empty without the field. LockInfoChanged: the
  // record changed since it was read (its change counter moved).
  std::u16string ReportLockInfo(int kind);
  bool LockInfoChanged();

  // Navigation and record access. Moves only position the engine cursor
  // (after the first read); the next field access reads the record.
  enum RecordStateCode : uint16_t {
    kOnRecord = 0, kBeforeFirst = 2, kAfterLast = 4, kDeletedRecord = 8, kOtherResult = 14,
    kAppending = 16, kLocateForm = 32, kFilterForm = 64, kEditing = 128,
  };
  // Filter or locate by form: the record buffer, blanked, takes the values
  // typed into the fields until the form is applied or cancelled.
  void BeginForm(bool locate);
  bool InForm() const { return recordState_ == kLocateForm || recordState_ == kFilterForm; }
  enum NavigateKind : int { kMoveBy = 0, kFirst = 1, kLast = 2, kRecordNumber = 3 };
  void SetPositionState(Result result);
  int Move(int32_t count);
  Result FetchCurrent(bool lock);
  int Navigate(int kind, int32_t count);
  // Positions on a record number without reporting a number the table does
  // not have; 1 when the cursor then stands on that record (0: a number it
  // does not have, and the cursor stays where it was).
  int GotoRecordQuiet(int32_t recordNumber);
  // The engine cursor was placed on a record by a key search: the rowset
  // stands on it, and reads it when a field or a property of it is first
  // asked for (a rowset with its own row filter reads and offers it now).
  void TakeEnginePosition();
  // The 0-based index of the field of that name (case ignored), or -1.
  int FindFieldIndex(std::u16string_view name);
  // The language's type letter of field i (C, D, M, B, G, L, N, F, @), 0
  // for a type it has no letter for.
  char16_t FieldTypeLetter(size_t i);
  void RefreshRecord() {
    if (isOpen_ && !recordFetched_) FetchCurrent(false);
  }
  // A field read: as RefreshRecord, and a record that is used makes the next
  // Move(1) read its record at once (a scan that reads a field of every record
  // then needs one engine call per record, not a position and a re-read).
  void UseRecord() {
    if (!isOpen_) return;
    if (!recordFetched_) FetchCurrent(false);
    else lazyRead_ = false;
  }
  // A field read's short way: the current record's bytes when the cursor
  // stands on a record already read (as UseRecord marks it used), else null
  // and the caller goes the long way.
  const uint8_t* FetchedRecord() {
    if (!recordFetched_ || !isOpen_ || (recordState_ != kOnRecord && recordState_ != kEditing)) return nullptr;
    lazyRead_ = false;
    return RecordView();
  }
  void ResetEdit();
  // The next field access reads the record from the engine again.
  void RereadRecord() {
    if (isOpen_ && recordState_ == kOnRecord && !owner_->modified) {
      recordFetched_ = false;
      lent_.lent = false;
    }
  }
  // The relation layer's notice that the record shown is no longer the one
  // to show (a parent moved): the next access reads it again through the
  // layer, which first follows the parent.
  void MarkStale() {
    if (!isOpen_ || recordState_ == kAppending || recordState_ == kEditing || owner_->modified) return;
    recordFetched_ = false;
    lent_.lent = false;
    lazyRead_ = false;
    stale_ = true;
  }
  // Reads the record again when MarkStale asked for it.
  void FollowIfStale() {
    if (stale_) FetchCurrent(false);
  }
  // 1 at the end of the set (raising 65 when fields may not be used there).
  int CheckEndOfSet();
  int32_t RecordNumber();
  int32_t RecordNumberAlways();
  bool IsDeleted();
  int32_t RecordCount();
  int32_t CountRecords();
  // The engine's exact count when no filter, range or conditional order
  // hides rows, else -1: a count that never walks the table.
  int32_t CountWithoutWalk();
  // Whether a row of the set follows (direction 1) or precedes (-1) the
  // current one, through the set's filters; the cursor stays where it is.
  bool HasNeighbour(int direction);
  // A walk of the engine cursor that is no move of the rowset (a count, an
  // update set's batch) runs between LeavePlace and ReturnToPlace: the
  // cursor goes back where it stood, and a record it had read or is editing
  // stays as it is in the buffer.
  struct Place {
    bool marked = false, fetched = false;
    uint16_t state = 0;
    vxe::Bookmark mark;
  };
  Place LeavePlace();
  void ReturnToPlace(const Place& place);
  uint16_t RecordState() const { return recordState_; }
  bool OnUsableRecord() const { return recordState_ == kOnRecord || recordState_ == kEditing; }
  bool RecordFetched() const { return recordFetched_; }
  // The record state; on a work-area cursor the clone layer would re-read
  // the current record first (there is no clone layer yet).
  uint16_t QueryRecordState() { return recordState_; }
  // Engine reads into the record buffer since the open (moves that only
  // position do not count).
  uint32_t BufferedReads() const { return bufferedReads_; }

  // Bookmarks (bookmarks.h). GoToBookmark answers 184 for another cursor's
  // bookmark and for one taken on another table before this cursor last
  // closed (a rowset made active again on its table keeps its bookmarks).
  void GetBookmark(CDbBookmark& bookmark);
  uint32_t GoToBookmark(const CDbBookmark& bookmark);
  // 0 equal, -1 or 1 by order, 5 when the two cannot be compared; a null b
  // compares with the current position.
  int CompareBookmarks(const CDbBookmark& a, const CDbBookmark* b);

  // Index services (rowset_index.cpp). The value type of key field n of the
  // controlling index (0 in natural order); positioning on a key (1 when the
  // cursor then stands on a record); the name of the controlling index (its
  // tag, else its file), empty in natural order.
  uint8_t KeyValueType(int n);
  int FindKey(const std::vector<CVar>& values, bool nearest);
  std::u16string CurrentIndexName();
  // Limits the index order to the keys from the first value of `low` to the
  // first of `high`, both ends included (the same list may serve both); an
  // end whose first value is the untyped null is open. 1 when the cursor
  // then stands on a record of the range; 0 in natural order.
  int SetRange(const std::vector<CVar>& low, const std::vector<CVar>& high);
  int ClearRange();
  // Whether key searches (FindKey) match a key's start (exact false) or the
  // whole key; 1 when taken.
  int SetPartialMatch(bool exact) {
    partialMatch_ = !exact;
    return 1;
  }
  bool RangeActive() const { return rangeActive_; }
  // Whether the table has a constraint of a kind: 1 a primary index, 2 a
  // unique index, 4 referential checks, 8 a minimum or maximum, 16 a
  // required field, 32 a default value.
  int HasConstraint(int kind);
  // The record-level checks of a level-7 DBF table, in order, as
  // constraints (kind 8) named "Constraint1", "Constraint2", ... whatever
  // field checks stand between them, each with its condition text.
  struct RecordConstraint {
    int32_t kind = 8;
    std::u16string name, text;
  };
  std::vector<RecordConstraint> ListRecordConstraints();
  int AfterIndexChange(bool) { return 0; }
  // Cached updates: with its database's cacheUpdates on, the cursor opens
  // as a cached-updates cursor (its changes stay in the engine's cache).
  // ApplyCachedUpdates passes the operation (3 write the cache, 0 accept
  // what was written, 1 drop the cache) to the engine; 1 when accepted, a
  // refusal raised as the mapped engine error. After 0 and 1 the record
  // shown is read again (a row that was new goes to the end of the set).
  bool CachedUpdates() const { return cachedUpdates_; }
  int ApplyCachedUpdates(int op);

  // Master-field links (rowset_links.cpp): the owner's masterFields name
  // fields of its master rowset. SetupMasterFields checks and keeps them (35
  // for a table without indexes, 163 for an empty or ill-formed list or a
  // field of the wrong kind for the index, 176 when no index serves fields
  // of a detail without a current index, which otherwise gets that index)
  // and applies the link: the detail's range becomes the key of the
  // master's current values, from the key to the key, and the detail goes
  // to its first row; the same key again changes nothing. A new row takes
  // the master's values into its fields of the same names.
  void SetupMasterFields();
  // With reposition the detail goes to its first (or, with the owner's
  // positionAtEnd, last) row even when the key is the same.
  void ApplyMasterFields(bool reposition = false);
  void ClearMasterFields();
  bool HasMasterFields() const { return !masterFieldIndexes_.empty(); }
  void BlankRecordWithMaster();
  // The fields a new row takes the master's values into under `order`.
  void MapNewRowKeyFields(const vxe::IndexDesc& order);
  // The index that serves key fields (0-based field numbers, in order): one
  // with exactly those fields, else the first whose key begins with them;
  // its 1-based number, 0 when none. Expression indexes serve by their field
  // names.
  int FindIndexForFields(const std::vector<int>& fields);
  // The value lists of IEnumStrings (see data_objects.h).
  int EnumCount(std::u16string_view property);
  void EnumFill(std::vector<std::u16string>& list, std::u16string_view property);
  // Several character values of a key made of character fields joined by
  // "+" (NAME+ITEM): each padded or cut to its field's width, joined into
  // `out`; false when the controlling index is no such key.
  bool JoinKeyValues(const std::vector<CVar>& values, CVar& out);

  // The record buffer's life cycle.
  void BeginEdit();
  void BeginAppend();
  // Posts a modified record: an append is inserted, an edit rewritten. 1 when
  // saved; a failure is reported unless forced, and a forced failure keeps
  // the edit and its engine result (the last engine error) and answers 0.
  int SaveRecord(bool force, bool& moved);
  // While set, a save the engine refuses for a field value or a key (a
  // result of category 0x26) is kept as a forced failure is, not reported:
  // APPEND FROM ... FOR passes such records over.
  void KeepRefusedSaves(bool on) { keepRefused_ = on; }
  int DeleteRecord();
  // A source the rows go to first (an ODBC answer's data source): Save runs
  // before the engine writes a row (appending: a new one), Delete before it
  // deletes one; a refusal raises and the engine's row stays as it was. A
  // cursor with a source is live.
  class IRowSource {
   public:
    virtual ~IRowSource() = default;
    virtual void Save(CVXERowSet& cursor, bool appending) = 0;
    virtual void Delete(CVXERowSet& cursor) = 0;
  };
  void SetRowSource(std::unique_ptr<IRowSource> source);
  bool AppendingRecord() const { return recordState_ == kAppending; }
  void Refresh();
  int RePosition();
  // Writes field i of the current record; the owner marks it changed.
  uint32_t PutFieldValue(int i, const VarType& value);

  // While an engine filter callback evaluates a record the engine offers,
  // field reads and the record state see that record; TakeRecordBack
  // restores the cursor's own buffer and state.
  struct LentRecord {
    uint8_t* buffer = nullptr;
    bool fetched = false, lazy = false, endOfSet = false;
    uint16_t state = 0;
    vxe::RecordProps props;
  };
  LentRecord LendRecord(uint8_t* record, uint32_t recordNo);
  void TakeRecordBack(const LentRecord& saved);

  // The owner's record-filter event evaluated on the client side: answers 1
  // to accept a record, 0 to reject it, any other value is no logical (163).
  using RecordFilter = std::function<int(const uint8_t* record, const vxe::RecordProps& props)>;
  void SetClientFilter(RecordFilter filter) { clientFilter_ = std::move(filter); }
  const vxe::RecordProps& RecordProps() const { return recordProps_; }
  // An engine filter's callback failed on a record: its error (left as the
  // current error) is raised once the engine call that offered the record
  // returns.
  void NoteFilterError(unsigned number, std::u16string_view argument) {
    if (!filterErrorNumber_) {
      filterErrorNumber_ = number;
      filterErrorText_.assign(argument);
    }
    filterError_ = true;
  }
  bool FilterErrorPending() const { return filterErrorNumber_ != 0; }
  void RaiseFilterError();
  Result Flush() { return vxe::Flush(Handle()); }

  // Raises an engine result (above 0x1000) as the mapped error, 163 with its
  // text, any other number as itself; nothing while errors are deferred.
  void ReportError(uint32_t code, std::u16string_view text = {});
  // 1 for a zero result, else ReportError and 0.
  int CheckResult(uint32_t code);

 private:
  // Move(1) of a cursor without a row filter of its own (a scan's step),
  // and every other move, kept apart so that the step stays short.
  int MoveNext();
  [[gnu::noinline]] int MoveNextOtherwise();
  [[gnu::noinline]] int MoveOtherwise(int32_t count);
  // What every move first forgets of the record it leaves.
  void LeaveRecord() {
    recordFetched_ = false;
    stale_ = false;
    // A work area's beginning indicator tells of its last move only.
    if (IsWorkAreaCursor()) owner_->atBeginning = false;
  }
  // The end of a move: the lock indicator, and a pending filter error raised.
  int EndMove() {
    if ((owner_->lockWord & 7) != 2) owner_->lockWord = 0x20;
    lazyRead_ = true;
    if (filterError_) RaiseFilterError();
    return OnUsableRecord() ? 1 : 0;
  }
  // Whether a bookmark leads into this cursor's table (see GoToBookmark).
  bool TakesBookmark(const CDbBookmark& bookmark) const;
  // The key of a table that keys on fields (not a DBF table): the values go
  // into their key fields of a blank record, written as typed values are,
  // and the key is taken from that record. Answers how many key bytes the
  // given fields cover (matching a key's start, a last character value only
  // covers the characters it holds), 0 after a refused value (reported).
  uint16_t FieldValuesKey(const std::vector<CVar>& values, const vxe::IndexDesc& d, bool start,
                          std::vector<uint8_t>& key);
  // Whether an index takes its key values field by field (an index of
  // fields of a table that is not a DBF table); else one value makes it.
  bool KeysOnFields(const vxe::IndexDesc& d) const { return !isTazra_ && !d.expression && d.fieldCount > 0; }
  bool keepRefused_ = false;
  ~CVXERowSet() override;
  void Reset();
  // Reads one engine record; a failure is reported and answers false.
  bool Checked(Result r);
  enum ReadKind { kReadNext, kReadPrior, kReadCurrent, kReadRelative };
  // The engine's read, through the client-side filter when one is set.
  Result Read(ReadKind kind, int32_t count, bool lock, uint8_t* buffer, vxe::RecordProps* props);
  bool Accepts(const uint8_t* record, const vxe::RecordProps& props);
  void BlankRecord();
  // A lent record taken over as the cursor's own copy.
  void OwnRecord();
  void ReportLockConflict(uint16_t kind);
  // The record in the buffer differs from a copy taken as it was read.
  bool ChangedSinceRead(const uint8_t* asRead) const;
  // The lock-information bytes of the current record (or of the first, for
  // the table's lock), read afresh; empty without the field.
  std::vector<uint8_t> FreshLockInfo(bool table);
  // The text of lock-information bytes by kind (0 time, 1 date, 2 holder;
  // 3 to 5 the same); empty for blank bytes.
  std::u16string LockInfoText(const std::vector<uint8_t>& info, int kind);

  CRowset* owner_ = nullptr;
  bool isOpen_ = false;
  vxe::CursorProps props_;
  std::vector<vxe::FieldDesc> fieldDescs_;
  std::vector<vxe::FieldDesc> otherModeDescs_;
  bool otherModeRead_ = false;
  std::vector<uint16_t> logicalTypes_;
  std::vector<uint16_t> cantrixLogicalTypes_;
  std::vector<VarType> fieldCells_;
  std::vector<uint8_t> openBlobFlags_;
  std::vector<std::vector<uint8_t>> checks_, refChecks_;
  const vxe::FieldDesc* lockInfoField_ = nullptr;
  std::vector<uint8_t> lockInfo_;  // of the last refused lock
  CVXEDataDriver* dataDriver_ = nullptr;
  int32_t lockRetryCount_ = 0;
  bool isTazra_ = false;
  bool cachedUpdates_ = false;
  bool isStandardDb_ = false;
  bool nullCapable_ = true;
  bool translateNeeded_ = false;
  bool deferErrors_ = false;
  bool recordFetched_ = false;
  bool lazyRead_ = false;
  bool syncPending_ = false;
  bool stale_ = false;
  uint16_t recordState_ = 2;
  vxe::RecordProps recordProps_;
  std::u16string tableTypeText_;
  std::vector<uint8_t> recordStorage_, scratchStorage_;
  uint8_t* recordBuffer_ = nullptr;
  std::unique_ptr<IRowSource> rowSource_;
  // A scan's moves: the engine cursor resolved once, and the record its
  // read-ahead lends (copied into the record buffer before the engine
  // changes those bytes).
  vxe::ScanPin pin_;
  vxe::LentRecord lent_;
  uint8_t* scratchBuffer_ = nullptr;
  vxe::RecordProps scratchProps_;
  RecordFilter clientFilter_;
  bool filterError_ = false;
  unsigned filterErrorNumber_ = 0;
  std::u16string filterErrorText_;
  uint32_t bufferedReads_ = 0;
  bool rangeActive_ = false;
  // The master-field link: the master's field indexes, the detail's fields
  // of the same names (-1 where it has none), the detail's fields a new row
  // takes the master's values into (made with the link and again when the
  // order changes under it), the key installed as range.
  std::vector<int> masterFieldIndexes_, detailFieldIndexes_, newRowFieldIndexes_;
  bool linkReady_ = false;
  bool linkRangeInstalled_ = false;
  std::vector<uint8_t> linkKey_;
  struct EnumPart final : IEnumStrings {
    CVXERowSet* owner = nullptr;
    ISupports* QueryInterface(int id) override { return owner->QueryInterface(id); }
    uint32_t AddRef() override { return owner->AddRef(); }
    uint32_t Release() override { return owner->Release(); }
    int Count(std::u16string_view property) override { return owner->EnumCount(property); }
    void Fill(std::vector<std::u16string>& list, std::u16string_view property) override {
      owner->EnumFill(list, property);
    }
  };
  EnumPart enumPart_;
  bool partialMatch_ = false;
  CVXEField* fields_;
  CDBFSecurity security_;
  CBookmarkManager bookmarks_;
};

// A field cell takes its offset from the native descriptor, and its width
// when the field type has no fixed width; a descriptor of length -1 gets its
// name's length + 2.
void FitCellToDescriptor(VarType& cell, vxe::FieldDesc& native, CVXEDataDriver& driver);
// A key expression that failed inside an engine call (a record's key for an
// index or a relation) left its own error pending: that error is raised,
// now that the call is over.
void RaiseKeyExpressionError(Result r);

// The owner's table kind code of a table type and level: 4 Cantrix; else
// level 3 gives 1, 5 and 7 give 5, 25 gives 3, any other 2.
int TableKindCode(std::u16string_view tableType, int level);
// The day number of the table's last update; blank when the engine keeps none.
int32_t LastUpdateDay(CursorHandle cursor);

// Opens a table into a rowset: the engine open (with type detection on local
// databases), then the cursor's Open. A failure raises the mapped engine error
// and leaves no engine cursor open.
void OpenTableIntoRowset(CRowset& rowset, CVXERowSet& cursor, CDatabase& database, std::u16string_view name,
                         bool readOnly, bool exclusive);

// While a callback evaluates a record the engine offers (a filter, a key of
// the rowset's indexes): the cursor reads that record, the rowset refuses
// record operations (69), and the state comes back whatever happens.
class OfferedRecord {
 public:
  OfferedRecord(CRowset& r, uint8_t* record, uint32_t recordNo)
      : rowset_(r), cursor_(*r.Native()), lent_(cursor_.LendRecord(record, recordNo)),
        wasInCallback_(r.inEngineCallback), state_(r.state) {
    r.inEngineCallback = true;
    r.state = kStateBrowse;
  }
  ~OfferedRecord() {
    cursor_.TakeRecordBack(lent_);
    rowset_.inEngineCallback = wasInCallback_;
    rowset_.state = state_;
  }
  OfferedRecord(const OfferedRecord&) = delete;
  OfferedRecord& operator=(const OfferedRecord&) = delete;
  CVXERowSet& Cursor() { return cursor_; }

 private:
  CRowset& rowset_;
  CVXERowSet& cursor_;
  CVXERowSet::LentRecord lent_;
  bool wasInCallback_;
  int state_;
};

}  // namespace vorn::data
