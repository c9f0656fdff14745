/*
 * Rewrites local SQL into text SQLite can prepare and supplies the functions the rewritten calls
 * end up in. Tokenize cuts the text, and Rewrite copies the tokens out, handing five call forms to
 * RewriteCall. RewriteCall splits the arguments with Parts and sends them back through Rewrite by
 * way of Written, so nested calls are rewritten too. At run time Extract, Cast and ChangeCase read
 * the code page and date reader from the DialectContext that RegisterDialectFunctions attached to
 * the connection. A statement that uses vxe_extract or vxe_cast can therefore be prepared only on
 * a connection where they are registered.
 */
#include "vxe/sql_dialect.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>

#include "host/langdriver/langdriver.h"
#include "vxe/sql_types.h"
#include "vxe/value_coding.h"

namespace vorn::vxe {
namespace {

// ---- the text as tokens ----

struct Token {
  // Comments count as kSpace, so NextSolid steps over them, and a keyword inside a comment or
  // quotes is never taken for one. A kOther token is a single byte, such as a parenthesis, a comma
  // or an operator.
  enum Kind { kSpace, kWord, kLiteral, kQuoted, kOther } kind;
  std::string text;
};

// Bytes from 0x80 up count as letters, which keeps a name with accented or multi-byte characters
// in one token. Digits count too, so a plain number is a kWord; TypeOf relies on that when it
// reads sizes.
bool WordCharacter(unsigned char c) { return std::isalnum(c) || c == '_' || c == '$' || c >= 0x80; }

// Joined in order, the tokens give the text back byte for byte, which lets Rewrite copy whatever
// it does not know. Each pass takes at least one byte, so the loop ends.
std::vector<Token> Tokenize(const std::string& text) {
  std::vector<Token> tokens;
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    size_t j = i + 1;
    Token::Kind kind = Token::kOther;
    if (std::isspace(c)) {
      while (j < text.size() && std::isspace(static_cast<unsigned char>(text[j]))) ++j;
      kind = Token::kSpace;
    } else if (c == '-' && j < text.size() && text[j] == '-') {
      while (j < text.size() && text[j] != '\n') ++j;
      kind = Token::kSpace;
    } else if (c == '/' && j < text.size() && text[j] == '*') {
      const size_t end = text.find("*/", j + 1);
      j = end == std::string::npos ? text.size() : end + 2;
      kind = Token::kSpace;
    } else if (c == '\'' || c == '"' || c == '`' || c == '[') {
      const char close = c == '[' ? ']' : static_cast<char>(c);
      // A doubled quote stands for itself inside the text.
      for (;; ++j) {
        if (j >= text.size()) break;
        if (text[j] == close) {
          // A bracketed name has no doubled form, so its first ] ends it. With the other quotes,
          // 'it''s' stays one token: at the second quote the next byte is a quote too, and both
          // are passed. A quote that is never closed takes the rest of the text.
          if (close != ']' && j + 1 < text.size() && text[j + 1] == close) {
            ++j;
            continue;
          }
          ++j;
          break;
        }
      }
      kind = c == '\'' ? Token::kLiteral : Token::kQuoted;
    } else if (WordCharacter(c)) {
      while (j < text.size() && WordCharacter(static_cast<unsigned char>(text[j]))) ++j;
      kind = Token::kWord;
    }
    tokens.push_back({kind, text.substr(i, j - i)});
    i = j;
  }
  return tokens;
}

// Works byte by byte, which is enough for keywords, type names and the logical words of CAST. The
// SQL function UPPER goes through ChangeCase instead.
std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

bool IsWord(const Token& t, const char* word) { return t.kind == Token::kWord && Upper(t.text) == word; }
// Only kOther tokens match, so a parenthesis inside a literal or a quoted name does not disturb
// the depth counts.
bool IsChar(const Token& t, char c) { return t.kind == Token::kOther && t.text.size() == 1 && t.text[0] == c; }

// Gives `end` when nothing but blanks is left, so a caller has to compare the result with its end
// before reading that token.
size_t NextSolid(const std::vector<Token>& tokens, size_t i, size_t end) {
  while (i < end && tokens[i].kind == Token::kSpace) ++i;
  return i;
}

// The ")" that closes the "(" at `open`, or npos.
size_t Closing(const std::vector<Token>& tokens, size_t open, size_t end) {
  // The depth becomes 1 at `open` itself, so the first return to 0 is its partner. Without a
  // partner inside the range, the callers leave the call as it was written.
  int depth = 0;
  for (size_t i = open; i < end; ++i) {
    if (IsChar(tokens[i], '(')) ++depth;
    if (IsChar(tokens[i], ')') && --depth == 0) return i;
  }
  return std::string::npos;
}

// A range of tokens and the keyword that opened it ("" for the first).
struct Part {
  std::string keyword;
  size_t begin, end;
};
// The range cut at the keywords outside parentheses.
std::vector<Part> Parts(const std::vector<Token>& tokens, size_t begin, size_t end,
                        std::initializer_list<const char*> keywords) {
  // The first part spans the whole range and is shortened at the first keyword, so there is always
  // at least one part and p[0] can be read before the count is checked. `name FROM 2 FOR 3` gives
  // name under no keyword, 2 under FROM and 3 under FOR.
  std::vector<Part> parts{{"", begin, end}};
  int depth = 0;
  for (size_t i = begin; i < end; ++i) {
    if (IsChar(tokens[i], '(')) ++depth;
    if (IsChar(tokens[i], ')')) --depth;
    // A keyword deeper down belongs to an inner call: for the outer call of CAST(CAST(x AS INT) AS
    // CHAR(5)) only the second AS makes a cut.
    if (depth != 0 || tokens[i].kind != Token::kWord) continue;
    const std::string word = Upper(tokens[i].text);
    for (const char* k : keywords) {
      if (word != k) continue;
      parts.back().end = i;
      parts.push_back({word, i + 1, end});
    }
  }
  return parts;
}

bool Blank(const std::vector<Token>& tokens, const Part& p) { return NextSolid(tokens, p.begin, p.end) >= p.end; }

// Declared ahead because the calls go in a circle: Rewrite, RewriteCall, Written, Rewrite.
std::string Rewrite(const std::vector<Token>& tokens, size_t begin, size_t end);

// A part in SQLite's terms, without the blanks around it.
std::string Written(const std::vector<Token>& tokens, const Part& p) {
  size_t begin = p.begin, end = p.end;
  while (begin < end && tokens[begin].kind == Token::kSpace) ++begin;
  while (end > begin && tokens[end - 1].kind == Token::kSpace) --end;
  return Rewrite(tokens, begin, end);
}

// A type of CAST: its words and size part; false when the tokens are none.
bool TypeOf(const std::vector<Token>& tokens, const Part& p, SqlColumnType& type) {
  // The words are joined in capitals with one blank between them, because the type table is
  // compared exactly: "double   precision" has to become DOUBLE PRECISION.
  size_t i = NextSolid(tokens, p.begin, p.end);
  std::string name;
  while (i < p.end && tokens[i].kind == Token::kWord) {
    if (!name.empty()) name += ' ';
    name += Upper(tokens[i].text);
    i = NextSolid(tokens, i + 1, p.end);
  }
  if (!IsSqlTypeName(name)) return false;
  type = SqlColumnType{name};
  if (i < p.end && IsChar(tokens[i], '(')) {
    // `size` points at the number being read. One comma moves it from first to second, and another
    // comma is refused, so NUMERIC(8,2) gives first 8 and second 2. Numbers of at most five
    // characters stay well inside an int.
    int* size = &type.first;
    for (i = NextSolid(tokens, i + 1, p.end); i < p.end && !IsChar(tokens[i], ')'); i = NextSolid(tokens, i + 1, p.end)) {
      if (IsChar(tokens[i], ',') && size == &type.first) {
        size = &type.second;
      } else if (tokens[i].kind == Token::kWord && std::isdigit(static_cast<unsigned char>(tokens[i].text[0])) &&
                 tokens[i].text.size() < 6) {
        *size = std::atoi(tokens[i].text.c_str());
      } else {
        return false;
      }
    }
    if (i >= p.end) return false;
    i = NextSolid(tokens, i + 1, p.end);
  }
  // Tokens left over after the type mean it is not one of ours, and RewriteCall then leaves the
  // CAST to SQLite.
  return i >= p.end;
}

// One call of the dialect's own forms, given its name and the tokens
// between its parentheses; nothing when it is in SQLite's form already.
std::optional<std::string> RewriteCall(const std::string& name, const std::vector<Token>& tokens, size_t begin,
                                       size_t end) {
  if (name == "SUBSTRING") {
    const std::vector<Part> p = Parts(tokens, begin, end, {"FROM", "FOR"});
    // The comma form SUBSTRING(x, 2, 3) yields a single part and is left alone. FOR without FROM,
    // or the two in the other order, is left alone as well.
    if (p.size() < 2 || p[1].keyword != "FROM" || (p.size() == 3 && p[2].keyword != "FOR") || p.size() > 3) return {};
    return "substr(" + Written(tokens, p[0]) + ", " + Written(tokens, p[1]) +
           (p.size() == 3 ? ", " + Written(tokens, p[2]) : "") + ")";
  }
  if (name == "POSITION") {
    const std::vector<Part> p = Parts(tokens, begin, end, {"IN"});
    if (p.size() != 2) return {};
    // The operands change places: POSITION('b' IN name) becomes instr(name, 'b').
    return "instr(" + Written(tokens, p[1]) + ", " + Written(tokens, p[0]) + ")";
  }
  if (name == "EXTRACT") {
    const std::vector<Part> p = Parts(tokens, begin, end, {"FROM"});
    const size_t at = NextSolid(tokens, p[0].begin, p[0].end);
    // What stands before FROM must be exactly one word.
    if (p.size() != 2 || at >= p[0].end || tokens[at].kind != Token::kWord || !Blank(tokens, {"", at + 1, p[0].end}))
      return {};
    // A word token cannot contain a quote, so the part's name can stand between quotes as it is.
    // The name is not checked here: EXTRACT(WEEK FROM d) passes, and Extract refuses it when it
    // meets a value that is not null.
    return "vxe_extract('" + Upper(tokens[at].text) + "', " + Written(tokens, p[1]) + ")";
  }
  if (name == "TRIM") {
    const std::vector<Part> p = Parts(tokens, begin, end, {"FROM"});
    if (p.size() != 2) return {};
    Part characters = p[0];
    std::string function = "trim";
    const size_t at = NextSolid(tokens, characters.begin, characters.end);
    // The side word is optional, and so are the characters after it. TRIM(LEADING '0' FROM code)
    // becomes ltrim(code, '0'), and TRIM(BOTH FROM x) becomes trim(x), which removes blanks.
    if (at < characters.end && (IsWord(tokens[at], "LEADING") || IsWord(tokens[at], "TRAILING") || IsWord(tokens[at], "BOTH"))) {
      const std::string side = Upper(tokens[at].text);
      function = side == "LEADING" ? "ltrim" : side == "TRAILING" ? "rtrim" : "trim";
      characters.begin = at + 1;
    }
    return function + "(" + Written(tokens, p[1]) +
           (Blank(tokens, characters) ? "" : ", " + Written(tokens, characters)) + ")";
  }
  if (name == "CAST") {
    const std::vector<Part> p = Parts(tokens, begin, end, {"AS"});
    SqlColumnType type;
    if (p.size() != 2 || !TypeOf(tokens, p[1], type)) return {};
    // The type travels as three plain arguments, which Cast puts together again: CAST(x AS
    // NUMERIC(8,2)) becomes vxe_cast(x, 'NUMERIC', 8, 2).
    return "vxe_cast(" + Written(tokens, p[0]) + ", '" + type.name + "', " + std::to_string(type.first) + ", " +
           std::to_string(type.second) + ")";
  }
  return {};
}

std::string Rewrite(const std::vector<Token>& tokens, size_t begin, size_t end) {
  std::string out;
  for (size_t i = begin; i < end; ++i) {
    const Token& t = tokens[i];
    if (t.kind == Token::kWord) {
      const std::string name = Upper(t.text);
      const size_t open = NextSolid(tokens, i + 1, end);
      if ((name == "SUBSTRING" || name == "POSITION" || name == "EXTRACT" || name == "TRIM" || name == "CAST") &&
          open < end && IsChar(tokens[open], '(')) {
        const size_t close = Closing(tokens, open, end);
        if (close != std::string::npos) {
          // When RewriteCall gives nothing, only the name is copied and the loop walks on into the
          // parentheses, so a dialect call inside SUBSTRING(x, 1, 2) is still found. After a
          // rewritten call the index jumps to its closing parenthesis, as the arguments have been
          // written already.
          if (std::optional<std::string> call = RewriteCall(name, tokens, open + 1, close)) {
            out += *call;
            i = close;
            continue;
          }
        }
      }
    }
    out += t.text;
  }
  return out;
}

// The answer types of the outermost SELECT's columns that are a CAST as a whole.
void CastColumnTypes(const std::vector<Token>& tokens, std::vector<std::string>& types) {
  types.clear();
  size_t i = NextSolid(tokens, 0, tokens.size());
  // A statement that does not begin with SELECT, such as one that starts with WITH, leaves the
  // list empty.
  if (i >= tokens.size() || !IsWord(tokens[i], "SELECT")) return;
  i = NextSolid(tokens, i + 1, tokens.size());
  if (i < tokens.size() && (IsWord(tokens[i], "DISTINCT") || IsWord(tokens[i], "ALL"))) ++i;
  size_t end = i;
  for (int depth = 0; end < tokens.size(); ++end) {
    if (IsChar(tokens[end], '(')) ++depth;
    if (IsChar(tokens[end], ')')) --depth;
    // Only words outside parentheses end the list, so the FROM in EXTRACT(YEAR FROM d) or in a
    // subquery does not.
    if (depth == 0 && (IsWord(tokens[end], "FROM") || IsWord(tokens[end], "UNION") || IsWord(tokens[end], "EXCEPT") ||
                       IsWord(tokens[end], "INTERSECT")))
      break;
  }
  std::vector<std::string> found;
  size_t item = i;
  for (int depth = 0; i <= end; ++i) {
    if (i < end && IsChar(tokens[i], '(')) ++depth;
    if (i < end && IsChar(tokens[i], ')')) --depth;
    // The position `end` acts as a last comma and closes the final column; the tests for i < end
    // keep it from being read as a token. Commas inside a call do not separate columns.
    if (i < end && (depth != 0 || !IsChar(tokens[i], ','))) continue;
    // One column from `item` to `i`.
    std::string type;
    size_t at = NextSolid(tokens, item, i), last = i;
    while (last > item && tokens[last - 1].kind == Token::kSpace) --last;
    // COUNT(*) does not stop here, since its last token is the closing parenthesis.
    if (last > item && IsChar(tokens[last - 1], '*')) return;  // a table's columns: how many is not known here
    if (at < i && IsWord(tokens[at], "CAST")) {
      const size_t open = NextSolid(tokens, at + 1, i);
      const size_t close = open < i && IsChar(tokens[open], '(') ? Closing(tokens, open, i) : std::string::npos;
      if (close != std::string::npos) {
        // Only an alias may follow.
        size_t rest = NextSolid(tokens, close + 1, i);
        if (rest < i && IsWord(tokens[rest], "AS")) rest = NextSolid(tokens, rest + 1, i);
        if (rest < i && (tokens[rest].kind == Token::kWord || tokens[rest].kind == Token::kQuoted ||
                         tokens[rest].kind == Token::kLiteral))
          rest = NextSolid(tokens, rest + 1, i);
        const std::vector<Part> p = Parts(tokens, open + 1, close, {"AS"});
        SqlColumnType cast;
        // The type counts only if nothing but an alias followed the CAST. In CAST(a AS INTEGER) +
        // 1 the plus sign is left over and the column gets an empty entry, which keeps the entries
        // in step with the columns.
        if (rest >= i && p.size() == 2 && TypeOf(tokens, p[1], cast)) type = AnswerDeclarationOf(cast);
      }
    }
    found.push_back(type);
    item = i + 1;
  }
  types = std::move(found);
}

// ---- the functions ----

const DialectContext& ContextOf(sqlite3_context* call) {
  return *static_cast<const DialectContext*>(sqlite3_user_data(call));
}

std::string TextOf(sqlite3_value* value) {
  const unsigned char* text = sqlite3_value_text(value);
  // The length is asked after the text because sqlite3_value_text may convert the value, and the
  // count has to be that of the converted form.
  return std::string(text ? reinterpret_cast<const char*>(text) : "", static_cast<size_t>(sqlite3_value_bytes(value)));
}

void Refuse(sqlite3_context* call, const std::string& message) {
  sqlite3_result_error(call, message.c_str(), static_cast<int>(message.size()));
}

// UPPER and LOWER over every letter of the statement's set.
template <char16_t (*Change)(char16_t)>
void ChangeCase(sqlite3_context* call, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(call);
  std::string text = TextOf(argv[0]);
  const uint32_t codePage = ContextOf(call).codePage;
  if (!codePage) {
    for (char& c : text) c = static_cast<char>(Change(static_cast<unsigned char>(c)));
  } else if (!text.empty()) {
    // The buffer starts with one UTF-16 unit for each byte and is then cut to the number of units
    // the conversion returned.
    std::u16string wide(text.size(), u'\0');
    bool lost = false;
    wide.resize(HostMultiByteToWide(codePage, text.data(), text.size(), wide.data(), wide.size(), &lost));
    // Units are changed one for one, so a letter whose other case would need two letters cannot
    // grow here.
    for (char16_t& c : wide) c = Change(c);
    std::string out(wide.size() * 2 + 2, '\0');
    out.resize(HostWideToMultiByte(codePage, wide.data(), wide.size(), out.data(), out.size(), &lost));
    text = std::move(out);
  }
  // SQLITE_TRANSIENT makes SQLite copy the bytes before the call returns; `text` is gone after
  // that.
  sqlite3_result_text(call, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

std::string DateText(EngineDate date) {
  uint16_t month = 0, day = 0;
  int16_t year = 0;
  DateDecode(date, month, day, year);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", year, month, day);
  return text;
}

// The time of day after the date of a time stamp text, or of a text that
// is a time alone: hours, minutes, seconds; false when there is none.
bool TimeOfText(const std::string& text, int& hour, int& minute, double& second) {
  const size_t blank = text.find_first_of(" T", text.find_first_not_of(' '));
  const char* start = blank == std::string::npos ? text.c_str() : text.c_str() + blank + 1;
  int h = 0, m = 0;
  double sec = 0;
  // Seconds may be missing and are then 0. A date alone fails: from 2024-03-05 the scan takes
  // 2024, stops at the dash and has one value instead of two.
  if (std::sscanf(start, "%d:%d:%lf", &h, &m, &sec) < 2) return false;
  if (h < 0 || h > 23 || m < 0 || m > 59 || sec < 0 || sec >= 60) return false;
  // The results are written only after every test has passed, so after false the caller's own
  // starting values still stand. Extract and Cast count on that for a date without a time.
  hour = h, minute = m, second = sec;
  return true;
}

// EXTRACT(part FROM value): a date's or a time stamp's part.
void Extract(sqlite3_context* call, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[1]) == SQLITE_NULL) return sqlite3_result_null(call);
  const std::string part = TextOf(argv[0]);
  const std::string text = TextOf(argv[1]);
  EngineDate date;
  int hour = 0, minute = 0;
  double second = 0;
  const bool dated = ContextOf(call).dateOfText(text.data(), text.size(), date);
  const bool timed = TimeOfText(text, hour, minute, second);
  uint16_t month = 0, day = 0;
  int16_t year = 0;
  if (dated) DateDecode(date, month, day, year);
  if ((part == "YEAR" || part == "MONTH" || part == "DAY") && !dated) return Refuse(call, "EXTRACT: not a date: '" + text + "'");
  // A date with no time counts as midnight, so its HOUR is 0 rather than an error. A time alone is
  // enough for these three parts.
  if ((part == "HOUR" || part == "MINUTE" || part == "SECOND") && !dated && !timed)
    return Refuse(call, "EXTRACT: not a time: '" + text + "'");
  if (part == "YEAR") return sqlite3_result_int(call, year);
  if (part == "MONTH") return sqlite3_result_int(call, month);
  if (part == "DAY") return sqlite3_result_int(call, day);
  if (part == "HOUR") return sqlite3_result_int(call, hour);
  if (part == "MINUTE") return sqlite3_result_int(call, minute);
  if (part == "SECOND") {
    // Whole seconds come back as an integer and others as a real: 30 for 10:20:30, 30.5 for
    // 10:20:30.5.
    if (second == std::floor(second)) return sqlite3_result_int(call, static_cast<int>(second));
    return sqlite3_result_double(call, second);
  }
  Refuse(call, "EXTRACT: no part " + part);
}

// A value as a number, as SQLite reads a number in a text; false for a
// text that is none.
bool NumberOf(sqlite3_value* value, double& number, bool& whole) {
  // Asking for the numeric type can convert the value in place, so it is done on a copy and the
  // argument keeps its own type. A text such as '12abc' stays text and gives false.
  sqlite3_value* copy = sqlite3_value_dup(value);
  if (!copy) return false;
  const int kind = sqlite3_value_numeric_type(copy);
  number = sqlite3_value_double(copy);
  whole = kind == SQLITE_INTEGER;
  sqlite3_value_free(copy);
  return kind == SQLITE_INTEGER || kind == SQLITE_FLOAT;
}

void ResultNumber(sqlite3_context* call, double number, bool whole) {
  // Below this bound a double still holds each whole number exactly, so the integer loses nothing.
  // Larger values stay real.
  if (whole && std::fabs(number) < 9e15) return sqlite3_result_int64(call, static_cast<sqlite3_int64>(number));
  sqlite3_result_double(call, number);
}

// CAST(value AS type[(first[, second])]).
void Cast(sqlite3_context* call, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(call);
  SqlColumnType type{TextOf(argv[1]), sqlite3_value_int(argv[2]), sqlite3_value_int(argv[3])};
  const std::string text = TextOf(argv[0]);
  const bool isText = sqlite3_value_type(argv[0]) == SQLITE_TEXT;
  double number = 0;
  bool whole = false;
  switch (SqlValueKindOf(type.name)) {
    case SqlValueKind::kText: {
      std::string out = text;
      while (!out.empty() && out.back() == ' ') out.pop_back();
      // Trailing blanks go first and the width is applied to what is left, so blanks at the end do
      // not use it up.
      if (type.first >= 0 && out.size() > static_cast<size_t>(type.first)) out.resize(static_cast<size_t>(type.first));
      return sqlite3_result_text(call, out.data(), static_cast<int>(out.size()), SQLITE_TRANSIENT);
    }
    case SqlValueKind::kExact: {
      if (!NumberOf(argv[0], number, whole)) return Refuse(call, "CAST: not a number: '" + text + "'");
      const int places = type.second >= 0 ? type.second : 0;
      if (type.first >= 0) {
        const double scale = std::pow(10.0, places);
        number = std::round(number * scale) / scale;
        // The size is tested after rounding. For NUMERIC(5,2) the limit is 10^3: 123.456 gives
        // 123.46, while 999.996 rounds to 1000 and is refused. Written as a negation, the test
        // also refuses a value that is not a number at all.
        if (!(std::fabs(number) < std::pow(10.0, type.first - places)))
          return Refuse(call, "CAST: " + text + " does not fit " + type.Text());
        whole = places == 0;
      }
      return ResultNumber(call, number, whole);
    }
    case SqlValueKind::kWhole: {
      if (!NumberOf(argv[0], number, whole)) return Refuse(call, "CAST: not a number: '" + text + "'");
      // The fraction is dropped towards zero before the range test, so 2.9 gives 2, -2.9 gives -2,
      // and 32767.5 still fits SMALLINT.
      number = std::trunc(number);
      const double most = type.name == "SMALLINT" ? 32767 : 2147483647;
      if (number > most || number < -most - 1) return Refuse(call, "CAST: " + text + " does not fit " + type.Text());
      return sqlite3_result_int64(call, static_cast<sqlite3_int64>(number));
    }
    case SqlValueKind::kReal:
      if (!NumberOf(argv[0], number, whole)) return Refuse(call, "CAST: not a number: '" + text + "'");
      return sqlite3_result_double(call, number);
    case SqlValueKind::kLogical: {
      // Numbers are tried first, so the text '0' is false and '2' is true; only then are the words
      // compared, in either case.
      if (NumberOf(argv[0], number, whole)) return sqlite3_result_int(call, number != 0 ? 1 : 0);
      const std::string word = Upper(text);
      if (word == "T" || word == "TRUE" || word == "Y" || word == "YES") return sqlite3_result_int(call, 1);
      if (word == "F" || word == "FALSE" || word == "N" || word == "NO") return sqlite3_result_int(call, 0);
      return Refuse(call, "CAST: not a logical value: '" + text + "'");
    }
    case SqlValueKind::kDate: case SqlValueKind::kTimeStamp: {
      EngineDate date;
      if (!isText || !ContextOf(call).dateOfText(text.data(), text.size(), date))
        return Refuse(call, "CAST: not a date: '" + text + "'");
      std::string out = DateText(date);
      int hour = 0, minute = 0;
      double second = 0;
      if (SqlValueKindOf(type.name) == SqlValueKind::kTimeStamp) {
        // The result is not looked at on purpose: without a time in the text the three values stay
        // 0 and the stamp reads 00:00:00. Fractions of a second are cut off, not rounded.
        TimeOfText(text, hour, minute, second);
        char time[32];
        std::snprintf(time, sizeof time, " %02d:%02d:%02d", hour, minute, static_cast<int>(second));
        out += time;
      }
      return sqlite3_result_text(call, out.data(), static_cast<int>(out.size()), SQLITE_TRANSIENT);
    }
    case SqlValueKind::kTime: {
      int hour = 0, minute = 0;
      double second = 0;
      if (!isText || !TimeOfText(text, hour, minute, second)) return Refuse(call, "CAST: not a time: '" + text + "'");
      char out[16];
      std::snprintf(out, sizeof out, "%02d:%02d:%02d", hour, minute, static_cast<int>(second));
      return sqlite3_result_text(call, out, -1, SQLITE_TRANSIENT);
    }
    default: {
      const void* bytes = sqlite3_value_blob(argv[0]);
      int size = sqlite3_value_bytes(argv[0]);
      // A size shortens the bytes but never pads them.
      if (type.first >= 0) size = std::min(size, type.first);
      return sqlite3_result_blob(call, bytes, size, SQLITE_TRANSIENT);
    }
  }
}

}  // namespace

std::string RewriteDialect(const std::string& text, std::vector<std::string>* columnTypes) {
  const std::vector<Token> tokens = Tokenize(text);
  // The types have to be read from the tokens as they were typed, since Rewrite turns CAST into
  // vxe_cast.
  if (columnTypes) CastColumnTypes(tokens, *columnTypes);
  return Rewrite(tokens, 0, tokens.size());
}

bool RegisterDialectFunctions(sqlite3* connection, const DialectContext* context) {
  void* data = const_cast<DialectContext*>(context);
  // SQLITE_DETERMINISTIC promises SQLite equal results for equal arguments, so the code page and
  // date reader in the context must not change while a statement is running.
  constexpr int kFlags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
  // On this connection upper and lower replace SQLite's functions of the same names and argument
  // count. Registration stops at the first failure, and those already made stay in place.
  return sqlite3_create_function_v2(connection, "upper", 1, kFlags, data, ChangeCase<HostCharUpper>, nullptr, nullptr,
                                    nullptr) == SQLITE_OK &&
         sqlite3_create_function_v2(connection, "lower", 1, kFlags, data, ChangeCase<HostCharLower>, nullptr, nullptr,
                                    nullptr) == SQLITE_OK &&
         sqlite3_create_function_v2(connection, "vxe_extract", 2, kFlags, data, Extract, nullptr, nullptr, nullptr) ==
             SQLITE_OK &&
         sqlite3_create_function_v2(connection, "vxe_cast", 4, kFlags, data, Cast, nullptr, nullptr, nullptr) ==
             SQLITE_OK;
}

}  // namespace vorn::vxe
