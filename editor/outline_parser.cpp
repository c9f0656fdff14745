/*
 * Turns source text into an outline: a flat list of classes, objects and methods, each with its
 * first and last line. Parse pulls code lines through ReadCodeLine, which hides comments and runs
 * the interpreter's lexer, and hands each find to hook methods that CScrivoContentToArray answers
 * by appending entries. className is the link between the hooks: it is set when a class begins and
 * read when its members are appended. Entries are borrowed from a process-wide pool and go back to
 * it on Clear, and the lookups expect Build to have run and rely on the entries' rising first
 * lines. A second outline serves as a snapshot from which the cursor is placed again after the
 * text has changed.
 */
#include "editor/outline_parser.h"

#include <algorithm>
#include <memory>

#include "engine/compiler/name_table.h"
#include "engine/compiler/token_table.h"
#include "host/framework/exceptions.h"
#include "resources/strings.h"

namespace vorn::editor {

namespace {

// The lexer's capacity for one line.
constexpr int kOutlineTokenCapacity = 4096;
// Names are copied into a word of this many characters at most.
constexpr size_t kOutlineWordLimit = 4095;

// Ends a scan at a line the lexer cannot take whole.
struct OutlineScanEnd {};

// Folds only a to z, so letters outside ASCII match by their exact code alone.
char16_t OutlineUpper(char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c; }

// Keyword codes lie below kKeywordCount and count as names too, so a class or object may be called
// like a command word.
bool IsNameToken(int code) { return code < kKeywordCount || code == kTokId || code == kTokUdf; }

// The record only points at its characters; the word is copied here so that it outlives the line
// it was lexed from.
std::u16string TokenWord(const TokenRecord& t) {
  return std::u16string(t.text, std::min<size_t>(t.length, kOutlineWordLimit));
}

// Takes the comments out of a raw line and notes a block comment left open.
// Answers the visible text.
std::u16string StripComments(std::u16string raw, bool* inComment) {
  size_t n = raw.size();
  size_t commentStart = 0;
  size_t end = n;  // where the visible text ends
  bool open = *inComment;
  if (open) {
    // A continued comment hides the line from its start; a line that starts
    // with "*" is a comment line of its own and stays visible.
    commentStart = 0;
    end = raw[0] == u'*' ? n : 0;
  }
  size_t i = 0;
  while (i < n) {
    if (open) {
      size_t close = raw.find(u"*/", i);
      if (close == std::u16string::npos) break;
      for (size_t k = commentStart; k < close + 2; ++k) raw[k] = u' ';
      open = false;
      end = n;
      i = close + 2;
      continue;
    }
    char16_t c = raw[i];
    char16_t c1 = i + 1 < n ? raw[i + 1] : 0;
    if (c == u'/' && c1 == u'*') {
      open = true;
      commentStart = i;
      end = i;
      i += 2;
      continue;
    }
    if ((c == u'/' && c1 == u'/') || (c == u'&' && c1 == u'&')) {
      end = i;
      break;
    }
    ++i;
  }
  *inComment = open;
  if (open && end > commentStart) end = commentStart;
  raw.resize(std::min(end, n));
  return raw;
}

}  // namespace

// ---- outline texts ----

StringOutlineText::StringOutlineText(std::u16string_view text, int tabWidth) : tabWidth_(tabWidth) {
  std::u16string line;
  // CR, LF and the pair CR LF each end one line. The last piece is stored even when empty, so
  // "a\r\n" gives two lines, "a" and an empty one, and an empty text still has one line.
  for (size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    if (c == u'\r' || c == u'\n') {
      lines_.push_back(line);
      line.clear();
      if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      continue;
    }
    line.push_back(c);
  }
  lines_.push_back(line);
}

// Line numbers start at 1, and a line outside the text reads as empty. A tab fills up to the next
// multiple of the tab width: with width 4, "ab", a tab and "c" become "ab", two blanks and "c".
// The result stops at `room` characters, even in the middle of a tab.
std::u16string StringOutlineText::LineText(int32_t line, int room) {
  if (line < 1 || line > LineCount()) return {};
  std::u16string out;
  for (char16_t c : lines_[size_t(line - 1)]) {
    if (int(out.size()) >= room) break;
    if (c == u'\t') {
      do out.push_back(u' ');
      while (out.size() % size_t(tabWidth_) != 0 && int(out.size()) < room);
    } else {
      // A zero character would end the text early for code that reads it as a C string, so it
      // becomes a blank.
      out.push_back(c == 0 ? u' ' : c);
    }
  }
  return out;
}

// Counts stored characters, a tab as one. Callers multiply by the tab width to get enough room for
// LineText: 3 characters at width 4 need at most 12.
int StringOutlineText::LineLength(int32_t line) {
  if (line < 1 || line > LineCount()) return 0;
  return int(lines_[size_t(line - 1)].size());
}

// ---- the parser ----

CScrivoContentParser::CScrivoContentParser()
    : topLabel(ResourceString(30072)),
      bottomLabel(ResourceString(30075)),
      methodsLabel(ResourceString(30074)),
      objectsLabel(ResourceString(30073)) {}

// The base hooks only keep className. A derived class that overrides this one or ClassEnds has to
// call the base version, or its members are filed under the wrong class.
void CScrivoContentParser::ClassBegins(int32_t, int32_t, const std::u16string& name) { className = name; }
void CScrivoContentParser::ObjectFound(int32_t, int32_t, const std::u16string&, const std::u16string&) {}
void CScrivoContentParser::MethodFound(int32_t, int32_t, const std::u16string&) {}
void CScrivoContentParser::ClassEnds(int32_t) { className.clear(); }

bool CScrivoContentParser::ReadCodeLine(ReadState& state, OutlineCodeLine& out) {
  out.text.clear();
  out.tokens.clear();
  if (text == nullptr) return false;
  int32_t count = text->LineCount();
  int tab = std::max(1, text->TabWidth());
  while (++state.line <= count) {
    int length = text->LineLength(state.line);
    // A line of nothing but tabs is the longest case, hence length times tab width as the room.
    std::u16string raw = length > 0 ? text->LineText(state.line, length * tab) : std::u16string();
    if (raw.size() > size_t(length) * size_t(tab)) raw.resize(size_t(length) * size_t(tab));
    if (raw.empty()) continue;
    bool wasOpen = state.inBlockComment;
    // Inside an open block comment the marker counts only when the line starts with "*"; elsewhere
    // the marker text alone decides.
    if ((!wasOpen || raw[0] == u'*') && IsEndHeaderLine(raw)) {
      headerLine = state.line;
      // Only the first character is kept, so the caption behind the marker is neither searched for
      // comment marks nor lexed.
      raw.resize(1);
    }
    std::u16string visible = StripComments(std::move(raw), &state.inBlockComment);
    // Tabs are already blanks by now, so looking for blanks alone finds the first visible
    // character. A line that was all comment ends up here as blank and is skipped.
    size_t start = visible.find_first_not_of(u' ');
    if (start == std::u16string::npos) continue;
    out.text.assign(visible, start, std::u16string::npos);
    // One buffer for the scan, allocated when the first line is read.
    if (!tokenBuffer_.records) tokenBuffer_.records.reset(new TokenRecord[size_t(kOutlineTokenCapacity) + 1]);
    const char16_t* p = out.text.c_str();
    TokenRecord* const begin = tokenBuffer_.records.get();
    TokenRecord* records = begin;
    LexerState& lexer = TheLexerState();
    // The lexer state is shared with the interpreter. The larger token limit must not stay behind,
    // so the saved copy is put back both after a normal run and before an exception travels on.
    const LexerState saved = lexer;
    lexer.maxTokens = kOutlineTokenCapacity;
    bool dropped = false;
    try {
      // A line with more tokens than the buffer holds ends the scan like a
      // lexer error, without going through the interpreter's error raise.
      LexToken(p, records, kLexStatementStart | kLexCommand | kLexMayTruncate);
      // Has to be read before the saved state returns, which would overwrite the flag.
      dropped = lexer.tokensDropped;
    } catch (...) {
      lexer = saved;
      throw;
    }
    lexer = saved;
    // Parse and CodeLineAfter catch this; whatever was found before the line is kept.
    if (dropped) throw OutlineScanEnd();
    out.tokens.assign(begin, records);
    // A comment line ("*", NOTE) holds no code; the marker line stays, so
    // that a body can end before it.
    bool comment = out.tokens.empty() || out.tokens[0].code == kTokEol || out.tokens[0].code == kTokLineComment ||
                   out.tokens[0].code == kTokBlockComment;
    if (comment && state.line != headerLine) continue;
    // A returned line always ends in kTokEol, so token loops can stop at it even when the lexer
    // gave nothing, as can happen on the marker line.
    if (out.tokens.empty() || out.tokens.back().code != kTokEol) {
      TokenRecord eol{};
      eol.text = out.text.c_str() + out.text.size();
      eol.code = kTokEol;
      out.tokens.push_back(eol);
    }
    return true;
  }
  // The state now stands one past the last line: 11 for a text of 10 lines. FindBodyEnd and
  // SkipWith therefore keep a copy of the last state that held code.
  state.inBlockComment = false;
  return false;
}

// Joins a run of dotted name tokens and drops the leading dot: ".a" and ".b" give "a.b". `i` ends
// on the first token that is not part of the name. The result is empty if no such token stands at
// `i`.
std::u16string CScrivoContentParser::DottedName(const OutlineCodeLine& line, size_t& i) {
  std::u16string name;
  while (i < line.tokens.size() && line.tokens[i].code == kTokDotId) {
    std::u16string part = TokenWord(line.tokens[i]);
    if (name.empty() && !part.empty() && part[0] == u'.') part.erase(0, 1);
    name += part;
    ++i;
  }
  return name.substr(0, kOutlineWordLimit);
}

namespace {

// Whether a code line starts something new: the end of a class, a class, a
// method or (in class mode) an object. SET and CLOSE PROCEDURE lines and
// the text after ";" start nothing.
bool OutlineLineStartsNew(const std::vector<TokenRecord>& t, bool classMode) {
  for (size_t i = 0; i < t.size(); ++i) {
    int code = t[i].code;
    int next = i + 1 < t.size() ? int(t[i + 1].code) : kTokEol;
    if (code == kTokEol || code == kTokSemicolon || code == kTokBlockComment) return false;
    if ((code == kTokSet || code == kTokClose) && next == kTokProcedure) return false;
    if (code == kTokEndClass) return true;
    // Only class mode stops at objects. Inside a method the same statements are ordinary code and
    // must not cut the method short.
    if (classMode && (code == kTokDefine || code == kTokRedefine || (code == kTokThis && next == kTokDotId) ||
                      (code == kTokWith && next == kTokLParen)))
      return true;
    // CLASS followed by the scope token is a reference within running code, so it does not begin a
    // class.
    if (i == 0 && code == kTokClass && next != kTokScope) return true;
    if (i == 0 && (code == kTokFunction || code == kTokProcedure) &&
        !(classMode && code == kTokFunction && (next == kTokStrA || next == kTokStrQ)))
      return true;
  }
  return false;
}

}  // namespace

// Reads ahead on a copy and leaves `state` on the last code line before the next start, so Parse
// reads that starting line itself. With a method at 10, code at 11 and 12, a blank at 13 and the
// next method at 14, the state ends at 12. If nothing belongs to the body, the line does not move.
bool CScrivoContentParser::FindBodyEnd(ReadState& state, bool classMode) {
  ReadState at = state;
  at.line = std::max<int32_t>(state.line, 0);
  ReadState lastState = at;
  OutlineCodeLine& line = scratch_;
  while (ReadCodeLine(at, line)) {
    if (at.line == headerLine || OutlineLineStartsNew(line.tokens, classMode)) break;
    lastState = at;
  }
  state = lastState;
  return true;
}

// The caller has already passed the opening WITH, so the depth starts at 1. One nested block takes
// it to 2, its ENDWITH back to 1, and the next ENDWITH to 0, where the line is returned. Without a
// closing ENDWITH the block runs to the last code line.
int32_t CScrivoContentParser::SkipWith(ReadState& state) {
  int depth = 1;
  OutlineCodeLine& line = scratch_;
  ReadState last = state;
  while (ReadCodeLine(state, line)) {
    last = state;
    const std::vector<TokenRecord>& t = line.tokens;
    for (size_t i = 0; i < t.size(); ++i) {
      int code = t[i].code;
      // The WITH of a DO statement passes parameters. Counting it would raise the depth with no
      // ENDWITH to lower it again.
      if (code == kTokEol || code == kTokSemicolon || code == kTokDo) break;
      if (code == kTokWith && i + 1 < t.size() && t[i + 1].code == kTokLParen) ++depth;
      if (code == kTokEndWith && --depth == 0) return state.line;
    }
  }
  state = last;
  return state.line;
}

bool CScrivoContentParser::FindWith(ReadState& state, const std::u16string& name) {
  // The designers write an object's with block right after its declaration;
  // the search ends at the next line that starts anything else.
  ReadState at = state;
  OutlineCodeLine& line = scratch_;
  while (ReadCodeLine(at, line)) {
    const std::vector<TokenRecord>& t = line.tokens;
    for (size_t i = 0; i + 1 < t.size(); ++i) {
      int code = t[i].code;
      if (code == kTokEol || code == kTokSemicolon) break;
      if (code != kTokWith || t[i + 1].code != kTokLParen) continue;
      size_t k = i + 2;
      if (k < t.size() && t[k].code == kTokThis) ++k;
      std::u16string found = DottedName(line, k);
      // A block for another object ends the search. `state` is untouched on every false return, so
      // Parse goes on right after the declaration and meets that block itself.
      if (!EqualNoCase(found, name)) return false;
      // SkipWith reads into the same scratch line, so `line` and `t` no longer describe this line
      // after the call.
      SkipWith(at);
      state = at;
      return true;
    }
    if (OutlineLineStartsNew(t, true)) return false;
  }
  return false;
}

void CScrivoContentParser::Parse() {
  className.clear();
  // Stands for a text without a marker line; ReadCodeLine overwrites it when it meets one.
  headerLine = 1;
  ReadState state;
  // Must stay separate from scratch_, which the look-ahead methods overwrite while `t` and `i`
  // here are still in use.
  OutlineCodeLine line;
  try {
    while (ReadCodeLine(state, line)) {
      const int32_t L = state.line;
      const std::vector<TokenRecord>& t = line.tokens;
      bool nextLine = false;
      for (size_t i = 0; i < t.size() && !nextLine;) {
        int code = t[i].code;
        if (code == kTokEol || code == kTokSemicolon) break;
        auto codeAt = [&](size_t k) { return k < t.size() ? int(t[k].code) : int(kTokEol); };
        if (code == kTokClass && i == 0 && IsNameToken(codeAt(1))) {
          int after = codeAt(2);
          if (after == kTokOf || after == kTokLParen || after == kTokEol) {
            std::u16string name = TokenWord(t[1]);
            ClassBegins(L, L, name);
            ReadState body = state;
            FindBodyEnd(body, true);
            // The code between the CLASS line and its first object or method is filed as the
            // object "this". With CLASS at 20, code up to 24 and a method at 25, it spans 21 to
            // 24. With no such code the body stays at L and no entry is made.
            if (body.line >= L + 1) {
              ObjectFound(L + 1, body.line, u"this", u"constructor");
              state = body;
            }
            nextLine = true;
            continue;
          }
        }
        if (code == kTokEndClass) {
          ClassEnds(L);
          ++i;
          continue;
        }
        if (code == kTokThis && codeAt(i + 1) == kTokDotId) {
          size_t k = i + 1;
          std::u16string name = DottedName(line, k);
          // Only an assignment of NEW with a class name declares an object; other uses of a dotted
          // name are stepped over.
          if (codeAt(k) == kTokEq && codeAt(k + 1) == kTokNew && IsNameToken(codeAt(k + 2))) {
            std::u16string objectClass = TokenWord(t[k + 2]);
            int32_t end = L;
            // On a match the state has moved to the ENDWITH, so the block is not reported a second
            // time. A declaration at 30 with its block on 31 to 34 becomes one object from 30 to
            // 34.
            if (FindWith(state, name)) end = state.line;
            ObjectFound(L, end, name, objectClass);
            k += 3;
          }
          i = k;
          continue;
        }
        if (code == kTokWith && codeAt(i + 1) == kTokLParen) {
          size_t k = i + 2;
          if (codeAt(k) == kTokThis) ++k;
          std::u16string name = DottedName(line, k);
          int32_t end = SkipWith(state);
          // Reached for a block that no declaration claimed. Without a dotted name it belongs to
          // the class itself; otherwise the class of the object is unknown here and the name fills
          // both places.
          if (name.empty())
            ObjectFound(L, end, u"this", u"constructor");
          else
            ObjectFound(L, end, name, name);
          nextLine = true;
          continue;
        }
        if (code == kTokDefine || code == kTokRedefine) {
          if (!IsNameToken(codeAt(i + 1))) {
            ++i;
            continue;
          }
          std::u16string objectClass = TokenWord(t[i + 1]);
          std::u16string name;
          size_t k = i + 2;
          int nameCode = codeAt(k);
          if (nameCode == kTokId || nameCode < kKeywordCount || nameCode == kTokStrC || nameCode == kTokUdf) {
            name = TokenWord(t[k]);
            ++k;
          }
          // The parent path goes in front of the name: an object e1 defined OF this.c1 is reported
          // as "c1.e1", while plain OF this leaves "e1".
          if (codeAt(k) == kTokOf && codeAt(k + 1) == kTokThis) {
            size_t p = k + 2;
            std::u16string parent = DottedName(line, p);
            if (!parent.empty()) name = parent + u"." + name;
          }
          ReadState body = state;
          FindBodyEnd(body, true);
          ObjectFound(L, std::max(L, body.line), name, objectClass);
          if (body.line > L) state = body;
          nextLine = true;
          continue;
        }
        if ((code == kTokSet || code == kTokClose) && codeAt(i + 1) == kTokProcedure) {
          nextLine = true;
          continue;
        }
        if (i == 0 && (code == kTokFunction || code == kTokProcedure)) {
          int nameCode = codeAt(1);
          if (nameCode == kTokId || nameCode < kKeywordCount || nameCode == kTokStrC || nameCode == kTokUdf) {
            std::u16string name = TokenWord(t[1]);
            ReadState body = state;
            // Class mode is off, so objects created in the method's code stay part of it.
            FindBodyEnd(body, false);
            MethodFound(L, std::max(L, body.line), name);
            if (body.line > L) state = body;
            nextLine = true;
            continue;
          }
        }
        ++i;
      }
    }
  } catch (CException&) {
    // A line the lexer refuses ends the outline with what came before it.
  } catch (OutlineScanEnd&) {
  }
}

// Gives the first code line below `line`, without its leading blanks, or an empty string if there
// is none or the lexer refuses it.
std::u16string CScrivoContentParser::CodeLineAfter(int32_t line) {
  // The reader starts fresh at the line: the comment state there is not
  // known without reading from the start, and a block comment around a
  // cursor is rare.
  ReadState state;
  state.line = std::max<int32_t>(line, 0);
  OutlineCodeLine code;
  // The read may pass a marker line and change headerLine, which CheckLineRegion still needs as
  // Parse left it.
  int32_t keepHeader = headerLine;
  bool found = false;
  try {
    found = ReadCodeLine(state, code);
  } catch (CException&) {
  } catch (OutlineScanEnd&) {
  }
  headerLine = keepHeader;
  return found ? code.text : std::u16string();
}

// ---- the entry pool ----

namespace {

// The free entries and the blocks they came from: entries live as long as
// the process (kept reachable, never destroyed at exit).
std::vector<CScrivoContextInfo*>& ContextInfoPool() {
  static auto* pool = new std::vector<CScrivoContextInfo*>;
  return *pool;
}

CScrivoContextInfo* AllocContextInfo() {
  static auto* blocks = new std::vector<CScrivoContextInfo*>;
  std::vector<CScrivoContextInfo*>& pool = ContextInfoPool();
  if (pool.empty()) {
    // Entries are made 16 at a time and are given back to the pool, not deleted one by one.
    // Pushing them from 15 down to 0 makes the pool hand out the block from its start.
    CScrivoContextInfo* block = new CScrivoContextInfo[16];
    blocks->push_back(block);
    for (int i = 15; i >= 0; --i) pool.push_back(block + i);
  }
  CScrivoContextInfo* e = pool.back();
  pool.pop_back();
  return e;
}

}  // namespace

size_t ContextInfoPoolSize() { return ContextInfoPool().size(); }

// ---- the array ----

CScrivoContentToArray::~CScrivoContentToArray() { Clear(); }

// Each entry is reset before it returns to the pool, so Append may set just its five fields and
// find the others at their defaults. Pointers from earlier lookups must be dropped, since the next
// outline can reuse the same entries.
void CScrivoContentToArray::Clear() {
  for (CScrivoContextInfo* e : entries_) {
    *e = CScrivoContextInfo();
    ContextInfoPool().push_back(e);
  }
  entries_.clear();
}

CScrivoContextInfo* CScrivoContentToArray::Append(int32_t kind, const std::u16string& cls,
                                                  const std::u16string& name, int32_t first, int32_t last) {
  CScrivoContextInfo* e = AllocContextInfo();
  e->kind = kind;
  e->className = cls;
  e->name = name;
  e->firstLine = first;
  e->lastLine = last;
  entries_.push_back(e);
  return e;
}

// The class starts out one line long; ClassEnds stretches it once ENDCLASS is found.
void CScrivoContentToArray::ClassBegins(int32_t first, int32_t, const std::u16string& name) {
  CScrivoContentParser::ClassBegins(first, first, name);
  Append(kOutlineClass, name, name, first, first);
}

void CScrivoContentToArray::ObjectFound(int32_t first, int32_t last, const std::u16string& name,
                                        const std::u16string&) {
  Append(kOutlineObject, className, name, first, last);
}

void CScrivoContentToArray::MethodFound(int32_t first, int32_t last, const std::u16string& name) {
  Append(kOutlineMethod, className, name, first, last);
}

void CScrivoContentToArray::ClassEnds(int32_t line) {
  for (CScrivoContextInfo* e : entries_)
    if (e->kind == kOutlineClass && e->firstLine < line && EqualNoCase(e->className, className)) {
      e->lastLine = line;
      break;
    }
  // Comes last because the base version empties className, which the search above compares with.
  CScrivoContentParser::ClassEnds(line);
}

void CScrivoContentToArray::Build(OutlineText* source) {
  // An outline that has entries is left as it is, so call Clear first to parse again. The source
  // pointer is kept for later line reads and has to stay valid as long as those are made.
  if (!entries_.empty()) return;
  text = source;
  Parse();
  if (source == nullptr) return;
  int32_t cursor = source->CursorLine();
  // Remembers the code below the cursor, which RestorePosition compares later to decide whether
  // the column still fits.
  if (CScrivoContextInfo* e = FindEntryAtLine(cursor)) e->lineText = CodeLineAfter(cursor);
}

CScrivoContextInfo* CScrivoContentToArray::FindEntryAtLine(int32_t line) const {
  CScrivoContextInfo* kept = nullptr;
  for (size_t i = 0; i < entries_.size(); ++i) {
    CScrivoContextInfo* e = entries_[i];
    if (e->firstLine > line) return i == 0 ? e : entries_[i - 1];
    if (e->lastLine >= line) {
      kept = e;
      if (e->kind != kOutlineClass) return e;
      // A class encloses its members, so it is only kept as a fallback while the search goes on
      // for something inside it.
      continue;
    }
    kept = e;
  }
  return kept;
}

int32_t CScrivoContentToArray::EntryKindAtLine(int32_t line) {
  CScrivoContextInfo* e = FindEntryAtLine(line);
  if (e == nullptr) return 0;
  if (line >= e->firstLine && line <= e->lastLine) return e->kind;
  // One blank line directly below an entry still counts as part of it; further lines of the gap
  // give 0.
  if (line == e->lastLine + 1 && text != nullptr) {
    std::u16string s = text->LineText(line, std::max(1, text->LineLength(line)) * std::max(1, text->TabWidth()));
    if (s.find_first_not_of(u" \t") == std::u16string::npos) return e->kind;
  }
  return 0;
}

int CScrivoContentToArray::FindFirstClass() const {
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i]->kind == kOutlineClass) return int(i);
  return -1;
}

// The pointer leads into the entry and is good only until the outline is cleared.
const std::u16string* CScrivoContentToArray::GetFirstClassName() const {
  int i = FindFirstClass();
  return i < 0 ? nullptr : &entries_[size_t(i)]->name;
}

int CScrivoContentToArray::FindClass(std::u16string_view name) const {
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i]->kind == kOutlineClass && EqualNoCase(entries_[i]->name, name)) return int(i);
  return -1;
}

CScrivoContextInfo* CScrivoContentToArray::FindMethod(std::u16string_view cls, std::u16string_view member) const {
  for (CScrivoContextInfo* e : entries_)
    if ((e->kind == kOutlineMethod || e->kind == kOutlineEventHandler) && EqualNoCase(e->name, member) &&
        EqualNoCase(e->className, cls))
      return e;
  return nullptr;
}

CScrivoContextInfo* CScrivoContentToArray::FindClassAtLine(int32_t line) const {
  for (CScrivoContextInfo* e : entries_)
    if (e->kind == kOutlineClass && e->firstLine <= line && e->lastLine >= line) return e;
  return nullptr;
}

bool CScrivoContentToArray::MethodRange(size_t index, int32_t* first, int32_t* last) const {
  if (index >= entries_.size()) return false;
  const CScrivoContextInfo* e = entries_[index];
  *first = e->firstLine;
  *last = e->lastLine;
  // The range is stretched over the gap up to the next method of the same class: a method on 10 to
  // 18 followed by one at 22 gives 10 to 21. Objects in between are passed over, and a class entry
  // ends the search with the entry's own last line.
  for (size_t i = index + 1; i < entries_.size(); ++i) {
    const CScrivoContextInfo* n = entries_[i];
    if (n->kind == kOutlineClass) break;
    if ((n->kind == kOutlineMethod || n->kind == kOutlineEventHandler) && EqualNoCase(n->className, e->className)) {
      *last = n->firstLine - 1;
      break;
    }
  }
  return true;
}

int CScrivoContentToArray::IndexOf(const CScrivoContextInfo* entry) const {
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i] == entry) return int(i);
  return -1;
}

bool CScrivoContentToArray::CheckLineRegion(int32_t line) const {
  CScrivoContextInfo* e = FindEntryAtLine(line);
  if (e == nullptr) return true;
  if (line < e->firstLine) {
    if (e->kind == kOutlineClass) return line <= headerLine;
    return e->kind != kOutlineObject;
  }
  if (line <= e->lastLine) return false;
  int index = IndexOf(e);
  int firstClass = FindFirstClass();
  if (firstClass >= 0 && index < firstClass) return line <= headerLine;
  if (e->kind == kOutlineObject) {
    size_t next = size_t(index) + 1;
    return next >= entries_.size() || entries_[next]->kind != kOutlineObject;
  }
  return true;
}

std::u16string CScrivoContentToArray::IndentFor(int32_t line) const {
  return FindClassAtLine(line) != nullptr ? IndentBlanks(1) : std::u16string();
}

// Looks at the methods of all classes, ignoring case. If "Test" is taken it tries "Test1", then
// "Test2", always adding the number to the base and not to the last try.
std::u16string CScrivoContentToArray::UniqueMethodName(std::u16string_view base) const {
  std::u16string name(base);
  for (long n = 1;; ++n) {
    bool taken = false;
    for (const CScrivoContextInfo* e : entries_)
      if ((e->kind == kOutlineMethod || e->kind == kOutlineEventHandler) && EqualNoCase(e->name, name)) {
        taken = true;
        break;
      }
    if (!taken) return name;
    name = std::u16string(base);
    for (char c : std::to_string(n)) name.push_back(char16_t(c));
  }
}

// Changes the kind of the named methods in place, which is why method lookups test for both kinds.
// RestorePosition matches kinds exactly, so a marked entry in a snapshot finds only a marked one
// here.
void CScrivoContentToArray::MarkEventHandlers(const std::vector<uint16_t>& handlerIds) {
  if (FindFirstClass() < 0) return;
  for (uint16_t id : handlerIds) {
    std::u16string cls, member;
    SplitQualifiedName(id, &cls, &member);
    if (CScrivoContextInfo* e = FindMethod(cls, member)) e->kind = kOutlineEventHandler;
  }
}

void CScrivoContentToArray::RestorePosition(const CScrivoContentToArray& snapshot, int32_t* line, int* column) {
  int32_t oldLine = *line;
  int oldColumn = *column;
  *line = 1;
  *column = 1;
  if (snapshot.entries_.empty()) return;
  if (oldLine < snapshot.entries_.front()->firstLine) {
    *line = oldLine;
    *column = oldColumn;
    return;
  }
  bool keepColumn = false;
  for (int32_t L = oldLine; L > 1;) {
    const CScrivoContextInfo* r = snapshot.FindEntryAtLine(L);
    if (r == nullptr) break;
    const CScrivoContextInfo* s = nullptr;
    for (const CScrivoContextInfo* e : entries_)
      if (e->kind == r->kind && EqualNoCase(e->className, r->className) && EqualNoCase(e->name, r->name)) {
        s = e;
        break;
      }
    if (s != nullptr) {
      if (oldLine < r->firstLine) {
        *line = s->firstLine;
      } else if (oldLine > r->lastLine) {
        *line = s->lastLine;
      } else {
        *line = oldLine + (s->firstLine - r->firstLine);
        keepColumn = CodeLineAfter(*line) == r->lineText;
      }
      break;
    }
    // Every line of a member and of the gap after it gives the same entry:
    // go on below it at once.
    if (r->kind != kOutlineClass && r->firstLine <= L)
      L = std::min(L - 1, r->firstLine - 1);
    else
      --L;
  }
  if (keepColumn) *column = oldColumn;
}

// Moves a cursor that stands on a method's first line to the line below, behind the indent: column
// 4 within a class, column 1 outside. Other positions stay as they are.
void CScrivoContentToArray::SkipMethodHeader(int32_t* line, int* column) const {
  const CScrivoContextInfo* e = FindEntryAtLine(*line);
  if (e == nullptr || (e->kind != kOutlineMethod && e->kind != kOutlineEventHandler) || e->firstLine != *line)
    return;
  *line += 1;
  *column = int(IndentFor(*line).size()) + 1;
}

void CParseInfo::RestoreFromSnapshot(const CParseInfo& snapshot) {
  int32_t line = snapshot.cursorLine;
  int column = snapshot.cursorColumn;
  // Has to run before SkipMethodHeader, which looks up the new line in this outline, not the old
  // one in the snapshot.
  RestorePosition(snapshot, &line, &column);
  SkipMethodHeader(&line, &column);
  cursorLine = line;
  cursorColumn = int16_t(column);
  topLine = snapshot.topLine;
}

void EnsureContentArray(CParseInfo& outline, OutlineText* source) {
  // Build runs only for an empty outline, but the cursor is taken from the source on each call.
  if (outline.Empty()) outline.Build(source);
  if (source != nullptr) outline.TakeCursor(source);
}

// ---- names ----

std::u16string IndentBlanks(int levels) { return std::u16string(size_t(std::max(0, levels)) * 3, u' '); }

uint16_t InternQualifiedName(std::u16string_view cls, std::u16string_view member) {
  std::u16string text(cls);
  text += u"::";
  text += member;
  return NameTableIntern(text.c_str(), text.size());
}

// Undoes InternQualifiedName by cutting at the first "::". Both results are cleared first, so an
// unknown id or a name without the separator gives two empty strings.
void SplitQualifiedName(uint16_t nameId, std::u16string* cls, std::u16string* member) {
  cls->clear();
  member->clear();
  const char16_t* text = NameTableText(nameId);
  if (text == nullptr) return;
  std::u16string_view s(text);
  size_t at = s.find(u"::");
  if (at == std::u16string_view::npos) return;
  cls->assign(s.substr(0, at));
  member->assign(s.substr(at + 2));
}

// Replaces what `text` held. IsEndHeaderLine compares only the marker, so the caption added from
// the resources may differ without the line losing its role.
void AppendEndHeaderLine(std::u16string* text) {
  text->assign(kEndHeaderMarker);
  *text += ResourceString(33126);
}

bool IsEndHeaderLine(std::u16string_view text) { return text.substr(0, kEndHeaderMarker.size()) == kEndHeaderMarker; }

bool EqualNoCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (OutlineUpper(a[i]) != OutlineUpper(b[i])) return false;
  return true;
}

}  // namespace vorn::editor
