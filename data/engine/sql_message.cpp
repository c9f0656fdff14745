/*
 * Puts SQL statements together from numbered resource strings and checked names, with the database
 * kind choosing the dialect. Key statements are assembled piece by piece, while catalog queries
 * follow a table row that gives a run of resources and the place where a filter goes in. A second
 * class writes CREATE TABLE and CREATE INDEX texts. The remaining functions interpret what the
 * catalog answers: field lists, constraint expressions and kinds. A builder that meets a bad name
 * answers false, and its caller must not run the text.
 */
#include "data/engine/sql_message.h"

#include <algorithm>

#include "resources/strings.h"

namespace vorn::data {

namespace {

// type | database kind | first resource | count | insert after | nested type (0: the argument text)
struct StatementRow {
  int type;
  int32_t kind;
  unsigned first;
  unsigned count;
  // The resource after which the filter goes in; it must lie within the run, or the filter is left
  // out.
  unsigned insertAfter;
  int nested;
};
// The row {6, 4, 33848, 6, 33852, 7} joins resources 33848 to 33853 and puts statement 7 of kind 4
// after 33852. That one is 33833, the filter text, then 33834. A row that nests another type needs
// a row of that type for the same kind.
const StatementRow kStatements[] = {
    {3, 6, 33823, 2, 33823, 0},  {3, 5, 33827, 2, 33827, 0},  {3, 4, 33833, 2, 33833, 0},
    {10, 6, 33823, 2, 33823, 0}, {10, 5, 33827, 2, 33827, 0}, {10, 4, 33833, 2, 33833, 0},
    {7, 6, 33823, 2, 33823, 0},  {7, 5, 33827, 2, 33827, 0},  {7, 8, 33856, 2, 33856, 0},
    {7, 4, 33833, 2, 33833, 0},  {18, 6, 33823, 2, 33823, 0}, {18, 5, 33827, 2, 33827, 0},
    {18, 4, 33833, 2, 33833, 0}, {13, 6, 33823, 2, 33823, 0}, {13, 5, 33827, 2, 33827, 0},
    {13, 4, 33833, 2, 33833, 0}, {16, 6, 33823, 2, 33823, 0}, {16, 5, 33827, 2, 33827, 0},
    {16, 4, 33833, 2, 33833, 0}, {2, 6, 33821, 2, 33821, 3},  {2, 5, 33825, 2, 33825, 3},
    {2, 4, 33829, 4, 33831, 3},  {6, 6, 33842, 4, 33843, 7},  {6, 5, 33846, 2, 33846, 7},
    {6, 4, 33848, 6, 33852, 7},  {6, 8, 33854, 2, 33854, 7},  {9, 6, 33863, 2, 33863, 10},
    {9, 5, 33865, 2, 33865, 10}, {9, 4, 33867, 4, 33869, 10}, {12, 6, 33884, 2, 33884, 13},
    {12, 5, 33886, 2, 33886, 13}, {12, 4, 33888, 2, 33888, 13}, {15, 6, 33906, 2, 33906, 16},
    {15, 5, 33908, 2, 33908, 16}, {15, 4, 33910, 2, 33910, 16}, {17, 6, 33895, 2, 33895, 18},
    {17, 5, 33897, 2, 33897, 18}, {17, 4, 33899, 2, 33899, 18},
};

// Each pair of type and kind has one row at most. Null means the kind has no such statement, which
// HasStatement turns into its answer.
const StatementRow* FindRow(int type, int32_t kind) {
  for (const StatementRow& r : kStatements) {
    if (r.type == type && r.kind == kind) return &r;
  }
  return nullptr;
}

std::u16string_view Res(unsigned id) { return ResourceString(id); }

// Marks go around each name and commas between them: a, b with brackets gives [a],[b], and an
// empty list adds nothing.
void AppendList(std::u16string& out, const std::vector<std::u16string>& names, std::u16string_view open,
                std::u16string_view close) {
  for (size_t i = 0; i < names.size(); ++i) {
    if (i) out += u',';
    out += open;
    out += names[i];
    out += close;
  }
}

// True for an empty list, so a caller that needs at least one name must test for that itself.
bool AllNames(const std::vector<std::u16string>& names) {
  return std::all_of(names.begin(), names.end(), [](const std::u16string& n) { return IsStatementName(n); });
}

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

// Text without a leading word (case ignored) and the blanks after it.
bool DropWord(std::u16string_view& text, std::u16string_view word) {
  // The word must be given in upper case, as only the text's letters are raised. The text is
  // changed on success alone, so a caller can go on with it after a false.
  size_t at = 0;
  while (at < text.size() && IsBlank(text[at])) ++at;
  if (text.size() - at < word.size()) return false;
  for (size_t i = 0; i < word.size(); ++i) {
    char16_t c = text[at + i];
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
    if (c != word[i]) return false;
  }
  at += word.size();
  while (at < text.size() && IsBlank(text[at])) ++at;
  text.remove_prefix(at);
  return true;
}

}  // namespace

bool IsStatementName(std::u16string_view name) {
  // Dots at either end are refused here, which also keeps the look at the character before a dot
  // inside the name.
  if (name.empty() || name.size() > 128 || name.front() == u'.' || name.back() == u'.') return false;
  for (size_t i = 0; i < name.size(); ++i) {
    const char16_t c = name[i];
    // Thus "sales.orders" passes and "sales..orders" does not; a digit may come first. Blanks,
    // quotes and parentheses are refused, so a name cannot end the text around it.
    const bool ok = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' ||
                    c == u'$' || c == u'#' || (c == u'.' && name[i - 1] != u'.');
    if (!ok) return false;
  }
  return true;
}

// "sales.orders" becomes sales."orders". The output is cleared before the name is read, so the
// name must not be a view into it.
void SQLMessage::QuoteName(std::u16string_view name, std::u16string& out) {
  const size_t dot = name.find_last_of(u'.');
  out.clear();
  if (dot != std::u16string_view::npos) {
    out.assign(name.substr(0, dot + 1));
    name.remove_prefix(dot + 1);
  }
  out += u'"';
  out += name;
  out += u'"';
}

std::u16string SQLMessage::TableName(const std::u16string& name) const {
  // On kind 8 the whole name goes into brackets, whatever the quoting flag says.
  if (kind_ == 8) return u"[" + name + u"]";
  if (!quote_) return name;
  std::u16string quoted;
  QuoteName(name, quoted);
  return quoted;
}

bool SQLMessage::BuildKeyStatement(int type, std::u16string& out, const SqlMessageArgs& a) const {
  out.clear();
  // An empty constraint name is allowed and takes another wording below; a given one must pass the
  // name test.
  if (!IsStatementName(a.table) || (!a.constraint.empty() && !IsStatementName(a.constraint))) return false;
  const std::u16string_view open = kind_ == 8 ? u"[" : u"", close = kind_ == 8 ? u"]" : u"";
  out += Res(33800);
  out += TableName(a.table);
  if (!a.constraint.empty()) {
    out += Res(type == kSqlAddForeignKey ? 33803 : 33802);
    out += open;
    out += a.constraint;
    out += close;
  } else {
    out += Res(33813);
  }
  // A drop needs nothing past the constraint, so the fields and the referred table are not looked
  // at for it.
  if (type != kSqlAddForeignKey) return true;
  if (!AllNames(a.fields) || !IsStatementName(a.referencedTable) || !AllNames(a.referencedFields)) {
    // The head of the statement is already written by now and must not be left behind as half a
    // text.
    out.clear();
    return false;
  }
  out += Res(33806);
  AppendList(out, a.fields, open, close);
  out += u')';
  out += Res(33807);
  out += TableName(a.referencedTable);
  // Without referred fields the list is left out, and in SQL the key then refers to the other
  // table's primary key.
  if (!a.referencedFields.empty()) {
    out += u'(';
    AppendList(out, a.referencedFields, open, close);
    out += u')';
  }
  // The two bits are independent: flags of 3 write both clauses, each closed by the same resource
  // 33817.
  if (a.flags & 1) {
    out += Res(33815);
    out += Res(33817);
  }
  if (a.flags & 2) {
    out += Res(33816);
    out += Res(33817);
  }
  return true;
}

bool SQLMessage::Build(int type, std::u16string& out, const SqlMessageArgs* args) const {
  if (type == kSqlDropConstraint || type == kSqlAddForeignKey) {
    if (!args) return false;
    return BuildKeyStatement(type, out, *args);
  }
  // A kind without this query answers false here, with the output still as the caller gave it.
  const StatementRow* row = FindRow(type, kind_);
  if (!row) return false;
  // The filter is a table name; anything else makes no statement.
  if (args && !args->filter.empty() && !IsStatementName(args->filter)) return false;
  out.clear();
  for (unsigned id = row->first; id < row->first + row->count; ++id) {
    out += Res(id);
    if (id != row->insertAfter) continue;
    if (row->nested == 0) {
      // A filter row takes the bare table name at this place.
      if (args) out += args->filter;
    } else if (args && !args->filter.empty()) {
      std::u16string inner;
      // The recursion is one level deep, since every nested type's row has 0 as its own nested
      // type. With no filter the whole clause is left out, not only the name.
      if (Build(row->nested, inner, args)) out += inner;
    }
  }
  return true;
}

bool SQLMessage::HasStatement(int32_t databaseKind, int type) const {
  // Key statements have no rows in the table; they count as present for each kind but 1.
  if (type == kSqlDropConstraint || type == kSqlAddForeignKey) return databaseKind != 1;
  return FindRow(type, databaseKind) != nullptr;
}

void SplitRuleFields(int32_t databaseKind, const std::vector<std::u16string>& names,
                     std::vector<std::u16string>& child, std::vector<std::u16string>& parent) {
  child.clear();
  parent.clear();
  if (databaseKind == 4) {
    // On kind 4 the names a, b, x, y give a, b and x, y. With an odd count the extra name goes to
    // the parent side: five names split into two and three.
    const size_t half = names.size() / 2;
    child.assign(names.begin(), names.begin() + static_cast<long>(half));
    parent.assign(names.begin() + static_cast<long>(half), names.end());
    return;
  }
  // Names a, x, b, y give child fields a, b and parent fields x, y.
  for (size_t i = 0; i < names.size(); ++i) (i % 2 == 0 ? child : parent).push_back(names[i]);
}

std::u16string CheckExpressionOf(int32_t databaseKind, std::u16string_view text) {
  // On other kinds the catalog's text is taken to be the bare expression already.
  if (databaseKind != 4 && databaseKind != 6) return std::u16string(text);
  std::u16string_view rest = text;
  if (!DropWord(rest, u"CHECK")) return std::u16string(text);
  while (!rest.empty() && (IsBlank(rest.front()) || rest.front() == u'(')) rest.remove_prefix(1);
  // The closing parenthesis goes with the prefix.
  if (!rest.empty()) rest.remove_suffix(1);
  return std::u16string(rest);
}

std::u16string DefaultExpressionOf(int32_t databaseKind, std::u16string_view text) {
  if (databaseKind != 4 && databaseKind != 6) return std::u16string(text);
  std::u16string_view rest = text;
  // On kind 4 "default 0" gives "0"; a text that does not begin with the word comes back whole.
  return DropWord(rest, u"DEFAULT") ? std::u16string(rest) : std::u16string(text);
}

std::vector<int> ConstraintKindsInOrder(uint32_t mask) {
  std::vector<int> kinds;
  // Unique keys come last although their bit is low: a mask of 39 gives 1, 4, 32, 2. Bits outside
  // this list are ignored.
  for (int kind : {1, 4, 8, 16, 32, 2}) {
    if (mask & static_cast<uint32_t>(kind)) kinds.push_back(kind);
  }
  return kinds;
}

int CatalogStatementOf(int constraintKind) {
  switch (constraintKind) {
    case 1: return kSqlPrimaryKeys;
    case 2: return kSqlUniqueKeys;
    case 4: return kSqlForeignKeys;
    case 8: return kSqlChecks;
    case 16: return kSqlKind16Constraints;
    case 32: return kSqlDefaults;
    // No statement has type 0, so Build answers false for it.
    default: return 0;
  }
}

bool UsesServerIntegrity(int32_t databaseKind) {
  // By the table this holds for kinds 4, 5, 6 and 8, the ones with a row of type 6.
  return SQLMessage(databaseKind, false).HasStatement(databaseKind, kSqlForeignKeys);
}

std::u16string SqlTableText::QuoteName(std::u16string_view name) const {
  if (kind_ != 5) return std::u16string(name);
  std::u16string out = u"\"";
  // A quoted name keeps its case in SQL, so the letters a to z are raised here: cust_no gives
  // "CUST_NO".
  for (char16_t c : name) out += (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c;
  return out + u"\"";
}

std::u16string SqlTableText::QuoteTableName(std::u16string_view name) const {
  if (kind_ != 5) return std::u16string(name);
  const size_t dot = name.find_last_of(u'.');
  if (dot == std::u16string_view::npos) return QuoteName(name);
  // On kind 5 sales.orders gives sales."ORDERS"; the part before the last dot stays as written.
  return std::u16string(name.substr(0, dot + 1)) + QuoteName(name.substr(dot + 1));
}

void SqlTableText::CheckClause(std::u16string& text, std::u16string_view name, std::u16string_view value,
                               std::u16string_view op) const {
  text += Res(33804);
  text += QuoteName(name);
  text += op;
  // The value is written as given: the caller must have made it an SQL literal already.
  text += value;
  text += u')';
}

void SqlTableText::ColumnClause(const SqlColumn& c, std::u16string& text, bool forAlter) const {
  text += QuoteName(c.name);
  text += u' ';
  text += c.typeName;
  // Length 10 and decimals 2 add (10,2), decimals 0 add (10,0), and -1 adds (10). With length 0
  // the decimals are not looked at.
  if (c.length > 0) {
    text += u'(';
    const std::string n = std::to_string(c.length);
    text.append(n.begin(), n.end());
    if (c.decimals >= 0) {
      const std::string d = std::to_string(c.decimals);
      text += u',';
      text.append(d.begin(), d.end());
    }
    text += u')';
  }
  // Altering a column on kind 5 stops after the type: default, NOT NULL and limits are left out.
  if (kind_ == 5 && forAlter) return;
  if (!c.defaultText.empty()) {
    text += Res(33808);
    text += c.defaultText;
  }
  if (c.required) text += Res(33809);
  else if (kind_ == 4) text += u" NULL ";
  // Both limits are inclusive and each is a check of its own; an empty text means no limit.
  if (!c.minimum.empty()) CheckClause(text, c.name, c.minimum, u">=");
  if (!c.maximum.empty()) CheckClause(text, c.name, c.maximum, u"<=");
}

bool SqlTableText::CreateTableText(std::u16string_view table, const std::vector<SqlColumn>& columns,
                                   const std::vector<std::u16string>& keyFields, std::u16string& text) const {
  text.clear();
  if (!IsStatementName(table) || columns.empty() || !AllNames(keyFields)) return false;
  // Every name is tested before any text is written. The type name is tested too, so one with a
  // blank or a size in it is refused; the size must come through length.
  for (const SqlColumn& c : columns) {
    if (!IsStatementName(c.name) || !IsStatementName(c.typeName)) return false;
  }
  text += Res(33801);
  text += QuoteTableName(table);
  text += u" (";
  for (size_t i = 0; i < columns.size(); ++i) {
    if (i) text += u',';
    ColumnClause(columns[i], text, false);
  }
  // The key is a clause after the last column, so it needs its own comma; without key fields the
  // table gets none.
  if (!keyFields.empty()) {
    text += u',';
    text += Res(33805);
    for (size_t i = 0; i < keyFields.size(); ++i) {
      if (i) text += u',';
      text += QuoteName(keyFields[i]);
    }
    text += u')';
  }
  text += u')';
  return true;
}

bool SqlTableText::CreateIndexText(std::u16string_view index, bool unique, std::u16string_view table,
                                   const std::vector<std::u16string>& fields, std::u16string& text) const {
  text.clear();
  // An index needs at least one field, which the name test alone would not ask for.
  if (!IsStatementName(index) || !IsStatementName(table) || fields.empty() || !AllNames(fields)) return false;
  text = unique ? u"CREATE UNIQUE INDEX " : u"CREATE INDEX ";
  // Names go in unquoted on every kind, unlike those of CreateTableText.
  text += index;
  text += u" ON ";
  text += table;
  text += u" (";
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i) text += u',';
    text += fields[i];
  }
  text += u')';
  return true;
}

}  // namespace vorn::data
