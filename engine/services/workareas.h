// What the interpreter needs of the work-area layer: the selected work area,
// the work areas of the current set and their driver handles, aliases, and
// the field cells that names stand for. Name resolution (names.h) and the
// value-access opcodes call it; the work-area layer registers its
// implementation at start-up. The default has no open tables: every work area
// is unused, no name is an alias and no field is ever found.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/services/fields.h"

namespace vorn {

struct VarType;
struct CVar;

constexpr int kDefaultWorkAreaCount = 225;

// One field of a table as the field walk gives it.
struct TableFieldDescription {
  std::u16string name;
  char16_t type = u'C';  // the one-letter field type
  int32_t length = 0;
  int32_t decimals = 0;
};

// What DISPLAY STATUS and LIST STATUS show of the table in a work area.
struct WorkAreaIndexStatus {
  std::u16string file, tag, key, forExpression;
  bool production = false;   // in the table's production index file
  bool controlling = false;  // the index that orders the table
  bool unique = false, descending = false, primary = false;
};
struct WorkAreaStatus {
  // The locks held: the table opened exclusively, the table locked, or records locked.
  enum LockKind { kNoLocks = 0, kTableLocked = 1, kExclusive = 3, kRecordsLocked = 4 };
  std::u16string table, alias, languageDriver, tableType, filter;
  std::vector<WorkAreaIndexStatus> indexes;
  LockKind locks = kNoLocks;
  std::vector<uint32_t> lockedRecords;  // ascending
  std::vector<std::pair<std::u16string, std::u16string>> relations;  // the child's alias, the key text
  int level = 0;
  bool readOnly = false;
};

// What the record functions ask of the table in a work area.
enum class AreaQuery {
  InUse,         // 1 when a table is open
  RecordNumber,  // 0 when unused
  RecordCount,
  RecordSize,
  Bof,
  Eof,
  Deleted,
  Found,
  FieldCount,
  LastUpdate,    // a day number; the blank date when unused
  ChangedByOther,  // 1 when the current record changed since it was read (lock information)
};
enum class AreaText {
  Alias,      // as messages show it (colons around a name that is not plain)
  TableName,  // the table's name as opened
  FieldName,  // field n (from 1); empty out of range
  LockInfo,   // lock-information text n (0-2 the last refused lock, 3-5 the record's last lock)
  // The status bar's indicators: the table (a file's name part, lower-cased;
  // a database table's name after its first "."), the table's open and lock
  // state, and the record position (FormatRecordStatusText).
  IndicatorTable,
  IndicatorState,
  IndicatorPosition,
};

struct IWorkAreas {
  virtual ~IWorkAreas() = default;
  // The selected work area (0-based) and the number of work areas of the set.
  virtual int SelectedWorkArea() = 0;
  virtual int WorkAreaCount() = 0;
  // The driver handle of a work area, -1 when no table is open in it.
  virtual int32_t DriverHandle(int workArea) = 0;
  // The work area of a driver handle, -1 when none.
  virtual int WorkAreaOfDriver(int32_t driverHandle) = 0;
  // The work area whose alias is this name, -1 when the name is no alias.
  virtual int AliasWorkArea(uint16_t nameId) = 0;
  // The name's cached field cell for the work area of the driver handle; a
  // cache made for another work area is renewed when the field layer confirms
  // that this work area's table owns the name. Null when there is no field.
  virtual VarType* CachedField(uint16_t nameId, int32_t driverHandle) = 0;
  // CachedField of the selected work area's table (null without one), in
  // one call: each name a statement reads in a table's context asks it.
  virtual VarType* SelectedCachedField(uint16_t nameId) {
    const int32_t handle = DriverHandle(SelectedWorkArea());
    return handle >= 0 ? CachedField(nameId, handle) : nullptr;
  }
  // The field-list item of a name (a field cell, or a calculated field of
  // kind 47) in the work area of the driver handle; null when none.
  virtual VarType* FieldListFind(uint16_t nameId, int32_t driverHandle) = 0;
  // The value of a calculated field (kind 47) into out (which holds nothing).
  virtual void EvaluateFieldExpression(VarType& item, CVar& out) = 0;
  // Assignment through a field reference.
  virtual void AssignField(VarType& field, const VarType& value) = 0;
  // Reading field cells.
  virtual IFieldLayer& FieldLayer() { return GetFieldLayer(); }
  // Makes the work-area set of the current data session current again
  // (after an event handler or a deferred task ran); nothing until work
  // areas exist.
  virtual void ReactivateWorkAreaSet() {}
  // The field walk of the selected work area's table (or of its field list
  // when one is set): field n from 0; false past the last.
  virtual bool CurrentTableField(int, TableFieldDescription&) { return false; }
  // SET EXACT (value, 1), SET DELETED and SET LDCONVERT (value, 1) told to
  // every open work area; without open tables there is no one to tell.
  // The record functions' questions about the table of a work area: the
  // default has no tables (0, false, the blank date, empty texts).
  virtual int32_t QueryWorkArea(int workArea, AreaQuery query);
  virtual std::u16string WorkAreaText(int /*workArea*/, AreaText /*text*/, int /*n*/) { return {}; }
  // The status of the table in a work area; false when none is open there.
  virtual bool WorkAreaStatusOf(int /*workArea*/, WorkAreaStatus& /*status*/) { return false; }
  // The bookmark of the current record of a work area's table into `out`
  // (a bookmark value); false, leaving `out` alone, when none is open there.
  virtual bool WorkAreaBookmark(int /*workArea*/, CVar& /*out*/) { return false; }
  // Before the application waits, lists files or runs another program: the
  // open tables give back the space reserved ahead of their appends and
  // write their headers, so that any listing, reader or tool sees each file
  // as the table is (nothing while no tables exist).
  virtual void SettleTableFiles() {}
  // Width and decimals of field n (from 1); false out of range.
  virtual bool FieldWidth(int /*workArea*/, int /*n*/, int& /*width*/, int& /*decimals*/) { return false; }
  // Makes `workArea` the selected one (error 157 past the set's last area).
  virtual void SelectArea(int workArea);
  // CLOSE ALL, CLEAR ALL: the tables of every work area of the set are
  // closed and work area 0 is selected (nothing while no tables exist).
  virtual void CloseAllWorkAreas() {}
  // The lowest unused work area of 0-223, -1 when all are used.
  virtual int FirstFreeWorkArea() { return 0; }
  virtual void BroadcastWorkAreaSetting(int /*value*/, int /*which*/) {}
  virtual void BroadcastWorkAreaSetting2(int /*value*/) {}
  virtual void BroadcastWorkAreaSetting3(int /*value*/, int /*which*/) {}
  // LOCK()/RLOCK() and FLOCK(): true when the locks are held afterwards. A
  // null list locks the current record; without a table the answer is false.
  virtual bool LockRecords(int /*workArea*/, const std::vector<int32_t>* /*records*/) { return false; }
  virtual bool LockTable(int /*workArea*/) { return false; }
};

// The default: no tables are open, nothing is a field, nothing is an alias
// (evaluating or assigning a field raises 188). Tests derive from it.
class NoWorkAreas : public IWorkAreas {
 public:
  int SelectedWorkArea() override;
  int WorkAreaCount() override;
  int32_t DriverHandle(int) override;
  int WorkAreaOfDriver(int32_t) override;
  int AliasWorkArea(uint16_t) override;
  VarType* CachedField(uint16_t, int32_t) override;
  VarType* FieldListFind(uint16_t, int32_t) override;
  void EvaluateFieldExpression(VarType&, CVar&) override;
  void AssignField(VarType&, const VarType&) override;

 private:
  [[noreturn]] static void Fail();
};

IWorkAreas& WorkAreas();
void RegisterWorkAreas(IWorkAreas* layer);  // null restores the default

// Whether a name may stand for a field, read by the interpreter's fast paths
// (which read memory variables directly while it is false). False while no
// work-area layer is registered; true once one is, until that layer reports
// through SetNamesMayBeFields that it can find no field (no table open in
// the selected work area) and again when that changes.
struct WorkAreaFieldState {
  bool namesMayBeFields;
};
extern WorkAreaFieldState WorkAreaFields;
inline bool NamesMayBeFields() { return WorkAreaFields.namesMayBeFields; }
inline void SetNamesMayBeFields(bool may) { WorkAreaFields.namesMayBeFields = may; }

}  // namespace vorn
