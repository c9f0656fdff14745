// The column types of the local SQL definition statements (CREATE TABLE,
// ALTER TABLE ADD) and the field each one makes in each table format: DBF
// tables by level, and .db tables. One table holds every type name; a type
// or a size that the format cannot hold is refused with a message that
// names both. Used by the definition parser (type names) and the local SQL
// statements (fields).
#pragma once
#include <string>
#include <vector>

#include "vxe/types.h"

namespace vorn::vxe {

// A column type as a statement writes it.
struct SqlColumnType {
  std::string name;             // upper case, words one blank apart: "DOUBLE PRECISION"
  int first = -1, second = -1;  // the size part (first[, second]); -1 none
  // As a message names it: CHAR(255), NUMERIC(21,2), DATE.
  std::string Text() const;
};

// Whether an upper-case name is a type name, or the first words of one
// ("DOUBLE" of "DOUBLE PRECISION", "NATIONAL" of "NATIONAL CHAR").
bool IsSqlTypeName(const std::string& name);
bool StartsSqlTypeName(const std::string& words);

// The table a definition makes its fields in: a .db table, or a DBF table
// of a level (3, 4, 5 or 7).
struct SqlTableFormat {
  bool cantrix = false;
  int level = 4;
};

// The DBF level that holds the columns: `level`, or above it the lowest
// that has every type (binary and OLE fields need 5; time stamps,
// autoincrement fields and required fields 7).
int DbfLevelFor(const std::vector<SqlColumnType>& types, bool required, int level);

// The field of a column type in the format (native types, as CreateTable
// takes them); false with the refusal's message.
bool FieldOfSqlType(const SqlColumnType& type, const SqlTableFormat& format, FieldDesc& field, std::string& message);

// What a value of a type is, for CAST: text, an exact number, a whole
// number, a binary number, a date, a time of day, a time stamp, a logical
// value or bytes (kNone: no type of the list).
enum class SqlValueKind { kNone, kText, kExact, kWhole, kReal, kDate, kTime, kTimeStamp, kLogical, kBytes };
SqlValueKind SqlValueKindOf(const std::string& name);
// The declared type an answer column of values cast to the type gets, as
// the answers read declarations ("CHAR(5)", "NUMERIC(8,2)", "DATE"); empty
// when its values decide the field.
std::string AnswerDeclarationOf(const SqlColumnType& type);

}  // namespace vorn::vxe
