// The ODBC side of the language objects: the connection of an ODBC
// database (kind 2) and the statement behind a Query in it. The connection
// is the ODBC engine's database object, made on the first open and kept in
// the database; it connects with the data-source name and the log-in text.
// CODBCQuery prepares the query's working SQL on that connection, binds its
// parameters from `params` by name (never spliced into the text) and, when
// the statement answers rows, reads them all and gives them to the query's
// rowset as a canned answer (a read-only temporary engine table), so that
// every rowset and Field operation serves an ODBC answer as it serves a
// local one. A StoredProc is called as "{? = call name(?,?)}" with the
// parameters the driver describes, as Parameter objects whose values go in
// and, for the ones that are not input-only, come back after the call.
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

// The ODBC engine's statement object (CreateObject("Query")).
class CODBCQuery final : public CSupports, public ISqlStatement {
 public:
  // 218: the statement object.
  ISupports* QueryInterface(int id) override { return id == kIidQueryNative ? this : nullptr; }
  void SetOwner(CQuery& query) override { database_ = query.Database(); }
  void Prepare(CQuery& query) override;
  void PrepareProcedure(CQuery& query) override;
  void BindParams(CQuery& query) override;
  void Execute(CQuery& query) override;
  void Unprepare(CQuery& query) override;
  void DescribeParameters(CQuery& query) override { DescribeProcParams(query); }
  bool BaseTable(CQuery& query, std::u16string_view field, std::u16string& table) override;
  bool Prepared(const CQuery&) const override { return statement_ != nullptr; }

 private:
  CODBC& Engine();
  // The procedure's parameters as the driver describes them: a Parameter
  // object for each in `params` and its kind and SQL type in paramInfo_.
  void DescribeProcParams(CQuery& query);
  // What the call gave back, into the Parameter objects that are not input-only.
  void CopyOutputParams(CQuery& query);
  ~CODBCQuery() override;
  void ReleaseStatement(CQuery& query);
  // The owner's database (241 without one).
  CDatabase& Db() const;
  CDatabase* database_ = nullptr;
  SqlHandle statement_ = nullptr;
  // The bound values and their length indicators live as long as the binding.
  struct Bound {
    std::vector<char> buffer;
    SqlLen indicator = 0;
    int16_t direction = 1;
    uint8_t valueType = 0;
  };
  std::vector<Bound> bound_;
  // Column kind (1 input, 2 both, 3 result column, 4 output, 5 return value)
  // and SQL type of each described procedure parameter.
  struct ProcParam {
    int16_t kind = 0, sqlType = 0;
  };
  std::vector<ProcParam> paramInfo_;
};

// The ODBC text of a date, time or date-time value: "2026-01-31", "10:30:15",
// "2026-01-31 10:30:15" (".250" after the seconds when there are milliseconds).
std::string MomentText(const CVar& value);
// The date, time or date-time value (type kTypeDate, kTypeTime or
// kTypeDateTime) of a driver's text; false when the text is not one.
bool MomentOfText(uint8_t type, std::string_view text, CVar& out);

}  // namespace vorn::data
