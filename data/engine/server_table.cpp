#include "data/engine/server_table.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <tuple>

#include "data/engine/engine_text.h"
#include "data/engine/odbc/odbc_engine.h"
#include "data/engine/odbc/odbc_query.h"
#include "data/engine/sql_message.h"
#include "data/objects/field_object.h"
#include "data/objects/index_objects.h"
#include "data/objects/object_array.h"
#include "data/objects/query_object.h"
#include "data/objects/table_def.h"
#include "data/engine/table_structure.h"
#include "data/engine/error_mapping.h"
#include "engine/interp/errors.h"
#include "engine/interp/exceptions.h"
#include "platform/char_services.h"
#include "resources/strings.h"
#include "vxe/result_codes.h"
#include "vxe/value_coding.h"

namespace vorn::data {
namespace {

constexpr unsigned kErrorNoFields = 49, kErrorInvalidName = 71, kErrorFieldType = 26;

// The server type names that take a size: (length) or (length,decimals).
// Any other name is written bare.
struct SizedType {
  const char16_t* name;
  bool decimals;
};
constexpr SizedType kSizedTypes[] = {
    {u"CHAR", false},    {u"CHARACTER", false}, {u"VARCHAR", false}, {u"NCHAR", false},
    {u"NVARCHAR", false}, {u"NUMERIC", true},   {u"DECIMAL", true},  {u"NUMBER", true},
};

const SizedType* SizedTypeOf(std::u16string_view type) {
  for (const SizedType& t : kSizedTypes)
    if (EqualsNoCase(type, t.name)) return &t;
  return nullptr;
}

std::u16string Digits(double n) {
  char text[40];
  std::snprintf(text, sizeof text, "%.15g", n);
  return CurrentToWide(text);
}

// A default or limit as an SQL literal of its value's kind: a number as its
// digits, a text between single quotes (a quote in it doubled), a date as
// 'YYYY-MM-DD', a logical value as 1 or 0. Empty when there is none.
std::u16string LiteralOf(const CVar& cell) {
  if (cell.Is(kFlagCharacter)) {
    if (cell.View().empty()) return {};
    std::u16string text = u"'";
    for (char16_t c : cell.View()) text += c == u'\'' ? std::u16string(u"''") : std::u16string(1, c);
    return text + u"'";
  }
  // A logical false is also the mark of a cell given no value.
  if (cell.type == kTypeLogical) return cell.Int() ? u"1" : u"";
  if (cell.Is(kFlagNumeric)) return Digits(cell.ToDouble());
  if (cell.Is(kFlagDate)) {
    const int32_t day = cell.ToDate();
    if (day == kBlankDate) return {};
    uint16_t month = 0, dayOfMonth = 0;
    int16_t year = 0;
    if (vxe::DateDecode(vxe::EngineDate{day - vxe::kJulianDayOfEngineDay1 + 1}, month, dayOfMonth, year) != vxe::kOk)
      return {};
    char text[32];
    std::snprintf(text, sizeof text, "'%04d-%02d-%02d'", year, int(month), int(dayOfMonth));
    return CurrentToWide(text);
  }
  return {};
}

// A default as the catalog writes it into a value: NULL is none, a number
// its value, a text between single quotes (doubled quotes one) that text.
// Some drivers (SQLite's) leave the enclosing quotes off a text; such a
// default is taken as the text it reads.
void ValueOfLiteral(std::u16string_view text, CVar& value) {
  value.Clear();
  value.MakeEmpty();
  if (text.empty() || EqualsNoCase(text, u"NULL")) return;
  const std::string narrow = WideToCurrent(text);
  char* end = nullptr;
  const double n = std::strtod(narrow.c_str(), &end);
  if (end && end != narrow.c_str() && *end == '\0') {
    value.SetDouble(n);
    return;
  }
  if (text.size() >= 2 && text.front() == u'\'' && text.back() == u'\'') text = text.substr(1, text.size() - 2);
  std::u16string inner;
  for (size_t i = 0; i < text.size(); ++i) {
    inner += text[i];
    if (text[i] == u'\'' && i + 1 < text.size() && text[i + 1] == u'\'') ++i;
  }
  value.SetString(inner);
}

TableDefSaveResult Failed(int error, std::u16string text = {}) {
  TableDefSaveResult out;
  out.pendingError = error;
  out.pendingText = std::move(text);
  return out;
}

// A column of a field: its type name as the server writes it.
bool ColumnOf(const CFieldProps& f, SqlColumn& c, TableDefSaveResult& refused) {
  c = {};
  c.name = f.fieldName;
  c.typeName = UpperText(f.type);
  if (!IsStatementName(c.name)) {
    refused = Failed(kErrorInvalidName, c.name);
    return false;
  }
  if (!IsStatementName(c.typeName)) {
    refused = Failed(kErrorFieldType, f.type);
    return false;
  }
  if (const SizedType* sized = SizedTypeOf(c.typeName)) {
    c.length = f.length > 0 ? f.length : 1;
    if (sized->decimals) c.decimals = f.decimalLength;
  }
  c.required = f.required;
  c.defaultText = LiteralOf(f.defaultValue);
  c.minimum = LiteralOf(f.minimum);
  c.maximum = LiteralOf(f.maximum);
  return true;
}

// The field names of an index object's key, each a field of the definition.
bool IndexFields(const CDbIndex& x, CTableDef& def, std::vector<std::u16string>& names, TableDefSaveResult& refused) {
  names.clear();
  if (!x.expression.empty() || !x.forExpression.empty()) {
    refused = Failed(236);
    return false;
  }
  if (!IsStatementName(x.indexName)) {
    refused = x.indexName.empty() ? Failed(166) : Failed(kErrorInvalidName, x.indexName);
    return false;
  }
  for (const std::u16string& name : KeyFieldNames(x.fieldList)) {
    size_t at = 0;
    if (!def.FindField(name, at)) {
      refused = Failed(40, name);
      return false;
    }
    names.push_back(def.FieldPropsAt(at)->fieldName);
  }
  if (names.empty()) refused = Failed(174);
  return !names.empty();
}

CODBCDatabase* ConnectionOf(CDatabase* db) {
  CODBCDatabase* connection = db && db->kind == kKindOdbc && db->Active(false, false) ? OdbcConnectionOf(*db) : nullptr;
  if (!connection || !connection->Connected()) ThrowRuntimeError(241);
  return connection;
}

// Runs the statements in order, each committed; the first refusal stops the
// rest and leaves the driver's message.
TableDefSaveResult RunStatements(CODBCDatabase& connection, const std::vector<std::u16string>& statements) {
  for (const std::u16string& text : statements) {
    try {
      connection.ExecuteSql(text);
      connection.EndTransaction(true);
    } catch (const RuntimeError& e) {
      return Failed(e.number, e.argument);
    }
  }
  TableDefSaveResult out;
  out.ok = true;
  return out;
}

bool TableExists(CODBCDatabase& connection, std::u16string_view table) {
  for (const std::u16string& name : connection.GetSchema(u"tables"))
    if (EqualsNoCase(name, table)) return true;
  return false;
}

std::u16string Statement(unsigned resource, std::u16string_view rest) {
  return std::u16string(ResourceString(resource)) + std::u16string(rest);
}

// A name that may go into a statement, else 71 with it.
std::u16string CheckedName(std::u16string_view name) {
  if (!IsStatementName(name)) ThrowRuntimeError(kErrorInvalidName, name);
  return std::u16string(name);
}

void RunOne(CDatabase& database, const std::u16string& text) {
  CODBCDatabase& connection = *ConnectionOf(&database);
  connection.ExecuteSql(text);
  connection.EndTransaction(true);
}

}  // namespace

void DropServerTable(CDatabase& database, std::u16string_view table) {
  RunOne(database, u"DROP TABLE " + SqlTableText(database.kind).QuoteTableName(CheckedName(table)));
}

void RenameServerTable(CDatabase& database, std::u16string_view table, std::u16string_view newName) {
  const SqlTableText sql(database.kind);
  RunOne(database, Statement(33800, sql.QuoteTableName(CheckedName(table))) + u" RENAME TO " +
                       sql.QuoteTableName(CheckedName(newName)));
}

void CopyServerTable(CDatabase& database, std::u16string_view source, std::u16string_view target) {
  CODBCDatabase& connection = *ConnectionOf(&database);
  const SqlTableText sql(database.kind);
  const std::u16string from = sql.QuoteTableName(CheckedName(source)), to = sql.QuoteTableName(CheckedName(target));
  // As a local copy: the source must be there, a table of the new name not.
  if (!TableExists(connection, source)) EngineCheck(vxe::Fail(vxe::kTableNotFound, vxe::kContextTable, WideToCurrent(source)), true);
  if (TableExists(connection, target)) EngineCheck(vxe::Fail(vxe::kTargetExists, vxe::kContextTable, WideToCurrent(target)), true);
  // The columns and key as the source's definition gives them; its indexes
  // keep their names, which the data source holds once, so none is copied.
  ISupports* object = NewTableDefObject(nullptr, false);
  TableDefSaveResult made;
  try {
    CTableDef& def = *TableDefOf(object);
    def.SetDatabase(&database);
    def.SetTableName(source);
    def.Load();
    def.tableName = std::u16string(target);
    made = CreateServerTable(def);
  } catch (...) {
    object->Release();
    throw;
  }
  object->Release();
  if (!made.ok) ThrowRuntimeError(made.pendingError ? made.pendingError : 239, made.pendingText);
  try {
    RunOne(database, u"INSERT INTO " + to + u" SELECT * FROM " + from);
  } catch (const RuntimeError&) {
    // No half-filled copy stays behind.
    RunOne(database, u"DROP TABLE " + to);
    throw;
  }
}

void EmptyServerTable(CDatabase& database, std::u16string_view table) {
  RunOne(database, u"DELETE FROM " + SqlTableText(database.kind).QuoteTableName(CheckedName(table)));
}

namespace {
// The source must hold the table, as a local utility's open would find it.
CODBCDatabase& ConnectionHolding(CDatabase& database, std::u16string_view table) {
  CODBCDatabase& connection = *ConnectionOf(&database);
  CheckedName(table);
  if (!TableExists(connection, table))
    EngineCheck(vxe::Fail(vxe::kTableNotFound, vxe::kContextTable, WideToCurrent(table)), true);
  return connection;
}
}  // namespace

void PackServerTable(CDatabase& database, std::u16string_view table) { ConnectionHolding(database, table); }

void ReindexServerTable(CDatabase& database, std::u16string_view table) {
  CODBCDatabase& connection = ConnectionHolding(database, table);
  const std::u16string product = connection.DbmsName();
  const std::u16string name = SqlTableText(database.kind).QuoteTableName(std::u16string(table));
  std::u16string text;
  if (EqualsNoCase(product, u"SQLite")) text = u"REINDEX " + name;
  else if (EqualsNoCase(product, u"PostgreSQL")) text = u"REINDEX TABLE " + name;
  else RaiseNotAvailable(u"reindex");
  connection.ExecuteSql(text);
  connection.EndTransaction(true);
}

void CreateServerIndex(CDatabase& database, std::u16string_view table, const CDbIndex& index) {
  if (!index.expression.empty() || !index.forExpression.empty()) ThrowRuntimeError(236);
  if (index.indexName.empty()) ThrowRuntimeError(166);
  std::vector<std::u16string> fields = KeyFieldNames(index.fieldList);
  if (fields.empty()) ThrowRuntimeError(174);
  for (const std::u16string& f : fields) CheckedName(f);
  const SqlTableText sql(database.kind);
  std::u16string text;
  sql.CreateIndexText(CheckedName(index.indexName), index.unique || index.distinct,
                      sql.QuoteTableName(CheckedName(table)), fields, text);
  RunOne(database, text);
}

void DropServerIndex(CDatabase& database, std::u16string_view table, std::u16string_view index) {
  CheckedName(table);
  RunOne(database, u"DROP INDEX " + CheckedName(index));
}

TableDefSaveResult CreateServerTable(CTableDef& def) {
  CODBCDatabase& connection = *ConnectionOf(def.Database());
  const SqlTableText sql(def.Database()->kind);
  std::vector<SqlColumn> columns;
  TableDefSaveResult refused;
  for (size_t i = 0, n = def.FieldCount(); i < n; ++i) {
    const CFieldProps* f = def.FieldPropsAt(i);
    if (!f) continue;
    columns.emplace_back();
    if (!ColumnOf(*f, columns.back(), refused)) return refused;
  }
  std::vector<std::u16string> key;
  for (uint16_t n : def.keyFields)
    if (const CFieldProps* f = n >= 1 ? def.FieldPropsAt(n - 1u) : nullptr) key.push_back(f->fieldName);
  if (!IsStatementName(def.tableName)) return Failed(kErrorInvalidName, def.tableName);
  if (columns.empty()) return Failed(kErrorNoFields);
  std::vector<std::u16string> statements(1);
  if (!sql.CreateTableText(def.tableName, columns, key, statements[0])) return Failed(kErrorInvalidName, def.tableName);
  // Every index object is checked before anything is made.
  for (const CDbIndex* x : def.Indexes()) {
    if (x->ChangeState() != kIndexNew) continue;
    std::vector<std::u16string> fields;
    if (!IndexFields(*x, def, fields, refused)) return refused;
    std::u16string text;
    sql.CreateIndexText(x->indexName, x->unique || x->distinct, sql.QuoteTableName(def.tableName), fields, text);
    statements.push_back(std::move(text));
  }
  // A table of the name is replaced, as a local table is; only a table that
  // is there is dropped, never one the statement failed for another reason.
  if (TableExists(connection, def.tableName))
    statements.insert(statements.begin(), u"DROP TABLE " + sql.QuoteTableName(def.tableName));
  return RunStatements(connection, statements);
}

TableDefSaveResult AlterServerTable(CTableDef& def) {
  CODBCDatabase& connection = *ConnectionOf(def.Database());
  const SqlTableText sql(def.Database()->kind);
  const std::u16string table = sql.QuoteTableName(def.loadedName.empty() ? def.tableName : def.loadedName);
  if (!IsStatementName(def.loadedName.empty() ? def.tableName : def.loadedName))
    return Failed(kErrorInvalidName, def.tableName);
  if (def.keyChanged) RaiseNotAvailable(u"changing the primary key of an SQL data source's table");
  const bool renamed = !def.loadedName.empty() && !EqualsNoCase(def.loadedName, def.tableName);
  if (renamed && !IsStatementName(def.tableName)) return Failed(kErrorInvalidName, def.tableName);
  const std::u16string alter = Statement(33800, table);
  std::vector<std::u16string> statements;
  TableDefSaveResult refused;
  // Dropped indexes first, then the columns, then the new indexes.
  for (const CDbIndex* x : def.Indexes()) {
    if (x->isNew || x->ChangeState() != kIndexRemoved) continue;
    if (!IsStatementName(x->indexName)) return Failed(kErrorInvalidName, x->indexName);
    statements.push_back(u"DROP INDEX " + x->indexName);
  }
  for (const CFieldProps* f : def.RemovedFields()) {
    if (!f || f->kind != kFieldOfCursor || f->index < 0) continue;
    const size_t at = static_cast<size_t>(f->index);
    if (at >= def.serverColumns.size()) continue;
    statements.push_back(alter + u" DROP COLUMN " + sql.QuoteName(def.serverColumns[at].name));
  }
  for (size_t i = 0, n = def.FieldCount(); i < n; ++i) {
    const CFieldProps* f = def.FieldPropsAt(i);
    if (!f) continue;
    const bool loaded = f->kind == kFieldOfCursor && f->index >= 0 &&
                        static_cast<size_t>(f->index) < def.serverColumns.size();
    SqlColumn column;
    if (!loaded) {
      if (!ColumnOf(*f, column, refused)) return refused;
      std::u16string text = Statement(33800, table) + std::u16string(ResourceString(33813));
      sql.ColumnClause(column, text, true);
      statements.push_back(std::move(text));
      continue;
    }
    const CTableDef::ServerColumn& was = def.serverColumns[static_cast<size_t>(f->index)];
    if (!EqualsNoCase(f->type, was.type) || f->length != was.length || f->decimalLength != was.decimals)
      RaiseNotAvailable(u"changing the type or width of an SQL data source's column");
    if (f->required != was.required || LiteralOf(f->defaultValue) != was.defaultValue)
      RaiseNotAvailable(u"changing whether an SQL data source's column is required, or its default");
    // A new limit is a check the table is given.
    for (const auto& [limit, wasLimit, op] :
         {std::tuple{LiteralOf(f->minimum), was.minimum, u">="}, std::tuple{LiteralOf(f->maximum), was.maximum, u"<="}}) {
      if (limit == wasLimit) continue;
      if (limit.empty()) RaiseNotAvailable(u"dropping a limit of an SQL data source's column");
      std::u16string text = Statement(33800, table) + std::u16string(ResourceString(33813));
      sql.CheckClause(text, was.name, limit, op);
      statements.push_back(std::move(text));
    }
    if (f->fieldName != was.name) {
      if (!IsStatementName(f->fieldName)) return Failed(kErrorInvalidName, f->fieldName);
      statements.push_back(alter + u" RENAME COLUMN " + sql.QuoteName(was.name) + u" TO " +
                           sql.QuoteName(f->fieldName));
    }
  }
  for (const CDbIndex* x : def.Indexes()) {
    if (x->ChangeState() != kIndexNew) continue;
    std::vector<std::u16string> fields;
    if (!IndexFields(*x, def, fields, refused)) return refused;
    std::u16string text;
    sql.CreateIndexText(x->indexName, x->unique || x->distinct, table, fields, text);
    statements.push_back(std::move(text));
  }
  // Renamed: the changed table takes its new name last.
  if (renamed) statements.push_back(alter + u" RENAME TO " + sql.QuoteTableName(def.tableName));
  return RunStatements(connection, statements);
}

// A query of the definition's database, released when it goes.
struct ServerQuery {
  explicit ServerQuery(CDatabase* database) : object(NewQueryObject(database, kQueryPlain)) {}
  ~ServerQuery() { object->Release(); }
  CQuery& operator*() const { return *QueryOfObject(object); }
  ISupports* object;
};

void LoadServerTable(CTableDef& def) {
  CODBCDatabase& connection = *ConnectionOf(def.Database());
  if (!IsStatementName(def.tableName)) ThrowRuntimeError(kErrorInvalidName, def.tableName);
  const SqlTableText sql(def.Database()->kind);
  const std::u16string table = sql.QuoteTableName(def.tableName);
  {
    ServerQuery columns(def.Database());
    CQuery& query = *columns;
    query.SetSql(u"SELECT * FROM " + table + u" WHERE 1 = 0");
    query.SetActive(true);
    // The answer's fields become the definition's.
    CRowset& rowset = query.Rowset();
    if (rowset.fields != def.fields) {
      def.fields->AddRef();
      if (rowset.fields) rowset.fields->Release();
      rowset.fields = def.fields;
    }
    BuildRowsetFields(rowset, false);
    query.SetActive(false);
  }
  // Closed, the answer leaves its fields their places in the table; the
  // catalog tells which are required and their defaults.
  const std::vector<OdbcColumn> catalog = connection.Columns(def.tableName);
  def.serverColumns.clear();
  for (size_t i = 0, n = def.FieldCount(); i < n; ++i) {
    CFieldProps* f = def.FieldPropsAt(i);
    f->AttachRowset(nullptr, static_cast<int>(i));
    for (const OdbcColumn& c : catalog) {
      if (!EqualsNoCase(c.name, f->fieldName)) continue;
      f->required = c.required;
      ValueOfLiteral(c.defaultText, f->defaultValue);
    }
    def.serverColumns.push_back({f->fieldName, f->type, f->length, f->decimalLength, f->required,
                                 LiteralOf(f->defaultValue), LiteralOf(f->minimum), LiteralOf(f->maximum)});
  }
  // The key the driver tells, as field numbers and as text.
  for (const std::u16string& column : connection.PrimaryKeyColumns(def.tableName)) {
    size_t at = 0;
    if (!def.FindField(column, at)) continue;
    def.keyFields.push_back(static_cast<uint16_t>(at + 1));
    if (!def.primaryKey.empty()) def.primaryKey += u';';
    def.primaryKey += def.FieldPropsAt(at)->fieldName;
  }
  // Its indexes as Index objects; the one the key keeps is the primary index.
  CObjectArray* indexes = ObjectArrayOf(def.indexes);
  for (const OdbcIndex& x : connection.Indexes(def.tableName)) {
    ISupports* object = NewDbIndexObject(def.dispatch, 0, false);
    CDbIndex& index = *DbIndexOf(object);
    index.indexName = x.name;
    index.engineText = x.name;
    SetIndexKeyFields(index, x.fields);
    index.unique = x.unique;
    index.primary = !def.keyFields.empty() && x.fields.size() == def.keyFields.size() &&
                    std::equal(x.fields.begin(), x.fields.end(), def.keyFields.begin(), [&](const auto& f, uint16_t n) {
                      return EqualsNoCase(f, def.FieldPropsAt(n - 1u)->fieldName);
                    });
    index.modified = false;
    if (indexes) indexes->AddNamed(x.name, object, false);
    else object->Release();
  }
  // The rows it has.
  ServerQuery count(def.Database());
  (*count).SetSql(u"SELECT COUNT(*) FROM " + table);
  (*count).SetActive(true);
  CObjectArray* counted = ObjectArrayOf((*count).Rowset().fields);
  if (CFieldProps* n = counted && counted->Count() > 0 ? FieldOfObject(counted->ItemAt(0)) : nullptr) {
    CVar value = LogicalFalseCell();
    n->GetValue(value, false);
    def.recordCount = value.Is(kFlagNumeric) ? static_cast<int32_t>(value.ToDouble()) : 0;
    value.Release();
  }
  (*count).SetActive(false);
  def.loadedName = def.tableName;
}

}  // namespace vorn::data
