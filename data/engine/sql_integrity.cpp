#include "data/engine/sql_integrity.h"

#include "data/engine/odbc/odbc_engine.h"
#include "data/engine/odbc/odbc_query.h"
#include "data/engine/sql_message.h"
#include "data/engine/vxe_rowset.h"
#include "data/objects/query_object.h"
#include "engine/interp/errors.h"
#include "engine/interp/exceptions.h"
#include "resources/strings.h"

namespace vorn::data {
namespace {

CODBCDatabase* Connection(CDatabase& database) {
  CODBCDatabase* connection =
      database.kind == kKindOdbc && database.Active(false, false) ? OdbcConnectionOf(database) : nullptr;
  return connection && connection->Connected() ? connection : nullptr;
}

// A refusal stays pending, as the rule builder reads it, and answers false.
bool LeftPending(unsigned number, const std::u16string& argument) {
  Errors().current = number;
  Errors().sharedArgument = argument;
  return false;
}

}  // namespace

ISupports* CSqlIntegrity::QueryInterface(int id) {
  return id == kIidIntegrity ? static_cast<IIntegrity*>(this) : nullptr;
}

void CSqlIntegrity::RuleNames(std::vector<std::u16string>& names) {
  names.clear();
  if (CODBCDatabase* connection = Connection(*database_)) names = connection->GetSchema(u"tables");
}

bool CSqlIntegrity::ReadRules(std::vector<CIntegrityRule>& rules) {
  rules.clear();
  CODBCDatabase* connection = Connection(*database_);
  if (!connection) return false;
  for (const std::u16string& table : connection->GetSchema(u"tables")) {
    int unnamed = 0;
    for (OdbcForeignKey& key : connection->ForeignKeys(table)) {
      CIntegrityRule rule;
      // A source that names no key (SQLite) gets one from the table.
      rule.name = key.name.empty() ? table + u"_FK" + std::u16string(1, char16_t(u'1' + unnamed++)) : key.name;
      rule.firstTable = key.table.empty() ? table : key.table;
      rule.secondTable = key.referencedTable;
      rule.firstFields = std::move(key.fields);
      rule.secondFields = std::move(key.referencedFields);
      rule.actions = (key.cascadeDelete ? 1 : 0) | (key.cascadeUpdate ? 2 : 0);
      rules.push_back(std::move(rule));
    }
  }
  return true;
}

bool CSqlIntegrity::RunKeyStatement(int type, const CIntegrityRule& rule) {
  CODBCDatabase* connection = Connection(*database_);
  if (!connection) return false;
  SqlMessageArgs args;
  args.table = rule.firstTable;
  args.constraint = rule.name;
  args.fields = rule.firstFields;
  args.referencedTable = rule.secondTable;
  args.referencedFields = rule.secondFields;
  args.flags = static_cast<uint32_t>(rule.actions) & 3;
  std::u16string text;
  // A name that is not one makes no statement.
  if (!SQLMessage(database_->kind, false).Build(type, text, &args)) return LeftPending(71, rule.name);
  try {
    connection->ExecuteSql(text);
    connection->EndTransaction(true);
  } catch (const RuntimeError& e) {
    return LeftPending(e.number, e.argument);
  }
  return true;
}

bool CSqlIntegrity::CandidateKeys(std::u16string_view table, std::vector<CIntegrityKey>& keys) {
  keys.clear();
  CODBCDatabase* connection = Connection(*database_);
  if (!connection) return false;
  CIntegrityKey key;
  key.fields = connection->PrimaryKeyColumns(table);
  if (key.fields.empty()) return false;
  std::vector<std::u16string> names;
  std::vector<vxe::FieldDesc> descriptors;
  if (FieldNames(table, names, descriptors))
    for (const std::u16string& field : key.fields)
      for (size_t i = 0; i < names.size(); ++i)
        if (EqualsNoCase(names[i], field)) key.descriptors.push_back(descriptors[i]);
  key.texts[0] = std::u16string(table);
  keys.push_back(std::move(key));
  return true;
}

bool CSqlIntegrity::FieldNames(std::u16string_view table, std::vector<std::u16string>& names,
                               std::vector<vxe::FieldDesc>& descriptors) {
  names.clear();
  descriptors.clear();
  if (!Connection(*database_) || !IsStatementName(table)) return false;
  ISupports* object = NewQueryObject(database_, kQueryPlain);
  struct Release {
    ISupports* object;
    ~Release() { object->Release(); }
  } release{object};
  CQuery& query = *QueryOfObject(object);
  query.SetSql(u"SELECT * FROM " + std::u16string(table) + u" WHERE 1 = 0");
  try {
    query.SetActive(true);
  } catch (const RuntimeError& e) {
    return LeftPending(e.number, e.argument);
  }
  CVXERowSet* cursor = query.Rowset().Native();
  for (size_t i = 0, n = cursor ? cursor->FieldCount() : 0; i < n; ++i) {
    const vxe::FieldDesc& desc = cursor->FieldDescAt(i);
    std::u16string name;
    query.Rowset().locale.ToWide(desc.name, name);
    names.push_back(name);
    descriptors.push_back(desc);
  }
  query.SetActive(false);
  return true;
}

}  // namespace vorn::data
