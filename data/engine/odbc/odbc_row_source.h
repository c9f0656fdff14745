// Writable ODBC answers. The rows of a live ODBC answer of one table
// ("select * from t [where ...]") are kept in a canned engine table as the
// driver gave them; a change to a row is first sent to the data source as
// an UPDATE, INSERT or DELETE of that table with every value bound, and
// only then written into the canned table. The WHERE clause names the row
// by its values as they were read: by every column (updateWhere 0), by the
// table's key columns (1), or by the key and the changed columns (2); a
// table without a primary key is named by every column. A row the data
// source no longer has as it was read is refused with 239.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/engine/engine_text.h"
#include "data/engine/vxe_rowset.h"

namespace vorn::data {

class CDatabase;

struct OdbcAnswerColumn {
  std::string name;
  int16_t sqlType = 0;
};
using OdbcRow = std::vector<std::optional<std::string>>;

// The texts a Save or Delete sends: the statement and its bound values in
// order (nullopt: NULL). Empty text when there is nothing to send.
struct OdbcRowStatement {
  std::string text;
  std::vector<std::optional<std::string>> values;
};
// `where` lists the columns that name the row.
OdbcRowStatement OdbcUpdateStatement(const std::string& table, const std::vector<OdbcAnswerColumn>& columns,
                                     const OdbcRow& before, const OdbcRow& after, const std::vector<bool>& where);
OdbcRowStatement OdbcInsertStatement(const std::string& table, const std::vector<OdbcAnswerColumn>& columns,
                                     const OdbcRow& row);
OdbcRowStatement OdbcDeleteStatement(const std::string& table, const std::vector<OdbcAnswerColumn>& columns,
                                     const OdbcRow& row, const std::vector<bool>& where);

// A canned answer keeps the driver's texts in the set of its table (the
// language driver of the local database it is made on): OpenAnswerSet opens
// that set, OdbcTextToAnswerSet recodes a driver text into it (a character
// the set lacks is replaced) and AnswerSetTextToOdbc gives a text of the
// answer back in the driver's form.
void OpenAnswerSet(vxe::DatabaseHandle local, EngineLocale& locale);
std::string OdbcTextToAnswerSet(const EngineLocale& locale, const std::string& text);
std::string AnswerSetTextToOdbc(const EngineLocale& locale, const std::string& text);

// The source of a live ODBC answer's rows, for the answer's cursor.
std::unique_ptr<CVXERowSet::IRowSource> MakeOdbcRowSource(CDatabase& database, std::string table,
                                                          std::vector<OdbcAnswerColumn> columns,
                                                          std::vector<OdbcRow> rows, int32_t updateWhere);

}  // namespace vorn::data
