// Engine-side services: readers of the engine's configuration (the per-driver
// table-creation level, a driver's language driver and flags, a database
// alias's default user name) and the rights record of a Tazra table (its
// group, four access levels and the field rights of eight groups), used by
// table protection and the table structure model.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "data/engine/engine_text.h"

namespace vorn::data {

// The node's parameters; kNoSuchObject (and none) when it cannot be read.
Result ReadConfigNode(std::u16string_view section, std::u16string_view name, std::u16string_view subsection,
                      vxe::ConfigNode& node);
// The first character of LEVEL in DRIVERS/name/TABLE CREATE as a digit; 0 when absent.
int TableCreateLevel(std::u16string_view driverName);
// LANGDRIVER of DRIVERS/name/INIT; empty when absent.
std::u16string DriverLanguageDriver(std::u16string_view driverName);
// The Tazra driver's language driver while the engine runs, else string 30071.
std::u16string TazraLanguageDriver();
// DRIVER FLAGS of DRIVERS/name/INIT as a decimal number; 0 when absent.
int32_t DriverFlags(std::u16string_view driverName);
// USER NAME of DATABASES/alias/DB OPEN; the read result (0 when found).
Result DatabaseUserName(std::u16string_view alias, std::u16string& user);
// An alias whose TYPE in DATABASES/alias/DB OPEN names an ODBC driver (a
// type that begins with "ODBC"): its driver type and its data source, the
// "ODBC DSN" of the alias, else of DRIVERS/type/INIT, else the alias name.
// False for every other alias and for a name that is none.
bool OdbcAliasSource(std::u16string_view alias, std::u16string& driverType, std::u16string& dataSource);

// The rights of a Tazra table as the engine reads and writes them.
class CTazraTableRights {
 public:
  static constexpr int kGroups = 8;
  static constexpr int kFields = 1024;
  // Reads the table's rights; a table without rights keeps the cleared record.
  CTazraTableRights(DatabaseHandle handle, std::u16string_view table);
  // Group name empty, access levels 8, every field of every group full right.
  void Reset();
  const std::u16string& GetGroupName() const { return groupName_; }
  void SetGroupName(std::u16string_view name);
  uint16_t GetLevel(int which) const { return rights_.levels[which]; }  // 0-3
  void SetLevel(int which, uint16_t level) { rights_.levels[which] = level; }
  // 2 no right, 1 read-only, 0 full (field and group 0-based).
  int GetFieldRight(int field, int group) const;
  void SetFieldRight(int field, int group, int right);
  // Writes through the engine; the result (a failure is left pending).
  Result Write(std::u16string_view table);
  // With `write` as Write; without, the record protects the table of the
  // selected work area, which is rebuilt under it (and left closed).
  Result Save(std::u16string_view table, bool write);
  const vxe::TableRights& Record() const { return rights_; }

 private:
  DatabaseHandle handle_;
  vxe::TableRights rights_;
  std::u16string groupName_;
};

}  // namespace vorn::data
