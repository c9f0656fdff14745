/*
 * Compiles LABEL FORM and REPORT FORM with one routine, told apart by a flag. It reserves a fixed
 * frame of value cells first, then takes the clauses in whatever order they come, moving each
 * operand from the top of the stack into its own position. Clauses without an operand become bits
 * in a ClauseSet, and one closing opcode carries those bits and the line number. FOR and WHILE
 * conditions go through CompileInlineBlock, so just their entry addresses reach the frame.
 */
#include "engine/compiler/form_statements.h"

#include "engine/compiler/codegen.h"
#include "engine/compiler/command_frames.h"
#include "engine/compiler/compile_manager.h"
#include "engine/compiler/expressions.h"
#include "engine/compiler/inline_blocks.h"
#include "engine/compiler/parse_cursor.h"
#include "engine/compiler/statements.h"
#include "engine/compiler/token_table.h"
#include "engine/interp/run_context.h"

namespace vorn {

namespace {

std::u16string Keyword() { return TokenText(*C().cursor); }

// Frame, from the top: 1 FORM file, 2 TO FILE file, 3 VIEW file, 4 NEXT or
// RECORD n, 5 FOR, 6 WHILE, and for REPORT 7 HEADING.
void CompileFormStatement(bool report) {
  // Seven cells for REPORT (4 + 3), six for LABEL (3 + 3): a clause left out still has its cell,
  // so the other positions do not shift.
  EmitCode(report ? OP_RESERVE_4 : OP_RESERVE_3);
  EmitCode(OP_PUSH_PLACEHOLDERS_N, {3});
  // TO's bits differ between the two because REPORT already uses 0x100 for HEADING and 0x200 for
  // NOEJECT.
  const unsigned toPrinter = report ? 0x800 : 0x100, toFile = report ? 0x1000 : 0x200;
  ClauseSet clauses;
  bool form = false;
  while (!AtEndOfStatement()) {
    const int t = Tok();
    if (CompileScopeClause(clauses, 4)) continue;
    if (t == kTokFor || t == kTokWhile) {
      clauses.Take(t == kTokFor ? kClauseFor : kClauseWhile, Keyword());
      Next();
      const uint16_t entry = CompileInlineBlock(0);
      EmitCode(t == kTokFor ? OP_CODE_ADDRESS_SLOT4 : OP_CODE_ADDRESS_SLOT5, {entry});
    } else if (t == kTokForm) {
      if (form) ParseErrorArg(98, Keyword());
      form = true;
      Next();
      // A FORM without a name still counts as given, and position 1 keeps its reserved cell.
      if (!AtEndOfStatement()) {
        CompileFileNameOperand(1);
        if (report)
          RecordDependency(14, 15);
        else
          RecordDependency(20, 21);
        MoveToPosition(1);
      }
    } else if (t == kTokTo) {
      Next();
      if (Tok() == kTokPrinter || Tok() == kTokPrint) {
        clauses.Take(toPrinter, u"PRINTER");
        Next();
      } else if (Tok() == kTokFile) {
        clauses.Take(toFile, Keyword());
        Next();
        CompileFileNameOperand(1);
        MoveToPosition(2);
      } else {
        ParseErrorArg(67, u"PRINTER/FILE");
      }
    } else if (t == kTokView) {
      clauses.Take(0x8000, Keyword());
      Next();
      CompileFileNameOperand(1);
      RecordDependency(34, 35);
      MoveToPosition(3);
    } else if (!report && t == kTokSample) {
      clauses.Take(0x80, Keyword());
      Next();
    } else if (report && t == kTokCrosstab) {
      if (!RunTimeCompile()) ParseErrorArg(201, Keyword());
      Next();
    } else if (report && t == kTokHeading) {
      clauses.Take(0x100, Keyword());
      Next();
      CompileExpression();
      MoveToPosition(7);
    } else if (report && (t == kTokNoeject || t == kTokPlain || t == kTokSummary || t == kTokMore)) {
      clauses.Take(t == kTokNoeject ? 0x200 : t == kTokPlain ? 0x80 : t == kTokSummary ? 0x400 : 0x2000, Keyword());
      Next();
    } else {
      break;
    }
  }
  ExpectEndOfStatement();
  if (!form) ParseErrorArg(67, u"FORM");
  // VIEW's 0x8000 stays out of the opcode's flags; its file is found in position 3.
  const unsigned flags = ListingScope(clauses.Flags() & ~0x8000u, false);
  EmitCode(report ? OP_REPORT_FORM : OP_LABEL_FORM, {static_cast<int>(flags), C().currentLine});
}

void CompileLabel() { CompileFormStatement(false); }
void CompileReport() { CompileFormStatement(true); }

}  // namespace

void RegisterFormStatements() {
  RegisterStatementCompiler(kTokLabel, CompileLabel);
  RegisterStatementCompiler(kTokReport, CompileReport);
}

}  // namespace vorn
