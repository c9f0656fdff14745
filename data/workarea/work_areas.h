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
#include <string>
#include <string_view>
#include <vector>

#include "data/workarea/table_driver.h"
#include "engine/services/workareas.h"

namespace vorn::data {

class CFenwaDriver;
class CDatabase;

class CWorkAreaContext {
 public:
  static constexpr int kAreaCount = 227;
  static constexpr int kInternalArea = 226;
  CWorkAreaContext();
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
  void ReleaseDrivers();
  // The databases the set opened by name (a ":database:table" operand),
  // held until the set releases its drivers.
  CDatabase* LookupDatabaseName(std::u16string_view name) const;
  void AddDatabase(CDatabase* database);
  // Tells the interpreter whether a name may be a field of the selected
  // area's table (the current set's, while this layer is registered).
  void NoteSelectedTable() const;

 private:
  int selected_ = 0;
  int32_t drivers_[kAreaCount];
  std::vector<CDatabase*> databases_;
};

// The current data session's work-area set.
CWorkAreaContext& CurrentWorkAreaSet();
// The driver of a driver handle, or null.
CFenwaDriver* DriverOfHandle(int32_t handle);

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

// Pops a work-area designator (an empty text is the selected area).
int PopWorkAreaDesignator();
// Makes sure an area has a table: when it has none the file dialog asks for
// one (the unattended answer is cancel). Answers whether a table is open.
bool EnsureTableInCurrentWorkArea(int area);
// The table-name resolution of USE and the commands that name tables: a
// ":database:" prefix, the file dialog for an empty name or a pattern
// (titleId: its title), the table type by extension. False when no name was
// settled (the dialog was cancelled).
bool SettleTableName(std::u16string_view name, bool noName, TableOpenRequest& request, unsigned titleId);
// 1 for ".dbf", 2 for ".db", 0 for any other extension or none.
int TableTypeOfFileName(std::u16string_view path);

// Opens a table in an area: what the area holds is closed first; a failed
// open raises its pending error and leaves the area closed.
void UseTable(int area, const TableOpenRequest& request, uint16_t flags, int aliasIndex = -1);
void CloseWorkArea(int area);

void StartWorkAreas();
void StopWorkAreas();

}  // namespace vorn::data
