// CLOSE and its forms (the handlers of most belong to the work-area,
// program-file and form subsystems).
#include "engine/compiler/close_statements.h"

#include "engine/compiler/codegen.h"
#include "engine/compiler/command_frames.h"
#include "engine/compiler/expressions.h"
#include "engine/compiler/names_compile.h"
#include "engine/compiler/parse_cursor.h"
#include "engine/compiler/statements.h"
#include "engine/compiler/token_table.h"

namespace vorn {

namespace {

// The end of the statement is checked before anything is emitted, so extra words raise their error
// first. Operands that a caller has pushed beforehand stay in front of this instruction.
void EmitSingle(unsigned opcode) {
  ExpectEndOfStatement();
  EmitCode(opcode, {Line()});
}

void CompileClose() {
  const int word = Tok();
  // The cursor moves past the first word at once, so every case sees the word that follows it; the
  // default path has to step back.
  Next();
  switch (word) {
    case kTokAll:
      if (Tok() == kTokPersistent) {
        Next();
        return EmitSingle(OP_CLOSE_ALL_PERSISTENT);
      }
      return EmitSingle(OP_CLOSE_ALL);
    case kTokAlternate:
    case kTokAlter:
      return EmitSingle(OP_SET_ALTERNATE_TO_NONE);
    case kTokIndexes:
    case kTokIndex:
      return EmitSingle(OP_CLOSE_INDEXES);
    case kTokPrinter:
    case kTokPrint:
      return EmitSingle(OP_CLOSE_PRINTER);
    case kTokTables:
    case kTokTable:
      return EmitSingle(OP_CLOSE_TABLES);
    case kTokForms:
    case kTokForm:
      // Three forms share this case: nothing after the word closes through OP_CLOSE_FORMS, while
      // WITH and a list of names both use OP_CLOSE_FORM, told apart by the operand 1 or 0.
      if (AtEndOfStatement()) return EmitSingle(OP_CLOSE_FORMS);
      if (Tok() == kTokWith) {
        Next();
        CompileExpression();
        ExpectEndOfStatement();
        EmitCode(OP_CLOSE_FORM, {1, Line()});
        return;
      }
      CompileNameOperandList();
      ExpectEndOfStatement();
      EmitCode(OP_CLOSE_FORM, {0, Line()});
      return;
    case kTokFormat:
    case kTokUdfWord:
      return CompileUnsupportedCommand();
    case kTokProcedure:
      if (Tok() == kTokPersistent) {
        Next();
        return EmitSingle(OP_CLOSE_PROCEDURE_PERSISTENT);
      }
      if (AtEndOfStatement()) return EmitSingle(OP_SET_PROCEDURE_TO_NONE);
      CompileFileNameList(0);
      return EmitSingle(OP_CLOSE_PROCEDURE);
    case kTokDatabases:
    case kTokDatabase:
    case kTokData:
      if (AtEndOfStatement()) {
        // The bare form and the form with file names end in the same opcode, so a 0 is pushed here
        // in place of the list.
        EmitCode(OP_PUSH_SMALL_INT, {0});
        return EmitSingle(OP_CLOSE_DATABASES);
      }
      CompileFileNameList(0);
      return EmitSingle(OP_CLOSE_DATABASES);
    default:
      break;
  }
  // Any other word names a cursor of embedded SQL.
  --C().cursor;
  // The cursor is back on the word itself, which is now read as a name; one that starts with a
  // macro is refused.
  if (IsMacroPiece(Tok())) ParseError(63);
  CompileNameOperand();
  EmitSingle(OP_UNAVAILABLE_489);
}

}  // namespace

void RegisterCloseStatements() { RegisterStatementCompiler(kTokClose, CompileClose); }

}  // namespace vorn
