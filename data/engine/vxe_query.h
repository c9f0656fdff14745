// CVXEQuery: the engine statement behind a Query whose SQL text is not the
// one-table form, on a local database. Prepare allocates the engine
// statement (kept in the query's `handle`), sets its properties (a canned
// answer; unidirectional and constrained) and prepares the working SQL;
// BindParams reads each parameter's value from `params` by name and binds it
// (never spliced into the text); Execute runs the statement and opens the
// answer in the query's rowset. A query with parameters keeps its statement
// between executions; one without releases it after each. Registered with
// the Query object by the data-layer start-up.
#pragma once
#include <string>
#include <vector>

#include "data/objects/query_object.h"
#include "vxe/sql.h"

namespace vorn::data {

class CVXEQuery final : public ISqlStatement {
 public:
  explicit CVXEQuery(CDatabase& database) : database_(database) {}
  ~CVXEQuery() override;
  void Prepare(CQuery& query) override;
  void PrepareProcedure(CQuery& query) override;
  void BindParams(CQuery& query) override;
  void Execute(CQuery& query) override;
  void Unprepare(CQuery& query) override;

 private:
  void ReleaseStatement(CQuery& query);
  CDatabase& database_;
};

// The value of a query's parameter in its `params` by name; false when
// there is none.
bool QueryParameterValue(CQuery& query, const std::u16string& name, CVar& out);

// The maker the Query object asks for a statement: the engine's for local
// databases, the ODBC statement for ODBC databases.
ISqlStatement* MakeEngineStatement(CDatabase& database);

}  // namespace vorn::data
