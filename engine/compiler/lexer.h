// The lexer: one logical line of Qel text becomes an array of 16-byte token
// records that point into the line (nothing is copied or interned). Also the
// macro splitting of texts into pieces and the in-place macro expansion of a
// line. Called by the statement and expression compilers, the preprocessor,
// the run-time compile of text and everyone who scans Qel text.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/compiler/token_table.h"

namespace vorn {

// One token. The text is not copied: it points into the lexed line, which
// must outlive the records. Quoted and colon-delimited texts exclude their
// delimiters, macro references their "&".
struct TokenRecord {
  const char16_t* text;   // first character of the token's text
  uint32_t code : 11;     // token code, 0-947
  uint32_t length : 21;   // characters of the text
  uint8_t width;          // numbers: total width (<= 127); escStr: escape count, low byte
  uint8_t decimals;       // numbers: decimal places (<= 127); escStr: escape count, high byte
  uint8_t spaceAfter;     // 1 when a blank or the end follows (and before , ; && /*)
  uint8_t isFunction;     // 1 for a built-in function name (and RUN followed by "(")

  std::u16string_view Text() const { return {text, length}; }
};
static_assert(sizeof(TokenRecord) == 16);
constexpr uint32_t kMaxTokenLength = (1u << 21) - 1;

// Shared by the lexer and the keyword lookup.
struct LexerState {
  int tokenCount = 0;   // records written by the current call
  int wordLength = 0;   // length of the word being looked up
  int maxTokens = 640;  // capacity of the caller's token array, set before each call
  int code = kTokUnknown;
  bool macroReferences = false;  // set by every macro reference; the compiler clears it
  bool tokensDropped = false;    // the array filled up before the end of the text
};
LexerState& TheLexerState();

// Lexer flags.
enum : unsigned {
  kLexStatementStart = 0x01,
  kLexSplitMacros = 0x02,
  kLexExpandMacros = 0x04,  // only with the writable form of LexToken
  kLexCommand = 0x08,       // no effect on lexing
  kLexKeepComments = 0x10,
  kLexEscapes = 0x20,
  kLexQuotedNames = 0x40,   // with kLexEscapes: a double-quoted text is "id"
  kLexMayTruncate = 0x80,   // a full array ends the records instead of raising 55
};

// Lexes from `text` to its terminating 0, appending records at `tokens`; on
// return `text` is after the last character read and `tokens` after the last
// record written, which always has code 878. A text with more tokens than
// `maxTokens` raises error 55 (Line too long) unless kLexMayTruncate is given,
// so that no statement runs with its tail silently cut off.
void LexToken(const char16_t*& text, TokenRecord*& tokens, unsigned flags);
// The same, running ExpandMacros (limit 4096) first when kLexExpandMacros is
// given; the buffer must hold 4096 characters.
void LexToken(char16_t*& text, TokenRecord*& tokens, unsigned flags);

// Re-lexes the text of one record into macro pieces, writing records from
// that record onward; `delimiter` says what the text sat in (0 or a blank for
// open text, ':', '\'', '"' or ']'). Returns the position after the last
// record written.
TokenRecord* SplitTokenMacros(TokenRecord* record, char16_t delimiter = 0);
// The same for the text after the record's first character.
TokenRecord* SplitTokenMacrosAfterFirst(TokenRecord* record, char16_t delimiter = 0);

// Rewrites a zero-terminated text in place (the buffer holds `limit`
// characters), replacing each macro reference by the text of its variable.
// Error 55 when the result would reach the limit, 107 without memory.
void ExpandMacros(char16_t* text, size_t limit);

// The maximum significant identifier length (32 unless a pragma changes it).
int& MaxIdentifierLength();

}  // namespace vorn
