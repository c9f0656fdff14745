// CFenwaDriver: the table driver of a work area. It owns an engine table
// object (CVXETable) and the Rowset built on it, and reaches the table only
// through the Rowset's row operations and, for table-level work (empty, pack,
// undelete, flush), through the engine on the Rowset's cursor. It adds what
// the record-oriented language needs: work-area numbers and aliases, the
// found flag, the work-area view of the record number at the end and while
// appending, field descriptions and listing texts. Created by the work-area
// layer for each USE; holds a data-object slot (its driver handle, which the
// field reference cells carry).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/engine/data_objects.h"
#include "data/workarea/record_filter.h"
#include "data/workarea/table_driver.h"
#include "engine/services/workareas.h"
#include "vxe/index.h"

namespace vorn::data {

class CVXETable;
class CVXERowSet;
class CVXEField;
class CScope;

// Whether an index file of the name lies where the engine looks for it (a
// name without folder beside the table), as given or with the multi-tag or
// single-index extension.
bool IndexFileBesideTable(std::u16string_view tableFile, std::u16string_view name);

class CFenwaDriver final : public ITableDriver {
 public:
  // For work area n (0-226), or kNoWorkArea. Takes a data-object slot.
  explicit CFenwaDriver(uint16_t workArea);
  CFenwaDriver(const CFenwaDriver&) = delete;
  CFenwaDriver& operator=(const CFenwaDriver&) = delete;

  // 113 the driver; 144 the cursor's field access (also before the open);
  // the Rowset's interfaces go to the Rowset; any other id to the table object.
  ISupports* QueryInterface(int id) override;
  uint32_t AddRef() override { return static_cast<uint32_t>(++refCount_); }
  uint32_t Release() override;

  uint16_t OpenTable(const TableOpenRequest& request, uint16_t flags, int aliasIndex) override;
  // Serves a cursor that is open already, the answer of an SQL statement,
  // which the driver closes with the table. An SQL result is read-only and
  // is named "SQL_" and the 1-based work-area number; without an alias
  // index that name is its alias too. A failure raises.
  void AttachRowset(vxe::CursorHandle cursor, CDatabase& database, int aliasIndex);
  uint16_t CloseTable() override;
  bool IsOpen() const override { return !closed_; }

  int GoTop(int notify) override;
  int GoBottom(int notify) override;
  int Skip(int32_t n, int notify) override;
  int SkipNext(int checkEnd) override;
  int SkipPrior() override;
  int GoToRecord(int32_t n, int notify) override;
  // A bookmark value of the current record (the caller's reference; null
  // while closed), and the move back to one: false when its record is not
  // there; a bookmark of another table raises 184.
  ISupports* NewBookmark();
  bool GoToBookmark(ISupports* mark);
  int CanMove() override;

  int DeleteRecord(int checkLinks) override;
  uint16_t RecallRecord() override;
  int BeginAppendRecord() override;
  int SaveRecord() override;
  int AbandonRecord() override;
  bool IsRecordChanged() override;
  uint16_t FlushTable() override;
  // ZAP, PACK and INSERT are refused (234) while the work area's database
  // is in a transaction.
  void RefuseDuringTransaction();
  uint16_t RefreshTable(int flag) override;
  int AppendRecord(int fromMemvars) override;
  int InsertRecord(int fromMemvars, int flags) override;
  uint16_t ZapTable() override;
  uint16_t PackTable() override;
  uint32_t StoreValueInField(VarType& field, const VarType& value) override;
  // A memo or BLOB field's contents replaced by these bytes as they are.
  uint32_t StoreBytesInField(VarType& field, const std::string& bytes);
  int ClearField(VarType& field, int withLinks) override;
  uint16_t IncrementChangeCounter() override;

  void ResetFoundState() override { found_ = false; writeState_ = 0; }
  int GetFoundFlag() override;
  void SetFoundFlag(int value) override { found_ = value != 0; }
  int Bof() override;
  int Eof() override;
  int IsDeleted() override;
  int AppendState() override;
  int32_t RecordNumber() override;
  int32_t RowsetRecordNumber() override;
  int32_t RecordCount() override;
  int32_t LastUpdate() override;
  uint16_t SetHideDeleted(int value) override;
  uint16_t WorkAreaNumber() const override { return workArea_; }
  int16_t DriverHandle() const override { return driverHandle_; }
  int AliasIndex() const override { return aliasIndex_; }
  std::u16string Alias() override;
  const std::u16string& TableFileName() const override { return tableFileName_; }
  vxe::CursorHandle EngineCursor() override;
  int IsTazraTable() const override { return isTazra_ ? 1 : 0; }
  // 1 a Tazra table, 2 a Cantrix table, 0 another kind.
  int TableKind() const { return tableKind_; }
  // Whether the table is protected, and a rights check of its table
  // security (CDBFSecurity's kinds: 1 granted).
  int IsSecured() const;
  int SecurityCheck(int kind, int flag) const;
  int OpenModeCode() override;
  int LockStateCode() override;
  int TableTypeCode() override;
  int TableLevel() override { return closed_ ? 0 : desc_.level; }
  int IndexCount() override;
  int IsDeleteOnClose() const override { return deleteOnClose_ ? 1 : 0; }
  std::u16string StatusLockText() override;
  // The status bar's texts of the table and of the record position.
  std::u16string StatusTableText() const;
  std::u16string StatusPositionText();
  bool IsSameTable(const TableOpenRequest& request, bool exclusiveOnly) override;

  uint16_t FieldCount() override { return closed_ ? 0 : desc_.fieldCount; }
  uint16_t RecordBufferSize() override { return closed_ ? 0 : desc_.recordSize; }
  VarType* FieldCellAt(size_t i) override;
  VarType* FieldCellByName(std::u16string_view name) override;
  // The field of a name of the name table, remembered per name while the
  // table is open (a REPLACE or an expression names the same fields on
  // every record).
  VarType* FieldCellByNameId(uint16_t nameId);
  std::string FieldName(const VarType& cell, bool check) override;
  std::u16string FieldNameWide(const VarType& cell) override;
  char16_t FieldTypeLetter(const VarType& cell) override;
  int FieldWidth(size_t i, int& width, int& decimals) override;
  int FieldDisplayText(VarType& cell, std::u16string& out) override;
  // The field's text as values show it: not padded to the name's width, a
  // date as its eight digits (the reader formats it).
  std::u16string FieldValueText(VarType& cell);
  void FieldHeaderText(VarType& cell, std::u16string& out) override;
  void DisplayStructure(int flags) override;
  void CopyStructure(const TableOpenRequest& request) override;

  CRowset& Rowset() const { return *rowset_; }
  // The engine cursor object of the rowset (record filters lend it records).
  CVXERowSet& EngineRowSet() const { return Cursor(); }
  // Locks (locks.cpp). Only a shared table locks; on any other each answer
  // is success without an engine call. LockMode: 0 exclusive, 1 shared, 2
  // read-only. LockTable and LockRecord take the table's or the current
  // record's lock, explicit or automatic, and answer the engine's result (a
  // failed table lock names the table in nameOut); UnlockAll gives up the
  // explicit locks (UNLOCK), with alsoAutomatic the automatic ones too;
  // ReleaseAutomaticLocks ends a command's automatic lock. LockTableForCommand
  // (only under SET LOCK when onlyIfSet) and LockCurrentRecord (not while
  // appending) take the automatic locks of a command, raising 108 or 109 on
  // failure (LockCurrentRecord only when asked). The explicit answers of
  // RLOCK() and FLOCK(): false on failure, error 223 instead in lock-failure
  // mode 2. A record list of numbers outside the table, or of more than 100,
  // locks nothing; its walk returns to the record it started from.
  bool LocksApply();
  int LockMode();
  Result LockTable(bool automatic, std::u16string* nameOut);
  Result LockRecord(bool automatic);
  void UnlockAll(bool alsoAutomatic);
  void ReleaseAutomaticLocks(bool quiet);
  void LockTableForCommand(bool onlyIfSet);
  Result LockCurrentRecord(bool raise);
  bool LockExplicitRecord();
  bool LockRecordList(const std::vector<int32_t>& records);
  // The numbers of the records this work area holds locked; false when the
  // engine cannot tell.
  bool LockedRecordNumbers(std::vector<uint32_t>& numbers);
  bool LockWholeTable();
  // What DISPLAY STATUS shows of the table (an open one).
  void Status(WorkAreaStatus& status);
  // The scope of the last LOCATE, kept for CONTINUE until the table closes.
  std::unique_ptr<CScope>& LocateScope() { return locateScope_; }
  // The scopes of the SCAN loops walking this table, innermost last; they go
  // with the table when it closes in the middle of a loop.
  std::vector<std::unique_ptr<CScope>>& ScanScopes() { return scanScopes_; }
  CVXETable& Table() const { return *table_; }
  CDatabase* Database() const { return database_; }
  // The native (untranslated) descriptor of field i, null past the last.
  const vxe::FieldDesc* FieldDescAt(size_t i);
  // The descriptor in logical types, null past the last.
  const vxe::FieldDesc* FieldDescPtr(size_t i);
  // Whether a numeric field's text in the current record buffer is the
  // asterisks of a value too wide for it.
  bool FieldOverflowed(const VarType& cell) const;
  // The number of live drivers (for leak checks).
  static int LiveCount();

  // ---- indexes (fenwa_index.cpp) ----
  // INDEX ON: flags 0x20 FOR, 0x80 TO, 0x100 TAG, 0x200 UNIQUE, 0x400
  // DESCENDING, 0x800 PRIMARY, 0x1000 DISTINCT. With `controlling` the new
  // index becomes the controlling order.
  uint16_t CreateIndex(const std::u16string& key, uint32_t flags, const std::u16string& forText,
                       const std::u16string& toFile, const std::u16string& ofFile, const std::u16string& tag,
                       bool controlling = true);
  // SET KEY TO: limits the controlling order to the keys from `low` to
  // `high` (either may be null: that end is open; with `exclude` the ends
  // themselves are left out) and stands on the first record of the range.
  uint16_t SetKeyRange(const VarType* low, const VarType* high, bool exclude);
  // Removes the key range (nothing happens without one).
  uint16_t ClearKeyRange();
  bool HasKeyRange() const { return keyRange_; }
  // The source texts of the range's bounds as SET KEY TO gave them (both the
  // same for a single value), kept for CREATE VIEW; empty when not known.
  void SetKeyRangeTexts(std::u16string low, std::u16string high) {
    keyLowText_ = std::move(low);
    keyHighText_ = std::move(high);
  }
  const std::u16string& KeyLowText() const { return keyLowText_; }
  const std::u16string& KeyHighText() const { return keyHighText_; }
  // COPY TAG: a tag's key into a new single-index file.
  int CopyTagToFile(const std::u16string& tag, const std::u16string& ofFile, const std::u16string& target);
  // COPY INDEXES: open single-index files as tags of a multi-tag file (an
  // empty target: the production index), each named after its file.
  int CopyFilesToTags(const std::vector<std::u16string>& names, const std::u16string& target);
  // SET INDEX TO: opens the files (the production index stays); the ORDER
  // tag, else the first new single-index file, becomes the order.
  uint16_t OpenIndexFiles(const std::vector<std::u16string>& names, const std::u16string& orderTag,
                          const std::u16string& orderOf);
  // SET ORDER TO: a tag (or .ndx) name, else index `number` (0: natural order).
  uint16_t SetOrder(const std::u16string& ofFile, const std::u16string& tag, int number, bool show);
  uint16_t Reindex() override;
  void DeferIndexUpkeep(bool defer) override;
  // CLOSE INDEXES: every index file but the production index.
  uint16_t CloseIndexes();
  // DELETE TAG pairs (tag, OF file); no pairs: every tag of the production index.
  int DeleteTags(const std::vector<std::pair<std::u16string, std::u16string>>& pairs);
  // SEEK and FIND: 1 when found.
  int Seek(const VarType& value);
  // Whether a key is in index `number` (0 the controlling one, or the named
  // tag), without moving.
  int KeyMatch(const VarType& value, int number, const std::u16string& tag, const std::u16string& file);
  // Index n (1-based, 0 the controlling one); false when there is none.
  bool IndexInfo(int n, vxe::IndexDesc& desc);
  int ControllingIndexNumber() override;
  uint16_t SetOrderNumber(int n) override { return SetOrder(u"", u"", n, false); }
  // The number of an index by tag or single-index file name (0 when none).
  int IndexNumberOfName(std::u16string_view name, std::u16string_view file);
  // The value type code of a key of the controlling index (0 without one).
  uint8_t KeyValueKind();
  // The TYPE() letter of that kind (every numeric kind "N").
  char16_t KeyTypeLetter();
  // The key text of index n (field indexes: their fields joined by ",").
  std::u16string KeyText(int n);
  // The n-th distinct open multi-tag file (0: the controlling tag's), or empty.
  std::u16string MultiTagFileName(int n);
  // The n-th open single-index file (0: the controlling one's), or empty.
  std::u16string IndexFileName(int n);
  // While the engine makes a key, fields read from its record and RECNO()
  // answers its number (null: the current record again).
  void SetKeyRecord(const uint8_t* record, uint32_t recordNo);
  // The engine's expression objects of every open index, made while this
  // driver is the callbacks' context (after the open, in its work area).
  void PrepareIndexExpressions();

  // ---- the SET FILTER condition (fenwa_relations.cpp) ----
  // Installs the condition as the work area's filter (a text of blanks only
  // removes it), after checking it once on the current record: 163 when it
  // gives no logical value, its own error when it fails; a refused
  // condition leaves the table without a filter. 199 while the filter is
  // being evaluated.
  void SetFilter(const std::u16string& text);
  void ClearFilter(bool notify);
  std::u16string FilterText() const { return filter_ ? filter_->Text() : std::u16string(); }
  bool HasFilter() const { return filter_ != nullptr; }
  // Whether the table stands on a record that its filter or SET DELETED
  // hides from moves (it was put there by number and is shown all the same).
  bool CurrentHidden();

  // ---- relations (fenwa_relations.cpp) ----
  // SET RELATION: this table is the parent, `child` the INTO table; kinds
  // are the value types of the key's components (their count n). Raises 236
  // (two values into a Tazra child), 163 with the key type's letter, 35,
  // 330 (CONSTRAIN into a SET KEY range), 107 and the engine's errors;
  // answers the relation count.
  int AddRelation(CFenwaDriver& child, const std::u16string& keyText, const std::vector<uint8_t>& kinds,
                  uint16_t flags);
  void ClearRelations(bool alsoAsChild, bool notify);
  // Link i (0-based): the child's alias and the key text; false without one.
  bool RelationByNumber(size_t i, std::u16string& alias, std::u16string& expression);
  int RelationCount() const { return relationCount_; }
  uint16_t SetRelationSkip(bool mark);
  bool IsParentOf(CFenwaDriver& other);
  bool IsRelationChild();
  // A key buffer for a value of an index; false when the value cannot
  // match (too long).
  bool BuildSeekKey(const VarType& value, const vxe::IndexDesc& desc, std::vector<uint8_t>& key, uint16_t& length) {
    return BuildSeekKey(value, desc.keyType, desc.keyLength, key, length);
  }
  // The same for a key of that type and length (all a key buffer needs).
  bool BuildSeekKey(const VarType& value, uint16_t keyType, uint16_t keyLength, std::vector<uint8_t>& key,
                    uint16_t& length);

  // The memory variables named after the fields (binary and picture memos
  // left out) are written into the record being edited.
  void FieldsFromMemvars();

 private:
  ~CFenwaDriver();
  CVXERowSet& Cursor() const;
  // What a field write answered, raised as the language error it stands for.
  uint32_t AfterFieldWrite(VarType& field, uint32_t result, std::u16string& argument);
  CVXEField& Fields() const;
  uint16_t FinishOpen();
  void AssignAlias(int aliasIndex);
  void GiveUpAlias();
  void RegisterOpenFileNames(bool reserve);
  // 287 for a read-only table, 110 in network mode on a shared one (the
  // second check only when asked).
  void CheckWritable(bool checkNetwork);
  // Raises what a failed index operation left: the key callback's pending
  // error, else the engine's result.
  void ReportIndexResult(Result r);
  void ShowOrderMessage();
  int CopyIndexAs(const vxe::IndexDesc& from, uint32_t flags, const std::u16string& toFile,
                  const std::u16string& ofFile, const std::u16string& tag);
  // INDEX ON for tables whose indexes are named lists of key fields.
  uint16_t CreateFieldIndex(const std::u16string& key, uint32_t flags, const std::u16string& forText,
                            const std::u16string& ofFile, const std::u16string& tagName, bool controlling);

  int32_t refCount_ = 1;
  uint16_t workArea_;
  int16_t driverHandle_ = -1;
  int aliasIndex_ = -1;
  std::u16string ownAlias_;
  std::u16string tableFileName_;
  std::u16string engineNames_[2];  // the database name and the driver type of the cursor
  vxe::CursorProps desc_;
  DatabaseHandle databaseHandle_ = 0;
  CDatabase* database_ = nullptr;  // counted reference
  CVXETable* table_;
  CRowset* rowset_;
  int tableKind_ = 0;
  bool isTazra_ = false;
  bool fileDatabase_ = false;
  bool deleteOnClose_ = false;
  bool found_ = false;
  std::vector<uint8_t> seekKey_;  // the key of the last SEEK, its room kept for the next
  bool closed_ = true;
  bool written_ = false;
  bool needsLocks_ = false;
  bool hideDeleted_ = false;
  bool busy_ = false;
  uint32_t writeState_ = 0;
  std::vector<int16_t> fieldOfName_;  // by name id: -2 not looked up yet, -1 no field
  std::unique_ptr<CScope> locateScope_;
  std::vector<std::unique_ptr<CScope>> scanScopes_;
  uint32_t keyRecordNo_ = 0;  // while an index key is made
  bool keyRange_ = false;      // SET KEY TO limits the controlling order
  std::u16string keyLowText_, keyHighText_;
  std::unique_ptr<CFilter> filter_;  // SET FILTER
  ScanState filterState_;
  bool filterCompiling_ = false;
  int relationCount_ = 0;
};

// Gives up the automatic locks a command took when the command ends, also
// when an error ends it.
class AutomaticLockScope {
 public:
  explicit AutomaticLockScope(CFenwaDriver& driver) : driver_(driver) {}
  AutomaticLockScope(const AutomaticLockScope&) = delete;
  AutomaticLockScope& operator=(const AutomaticLockScope&) = delete;
  ~AutomaticLockScope();

 private:
  CFenwaDriver& driver_;
};

}  // namespace vorn::data
