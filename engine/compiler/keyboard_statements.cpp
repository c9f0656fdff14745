// KEYBOARD, WAIT, SLEEP and CLEAR: the keyboard commands, the pause, and the
// CLEAR family (the handlers of its other forms belong to their subsystems).
#include "engine/compiler/keyboard_statements.h"

#include "engine/compiler/codegen.h"
#include "engine/compiler/expressions.h"
#include "engine/compiler/names_compile.h"
#include "engine/compiler/parse_cursor.h"
#include "engine/compiler/statements.h"
#include "engine/compiler/token_table.h"

namespace vorn {

namespace {

void EmitEmptyString() { EmitCode(OP_PUSH_LITERAL, {InternCodeString(u"", 0)}); }

// KEYBOARD expr [CLEAR]
void CompileKeyboard() {
  // The keys are an expression; CLEAR after them travels as the opcode's first operand, 1 or 0.
  CompileExpression();
  int clear = 0;
  if (Tok() == kTokClear) {
    Next();
    clear = 1;
  }
  ExpectEndOfStatement();
  EmitCode(OP_KEYBOARD, {clear, Line()});
}

// WAIT [prompt] [TO variable]
void CompileWait() {
  if (AtEndOfStatement()) {
    EmitCode(OP_WAIT, {Line()});
    return;
  }
  // WAIT TO x has no prompt, so an empty text fills its place below the target.
  if (Tok() == kTokTo)
    EmitEmptyString();
  else
    CompileExpression();
  int to = 0;
  if (Tok() == kTokTo) {
    Next();
    CompileVariableTarget(kTargetNoCode);
    to = 1;
  } else {
    // Without TO a reserved cell stands in for the target. Both forms thus leave a prompt and a
    // target cell, and the operand tells whether the target is real.
    EmitCode(OP_RESERVE_1);
  }
  ExpectEndOfStatement();
  EmitCode(OP_WAIT_TO, {to, Line()});
}

// SLEEP seconds | SLEEP UNTIL time [, date]
void CompileSleep() {
  if (Tok() == kTokUntil) {
    Next();
    CompileExpression();
    if (Tok() == kTokComma) {
      Next();
      CompileExpression();
    } else {
      // A date left out is pushed as an empty text, so OP_SLEEP_UNTIL finds two values in either
      // form.
      EmitEmptyString();
    }
    ExpectEndOfStatement();
    EmitCode(OP_SLEEP_UNTIL, {Line()});
    return;
  }
  CompileExpression();
  ExpectEndOfStatement();
  EmitCode(OP_SLEEP, {Line()});
}

// CLEAR and its forms.
void CompileClear() {
  if (AtEndOfStatement()) {
    // Plain CLEAR shares its opcode with CLEAR CHARACTER, which pushes an expression here; the
    // empty text keeps the stack the same for both.
    EmitEmptyString();
    EmitCode(OP_CLEAR, {Line()});
    return;
  }
  const int word = Tok();
  struct Form {
    int token;
    unsigned opcode;
  };
  // Spellings of one form map to one opcode, as KEY, TYPE and TYPEAHEAD do. A form listed here
  // takes no operand: anything after its word is an error.
  static constexpr Form kForms[] = {
      {kTokAll, OP_CLEAR_ALL},         {kTokAutomem, OP_CLEAR_AUTOMEM}, {kTokAuto, OP_CLEAR_AUTOMEM},
      {kTokFields, OP_CLEAR_FIELDS},   {kTokField, OP_CLEAR_FIELDS},    {kTokKey, OP_CLEAR_TYPEAHEAD},
      {kTokTypeahead, OP_CLEAR_TYPEAHEAD}, {kTokType, OP_CLEAR_TYPEAHEAD}, {kTokMemory, OP_CLEAR_MEMORY},
      {kTokMemo, OP_CLEAR_MEMORY},     {kTokProgram, OP_CLEAR_PROGRAM},
  };
  for (const Form& f : kForms) {
    if (word != f.token) continue;
    Next();
    ExpectEndOfStatement();
    EmitCode(f.opcode, {Line()});
    return;
  }
  if (word == kTokCharacter || word == kTokChar) {
    Next();
    CompileExpression();
    ExpectEndOfStatement();
    EmitCode(OP_CLEAR, {Line()});
    return;
  }
  static constexpr int kUnsupported[] = {kTokGets, kTokMenus, kTokMenu, kTokPopups, kTokPopup,
                                         kTokScreens, kTokScreen, kTokWindows, kTokWindow};
  for (int t : kUnsupported) {
    if (word != t) continue;
    // A compile at run time skips these forms to the end of the statement and emits no code for
    // them; any other compile reports error 201.
    if (!RunTimeCompile()) ParseError(201);
    while (!AtEndOfStatement()) Next();
    return;
  }
  ParseErrorArg(97, TokenSourceText(*C().cursor));
}

}  // namespace

void RegisterKeyboardStatements() {
  RegisterStatementCompiler(kTokKeyboard, CompileKeyboard);
  RegisterStatementCompiler(kTokWait, CompileWait);
  RegisterStatementCompiler(kTokSleep, CompileSleep);
  RegisterStatementCompiler(kTokClear, CompileClear);
}

}  // namespace vorn
