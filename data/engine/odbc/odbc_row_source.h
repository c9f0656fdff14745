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
  // Whether `column = ?` may name the row (OdbcColumnNamesRows).
  bool comparable = true;
};

// Whether a column of an answer can name its row in a WHERE clause: not a
// binary column (its values arrive as the driver's text for them, which the
// column does not compare equal to), nor a long one, nor one the driver says
// cannot be searched with "=" (the column's own SEARCHABLE, -1 unknown; the
// SEARCHABLE its type information gives the type's name, -1 not listed), nor
// one of a type the driver itself calls "unknown" (a type it does not know,
// such as a server's json, which the server refuses to compare).
bool OdbcColumnNamesRows(int16_t sqlType, std::string_view typeName, int columnSearchable, int typeSearchable);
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
