/*
 * Reads SQL statements out of texts and files and rewrites them as text, without a full SQL
 * grammar. The rewriting routines cut their input into tokens through SqlTokens, where each token
 * knows its source range and its parenthesis depth; they look for clause keywords at depth 0 and
 * splice the source by those ranges rather than rebuild it from tokens. A text with too many
 * tokens, or of a shape a routine does not handle, is not rewritten. CSqlParse works line by line
 * instead and sorts the lines into header values, body and statement, and the file-reading
 * routines build on it.
 */
#include "data/objects/sql_text.h"

#include <cerrno>

#include <algorithm>

#include "engine/interp/errors.h"
#include "engine/objects/text_stream.h"
#include "engine/services/low_files.h"
#include "host/os/file_bytes.h"
#include "host/os/paths.h"
#include "platform/char_services.h"

namespace vorn::data {

namespace {

// Folds only a to z; other letters stay as they are, so two keys that differ in the case of an
// accented letter count as different.
char16_t Upper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; }
bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }
// All characters above 0x7F count as letters, so a name with accented letters stays one token and
// needs no quotes.
bool IsLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_' || c > 0x7F; }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

std::u16string UpperText(std::u16string_view text) {
  std::u16string out(text);
  for (char16_t& c : out) c = Upper(c);
  return out;
}

// Takes off blanks and tabs only; a line break at either end stays.
std::u16string Trimmed(std::u16string_view text) {
  size_t a = 0, b = text.size();
  while (a < b && IsBlank(text[a])) ++a;
  while (b > a && IsBlank(text[b - 1])) --b;
  return std::u16string(text.substr(a, b - a));
}

// Trimmed, every run of blanks made one, upper-cased.
std::u16string Squeezed(std::u16string_view text) {
  std::u16string out;
  for (char16_t c : Trimmed(text)) {
    // A blank after one already written is dropped, so "name", three blanks and "desc" become
    // "NAME DESC" and compare equal to "Name desc".
    if (IsBlank(c) && !out.empty() && out.back() == u' ') continue;
    out += IsBlank(c) ? u' ' : Upper(c);
  }
  return out;
}

// ---- tokens of an SQL text ----

constexpr size_t kMaxTokens = 640;

// The offsets are into the source, `to` being one past the last character. A quoted token keeps
// its quotes and its case in `upper`; the end token has an empty one.
struct Token {
  enum Kind { kName, kQuoted, kNumber, kSymbol, kEnd } kind = kEnd;
  std::u16string upper;  // names upper-cased, symbols as written
  size_t from = 0, to = 0;
  int depth = 0;         // parentheses around it
};

// False when the text has more tokens than the rewriting reads.
bool Tokenize(std::u16string_view text, std::vector<Token>& tokens) {
  tokens.clear();
  int depth = 0;
  size_t i = 0;
  while (true) {
    while (i < text.size() && (IsBlank(text[i]) || text[i] == u'\r' || text[i] == u'\n')) ++i;
    // The end token takes a place as well, so a text may hold at most 639 tokens before it.
    if (tokens.size() >= kMaxTokens) return false;
    Token t;
    t.from = i;
    t.depth = depth;
    // A semicolon ends the reading just as the end of the text does. The end token then points at
    // the semicolon, and whatever follows is not looked at.
    if (i >= text.size() || text[i] == u';') {
      t.kind = Token::kEnd;
      t.to = i;
      tokens.push_back(t);
      return true;
    }
    const char16_t c = text[i];
    if (IsLetter(c)) {
      t.kind = Token::kName;
      while (i < text.size() && (IsLetter(text[i]) || IsDigit(text[i]) || text[i] == u'$' || text[i] == u'#'))
        t.upper += Upper(text[i++]);
    } else if (c == u'"' || c == u'\'' || c == u'[') {
      t.kind = Token::kQuoted;
      const char16_t close = c == u'[' ? u']' : c;
      ++i;
      while (i < text.size()) {
        if (text[i] == close) {
          // A doubled quote does not close the token: 'it''s' is a single token. Square brackets
          // have no such doubling.
          if (close != u']' && i + 1 < text.size() && text[i + 1] == close) {
            i += 2;
            continue;
          }
          break;
        }
        ++i;
      }
      // Steps over the closing mark; a quote left open has run to the end of the text, with
      // nothing to step over.
      if (i < text.size()) ++i;
      t.upper = std::u16string(text.substr(t.from, i - t.from));
    } else if (IsDigit(c)) {
      // A digit cannot start a name, so "2nd" gives the number 2 and the name ND, and SqlNameQuote
      // therefore asks for quotes around it.
      t.kind = Token::kNumber;
      while (i < text.size() && (IsDigit(text[i]) || text[i] == u'.')) t.upper += text[i++];
    } else {
      t.kind = Token::kSymbol;
      t.upper = c;
      ++i;
      if (i < text.size()) {
        const std::u16string two{c, text[i]};
        if (two == u"<=" || two == u">=" || two == u"<>" || two == u"!=" || two == u"||") {
          t.upper = two;
          ++i;
        }
      }
      // Both parentheses get the depth outside them: the five tokens of "a(b)c" have the depths 0,
      // 0, 1, 0, 0. An unmatched closing one leaves the depth at 0.
      if (c == u'(') ++depth;
      if (c == u')' && depth > 0) --depth;
      if (c == u')') t.depth = depth;
    }
    t.to = i;
    tokens.push_back(t);
  }
}

// Ok must be asked before any search: after a failed Tokenize the list has no end token, and the
// loops that run until IsEnd would not stop. Only a view of the text is kept, so the text must
// outlive the object.
class SqlTokens {
 public:
  explicit SqlTokens(std::u16string_view text) : text_(text) { ok_ = Tokenize(text, tokens_); }
  bool Ok() const { return ok_; }
  // An index past the list gives the last token, which is the end token of a complete list, so
  // callers may look ahead without knowing the size.
  const Token& At(size_t i) const { return tokens_[std::min(i, tokens_.size() - 1)]; }
  // Quoted tokens never match, so a column written as "FROM" in quotes is not taken for the
  // keyword.
  bool Is(size_t i, std::u16string_view word) const {
    const Token& t = At(i);
    return t.kind != Token::kEnd && t.kind != Token::kQuoted && t.upper == word;
  }
  bool IsEnd(size_t i) const { return At(i).kind == Token::kEnd; }
  // A clause keyword at the top level; `length` its tokens (2 for GROUP BY, ORDER BY).
  bool IsClause(size_t i, size_t* length = nullptr) const {
    if (At(i).depth != 0 || At(i).kind != Token::kName) return false;
    if (length) *length = 1;
    for (std::u16string_view w : {u"FROM", u"WHERE", u"HAVING", u"SELECT", u"UNION", u"EXCEPT", u"INTERSECT"})
      if (Is(i, w)) return true;
    // GROUP or ORDER without BY after it is no clause and may be a plain name.
    if ((Is(i, u"GROUP") || Is(i, u"ORDER")) && Is(i + 1, u"BY")) {
      if (length) *length = 2;
      return true;
    }
    return false;
  }
  // The first top-level token of a word from `start`; npos when none.
  size_t Find(std::u16string_view word, size_t start = 0) const {
    for (size_t i = start; !IsEnd(i); ++i)
      if (At(i).depth == 0 && Is(i, word)) return i;
    return std::u16string::npos;
  }
  // The next clause keyword or the end from `start`.
  size_t NextClause(size_t start) const {
    // A clause keyword at `start` is itself the answer, so callers begin one past the keyword
    // whose clause they want to measure.
    size_t i = start;
    while (!IsEnd(i) && !IsClause(i)) ++i;
    return i;
  }
  // The text of tokens [a, b), as written.
  std::u16string Span(size_t a, size_t b) const {
    if (b <= a) return {};
    return std::u16string(text_.substr(At(a).from, At(b - 1).to - At(a).from));
  }
  size_t Start(size_t i) const { return At(i).from; }

  // The name is the token range from nameFrom up to but without nameTo; a correlation word, when
  // there is one, is the token just before `end`.
  struct TableRef {
    bool ok = false;
    size_t end = 0;  // the token after it
    bool alias = false, correlation = false;
    size_t nameFrom = 0, nameTo = 0;
  };
  // [":" alias ":"] name | quoted | name "." (name | quoted) [correlation]
  TableRef ReadTableRef(size_t i) const {
    TableRef r;
    if (Is(i, u":") && At(i + 1).kind == Token::kName && Is(i + 2, u":")) {
      r.alias = true;
      i += 3;
    }
    if (At(i).kind != Token::kName && At(i).kind != Token::kQuoted) return r;
    r.nameFrom = i++;
    if (Is(i, u".") && (At(i + 1).kind == Token::kName || At(i + 1).kind == Token::kQuoted)) i += 2;
    r.nameTo = i;
    // Any single token here that is no comma, clause keyword or end counts as the correlation
    // word: in "customer c, orders" it is c, and `end` is the comma.
    if (!IsEnd(i) && !Is(i, u",") && !IsClause(i)) {
      r.correlation = true;
      ++i;
    }
    r.ok = true;
    r.end = i;
    return r;
  }

 private:
  std::u16string_view text_;
  std::vector<Token> tokens_;
  bool ok_ = false;
};

bool IsDirection(const std::u16string& word) {
  return word == u"ASC" || word == u"ASCENDING" || word == u"DESC" || word == u"DESCENDING";
}

// "WHERE (old) AND condition", without a leading blank.
std::u16string WhereClause(const std::u16string& old, std::u16string_view condition) {
  std::u16string clause = u"WHERE ";
  // The parentheses keep an OR of the old condition together: "a = 1 OR b = 2" with "c = 3" gives
  // WHERE (a = 1 OR b = 2) AND c = 3.
  if (!old.empty()) clause += u"(" + old + u") ";
  if (!old.empty() && !condition.empty()) clause += u"AND ";
  clause += condition;
  return clause;
}

// Reads the whole of a file as text in the active character set.
std::u16string ReadWholeFile(std::u16string_view file) {
  FileCause cause = FileCause::None;
  const int32_t h = LowFileOpen(file, nullptr, &cause);
  if (h < 0) ThrowRuntimeError(FileErrorToRuntimeError(cause, 0), HostPathText(file));
  std::u16string text;
  // Closes the file on each way out, also when reading or growing the text throws.
  struct Close {
    int32_t h;
    ~Close() { LowFileClose(h); }
  } close{h};
  for (;;) {
    const std::u16string part = LowFileRead(h, 65536);
    if (part.empty()) break;
    text += part;
  }
  return text;
}

}  // namespace

// ---- the statement reader ----

void CSqlParse::Scan(std::u16string_view text, bool fromFile) {
  // Each scan replaces the source, while the statement, the body and the header entries grow. The
  // loop below works on views of the source, which must not change until it ends.
  source_ = fromFile ? ReadWholeFile(text) : std::u16string(text);
  const std::u16string_view all = source_;
  size_t at = 0;
  while (at < all.size()) {
    // A line ends at CR (with an LF after it) or at a lone LF.
    size_t end = at;
    while (end < all.size() && all[end] != u'\r' && all[end] != u'\n') ++end;
    size_t next = end;
    if (next < all.size() && all[next] == u'\r') ++next;
    // An LF is taken along only after a CR or when it is the break itself. CR LF is thus one
    // break, while two LFs in a row enclose an empty line.
    if (next < all.size() && all[next] == u'\n' && (next == end || all[next - 1] == u'\r')) ++next;
    size_t first = at;
    while (first < end && IsBlank(all[first])) ++first;
    const std::u16string_view line = all.substr(first, end - first);
    const std::u16string_view withBreak = all.substr(first, next - first);
    if (line.size() >= 2 && line[0] == u'-' && line[1] == u'-') {
      const size_t colon = line.find(u':');
      // A header has a letter right after the dashes and a value right after the colon.
      // "--Database:orders" is one; "-- note:x", "--note: x" and "--note:" are ordinary comment
      // lines.
      const bool header = line.size() > 2 && IsLetter(line[2]) && !IsDigit(line[2]) && colon != std::u16string::npos &&
                          colon + 1 < line.size() && line[colon + 1] != u' ';
      if (header) {
        // The size is the place the next line fills, so a key met again leads to its newest value.
        keys_[UpperText(line.substr(2, colon - 2))] = values_.size();
        values_.emplace_back(line.substr(colon + 1));
      } else {
        // Other comment lines reach the body only, never the statement.
        body_ += withBreak;
      }
    } else if (!line.empty() || next > end) {
      // The added blank keeps words of two lines apart: "SELECT *" and "FROM t" become "SELECT *
      // FROM t " with a blank at its end. The body gets the line breaks instead.
      statement_ += line;
      statement_ += u' ';
      body_ += withBreak;
    }
    at = next;
  }
  for (std::u16string* s : {&statement_, &body_})
    std::replace_if(s->begin(), s->end(), [](char16_t c) { return c == u'\t' || c == 26; }, u' ');
}

bool CSqlParse::LookupName(std::u16string_view key, std::u16string& value) const {
  auto it = keys_.find(UpperText(key));
  if (it == keys_.end()) return false;
  value = values_[it->second];
  return true;
}

// ---- SQL files and the designer ----

std::u16string ReadSqlFileText(std::u16string_view file) {
  CSqlParse parse;
  parse.Scan(file, true);
  return parse.Statement();
}

void ReadSqlFileTexts(std::u16string_view file, std::u16string& first, std::u16string& second) {
  // Both texts are emptied before the read, so a file that cannot be read leaves no earlier text
  // in them.
  first.clear();
  second.clear();
  first = ReadSqlFileText(file);
  if (!first.empty()) second = first;
}

void WriteSqlFile(std::u16string_view file, std::u16string_view databaseName, std::u16string_view text) {
  std::u16string all;
  if (!databaseName.empty()) all = u"--Database:" + std::u16string(databaseName) + u"\r\n";
  all += text;
  std::string narrow;
  LocaleWideToNarrow(narrow, all);
  // The new text goes to a file beside the old one and is renamed over it:
  // a write that fails keeps the old file whole.
  const std::string target = ResolveWindowsPathForCreate(file);
  // A name that resolves to no path is reported like a file that does not exist.
  const int error = target.empty() ? ENOENT : ReplaceFileContents(target, narrow, false);
  if (error) {
    const unsigned n = FileErrorToRuntimeError(FileCauseOfErrno(error), 0x1002);
    // 185 is raised when the mapping has no number for the cause.
    ThrowRuntimeError(n ? n : 185, HostPathText(file));
  }
}

// ---- rewriting ----

std::u16string SqlNameQuote(std::u16string_view name) {
  // The tokenizer skips leading blanks, so a name that starts with one would pass as a plain
  // identifier without this test. The empty name must be caught before front() and back() are
  // used.
  if (name.empty() || IsBlank(name.front()) || IsBlank(name.back())) return u"\"";
  SqlTokens tokens(name);
  // The length test catches what the tokenizer leaves unread: "a;" has one name and then the end,
  // but the name stops at 1 while the text is 2 long.
  const bool single = tokens.Ok() && tokens.At(0).kind == Token::kName && tokens.IsEnd(1) &&
                      tokens.At(0).to == name.size();
  return single ? u"" : u"\"";
}

std::u16string QuotedSqlName(std::u16string_view name) {
  if (SqlNameQuote(name).empty()) return std::u16string(name);
  std::u16string quoted = u"\"";
  for (char16_t c : name) {
    quoted += c;
    if (c == u'"') quoted += c;
  }
  return quoted + u"\"";
}

bool SimpleSelectTable(std::u16string_view sql, std::u16string& table) {
  SqlTokens t(sql);
  if (!t.Ok() || !t.Is(0, u"SELECT") || !t.Is(1, u"*") || !t.Is(2, u"FROM")) return false;
  const SqlTokens::TableRef ref = t.ReadTableRef(3);
  if (!ref.ok || ref.alias || ref.correlation || !t.IsEnd(ref.end)) return false;
  table = t.Span(ref.nameFrom, ref.nameTo);
  // Only a name that is one quoted token loses its quotes: "my table" in quotes gives my table,
  // while a dotted name keeps them.
  if (ref.nameTo == ref.nameFrom + 1 && t.At(ref.nameFrom).kind == Token::kQuoted && table.size() >= 2)
    table = table.substr(1, table.size() - 2);
  return true;
}

bool SelectAllOfOneTable(std::u16string_view sql, std::u16string& table) {
  SqlTokens t(sql);
  if (!t.Ok() || !t.Is(0, u"SELECT") || !t.Is(1, u"*") || !t.Is(2, u"FROM")) return false;
  const SqlTokens::TableRef ref = t.ReadTableRef(3);
  if (!ref.ok || ref.alias || ref.correlation) return false;
  // Then only WHERE and ORDER BY, each once.
  bool where = false, order = false;
  // Jumps from clause to clause. In "SELECT * FROM t WHERE a = 1 ORDER BY b" it stands on token 4
  // (WHERE), then 8 (ORDER), then on the end at 11; for ORDER the extra step passes BY. A WHERE
  // after ORDER BY is refused.
  for (size_t i = ref.end; !t.IsEnd(i); i = t.NextClause(i + 1)) {
    size_t length = 1;
    if (!t.IsClause(i, &length)) return false;
    if (t.Is(i, u"WHERE") && !where && !order) where = true;
    else if (t.Is(i, u"ORDER") && length == 2 && !order) order = true, ++i;
    else return false;
  }
  table = t.Span(ref.nameFrom, ref.nameTo);
  return true;
}

std::vector<std::u16string> FromListTables(std::u16string_view sql) {
  std::vector<std::u16string> tables;
  SqlTokens t(sql);
  if (!t.Ok()) return tables;
  const size_t from = t.Find(u"FROM");
  if (from == std::u16string::npos) return tables;
  for (size_t i = from + 1;;) {
    const SqlTokens::TableRef ref = t.ReadTableRef(i);
    if (!ref.ok) break;
    // "FROM customer c, orders" gives c and orders. An entry that cannot be read ends the list,
    // and the tables found before it are kept.
    tables.push_back(ref.correlation ? t.Span(ref.end - 1, ref.end) : t.Span(ref.nameFrom, ref.nameTo));
    if (!t.Is(ref.end, u",")) break;
    i = ref.end + 1;
  }
  return tables;
}

int MakeDeleteStatement(std::u16string_view sql, std::u16string_view condition, std::u16string& out) {
  // Set first, so that each early answer of 0 hands back the statement as it came.
  out = std::u16string(sql);
  SqlTokens t(sql);
  if (!t.Ok()) return 0;
  const size_t from = t.Find(u"FROM");
  if (from == std::u16string::npos) return 0;
  const SqlTokens::TableRef ref = t.ReadTableRef(from + 1);
  // After the one table only the end or a clause may stand; a comma or the rest of a join answers
  // 0.
  if (!ref.ok || (!t.IsEnd(ref.end) && !t.IsClause(ref.end))) return 0;
  std::u16string old;
  const size_t where = t.Find(u"WHERE", ref.end);
  if (where != std::u16string::npos) old = t.Span(where + 1, t.NextClause(where + 1));
  // "SELECT * FROM t WHERE a = 1 ORDER BY b" with the condition "b = 2" becomes "DELETE FROM t
  // WHERE (a = 1) AND b = 2".
  out = u"DELETE " + t.Span(from, ref.end);
  const std::u16string given = Trimmed(condition);
  if (!old.empty() || !given.empty()) out += u" " + WhereClause(old, given);
  return 1;
}

int AddWhereCondition(std::u16string_view sql, std::u16string_view condition, std::u16string& out) {
  out = std::u16string(sql);
  const std::u16string given = Trimmed(condition);
  if (given.empty()) return 0;
  SqlTokens t(sql);
  if (!t.Ok()) return 0;
  const size_t from = t.Find(u"FROM");
  // The WHERE goes where the old one stood, else after the table list:
  // before GROUP BY, HAVING, ORDER BY or a set operation.
  size_t where = from == std::u16string::npos ? std::u16string::npos : t.Find(u"WHERE", from);
  std::u16string old;
  // The stretch of the source that gives way to the new clause: the old WHERE with its condition,
  // or an empty stretch at the place of insertion.
  size_t cutFrom, cutTo;
  if (where != std::u16string::npos) {
    const size_t after = t.NextClause(where + 1);
    old = t.Span(where + 1, after);
    cutFrom = t.Start(where);
    cutTo = t.Start(after);
  } else {
    // Without FROM the search begins at token 1, since a SELECT at token 0 is itself a clause
    // keyword and the WHERE would land in front of it.
    const size_t after = from == std::u16string::npos ? t.NextClause(1) : t.NextClause(from + 1);
    cutFrom = cutTo = t.Start(after);
  }
  std::u16string before = std::u16string(sql.substr(0, cutFrom));
  while (!before.empty() && (IsBlank(before.back()) || before.back() == u'\r' || before.back() == u'\n')) before.pop_back();
  std::u16string rest = Trimmed(sql.substr(cutTo));
  // A closing semicolon is part of `rest`: "SELECT * FROM t;" with "b = 2" gives "SELECT * FROM t
  // WHERE b = 2 ;".
  out = before + u" " + WhereClause(old, given);
  if (!rest.empty()) out += u" " + rest;
  return 1;
}

int SetOrderBy(std::u16string_view sql, const std::vector<std::u16string>& items, bool& changed, std::u16string& out,
               const QualifyField& qualify) {
  out = std::u16string(sql);
  if (items.empty() || sql.empty()) return 0;
  SqlTokens t(sql);
  if (!t.Ok()) return 0;
  std::u16string text(sql);
  size_t order = std::u16string::npos;
  for (size_t i = 0; !t.IsEnd(i); ++i) {
    size_t length = 0;
    if (t.IsClause(i, &length) && length == 2 && t.Is(i, u"ORDER")) {
      order = i;
      break;
    }
  }
  // `changed` is written only from here on; the answers of 0 above leave it as the caller set it.
  changed = true;
  if (order != std::u16string::npos) {
    // The present items: name or dotted name, optional direction, by ",".
    std::vector<std::u16string> present;
    size_t i = order + 2;
    for (;;) {
      const size_t start = i;
      if (t.At(i).kind != Token::kName && t.At(i).kind != Token::kQuoted && t.At(i).kind != Token::kNumber) break;
      ++i;
      while (t.Is(i, u".") && !t.IsEnd(i + 1)) i += 2;
      if (IsDirection(t.At(i).upper)) ++i;
      present.push_back(Squeezed(t.Span(start, i)));
      if (!t.Is(i, u",")) break;
      ++i;
    }
    bool same = present.size() == items.size();
    // The order of the items counts, and so does a direction written out: "name" against "name
    // ASC" is a change.
    for (size_t k = 0; same && k < items.size(); ++k) same = present[k] == Squeezed(items[k]);
    if (same) {
      changed = false;
      return 1;
    }
    // What could not be read as a plain item, such as the parentheses of a function call, goes
    // with the old clause up to the next clause keyword.
    const size_t end = t.IsEnd(i) || t.IsClause(i) ? i : t.NextClause(i);
    std::u16string before = text.substr(0, t.Start(order));
    while (!before.empty() && IsBlank(before.back())) before.pop_back();
    const std::u16string after = Trimmed(text.substr(t.Start(end)));
    text = before + (after.empty() ? u"" : u" " + after);
  }
  std::u16string clause;
  for (const std::u16string& item : items) {
    std::u16string field = Trimmed(item), direction;
    // Only a last word that is a direction is split off: "name desc" gives name and DESC, while
    // "order date" stays one field.
    const size_t blank = field.find_last_of(u' ');
    if (blank != std::u16string::npos && IsDirection(UpperText(field.substr(blank + 1)))) {
      direction = UpperText(field.substr(blank + 1));
      field = Trimmed(field.substr(0, blank));
    }
    // The callback sees the statement as built so far: for the second of the items "a" and "b c"
    // the text ends in " ORDER BY a,".
    if (qualify && !SqlNameQuote(field).empty())
      field = qualify(field, text + u" ORDER BY " + clause + (clause.empty() ? u"" : u","));
    if (!clause.empty()) clause += u",";
    clause += field;
    if (!direction.empty()) clause += u" " + direction;
  }
  while (!text.empty() && IsBlank(text.back())) text.pop_back();
  out = text + u" ORDER BY " + clause;
  // The whole statement, not only the new clause, loses its line breaks.
  std::replace_if(out.begin(), out.end(), [](char16_t c) { return c == u'\r' || c == u'\n'; }, u' ');
  return 1;
}

}  // namespace vorn::data
