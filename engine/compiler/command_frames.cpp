#include "engine/compiler/command_frames.h"

#include <string>

#include "engine/compiler/codegen.h"
#include "engine/compiler/compile_manager.h"
#include "engine/compiler/expressions.h"
#include "engine/compiler/name_table.h"
#include "engine/compiler/parse_cursor.h"
#include "engine/compiler/statements.h"
#include "engine/compiler/token_table.h"
#include "engine/interp/exceptions.h"
#include "engine/interp/run_context.h"

namespace vorn {

namespace {

// The source text of tokens [first, last].
std::u16string SourceSpan(const TokenRecord* first, const TokenRecord* last) {
  std::u16string a = TokenText(*first), b = TokenText(*last);
  if (!first->text || !last->text) return a;
  const char16_t* end = last->text + last->length;
  // A quoted token's text points inside its quotes or colons: take the
  // delimiters too, so that ":alias:name" keeps its alias form.
  const auto delimited = [](const TokenRecord* t) {
    return Code(t) == kTokStrA || Code(t) == kTokStrQ || Code(t) == kTokStrC;
  };
  if (delimited(last)) ++end;
  const char16_t* start = first->text;
  if (delimited(first)) --start;
  return std::u16string(start, static_cast<size_t>(end - start));
}

void EmitString(std::u16string_view text) {
  EmitCode(OP_PUSH_LITERAL, {InternCodeString(text.data(), static_cast<uint32_t>(text.size()))});
}

}  // namespace

void ReserveZeroedCells(int n) {
  if (n <= 0) return;
  if (n == 1)
    EmitCode(OP_RESERVE_1);
  else if (n <= 7)
    EmitCode(static_cast<unsigned>(81 + n));
  else
    EmitCode(OP_RESERVE_N, {n});
}

void ReserveEmptyStrings(int n) {
  if (n <= 0) return;
  if (n == 1)
    EmitCode(OP_PUSH_PLACEHOLDER);
  else
    EmitCode(OP_PUSH_PLACEHOLDERS_N, {n});
}

void MoveToPosition(int k) { EmitCount(k); }

void ClauseSet::Take(unsigned bit, std::u16string_view keyword) {
  bool scope = (bit & (kClauseAll | kClauseRest | kClauseNext | kClauseRecord)) != 0;
  if ((scope && scopeGiven_) || (!scope && (flags_ & bit))) ParseErrorArg(98, keyword);
  if (scope) scopeGiven_ = true;
  flags_ |= bit;
}

void ClauseSet::ApplyDefaultScope(bool currentRecordByDefault) {
  if (flags_ & kClauseWhile) return;
  if (flags_ & (kClauseNext | kClauseRecord | kClauseRest)) return;
  if (currentRecordByDefault && !(flags_ & (kClauseAll | kClauseFor)))
    flags_ |= kClauseCurrent;
  else
    flags_ |= kClauseAll;
}

unsigned ListingScope(unsigned flags, bool currentByDefault) {
  const bool restricted = (flags & (kClauseNext | kClauseRecord | kClauseRest)) != 0;
  if (currentByDefault && !restricted && !(flags & (kClauseAll | kClauseFor))) return flags | kClauseCurrent;
  if ((!(flags & kClauseWhile) && !restricted && !(flags & kClauseAll)) || ((flags & kClauseFor) && !restricted))
    flags |= kClauseAll;
  return flags;
}

bool CompileScopeClause(ClauseSet& clauses, int scopePosition) {
  int t = Tok();
  std::u16string keyword = TokenText(*C().cursor);
  switch (t) {
    case kTokAll:
      clauses.Take(kClauseAll, keyword);
      Next();
      return true;
    case kTokRest:
      clauses.Take(kClauseRest, keyword);
      Next();
      return true;
    case kTokNext:
    case kTokRecord:
      clauses.Take(t == kTokNext ? kClauseNext : kClauseRecord, keyword);
      Next();
      CompileExpression();
      MoveToPosition(scopePosition);
      return true;
    default:
      return false;
  }
}

namespace {

// A file name the compile manager may follow (AUTO): the statement that
// named it records it as the dependency it is; a name known only at run
// time leaves an empty one.
void NoteFileReference(unsigned flags, std::u16string_view name) {
  if (!(flags & 1) || !C().emit) return;
  if (CCompFileInfo* info = CompileBookkeeping(); info && info->autoFollow) info->SetCurrentFile(name);
}

}  // namespace

void CompileFileNameOperand(unsigned flags) {
  CompilerState& c = C();
  if (AtEndOfStatement()) ParseError(63);
  TokenRecord* start = c.cursor;
  int code = Tok();
  if (flags & 3) {
    bool tryExpression = false;
    if ((code == kTokStrA || code == kTokStrQ) && start->spaceAfter && Code(start + 1) != kTokPlus && (flags & 1)) {
      std::u16string text = TokenText(*start);
      Next();
      EmitString(text);
      NoteFileReference(flags, text);
      return;
    }
    int next = Code(start + 1);
    if ((code == kTokId || IsMacroPiece(code)) &&
        (next == kTokPlus || next == kTokLParen || next == kTokLBracket || next == kTokArrow))
      tryExpression = true;
    bool plainName = code == kTokId || code < kKeywordCount || code == kTokStrC || IsMacroPiece(code);
    if (!plainName) {
      bool excluded = (flags & 2) == 0 && (code == kTokPlus || code == kTokMinus || (code >= kTokNum && code <= kTokExpNum));
      if (!excluded) tryExpression = true;
    }
    if (tryExpression) {
      const CompileCheckpoint beforeExpression;
      if (CompileExpressionGuarded(0) == 0) {
        bool glued = !AtEndOfStatement() && !(c.cursor - 1)->spaceAfter;
        if (!glued) {
          // Only a quoted name alone says which file it is before the run.
          const bool quoted = c.cursor == start + 1 && (code == kTokStrA || code == kTokStrQ);
          NoteFileReference(flags, quoted ? TokenText(*start) : std::u16string());
          return;
        }
        beforeExpression.Restore();
      }
    }
  }
  // Bare text: pieces up to and including the first token followed by a blank.
  int pieces = 0;
  bool macros = false;
  std::u16string bare;
  while (!AtEndOfStatement()) {
    TokenRecord* t = c.cursor;
    if (IsNameMacro(Code(t))) {
      if (flags & 1) ParseError(63);
      std::u16string name = TokenText(*t);
      while (!name.empty() && (name.front() == u'&' || name.front() == u':')) name.erase(0, 1);
      while (!name.empty() && (name.back() == u'.' || name.back() == u':')) name.pop_back();
      EmitCode(OP_PUSH_MACRO_NAME, {InternNameString(name)});
      if (Code(t) == kTokMacro + 2 || Code(t) == kTokMacro + 3) EmitCode(OP_CHECK_NO_COLON);
      macros = true;
      Next();
    } else {
      TokenRecord* first = t;
      TokenRecord* last = t;
      while (!last->spaceAfter && !AtEndOfStatementAt(last + 1) && !IsNameMacro(Code(last + 1))) ++last;
      std::u16string text = SourceSpan(first, last);
      if ((flags & 2) && Code(last) == kTokStrC && text.size() >= 2 && text.front() == u':')
        text = text.substr(1, text.size() - 2);
      EmitString(text);
      bare += text;
      c.cursor = last + 1;
      t = last;
    }
    if (pieces++) EmitCode(OP_JOIN_TEXTS);
    if (t->spaceAfter) break;
  }
  if (macros && flags == 0) {
    MarkFunctionUse(231);
    EmitCode(OP_CALL_BUILTIN, {231, 0});
  }
  NoteFileReference(flags, macros ? std::u16string() : bare);
}

void CompileFileNameList(unsigned flags) {
  if (AtEndOfStatement()) {
    EmitCode(OP_PUSH_PLACEHOLDER);
    EmitCode(OP_PUSH_SMALL_INT, {1});
    return;
  }
  int count = 0;
  for (;;) {
    CompileFileNameOperand(flags);
    ++count;
    if (Tok() != kTokComma) break;
    Next();
  }
  EmitCode(OP_PUSH_SMALL_INT, {count});
}

void CompileDelimiterOperand() {
  if (Tok() != kTokWith) {
    EmitString(u"\"");
    return;
  }
  Next();
  if (Tok() == kTokBlank) {
    Next();
    EmitString(u" ");
  } else {
    CompileFileNameOperand(0);
  }
}

unsigned CompileFileTypeClause(bool appendBits) {
  if (Tok() == kTokType) Next();
  if (AtEndOfStatement()) {
    if (appendBits || Tok() == kTokEol) ParseError(63);
  }
  int t = Tok();
  auto kind = [&](int k) { EmitCode(OP_PUSH_SMALL_INT, {k}); };
  switch (t) {
    case kTokTazra:
      Next();
      kind(30);
      return appendBits ? 16 : 128;
    case kTokTzMemo3:
      Next();
      kind(30);
      if (appendBits) ParseError(63);
      return 2048;
    case kTokCantrix:
      Next();
      kind(31);
      return appendBits ? 128 : 256;
    case kTokSdf:
      Next();
      kind(96);
      return appendBits ? 64 : 1024;
    case kTokWj2:
      Next();
      kind(101);
      return appendBits ? 1024 : 4096;
    case kTokWj3:
      Next();
      kind(100);
      return appendBits ? 2048 : 8192;
    case kTokDelimited:
    case kTokDelimite:
      Next();
      CompileDelimiterOperand();
      return appendBits ? 32 : 512;
    default:
      ParseErrorArg(97, TokenSourceText(*C().cursor));
      return 0;
  }
}

void CompileUnsupportedCommand() {
  if (RunTimeCompile()) {
    while (!AtEndOfStatement()) Next();
    return;
  }
  ParseErrorArg(201, TokenText(*(C().cursor - 1)));
}

}  // namespace vorn
