/*
 * Looks up engine configuration values by section, name and subsection, and edits the rights of
 * one table. Most lookups go through ConfigValue, which turns a failed read into an empty text,
 * while DatabaseUserName passes the engine's result on. CTazraTableRights expands the table's
 * sparse field rights into a full grid, changes them in memory, and hands them to the engine or to
 * a table rebuild when saved.
 */
#include "data/engine/engine_config.h"

#include <cstdlib>

#include "data/engine/data_objects.h"
#include "data/engine/error_mapping.h"
#include "data/engine/vxe_engine.h"
#include "data/workarea/rights_rebuild.h"
#include "resources/strings.h"

namespace vorn::data {

namespace {

std::string ConfigValue(std::u16string_view section, std::u16string_view name, std::u16string_view subsection,
                        const char* key) {
  vxe::ConfigNode node;
  // A node that cannot be read, an absent key and an empty value all give the same empty text, so
  // callers cannot tell them apart.
  if (ReadConfigNode(section, name, subsection, node)) return {};
  const std::string* value = node.Find(key);
  return value ? *value : std::string();
}

}  // namespace

Result ReadConfigNode(std::u16string_view section, std::u16string_view name, std::u16string_view subsection,
                      vxe::ConfigNode& node) {
  // Cleared first, so a node used for an earlier read does not keep its old values.
  node = vxe::ConfigNode{};
  return vxe::ReadConfigNode(WideToCurrent(section), WideToCurrent(name), WideToCurrent(subsection), node);
}

int TableCreateLevel(std::u16string_view driverName) {
  const std::string level = ConfigValue(u"DRIVERS", driverName, u"TABLE CREATE", "LEVEL");
  // Only the first character counts: "7" gives '7' - '0' = 7, and a missing value gives 0.
  return level.empty() ? 0 : level[0] - '0';
}

std::u16string DriverLanguageDriver(std::u16string_view driverName) {
  return CurrentToWide(ConfigValue(u"DRIVERS", driverName, u"INIT", "LANGDRIVER"));
}

std::u16string TazraLanguageDriver() {
  // Without a started engine the configuration is not asked, and the name comes from the program's
  // resources.
  if (Engine().engineStarted) return DriverLanguageDriver(u"TAZRA");
  return std::u16string(ResourceString(30071));
}

int32_t DriverFlags(std::u16string_view driverName) {
  return std::atoi(ConfigValue(u"DRIVERS", driverName, u"INIT", "DRIVER FLAGS").c_str());
}

Result DatabaseUserName(std::u16string_view alias, std::u16string& user) {
  vxe::ConfigNode node;
  if (const Result r = ReadConfigNode(u"DATABASES", alias, u"DB OPEN", node)) return r;
  const std::string* value = node.Find("USER NAME");
  if (!value) return vxe::kNoSuchObject;
  user = CurrentToWide(*value);
  return 0;
}

bool OdbcAliasSource(std::u16string_view alias, std::u16string& driverType, std::u16string& dataSource) {
  if (alias.empty()) return false;
  const std::u16string type = CurrentToWide(ConfigValue(u"DATABASES", alias, u"DB OPEN", "TYPE"));
  // The outputs are written only after this test, so a false answer leaves them untouched.
  if (DatabaseKindOfDriver(type) != kKindOdbc) return false;
  driverType = type;
  std::string source = ConfigValue(u"DATABASES", alias, u"DB OPEN", "ODBC DSN");
  // The alias's own source wins, then the driver's; if neither is set, the alias name itself
  // serves as the data source.
  if (source.empty()) source = ConfigValue(u"DRIVERS", type, u"INIT", "ODBC DSN");
  dataSource = source.empty() ? std::u16string(alias) : CurrentToWide(source);
  return true;
}

CTazraTableRights::CTazraTableRights(DatabaseHandle handle, std::u16string_view table) : handle_(handle) {
  // Each group gets its full set of entries even if the read below fails, because the accessors
  // index them after checking only against kFields.
  for (int g = 0; g < kGroups; ++g) rights_.groups[g].fields.resize(kFields);
  for (uint16_t& level : rights_.levels) level = 0;
  vxe::TableRights read;
  if (EngineGetTableSecurity(handle, table, read) == 0) {
    rights_.group = read.group;
    for (int i = 0; i < 4; ++i) rights_.levels[i] = read.levels[i];
    for (int g = 0; g < kGroups; ++g) {
      rights_.groups[g].group = read.groups[g].group;
      // The table keeps only the fields whose right is not full, each entry
      // naming its field: every other field has the full right.
      for (int f = 0; f < kFields; ++f) rights_.groups[g].fields[f] = {static_cast<uint16_t>(f + 1), 31};
      for (const vxe::GroupRights::Entry& e : read.groups[g].fields)
        if (e.field >= 1 && e.field <= kFields) rights_.groups[g].fields[e.field - 1u] = e;
    }
  }
  groupName_ = CurrentToWide(rights_.group);
}

void CTazraTableRights::Reset() {
  SetGroupName(u"");
  for (uint16_t& level : rights_.levels) level = 8;
  for (int g = 0; g < kGroups; ++g) {
    rights_.groups[g].group = static_cast<uint16_t>(g + 1);
    for (int f = 0; f < kFields; ++f) rights_.groups[g].fields[f] = {static_cast<uint16_t>(f + 1), 31};
  }
}

void CTazraTableRights::SetGroupName(std::u16string_view name) {
  groupName_ = std::u16string(name.substr(0, 8));
  // Cut a second time after conversion, as one character may take several bytes in the current
  // code page.
  rights_.group = WideToCurrent(groupName_).substr(0, 8);
}

int CTazraTableRights::GetFieldRight(int field, int group) const {
  if (group < 0 || group >= kGroups || field < 0 || field >= kFields) return 0;
  // Translates the stored right to the caller's numbering: 0 becomes 2, 1 stays 1, and the full
  // right 31 becomes 0. An index out of range also answers 0.
  switch (rights_.groups[group].fields[static_cast<size_t>(field)].right) {
    case 0: return 2;
    case 1: return 1;
    default: return 0;
  }
}

void CTazraTableRights::SetFieldRight(int field, int group, int right) {
  if (group < 0 || group >= kGroups || field < 0 || field >= kFields) return;
  auto& entry = rights_.groups[group].fields[static_cast<size_t>(field)];
  // The reverse of GetFieldRight: 1 is stored as 1, 2 as 0, and any other value as the full right
  // 31.
  entry.right = right == 1 ? 1 : right == 2 ? 0 : 31;
  entry.field = static_cast<uint16_t>(field + 1);
  // The entry's and the group's own numbers are filled in too, as they may not have been set when
  // the table's rights could not be read.
  rights_.groups[group].group = static_cast<uint16_t>(group + 1);
}

Result CTazraTableRights::Write(std::u16string_view table) {
  const Result r = EngineSetTableSecurity(handle_, table, rights_);
  EngineCheck(r, false);
  return r;
}

Result CTazraTableRights::Save(std::u16string_view table, bool write) {
  if (write) return Write(table);
  // The rebuild receives only the rights; the table name is used only for a direct write.
  return RebuildTableWithRights(rights_);
}

}  // namespace vorn::data
