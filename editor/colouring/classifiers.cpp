/*
 * Gives every character of one source line a colour class and works out the state byte with which
 * the next line must start. Lines are therefore handled in order, each fed the state its
 * predecessor returned; painting and end-state callbacks run the same scan, the latter with no
 * class buffer. The program language goes through the compiler's own lexer on a patched copy of
 * the line, while C, SQL and HTML are scanned by hand. HTML keeps nothing from line to line.
 * Whether a program line belongs to a command window comes from a global flag when painting and
 * from a list of marked kernels for end states.
 */
#include "editor/colouring/classifiers.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "editor/kernel/keyword_languages.h"
#include "engine/compiler/lexer.h"

namespace vorn::editor {

namespace {

// The lexer is told this limit, and the token buffer has one entry more; a larger record count is
// rejected after lexing.
constexpr int kLineTokenLimit = 640;

// Writes classes into a line's buffer, never outside it (no buffer: the
// end state is all that is wanted).
struct ClassWriter {
  uint8_t* classes;
  int count;
  // The range is half open: Fill(0, 2, c) sets characters 0 and 1. An empty or reversed range
  // writes nothing.
  void Fill(int from, int to, uint8_t c) const {
    if (classes == nullptr) return;
    from = std::max(from, 0);
    to = std::min(to, count);
    for (int i = from; i < to; ++i) classes[i] = c;
  }
};

bool IsAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool IsDecimal(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsHexDigitChar(char16_t c) { return IsDecimal(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); }
bool IsWordStart(char16_t c) { return IsAsciiLetter(c) || c == u'_'; }
bool IsWordChar(char16_t c) { return IsWordStart(c) || IsDecimal(c); }
char16_t UpperAscii(char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c; }

int LookupWord(LanguageRecord* record, const char16_t* word, int length);

// ---- the programming language ----

// The token buffer and the line copy, reused from line to line; a nested
// call (which painting never makes) gets its own.
struct ProgramScratch {
  std::u16string copy;
  TokenRecord tokens[kLineTokenLimit + 1];
  // Set while a call uses the shared scratch, so that a nested call does not overwrite its copy
  // and tokens.
  bool busy = false;
};
ProgramScratch g_programScratch;

// The directive words, compared over the longer of the word and the entry.
constexpr const char16_t* kDirectiveWords[] = {u"define ", u"dll ",  u"if ",     u"else",    u"endif",   u"line ",
                                               u"undef ",  u"ifdef ", u"ifndef ", u"pragma ", u"include "};

bool IsDirectiveWord(const char16_t* line, int count, int at) {
  int wordLength = 0;
  while (at + wordLength < count && IsWordChar(line[at + wordLength])) ++wordLength;
  for (const char16_t* candidate : kDirectiveWords) {
    int candidateLength = int(std::char_traits<char16_t>::length(candidate));
    // Taking the longer length stops prefixes from matching: "ifdef" against "if " runs over five
    // characters and fails at the third. Entries ending in a blank need that blank after the word,
    // so "define" at the very end of the line is not known, while "else" is.
    int n = std::max(wordLength, candidateLength);
    bool same = true;
    for (int i = 0; i < n && same; ++i) {
      char16_t a = at + i < count ? UpperAscii(line[at + i]) : 0;
      char16_t b = i < candidateLength ? UpperAscii(candidate[i]) : 0;
      same = a == b;
    }
    if (same) return true;
  }
  return false;
}

// Lexes a copy of the line in which the construct left open by the line before is reopened, then
// paints token by token. Positions in the copy equal positions in the line, so characters may be
// replaced there but never inserted or removed.
uint8_t LexProgramLine(ProgramScratch& scratch, uint8_t* classes, int count, const char16_t* chars, uint8_t state,
                       bool commandWindow, LanguageRecord* record) {
  ClassWriter out{classes, count};
  // An empty line passes an open comment on unchanged but ends every other continuation.
  if (count == 0) return (state & (kQelStateOpenComment | kQelStateCommentDefault)) ? state : 0;
  std::u16string& copy = scratch.copy;
  copy.assign(chars, size_t(count));
  for (char16_t& c : copy)
    if (c == u'\t') c = u' ';
  // The padding ends the text for the lexer and lets a look at the character after the last one
  // stay inside the string.
  copy.append(4, u'\0');
  // The class of everything no token repaints. Once it is not the identifier class, only comments
  // are painted over it.
  uint8_t defaultClass = kColourIdentifier;
  int start = 0;
  // The state proposed for the next line; it is returned only when carry is set, otherwise the
  // next line starts at 0.
  uint8_t s = 0;
  bool carry = false;
  bool lowBitsTaken = false;

  if (state & kQelStateOpenComment) {
    copy[0] = u' ';
    if (count < 2) {
      s = kQelStateOpenComment;
      carry = true;
    } else if (chars[0] == u'*' && chars[1] == u'/') {
      out.Fill(0, 2, kColourComment);
      copy[1] = u' ';
      start = 2;
    } else if (count >= 3 && chars[1] == u'*' && chars[2] == u'/') {
      // The comment closes after the third character: all three belong to it.
      out.Fill(0, 3, kColourComment);
      copy[1] = copy[2] = u' ';
      start = 3;
    } else {
      copy[0] = u'/';
      copy[1] = u'*';
    }
    if (state & kQelStateCommentDefault) {
      defaultClass = kColourComment;
      s = state & kQelStateContinuation;
      carry = true;
      lowBitsTaken = true;
    }
  }
  // States 5, 6 and 7 keep the whole line in the directive, error or comment colour. States 1 to 4
  // mean an open "[", "{", double or single quote.
  if (!lowBitsTaken) {
    switch (int low = state & kQelStateContinuation) {
      case 5:
        defaultClass = kColourPreprocessor;
        s = 5;
        break;
      case 6:
        defaultClass = kColourError;
        s = 6;
        break;
      case 7:
        defaultClass = kColourComment;
        s = 7;
        break;
      case 1: case 2: case 3: case 4:
        if (start < count) {
          static constexpr char16_t kOpen[] = u"[{\"'";
          static constexpr char16_t kClose[] = u"]}\"'";
          // A closer in first place ends the string at once. Otherwise the opener replaces the
          // first character: in state 3 the line abc" + x is lexed as "bc" + x, and painting the
          // delimiters too covers the replaced character.
          if (copy[size_t(start)] == kClose[low - 1]) {
            copy[size_t(start)] = u' ';
            out.Fill(start, start + 1, kColourString);
            ++start;
          } else {
            copy[size_t(start)] = kOpen[low - 1];
          }
        }
        break;
      default:
        break;
    }
  }
  // What the line inherited; if it continues again, this wins over the low bits found while
  // scanning.
  const uint8_t takenOver = s;

  unsigned flags = (commandWindow ? kLexCommand : kLexKeepComments) | kLexMayTruncate;
  if (state == 0) flags |= kLexStatementStart;
  LexerState& lexer = TheLexerState();
  // The lexer's state is shared, so it is put back after the call, also when the lexer throws; the
  // restore must stay behind the catch.
  const LexerState saved = lexer;
  lexer.maxTokens = kLineTokenLimit;
  const char16_t* text = copy.c_str();
  TokenRecord* end = scratch.tokens;
  bool lexed = true;
  try {
    LexToken(text, end, flags);
  } catch (...) {
    lexed = false;
  }
  lexer = saved;
  const TokenRecord* tokens = scratch.tokens;
  int records = lexed ? int(end - tokens) : 0;
  // When lexing fails or overruns, the line gets the default class and the next one starts afresh.
  if (records <= 0 || records > kLineTokenLimit + 1) {
    out.Fill(start, count, defaultClass);
    return 0;
  }
  // Token texts point into the copy, so the difference is the column; the clamp keeps records in
  // the padding from reaching past the line.
  auto at = [&](const TokenRecord& r) {
    long p = long(r.text - copy.c_str());
    return int(std::clamp<long>(p, 0, count));
  };
  auto till = [&](const TokenRecord& r) { return int(std::clamp<long>(long(at(r)) + long(r.length), 0, count)); };
  // Ends on the end-of-line token, or on the final record if there is none; the tokens to paint
  // lie before it.
  int last = 0;
  while (last < records - 1 && tokens[last].code != kTokEol) ++last;

  // Nothing but the end token: a line without any token to paint takes the comment colour.
  if (last == 0) {
    out.Fill(start, count, kColourComment);
  } else {
    // The lexer reads "#" as a one-character not-equal operator. Only as the first token of a line
    // in state 0, with no blank after it, does it open a directive; an unknown word makes the line
    // an error.
    if (!commandWindow && state == 0 && records >= 3 && tokens[0].code == kTokNotEq && tokens[0].length == 1 &&
        copy[size_t(at(tokens[0]))] == u'#') {
      int next = at(tokens[0]) + 1;
      if (next < count && copy[size_t(next)] != u' ') {
        bool known = IsDirectiveWord(copy.c_str(), count, next);
        defaultClass = known ? kColourPreprocessor : kColourError;
        s = known ? 5 : 6;
      }
    }
    out.Fill(start, count, defaultClass);
    // Over a directive, error or comment default only comments show. The lower bound at start
    // protects the closer that was painted before lexing.
    auto put = [&](int from, int to, uint8_t c) {
      if (c != defaultClass && (defaultClass == kColourIdentifier || c == kColourComment))
        out.Fill(std::max(from, start), to, c);
    };
    // An open string or bracket runs to the next "//" or the end of the
    // line; a ";" before that end continues it on the next line.
    auto openRun = [&](int t, int from, uint8_t continuation) {
      int u = t + 1;
      while (u < last && tokens[u].code != kTokLineComment) ++u;
      int to = u < last ? at(tokens[u]) : (commandWindow ? at(tokens[last]) : count);
      uint8_t c = kColourError;
      if (!commandWindow) {
        // In x = "abc ; the final semicolon sets carry, so state 3 goes to the next line and the
        // run is a string. Without the semicolon the run is an error and carry is left alone.
        s = continuation;
        const TokenRecord& before = tokens[u - 1];
        if (u - 1 > t && (before.code == kTokSemicolon ||
                          (before.code == kTokOpenComment && EndsWithSemicolon(copy.c_str(), count)))) {
          carry = true;
          c = kColourString;
        }
      }
      put(from, to, c);
      // The caller's loop adds one, so it goes on with the line comment, if there is one.
      return u - 1;
    };
    for (int t = 0; t < last; ++t) {
      const TokenRecord& r = tokens[t];
      int a = at(r), b = till(r);
      switch (r.code) {
        case kTokNum:
        case kTokExpNum:
          // Size decides the colour as well as decimals: a record of width 8 without decimals is
          // an integer, one of width 9 is a float.
          put(a, b, (r.width >= 9 || r.decimals != 0) ? kColourFloat : kColourInteger);
          break;
        case kTokHexNum:
          put(a, b, r.length >= 7 ? kColourFloat : kColourInteger);
          break;
        case kTokOctNum:
          put(a, b, r.length >= 9 ? kColourFloat : kColourInteger);
          break;
        case kTokTrue:
        case kTokFalse:
          // The token covers the word between the dots, so a dot before it widens the range by one
          // on both sides.
          if (a > 0 && copy[size_t(a - 1)] == u'.') put(a - 1, b + 1, kColourString);
          else put(a, b, kColourString);
          break;
        case kTokStrA:
        case kTokStrQ:
        case kTokBraces:
          // The token's text excludes its delimiters, hence one more character on each side.
          put(a - 1, b + 1, kColourString);
          break;
        case kTokArStr: {
          static constexpr char16_t kOpen[] = u"[{\"'";
          const char16_t* found = std::char_traits<char16_t>::find(kOpen, 4, copy[size_t(a)]);
          // The opener's place in the list gives the state: "[" 1, "{" 2, double quote 3, single
          // quote 4; any other character gives 6.
          t = openRun(t, a, found != nullptr ? uint8_t(1 + (found - kOpen)) : 6);
          break;
        }
        // The bracket is matched on the characters, not the tokens: the first "]" closes it, and a
        // "//" before that leaves it open.
        case kTokLBracket: {
          int k = a + 1;
          bool closed = false;
          while (k < count) {
            if (copy[size_t(k)] == u']') {
              closed = true;
              break;
            }
            if (copy[size_t(k)] == u'/' && copy[size_t(k) + 1] == u'/') break;
            ++k;
          }
          if (closed) {
            put(a, k + 1, kColourString);
            while (t + 1 < last && at(tokens[t + 1]) <= k) ++t;
          } else {
            t = openRun(t, a, 1);
          }
          break;
        }
        case kTokArText: {
          // A leading dot is ordinary, and so is "&" when a name follows directly or a string
          // constant's text begins two characters on, past its delimiter.
          bool plain = copy[size_t(a)] == u'.';
          if (!plain && copy[size_t(a)] == u'&' && t + 1 < last) {
            const TokenRecord& n = tokens[t + 1];
            bool name = n.code == kTokId || n.code == kTokUdf || n.code < kTokEol;
            plain = (name && at(n) == a + 1) || (n.code == kTokStrC && at(n) == a + 2);
          }
          if (plain) {
            put(a, b, kColourIdentifier);
          } else if (defaultClass == kColourIdentifier) {
            // Anything else spoils the rest of the line. Changing the default too keeps later
            // tokens from painting over the error, apart from comments.
            out.Fill(a, count, kColourError);
            defaultClass = kColourError;
            s = 6;
          }
          break;
        }
        case kTokLineComment:
          put(a, count, kColourComment);
          // With a semicolon just before the comment the statement goes on in its present state.
          // Otherwise 7 is proposed, which takes effect only if the line's last token is a
          // semicolon; the next line is then comment as well.
          if (t > 0 && tokens[t - 1].code == kTokSemicolon) carry = true;
          else s = 7;
          t = last;
          break;
        case kTokBlockComment:
          put(a, b, kColourComment);
          if (t + 1 == last) {
            int v = t - 1;
            while (v >= 0 && tokens[v].code == kTokBlockComment) --v;
            if (v >= 0 && tokens[v].code == kTokSemicolon) carry = true;
          }
          break;
        case kTokOpenComment:
          put(a, count, kColourComment);
          s = kQelStateOpenComment;
          carry = true;
          t = last;
          break;
        default:
          // A keyword or built-in function name stands out when the
          // language's table holds the word as written.
          put(a, b, r.code < kTokEol && classes != nullptr ? uint8_t(LookupWord(record, r.text, int(r.length)))
                                                           : uint8_t(kColourIdentifier));
          break;
      }
    }
  }
  if (commandWindow) {
    // The text behind the last token counts as comment, and no state leaves a command window line.
    out.Fill(at(tokens[last]), count, kColourComment);
    return 0;
  }
  if (last > 0 && tokens[last - 1].code == kTokSemicolon) carry = true;
  if (!carry) return 0;
  if (takenOver == 0) return s;
  // A directive line that opens a comment passes on both facts: 5 together with the open-comment
  // bit. Other states found on the line, such as an open string, are dropped.
  return uint8_t(takenOver | (s & (kQelStateOpenComment | kQelStateCommentDefault)));
}

// ---- C family and SQL: shared number rules ----

// A number from `i`: the end of its run and its class. Integer suffixes u,
// l, ul, lu and float suffixes f, l belong to it; a letter or digit
// directly after it makes the whole run an error.
int ScanNumber(const char16_t* s, int n, int i, bool cRules, uint8_t* cls) {
  int k = i;
  uint8_t c = kColourInteger;
  bool isFloat = false;
  if (cRules && s[k] == u'0' && k + 1 < n && (s[k + 1] == u'x' || s[k + 1] == u'X')) {
    k += 2;
    if (k < n && IsHexDigitChar(s[k])) {
      while (k < n && IsHexDigitChar(s[k])) ++k;
      c = kColourHex;
    } else {
      c = kColourError;
    }
  } else {
    // A leading zero followed by a digit means octal, so 08 is an error; 08.5 is still a float
    // because that is tested first.
    bool octal = cRules && s[k] == u'0' && k + 1 < n && IsDecimal(s[k + 1]);
    bool badOctal = false;
    while (k < n && IsDecimal(s[k])) {
      if (s[k] == u'8' || s[k] == u'9') badOctal = true;
      ++k;
    }
    if (k < n && s[k] == u'.') {
      isFloat = true;
      ++k;
      while (k < n && IsDecimal(s[k])) ++k;
    }
    if (k < n && (s[k] == u'e' || s[k] == u'E')) {
      int e = k + 1;
      if (e < n && (s[e] == u'+' || s[e] == u'-')) ++e;
      // The exponent counts only with a digit in it. For 1e the scan stops before the "e", and the
      // check at the end turns the run into an error.
      if (e < n && IsDecimal(s[e])) {
        isFloat = true;
        k = e;
        while (k < n && IsDecimal(s[k])) ++k;
      }
    }
    if (isFloat) c = kColourFloat;
    else if (octal) c = badOctal ? kColourError : kColourOctal;
  }
  if (c != kColourError) {
    // Subtracting 32 gives the capital, so both cases of a suffix match.
    auto is = [&](int at, char16_t ch) { return at < n && (s[at] == ch || s[at] == char16_t(ch - 32)); };
    if (isFloat) {
      if (is(k, u'f') || is(k, u'l')) ++k;
    } else if ((is(k, u'u') && is(k + 1, u'l')) || (is(k, u'l') && is(k + 1, u'u'))) {
      k += 2;
    } else if (is(k, u'u') || is(k, u'l')) {
      ++k;
    }
  }
  // This catches 12ab and 1.2.3 as single runs. Without the C rules 0x1F ends up here too, as a 0
  // followed by letters and digits.
  if (k < n && (IsWordChar(s[k]) || s[k] == u'.')) {
    while (k < n && (IsWordChar(s[k]) || s[k] == u'.')) ++k;
    c = kColourError;
  }
  *cls = c;
  return k;
}

// A quoted text from `i` (after its opening quote) to its closing quote; a
// backslash escapes the next character. Answers the end and whether the
// line ended on an escaping backslash.
int ScanQuoted(const char16_t* s, int n, int i, char16_t quote, bool* continues) {
  *continues = false;
  while (i < n) {
    if (s[i] == u'\\') {
      if (i + 1 >= n) {
        *continues = true;
        return n;
      }
      i += 2;
    } else if (s[i] == quote) {
      return i + 1;
    } else {
      ++i;
    }
  }
  return n;
}

// Answers the index after the closing pair, or -1 when the line ends first.
int FindCommentClose(const char16_t* s, int n, int i, char16_t last) {
  for (; i + 1 < n; ++i)
    if (s[i] == u'*' && s[i + 1] == last) return i + 2;
  return -1;
}

int LookupWord(LanguageRecord* record, const char16_t* word, int length) {
  // The lookup takes a 16-bit length, so longer words are not looked up and count as identifiers.
  if (record == nullptr || length > 0x7FFF) return kColourIdentifier;
  return Engine::LookupKeyword(record, word, int16_t(length));
}

// A word (its class from the keyword tables), a number, an operator or an
// error character from `i`; answers the index after it.
int ClassifyPlainToken(const ClassWriter& out, const char16_t* s, int n, int i, bool cRules,
                       std::u16string_view operators, LanguageRecord* record) {
  char16_t c = s[i];
  char16_t next = i + 1 < n ? s[i + 1] : 0;
  // At least one character is consumed whatever it is, which is what brings the callers' loops to
  // an end.
  int k = i + 1;
  uint8_t cls = kColourError;
  if (IsWordStart(c)) {
    while (k < n && IsWordChar(s[k])) ++k;
    cls = uint8_t(LookupWord(record, s + i, k - i));
  } else if (IsDecimal(c) || (c == u'.' && IsDecimal(next))) {
    k = ScanNumber(s, n, i, cRules, &cls);
  } else if (c == u'.' || operators.find(c) != std::u16string_view::npos) {
    cls = kColourOperator;
  }
  out.Fill(i, k, cls);
  return k;
}

bool OnlyBlanksBefore(const char16_t* s, int i) {
  for (int k = 0; k < i; ++k)
    if (s[k] != u' ' && s[k] != u'\t') return false;
  return true;
}

}  // namespace

// The painting callback receives no kernel, so the painter must set this flag to match the window
// before it colours program lines.
bool& ColouringCommandWindow() {
  static bool commandWindow = false;
  return commandWindow;
}

namespace {
std::vector<const EditKernelState*>& CommandWindowKernels() {
  static std::vector<const EditKernelState*> kernels;
  return kernels;
}
}  // namespace

// Marking twice keeps one entry, and unmarking an unlisted kernel does nothing. Kernels are
// compared by address only, so one that goes away has to be unmarked, or a later kernel at the
// same address would count as a command window.
void MarkCommandWindowKernel(const EditKernelState* kernel, bool on) {
  if (kernel == nullptr) return;
  auto& kernels = CommandWindowKernels();
  auto it = std::find(kernels.begin(), kernels.end(), kernel);
  if (on && it == kernels.end()) kernels.push_back(kernel);
  if (!on && it != kernels.end()) kernels.erase(it);
}

bool IsCommandWindowKernel(const EditKernelState* kernel) {
  auto& kernels = CommandWindowKernels();
  return kernel != nullptr && std::find(kernels.begin(), kernels.end(), kernel) != kernels.end();
}

bool IsColouringSeparator(char16_t c) { return c <= 32; }

// Blanks and control characters at the end are skipped; an empty or blank text answers false.
bool EndsWithSemicolon(const char16_t* text, int length) {
  for (int i = length - 1; i >= 0; --i)
    if (!IsColouringSeparator(text[i])) return text[i] == u';';
  return false;
}

uint8_t ClassifyProgramLine(uint8_t* classes, int count, const char16_t* chars, uint8_t state, bool commandWindow,
                            LanguageRecord* record) {
  if (count < 0) count = 0;
  if (g_programScratch.busy) {
    auto own = std::make_unique<ProgramScratch>();
    return LexProgramLine(*own, classes, count, chars, state, commandWindow, record);
  }
  g_programScratch.busy = true;
  uint8_t result = LexProgramLine(g_programScratch, classes, count, chars, state, commandWindow, record);
  g_programScratch.busy = false;
  return result;
}

// States: 0 plain, 1 continued directive, 2 block comment, 3 double-quoted text, 4 single-quoted
// text; a higher value counts as 0. The part inherited from the line before is painted first, then
// the loop goes on behind it.
uint8_t ClassifyCFamilyLine(uint8_t* classes, int n, const char16_t* s, uint8_t state, LanguageRecord* record) {
  ClassWriter out{classes, n < 0 ? 0 : n};
  if (n < 0) n = 0;
  if (state > 4) state = 0;
  int i = 0;
  bool directive = state == 1;
  if (state == 2) {
    int close = FindCommentClose(s, n, 0, u'/');
    if (close < 0) {
      out.Fill(0, n, kColourComment);
      return 2;
    }
    out.Fill(0, close, kColourComment);
    i = close;
  } else if (state == 3 || state == 4) {
    bool continues = false;
    int to = ScanQuoted(s, n, 0, state == 3 ? u'"' : u'\'', &continues);
    out.Fill(0, to, state == 3 ? kColourString : kColourCharacter);
    // Only a backslash at the very end keeps the quote open. A quote that is merely not closed
    // paints to the end of the line, and the next line starts plain.
    if (continues) return state;
    i = to;
  }
  while (i < n) {
    char16_t c = s[i];
    char16_t next = i + 1 < n ? s[i + 1] : 0;
    if (c == u'/' && next == u'/') {
      out.Fill(i, n, kColourComment);
      return 0;
    }
    if (c == u'/' && next == u'*') {
      int close = FindCommentClose(s, n, i + 2, u'/');
      if (close < 0) {
        out.Fill(i, n, kColourComment);
        return 2;
      }
      out.Fill(i, close, kColourComment);
      i = close;
      continue;
    }
    // Within a directive only comments are told apart, so this test stands after theirs and before
    // those for quotes and words.
    if (directive) {
      out.Fill(i, i + 1, kColourPreprocessor);
      ++i;
      continue;
    }
    if (c == u' ' || c == u'\t') {
      out.Fill(i, i + 1, kColourBlank);
      ++i;
    } else if (c == u'#') {
      if (OnlyBlanksBefore(s, i)) {
        directive = true;
        out.Fill(i, i + 1, kColourPreprocessor);
      } else {
        out.Fill(i, i + 1, kColourError);
      }
      ++i;
    } else if (c == u'"' || c == u'\'') {
      bool continues = false;
      int to = ScanQuoted(s, n, i + 1, c, &continues);
      out.Fill(i, to, c == u'"' ? kColourString : kColourCharacter);
      if (continues) return c == u'"' ? 3 : 4;
      i = to;
    } else if (c == u'L' && (next == u'"' || next == u'\'') && (i == 0 || !IsWordChar(s[i - 1]))) {
      bool continues = false;
      int to = ScanQuoted(s, n, i + 2, next, &continues);
      out.Fill(i, to, next == u'"' ? kColourString : kColourCharacter);
      if (continues) return next == u'"' ? 3 : 4;
      i = to;
    } else {
      i = ClassifyPlainToken(out, s, n, i, true, u"!%&()+,-:;<=>?[]^{|}~*/", record);
    }
  }
  // An empty line or one without the final backslash ends the directive.
  if (directive && n > 0 && s[n - 1] == u'\\') return 1;
  return 0;
}

// States: 0 plain, 1 comment in braces, 2 double-quoted text, 3 single-quoted text. A semicolon
// makes the rest of its line a comment, which never reaches the next line.
uint8_t ClassifySqlLine(uint8_t* classes, int n, const char16_t* s, uint8_t state, LanguageRecord* record) {
  ClassWriter out{classes, n < 0 ? 0 : n};
  if (n < 0) n = 0;
  if (state > 3) state = 0;
  int i = 0;
  if (state == 1) {
    const char16_t* close = std::char_traits<char16_t>::find(s, size_t(n), u'}');
    if (close == nullptr) {
      out.Fill(0, n, kColourComment);
      return 1;
    }
    i = int(close - s) + 1;
    out.Fill(0, i, kColourComment);
  } else if (state == 2 || state == 3) {
    bool continues = false;
    int to = ScanQuoted(s, n, 0, state == 2 ? u'"' : u'\'', &continues);
    out.Fill(0, to, kColourString);
    if (continues) return state;
    i = to;
  }
  while (i < n) {
    char16_t c = s[i];
    char16_t next = i + 1 < n ? s[i + 1] : 0;
    if (c == u' ' || c == u'\t') {
      out.Fill(i, i + 1, kColourBlank);
      ++i;
    } else if (c == u';') {
      out.Fill(i, n, kColourComment);
      return 0;
    } else if (c == u'{') {
      const char16_t* close = std::char_traits<char16_t>::find(s + i, size_t(n - i), u'}');
      if (close == nullptr) {
        out.Fill(i, n, kColourComment);
        return 1;
      }
      int to = int(close - s) + 1;
      out.Fill(i, to, kColourComment);
      i = to;
    } else if (c == u'"' || c == u'\'' || (c == u'L' && (next == u'"' || next == u'\'') && (i == 0 || !IsWordChar(s[i - 1])))) {
      char16_t quote = c == u'L' ? next : c;
      bool continues = false;
      int to = ScanQuoted(s, n, i + (c == u'L' ? 2 : 1), quote, &continues);
      out.Fill(i, to, kColourString);
      if (continues) return quote == u'"' ? 2 : 3;
      i = to;
    } else if (c == u'}') {
      // A brace outside a comment opens a number run.
      uint8_t cls = kColourInteger;
      int k = i + 1;
      // The brace joins what follows: }12 is one integer run, }ab an error, and a brace alone has
      // the integer class.
      if (k < n && (IsDecimal(s[k]) || s[k] == u'.')) k = ScanNumber(s, n, k, false, &cls);
      else if (k < n && IsWordChar(s[k])) k = ScanNumber(s, n, k, false, &cls), cls = kColourError;
      out.Fill(i, k, cls);
      i = k;
    } else {
      i = ClassifyPlainToken(out, s, n, i, false, u"!#%&()*+,-/:<=>?[]^|~", record);
    }
  }
  return 0;
}

// Paints the tags that open and close on this line over an identifier background. In <a href="x"
// size=12> the tag name, attribute names and values are coloured, while the angle brackets, "="
// and quotes keep the background.
void ClassifyHtmlLine(uint8_t* classes, int n, const char16_t* s) {
  if (classes == nullptr || n <= 0) return;
  ClassWriter out{classes, n};
  out.Fill(0, n, kColourIdentifier);
  auto blank = [](char16_t c) { return c == u' ' || c == u'\t'; };
  for (int i = 0; i < n; ++i) {
    if (s[i] != u'<') continue;
    int close = -1;
    // A "<" met before any ">" leaves the first one as plain text. The first ">" ends the tag even
    // inside quotes.
    for (int k = i + 1; k < n && s[k] != u'<'; ++k)
      if (s[k] == u'>') {
        close = k;
        break;
      }
    if (close < 0) continue;
    int k = i + 1;
    int nameEnd = k;
    while (nameEnd < close && !blank(s[nameEnd])) ++nameEnd;
    out.Fill(k, nameEnd, kColourPreprocessor);
    k = nameEnd;
    while (k < close) {
      while (k < close && blank(s[k])) ++k;
      int a = k;
      while (k < close && s[k] != u'=' && !blank(s[k])) ++k;
      out.Fill(a, k, kColourReserved);
      while (k < close && blank(s[k])) ++k;
      // An attribute without a value; the next round starts at the following name.
      if (k >= close || s[k] != u'=') continue;
      ++k;
      while (k < close && blank(s[k])) ++k;
      if (k >= close) break;
      if (s[k] == u'"' || s[k] == u'\'') {
        char16_t quote = s[k];
        int q = k + 1;
        while (q < close && s[q] != quote) ++q;
        // A value whose quote is not closed before the ">" is an error up to it.
        out.Fill(k + 1, q, q < close ? kColourString : kColourError);
        k = q < close ? q + 1 : close;
      } else {
        int v = k;
        bool digits = true, dot = false, quote = false, anyDigit = false;
        while (v < close && !blank(s[v])) {
          if (s[v] == u'"') quote = true;
          if (s[v] == u'.') dot = true;
          else if (IsDecimal(s[v])) anyDigit = true;
          else digits = false;
          ++v;
        }
        uint8_t cls = kColourIdentifier;
        if (quote) cls = kColourError;
        else if (digits && anyDigit) cls = dot ? kColourFloat : kColourInteger;
        out.Fill(k, v, cls);
        k = v;
      }
    }
    i = close;
  }
}

void ProgramClassifier(uint8_t* classes, int16_t count, const char16_t* chars, uint8_t state, LanguageRecord* record) {
  // The end state is dropped here; ProgramEndState gets it by a scan without a class buffer.
  ClassifyProgramLine(classes, count, chars, state, ColouringCommandWindow(), record);
}

uint8_t ProgramEndState(EditKernelState* kernel, int16_t length, const char16_t* chars, uint8_t state) {
  return ClassifyProgramLine(nullptr, length, chars, state, IsCommandWindowKernel(kernel));
}

void CFamilyClassifier(uint8_t* classes, int16_t count, const char16_t* chars, uint8_t state, LanguageRecord* record) {
  ClassifyCFamilyLine(classes, count, chars, state, record);
}

uint8_t CFamilyEndState(EditKernelState*, int16_t length, const char16_t* chars, uint8_t state) {
  // Keyword classes do not influence the state, so no language record is needed.
  return ClassifyCFamilyLine(nullptr, length, chars, state, nullptr);
}

void SqlClassifier(uint8_t* classes, int16_t count, const char16_t* chars, uint8_t state, LanguageRecord* record) {
  ClassifySqlLine(classes, count, chars, state, record);
}

uint8_t SqlEndState(EditKernelState*, int16_t length, const char16_t* chars, uint8_t state) {
  return ClassifySqlLine(nullptr, length, chars, state, nullptr);
}

void HtmlClassifier(uint8_t* classes, int16_t count, const char16_t* chars, uint8_t, LanguageRecord*) {
  ClassifyHtmlLine(classes, count, chars);
}

// The state passes through unchanged, since no tag is followed across lines.
uint8_t HtmlEndState(EditKernelState*, int16_t, const char16_t*, uint8_t state) { return state; }

}  // namespace vorn::editor
