// The work areas of a data session and the layer the interpreter reaches
// them through. A work-area set holds, for each of its 227 areas (225 for
// programs, 225 the internal one used by the commands, 226 spare), the
// driver handle of the table open there or -1, and the selected area.
// UseTable opens a table in an area through a new table driver; the
// interpreter's work-area and field interfaces (engine/services) answer from
// the current set: aliases, field cells by name, field reads and stores.
// The data layer's start-up registers the layer and its shutdown closes
// every area.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/workarea/table_driver.h"
#include "engine/services/workareas.h"

namespace vorn {
struct SetState;
}

namespace vorn::data {

class CFenwaDriver;
class CDatabase;
class CDbSession;

// How a work-area set treats the SET settings (its creation flags).
enum WorkAreaSetFlags : uint16_t {
  kSetInheritsAndStays = 1,  // starts from the settings current at its creation; always in use
  kSetOwnSettings = 8,       // keeps its own SET settings while another set is current
};
// The kinds of sets: the default session's, a Session object's (the
// process's settings, never discarded), a CREATE SESSION one (its own
// settings from the start-up defaults, discarded once another set is current).
constexpr uint16_t kDefaultSessionSet = kSetInheritsAndStays | kSetOwnSettings;
constexpr uint16_t kObjectSessionSet = 4;
constexpr uint16_t kCommandSessionSet = kSetOwnSettings;

class CWorkAreaContext {
 public:
  static constexpr int kAreaCount = 227;
  static constexpr int kInternalArea = 226;
  explicit CWorkAreaContext(uint16_t flags = kDefaultSessionSet);
  ~CWorkAreaContext();
  CWorkAreaContext(const CWorkAreaContext&) = delete;
  CWorkAreaContext& operator=(const CWorkAreaContext&) = delete;
  int Selected() const { return selected_; }
  // 157 "DbSelect" for 227 and above (226 is the internal work area).
  void Select(int area);
  int32_t DriverHandleOf(int area) const;
  CFenwaDriver* DriverOf(int area) const;
  void SetDriver(int area, int32_t handle);
  // The first area from 0 to 223 without a table; 0xFFFF when all are used.
  int FirstFreeArea() const { return FindFreeArea(-1); }
  // The same, counting `exclude` as used.
  int FindFreeArea(int exclude) const;
  // Closes the table of an area of this set.
  void CloseArea(int area);
  void ReleaseDrivers();
  int OpenAreaCount() const { return openAreas_; }

  // The session whose set this is (the default session when none was given).
  CDbSession* Session() const;
  void SetSession(CDbSession* session) { session_ = session; }
  bool OwnSettings() const { return (flags_ & kSetOwnSettings) != 0; }
  int UseCount() const { return useCount_; }
  void AddUse() { ++useCount_; }
  void DropUse() {
    if (useCount_ > 0) --useCount_;
  }
  // The SET settings the set starts from: those current now when it
  // inherits, else the start-up copy.
  void InitSettings();
  // Around a switch: the selected area and the settings of a set that keeps
  // its own are kept in it while another set is current, and come back when
  // it is current again (the process changing to its folder when asked;
  // error 210 names a folder that is gone). The set's engine session
  // becomes the engine's current one in every case.
  void SaveSettings();
  void RestoreSettings(bool changeFolder);
  const std::u16string& Folder() const { return folder_; }
  void SetDirectory(std::u16string_view folder);
  // The databases the set opened by name (a ":database:table" operand),
  // held until the set releases its drivers.
  CDatabase* LookupDatabaseName(std::u16string_view name) const;
  void AddDatabase(CDatabase* database);
  // Tells the interpreter whether a name may be a field of the selected
  // area's table (the current set's, while this layer is registered).
  void NoteSelectedTable() const;

  // The SET FIELDS list: field cells of the set's tables, in the order
  // given (a field may stand twice). Add raises 218 past 1024 items.
  static constexpr size_t kMaxFieldListItems = 1024;
  const std::vector<VarType>& FieldList() const { return fieldList_; }
  // The item of the list that a listed field's name stands for while SET
  // FIELDS is on: it carries the item's read-only mark (/R).
  VarType* FieldListItem(int32_t driverHandle, uint16_t position);
  void AddToFieldList(const VarType& field);
  void ClearFieldList() {
    fieldList_.clear();
    calculated_.clear();
  }
  // A calculated item of the list (name = expression) stands in the list as
  // a cell of type 47: its word 0 the driver handle of the table that was
  // selected when it was defined, word 1 its number here, word 2 its name.
  struct CalculatedField {
    uint16_t nameId = 0;
    int32_t driverHandle = -1;
    std::u16string text;        // the expression as written
    std::vector<uint8_t> code;  // compiled (code up, literals down)
    uint32_t traits = 0;
    int evaluating = 0;  // while its own expression runs, its name is not the item
    ISupports* fieldObject = nullptr;  // its Field object, when its table was open (counted)
    CalculatedField() = default;
    CalculatedField(const CalculatedField&) = delete;
    CalculatedField& operator=(const CalculatedField&) = delete;
    ~CalculatedField() {
      if (fieldObject) fieldObject->Release();
    }
  };
  void AddCalculatedField(std::shared_ptr<CalculatedField> field);
  // Shared, so that an expression that clears the list while it runs
  // leaves its own item alive until it ends.
  std::shared_ptr<CalculatedField> CalculatedFieldOf(const VarType& cell);
  // The list's cell of a calculated item of that name for that table, or null.
  VarType* FindCalculatedField(uint16_t nameId, int32_t driverHandle);

 private:
  uint16_t flags_;
  std::vector<VarType> fieldList_;
  std::vector<std::shared_ptr<CalculatedField>> calculated_;
  int useCount_;
  int selected_ = 0;
  int openAreas_ = 0;
  int32_t drivers_[kAreaCount];
  std::vector<CDatabase*> databases_;
  CDbSession* session_ = nullptr;
  std::u16string folder_;
  std::unique_ptr<SetState> settings_;  // the set's own copy while it is not current
};

// The current data session's work-area set (data_sessions.h switches it).
CWorkAreaContext& CurrentWorkAreaSet();
// The driver of a driver handle, or null. A command asks for the same one a
// dozen times a record: the last driver found stays known while no
// data-object slot changes.
struct KnownDriver {
  int32_t handle = -1;
  uint32_t changes = 0;
  CFenwaDriver* driver = nullptr;
};
extern KnownDriver lastDriverFound;
extern uint32_t dataObjectSlotChanges;
CFenwaDriver* FindDriverOfHandle(int32_t handle);
inline CFenwaDriver* DriverOfHandle(int32_t handle) {
  if (handle == lastDriverFound.handle && lastDriverFound.changes == dataObjectSlotChanges) return lastDriverFound.driver;
  return FindDriverOfHandle(handle);
}
// Whether a field's look-up by name answers the same cell for as long as no
// data-object slot changes: SET FIELDS is off and no rowset's fields are in
// scope (each would put its own cells in the way).
bool FieldLookupsKept();

class CRowset;
class CVXEField;

// The cursor fields a field cell reads through: its work area's table, or
// the language rowset its slot holds; 188 when that is closed.
CVXEField& CursorFieldsOfCell(const VarType& field);
// Memo and binary fields opened as files (the memo stream of the Editor
// control): registered while the work areas run.
void RegisterBlobFieldAccess(bool on);

// While a rowset's filter condition runs on a record, plain names find that
// rowset's fields first (as if its cursor stood in the selected work area);
// scopes nest and end with the object.
class RowsetFieldScope {
 public:
  explicit RowsetFieldScope(CRowset& rowset);
  ~RowsetFieldScope();
  RowsetFieldScope(const RowsetFieldScope&) = delete;
  RowsetFieldScope& operator=(const RowsetFieldScope&) = delete;

 private:
  CRowset* previous_;
};

// The work-area API over the current set.
// The driver of work area n; error 34 with n + 1 (three characters,
// right-aligned) when no table is open there.
CFenwaDriver& GetTableDriver(int area);
// The lowest free area of 0-223 other than `exclude`; none: 0xFFFF, or
// error 209 when `raise` is set.
int FindFreeWorkArea(bool raise, int exclude);
void SelectWorkArea(int area);
// A letter, "_" or "~" first, then letters, digits, "_" or ".".
bool IsPlainName(std::u16string_view text);
// A name that is not plain enclosed in colons (aliases) or double quotes.
std::u16string QuoteAliasName(std::u16string_view alias);
std::u16string QuoteText(std::u16string_view text);
// The alias of area n as messages show it ("" when unused).
std::u16string GetWorkAreaAliasText(int area);
// The names of the key-violation (`first`) and problem (`second`) tables a
// move made, shown in one message box while SET TALK is on; an empty name
// is left out, two empty ones show nothing.
void ShowIndexFileNotice(std::u16string_view first, std::u16string_view second);

// Pops a work-area designator (an empty text is the selected area).
int PopWorkAreaDesignator();
// Pops an operand as text (nothing: the empty text).
std::u16string PopTextOperand();
// Makes sure an area has a table: when it has none the file dialog asks for
// one (the unattended answer is cancel). Answers whether a table is open.
bool EnsureTableInCurrentWorkArea(int area);
// The table-name resolution of USE and the commands that name tables: a
// ":database:" prefix, the file dialog for an empty name or a pattern
// (titleId: its title), the table type by extension. False when no name was
// settled (the dialog was cancelled).
bool SettleTableName(std::u16string_view name, bool noName, TableOpenRequest& request, unsigned titleId);
// The same for a name a program gave that must be taken as it stands (a
// pattern or odd text names itself and the engine reports it): never asks.
// Error 244 without a default database; a database prefix that cannot be
// opened leaves request.database null.
void SettleTableNameAsGiven(std::u16string_view name, TableOpenRequest& request);
// A table to be read (USE, APPEND FROM) that is not where its settled name
// points is sought along SET PATH; when found there, the request names it
// by its full path.
void SeekTableAlongPath(TableOpenRequest& request);
// 1 for ".dbf", 2 for ".db", 0 for any other extension or none.
int TableTypeOfFileName(std::u16string_view path);

// Opens a table in an area: what the area holds is closed first; a failed
// open raises its pending error and leaves the area closed.
void UseTable(int area, const TableOpenRequest& request, uint16_t flags, int aliasIndex = -1);
// Opens the answer cursor of an SQL statement in an area (closing what the
// area holds); the area's table closes the cursor, as does a failure,
// which raises and leaves the area closed.
void AttachAnswer(int area, vxe::CursorHandle cursor, CDatabase& database, int aliasIndex);
void CloseWorkArea(int area);

void StartWorkAreas();
void StopWorkAreas();

}  // namespace vorn::data
