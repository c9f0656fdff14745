// ON ERROR, ON ESCAPE, ON KEY, ON NETERROR, ON PAGE, ON READERROR and ON
// SELECTION FORM: the handler command is compiled right there into an inline
// piece of code that the interpreter runs when the event occurs.
#include "engine/compiler/on_statements.h"

#include <string>
#include <vector>

#include "engine/compiler/codegen.h"
#include "engine/compiler/command_frames.h"
#include "engine/compiler/expressions.h"
#include "engine/compiler/lexer.h"
#include "engine/compiler/parse_cursor.h"
#include "engine/compiler/statements.h"
#include "engine/compiler/token_table.h"
#include "engine/interp/errors.h"
#include "engine/interp/exceptions.h"
#include "engine/interp/run_context.h"

namespace vorn {

namespace {

// The source text from the cursor to the end of the line.
std::u16string RestOfLine() {
  const TokenRecord* t = C().cursor;
  if (!t->text) return std::u16string();
  const char16_t* start = TokenSourceStart(*t);
  std::u16string text(start);
  while (!text.empty() && (text.back() == u' ' || text.back() == u'\r' || text.back() == u'\n')) text.pop_back();
  return text;
}

void EmitText(const std::u16string& text) {
  EmitCode(OP_PUSH_LITERAL, {InternCodeString(text.data(), static_cast<uint32_t>(text.size()))});
}

void SkipToEnd() {
  while (!AtEndOfStatement()) Next();
}

// The handler command as inline code (or as text when it holds a macro).
void CompileOnCommand(unsigned opcode, bool withText) {
  CompilerState& c = C();
  if (AtEndOfStatement()) {
    EmitCode(OP_PUSH_PLACEHOLDER);
    if (withText) EmitCode(OP_PUSH_PLACEHOLDER);
    return;
  }
  bool macro = false;
  for (TokenRecord* t = c.cursor; !AtEndOfStatementAt(t); ++t)
    if (IsMacroPiece(static_cast<int>(t->code))) macro = true;
  std::u16string command = RestOfLine();
  if (macro) {
    EmitText(command);
    if (withText) EmitCode(OP_PUSH_PLACEHOLDER);
    c.statementMacro = 1;
    SkipToEnd();
    return;
  }
  if (withText) EmitText(command);
  int first = Tok();
  if (StatementKeyword(first) == kTokRetry) ParseErrorArg(199, command);
  bool doAlone = first == kTokDo && AtEndOfStatementAt(c.cursor + 1);
  if (doAlone || first == kTokClass || first == kTokFunction || first == kTokOn || first == kTokProcedure)
    ParseError(63);

  // A nested compile of the command into the same buffer.
  CompilerState saved = c;
  const char16_t* savedLineText = CurrentCompileLineText();
  CodeGenState& g = CodeGen();
  int32_t objectFileMode = g.objectFileMode;
  // The jump over the command is the ON statement's own code: a full block
  // takes it on into the next block like any other statement.
  uint16_t jump = EmitJumpPlaceholder(0);
  g.objectFileMode = 0;
  unsigned kept = 0;
  std::vector<TokenRecord> tokens(TokenArray(), TokenArray() + kTokenArraySize);
  uint16_t start = g.position;
  {
    RunContextScope rc;
    rc->Set(RunFlag::NestedEval);
    try {
      const char16_t* text = command.c_str();
      TokenRecord* out = TokenArray();
      TheLexerState().macroReferences = false;
      LexToken(text, out, kStatementLexFlags);
      c.cursor = TokenArray();
      c.firstToken = TokenArray();
      c.lineMacro = 0;
      c.expressionMacro = c.statementMacro = 0;
      Errors().current = 0;
      SetCompileLine(command.c_str(), saved.currentLine);
      CompileStatement();
      kept = Errors().current;
    } catch (const RuntimeError& e) {
      kept = e.number;
    } catch (const CEndIntExecException& e) {
      // While a program runs, an error of the command unwinds as the end of
      // a nested evaluation, its number left as the current error: it is the
      // command's error all the same (reported below), not an end of the
      // program. The full buffer's 149 still only means the command does not
      // fit in the block's room, and the statement goes into the next block.
      if (e.code != Resumption::EndNestedEvaluation || Errors().current == 0) {
        g.objectFileMode = objectFileMode;
        std::copy(tokens.begin(), tokens.end(), TokenArray());
        c = saved;
        SetCompileLine(savedLineText, saved.currentLine);
        throw;
      }
      Errors().reraiseCounter = 0;
      kept = Errors().current;
    } catch (...) {
      g.objectFileMode = objectFileMode;
      std::copy(tokens.begin(), tokens.end(), TokenArray());
      c = saved;
      SetCompileLine(savedLineText, saved.currentLine);
      throw;
    }
  }
  bool isDo = first == kTokDo;
  std::copy(tokens.begin(), tokens.end(), TokenArray());
  c = saved;
  SetCompileLine(savedLineText, saved.currentLine);
  g.objectFileMode = objectFileMode;
  EndOutOfLineCompile(kept);
  if (opcode == OP_ON_ERROR || opcode == OP_ON_NETERROR) EmitCode(OP_END_OF_SNIPPET, {isDo ? 1 : 0});
  EmitCode(OP_END_OF_ROUTINE);
  PatchCodeWord(jump, g.position);
  EmitCode(OP_PUSH_CODE_ADDRESS, {start});
  // The command has been consumed to the end of the line.
  while (C().cursor->code != kTokEol) Next();
}

void CompileOnSelection() {
  int t = Tok();
  if (t == kTokBarWord || t == kTokMenu || t == kTokPad || t == kTokPopup) {
    if (!RunTimeCompile()) ParseError(201);
    SkipToEnd();
    return;
  }
  if (t != kTokForm) ParseErrorArg(67, u"FORM");
  Next();
  CompileExpression();
  RetargetLastReference(OP_RT_NAMED_VALUE);
  if (AtEndOfStatement())
    EmitCode(OP_PUSH_LITERAL, {InternLogicalLiteral(false)});
  else
    CompileExpression();
  EmitCode(OP_ON_SELECTION_FORM, {C().currentLine});
}

}  // namespace

void CompileOn() {
  CompilerState& c = C();
  int word = Tok();
  switch (word) {
    case kTokError:
    case kTokEscape:
    case kTokNetError:
    case kTokReadError:
    case kTokRead: {
      unsigned opcode = word == kTokError ? OP_ON_ERROR : word == kTokEscape ? OP_ON_ESCAPE : word == kTokNetError ? OP_ON_NETERROR : OP_ON_READERROR;
      Next();
      CompileOnCommand(opcode, true);
      EmitCode(opcode, {c.currentLine});
      break;
    }
    case kTokKey: {
      Next();
      std::u16string label;
      bool hasLabel = false;
      if (Tok() == kTokLabel) {
        Next();
        if (AtEndOfStatement()) ParseError(63);
        // The key label is one glued run of tokens.
        TokenRecord* t = c.cursor;
        while (true) {
          label += TokenText(*t);
          if (t->spaceAfter || AtEndOfStatementAt(t + 1)) break;
          ++t;
        }
        c.cursor = t + 1;
        hasLabel = true;
      }
      CompileOnCommand(OP_ON_KEY, true);
      if (hasLabel)
        EmitText(label);
      else
        EmitCode(OP_PUSH_PLACEHOLDER);
      EmitCode(OP_ON_KEY, {c.currentLine});
      break;
    }
    case kTokPage: {
      Next();
      if (Tok() != kTokAtWord) {
        ReserveEmptyStrings(0);
        EmitCode(OP_ON_PAGE, {0, c.currentLine});
        break;
      }
      Next();
      if (Tok() != kTokLine) ParseErrorArg(67, u"LINE");
      Next();
      TokenRecord* lineExpression = c.cursor;
      int32_t emit = c.emit;
      c.emit = 0;
      CompileExpression();
      c.emit = emit;
      if (AtEndOfStatement()) ParseError(63);
      CompileOnCommand(OP_ON_PAGE, true);
      TokenRecord* end = c.cursor;
      c.cursor = lineExpression;
      CompileExpression();
      c.cursor = end;
      EmitCode(OP_ON_PAGE, {2, c.currentLine});
      break;
    }
    case kTokSelection:
      Next();
      CompileOnSelection();
      break;
    case kTokBarWord:
    case kTokExit:
    case kTokMenu:
    case kTokMouse:
    case kTokPad:
    case kTokPopup:
      if (!RunTimeCompile()) ParseError(201);
      SkipToEnd();
      break;
    default:
      ParseErrorArg(63, TokenText(*c.cursor));
  }
  ExpectEndOfStatement();
}

void RegisterOnStatements() { RegisterStatementCompiler(kTokOn, CompileOn); }

}  // namespace vorn
