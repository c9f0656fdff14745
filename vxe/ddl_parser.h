// The SQL definition statements of local tables, parsed into what the
// engine's table and index calls need:
//   CREATE TABLE name (column type, ...)
//   DROP TABLE name
//   CREATE [UNIQUE] INDEX tag ON table (column [, column ...])
//   DROP INDEX table.tag
//   ALTER TABLE name ADD [COLUMN] column type | DROP [COLUMN] column [, ...]
// Column types: CHAR(n) / CHARACTER(n), NUMERIC(n[, d]) / DECIMAL(n[, d]),
// DATE, BOOLEAN and BLOB[(n[, kind])] (kind 1 text memo, 2 binary, 4 OLE).
// Names are identifiers or quoted texts. The local SQL statements call it.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace vorn::vxe {

struct DdlColumn {
  std::u16string name;
  char16_t letter = u'C';  // the table's field type: C, N, D, L, M, B, G, @
  int width = 0;
  int decimals = 0;
};

struct DdlStatement {
  std::u16string verb;  // the first word, upper-cased
  std::u16string object;  // the second word, upper-cased (TABLE, INDEX, ...)
  std::u16string tableName;
  std::vector<DdlColumn> columns;   // CREATE TABLE; the columns ALTER TABLE adds
  std::vector<std::u16string> dropColumns;  // the columns ALTER TABLE drops
  std::u16string indexName;         // CREATE / DROP INDEX
  bool unique = false;
  std::vector<std::u16string> indexColumns;
};

// Whether a text starts like a definition statement this parser takes
// (CREATE TABLE, CREATE [UNIQUE] INDEX, DROP TABLE, DROP INDEX, ALTER TABLE).
bool IsLocalDdl(std::u16string_view text);

// Parses the text. Answers false with the text at the point where parsing
// stopped (the whole statement when it is no statement of the list).
bool ParseDdl(std::u16string_view text, DdlStatement& out, std::u16string& stoppedAt);

}  // namespace vorn::vxe
