#include "engine/compiler/sql_statements.h"

#include <string>

#include "engine/compiler/codegen.h"
#include "engine/compiler/command_frames.h"
#include "engine/compiler/inline_blocks.h"
#include "engine/compiler/names_compile.h"
#include "engine/compiler/assignments.h"
#include "engine/compiler/parse_cursor.h"
#include "engine/compiler/statements.h"
#include "engine/compiler/transfer_statements.h"
#include "engine/compiler/token_table.h"

namespace vorn {

namespace {

void EmitLiteralText(std::u16string_view text) {
  EmitCode(OP_PUSH_LITERAL, {InternCodeString(text.data(), static_cast<uint32_t>(text.size()))});
}

// ---- SELECT ----

// The SQL SELECT: two zeroed cells and -1 (positions 3, 2 and 1: the text,
// SAVE TO file, ALIAS name); ALIAS and SAVE TO are taken out of the text,
// which is pushed in pieces joined with single blanks.
void CompileSqlSelect(TokenRecord* keyword) {
  EmitCode(OP_RESERVE_2);
  EmitCode(OP_PUSH_MINUS_ONE);
  unsigned bits = 0;
  bool alias = false, save = false;
  TokenRecord* pieceStart = keyword;
  int pieces = 0;
  auto pushPiece = [&](TokenRecord* end) {
    if (end <= pieceStart) return;
    if (pieces) {
      EmitLiteralText(u" ");
      EmitCode(OP_JOIN_TEXTS);
    }
    if (pieceStart == keyword)
      EmitSqlStatementText(end, pieceStart);
    else
      EmitStatementRestText(end, pieceStart);
    if (pieces++) EmitCode(OP_JOIN_TEXTS);
  };
  // The text pieces are joined at the end: the clause values go to their
  // positions first, so the text is collected as spans.
  struct Span {
    TokenRecord *from, *to;
  };
  Span spans[3];
  int spanCount = 0;
  C().cursor = keyword + 1;
  while (!AtEndOfStatement()) {
    const int t = Tok();
    if (t == kTokAlias && Code(C().cursor + 1) != kTokLParen) {
      if (alias || save) ParseError(63);
      spans[spanCount++] = {pieceStart, C().cursor};
      Next();
      CompileNameOperand();
      EmitCount(1);
      alias = true;
      pieceStart = C().cursor;
    } else if (t == kTokSave && Code(C().cursor + 1) == kTokTo) {
      if (alias || save) ParseError(63);
      spans[spanCount++] = {pieceStart, C().cursor};
      Next();
      Next();
      if (Tok() == kTokTable) Next();
      CompileFileNameOperand(1);
      EmitCount(2);
      bits |= 4;
      save = true;
      pieceStart = C().cursor;
    } else {
      Next();
    }
  }
  TokenRecord* end = C().cursor;
  spans[spanCount++] = {pieceStart, end};
  for (int i = 0; i < spanCount; ++i) {
    pieceStart = spans[i].from;
    pushPiece(spans[i].to);
  }
  C().cursor = end;
  EmitCount(3);
  EmitCode(OP_SQL_SELECT, {static_cast<int>(bits), C().currentLine});
}

// SELECT alias | n | letter: 321; anything longer is an SQL SELECT.
void CompileSelect() {
  TokenRecord* keyword = C().cursor - 1;
  const uint16_t start = CodeGen().position;
  if (!AtEndOfStatement()) {
    CompileFileNameOperand(2);
    if (AtEndOfStatement()) {
      EmitCode(OP_SELECT, {C().currentLine});
      return;
    }
  }
  SetCodePosition(start);
  CompileSqlSelect(keyword);
}

// REFRESH [alias]: the alias, or an empty text for the selected area; 288.
void CompileRefresh() {
  if (AtEndOfStatement()) EmitCode(OP_PUSH_PLACEHOLDER);
  else CompileFileNameOperand(2);
  ExpectEndOfStatement();
  EmitCode(OP_REFRESH, {C().currentLine});
}

// ---- CREATE ----

// The designer and file forms that only name a file: the file operand or an
// empty text, then the opcode with its bits.
void CompileCreateFileForm(unsigned opcode, int bits, bool withNoName) {
  if (AtEndOfStatement()) EmitCode(OP_PUSH_PLACEHOLDER);
  else CompileFileNameOperand(1);
  if (withNoName) EmitCode(OP_PUSH_MINUS_ONE);
  ExpectEndOfStatement();
  EmitCode(opcode, {bits, C().currentLine});
}

// CROSSTAB, CUSTOM, EXPERT/WIZARD [PROMPT] and the file of a designer form.
void CompileCreateDesign(unsigned opcode, int flags, int verb = 0x4000) {
  bool file = false;
  while (!AtEndOfStatement()) {
    const int t = Tok();
    if (t == kTokCustom) {
      flags |= 0x200;
      Next();
    } else if (t == kTokExpert || t == kTokWizard) {
      Next();
      flags |= 0x40;
      if (Tok() == kTokPrompt) {
        Next();
        flags |= 0x80;
      }
    } else if (t == kTokCrosstab) {
      if (opcode == OP_MODIFY_REPORT && !RunTimeCompile()) ParseErrorArg(201, u"CROSSTAB");
      Next();
      if (file) ParseError(63);
      CompileFileNameOperand(1);
      file = true;
    } else {
      if (file) ParseError(97);
      CompileFileNameOperand(1);
      file = true;
    }
  }
  if ((flags & 0x40) && (flags & 0x200)) ParseError(63);
  if (!file) EmitCode(OP_PUSH_PLACEHOLDER);
  EmitCode(opcode, {flags | verb, C().currentLine});
}

// EXPERT or WIZARD [PROMPT] and [TYPE] TAZRA | CANTRIX | PARA | FOXPRO.
unsigned CompileCreateOptions() {
  unsigned bits = 0;
  for (;;) {
    const int t = Tok();
    if (t == kTokExpert || t == kTokWizard) {
      if (bits & 0xC0) ParseErrorArg(98, TokenText(*C().cursor));
      Next();
      bits |= 0x40;
      if (Tok() == kTokPrompt) {
        Next();
        bits |= 0x80;
      }
    } else if (t == kTokType || t == kTokTazra || t == kTokCantrix || t == kTokPara || t == kTokFoxpro) {
      if (t == kTokType) Next();
      const int kind = Tok();
      if (kind == kTokTazra) bits |= 1;
      else if (kind == kTokCantrix || kind == kTokPara) bits |= 2;
      else if (kind == kTokFoxpro) bits |= 0x400;
      else ParseError(63);
      Next();
    } else {
      return bits;
    }
  }
}

// CREATE [options] [file [options] [FROM file [options] | STRUCTURE EXTENDED]];
// any other text after the file makes it an SQL CREATE. The clauses are read
// without code first.
void CompileCreateTable(TokenRecord* keyword) {
  TokenRecord* start = C().cursor;
  bool sql = false;
  {
    const int32_t emit = C().emit;
    C().emit = 0;
    CompileCreateOptions();
    if (!AtEndOfStatement() && Tok() != kTokFrom) CompileFileNameOperand(1);
    CompileCreateOptions();
    sql = !AtEndOfStatement() && Tok() != kTokFrom && Tok() != kTokStructure;
    C().emit = emit;
  }
  if (sql) {
    C().cursor = keyword + 1;
    return CompileSqlDdl();
  }
  C().cursor = start;
  unsigned bits = CompileCreateOptions();
  if (AtEndOfStatement()) {
    // CREATE EXPERT [PROMPT], CREATE TYPE ...: a new table without a name.
    EmitCode(OP_PUSH_PLACEHOLDER);
    EmitCode(OP_CREATE, {static_cast<int>(bits), C().currentLine});
    return;
  }
  CompileFileNameOperand(1);
  bits |= CompileCreateOptions();
  if (Tok() == kTokFrom) {
    if (bits & 0xC0) ParseError(63);
    Next();
    CompileFileNameOperand(1);
    bits |= CompileCreateOptions() << 2;
    ExpectEndOfStatement();
    EmitCode(OP_CREATE_FROM, {static_cast<int>(bits), C().currentLine});
    return;
  }
  if (Tok() == kTokStructure) {
    Next();
    if (Tok() != kTokExtended && Tok() != kTokExte) ParseErrorArg(67, u"EXTENDED");
    Next();
    if (bits & 0xC0) ParseError(63);
    if (!bits) bits = CompileCreateOptions();
    ExpectEndOfStatement();
    EmitCode(OP_CREATE_STRUCTURE_EXTENDED, {static_cast<int>(bits), C().currentLine});
    return;
  }
  EmitCode(OP_CREATE, {static_cast<int>(bits ? bits : 0x4000), C().currentLine});
}

// CREATE VIEW alone or with a file opens the query designer; CREATE VIEW
// file FROM ENVIRONMENT saves the open tables; any other text is SQL.
void CompileCreateView(TokenRecord* keyword) {
  if (AtEndOfStatement()) {
    EmitCode(OP_PUSH_PLACEHOLDER);
    EmitCode(OP_CREATE_QUERY, {0x4000, C().currentLine});
    return;
  }
  bool sql = false;
  TokenRecord* start = C().cursor;
  {
    const int32_t emit = C().emit;
    C().emit = 0;
    CompileFileNameOperand(1);
    sql = !AtEndOfStatement() && Tok() != kTokFrom;
    C().emit = emit;
  }
  if (sql) {
    C().cursor = keyword + 1;
    return CompileSqlDdl();
  }
  C().cursor = start;
  CompileFileNameOperand(1);
  if (AtEndOfStatement()) {
    EmitCode(OP_CREATE_QUERY, {0x4000, C().currentLine});
    return;
  }
  Next();  // FROM
  if (Tok() != kTokEnvironment) ParseErrorArg(AtEndOfStatement() ? 63 : 67, u"ENVIRONMENT");
  Next();
  ExpectEndOfStatement();
  EmitCode(OP_CREATE_VIEW_FROM_ENVIRONMENT, {C().currentLine});
}

// CREATE FROM ENVIRONMENT VIEW [file].
void CompileCreateFromEnvironment() {
  Next();  // ENVIRONMENT
  if (Tok() != kTokView) ParseErrorArg(AtEndOfStatement() ? 63 : 67, u"VIEW");
  Next();
  if (AtEndOfStatement())
    EmitCode(OP_PUSH_PLACEHOLDER);
  else
    CompileFileNameOperand(1);
  ExpectEndOfStatement();
  EmitCode(OP_CREATE_VIEW_FROM_ENVIRONMENT, {C().currentLine});
}

void CompileCreate() {
  TokenRecord* keyword = C().cursor - 1;
  if (AtEndOfStatement()) {
    EmitCode(OP_PUSH_PLACEHOLDER);
    EmitCode(OP_CREATE, {0x4000, C().currentLine});
    return;
  }
  const int t = Tok();
  if (t == kTokFrom && Code(C().cursor + 1) == kTokEnvironment) {
    Next();
    return CompileCreateFromEnvironment();
  }
  switch (t) {
    case kTokApplication: case kTokForm: case kTokScreen:
      Next();
      return CompileCreateDesign(OP_MODIFY_FORM, 0);
    case kTokDatamodule: case kTokData:
      Next();
      return CompileCreateDesign(OP_MODIFY_DATAMODULE, 0);
    case kTokLabel:
      Next();
      return CompileCreateDesign(OP_MODIFY_REPORT, 8);
    case kTokReport:
      Next();
      return CompileCreateDesign(OP_MODIFY_REPORT, 4);
    case kTokCatalog:
      Next();
      return CompileUnsupportedCommand();
    case kTokCommand: case kTokComm:
      Next();
      return CompileCreateFileForm(OP_MODIFY_COMMAND, 0x4000, true);
    case kTokFile:
      Next();
      return CompileCreateFileForm(OP_MODIFY_COMMAND, 0x4020, true);
    case kTokGraph:
      Next();
      return CompileCreateFileForm(OP_UNAVAILABLE_195, 0x4000, false);
    case kTokMenu:
      Next();
      return CompileCreateFileForm(OP_MODIFY_MENU, 0x4000, false);
    case kTokPopup:
      Next();
      return CompileCreateFileForm(OP_MODIFY_MENU, 0x4100, false);
    case kTokProject:
      Next();
      return CompileCreateFileForm(OP_MODIFY_PROJECT, 0x4000, false);
    case kTokQuery:
      Next();
      return CompileCreateFileForm(OP_CREATE_QUERY, 0x4000, false);
    case kTokSession:
      Next();
      ExpectEndOfStatement();
      EmitCode(OP_CREATE_SESSION, {C().currentLine});
      return;
    case kTokView:
      Next();
      return CompileCreateView(keyword);
    default:
      return CompileCreateTable(keyword);
  }
}

// MODIFY: CREATE's counterpart, with 0x8000 where CREATE has 0x4000.
void CompileModify() {
  constexpr int kModify = 0x8000;
  const int t = Tok();
  Next();
  switch (t) {
    case kTokApplication: case kTokForm: case kTokScreen:
      return CompileCreateDesign(OP_MODIFY_FORM, 0, kModify);
    case kTokDatamodule: case kTokData:
      return CompileCreateDesign(OP_MODIFY_DATAMODULE, 0, kModify);
    case kTokLabel:
      return CompileCreateDesign(OP_MODIFY_REPORT, 8, kModify);
    case kTokReport:
      return CompileCreateDesign(OP_MODIFY_REPORT, 4, kModify);
    case kTokCatalog:
      return CompileCreateFileForm(OP_MODIFY_CATALOG, kModify, false);
    case kTokGraph:
      return CompileCreateFileForm(OP_UNAVAILABLE_195, kModify, false);
    case kTokMenu:
      return CompileCreateFileForm(OP_MODIFY_MENU, kModify, false);
    case kTokPopup:
      return CompileCreateFileForm(OP_MODIFY_MENU, kModify | 0x100, false);
    case kTokProject:
      return CompileCreateFileForm(OP_MODIFY_PROJECT, kModify, false);
    case kTokQuery: case kTokView:
      return CompileCreateFileForm(OP_CREATE_QUERY, kModify, false);
    case kTokStructure:
      ExpectEndOfStatement();
      EmitCode(OP_MODIFY_STRUCTURE, {C().currentLine});
      return;
    case kTokCommand: case kTokComm: case kTokFile: {
      const int bits = t == kTokFile ? kModify | 0x20 : kModify;
      if (AtEndOfStatement()) {
        EmitCode(OP_PUSH_PLACEHOLDER);
        EmitCode(OP_PUSH_MINUS_ONE);
      } else {
        CompileFileNameOperand(1);
        if (Tok() == kTokWindow) {
          Next();
          CompileNameOperand();
        } else {
          EmitCode(OP_PUSH_MINUS_ONE);
        }
      }
      ExpectEndOfStatement();
      EmitCode(OP_MODIFY_COMMAND, {bits, C().currentLine});
      return;
    }
    default:
      --C().cursor;
      ParseErrorArg(97, TokenSourceText(*C().cursor));
  }
}

}  // namespace

void CompileSqlDdl() {
  TokenRecord* keyword = C().cursor - 1;
  EmitSqlStatementText(nullptr, keyword);
  EmitCode(OP_SQL_DDL, {C().currentLine});
}

// Pass-through with opcode n: the text from the keyword on, then n.
void CompileSqlPassThrough(unsigned opcode) {
  TokenRecord* keyword = C().cursor - 1;
  EmitSqlStatementText(nullptr, keyword);
  EmitCode(opcode, {C().currentLine});
}

namespace {

void CompileSqlControl() { CompileSqlPassThrough(OP_SQL_CONTROL); }

// COMMIT, ROLLBACK and LOCK followed by "(" are calls; alone they are SQL.
void CompileCall() {
  C().cursor -= 1;
  CompileExpressionStatement();
}
void CompileCommitRollback() {
  if (Tok() == kTokLParen) return CompileCall();
  CompileSqlDdl();
}
void CompileLockStatement() {
  if (Tok() == kTokLParen) return CompileCall();
  CompileSqlControl();
}

// UPDATE ON key FROM alias ... is the table command; any other UPDATE is SQL.
void CompileUpdate() {
  TokenRecord* keyword = C().cursor - 1;
  if (AtEndOfStatement()) ParseError(63);
  const int t = Tok();
  if (t == kTokOn || t == kTokFrom || t == kTokRandom || t == kTokReindex || t == kTokReplace || t == kTokRepl) {
    return CompileUpdateFromTable();
  }
  CompileSqlDeleteUpdate(keyword);
}

// CONNECT name: the name and 495, which the interpreter reports as not available.
void CompileConnect() {
  CompileFileNameOperand(0);
  if (!AtEndOfStatement()) ParseError(97);
  EmitCode(OP_UNAVAILABLE_495, {C().currentLine});
}

}  // namespace

void CompileSqlDeleteUpdate(TokenRecord* keyword) {
  CompileFileNameOperand(0);
  TokenRecord* where = nullptr;
  while (!AtEndOfStatement()) {
    if (Tok() == kTokWhere && (Code(C().cursor + 1) == kTokCurrent || Code(C().cursor + 1) == kTokCurren) &&
        Code(C().cursor + 2) == kTokOf) {
      where = C().cursor;
      C().cursor += 3;
      CompileNameOperand();
      if (!AtEndOfStatement()) ParseError(97);
      break;
    }
    Next();
  }
  TokenRecord* end = C().cursor;
  EmitSqlStatementText(where, keyword);
  C().cursor = end;
  EmitCode(where ? OP_UNAVAILABLE_497 : OP_SQL_TABLE_STATEMENT, {C().currentLine});
}

void CompileSqlInsert() {
  TokenRecord* keyword = C().cursor - 1;
  Next();  // INTO
  CompileFileNameOperand(0);
  EmitSqlStatementText(nullptr, keyword);
  EmitCode(OP_SQL_TABLE_STATEMENT, {C().currentLine});
}

void RegisterSqlStatements() {
  RegisterStatementCompiler(kTokSelect, CompileSelect);
  RegisterStatementCompiler(kTokRefresh, CompileRefresh);
  RegisterStatementCompiler(kTokCreate, CompileCreate);
  RegisterStatementCompiler(kTokModify, CompileModify);
  // The definition statements of SQL pass through as text.
  for (int token : {kTokAlter, kTokComment, kTokDrop, kTokValidate}) RegisterStatementCompiler(token, CompileSqlDdl);
  for (int token : {kTokAudit, kTokGrant, kTokNoaudit, kTokRevoke}) RegisterStatementCompiler(token, CompileSqlControl);
  RegisterStatementCompiler(kTokCommit, CompileCommitRollback);
  RegisterStatementCompiler(kTokRollback, CompileCommitRollback);
  RegisterStatementCompiler(kTokLock, CompileLockStatement);
  RegisterStatementCompiler(kTokConnect, CompileConnect);
  RegisterStatementCompiler(kTokUpdate, CompileUpdate);
}

}  // namespace vorn
