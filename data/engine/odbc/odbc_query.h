// The ODBC side of the language objects: the connection of an ODBC
// database (kind 2) and the statement behind a Query in it. The connection
// is the ODBC engine's database object, made on the first open and kept in
// the database; it connects with the data-source name and the log-in text.
// CODBCQuery prepares the query's working SQL on that connection, binds its
// parameters from `params` by name (never spliced into the text) and, when
// the statement answers rows, reads them all and gives them to the query's
// rowset as a canned answer (a read-only temporary engine table), so that
// every rowset and Field operation serves an ODBC answer as it serves a
// local one. A StoredProc without parameters is called as "{ call name}".
#pragma once
#include <string>
#include <vector>

#include "data/engine/odbc/odbc_engine.h"
#include "data/objects/query_object.h"

namespace vorn::data {

// Opens the database's connection (raising 239 with the driver's messages,
// 241 when the ODBC engine is not started); true when connected.
bool OpenOdbcDatabase(CDatabase& database);
void CloseOdbcDatabase(CDatabase& database);
// The database's connection, or null before its first open.
CODBCDatabase* OdbcConnectionOf(const CDatabase& database);

class CODBCQuery final : public ISqlStatement {
 public:
  explicit CODBCQuery(CDatabase& database) : database_(database) {}
  ~CODBCQuery() override;
  void Prepare(CQuery& query) override;
  void PrepareProcedure(CQuery& query) override;
  void BindParams(CQuery& query) override;
  void Execute(CQuery& query) override;
  void Unprepare(CQuery& query) override;

 private:
  CODBC& Engine();
  // The parameters the driver describes for the query's procedure (the
  // return value apart).
  int DescribedParameterCount(CQuery& query, bool& returnsValue);
  void ReleaseStatement(CQuery& query);
  CDatabase& database_;
  SqlHandle statement_ = nullptr;
  // The bound values and their length indicators live as long as the binding.
  struct Bound {
    std::vector<char> buffer;
    SqlLen indicator = 0;
  };
  std::vector<Bound> bound_;
};

}  // namespace vorn::data
