// CODBC: the ODBC driver manager as the data layer's second engine. It loads
// the driver manager library at run time ("ODBC32.DLL", which the host maps
// to the installed driver manager), resolves its entry points by name,
// owns the ODBC environment (ODBC 2 behaviour), lists the configured data
// sources and makes the ODBC-side objects by kind name. Every ODBC call
// goes through one checked wrapper: a failure becomes run-time error 239
// whose text joins the driver's diagnostic messages. CODBCDatabase is one
// connection (log-in text "user/password", split at the first "/"), with its
// schema lists and direct SQL; CODBCRowSet walks a statement's answer.
// Created by the data-layer start-up as the engine of kind 2.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/objects/supports.h"

namespace vorn::data {

// ODBC types as the driver manager's interface defines them (64-bit build).
using SqlHandle = void*;
using SqlReturn = int16_t;
using SqlLen = int64_t;
constexpr SqlReturn kSqlSuccess = 0, kSqlSuccessWithInfo = 1, kSqlNoData = 100;
enum SqlHandleType : int16_t { kHandleEnv = 1, kHandleDbc = 2, kHandleStmt = 3, kHandleDesc = 4 };

// The entry points, in the order they are resolved.
enum OdbcEntry : int {
  kAllocHandle, kFreeHandle, kSetConnectAttr, kSetEnvAttr, kSetStmtAttr, kDataSources, kGetDescField,
  kGetDescRec, kGetDiagRec, kSetDescField, kSetDescRec, kConnect, kDisconnect, kPrepare, kTables, kEndTran,
  kGetInfo, kProcedureColumns, kProcedures, kBindParameter, kBindCol, kFetch, kFetchScroll, kExecute,
  kExecDirect, kNumResultCols, kDescribeCol, kColAttribute, kGetTypeInfo, kRowCount, kPrimaryKeys, kForeignKeys,
  kStatistics, kColumns, kOdbcEntryCount
};

class CODBC final : public CSupports {
 public:
  CODBC();
  ISupports* QueryInterface(int id) override;

  // Loads the library (the driver manager unless another name is given)
  // and allocates the environment; a missing library leaves it not started.
  void Start(std::u16string_view library = u"ODBC32.DLL");
  void Stop();
  bool IsStarted() const { return started_; }
  bool GetVersionText(std::u16string&) const { return false; }
  // The configured data sources in the driver manager's order.
  bool GetDatabaseNames(std::vector<std::u16string>& names);
  // "DataDriver" and "WorkArea" have no ODBC object (null); "Database" and
  // "Rowset" are made; a Query's ODBC statement belongs to its database and
  // is made with it (odbc_query.h), so "Query" by kind alone raises 198.
  ISupports* CreateObject(std::u16string_view kind);
  void CloseDatabase(SqlHandle connection);

  // The checked wrappers' core: results 0 and 1 pass; any other is error
  // 239 with the handle's diagnostic messages run together (raised, or left
  // as the pending error and answered).
  SqlReturn Check(SqlReturn result, int16_t handleType, SqlHandle handle, bool raise);
  // An entry point; one the library lacks raises 239 with its name.
  template <typename F>
  F Entry(OdbcEntry e) const {
    if (!entries_[e]) MissingEntry(e);
    return reinterpret_cast<F>(entries_[e]);
  }
  bool Has(OdbcEntry e) const { return entries_[e] != nullptr; }
  SqlHandle Environment() const { return environment_; }
  // Checked calls used by the objects below.
  SqlHandle AllocHandle(int16_t type, SqlHandle input);
  void FreeHandle(int16_t type, SqlHandle handle);

 private:
  ~CODBC() override;
  [[noreturn]] void MissingEntry(OdbcEntry e) const;
  void* module_ = nullptr;
  SqlHandle environment_ = nullptr;
  bool started_ = false;
  void* entries_[kOdbcEntryCount] = {};
};

// The process's ODBC engine (null before the data layer starts it).
CODBC* OdbcEngine();
// Made and started on the driver manager (tests name a library of their own).
void CreateOdbcEngine(bool start, std::u16string_view library = u"ODBC32.DLL");
void DestroyOdbcEngine();

// Texts at the driver manager: on this platform its narrow calls take and
// give UTF-8, the drivers' own form (SQLite keeps its texts so).
std::string WideToOdbc(std::u16string_view wide);
std::u16string OdbcToWide(std::string_view narrow);

// A foreign key of a table as the driver tells it: its fields in key order
// with the referred table's fields beside them.
struct OdbcForeignKey {
  std::u16string name, table, referencedTable;
  std::vector<std::u16string> fields, referencedFields;
  bool cascadeDelete = false, cascadeUpdate = false;
};

// An index of a table as the driver tells it, its columns in key order.
struct OdbcIndex {
  std::u16string name;
  std::vector<std::u16string> fields;
  bool unique = false;
};

// A column of a table as the driver's catalog tells it.
struct OdbcColumn {
  std::u16string name, defaultText;  // the default as SQL text; empty: none
  bool required = false;
};

// One ODBC connection.
class CODBCDatabase final : public CSupports {
 public:
  explicit CODBCDatabase(CODBC& engine);
  // Connects to the data source with a log-in text; raises 239 on failure.
  void Open(std::u16string_view dataSource, std::u16string_view login);
  // The same without raising: 0, or 239 with the messages pending.
  int OpenWithLogin(std::u16string_view dataSource, std::u16string_view login);
  void Close();
  bool Connected() const { return connected_; }
  SqlHandle Connection() const { return connection_; }
  // "tables", "procedures" or "databases" (case ignored); any other kind: none.
  std::vector<std::u16string> GetSchema(std::u16string_view kind);
  // Runs a statement directly; raises 239 with the driver's messages.
  void ExecuteSql(std::u16string_view text);
  // Runs a statement whose answer can be walked both ways; the caller frees
  // the statement handle (CODBC::FreeHandle with kHandleStmt).
  SqlHandle OpenAnswer(std::u16string_view text);
  // Statements from here to the end of the transaction are one unit: the
  // driver no longer commits each on its own.
  void BeginTransaction();
  // Commits or rolls back, and the driver commits each statement again.
  void EndTransaction(bool commit);
  // A table's primary-key columns in key order (none when the driver tells none).
  std::vector<std::u16string> PrimaryKeyColumns(std::u16string_view table);
  // The foreign keys the table holds (none when the driver tells none).
  std::vector<OdbcForeignKey> ForeignKeys(std::u16string_view table);
  // The table's indexes (none when the driver tells none).
  std::vector<OdbcIndex> Indexes(std::u16string_view table);
  // The table's columns from the catalog (none when the driver tells none).
  std::vector<OdbcColumn> Columns(std::u16string_view table);
  // The product behind the data source as the driver names it (SQL_DBMS_NAME).
  std::u16string DbmsName();
  // Whether the driver says procedures can be called (SQL_PROCEDURES).
  bool OffersProcedures();
  // How the driver says a value of the named type may be searched (the
  // SEARCHABLE of its type information, read once: 0 not at all, 1 with
  // LIKE only, 2 by all but LIKE, 3 by all); -1 for a name it does not list.
  int TypeSearchable(std::string_view typeName);

 private:
  ~CODBCDatabase() override;
  std::vector<std::u16string> TableNames();
  std::vector<std::u16string> ProcedureNames();
  void SetAutocommit(bool on, bool raise = true);
  CODBC& engine_;
  SqlHandle connection_ = nullptr;
  bool connected_ = false;
  bool holdsTransaction_ = false;  // the driver's own commit of each statement is off
  bool typesRead_ = false;
  std::vector<std::pair<std::string, int>> typeSearchable_;  // type names lower-cased
};

// A statement's answer: its columns and the moves through its rows.
class CODBCRowSet final : public CSupports {
 public:
  explicit CODBCRowSet(CODBC& engine) : engine_(engine) { engine_.AddRef(); }
  struct Column {
    std::u16string name, typeName;
    int16_t sqlType = 0, digits = 0;
    uint64_t size = 0;
  };
  void SetStatement(SqlHandle statement) { statement_ = statement; }
  // The column structure; the count (0 without an answer).
  int Open();
  const std::vector<Column>& Columns() const { return columns_; }
  // Kind 0 relative by count, 1 first, 2 last, 3 absolute row count.
  bool Navigate(int kind, int64_t count);

 private:
  ~CODBCRowSet() override { engine_.Release(); }
  CODBC& engine_;
  SqlHandle statement_ = nullptr;
  std::vector<Column> columns_;
};

// The call text of a stored procedure: "{? = call name(?,?)}", "{ call name}".
std::u16string ProcedureCallText(std::u16string_view name, bool returnsValue, int parameterCount);
// A log-in text split at its first "/" (no "/": all of it is the user).
void SplitLogin(std::u16string_view login, std::u16string& user, std::u16string& password);

}  // namespace vorn::data
