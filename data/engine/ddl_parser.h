// The SQL definition statements the local tables take, parsed into what the
// engine's table creation needs: today CREATE TABLE name (column type, ...)
// with the column types CHAR(n) / CHARACTER(n), NUMERIC(n[, d]) /
// DECIMAL(n[, d]), DATE, BOOLEAN and BLOB[(n[, kind])] (kind 1 text memo,
// 2 binary, 4 OLE). Names are identifiers or quoted texts. The statement
// handler of the work-area layer calls it; the SQL statements of later work
// reuse it.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace vorn::data {

struct DdlColumn {
  std::u16string name;
  char16_t letter = u'C';  // the table's field type: C, N, D, L, M, B, G
  int width = 0;
  int decimals = 0;
};

struct DdlStatement {
  std::u16string verb;  // the first word, upper-cased
  std::u16string object;  // the second word, upper-cased (TABLE, INDEX, ...)
  std::u16string tableName;
  std::vector<DdlColumn> columns;
};

// Parses the text. Answers false with the text at the point where parsing
// stopped (the whole statement when it is not a CREATE TABLE).
bool ParseDdl(std::u16string_view text, DdlStatement& out, std::u16string& stoppedAt);

}  // namespace vorn::data
