// The Query and StoredProc classes (CQuery): an SQL statement (or a stored
// procedure call), the database it runs in, its parameters and the one
// Rowset it owns. Setting `active` calls the object's own "execute" or
// "unprepare" (so a subclass may override them), which fire canOpen/onOpen
// and canClose/onClose. A statement that selects every field of one table
// ("SELECT * FROM name", nothing after the name) opens that table directly
// into the rowset. Every other SQL text, and every stored procedure, goes to
// the SQL statement that the SQL layer registers (ISqlStatement below);
// until one is registered such an open raises 198 naming it.
// RegisterQueryClasses runs at data-layer start-up.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "data/engine/data_objects.h"
#include "engine/interp/value.h"
#include "engine/objects/supports.h"

namespace vorn::data {

class CQuery;

// The engine statement of a query, made by the SQL layer for a database
// whose SQL text is not the one-table form. The query calls, in order:
// Prepare (the working SQL, the parameter names, requestLive,
// unidirectional and constrained are read from the query), BindParams (the
// values of `params` by parameter name, always bound, never spliced into
// the text), Execute (gives the answer cursor's handle to the query's rowset
// and opens it with ActivateQueryRowset), and Unprepare when the query
// closes. Failures raise the mapped engine error.
struct ISqlStatement {
  virtual ~ISqlStatement() = default;
  virtual void Prepare(CQuery& query) = 0;
  virtual void PrepareProcedure(CQuery& query) = 0;
  virtual void BindParams(CQuery& query) = 0;
  virtual void Execute(CQuery& query) = 0;
  virtual void Unprepare(CQuery& query) = 0;
  // A stored procedure's parameters as the database describes them, each a
  // Parameter object in `params` (nothing where the database cannot tell).
  virtual void DescribeParameters(CQuery&) {}
};
// The SQL layer's statement maker; null: none is built yet.
using SqlStatementFactory = ISqlStatement* (*)(CDatabase& database);
void RegisterSqlStatementFactory(SqlStatementFactory factory);

enum QueryKind : int32_t { kQueryPlain = 0, kQueryStoredProc = 1 };

class CQuery final : public CSupports, public IDbNotifiee, public IRowSetNotifiee {
 public:
  CQuery(CDatabase* database, int32_t kind);
  ISupports* QueryInterface(int id) override;
  uint32_t AddRef() override { return CSupports::AddRef(); }
  uint32_t Release() override { return CSupports::Release(); }
  int DbNotify(ISupports* from, int code) override;
  bool Notify(ISupports* sender, int code, int a, int b) override;

  // The open and close sequences behind "execute", "unprepare", "prepare"
  // and "requery".
  bool Execute();
  void Unprepare();
  void Prepare();
  void Requery();
  void SetActive(bool value);
  void SetSql(std::u16string_view text);
  void SetDatabase(CDatabase* database, ISupports* languageObject);

  CRowset& Rowset() const { return *rowset_; }
  ISupports* RowsetObject() const { return rowsetObject_; }
  CDatabase* Database() const { return database_; }
  ISupports* Params() const { return params_; }
  const std::vector<std::u16string>& ParamNames() const { return paramNames_; }
  // A parameter the engine describes: its name added, its value (a Parameter
  // object for a StoredProc) stored in `params` under it.
  void AddParameter(const std::u16string& name, const CVar& value);
  // Empties the parameter names and `params`.
  void ClearParameters();
  // A StoredProc's new procedure name: its parameters described.
  void DescribeProcedure();
  ISupports* Dispatch() const { return dispatch_; }

  int32_t kind;
  std::u16string sql, loadedSql, workingSql, procedureName;
  int32_t handle = 0, updateWhere = 0;
  bool requestLive, unidirectional = false, constrained = false, active = false, prepared = false;
  ISupports* parent = nullptr;  // not counted
  ISupports* databaseObject = nullptr;  // the language object assigned to `database` (counted)
  ISupports* masterSource = nullptr;    // counted
  ISupports* sessionObject = nullptr;   // the language object assigned to `session` (counted)
  CompanionPlace place;

 private:
  friend ISupports* NewQueryObject(CDatabase* database, int32_t kind);
  ~CQuery() override;
  void ScanParameters();
  void DetachRowset();
  void OpenTableDirect();

  CDatabase* database_ = nullptr;  // counted
  CRowset* rowset_ = nullptr;      // the rowset behind rowsetObject_
  ISupports* rowsetObject_ = nullptr;  // counted
  ISupports* params_ = nullptr;        // counted
  ISupports* dispatch_ = nullptr;      // not counted
  ISqlStatement* statement_ = nullptr;
  std::vector<std::u16string> paramNames_;
  bool directTable_ = false;
  std::u16string directTableName_;
};

// A new Query (kind 0) or StoredProc (kind 1) in a database (null: none);
// its language object with the caller's reference.
ISupports* NewQueryObject(CDatabase* database, int32_t kind);
CQuery* QueryOfObject(ISupports* object);
// The language object of a query's rowset (not counted), or null.
ISupports* QueryRowsetObject(ISupports* query);
// A read-only query opened on an SQL text for a field's lookup, in the
// database given or the default session's database.
ISupports* NewLookupQuery(CDatabase* database, std::u16string_view sqlText);
// A query of every field of a table in the default session's database
// ("select * from" the quoted name, then " " + extra when given), opened;
// null without a default database. Quiet: a failure releases the query
// and answers null; otherwise the failure passes on.
ISupports* CreateDefaultQuery(std::u16string_view table, bool requestLive, bool quiet, std::u16string_view extra = {});
// packTable of the default session's database object.
bool PackTableInDefaultDatabase(std::u16string_view table);

// The form that opens one table directly: SELECT, *, FROM and one name,
// nothing after it (case ignored, blanks anywhere between); the name goes
// to `table`.
bool ScanSqlParams(std::u16string_view text, std::u16string& table);
// The parameters of an SQL text: ":name", ":alias->field", ":a.b[1]",
// ':"quoted name"', outside quoted texts and brackets. Each is replaced by
// "?" and blanks so the text keeps its length; false when none was found
// (`text` then stays as it was).
bool ScanQueryParameters(std::u16string& text, std::vector<std::u16string>& names);

// Opens a query's rowset over the cursor handle given: the rowset's
// activation (its open events) and its Field objects.
void ActivateQueryRowset(CQuery& query, vxe::CursorHandle cursor);

void NativeNewQuery(ISupports* target, CVar& result, uint32_t argc, CVar* const* args);
void NativeNewStoredProc(ISupports* target, CVar& result, uint32_t argc, CVar* const* args);
void RegisterQueryClasses();

}  // namespace vorn::data
