// SQL statement texts for keys, constraints and tables on SQL servers,
// assembled from numbered string resources and caller-supplied names, so no
// server dialect is written into the program: the foreign-key and
// drop-constraint statements and the catalog queries of the server integrity
// object, CREATE TABLE and its column clauses. Names are checked before they
// go into any text (a name that is not one makes no statement); there are no
// values in these statements. Also the pure rules of reading the catalog
// back: how a foreign key's field list splits into child and parent fields,
// the bare expression of a check or default constraint, the order in which
// a kind mask is read. Used by the integrity objects and the data driver.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace vorn::data {

// Statement types.
enum SqlStatementType : int {
  kSqlDropConstraint = 1,
  kSqlPrimaryKeys = 2,
  kSqlPrimaryKeyFilter = 3,
  kSqlForeignKeys = 6,
  kSqlForeignKeyFilter = 7,
  kSqlAddForeignKey = 8,
  kSqlUniqueKeys = 9,
  kSqlUniqueKeyFilter = 10,
  kSqlChecks = 12,
  kSqlCheckFilter = 13,
  kSqlKind16Constraints = 15,
  kSqlKind16Filter = 16,
  kSqlDefaults = 17,
  kSqlDefaultFilter = 18,
};

struct SqlMessageArgs {
  std::u16string table;
  std::u16string constraint;
  std::vector<std::u16string> fields;
  std::u16string referencedTable;
  std::vector<std::u16string> referencedFields;
  uint32_t flags = 0;  // bit 0: the first cascade clause; bit 1: the second
  std::u16string filter;  // catalog types: the table-name filter (empty: none)
};

class SQLMessage {
 public:
  SQLMessage(int32_t databaseKind, bool quoteNames) : kind_(databaseKind), quote_(quoteNames) {}
  virtual ~SQLMessage() = default;
  // True when a statement was produced. Catalog types take args->filter
  // (null args: no filter).
  bool Build(int type, std::u16string& out, const SqlMessageArgs* args) const;
  // The part after the last "." in double quotes, the rest as it is.
  static void QuoteName(std::u16string_view name, std::u16string& out);
  bool HasStatement(int32_t databaseKind, int type) const;

 private:
  bool BuildKeyStatement(int type, std::u16string& out, const SqlMessageArgs& args) const;
  std::u16string TableName(const std::u16string& name) const;
  int32_t kind_;
  bool quote_;
};

// A name that may go into a statement: letters, digits, "_", "$", "#", and
// "." between parts, at most 128 characters.
bool IsStatementName(std::u16string_view name);

// Catalog reading.
// A foreign key's field list: on database kind 4 the first half are child
// fields and the second half parent fields; elsewhere they alternate.
void SplitRuleFields(int32_t databaseKind, const std::vector<std::u16string>& names,
                     std::vector<std::u16string>& child, std::vector<std::u16string>& parent);
// A check constraint's catalog text: on kinds 4 and 6 "CHECK (x > 0)" gives "x > 0".
std::u16string CheckExpressionOf(int32_t databaseKind, std::u16string_view text);
// A default's catalog text: on kinds 4 and 6 a leading "DEFAULT" and blanks go.
std::u16string DefaultExpressionOf(int32_t databaseKind, std::u16string_view text);
// The constraint kinds of a mask in reading order (1, 4, 8, 16, 32, 2) and
// the catalog statement type of each.
std::vector<int> ConstraintKindsInOrder(uint32_t mask);
int CatalogStatementOf(int constraintKind);
// The server integrity object serves a database kind that has a foreign-key query.
bool UsesServerIntegrity(int32_t databaseKind);

// CREATE TABLE text (the words from resources, fixed punctuation).
struct SqlColumn {
  std::u16string name;
  std::u16string typeName;  // the server's name of the field type
  int length = 0;           // 0: the type takes no size
  int decimals = -1;        // -1: none
  bool required = false;
  std::u16string defaultText, minimum, maximum;
};
class SqlTableText {
 public:
  explicit SqlTableText(int32_t serverKind) : kind_(serverKind) {}
  std::u16string QuoteName(std::u16string_view name) const;       // kind 5: upper case in double quotes
  std::u16string QuoteTableName(std::u16string_view name) const;  // kind 5: the table part only
  void ColumnClause(const SqlColumn& column, std::u16string& text, bool forAlter) const;
  void CheckClause(std::u16string& text, std::u16string_view name, std::u16string_view value,
                   std::u16string_view op) const;
  // False (and no text) when a name is not one.
  bool CreateTableText(std::u16string_view table, const std::vector<SqlColumn>& columns,
                       const std::vector<std::u16string>& keyFields, std::u16string& text) const;
  bool CreateIndexText(std::u16string_view index, bool unique, std::u16string_view table,
                       const std::vector<std::u16string>& fields, std::u16string& text) const;

 private:
  int32_t kind_;
};

}  // namespace vorn::data
