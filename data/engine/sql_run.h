// One SQL text run on a database through the engine's statement calls:
// converted to the database's character set, prepared, executed and freed.
// A failure raises its mapped language error (an SQL text the executor
// refuses: 239 with the executor's words). Used by the embedded SQL
// statements and the Database object's executeSQL.
#pragma once
#include <string_view>
#include <vector>
#include "data/engine/engine_text.h"
#include "engine/interp/value.h"
#include "vxe/sql.h"
#include "vxe/types.h"

namespace vorn::data {

// Runs `text`; with `answer` given, an answer set is opened there (0 when
// the statement has none), else it is dropped. `live` asks for a live answer
// (the table itself, limited to the statement's records) where the statement
// allows one; the others are canned. With `hostValues` each ":name" of the
// text is a host expression (a variable or a field), evaluated now and bound
// as a parameter.
void RunSqlText(vxe::DatabaseHandle db, std::u16string_view text, vxe::CursorHandle* answer = nullptr,
                bool live = false, bool hostValues = false);
// A text in the program's date format (SET DATE, SET CENTURY, SET MARK,
// SET EPOCH) as the engine's date: the reader the local SQL statements use
// for texts compared with or stored in date fields.
bool ProgramDateOfText(const std::string& text, vxe::EngineDate& date);
// The values of the host expressions a statement names (":name": a
// variable, a field, alias->field), evaluated now, each a plain value; a
// failure raises the evaluation's error.
void EvaluateHostValues(const std::vector<std::u16string>& names, std::vector<CVar>& values);
// Releases the values when it goes out of scope.
struct ReleasedValues {
  std::vector<CVar>& values;
  ~ReleasedValues() {
    for (CVar& v : values) v.Release();
  }
};
// A statement's SQL and parameter texts travel in the set of the language
// driver the statement reports, the one the database's tables hold their
// texts in (so that a literal or a parameter compares with the stored text
// and is stored as written). OpenStatementLocale opens that driver;
// StatementText converts through it, a character the set lacks raising the
// engine's 9987 instead of being replaced.
void OpenStatementLocale(vxe::StatementHandle statement, EngineLocale& locale);
std::string StatementText(const EngineLocale& locale, std::u16string_view wide);
// Binds the values to a prepared statement's parameters, in order (a text
// trimmed of trailing blanks, in the statement's character set); a value of
// another kind raises 188.
void BindSqlParams(vxe::DatabaseHandle db, vxe::StatementHandle statement, const std::vector<CVar>& values);

}  // namespace vorn::data
