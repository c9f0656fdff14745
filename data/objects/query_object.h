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
#include "data/objects/data_object_key.h"
#include "engine/interp/value.h"
#include "engine/objects/supports.h"

namespace vorn::data {

class CQuery;
struct TableOpenRequest;

// The engine statement of a query, made by an engine's CreateObject("Query")
// for a database whose SQL text is not the one-table form. SetOwner gives it
// the query (and so its database). The query calls, in order:
// Prepare (the working SQL, the parameter names, requestLive,
// unidirectional and constrained are read from the query), BindParams (the
// values of `params` by parameter name, always bound, never spliced into
// the text), Execute (hands the answer on through the query's OpenAnswer),
// and Unprepare when the query closes. Failures raise the mapped engine error.
struct ISqlStatement {
  virtual ~ISqlStatement() = default;
  virtual void SetOwner(CQuery& query) = 0;
  virtual void Prepare(CQuery& query) = 0;
  virtual void PrepareProcedure(CQuery& query) = 0;
  virtual void BindParams(CQuery& query) = 0;
  virtual void Execute(CQuery& query) = 0;
  virtual void Unprepare(CQuery& query) = 0;
  // A stored procedure's parameters as the database describes them, each a
  // Parameter object in `params` (nothing where the database cannot tell).
  virtual void DescribeParameters(CQuery&) {}
  // The table an answer field comes from ("" for a computed one), of the
  // prepared statement; false when the statement cannot tell.
  virtual bool BaseTable(CQuery&, std::u16string_view, std::u16string&) { return false; }
  // Whether the statement is prepared on the engine now.
  virtual bool Prepared(const CQuery& query) const = 0;
};
// The statement of a statement object (null for any other object).
ISqlStatement* SqlStatementOf(ISupports* object);
// An engine failure (non-zero result) of a query's statement while it
// prepares or runs: raised as a run-time error, or, when the query's
// QueryFlags have the quiet bit, only recorded as the last error and the
// open left with CEndIntExecException code 16, which the caller that set
// the bit catches.
void StatementCheck(const CQuery& query, uint32_t result);
// Whether a failure of the query's statement leaves quietly.
bool QuietStatement(const CQuery& query);
[[noreturn]] void LeaveQueryQuietly();
// The SQL layer's statement maker (a new statement object with the
// caller's reference; null: none for that database); none registered: no
// SQL statements are built.
using SqlStatementFactory = ISupports* (*)(CDatabase& database);
void RegisterSqlStatementFactory(SqlStatementFactory factory);

// Kind 2 is an embedded SQL statement: its parameters are host
// expressions evaluated at each open, and it yields an answer only as a
// work-area query (QueryFlags bit 0). Kind 3 is a stored-procedure call
// whose answer goes to a work area.
enum QueryKind : int32_t { kQueryPlain = 0, kQueryStoredProc = 1, kQueryEvaluated = 2, kQueryProcedureToWorkArea = 3 };
// QueryFlags: bit 0 the answer opens in a work area (or goes into the
// answer table the statement names) instead of the query's rowset; bit 1
// a quiet open; bit 2 read when a work area is picked.
enum QueryFlag : int32_t { kQueryToWorkArea = 1, kQueryQuiet = 2, kQueryPickArea = 4 };

// What the work-area layer does with a work-area query's answer: Open
// opens the answer in a work area under the query's alias, or writes it
// into the query's answer table, and takes the cursor over.
struct IWorkAreaAnswers {
  virtual ~IWorkAreaAnswers() = default;
  virtual void Open(CQuery& query, vxe::CursorHandle& answer) = 0;
};
void RegisterWorkAreaAnswers(IWorkAreaAnswers* answers);

// The Query and StoredProc object. Besides the language's members it keeps
// for the design tools: its state (IState: the rowset's state and the
// loaded SQL; put back only over the same SQL), the procedures of its
// database (IEnumStrings for "procedureName": getSchema("procedures") of
// the database, read once) and its dependency key (DependencyKey).
class CQuery final : public CSupports, public IDbNotifiee, public IRowSetNotifiee, public IState, public IEnumStrings {
 public:
  CQuery(CDatabase* database, int32_t kind);
  ISupports* QueryInterface(int id) override;
  uint32_t AddRef() override { return CSupports::AddRef(); }
  uint32_t Release() override { return CSupports::Release(); }
  int DbNotify(ISupports* from, int code) override;
  bool Notify(ISupports* sender, int code, int a, int b) override;
  ISupports* SaveState() override;
  bool RestoreState(ISupports* state) override;
  int Count(std::u16string_view property) override;
  void Fill(std::vector<std::u16string>& list, std::u16string_view property) override;
  // The order in which data objects are written out: -100, one more than
  // the master query's key (of masterSource, else of the rowset's master
  // rowset), and at least one more than the key of the query behind each
  // lookup rowset a field was given (not one made for its lookupSQL).
  int DependencyKey();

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
  // Whether opening gives an answer: every kind but 2, which gives one
  // only as a work-area query.
  bool ProducesRowset() const { return kind != kQueryEvaluated || (queryFlags & kQueryToWorkArea); }
  bool WorkAreaQuery() const { return (queryFlags & kQueryToWorkArea) || kind == kQueryProcedureToWorkArea; }
  // The alias name id of the work area the answer opens in (-1: none; -1
  // given later keeps the stored one); an alias an open work area has
  // already raises 180 with its name.
  void SetWorkAreaAliasId(int32_t nameId);
  int32_t WorkAreaAliasId() const { return aliasNameId_; }
  // Kind 2: each parameter's host expression evaluated into `params`; an
  // evaluation error is raised.
  void EvaluateParameters();
  // Hands a statement's answer on: into a work area for a work-area query,
  // closed for a statement that yields none, else opened in the rowset.
  void OpenAnswer(vxe::CursorHandle answer);
  // The table an answer field of the statement comes from: the statement
  // is prepared for the question when it is not (and closed again); false
  // when it cannot be prepared or cannot tell.
  bool GetBaseTable(std::u16string_view fieldName, std::u16string& table);
  // Rewriting of the query's own statement (on the loaded SQL),
  // each answering 1 when it rewrote `sql`, 0 when it did not (a reopen
  // that fails restores the previous `sql`). SetOrderBy: the ORDER BY
  // replaced or added ("field [ASC|DESC]" items, a field that is no plain
  // identifier qualified with its table); the same items already there
  // answer 1 with `changed` false and do not reopen; otherwise the query is
  // reopened with the new text and the rowset's indexName emptied.
  int SetOrderBy(const std::vector<std::u16string>& items, bool& changed);
  // The condition added to the WHERE clause (old one in parentheses, AND).
  int AddWhereCondition(std::u16string_view condition);
  // A DELETE of the one table of the statement, its old condition and the
  // given one as the WHERE part; 0 and no change for none or two tables.
  int MakeDeleteStatement(std::u16string_view condition);
  // An order field that is no plain identifier with its table: the one the
  // statement names for it, else the first table (or correlation word) of
  // the FROM list with which `soFar` (the statement being built, ending in
  // its ORDER BY items so far) followed by that table, "." and the quoted
  // field prepares; else the field unchanged.
  std::u16string QualifyOrderField(const std::u16string& field, const std::u16string& soFar);
  // Whether a live answer may stand for this query (a work-area query asks
  // the work-area layer).

  int32_t kind;
  int32_t queryFlags = 0;
  // The work-area option: the answer table of SELECT ... SAVE TO TABLE (not
  // owned; null: the answer opens in a work area).
  const TableOpenRequest* answerTable = nullptr;
  std::u16string sql, loadedSql, workingSql, procedureName;
  int32_t handle = 0, updateWhere = 0;
  bool requestLive, unidirectional = false, constrained = false, active = false, prepared = false;
  // A query made for a field's lookup: the fields of its own answer open no
  // lookups of theirs (a table whose field looks itself up would never end).
  bool forLookup = false;
  ISupports* parent = nullptr;  // not counted
  ISupports* databaseObject = nullptr;  // the language object assigned to `database` (counted)
  ISupports* masterSource = nullptr;    // counted
  ISupports* sessionObject = nullptr;   // the language object assigned to `session` (counted)
  CCompanionPositionObject place{static_cast<CSupports*>(this), kCompanionQuery};

 private:
  friend ISupports* NewQueryObject(CDatabase* database, int32_t kind);
  ~CQuery() override;
  void ScanParameters();
  void DetachRowset();
  void OpenTableDirect();
  // Whether a statement text prepares (tried with the query closed; the
  // query is left closed and its own statement as it was).
  bool TrialPrepares(const std::u16string& text);

  CDatabase* database_ = nullptr;  // counted
  CRowset* rowset_ = nullptr;      // the rowset behind rowsetObject_
  DataObjectKey key_{static_cast<CSupports*>(this)};  // what the design source writer sorts by
  ISupports* rowsetObject_ = nullptr;  // counted
  ISupports* params_ = nullptr;        // counted
  ISupports* dispatch_ = nullptr;      // not counted
  // The engine statement: its object (counted) and its statement.
  void MakeStatement();
  void ReleaseStatement();
  ISupports* statementObject_ = nullptr;
  ISqlStatement* statement_ = nullptr;
  std::vector<std::u16string> paramNames_;
  bool directTable_ = false;
  std::u16string directTableName_;
  int32_t aliasNameId_ = -1;
  std::vector<std::u16string> procedures_;  // the procedures of the database, once read
  bool keying_ = false;  // DependencyKey runs (a lookup circle ends there)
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

// Runs an SQL text through a temporary Query of the kind given on the
// database (the Database's statement execution), the last engine result
// cleared first: QueryFlags := options,
// `sql` := text, requestLive when options has bit 0 without bit 2 and no
// answer table is given, the alias name id (-1 none) and the answer table,
// then opened and released. Errors pass on.
void ExecuteSqlThroughQuery(CDatabase& database, std::u16string_view text, int32_t kind,
                            const TableOpenRequest* answerTable, int32_t options, int32_t aliasNameId);

void NativeNewQuery(ISupports* target, CVar& result, uint32_t argc, CVar* const* args);
void NativeNewStoredProc(ISupports* target, CVar& result, uint32_t argc, CVar* const* args);
void RegisterQueryClasses();

}  // namespace vorn::data
