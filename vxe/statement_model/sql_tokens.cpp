/*
 * Splits statement text into tokens in one left-to-right pass and answers whether a word belongs
 * to the form or starts a clause. Spaces and comments produce no token, and each token records the
 * range it came from. Plain names and symbols also carry the spelling that Token::Is compares, so
 * callers need not care about case or about which form of an operator was written. The two word
 * lookups expect a word already in capitals, such as a plain name's upper. Nothing is kept between
 * calls.
 */
#include "vxe/statement_model/sql_tokens.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <iterator>
#include <string_view>

namespace vorn::vxe::sqlmodel {
namespace {

constexpr int kMaxNesting = 200;

// The words of the form, sorted for the search.
constexpr std::string_view kFormWords[] = {
    "ALL",     "AND",   "AS",     "ASC",    "BETWEEN", "BY",      "CASE",  "CROSS", "DESC",
    "DISTINCT", "ELSE", "END",    "ESCAPE", "EXCEPT",  "EXISTS",  "FROM",  "FULL",  "GROUP",
    "HAVING",  "IN",    "INNER",  "INTERSECT", "IS",   "JOIN",    "LEFT",  "LIKE",  "LIMIT",
    "NATURAL", "NOT",   "NULL",   "OFFSET", "ON",      "OR",      "ORDER", "OUTER", "RIGHT",
    "SELECT",  "THEN",  "UNION",  "USING",  "WHEN",    "WHERE"};
// Must stay in byte order, as IsClauseWord finds words by binary search and a misplaced one could
// be missed.
constexpr std::string_view kClauseWords[] = {"EXCEPT", "FROM",   "GROUP",  "HAVING", "INTERSECT", "LIMIT",
                                                           "OFFSET", "ORDER",  "SELECT", "UNION",  "WHERE"};

// Bytes from 0x80 up count as letters, so a multi-byte character stays inside one name. The
// parameter is unsigned because the cctype functions are undefined for negative values.
bool NameStart(unsigned char c) { return std::isalpha(c) || c == '_' || c >= 0x80; }
bool NamePart(unsigned char c) { return std::isalnum(c) || c == '_' || c == '$' || c == '#' || c >= 0x80; }

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

bool IsFormWord(const std::string& upper) {
  return std::binary_search(std::begin(kFormWords), std::end(kFormWords), std::string_view(upper));
}
bool IsClauseWord(const std::string& upper) {
  return std::binary_search(std::begin(kClauseWords), std::end(kClauseWords), std::string_view(upper));
}

// On failure tokens still holds what was read before the fault; on success why is left untouched.
bool Tokenize(const std::string& text, std::vector<Token>& tokens, std::string& why) {
  tokens.clear();
  int depth = 0;
  size_t i = 0;
  const size_t n = text.size();
  while (i < n) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (std::isspace(c)) {
      ++i;
      continue;
    }
    // Tested before the symbols, so 5--3 yields only the number 5. The newline is left for the
    // space branch.
    if (c == '-' && i + 1 < n && text[i + 1] == '-') {  // a comment to the line's end
      while (i < n && text[i] != '\n') ++i;
      continue;
    }
    if (c == '/' && i + 1 < n && text[i + 1] == '*') {
      const size_t end = text.find("*/", i + 2);
      if (end == std::string::npos) {
        why = "unterminated comment";
        return false;
      }
      i = end + 2;
      continue;
    }
    Token t;
    t.at = i;
    if (NameStart(c)) {
      size_t j = i;
      while (j < n && NamePart(static_cast<unsigned char>(text[j]))) ++j;
      t.kind = TokenKind::kName;
      t.text = text.substr(i, j - i);
      t.upper = Upper(t.text);
      i = j;
    } else if (c == '"' || c == '\'') {
      const char quote = static_cast<char>(c);
      std::string inner;
      size_t j = i + 1;
      bool closed = false;
      while (j < n) {
        if (text[j] == quote) {
          // A doubled quote stands for one: "a""b" becomes the name a"b.
          if (j + 1 < n && text[j + 1] == quote) {
            inner += quote;
            j += 2;
            continue;
          }
          closed = true;
          ++j;
          break;
        }
        inner += text[j++];
      }
      if (!closed) {
        why = quote == '"' ? "unterminated quoted name" : "unterminated string";
        return false;
      }
      // Neither kind sets upper, so Is never takes "FROM" in quotes for the keyword. A string
      // keeps its source spelling, doubled quotes included.
      if (quote == '"') {
        t.kind = TokenKind::kQuotedName;
        t.text = inner;
      } else {
        t.kind = TokenKind::kString;
        t.text = text.substr(i, j - i);
      }
      i = j;
    } else if (std::isdigit(c) || (c == '.' && i + 1 < n && std::isdigit(static_cast<unsigned char>(text[i + 1])))) {
      size_t j = i;
      while (j < n && (std::isdigit(static_cast<unsigned char>(text[j])) || text[j] == '.')) ++j;
      if (j < n && (text[j] == 'e' || text[j] == 'E')) {
        // The exponent is taken only when a digit follows: 1e+5 is one number, while 1em gives 1
        // and then the name em.
        size_t k = j + 1;
        if (k < n && (text[k] == '+' || text[k] == '-')) ++k;
        if (k < n && std::isdigit(static_cast<unsigned char>(text[k]))) {
          j = k;
          while (j < n && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
        }
      }
      t.kind = TokenKind::kNumber;
      t.text = text.substr(i, j - i);
      t.upper = t.text;
      i = j;
    } else {
      static const char* const kPairs[] = {"<>", "!=", "<=", ">=", "||", "=="};
      t.kind = TokenKind::kSymbol;
      for (const char* p : kPairs)
        if (text.compare(i, 2, p) == 0) t.text = p;
      if (t.text.empty()) {
        // strchr also finds the terminating zero, hence the separate test for a zero byte.
        if (!std::strchr("(),.*+-/=<>;%?:|&~^", c) || c == 0) {
          why = std::string("unexpected character '") + static_cast<char>(c) + "'";
          return false;
        }
        t.text = std::string(1, static_cast<char>(c));
      }
      if (t.text == "!=") t.text = "<>";
      if (t.text == "==") t.text = "=";
      t.upper = t.text;
      // The step follows the source length, not the stored text: == is stored as = yet takes two
      // characters.
      i += t.text.size() == 2 || text.compare(i, 2, "!=") == 0 || text.compare(i, 2, "==") == 0 ? 2 : 1;
      // The 200th open level passes and the 201st fails; (a)(b) only reaches depth 1.
      if (t.text == "(" && ++depth > kMaxNesting) {
        why = "parentheses nested too deeply";
        return false;
      }
      if (t.text == ")") --depth;
    }
    t.end = i;
    tokens.push_back(std::move(t));
  }
  return true;
}

}  // namespace vorn::vxe::sqlmodel
