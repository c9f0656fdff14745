/*
 * Turns the text of one definition statement into a DdlStatement by recursive descent, without
 * opening a table or checking that the named columns exist. A Scanner holds the text and one
 * position that the parsing functions share and move forward, stepping back only to a saved mark.
 * ParseDdl reads the first two words, picks the branch for that statement and fills the result as
 * it goes. The first thing that does not fit ends the parse, and the scanner's position then
 * decides which text the message quotes. IsLocalDdl runs the same scanner over the leading words
 * only, so it accepts texts that ParseDdl may still refuse.
 */
#include "vxe/ddl_parser.h"

namespace vorn::vxe {

namespace {

char16_t Upper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; }
// Every code unit above 0x7F counts as a letter, surrogate halves included, so names outside ASCII
// need no quotes.
bool IsLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_' || c > 0x7F; }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Keeps only a view, so the text must outlive the scanner. Its readers skip blanks first, and a
// failed read may already have moved the position; a caller with an alternative to try must take a
// Mark before it.
class Scanner {
 public:
  explicit Scanner(std::u16string_view text) : text_(text) {}
  void SkipBlanks() {
    while (at_ < text_.size() && (text_[at_] == u' ' || text_[at_] == u'\t' || text_[at_] == u'\r' || text_[at_] == u'\n'))
      ++at_;
  }
  // The end of the text, or a ";" with nothing but blanks and ";" after it:
  // a second statement after the first is not run quietly, it is refused.
  bool AtEnd() {
    SkipBlanks();
    // A false answer leaves the position after the ";", so the message quotes the second statement
    // and not the separator.
    while (at_ < text_.size() && text_[at_] == u';') {
      ++at_;
      SkipBlanks();
    }
    return at_ >= text_.size();
  }
  bool Take(char16_t c) {
    SkipBlanks();
    if (at_ < text_.size() && text_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }
  // An identifier upper-cased, or empty.
  std::u16string Word() {
    SkipBlanks();
    std::u16string w;
    while (at_ < text_.size() && (IsLetter(text_[at_]) || (!w.empty() && IsDigit(text_[at_])))) w += Upper(text_[at_++]);
    return w;
  }
  // A name: an identifier (letters kept as written) or a quoted text.
  std::u16string Name(bool pathCharacters) {
    SkipBlanks();
    std::u16string n;
    if (at_ < text_.size() && (text_[at_] == u'"' || text_[at_] == u'\'')) {
      const char16_t quote = text_[at_++];
      while (at_ < text_.size() && text_[at_] != quote) n += text_[at_++];
      // An unclosed quote gives an empty name, which callers refuse. The position is then at the
      // end of the text, so the message falls back to the whole statement.
      if (at_ >= text_.size()) return {};
      ++at_;
      return n;
    }
    // Unlike Word, an unquoted name may begin with a digit.
    auto part = [&](char16_t c) {
      return IsLetter(c) || IsDigit(c) ||
             (pathCharacters && (c == u'.' || c == u'\\' || c == u'/' || c == u':' || c == u'-' || c == u'~'));
    };
    while (at_ < text_.size() && part(text_[at_])) n += text_[at_++];
    return n;
  }
  bool Number(int& value) {
    SkipBlanks();
    if (at_ >= text_.size() || !IsDigit(text_[at_])) return false;
    value = 0;
    while (at_ < text_.size() && IsDigit(text_[at_])) {
      value = value * 10 + (text_[at_++] - u'0');
      // Checked after each digit, so the int cannot overflow: the largest value reached is 100000
      // * 10 + 9.
      if (value > 100000) return false;
    }
    return true;
  }
  std::u16string Rest() {
    SkipBlanks();
    return std::u16string(text_.substr(at_));
  }
  size_t Mark() const { return at_; }
  void Reset(size_t mark) { at_ = mark; }
  // The next word when it is `word` (taken), else nothing is taken.
  bool TakeWord(std::u16string_view word) {
    const size_t mark = at_;
    // Whole words are compared, so NULLS does not match NULL. `word` must be given in upper case.
    if (Word() == word) return true;
    at_ = mark;
    return false;
  }

 private:
  std::u16string_view text_;
  size_t at_ = 0;
};

std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

// A type name (of one or more words) with its size part: (n) or (n, d).
// Which sizes the type takes is checked when its field is made.
bool ParseType(Scanner& s, DdlColumn& column, std::u16string& unknown) {
  std::string name = Narrow(s.Word());
  if (name.empty()) return false;
  // Takes the longest type name, one word at a time. A word that does not extend the name is given
  // back, since it may be the NOT or PRIMARY that follows the type.
  while (StartsSqlTypeName(name)) {
    const size_t mark = s.Mark();
    const std::string longer = name + " " + Narrow(s.Word());
    if (!IsSqlTypeName(longer) && !StartsSqlTypeName(longer)) {
      s.Reset(mark);
      break;
    }
    name = longer;
  }
  if (!IsSqlTypeName(name)) {
    // Set only for a bad type name; the other failures leave it empty and so are reported as
    // syntax errors.
    unknown = std::u16string(name.begin(), name.end());
    return false;
  }
  column.type = SqlColumnType{name};
  if (s.Take(u'(')) {
    if (!s.Number(column.type.first)) return false;
    if (s.Take(u',') && !s.Number(column.type.second)) return false;
    if (!s.Take(u')')) return false;
  }
  return true;
}

// PRIMARY KEY (column, ...) after PRIMARY KEY has been read.
bool ParseKeyColumns(Scanner& s, std::vector<std::u16string>& key) {
  // At least one column is needed: "()" fails because no name can be read at the ")".
  if (!s.Take(u'(')) return false;
  do {
    std::u16string column = s.Name(false);
    if (column.empty()) return false;
    key.push_back(column);
  } while (s.Take(u','));
  return s.Take(u')');
}

}  // namespace

bool IsLocalDdl(std::u16string_view text) {
  Scanner s(text);
  const std::u16string verb = s.Word();
  std::u16string object = s.Word();
  if (verb == u"CREATE" && object == u"UNIQUE") object = s.Word();
  if (verb == u"CREATE" || verb == u"DROP") return object == u"TABLE" || object == u"INDEX";
  return verb == u"ALTER" && object == u"TABLE";
}

bool ParseDdl(std::u16string_view text, DdlStatement& out, std::u16string& error) {
  Scanner s(text);
  out = DdlStatement{};
  out.verb = s.Word();
  out.object = s.Word();
  std::u16string unknownType;
  // Builds the message for a refusal. A word already read is not quoted: ALTER TABLE t MODIFY a
  // reports near "a".
  auto stop = [&] {
    if (!unknownType.empty()) {
      error = u"unknown column type " + unknownType;
      return false;
    }
    std::u16string stoppedAt = s.Rest();
    if (stoppedAt.empty()) stoppedAt = std::u16string(text);
    error = u"syntax error near \"" + stoppedAt + u"\"";
    return false;
  };
  if (out.verb == u"CREATE" && out.object == u"UNIQUE") {
    out.unique = true;
    out.object = s.Word();
    if (out.object != u"INDEX") return stop();
  }
  if (out.object == u"INDEX" && out.verb == u"CREATE") {
    out.indexName = s.Name(false);
    if (out.indexName.empty() || s.Word() != u"ON") return stop();
    out.tableName = s.Name(true);
    if (out.tableName.empty() || !s.Take(u'(')) return stop();
    do {
      std::u16string column = s.Name(false);
      if (column.empty()) return stop();
      out.indexColumns.push_back(column);
    } while (s.Take(u','));
    if (!s.Take(u')') || !s.AtEnd()) return stop();
    return true;
  }
  if (out.object == u"INDEX" && out.verb == u"DROP") {
    // table.tag: the table part may itself be a path, so the tag is what
    // follows the last dot.
    const std::u16string both = s.Name(true);
    // For data/orders.dbf.BYNAME the table is data/orders.dbf and the tag BYNAME. Quotes must
    // enclose both parts, because a single Name call reads them.
    const size_t dot = both.find_last_of(u'.');
    if (dot == std::u16string::npos || dot == 0 || dot + 1 == both.size() || !s.AtEnd()) return stop();
    out.tableName = both.substr(0, dot);
    out.indexName = both.substr(dot + 1);
    return true;
  }
  if (out.object == u"TABLE" && out.verb == u"DROP") {
    out.tableName = s.Name(true);
    if (out.tableName.empty() || !s.AtEnd()) return stop();
    return true;
  }
  if (out.object == u"TABLE" && out.verb == u"ALTER") {
    out.tableName = s.Name(true);
    if (out.tableName.empty()) return stop();
    do {
      const std::u16string action = s.Word();
      if (action != u"ADD" && action != u"DROP") return stop();
      std::u16string name = s.Name(false);
      // COLUMN is optional here, so a first name spelled that way, even quoted, is skipped as the
      // keyword. A column with that name is dropped by DROP COLUMN COLUMN.
      if (Upper(name.empty() ? u' ' : name[0]) == u'C') {
        std::u16string upper;
        for (char16_t c : name) upper += Upper(c);
        if (upper == u"COLUMN") name = s.Name(false);
      }
      if (name.empty() || name.size() > 31) return stop();
      if (action == u"DROP") {
        out.dropColumns.push_back(name);
        // In a do-while, continue goes to the condition, so the comma is still taken and the next
        // item must bring its own ADD or DROP.
        continue;
      }
      DdlColumn column;
      column.name = name;
      if (!ParseType(s, column, unknownType)) return stop();
      out.columns.push_back(column);
    } while (s.Take(u','));
    if (!s.AtEnd()) return stop();
    return true;
  }
  if (out.verb != u"CREATE" || out.object != u"TABLE") {
    error = u"syntax error near \"" + std::u16string(text) + u"\"";
    return false;
  }
  out.tableName = s.Name(true);
  if (out.tableName.empty() || !s.Take(u'(')) return stop();
  do {
    // A key of the table: [CONSTRAINT name] PRIMARY KEY (columns).
    const size_t mark = s.Mark();
    const bool constraint = s.TakeWord(u"CONSTRAINT") && !s.Name(false).empty();
    if (!constraint) s.Reset(mark);
    if (s.TakeWord(u"PRIMARY") && s.TakeWord(u"KEY")) {
      // One key per table: a second is refused whether the first came from a key clause or from a
      // column's own PRIMARY KEY.
      if (!out.primaryKey.empty() || !ParseKeyColumns(s, out.primaryKey)) return stop();
      continue;
    }
    if (constraint) return stop();
    // Gives back a PRIMARY that no KEY followed, so that it can still be read as a column name.
    s.Reset(mark);
    DdlColumn column;
    column.name = s.Name(false);
    if (column.name.empty() || column.name.size() > 31 || !ParseType(s, column, unknownType)) return stop();
    // The options may come in any order and repeat, except PRIMARY KEY. A plain NULL changes
    // nothing, even after NOT NULL.
    for (;;) {
      if (s.TakeWord(u"NOT")) {
        if (!s.TakeWord(u"NULL")) return stop();
        column.notNull = true;
      } else if (s.TakeWord(u"NULL")) {
      } else if (s.TakeWord(u"PRIMARY")) {
        if (!s.TakeWord(u"KEY") || !out.primaryKey.empty()) return stop();
        // Only the key list records this; notNull stays as written.
        out.primaryKey.push_back(column.name);
      } else {
        break;
      }
    }
    out.columns.push_back(column);
  } while (s.Take(u','));
  // A list holding nothing but a key clause is refused.
  if (out.columns.empty()) return stop();
  if (!s.Take(u')') || !s.AtEnd()) return stop();
  return true;
}

}  // namespace vorn::vxe
