// SAVE TO and RESTORE FROM (memory-variable files), SHOW, DEFINE and
// REDEFINE (an object made and set up in one statement) and DEFINE COLOR.
#include "engine/compiler/memory_statements.h"

#include "engine/compiler/assignments.h"
#include "engine/compiler/codegen.h"
#include "engine/compiler/command_frames.h"
#include "engine/compiler/expressions.h"
#include "engine/compiler/external_statements.h"
#include "engine/compiler/names_compile.h"
#include "engine/compiler/parse_cursor.h"
#include "engine/compiler/statements.h"
#include "engine/compiler/token_table.h"
#include "engine/interp/opcode_info.h"

namespace vorn {

namespace {

std::u16string Keyword() { return TokenText(*C().cursor); }

// A clause keyword and its file-name operand into a frame position, once.
void TakeFileClause(bool& seen, unsigned flags, int position) {
  if (seen) ParseErrorArg(98, Keyword());
  seen = true;
  Next();
  CompileFileNameOperand(flags);
  MoveToPosition(position);
}

// LIKE p (position 2) or EXCEPT p (position 3); false for another word.
bool TakeSkeletonClause(bool& like, bool& except) {
  if (Tok() != kTokLike && Tok() != kTokExcept) return false;
  const bool isLike = Tok() == kTokLike;
  TakeFileClause(isLike ? like : except, 0, isLike ? 2 : 3);
  return true;
}

// SAVE STATUS TO [file] and RESTORE STATUS FROM [file]: the word required,
// then the file or an empty text, then the opcode.
void CompileStatusFile(int word, const char16_t* wordText, unsigned opcode) {
  Next();  // STATUS
  if (Tok() != word) ParseErrorArg(67, wordText);
  Next();
  if (AtEndOfStatement()) EmitCode(OP_PUSH_PLACEHOLDER);
  else CompileFileNameOperand(1);
  ExpectEndOfStatement();
  EmitCode(opcode, {Line()});
}

// SAVE TO file [ALL] [LIKE p] [EXCEPT p]: the file in position 1, LIKE in 2,
// EXCEPT in 3. SAVE( is an expression.
void CompileSave() {
  TokenRecord* keyword = C().cursor - 1;
  if (Tok() == kTokLParen) {
    C().cursor = keyword;
    return CompileExpressionStatement();
  }
  switch (Tok()) {
    case kTokMacros: case kTokMacroWord: case kTokScreen: case kTokWindows: case kTokWindow:
      return CompileUnsupportedCommand();
    case kTokStatus: case kTokStat:
      return CompileStatusFile(kTokTo, u"TO", OP_SAVE_STATUS);
    default:
      break;
  }
  ReserveEmptyStrings(3);
  bool to = false, like = false, except = false;
  while (!AtEndOfStatement()) {
    const int t = Tok();
    if (t == kTokAll) {
      Next();
    } else if (t == kTokTo) {
      if (to) ParseErrorArg(98, Keyword());
      to = true;
      Next();
      if (AtEndOfStatement()) break;
      CompileFileNameOperand(1);
      MoveToPosition(1);
    } else if (!TakeSkeletonClause(like, except)) {
      ParseError(97);
    }
  }
  if (!to) ParseErrorArg(67, u"TO");
  EmitCode(OP_SAVE_TO, {Line()});
}

// RESTORE FROM file [ADDITIVE] [ALL] [LIKE p] [EXCEPT p]: the frame of SAVE,
// the ADDITIVE flag as the first operand.
void CompileRestore() {
  switch (Tok()) {
    case kTokMacros: case kTokMacroWord: case kTokScreen: case kTokWindows: case kTokWindow:
      return CompileUnsupportedCommand();
    case kTokImage:
      return CompileRestoreImage();
    case kTokStatus: case kTokStat:
      return CompileStatusFile(kTokFrom, u"FROM", OP_RESTORE_STATUS);
    default:
      break;
  }
  ReserveEmptyStrings(3);
  bool from = false, like = false, except = false, additive = false;
  while (!AtEndOfStatement()) {
    const int t = Tok();
    if (t == kTokAdditive) {
      if (additive) ParseErrorArg(98, Keyword());
      additive = true;
      Next();
    } else if (t == kTokAll) {
      Next();
    } else if (t == kTokFrom) {
      TakeFileClause(from, 1, 1);
    } else if (!TakeSkeletonClause(like, except)) {
      ParseError(97);
    }
  }
  if (!from) ParseErrorArg(67, u"FROM");
  EmitCode(OP_RESTORE_FROM, {additive ? 1 : 0, Line()});
}

// SHOW OBJECT x: the value, then 323; SHOW DATABASE: 501, which is not
// available at run time; MENU, MOUSE and POPUP are unsupported; SHOW alone
// emits nothing and any other word after it gives 97.
void CompileShow() {
  const int t = Tok();
  if (t == kTokObject) {
    Next();
    CompileExpression();
    ExpectEndOfStatement();
    EmitCode(OP_SHOW, {Line()});
    return;
  }
  if (t == kTokDatabase || t == kTokData) {
    Next();
    ExpectEndOfStatement();
    EmitCode(OP_UNAVAILABLE_501, {Line()});
    return;
  }
  if (t == kTokMenu || t == kTokMouse || t == kTokPopup) return CompileUnsupportedCommand();
  if (!AtEndOfStatement()) ParseError(97);
}

// PROPERTY or CUSTOM items: name value, ...; a name directly followed by ","
// (or ending the list) takes the logical true. Then 27 with the count.
void CompileDefineProperties() {
  int count = 0;
  for (;;) {
    CompileNameOperand();
    if (Tok() == kTokComma || AtEndOfStatement() || Tok() == kTokCustom || Tok() == kTokProperty)
      EmitCode(OP_PUSH_LITERAL, {InternLogicalLiteral(true)});
    else
      CompileExpression();
    ++count;
    if (Tok() != kTokComma) break;
    Next();
  }
  EmitCode(OP_PUSH_SMALL_INT, {count});
}

// The row and the optional ", column" after AT, FROM or TO: into frame
// positions `row` and row - 1.
void CompilePositionPair(int row) {
  Next();
  CompileExpression();
  MoveToPosition(row);
  if (Tok() != kTokComma) return;
  Next();
  CompileExpression();
  MoveToPosition(row - 1);
}

// DEFINE class name [OF parent] [AT row, col | FROM row, col [TO row, col]]
// [PROPERTY p v, ...] [CUSTOM p v, ...]: the class and object name ids, a
// third name id (none), a spare cell, the parent, the four position values,
// the PROPERTY items and count, the CUSTOM items and count; 207 with the
// clause flags (1 OF, 4 existing object, 0x20 AT/FROM, 0x40 TO, 0x80 CUSTOM).
void CompileDefineObject(unsigned flags) {
  CompileNameOperand();  // the class
  CompileNameOperand();  // the object
  EmitCode(OP_PUSH_MINUS_ONE);
  EmitCode(OP_PUSH_MINUS_ONE);
  ReserveZeroedCells(5);  // parent, AT row and column, TO row and column
  bool at = false, from = false, to = false, of = false, property = false;
  TokenRecord* properties = nullptr;
  while (!AtEndOfStatement() && Tok() != kTokCustom) {
    const int t = Tok();
    if (t == kTokAtWord || t == kTokFrom) {
      if (at || from) ParseErrorArg(98, Keyword());
      (t == kTokFrom ? from : at) = true;
      CompilePositionPair(4);
      flags |= 0x20;
    } else if (t == kTokTo) {
      if (to) ParseErrorArg(98, Keyword());
      to = true;
      CompilePositionPair(2);
      flags |= 0x40;
    } else if (t == kTokOf) {
      if (of) ParseErrorArg(98, Keyword());
      of = true;
      Next();
      CompileExpression();
      MoveToPosition(5);
      flags |= 1;
    } else if (t == kTokProperty) {
      if (property) ParseErrorArg(98, Keyword());
      property = true;
      Next();
      // The items are compiled after the other clauses; skip to the next
      // clause keyword at this level.
      properties = C().cursor;
      int depth = 0;
      while (!AtEndOfStatement()) {
        const int k = Tok();
        if (k == kTokLParen || k == kTokLBracket) ++depth;
        if (k == kTokRParen || k == kTokRBracket) --depth;
        if (depth == 0 && (k == kTokCustom || k == kTokOf || k == kTokAtWord || k == kTokFrom || k == kTokTo)) break;
        Next();
      }
    } else {
      ParseError(97);
    }
  }
  if ((to && !from) || (at && (from || to))) ParseError(63);
  TokenRecord* resume = C().cursor;
  if (properties) {
    C().cursor = properties;
    CompileDefineProperties();
    C().cursor = resume;
  } else {
    EmitCode(OP_PUSH_SMALL_INT, {0});
  }
  if (Tok() == kTokCustom) {
    Next();
    CompileDefineProperties();
    flags |= 0x80;
  }
  ExpectEndOfStatement();
  EmitCode(OP_DEFINE, {static_cast<int>(flags), Line()});
}

// DEFINE COLOR name r, g, b: the name, the components and their count, 205.
void CompileDefineColor() {
  Next();  // COLOR
  CompileNameOperand();
  int count = 0;
  for (;;) {
    CompileExpression();
    ++count;
    if (Tok() != kTokComma) break;
    Next();
  }
  ExpectEndOfStatement();
  EmitCode(OP_PUSH_SMALL_INT, {count});
  EmitCode(OP_DEFINE_COLOR, {Line()});
}

bool StatementHasOf() {
  for (const TokenRecord* t = C().cursor; !AtEndOfStatementAt(t); ++t)
    if (Code(t) == kTokOf) return true;
  return false;
}

void CompileDefine() {
  switch (Tok()) {
    case kTokColor:
      return CompileDefineColor();
    case kTokFont:
      while (!AtEndOfStatement()) Next();
      return;
    case kTokBarWord: case kTokPad: case kTokWindow:
      return CompileUnsupportedCommand();
    case kTokBox: case kTokMenu: case kTokPopup:
      if (!StatementHasOf()) return CompileUnsupportedCommand();
      break;
    default:
      break;
  }
  CompileDefineObject(0);
}

void CompileRedefine() {
  if (Tok() == kTokWindow) return CompileUnsupportedCommand();
  CompileDefineObject(4);
}

}  // namespace

void RegisterMemoryStatements() {
  RegisterStatementCompiler(kTokSave, CompileSave);
  RegisterStatementCompiler(kTokRestore, CompileRestore);
  RegisterStatementCompiler(kTokShow, CompileShow);
  RegisterStatementCompiler(kTokDefine, CompileDefine);
  RegisterStatementCompiler(kTokRedefine, CompileRedefine);
}

}  // namespace vorn
