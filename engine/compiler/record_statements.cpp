#include "engine/compiler/record_statements.h"

#include "engine/compiler/assignments.h"
#include "engine/compiler/codegen.h"
#include "engine/compiler/command_frames.h"
#include "engine/compiler/expressions.h"
#include "engine/compiler/inline_blocks.h"
#include "engine/compiler/names_compile.h"
#include "engine/compiler/statements.h"
#include "engine/compiler/token_table.h"

namespace vorn {

namespace {

CompilerState& C() { return Compiler(); }

// Where the last APPEND BLANK's instruction starts and ends in its code block.
struct AppendBlankPlace {
  int block = -1;
  uint16_t start = 0, end = 0;
};
AppendBlankPlace lastAppendBlank;
int Tok() { return static_cast<int>(C().cursor->code); }
void Next() { ++C().cursor; }
std::u16string Keyword() { return TokenText(*C().cursor); }
void EmitEmptyString() { EmitCode(OP_PUSH_PLACEHOLDER); }

// GO / GOTO: TOP, BOTTOM or [RECORD] n, and IN alias. A one-cell frame holds
// the alias (an empty text without IN); n makes it two cells with n in
// position 2.
void CompileGo() {
  ReserveZeroedCells(1);
  const uint16_t frame = CodeGen().position - 2;  // the one-word reserve just emitted
  unsigned opcode = 0;
  bool inGiven = false;
  while (!AtEndOfStatement()) {
    const int t = Tok();
    if (t == kTokTop || t == kTokBottom) {
      if (opcode) ParseErrorArg(98, Keyword());
      opcode = t == kTokTop ? OP_GO_TOP : OP_GO_BOTTOM;
      Next();
    } else if (t == kTokIn) {
      Next();
      CompileFileNameOperand(2);
      MoveToPosition(1);
      inGiven = true;
    } else if (!opcode) {
      if (t == kTokRecord) Next();
      PatchCodeWord(frame, OP_RESERVE_2);
      CompileExpression();
      MoveToPosition(2);
      opcode = OP_GO;
    } else {
      ParseError(97);
    }
  }
  if (!opcode) ParseErrorArg(67, u"TOP");
  if (!inGiven) {
    EmitEmptyString();
    MoveToPosition(1);
  }
  EmitCode(opcode, {C().currentLine});
}

// SKIP [n] [IN alias].
void CompileSkip() {
  bool counted = false, in = false;
  while (!AtEndOfStatement()) {
    if (Tok() == kTokIn) {
      Next();
      if (!counted) EmitCode(OP_PUSH_SMALL_INT, {1});
      CompileFileNameOperand(2);
      in = true;
    } else if (!counted && !in) {
      CompileExpression();
      counted = true;
    } else if (in && !counted) {
      // n after IN takes the place of the 1.
      CompileExpression();
      MoveToPosition(2);
      counted = true;
    } else {
      ParseError(97);
    }
  }
  if (in) EmitCode(OP_SKIP_IN, {C().currentLine});
  else if (counted) EmitCode(OP_SKIP_N, {C().currentLine});
  else EmitCode(OP_SKIP, {C().currentLine});
}

// APPEND BLANK; the other forms of APPEND are not compiled yet.
void CompileAppend() {
  if (Tok() != kTokBlank) ParseErrorArg(198, u"APPEND");
  Next();
  ExpectEndOfStatement();
  const uint16_t start = CodeGen().position;
  EmitCode(OP_APPEND_BLANK, {C().currentLine});
  lastAppendBlank = {CodeGen().blockNumber, start, CodeGen().position};
  C().appendFlag = 1;
}

// REPLACE field WITH value [ADDITIVE], ... with scope clauses.
void CompileReplace() {
  const uint16_t before = CodeGen().position;
  const bool afterAppend = C().appendFlag && LastOpcode() == OP_APPEND_BLANK &&
                           lastAppendBlank.block == CodeGen().blockNumber && lastAppendBlank.end == before;
  ReserveZeroedCells(3);
  ClauseSet clauses;
  int count = 0;
  bool aliased = false;
  while (!AtEndOfStatement()) {
    if (CompileScopeClause(clauses, 1)) continue;
    const int t = Tok();
    if (t == kTokFor || t == kTokWhile) {
      clauses.Take(t == kTokFor ? kClauseFor : kClauseWhile, Keyword());
      Next();
      const uint16_t entry = CompileInlineBlock(0);
      EmitCode(OP_PUSH_CODE_ADDRESS, {entry});
      MoveToPosition(t == kTokFor ? 2 : 3);
      continue;
    }
    if (count) ParseError(97);
    for (;;) {
      const bool arrow = IsAliasArrowAhead();
      aliased = aliased || arrow;
      CompileNameReference(1);
      if (Tok() != kTokWith) ParseErrorArg(67, u"WITH");
      Next();
      const uint16_t entry = CompileInlineBlock(0);
      EmitCode(OP_PUSH_CODE_ADDRESS, {entry});
      if (Tok() == kTokAdditive) {
        Next();
        EmitCode(OP_PUSH_SMALL_INT, {128});
      } else {
        EmitCode(OP_PUSH_SMALL_INT, {0});
      }
      ++count;
      if (Tok() != kTokComma) break;
      Next();
    }
    EmitCode(OP_PUSH_SMALL_INT, {count});
  }
  if (!count) ParseErrorArg(67, u"WITH");
  clauses.ApplyDefaultScope(true);
  unsigned flags = clauses.Flags();
  const bool current = (flags & kClauseCurrent) != 0;
  unsigned opcode = aliased || !current ? OP_REPLACE : OP_REPLACE_CURRENT;
  if (opcode == OP_REPLACE_CURRENT && afterAppend) {
    // The APPEND BLANK just before does nothing: REPLACE appends the record itself.
    PatchCodeWord(lastAppendBlank.start, OP_JUMP_IN_BLOCK);
    PatchCodeWord(lastAppendBlank.start + 2, lastAppendBlank.end);
    flags |= 0x100;
  }
  EmitCode(opcode, {static_cast<int>(flags), C().currentLine});
}

// DELETE and RECALL of records: the current one, or a scope.
void CompileDeleteRecall(unsigned plain, unsigned scoped) {
  if (AtEndOfStatement()) {
    EmitCode(plain, {C().currentLine});
    return;
  }
  ReserveZeroedCells(3);
  ClauseSet clauses;
  while (!AtEndOfStatement()) {
    if (CompileScopeClause(clauses, 1)) continue;
    const int t = Tok();
    if (t != kTokFor && t != kTokWhile) ParseError(97);
    clauses.Take(t == kTokFor ? kClauseFor : kClauseWhile, Keyword());
    Next();
    const uint16_t entry = CompileInlineBlock(0);
    EmitCode(OP_PUSH_CODE_ADDRESS, {entry});
    MoveToPosition(t == kTokFor ? 2 : 3);
  }
  clauses.ApplyDefaultScope(true);
  EmitCode(scoped, {static_cast<int>(clauses.Flags()), C().currentLine});
}

void CompileRecall() { CompileDeleteRecall(OP_RECALL, OP_RECALL_SCOPE); }

// DELETE of records; DELETE FILE, TABLE, TAG and FROM come with their
// commands, and DELETE( is a call of DELETED().
void CompileDelete() {
  const int t = Tok();
  if (t == kTokLParen) {
    TokenRecord* keyword = C().cursor - 1;
    C().cursor = keyword;
    keyword->isFunction = 0;
    return CompileExpressionStatement();
  }
  if (t == kTokFile || t == kTokTable || t == kTokTag || t == kTokFrom) return CompileUnsupportedCommand();
  CompileDeleteRecall(OP_DELETE, OP_DELETE_SCOPE);
}

// USE [table] [IN alias] [ALIAS name] [INDEX files] [ORDER [TAG] name [OF file]]
// [EXCLUSIVE | SHARED] [NOUPDATE] [AGAIN] [AUTOMEM] [NOLOG]. The
// clauses are read first; their operands are then compiled in a fixed order:
// the index files and their number, ORDER and its OF file, the table, the
// alias name id (-1 for none), the IN alias.
void CompileUse() {
  if (AtEndOfStatement()) {
    EmitCode(OP_USE, {1, C().currentLine});
    return;
  }
  unsigned flags = 0;
  TokenRecord *table = nullptr, *alias = nullptr, *in = nullptr, *order = nullptr, *orderOf = nullptr;
  int indexCount = 0;
  const bool emit = C().emit;
  auto skipOperand = [&](unsigned fileFlags) {
    TokenRecord* at = C().cursor;
    C().emit = false;
    CompileFileNameOperand(fileFlags);
    C().emit = emit;
    return at;
  };
  while (!AtEndOfStatement()) {
    const int t = Tok();
    if (t == kTokAgain) { flags |= 0x20; Next(); }
    else if (t == kTokAutomem) { flags |= 0x10; Next(); }
    else if (t == kTokExclusive || t == kTokExclu) { flags |= 4; Next(); }
    else if (t == kTokShared) { flags |= 0x80; Next(); }
    else if (t == kTokNoupdate) { flags |= 8; Next(); }
    else if (t == kTokNolog) { Next(); }
    else if (t == kTokIn) { Next(); in = skipOperand(2); }
    else if (t == kTokAlias && C().cursor[1].code != static_cast<uint32_t>(kTokLParen)) {
      Next();
      alias = C().cursor;
      if (AtEndOfStatement()) ParseErrorArg(67, u"ALIAS");
      Next();
    } else if (t == kTokIndex) {
      Next();
      for (;;) {
        CompileFileNameOperand(1);
        ++indexCount;
        if (Tok() != kTokComma) break;
        Next();
      }
    } else if (t == kTokOrder) {
      Next();
      if (Tok() == kTokTag && C().cursor[1].code != static_cast<uint32_t>(kTokLParen)) Next();
      order = skipOperand(1);
      if (Tok() == kTokOf) {
        Next();
        orderOf = skipOperand(1);
      }
    } else if (!table) {
      table = skipOperand(1);
    } else {
      ParseError(97);
    }
  }
  if ((flags & 4) && (flags & 0x80)) ParseError(63);
  TokenRecord* end = C().cursor;
  auto compileAt = [&](TokenRecord* at, unsigned fileFlags) {
    C().cursor = at;
    CompileFileNameOperand(fileFlags);
  };
  EmitCode(OP_PUSH_SMALL_INT, {indexCount});
  if (order) compileAt(order, 1);
  else EmitEmptyString();
  if (orderOf) compileAt(orderOf, 1);
  else EmitEmptyString();
  if (table) {
    compileAt(table, 1);
  } else if (!indexCount) {
    ReserveZeroedCells(1);
    flags |= 2;
  } else {
    EmitEmptyString();
  }
  if (alias) {
    C().cursor = alias;
    CompileNameOperand();
  } else {
    EmitCode(OP_PUSH_MINUS_ONE);
  }
  if (in) compileAt(in, 2);
  else EmitEmptyString();
  C().cursor = end;
  EmitCode(OP_USE, {static_cast<int>(flags), C().currentLine});
}

}  // namespace

void RegisterRecordStatements() {
  RegisterStatementCompiler(kTokUse, CompileUse);
  RegisterStatementCompiler(kTokGo, CompileGo);
  RegisterStatementCompiler(kTokGoto, CompileGo);
  RegisterStatementCompiler(kTokSkip, CompileSkip);
  RegisterStatementCompiler(kTokAppend, CompileAppend);
  RegisterStatementCompiler(kTokReplace, CompileReplace);
  RegisterStatementCompiler(kTokRecall, CompileRecall);
  RegisterStatementCompiler(kTokDelete, CompileDelete);
}

}  // namespace vorn
