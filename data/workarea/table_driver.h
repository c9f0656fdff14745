// ITableDriver (query id 113): what the work-area layer and the table
// commands ask of the table in a work area. One driver serves one table:
// it opens and closes it, moves through its records, reports the table's and
// the current record's state, describes the fields, and carries out DELETE,
// RECALL, APPEND BLANK, INSERT, ZAP, PACK and field stores. Indexes, locks,
// scopes, filters, relations and the copy commands arrive with their own
// issues; until then a driver has no index (natural order), takes no locks
// and keeps no filter.
#pragma once
#include <cstdint>
#include <string>

#include "engine/interp/value.h"
#include "engine/objects/supports.h"
#include "vxe/types.h"

namespace vorn::data {

class CDatabase;

// What a USE (or an implicit open) asks a driver to open, after name
// resolution.
struct TableOpenRequest {
  std::u16string tableName;     // at most 260 characters
  std::u16string databaseName;  // empty when none
  int tableKind = 0;            // 1 Tazra, 2 Cantrix, 0 other or unknown, 4 for structure copies
  CDatabase* database = nullptr;  // null: the default session's default database
};

enum TableOpenFlag : uint16_t {
  kOpenExclusive = 0x0004,     // unless kOpenNotExclusive is also set
  kOpenReadOnly = 0x0008,
  kOpenNotExclusive = 0x0080,
  kOpenDeleteOnClose = 0x0100,
  kOpenNoAlias = 0x1000,
  kOpenCheckLanguage = 0x4000,
  kOpenNoNotify = 0x8000,
};

struct ITableDriver : ISupports {
  // Opening and closing. OpenTable answers the engine result (0 open; 8706
  // is no error); a failure is left as the pending run-time error.
  virtual uint16_t OpenTable(const TableOpenRequest& request, uint16_t flags, int aliasIndex) = 0;
  virtual uint16_t CloseTable() = 0;
  virtual bool IsOpen() const = 0;

  // Navigation: every move clears the found flag first.
  virtual int GoTop(int notify) = 0;
  virtual int GoBottom(int notify) = 0;
  virtual int Skip(int32_t n, int notify) = 0;
  // With checkEnd, error 4 when already at the end.
  virtual int SkipNext(int checkEnd) = 0;
  virtual int SkipPrior() = 0;
  virtual int GoToRecord(int32_t n, int notify) = 0;
  virtual int CanMove() = 0;

  // The record layer.
  virtual int DeleteRecord(int checkLinks) = 0;
  virtual uint16_t RecallRecord() = 0;
  virtual int BeginAppendRecord() = 0;
  virtual int SaveRecord() = 0;
  virtual int AbandonRecord() = 0;
  // Whether a field of the buffered record was changed since it was read,
  // saved or abandoned.
  virtual bool IsRecordChanged() = 0;
  virtual uint16_t FlushTable() = 0;
  virtual uint16_t RefreshTable(int flag) = 0;
  // APPEND BLANK (fromMemvars: the new record takes same-named variables).
  virtual int AppendRecord(int fromMemvars) = 0;
  // INSERT; bit 0 of flags puts the new record before the current one.
  virtual int InsertRecord(int fromMemvars, int flags) = 0;
  virtual uint16_t ZapTable() = 0;
  virtual uint16_t PackTable() = 0;
  virtual uint32_t StoreValueInField(VarType& field, const VarType& value) = 0;
  virtual int ClearField(VarType& field, int withLinks) = 0;
  virtual uint16_t IncrementChangeCounter() = 0;

  // State.
  virtual void ResetFoundState() = 0;
  virtual int GetFoundFlag() = 0;
  virtual void SetFoundFlag(int value) = 0;
  virtual int Bof() = 0;
  virtual int Eof() = 0;
  virtual int IsDeleted() = 0;
  virtual int AppendState() = 0;  // 3 while appending
  virtual int32_t RecordNumber() = 0;
  virtual int32_t RowsetRecordNumber() = 0;
  virtual int32_t RecordCount() = 0;
  virtual int32_t LastUpdate() = 0;  // day number; blank 0x7FFFFFFF
  virtual uint16_t SetHideDeleted(int value) = 0;
  virtual uint16_t WorkAreaNumber() const = 0;
  virtual int16_t DriverHandle() const = 0;
  virtual int AliasIndex() const = 0;
  virtual std::u16string Alias() = 0;
  virtual const std::u16string& TableFileName() const = 0;
  virtual vxe::CursorHandle EngineCursor() = 0;
  virtual int IsTazraTable() const = 0;
  virtual int OpenModeCode() = 0;  // 2 read-only, 1 shared, 0 exclusive
  virtual int LockStateCode() = 0;
  virtual int TableTypeCode() = 0;
  virtual int TableLevel() = 0;
  virtual int IndexCount() = 0;
  // Rebuilds every open index; the controlling index's number (0: natural
  // order) and the choice of one by number.
  virtual uint16_t Reindex() { return 0; }
  // Puts off the upkeep of the indexes for the table's own appends (a
  // failure is raised); resuming rebuilds them, as Reindex does.
  virtual void DeferIndexUpkeep(bool) {}
  virtual int ControllingIndexNumber() { return 0; }
  virtual uint16_t SetOrderNumber(int) { return 0; }
  virtual int IsDeleteOnClose() const = 0;
  virtual std::u16string StatusLockText() = 0;
  // Whether an open request names the table open here (with exclusiveOnly,
  // only when it is open exclusively). The request's name is resolved as
  // the engine resolves it and the two files are compared, so that two
  // files whose names differ only in case are never one table.
  virtual bool IsSameTable(const TableOpenRequest& request, bool exclusiveOnly) = 0;

  // Fields.
  virtual uint16_t FieldCount() = 0;
  virtual uint16_t RecordBufferSize() = 0;
  virtual VarType* FieldCellAt(size_t i) = 0;
  virtual VarType* FieldCellByName(std::u16string_view name) = 0;
  virtual std::string FieldName(const VarType& cell, bool check) = 0;
  virtual std::u16string FieldNameWide(const VarType& cell) = 0;
  virtual char16_t FieldTypeLetter(const VarType& cell) = 0;
  virtual int FieldWidth(size_t i, int& width, int& decimals) = 0;
  // The field as LIST and DISPLAY print it; 1 for an invisible field.
  virtual int FieldDisplayText(VarType& cell, std::u16string& out) = 0;
  virtual void FieldHeaderText(VarType& cell, std::u16string& out) = 0;
  virtual void DisplayStructure(int flags) = 0;
  // COPY STRUCTURE: a new table with the fields of this one and no records.
  virtual void CopyStructure(const TableOpenRequest& request) = 0;

 protected:
  ~ITableDriver() = default;
};

}  // namespace vorn::data
