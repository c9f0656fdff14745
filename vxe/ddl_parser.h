// The SQL definition statements of local tables, parsed into what the
// engine's table and index calls need:
//   CREATE TABLE name (column type [NOT NULL | NULL] [PRIMARY KEY], ...
//                      [, [CONSTRAINT name] PRIMARY KEY (column, ...)])
//   DROP TABLE name
//   CREATE [UNIQUE] INDEX tag ON table (column [, column ...])
//   DROP INDEX table.tag
//   ALTER TABLE name ADD [COLUMN] column type | DROP [COLUMN] column [, ...]
// The type names are those of sql_types.h, with their size part as written
// (CHAR(20), NUMERIC(10,2), BLOB(1,2)); which field each makes is decided
// for the table's format when the statement runs. Names are identifiers or
// quoted texts. The local SQL statements call it.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "vxe/sql_types.h"

namespace vorn::vxe {

struct DdlColumn {
  std::u16string name;
  SqlColumnType type;
  bool notNull = false;
};

struct DdlStatement {
  std::u16string verb;  // the first word, upper-cased
  std::u16string object;  // the second word, upper-cased (TABLE, INDEX, ...)
  std::u16string tableName;
  std::vector<DdlColumn> columns;   // CREATE TABLE; the columns ALTER TABLE adds
  std::vector<std::u16string> primaryKey;  // CREATE TABLE: the key's columns in order
  std::vector<std::u16string> dropColumns;  // the columns ALTER TABLE drops
  std::u16string indexName;         // CREATE / DROP INDEX
  bool unique = false;
  std::vector<std::u16string> indexColumns;
};

// Whether a text starts like a definition statement this parser takes
// (CREATE TABLE, CREATE [UNIQUE] INDEX, DROP TABLE, DROP INDEX, ALTER TABLE).
bool IsLocalDdl(std::u16string_view text);

// Parses the text. Answers false with the message of the refusal: a type
// name that is none, or "syntax error near" the text from where parsing
// stopped (the whole statement when it is no statement of the list).
bool ParseDdl(std::u16string_view text, DdlStatement& out, std::u16string& error);

}  // namespace vorn::vxe
