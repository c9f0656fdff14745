// The forms of the local SQL dialect that SQLite does not have, written in
// its own terms before a statement is prepared, and the SQL functions they
// become:
//   SUBSTRING(x FROM a [FOR b])          substr(x, a[, b])
//   TRIM([LEADING|TRAILING|BOTH] [c] FROM x)  ltrim / rtrim / trim(x[, c])
//   POSITION(a IN b)                     instr(b, a)
//   EXTRACT(YEAR|MONTH|DAY|HOUR|MINUTE|SECOND FROM d)
//   CAST(x AS type)                      with the types of sql_types.h
// UPPER and LOWER change the case of every letter of the statement's
// character set, not of the ASCII letters alone. The local SQL statements
// call it; SQLite's own functions stay as they are.
#pragma once
#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <vector>

#include "vxe/types.h"

namespace vorn::vxe {

// What the functions need of their statement: the character set its texts
// are in, and how a text reads as a date (false: no date).
struct DialectContext {
  uint32_t codePage = 0;
  bool (*dateOfText)(const char* text, size_t length, EngineDate& date) = nullptr;
};

// The text in SQLite's terms. `columnTypes` (when given) receives, for each
// column of the outermost SELECT's list that is a CAST as a whole, the
// declared type its answer field takes ("CHAR(5)", "NUMERIC(8,2)", "DATE";
// empty for the other columns); nothing when the list has a "*".
std::string RewriteDialect(const std::string& text, std::vector<std::string>* columnTypes);

// Registers the functions on a connection; the context outlives it.
bool RegisterDialectFunctions(sqlite3* connection, const DialectContext* context);

}  // namespace vorn::vxe
