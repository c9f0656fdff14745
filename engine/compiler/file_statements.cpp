#include "engine/compiler/file_statements.h"

#include "engine/compiler/names_compile.h"

#include "engine/compiler/codegen.h"
#include "engine/compiler/command_frames.h"
#include "engine/compiler/inline_blocks.h"
#include "engine/compiler/names_compile.h"
#include "engine/compiler/parse_cursor.h"
#include "engine/compiler/record_statements.h"
#include "engine/compiler/statements.h"
#include "engine/compiler/token_table.h"
#include "engine/compiler/transfer_statements.h"
#include "engine/interp/opcode_info.h"

namespace vorn {

namespace {

constexpr unsigned kFileNameFlag = 1;
constexpr unsigned kTableTypeTazra = 1, kTableTypeCantrix = 2;

// Whether FILE stands among the statement's clauses.
bool StatementHasFileClause() {
  for (const TokenRecord* t = C().cursor; !AtEndOfStatementAt(t); ++t)
    if (Code(t) == kTokFile) return true;
  return false;
}

// COPY FILE a TO b, COPY TO b FILE a: a in position 1, b in position 2.
// COPY MEMO | BINARY field TO file [ADDITIVE]: the field in position 2, the
// file in position 1; ADDITIVE bit 1, BINARY bit 2.
void CompileCopyBlob() {
  const bool binary = Tok() == kTokBinary;
  Next();
  ReserveZeroedCells(2);
  CompileNameReference(1);
  MoveToPosition(2);
  unsigned flags = binary ? 2 : 0;
  bool to = false;
  while (!AtEndOfStatement()) {
    const int t = Tok();
    if (t == kTokTo && !to) {
      Next();
      to = true;
      CompileTargetName();
      MoveToPosition(1);
    } else if (t == kTokAdditive && !(flags & 1)) {
      Next();
      flags |= 1;
    } else if (t == kTokMemo || t == kTokBinary) {
      ParseError(63);
    } else {
      ParseError(97);
    }
  }
  if (!to) ParseErrorArg(67, u"TO");
  EmitCode(OP_COPY_MEMO, {static_cast<int>(flags), Line()});
}

void CompileCopy() {
  if (Tok() == kTokTag) return CompileCopyTag();
  if (Tok() == kTokIndexes) return CompileCopyIndexes();
  if (Tok() == kTokMemo || Tok() == kTokBinary) return CompileCopyBlob();
  if (!StatementHasFileClause()) return CompileCopyRecords();
  ReserveEmptyStrings(2);
  ClauseSet clauses;
  constexpr unsigned kFile = 0x100, kTo = 0x200;
  while (!AtEndOfStatement()) {
    const int t = Tok();
    if (t != kTokFile && t != kTokTo) ParseError(97);
    clauses.Take(t == kTokFile ? kFile : kTo, TokenText(*C().cursor));
    Next();
    if (AtEndOfStatement()) continue;
    CompileFileNameOperand(kFileNameFlag);
    MoveToPosition(t == kTokFile ? 1 : 2);
  }
  EmitCode(OP_COPY_FILE, {Line()});
}

// RENAME [TABLE] old TO new [[TYPE] TAZRA | CANTRIX].
void CompileRename() {
  ReserveEmptyStrings(2);
  unsigned flags = 0;
  bool table = false, typeGiven = false, oldGiven = false;
  while (!AtEndOfStatement()) {
    const int t = Tok();
    if (t == kTokTable && !oldGiven) {
      table = true;
      Next();
    } else if (t == kTokTo) {
      Next();
      if (AtEndOfStatement()) break;
      CompileFileNameOperand(kFileNameFlag);
      MoveToPosition(2);
    } else if (t == kTokType || t == kTokTazra || t == kTokCantrix) {
      if (typeGiven) ParseError(98, TokenText(*C().cursor));
      if (t == kTokType) Next();
      if (Tok() == kTokTazra)
        flags |= kTableTypeTazra;
      else if (Tok() == kTokCantrix)
        flags |= kTableTypeCantrix;
      else
        ParseError(97);
      typeGiven = true;
      Next();
    } else if (!oldGiven) {
      CompileFileNameOperand(kFileNameFlag);
      MoveToPosition(1);
      oldGiven = true;
    } else {
      ParseError(97);
    }
  }
  if (table || typeGiven)
    EmitCode(OP_RENAME_TABLE, {static_cast<int>(flags), Line()});
  else
    EmitCode(OP_RENAME, {Line()});
}

// MKDIR name, MD name: a literal or macro piece is a file name, anything
// else an expression or bare text.
void CompileMakeDirectory() {
  const int t = Tok();
  const bool literal = t == kTokStrA || t == kTokStrQ || IsMacroPiece(t);
  CompileFileNameOperand(literal ? kFileNameFlag : 0);
  EmitCode(OP_MKDIR, {Line()});
}

void CompileErase() {
  CompileFileNameOperand(kFileNameFlag);
  EmitCode(OP_ERASE, {Line()});
}

// HELP [topic]: the rest of the statement is the topic text.
void CompileHelp() {
  if (AtEndOfStatement())
    EmitTextLiteral(u"");
  else if (C().lineMacro)
    while (!AtEndOfStatement()) CompileMacroText();
  else
    EmitStatementRestText(nullptr, C().cursor);
  EmitCode(OP_HELP, {Line()});
}

// CD [path]: the path as a file name, or an empty text for the start-up
// folder; the show flag 1 (SET DIRECTORY TO has 0).
void CompileChangeDirectory() {
  if (AtEndOfStatement())
    EmitCode(OP_PUSH_PLACEHOLDER);
  else
    CompileFileNameOperand(kFileNameFlag);
  ExpectEndOfStatement();
  EmitCode(OP_SET_DIRECTORY, {1, Line()});
}

// DIR [skeleton] [ON drive] [LIKE skeleton]: the skeleton in position 1,
// the drive or folder in position 2. A bare operand followed by another, or
// by LIKE, is the folder.
void CompileDir() {
  ReserveEmptyStrings(2);
  bool skeleton = false, path = false, bareSkeleton = false, barePath = false;
  while (!AtEndOfStatement()) {
    const int t = Tok();
    if (t == kTokLike || t == kTokOn) {
      bool& seen = t == kTokLike ? skeleton : path;
      if (seen) ParseErrorArg(98, TokenText(*C().cursor));
      if (t == kTokLike ? bareSkeleton : barePath) ParseError(63);
      seen = true;
      Next();
      CompileFileNameOperand(kFileNameFlag);
      MoveToPosition(t == kTokLike ? 1 : 2);
      continue;
    }
    CompileFileNameOperand(kFileNameFlag);
    const int after = Tok();
    if (!path && (after == kTokLike || (!AtEndOfStatement() && after != kTokOn))) {
      path = barePath = true;
      MoveToPosition(2);
    } else if (!skeleton) {
      skeleton = bareSkeleton = true;
      MoveToPosition(1);
    } else {
      ParseError(63);
    }
  }
  EmitCode(OP_DIR, {Line()});
}

}  // namespace

void CompileDeleteFile() {
  Next();  // FILE
  if (AtEndOfStatement())
    ReserveEmptyStrings(1);
  else
    CompileFileNameOperand(kFileNameFlag);
  EmitCode(OP_ERASE, {Line()});
}

void RegisterFileStatements() {
  RegisterStatementCompiler(kTokCopy, CompileCopy);
  RegisterStatementCompiler(kTokRename, CompileRename);
  RegisterStatementCompiler(kTokMkdir, CompileMakeDirectory);
  RegisterStatementCompiler(kTokMd, CompileMakeDirectory);
  RegisterStatementCompiler(kTokErase, CompileErase);
  RegisterStatementCompiler(kTokHelp, CompileHelp);
  RegisterStatementCompiler(kTokCd, CompileChangeDirectory);
  RegisterStatementCompiler(kTokDir, CompileDir);
  RegisterStatementCompiler(kTokDirectory, CompileDir);
}

}  // namespace vorn
