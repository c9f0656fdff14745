// The tokens of the SELECT form the query model reads: names (plain or in
// double quotes), string literals, numbers and symbols, each with where it
// starts; and the words of the form, which names are quoted to avoid.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace vorn::vxe::sqlmodel {

enum class TokenKind { kName, kQuotedName, kString, kNumber, kSymbol };
struct Token {
  TokenKind kind = TokenKind::kSymbol;
  std::string text;   // a quoted name without its quotes; a string with its quotes
  std::string upper;  // a plain name or symbol in capitals
  size_t at = 0, end = 0;  // where it lies in the text
  bool Is(const char* word) const { return (kind == TokenKind::kName || kind == TokenKind::kSymbol) && upper == word; }
  bool IsName() const { return kind == TokenKind::kName || kind == TokenKind::kQuotedName; }
};

// Splits `text`; false with `why` for an unterminated literal or name, a
// character no token starts with, or parentheses nested deeper than 200.
bool Tokenize(const std::string& text, std::vector<Token>& tokens, std::string& why);
// A word of the form (SELECT, FROM, AND, ...): written in capitals, quoted
// when it is a name.
bool IsFormWord(const std::string& upper);
// A word that starts a clause of a statement (SELECT, FROM, WHERE, GROUP,
// HAVING, ORDER, UNION, ...): a free expression holding one outside
// parentheses would reach past its place.
bool IsClauseWord(const std::string& upper);

}  // namespace vorn::vxe::sqlmodel
