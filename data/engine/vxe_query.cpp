/*
 * Carries a query's SQL through an engine statement: prepare, bind, execute, then hand the answer
 * cursor to the query. The steps share the statement handle kept in the query, where 0 means
 * nothing is prepared. Binding does nothing without a handle, so it has to follow preparation;
 * execution prepares on demand but binds nothing. Parameter values are looked up by name, first in
 * the master rowset's fields and then in the query's own parameters.
 */
#include "data/engine/vxe_query.h"

#include <cstring>

#include "data/engine/engine_text.h"
#include "data/engine/error_mapping.h"
#include "data/engine/odbc/odbc_query.h"
#include "data/engine/sql_run.h"
#include "data/engine/data_layer.h"
#include "data/engine/vxe_engine.h"
#include "data/objects/field_object.h"
#include "data/objects/object_array.h"
#include "data/objects/rowset_object.h"
#include "data/objects/session_object.h"
#include "engine/interp/errors.h"
#include "engine/objects/assoc_array.h"
#include "vxe/cursor.h"
#include "vxe/value_coding.h"

namespace vorn::data {

namespace {

constexpr unsigned kErrorNoParameterValue = 378;
constexpr int kIidIndexOfParams = 57;

}  // namespace

// Answers false, with `out` untouched, when the query has no params, when they offer no index
// interface or when the name is not a key. The temporary key is released before either outcome is
// returned.
bool QueryParameterValue(CQuery& query, const std::u16string& name, CVar& out) {
  auto* index = static_cast<IIndex*>(query.Params() ? query.Params()->QueryInterface(kIidIndexOfParams) : nullptr);
  if (!index) return false;
  CVar key;
  key.MakeEmpty();
  key.SetString(name);
  const VarType* keys[] = {&key};
  uint32_t id = 0;
  const bool found = index->IndexIdOfKey(1, keys, &id, 0);
  key.Release();
  if (!found) return false;
  index->IndexGetValue(id, out);
  return true;
}

// The master may be a query or a plain rowset, and it counts only while open. The first field
// whose name matches, ignoring case, decides: even a null value there answers true, and `params`
// is not consulted.
bool BoundParameterValue(CQuery& query, const std::u16string& name, CVar& out) {
  CQuery* masterQuery = query.masterSource ? QueryOfObject(query.masterSource) : nullptr;
  CRowset* master = masterQuery ? &masterQuery->Rowset() : query.masterSource ? RowsetOf(query.masterSource) : nullptr;
  if (CObjectArray* fields = master && master->IsOpen() ? ObjectArrayOf(master->fields) : nullptr) {
    for (int32_t i = 0; i < fields->Count(); ++i) {
      CFieldProps* field = FieldOfObject(fields->ItemAt(i));
      if (!field || !EqualsNoCase(field->fieldName, name)) continue;
      out.Release();
      field->GetValue(out, false);
      return true;
    }
  }
  return QueryParameterValue(query, name, out);
}

CVXEQuery::~CVXEQuery() = default;

CDatabase& CVXEQuery::Db() const {
  if (!database_) RaiseError(241);
  return *database_;
}

// Zeroing the handle makes a second call do nothing, so error paths and normal ends can both call
// it.
void CVXEQuery::ReleaseStatement(CQuery& query) {
  if (query.handle) {
    vxe::StatementHandle h = static_cast<vxe::StatementHandle>(query.handle);
    vxe::FreeStatement(h);
    query.handle = 0;
  }
}

void CVXEQuery::Prepare(CQuery& query) {
  ReleaseStatement(query);
  if (!Db().handle) RaiseError(241);
  vxe::StatementHandle statement = 0;
  if (const Result r = vxe::AllocStatement(Db().handle, vxe::kQueryLanguageSql, statement)) EngineCheck(r, true);
  // Stored before the first step that can fail, so the catch block finds the statement in the
  // query and frees it.
  query.handle = static_cast<int32_t>(statement);
  try {
    auto set = [&](uint32_t id, int64_t value) {
      if (const Result r = vxe::SetStatementProp(statement, id, vxe::PropValue{value})) EngineCheck(r, true);
    };
    // A live answer is the base table under a record-number filter: its
    // records can be edited and written back. An answer that goes into a
    // work area is an SQL result there, read-only and counted by its own
    // rows: a copy serves it.
    set(vxe::kStmtAnswerKind, query.requestLive && !query.WorkAreaQuery() ? 1 : 2);
    if (query.unidirectional) set(vxe::kStmtUnidirectional, 1);
    if (query.constrained) set(vxe::kStmtConstrained, 1);
    set(vxe::kStmtFieldOrigins, 1);
    // The locale is taken from the statement itself, so the SQL text can be converted only after
    // the statement is allocated.
    EngineLocale locale;
    OpenStatementLocale(statement, locale);
    StatementCheck(query, vxe::Prepare(statement, StatementText(locale, query.workingSql)));
  } catch (...) {
    ReleaseStatement(query);
    throw;
  }
}

void CVXEQuery::PrepareProcedure(CQuery& query) {
  vxe::StatementHandle statement = 0;
  std::string name;
  WideToEngineForDatabase(Db().handle, query.procedureName, name);
  // The query's handle is set only once the engine has succeeded.
  if (const Result r = vxe::PrepareProcedure(Db().handle, name, statement)) EngineCheck(r, true);
  query.handle = static_cast<int32_t>(statement);
}

// Gathers every value before binding, so a missing one raises its error with nothing bound.
// `values[i]` belongs to `names[i]`; that order is what the engine receives.
void CVXEQuery::BindParams(CQuery& query) {
  const std::vector<std::u16string>& names = query.ParamNames();
  if (names.empty() || !query.handle) return;
  if (!query.Params() && !query.masterSource) RaiseErrorArg(kErrorNoParameterValue, names.front());
  std::vector<CVar> values(names.size());
  ReleasedValues release{values};
  for (size_t i = 0; i < names.size(); ++i) {
    values[i].MakeEmpty();
    // A null counts as no value, including one found in a master field.
    if (!BoundParameterValue(query, names[i], values[i]) || values[i].type == kTypeNull)
      RaiseErrorArg(kErrorNoParameterValue, names[i]);
  }
  BindSqlParams(Db().handle, static_cast<vxe::StatementHandle>(query.handle), values);
}

// A failure of an onProgress handler while the statement runs is raised
// once it is done.
void CVXEQuery::Execute(CQuery& query) {
  RaisingProgressFailureOf([&] { Run(query); });
}

void CVXEQuery::Run(CQuery& query) {
  if (!query.handle) Prepare(query);
  vxe::CursorHandle answer = 0;
  StatementCheck(query, vxe::Execute(static_cast<vxe::StatementHandle>(query.handle), &answer));
  // A query with parameters keeps its statement for the next execution; an
  // embedded statement runs once.
  if (query.kind == kQueryEvaluated || query.ParamNames().empty()) ReleaseStatement(query);
  // A statement without an answer cursor ends here, and the rowset is not opened.
  if (!answer) return;
  // How an update finds its row: updateWhere 1 asks for every field, 2 for the changed ones.
  const int64_t mode = query.updateWhere == 1 ? 2 : query.updateWhere == 2 ? 1 : 0;
  // For example, updateWhere 1 sends mode 2, 2 sends 1 and 3 sends 0. A cursor that does not
  // support the property is still opened.
  if (const Result r = vxe::SetCursorProp(answer, vxe::kCursorUpdateMode, vxe::PropValue{mode}); r && r != vxe::kNotSupported) {
    // The query has not received the cursor yet, so it must be closed here before the error is
    // raised.
    vxe::CloseCursor(answer);
    EngineCheck(r, true);
  }
  query.OpenAnswer(answer);
}

void CVXEQuery::Unprepare(CQuery& query) { ReleaseStatement(query); }

bool CVXEQuery::BaseTable(CQuery& query, std::u16string_view field, std::u16string& table) {
  std::string name;
  if (WideToEngineForDatabase(Db().handle, field, name)) return false;
  // The same variable carries the field name in and the table name out.
  vxe::PropValue value = name;
  if (vxe::GetStatementProp(static_cast<vxe::StatementHandle>(query.handle), vxe::kStmtBaseTable, value)) return false;
  const std::string* text = std::get_if<std::string>(&value);
  if (!text) return false;
  EngineToWideForDatabase(Db().handle, *text, table);
  return true;
}

ISupports* MakeEngineStatement(CDatabase& database) {
  if (database.kind == kKindOdbc) {
    CODBC* engine = OdbcEngine();
    return engine ? engine->CreateObject(u"Query") : nullptr;
  }
  // A database that is neither ODBC nor local gets null, as does one whose engine is absent.
  CVXE* engine = database.IsLocal() ? VxeEngine() : nullptr;
  return engine ? engine->CreateObject(u"Query") : nullptr;
}

}  // namespace vorn::data
