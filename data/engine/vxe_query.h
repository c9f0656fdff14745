// CVXEQuery: the engine statement object (CreateObject("Query") of the
// engine) behind a Query whose SQL text is not the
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

class CVXEQuery final : public CSupports, public ISqlStatement {
 public:
  // 218: the statement object.
  ISupports* QueryInterface(int id) override { return id == kIidQueryNative ? this : nullptr; }
  void SetOwner(CQuery& query) override { database_ = query.Database(); }
  void Prepare(CQuery& query) override;
  void PrepareProcedure(CQuery& query) override;
  void BindParams(CQuery& query) override;
  void Execute(CQuery& query) override;
  void Unprepare(CQuery& query) override;
  bool BaseTable(CQuery& query, std::u16string_view field, std::u16string& table) override;
  bool Prepared(const CQuery& query) const override { return query.handle != 0; }

 private:
  ~CVXEQuery() override;
  void ReleaseStatement(CQuery& query);
  void Run(CQuery& query);
  // The owner's database (241 without one).
  CDatabase& Db() const;
  CDatabase* database_ = nullptr;
};

// The value of a query's parameter in its `params` by name; false when
// there is none.
bool QueryParameterValue(CQuery& query, const std::u16string& name, CVar& out);
// The value a statement parameter is bound to: the current value of the
// field of that name of the masterSource's rowset when it has one, else
// the `params` entry; false when there is neither.
bool BoundParameterValue(CQuery& query, const std::u16string& name, CVar& out);

// The maker the Query object asks for a statement: CreateObject("Query") of
// the database's engine (the local engine's, or ODBC's for ODBC databases).
ISupports* MakeEngineStatement(CDatabase& database);

}  // namespace vorn::data
