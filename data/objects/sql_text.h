// SQL texts as the tools keep them: the SQL statement reader (a statement
// over several lines with comment lines and "--Key:value" header entries),
// SQL files (an optional "--Database:" header line, then the statement),
// and the rewriting routines the Query object
// and the designers use: ORDER BY and WHERE rewriting, a DELETE made from a
// SELECT, the one-table SELECT test and the quoting of table names. The
// routines take and give texts; the Query object applies them to its `sql`.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vorn::data {

class CSqlParse {
 public:
  // With fromFile, `text` is a file name whose contents are read (its
  // failures raise the file-error mapping's error with the name); else
  // the text itself. Repeated scans append.
  void Scan(std::u16string_view text, bool fromFile);
  // The value of a header key (case ignored); false leaves `value` alone.
  bool LookupName(std::u16string_view key, std::u16string& value) const;
  const std::u16string& Source() const { return source_; }
  const std::u16string& Body() const { return body_; }
  const std::u16string& Statement() const { return statement_; }

 private:
  std::u16string source_, body_, statement_;
  std::vector<std::u16string> values_;
  std::map<std::u16string, size_t> keys_;
};

// SQL files.
std::u16string ReadSqlFileText(std::u16string_view file);
void ReadSqlFileTexts(std::u16string_view file, std::u16string& first, std::u16string& second);
// Writes "--Database:" + name and CR LF when a name is given, then the text
// as it stands. A failure raises the file-error mapping's error with the
// file name and leaves the old file as it was.
void WriteSqlFile(std::u16string_view file, std::u16string_view databaseName, std::u16string_view text);

// Rewriting. Each answers whether it changed the text (0/1) and gives the
// new text in `out` (the old one when nothing changed).
// A double quote when `name` is not exactly one plain identifier, else "".
std::u16string SqlNameQuote(std::u16string_view name);
// The name as it goes into SQL text: as it stands when it is one plain
// identifier, else between double quotes with an embedded quote doubled.
std::u16string QuotedSqlName(std::u16string_view name);
// True, with the table as written (quotes kept), for SELECT * FROM one
// table (no correlation word) followed by nothing but WHERE and ORDER BY.
bool SelectAllOfOneTable(std::u16string_view sql, std::u16string& table);
// The tables of the statement's first FROM list, each as an order field
// would name it: its correlation word when it has one, else its name as
// written (a colon-enclosed alias left off).
std::vector<std::u16string> FromListTables(std::u16string_view sql);
// True, with the table as written, only for SELECT * FROM one-table.
bool SimpleSelectTable(std::u16string_view sql, std::u16string& table);
// DELETE FROM the one table, WHERE (old condition) AND condition; ORDER BY
// and the other clauses go. 0 and no change without FROM or with more than
// one table.
int MakeDeleteStatement(std::u16string_view sql, std::u16string_view condition, std::u16string& out);
// The condition added to the WHERE clause (the old one in parentheses,
// AND, the new one). The clause stands after the table list, before any
// GROUP BY, HAVING, ORDER BY or set operation.
int AddWhereCondition(std::u16string_view sql, std::u16string_view condition, std::u16string& out);
// Replaces or adds ORDER BY with the items ("field [ASC|DESC]"); an ORDER BY
// with the same items (case and blanks ignored) answers 1 with changed 0.
// `qualify` turns a field that is no plain identifier into its qualified
// form (null: unchanged). An empty list or text answers 0.
using QualifyField = std::function<std::u16string(const std::u16string& field, const std::u16string& soFar)>;
int SetOrderBy(std::u16string_view sql, const std::vector<std::u16string>& items, bool& changed, std::u16string& out,
               const QualifyField& qualify = nullptr);

}  // namespace vorn::data
