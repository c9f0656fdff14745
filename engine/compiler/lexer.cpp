/*
 * Cuts source text into an array of token records and replaces "&" macro references by variable
 * texts. Run looks at the next character, hands it to the matching branch, and stops when Emit
 * reports that it wrote the end record. Records point into the source text instead of copying it,
 * so that text must outlive them. WritePieces breaks a text with macro references into records,
 * both during lexing and later for a single record. The counters and marks live in one shared
 * LexerState that each run resets only in part, so callers read them before the next run.
 * ExpandMacros works on plain characters, before lexing.
 */
#include "engine/compiler/lexer.h"

#include <new>
#include <string>

#include "engine/compiler/name_table.h"
#include "engine/interp/errors.h"
#include "engine/interp/value.h"
#include "platform/char_services.h"

namespace vorn {
namespace {

LexerState lexerState;
// Cuts the names that ExpandMacros looks up; the tokens themselves keep their full length.
int maxIdentifierLength = 32;

// Succeeds only for a name bound to a variable that holds a character value. A null of character
// type succeeds with an empty text, so its reference vanishes, while a number or an unknown name
// leaves the reference as written.
bool VariableText(uint16_t nameId, const char16_t*, size_t* restUsed, std::u16string* out) {
  *restUsed = 0;
  const NameEntry* entry = NameTableEntry(nameId);
  if (!entry || !entry->variable) return false;
  const VarType& v = *entry->variable;
  const uint32_t f = v.Flags();
  if ((f & kFlagCharacter) == 0 || (f & kFlagValue) == 0) return false;
  if (f & kFlagNullKind) {
    out->clear();
  } else {
    out->assign(v.Text() ? v.Text() : u"", v.Text() ? v.Len() : 0);
  }
  return true;
}

// "~" may open a name but not continue it: "~a~b" gives the two names "~a" and "~b".
bool IsNameStart(char16_t c) { return IsAlphaChar(c) || c == u'_' || c == u'~'; }
bool IsNameChar(char16_t c) { return IsAlnumChar(c) || c == u'_'; }
bool IsHexDigit(char16_t c) {
  return IsAsciiDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}
// The end of the text counts as a blank, so the last token of a line is marked as followed by
// space.
bool BlankOrEnd(char16_t c) { return c == u' ' || c == 0; }

// The order is fixed: a character's index is added to kTokNotEq to get its token code, so "#" at
// index 0 is not-equal itself. A new character needs the matching place among the codes and a
// change to the length 14 in the search.
constexpr char16_t kOneCharOperators[] = u"#$=+,()@^[]\\|;";

// Macro piece codes for a delimiter: the reference code (add the dotted step
// for the form with a closing "."), the dotted step and the code of the first
// text piece.
struct PieceCodes {
  int reference;
  int dottedStep;
  int firstText;
};
PieceCodes CodesFor(char16_t delimiter) {
  switch (delimiter) {
    case 0:
    case u' ': return {kTokMacro, 1, kTokStr};
    case u':': return {kTokMacroColon, 1, kTokStrC};
    case u'\'': return {kTokMacroApostrophe, 3, kTokStrA};
    case u'"': return {kTokMacroQuote, 3, kTokStrQ};
    default: return {kTokMacroOther, 3, kTokStr};
  }
}

// A macro reference starts at p ("&" followed by a letter, "_", "~", or ":"
// where colons are allowed).
bool StartsReference(const char16_t* p, const char16_t* end, bool colonAllowed) {
  // An "&" as the last character before `end` is plain text.
  if (p + 1 >= end || p[0] != u'&') return false;
  return IsNameStart(p[1]) || (colonAllowed && p[1] == u':');
}

// One lexing run: the cursor, the output and the per-call state.
class Lexer {
 public:
  Lexer(const char16_t* text, TokenRecord* out, unsigned flags)
      : p_(text), out_(out), flags_(flags) {}

  void Run();
  const char16_t* Position() const { return p_; }
  TokenRecord* Output() const { return out_; }

  // Writes pieces of [begin, end) as SplitTokenMacros does; `next` is where
  // the source continues after the pieces (for spaceAfter of the last one).
  // Returns true when a record with code 878 was written.
  bool WritePieces(const char16_t* begin, const char16_t* end, char16_t delimiter, bool unclosed,
                   const char16_t* next);

 private:
  // Writes one record; the spaceAfter mark looks at the character at `next`.
  // Returns true when the record written has code 878 (the end, or the array
  // is full).
  bool Emit(int code, const char16_t* text, size_t length, const char16_t* next, uint8_t width = 0,
            uint8_t decimals = 0, uint8_t isFunction = 0, bool glued = false);
  void MarkPreviousSpaced() {
    if (prev_) prev_->spaceAfter = 1;
  }
  bool LexName();
  bool LexRestOfLine(const char16_t* keyword, size_t length, int code);
  bool LexNumber();
  bool LexDot();
  bool LexString(char16_t delimiter);
  bool LexBraces();
  bool LexComment(const char16_t* start, int keptCode);
  bool LexOpenMacro();
  const char16_t* EndOfText() const {
    const char16_t* e = p_;
    while (*e) ++e;
    return e;
  }

  const char16_t* p_;
  TokenRecord* out_;
  // Later characters still change this record: "(" turns an identifier into a function name, and a
  // comma or comment marks it as spaced.
  TokenRecord* prev_ = nullptr;
  unsigned flags_;
  // True until a record is written; it decides whether "*", "!", NOTE, HELP and their like act as
  // statement words.
  bool first_ = false;
  // Set by "[" and cleared by "]". In between, a "]" also ends a string or brace text that is
  // still open, and backslash escapes are off.
  bool bracketMode_ = false;
};

bool Lexer::Emit(int code, const char16_t* text, size_t length, const char16_t* next, uint8_t width,
                 uint8_t decimals, uint8_t isFunction, bool glued) {
  LexerState& st = lexerState;
  ++st.tokenCount;
  // The record that reaches the limit turns into the end record: with maxTokens 10, nine tokens
  // fit and the tenth closes the list. Losing a real token this way sets tokensDropped; a true end
  // in that place loses nothing.
  if (st.tokenCount >= st.maxTokens) {
    if (code != kTokEol) st.tokensDropped = true;
    code = kTokEol;
  }
  // A text over the length limit is cut and closes the token list as well.
  if (length > kMaxTokenLength) {
    code = kTokEol;
    length = kMaxTokenLength;
  }
  st.code = code;
  TokenRecord& r = *out_++;
  r.text = text;
  r.code = static_cast<uint32_t>(code);
  r.length = static_cast<uint32_t>(length);
  r.width = width;
  r.decimals = decimals;
  r.spaceAfter = glued ? 0 : (BlankOrEnd(*next) ? 1 : 0);
  r.isFunction = isFunction;
  prev_ = &r;
  first_ = false;
  return code == kTokEol;
}

void Lexer::Run() {
  lexerState.tokenCount = 0;
  lexerState.tokensDropped = false;
  lexerState.code = kTokUnknown;
  first_ = (flags_ & kLexStatementStart) != 0;
  bool done = false;
  while (!done) {
    while (*p_ == u' ') ++p_;
    const char16_t* s = p_;
    const char16_t c = *s;
    // At the end of the text there is no second character to read, so 0 stands in for it.
    const char16_t c1 = c ? s[1] : 0;
    const bool firstWordRules = first_;

    if (IsNameStart(c)) {
      done = LexName();
    } else if (c == u'0' && (c1 == u'x' || c1 == u'X')) {
      p_ = s + 2;
      while (IsHexDigit(*p_)) ++p_;
      const size_t n = p_ - s;
      // The width counts the prefix, so 0x1F has width 4; 127 is the cap.
      done = Emit(kTokHexNum, s, n, p_, static_cast<uint8_t>(n > 127 ? 127 : n));
    } else if (c == u'0' && c1 >= u'0' && c1 <= u'7') {
      // Stops at the first digit that is not octal: "0178" gives 017 and then the number 8. "09"
      // does not come here at all and is read as decimal.
      p_ = s + 1;
      while (*p_ >= u'0' && *p_ <= u'7') ++p_;
      const size_t n = p_ - s;
      done = Emit(kTokOctNum, s, n, p_, static_cast<uint8_t>(n > 127 ? 127 : n));
    } else if (IsAsciiDigit(c) || (c == u'.' && IsAsciiDigit(c1))) {
      done = LexNumber();
    } else if (c == 0) {
      done = Emit(kTokEol, s, 0, s);
    } else if (const char16_t* op = c ? std::char_traits<char16_t>::find(kOneCharOperators, 14, c)
                                      : nullptr) {
      int code = kTokNotEq + static_cast<int>(op - kOneCharOperators);
      p_ = s + 1;
      if (c == u'=' && (c1 == u'=' || c1 == u'>' || c1 == u'<')) {
        code = c1 == u'=' ? kTokEqEq : (c1 == u'>' ? kTokGreaterEq : kTokLessEq);
        ++p_;
      } else if (c == u'+' && (c1 == u'=' || c1 == u'+')) {
        code = c1 == u'=' ? kTokPlusEq : kTokPlusPlus;
        ++p_;
      } else if (c == u',' || c == u';') {
        // Makes "a,b" and "a ,b" look alike to code that tests for a blank after the token.
        MarkPreviousSpaced();
      } else if (c == u'(') {
        // Blanks before the "(" make no difference, and a keyword keeps its own code.
        if (prev_ && prev_->code == kTokId) prev_->code = kTokUdf;
      } else if (c == u'[') {
        bracketMode_ = true;
      } else if (c == u']') {
        bracketMode_ = false;
      }
      done = Emit(code, s, p_ - s, p_);
    } else if (c == u'!') {
      p_ = s + 1;
      done = firstWordRules ? LexRestOfLine(s, 1, kTokRun) : Emit(kTokArText, s, 1, p_);
    } else if (c == u'%') {
      p_ = s + (c1 == u'=' ? 2 : 1);
      done = Emit(c1 == u'=' ? kTokPercentEq : kTokPercent, s, p_ - s, p_);
    } else if (c == u'*') {
      // "*" opens a comment only as the first token; later "**" is the power operator and shares
      // its code with "^".
      if (first_) {
        done = LexComment(s, kTokLineComment);
      } else {
        const int code = c1 == u'*' ? kTokCaret : (c1 == u'=' ? kTokStarEq : kTokStar);
        p_ = s + (code == kTokStar ? 1 : 2);
        done = Emit(code, s, p_ - s, p_);
      }
    } else if (c == u'-') {
      const int code = c1 == u'-'   ? kTokMinusMinus
                       : c1 == u'=' ? kTokMinusEq
                       : c1 == u'>' ? kTokArrow
                                    : kTokMinus;
      p_ = s + (code == kTokMinus ? 1 : 2);
      done = Emit(code, s, p_ - s, p_);
    } else if (c == u'&') {
      if ((flags_ & kLexSplitMacros) && (IsNameStart(c1) || c1 == u':')) {
        done = LexOpenMacro();
      } else if (c1 == u'&') {
        MarkPreviousSpaced();
        done = LexComment(s, kTokLineComment);
      } else {
        p_ = s + 1;
        done = Emit(kTokArText, s, 1, p_);
      }
    } else if (c == u'.') {
      done = LexDot();
    } else if (c == u'/') {
      if (c1 == u'/') {
        MarkPreviousSpaced();
        done = LexComment(s, kTokLineComment);
      } else if (c1 == u'*') {
        MarkPreviousSpaced();
        const char16_t* q = s + 2;
        while (*q && !(q[0] == u'*' && q[1] == u'/')) ++q;
        // A closed comment writes no record unless comments are kept, so first_ stays set and the
        // word after it still counts as the first of the statement. An unclosed one takes the rest
        // of the text as kTokOpenComment.
        if (*q) {
          p_ = q + 2;
          if (flags_ & kLexKeepComments) done = Emit(kTokBlockComment, s, p_ - s, p_);
        } else {
          p_ = q;
          done = Emit(kTokOpenComment, s, p_ - s, p_);
        }
      } else {
        p_ = s + (c1 == u'=' ? 2 : 1);
        done = Emit(c1 == u'=' ? kTokSlashEq : kTokSlash, s, p_ - s, p_);
      }
    } else if (c == u':') {
      if (c1 == u':' || c1 == u'=') {
        p_ = s + 2;
        done = Emit(c1 == u':' ? kTokScope : kTokAssign, s, 2, p_);
      } else if (c1 == 0 ||
                 (prev_ && (prev_->code == kTokId || prev_->code < kTokEol) && !prev_->spaceAfter)) {
        p_ = s + 1;
        done = Emit(kTokColon, s, 1, p_);
      } else {
        done = LexString(u':');
      }
    } else if (c == u'\'' || c == u'"') {
      done = LexString(c);
    } else if (c == u'<') {
      const int code = c1 == u'>' ? kTokNotEq : (c1 == u'=' ? kTokLessEq : kTokLess);
      p_ = s + (code == kTokLess ? 1 : 2);
      done = Emit(code, s, p_ - s, p_);
    } else if (c == u'>') {
      p_ = s + (c1 == u'=' ? 2 : 1);
      done = Emit(c1 == u'=' ? kTokGreaterEq : kTokGreater, s, p_ - s, p_);
    } else if (c == u'?') {
      int n = 1;
      while (n < 3 && s[n] == u'?') ++n;
      p_ = s + n;
      done = Emit(kTokQuestion + n - 1, s, n, p_);
    } else if (c == u'{') {
      done = LexBraces();
    } else {
      // An unknown character becomes a one-character record instead of an error, which leaves the
      // complaint to whoever reads the tokens.
      p_ = s + 1;
      done = Emit(kTokArText, s, 1, p_);
    }
  }
}

// A comment to the end of the line: the end of the tokens, or with comment
// keeping a kept marker, after which lexing goes on (and meets the end).
bool Lexer::LexComment(const char16_t* start, int keptCode) {
  p_ = EndOfText();
  if (flags_ & kLexKeepComments) return Emit(keptCode, start, p_ - start, p_);
  return Emit(kTokEol, start, p_ - start, p_);
}

bool Lexer::LexName() {
  const char16_t* s = p_;
  const char16_t* q = s + 1;
  while (IsNameChar(*q)) ++q;
  p_ = q;
  const size_t n = q - s;
  int code = kTokId;
  // The buffer limits the keyword search to 15 characters; a longer name is an identifier without
  // a lookup.
  if (n <= 15) {
    char16_t word[16];
    for (size_t i = 0; i < n; ++i) word[i] = CharToUpper(s[i]);
    lexerState.wordLength = static_cast<int>(n);
    const int k = KeywordLookup(word, static_cast<int>(n), kAttrContextMask);
    if (k >= 0) code = k;
  }
  const uint8_t isFunction =
      (code < kKeywordCount && (TokenTable[code].attribute & kAttrFunction)) ? 1 : 0;
  if (first_ && (code == kTokFind || code == kTokHelp || code == kTokRun)) {
    // "RUN(" without a blank is a function call, "RUN (" is the command that takes the rest of the
    // line.
    if (code == kTokRun && *q == u'(') return Emit(code, s, n, q, 0, 0, 1);
    return LexRestOfLine(s, n, code);
  }
  if (first_ && code == kTokNote) return LexComment(s, kTokLineComment);
  return Emit(code, s, n, q, 0, 0, isFunction);
}

// FIND, HELP, RUN and "!" at the start of a statement: the rest of the line
// is text and macro pieces.
bool Lexer::LexRestOfLine(const char16_t* keyword, size_t length, int code) {
  if (Emit(code, keyword, length, keyword + length)) return true;
  while (*p_ == u' ') ++p_;
  // With nothing after the word, Run meets the terminator next and writes the end record itself.
  if (*p_ == 0) return false;
  const char16_t* end = EndOfText();
  const char16_t* begin = p_;
  p_ = end;
  return WritePieces(begin, end, 0, false, end);
}

// Reads digits, point and exponent, and works out the display width and decimals without computing
// the value. A point belongs to the number if a digit, an "e" or a non-letter follows; before
// another letter, as in "5.AND.6", it is left for LexDot.
bool Lexer::LexNumber() {
  const char16_t* s = p_;
  const char16_t* q = s;
  int integerDigits = 0, point = 0, decimalDigits = 0;
  bool dotOutsideText = false;
  while (IsAsciiDigit(*q)) {
    ++q;
    ++integerDigits;
  }
  if (*q == u'.') {
    const char16_t n = q[1];
    if (IsAsciiDigit(n) || n == u'e' || n == u'E') {
      point = 1;
      ++q;
      while (IsAsciiDigit(*q)) {
        ++q;
        ++decimalDigits;
      }
    } else if (!IsAlphaChar(n)) {
      point = 1;
      ++q;
      // "5." gets width 2 but a text of one character, since the closing point is counted and not
      // stored.
      dotOutsideText = true;
    }
  }
  int code = kTokNum;
  int exponent = 0;
  bool negative = false;
  if (!dotOutsideText && (*q == u'e' || *q == u'E')) {
    code = kTokExpNum;
    ++q;
    if (*q == u'+' || *q == u'-') negative = *q++ == u'-';
    while (IsAsciiDigit(*q)) {
      // Further digits are dropped once the value reaches 100000, which keeps it below a million
      // and clear of integer overflow.
      if (exponent < 100000) exponent = exponent * 10 + (*q - u'0');
      ++q;
    }
  }
  long width, decimals;
  if (code == kTokNum || (!negative && exponent == 0)) {
    width = integerDigits + point + decimalDigits;
    decimals = decimalDigits;
  } else if (negative) {
    width = exponent < integerDigits ? integerDigits + decimalDigits + point : exponent;
    // A negative exponent adds its size to the decimals: 12.5e-1 gets 1 + 1 = 2.
    decimals = decimalDigits + exponent;
  } else if (decimalDigits < exponent) {
    width = integerDigits + exponent;
    // 1.5e3 shifts past its one decimal: width 1 + 3 = 4 and no decimals, as in 1500. 1.25e1 takes
    // the branch below and keeps 2 - 1 = 1 decimal, as in 12.5.
    decimals = 0;
  } else {
    width = integerDigits + point + decimalDigits;
    decimals = decimalDigits - exponent;
  }
  if (width > 127) width = 127;
  if (decimals > 127) decimals = 127;
  p_ = q;
  const size_t length = (q - s) - (dotOutsideText ? 1 : 0);
  return Emit(code, s, length, q, static_cast<uint8_t>(width), static_cast<uint8_t>(decimals));
}

// Tells three uses of a leading "." apart: member names such as ".name", constants and operators
// between dots such as ".T." and ".AND.", and a lone point or "...".
bool Lexer::LexDot() {
  const char16_t* s = p_;
  if (!IsNameStart(s[1])) {
    if (s[1] == u'.' && s[2] == u'.') {
      p_ = s + 3;
      return Emit(kTokEllipsis, s, 3, p_);
    }
    p_ = s + 1;
    return Emit(kTokArText, s, 1, p_);
  }
  const char16_t* w = s + 1;
  const char16_t* q = w + 1;
  while (IsNameChar(*q)) ++q;
  const size_t n = q - w;
  auto memberReference = [&] {
    // The record keeps the leading dot, hence n + 1 characters; a dot after the name stays for the
    // next token.
    p_ = q;
    return Emit(kTokDotId, s, n + 1, q);
  };
  if (*q != u'.' || n > 3) return memberReference();
  if (n == 1) {
    // ".t.x" is a chain of members, while ".t." with no name behind it is the constant.
    if (IsNameStart(q[1])) return memberReference();
    const char16_t u = CharToUpper(*w);
    int code = -1;
    if (u == u'F' || u == u'N') code = kTokFalse;
    if (u == u'T' || u == u'Y') code = kTokTrue;
    if (code < 0) return memberReference();
    p_ = q + 1;
    return Emit(code, w, 1, p_);
  }
  // The lookup includes both dots, and three letters at most come here, so five of the six
  // characters are used. The record's text then leaves the dots out.
  char16_t word[6];
  word[0] = u'.';
  for (size_t i = 0; i < n; ++i) word[i + 1] = CharToUpper(w[i]);
  word[n + 1] = u'.';
  lexerState.wordLength = static_cast<int>(n + 2);
  int code = KeywordLookup(word, static_cast<int>(n + 2), kAttrClause);
  if (code < 0) return memberReference();
  // ".AND." and AND end in one code, so the parser has a single case for both.
  if (code == kTokAndDotted) code = kTokAnd;
  if (code == kTokOrDotted) code = kTokOr;
  if (code == kTokNotDotted) code = kTokNot;
  p_ = q + 1;
  const uint8_t isFunction = (TokenTable[code].attribute & kAttrFunction) ? 1 : 0;
  return Emit(code, w, n, p_, 0, 0, isFunction);
}

// The record holds the text without its delimiters. If a macro is found and splitting is on,
// WritePieces writes several records in place of one.
bool Lexer::LexString(char16_t delimiter) {
  const char16_t* s = p_;
  const bool escapes = (flags_ & kLexEscapes) && !bracketMode_;
  auto findClose = [&](const char16_t* from, unsigned* escapeCount) {
    const char16_t* q = from;
    while (*q && *q != delimiter && !(bracketMode_ && *q == u']')) {
      if (escapes && *q == u'\\' && q[1]) {
        ++*escapeCount;
        q += 2;
      } else {
        ++q;
      }
    }
    return q;
  };
  unsigned escapeCount = 0;
  const char16_t* q = findClose(s + 1, &escapeCount);
  // Without a closing delimiter only the opening one becomes a record, and lexing goes on right
  // behind it.
  if (*q == 0) {
    p_ = s + 1;
    return Emit(delimiter == u':' ? kTokColon : kTokArStr, s, 1, p_);
  }
  const char16_t* textEnd = q;
  p_ = *q == delimiter ? q + 1 : q;  // a "]" that closes the text stays for the next token
  // A doubled colon does not end the text: ":a::b:" is one token with the text "a::b", both inner
  // colons kept.
  if (delimiter == u':' && !(flags_ & kLexEscapes)) {
    while (p_ == textEnd + 1 && *p_ == u':') {
      unsigned ignored = 0;
      const char16_t* second = findClose(p_ + 1, &ignored);
      if (*second != u':') break;
      textEnd = second;
      p_ = second + 1;
    }
  }
  const char16_t* text = s + 1;
  if (flags_ & kLexSplitMacros) {
    for (const char16_t* r = text; r < textEnd; ++r) {
      if (StartsReference(r, textEnd, delimiter != u':')) {
        return WritePieces(text, textEnd, delimiter, false, p_);
      }
    }
  }
  int code = delimiter == u'\'' ? kTokStrA : (delimiter == u'"' ? kTokStrQ : kTokStrC);
  uint8_t width = 0, decimals = 0;
  // With both flags set, double quotes enclose a name instead of a string.
  if ((flags_ & kLexQuotedNames) && (flags_ & kLexEscapes) && delimiter == u'"') {
    code = kTokId;
  } else if (escapeCount) {
    code = kTokEscStr;
    // The number of escapes is stored in two byte fields, low byte in width and high byte in
    // decimals: 300 becomes 44 and 1 (256 + 44).
    if (escapeCount > 0xFFFF) escapeCount = 0xFFFF;
    width = static_cast<uint8_t>(escapeCount & 0xFF);
    decimals = static_cast<uint8_t>(escapeCount >> 8);
  }
  return Emit(code, text, textEnd - text, p_, width, decimals);
}

// Takes the whole brace text as one token for CompileBraceLiteral to lex again. Nested braces are
// counted, and closed quotes are skipped, so the "}" inside {'}'} does not end it; a quote that
// has no partner is an ordinary character.
bool Lexer::LexBraces() {
  const char16_t* s = p_;
  const char16_t* q = s + 1;
  int depth = 1;
  while (*q && !(bracketMode_ && *q == u']')) {
    const char16_t c = *q;
    if (c == u'\'' || c == u'"' || c == u'[') {
      const char16_t close = c == u'[' ? u']' : c;
      const char16_t* r = q + 1;
      while (*r && *r != close && !(bracketMode_ && *r == u']')) ++r;
      if (*r == close) {
        q = r + 1;
        continue;
      }
    } else if (c == u'{') {
      ++depth;
    } else if (c == u'}' && --depth == 0) {
      p_ = q + 1;
      return Emit(kTokBraces, s + 1, q - s - 1, p_);
    }
    ++q;
  }
  // No matching "}" was found, so the "{" stands alone as a stray character.
  p_ = s + 1;
  return Emit(kTokArText, s, 1, p_);
}

// "&" with a name in open text: the reference and the name characters glued
// to it become pieces; a blank or any other character ends them.
bool Lexer::LexOpenMacro() {
  // In "&a.b&c+1" the run is "&a.b&c", written as the dotted reference "a.", the text "b" and the
  // reference "c"; "+" ends it.
  const char16_t* s = p_;
  const char16_t* q = s;
  for (;;) {
    if (StartsReference(q, q + 2, true)) {
      if (q[1] == u':') {
        const char16_t* r = q + 2;
        while (*r && *r != u':') ++r;
        q = *r ? r + 1 : r;
      } else {
        q += 2;
        while (IsNameChar(*q)) ++q;
      }
      if (*q == u'.') ++q;
    } else if (IsNameChar(*q)) {
      while (IsNameChar(*q)) ++q;
    } else {
      break;
    }
  }
  p_ = q;
  return WritePieces(s, q, u' ', false, q);
}

bool Lexer::WritePieces(const char16_t* begin, const char16_t* end, char16_t delimiter,
                        bool unclosed, const char16_t* next) {
  const PieceCodes codes = CodesFor(delimiter);
  const bool delimited = delimiter != 0 && delimiter != u' ';
  const bool colonAllowed = delimiter != u':';
  const char16_t* q = begin;
  // A glued piece (all but the last inside a delimited text) is not followed
  // by a blank as far as the compiler is concerned.
  auto piece = [&](int code, const char16_t* text, size_t length, const char16_t* after) {
    const bool last = after >= end;
    const char16_t* probe = last ? next : after;
    return Emit(code, text, length, probe, 0, 0, 0, delimited && !last);
  };
  // The first text piece of a quoted text keeps the string's kind (an empty
  // one too, for quotes, so that the compiler sees where the string starts).
  if (delimiter == u'\'' || delimiter == u'"' || delimiter == u':' || unclosed) {
    const char16_t* t = q;
    while (t < end && !StartsReference(t, end, colonAllowed)) ++t;
    // "&a" in double quotes starts with an empty piece of the string's kind, then the reference. A
    // colon text that opens with a reference gets no such empty piece.
    if (t > q || delimiter != u':' || unclosed) {
      if (piece(unclosed ? kTokArStr : codes.firstText, q, t - q, t)) return true;
    }
    q = t;
  }
  while (q < end) {
    if (StartsReference(q, end, colonAllowed)) {
      // Nothing in the lexer sets this back to false; whoever needs the answer for one text clears
      // it before lexing.
      lexerState.macroReferences = true;
      const char16_t* name = q + 1;
      const char16_t* r;
      int code = codes.reference;
      if (*name == u':') {
        r = name + 1;
        while (r < end && *r != u':') ++r;
        // "&:" without its closing colon is no reference: the rest goes out as one kTokArStr
        // record and the split ends.
        if (r >= end) {
          if (piece(kTokArStr, name, end - name, end)) return true;
          return false;
        }
        ++r;
      } else {
        r = name + 1;
        while (r < end && IsNameChar(*r)) ++r;
      }
      // A dot right behind the name belongs to the reference and selects its dotted code: "x&a.y"
      // in quotes gives "x", "a." and "y".
      if (r < end && *r == u'.') {
        ++r;
        code += codes.dottedStep;
      }
      if (piece(code, name, r - name, r)) return true;
      q = r;
    } else {
      const char16_t* t = q;
      while (t < end && !StartsReference(t, end, colonAllowed)) ++t;
      if (piece(kTokStr, q, t - q, t)) return true;
      q = t;
    }
  }
  return false;
}

}  // namespace

LexerState& TheLexerState() { return lexerState; }
int& MaxIdentifierLength() { return maxIdentifierLength; }

// Moves both of the caller's pointers past what was read and written. Error 55 for dropped tokens
// comes after that, and kLexMayTruncate suppresses it.
void LexToken(const char16_t*& text, TokenRecord*& tokens, unsigned flags) {
  Lexer lexer(text, tokens, flags);
  lexer.Run();
  text = lexer.Position();
  tokens = lexer.Output();
  if (lexerState.tokensDropped && !(flags & kLexMayTruncate)) RaiseError(55);
}

void LexToken(char16_t*& text, TokenRecord*& tokens, unsigned flags) {
  // Expansion rewrites the buffer in place and may lengthen it, so with this flag the buffer must
  // hold 4096 characters including the terminator.
  if (flags & kLexExpandMacros) ExpandMacros(text, 4096);
  const char16_t* p = text;
  LexToken(p, tokens, flags);
  text += p - text;
}

namespace {

TokenRecord* SplitRange(TokenRecord* record, const char16_t* begin, const char16_t* end,
                        char16_t delimiter) {
  const char16_t* next = end;
  bool unclosed = false;
  // A record whose text begins with its own opening quote has no closing
  // one (the lexer strips the delimiters of closed texts).
  if ((delimiter == u'\'' || delimiter == u'"') && begin < end && *begin == delimiter) {
    unclosed = true;
  }
  // Only the output position matters here, as WritePieces gets its range directly. The pieces
  // overwrite the given record and the ones after it, so the caller must have moved anything it
  // still needs.
  Lexer lexer(end, record, 0);
  lexer.WritePieces(begin, end, delimiter, unclosed, next);
  return lexer.Output();
}

}  // namespace

TokenRecord* SplitTokenMacros(TokenRecord* record, char16_t delimiter) {
  const char16_t* begin = record->text;
  return SplitRange(record, begin, begin + record->length, delimiter);
}

TokenRecord* SplitTokenMacrosAfterFirst(TokenRecord* record, char16_t delimiter) {
  // Leaves out the first character of the text; an empty text stays empty.
  const char16_t* begin = record->text + (record->length ? 1 : 0);
  return SplitRange(record, begin, record->text + record->length, delimiter);
}

// Builds the expanded text aside and copies it back over the input. Inserted values are not
// scanned again, so an "&" inside a variable's text stays as it is.
void ExpandMacros(char16_t* text, size_t limit) {
  const char16_t* scan = text;
  while (*scan && *scan != u'&') ++scan;
  if (*scan == 0) return;
  std::u16string out;
  try {
    size_t n = 0;
    while (text[n]) ++n;
    out.reserve(n + 4097);
  } catch (const std::bad_alloc&) {
    RaiseError(107);
    return;
  }
  bool full = false;
  auto append = [&](const char16_t* s, size_t n) {
    if (full) return;
    // One place is kept for the terminator: a limit of 4096 allows 4095 characters.
    if (out.size() + n >= limit) {
      full = true;
      RaiseError(55);
      return;
    }
    out.append(s, n);
  };
  const char16_t* p = text;
  std::u16string value;
  while (*p && !full) {
    if (p[0] != u'&' || !(IsNameStart(p[1]) || p[1] == u':')) {
      const char16_t* q = p + 1;
      while (*q && *q != u'&') ++q;
      append(p, q - p);
      p = q;
      continue;
    }
    const char16_t* nameStart;
    const char16_t* nameEnd;
    const char16_t* after;
    if (p[1] == u':') {
      nameStart = p + 2;
      nameEnd = nameStart;
      while (*nameEnd && *nameEnd != u':') ++nameEnd;
      if (*nameEnd == 0) {  // no closing colon: not a reference
        append(p, 1);
        ++p;
        continue;
      }
      after = nameEnd + 1;
    } else {
      nameStart = p + 1;
      nameEnd = nameStart + 1;
      while (IsNameChar(*nameEnd)) ++nameEnd;
      after = nameEnd;
    }
    size_t nameLength = nameEnd - nameStart;
    // A name over the limit is looked up by its first characters, at least one, but the reference
    // still covers the whole name as written.
    const size_t cut = static_cast<size_t>(maxIdentifierLength > 0 ? maxIdentifierLength : 1);
    if (nameLength > cut) nameLength = cut;
    std::u16string name(nameStart, nameLength);
    StrUpperN(name.data(), name.size());
    const int id = NameTableFind(name.c_str());
    size_t restUsed = 0;
    value.clear();
    if (id >= 0 && VariableText(static_cast<uint16_t>(id), after, &restUsed, &value)) {
      append(value.data(), value.size());
      after += restUsed;
      // The dot that ends a name is used up only when the value was put in: with n holding "abc",
      // "&n.x" becomes "abcx". Without such a variable the text stays "&n.x".
      if (*after == u'.') ++after;
    } else {
      append(p, after - p);
    }
    p = after;
  }
  std::char_traits<char16_t>::copy(text, out.data(), out.size());
  text[out.size()] = 0;
}

}  // namespace vorn
