#include "engine/compiler/statements.h"

#include <optional>

#include <unordered_map>

#include "engine/builtins/set_state.h"
#include "engine/compiler/compile_manager.h"
#include "engine/compiler/parse_cursor.h"
#include "engine/compiler/token_table.h"
#include "engine/interp/errors.h"
#include "engine/interp/run_context.h"
#include "resources/strings.h"

namespace vorn {

namespace {

TokenRecord tokenArray[kTokenArraySize];
const char16_t* lineText = u"";
const char16_t* statementText = u"";  // where the current statement's text begins

std::unordered_map<int, StatementCompiler>& Routines() {
  static std::unordered_map<int, StatementCompiler> routines;
  return routines;
}
StatementCompiler identifierRoutine = nullptr;
StatementCompiler expressionRoutine = nullptr;
StatementCompiler numberRoutine = nullptr;

bool StatusWindow() { return CurrentRunContext()->Has(RunFlag::StatusWindow); }

// Tokens after which a keyword in first place is a variable name.
bool MakesKeywordAName(int code) {
  switch (code) {
    case kTokEq:
    case kTokAssign:
    case kTokPlusEq: case kTokMinusEq: case kTokSlashEq: case kTokStarEq: case kTokPercentEq:
    case kTokDotId:
    case kTokScope:
      return true;
    default:
      return false;
  }
}

// The text of the statement from its first non-blank character up to the ";"
// token under the cursor, or to the end of the line.
std::u16string StatementSourceText() {
  const char16_t* start = statementText;
  while (*start == u' ') ++start;
  const TokenRecord* c = Compiler().cursor;
  const char16_t* end;
  if (c && c->code == kTokSemicolon && c->text)
    end = c->text;
  else {
    end = start;
    while (*end) ++end;
  }
  if (end < start) end = start;
  std::u16string text(start, static_cast<size_t>(end - start));
  while (!text.empty() && (text.back() == u' ' || text.back() == u'\r' || text.back() == u'\n')) text.pop_back();
  return text;
}

void TakeCopies() {
  CompilerState& c = Compiler();
  CodeGenState& g = CodeGen();
  c.lastParseError = 0;
  if (g.objectFileMode) {
    c.statementStartCopies[0] = c.coverageBlockOpen;
    c.statementStartCopies[1] = c.parametersOpen;
    c.statementStartCopies[2] = c.blockDepth;
    c.statementStartCopies[3] = c.coverageCounter;
    c.statementStartCopies[4] = c.exitDepth;
    g.statementPosition = g.position;
    g.statementLiteralSize = g.literalSize;
    c.restoreBytes = 0;
  }
}

void Dispatch() {
  CompilerState& c = Compiler();
  TokenRecord* first = c.cursor;
  int code = static_cast<int>(first->code);
  int next = static_cast<int>(first[1].code);
  if (code == kTokEol || code == kTokSemicolon) return;
  if (code < kKeywordCount || code == kTokStrC) {
    if (!MakesKeywordAName(next) && code != kTokStrC) {
      // A short form compiles as its keyword: the statement routines see the
      // keyword's own code (the text stays as written, for messages).
      code = StatementKeyword(code);
      first->code = static_cast<uint32_t>(code);
      auto it = Routines().find(code);
      if (it != Routines().end()) {
        c.cursor = first + 1;
        it->second();
        return;
      }
    }
    if (identifierRoutine) return identifierRoutine();
    ParseErrorArg(54, TokenText(*first));
    return;
  }
  if (code == kTokId || IsMacroPiece(code)) {
    if (identifierRoutine) return identifierRoutine();
  } else if (code == kTokUdf || code == kTokPlusPlus || code == kTokMinusMinus) {
    if (expressionRoutine) return expressionRoutine();
  } else if (code >= kTokNum && code <= kTokExpNum) {
    if (numberRoutine) return numberRoutine();
  } else {
    auto it = Routines().find(code);
    if (it != Routines().end()) {
      c.cursor = first + 1;
      it->second();
      return;
    }
  }
  ParseErrorArg(54, TokenText(*first));
}

// Compiles one statement with its retries; answers false when the rest of the
// line must not be compiled (the error went to the status window).
bool CompileOneStatement() {
  CompilerState& c = Compiler();
  CodeGenState& g = CodeGen();
  TokenRecord* first = c.cursor;
  TakeCopies();
  // Where this statement's code begins in a code buffer: a statement after
  // ";" that turns into text keeps the code of those before it.
  const uint16_t bufferStart = g.position;
  if (c.skip) {
    int code = static_cast<int>(first->code);
    if (code == kTokClass || code == kTokFunction || code == kTokProcedure)
      c.skip = kSkipNone;
    else if (!RunTimeCompile() && code != kTokEol)
      ReportSkippedStatement();
  }
  std::optional<ParseRestart> retry;
  for (;;) {
    try {
      c.emit = c.skip ? 0 : 1;
      if (retry == ParseRestart::AsText) {
        if (!c.lineMacro) c.statementTextSlot[0] = g.objectFileMode ? g.statementPosition : bufferStart;
        SetCodePosition(c.statementTextSlot[0]);
        std::u16string text = StatementSourceText();
        uint16_t literal = InternCodeString(text.data(), static_cast<uint32_t>(text.size()));
        EmitCode(OP_RUN_STATEMENT_TEXT, {literal});
        EmitCode(OP_STATEMENT_MARKER, {c.currentLine});
        c.expressionMacro = c.statementMacro = 0;
        return true;
      }
      if (retry == ParseRestart::NextBlock || retry == ParseRestart::BufferGrown) TakeCopies();
      if (c.lineMacro) {
        c.statementTextSlot[0] = g.position;
        c.statementTextSlot[1] = EmitCode(OP_RECORD_STATEMENT_TEXT, {0});
      }
      c.expressionMacro = c.statementMacro = 0;
      c.cursor = first;
      Dispatch();
      EmitStatementText();
      return true;
    } catch (const CEndParsingException& e) {
      if (e.code == ParseRestart::GuardedError) throw;
      // Inside a `{; ...}` block the statement holding the block restarts.
      if (e.code == ParseRestart::NextBlock && g.objectFileMode && CurrentRunContext()->Has(RunFlag::EmbeddedStatement)) throw;
      retry = e.code;
      if (retry == ParseRestart::AsText) {
        // The statement becomes text: the cursor stays where the compile stopped
        // so that the text ends at a ";" under it.
        continue;
      }
      c.cursor = first;
    } catch (const CEndIntExecException& e) {
      if (e.code == Resumption::ReportedParseError) return false;
      throw;
    }
  }
}

}  // namespace

TokenRecord* TokenArray() { return tokenArray; }

void TakeStatementStartCopies() { TakeCopies(); }

void RegisterStatementCompiler(int tokenCode, StatementCompiler routine) { Routines()[tokenCode] = routine; }

StatementCompiler StatementCompilerOf(int tokenCode) {
  auto it = Routines().find(tokenCode);
  return it == Routines().end() ? nullptr : it->second;
}
void SetIdentifierStatementCompiler(StatementCompiler routine) { identifierRoutine = routine; }
void SetExpressionStatementCompiler(StatementCompiler routine) { expressionRoutine = routine; }
void SetNumberStatementCompiler(StatementCompiler routine) { numberRoutine = routine; }

void SetCompileLine(const char16_t* text, uint16_t lineNumber) {
  lineText = text ? text : u"";
  statementText = lineText;
  Compiler().currentLine = lineNumber;
}

const char16_t* CurrentCompileLineText() { return lineText; }

std::u16string TokenText(const TokenRecord& t) {
  if (!t.text) return std::u16string(TokenTable[t.code < unsigned(kTokenCount) ? unsigned(t.code) : unsigned(kTokEol)].name);
  return std::u16string(t.text, t.length);
}

namespace {

constexpr unsigned kErrorExtraText = 97;

bool StringToken(int code) { return code == kTokStrA || code == kTokStrQ || code == kTokStrC || code == kTokEscStr; }
// A logical (.T.) keeps only its letter as its text; the dots around it
// belong to its source all the same.
bool DotDelimited(int code) { return code == kTokTrue || code == kTokFalse; }

}  // namespace

const char16_t* TokenSourceStart(const TokenRecord& t) {
  if (!t.text) return nullptr;
  const int code = static_cast<int>(t.code);
  // A macro reference's text is its name; its source begins at the "&".
  if (IsMacroPiece(code)) return t.text - 1;
  return StringToken(code) || code == kTokBraces || DotDelimited(code) ? t.text - 1 : t.text;
}

const char16_t* TokenSourceEnd(const TokenRecord& t) {
  if (!t.text) return nullptr;
  const int code = static_cast<int>(t.code);
  return t.text + t.length + (StringToken(code) || code == kTokBraces || DotDelimited(code) ? 1 : 0);
}

std::u16string TokenSourceText(const TokenRecord& t) {
  const char16_t* start = TokenSourceStart(t);
  if (!start) return TokenText(t);
  return std::u16string(start, static_cast<size_t>(TokenSourceEnd(t) - start));
}

std::u16string TokenSourceRest(const TokenRecord& t) {
  const char16_t* start = TokenSourceStart(t);
  if (!start) return std::u16string();
  std::u16string rest(start);
  while (!rest.empty() && rest.back() == u' ') rest.pop_back();
  return rest;
}

bool AtEndOfStatementAt(const TokenRecord* t) { return t->code == kTokEol || t->code == kTokSemicolon; }

bool AtEndOfTextAt(const TokenRecord* t) {
  return t->code == kTokEol || (t->code == kTokSemicolon && t[1].code == kTokEol);
}

bool AtEndOfStatement() {
  int code = CurrentToken();
  return code == kTokEol || code == kTokSemicolon;
}

void CompileLine(const char16_t* text, uint16_t lineNumber) {
  SetCompileLine(text, lineNumber);
  const char16_t* p = text;
  TokenRecord* out = tokenArray;
  TheLexerState().maxTokens = kTokenArraySize;
  TheLexerState().macroReferences = false;
  LexToken(p, out, kStatementLexFlags);
  Compiler().cursor = tokenArray;
  Compiler().firstToken = tokenArray;
  Compiler().lineMacro = TheLexerState().macroReferences ? 1 : 0;
  CompileStatement();
}

void CompileStatement() {
  CompilerState& c = Compiler();
  for (;;) {
    if (!CompileOneStatement()) return;
    if (c.cursor->code != kTokSemicolon) return;
    while (c.cursor->code == kTokSemicolon) ++c.cursor;
    if (c.cursor->code == kTokEol) return;
    // The rest of the line is lexed again from that token's source, so
    // that a statement opening with a macro ("&name = 1") keeps its "&".
    const char16_t* rest = TokenSourceStart(*c.cursor);
    if (!rest) return;
    statementText = rest;
    TokenRecord* out = tokenArray;
    LexToken(rest, out, kStatementLexFlags);
    c.cursor = tokenArray;
    c.firstToken = tokenArray;
  }
}

void ParseError(unsigned n, std::u16string_view text) {
  ParseErrorArg(n, text);
  // A parse error that returned (a warning or an ignored error) still ends
  // the statement.
  throw CEndIntExecException(Resumption::ReportedParseError);
}

void ParseErrorArg(unsigned n, std::u16string_view text) {
  CompilerState& c = Compiler();
  // Text left where a statement should end names its first token, as written.
  std::u16string extra;
  if (n == kErrorExtraText && text.empty() && c.cursor && !AtEndOfStatementAt(c.cursor)) {
    extra = TokenSourceText(*c.cursor);
    text = extra;
  }
  if (c.guardedCompile) {
    c.lastParseError = static_cast<int16_t>(n);
    throw CEndParsingException(ParseRestart::GuardedError);
  }
  if (c.expressionMacro || c.statementMacro || (c.cursor && IsMacroPiece(static_cast<int>(c.cursor->code)))) {
    c.expressionMacro = 1;
    throw CEndParsingException(ParseRestart::AsText);
  }
  if (RunTimeCompile()) {
    Errors().current = static_cast<uint16_t>(n);
    RaiseErrorArg(n, text);
    return;
  }
  if (ErrorCategory(n) == kErrorWarning) {
    ReportCompileWarning(n, text);
    return;
  }
  c.lastParseError = static_cast<int16_t>(n);
  if (StatusWindow() && n != 107) {
    // The compile manager's status window takes the message; the compile
    // goes on with the next line.
    CompileStatusMessage(CurrentCompileLineText(), n, text, c.currentLine, true);
    throw CEndIntExecException(Resumption::ReportedParseError);
  }
  RaiseErrorArg(n, text);
}

void ReportSkippedStatement() {
  ReportCompileWarning(200, CompilerMessage(Compiler().skip == kSkipBuiltinRoutine ? 74 : 73));
}

void ReportCompileWarning(unsigned n, std::u16string_view text) {
  // A program file's warnings name their file and line, under DO as under
  // COMPILE.
  if (StatusWindow() || CurrentRunContext()->Has(RunFlag::Compiling)) {
    CompileStatusMessage(CurrentCompileLineText(), n, text, Compiler().currentLine, false);
    return;
  }
  if (GetSetState().switches[kSwitchTalk]) RaiseErrorArg(n, text);
}

void ExpectEndOfStatement() {
  CompilerState& c = Compiler();
  if (AtEndOfStatement()) return;
  TokenRecord* firstExtra = c.cursor;
  for (TokenRecord* t = c.cursor; t->code != kTokEol && t->code != kTokSemicolon; ++t) {
    if (IsMacroPiece(static_cast<int>(t->code))) {
      c.expressionMacro = 1;
      throw CEndParsingException(ParseRestart::AsText);
    }
  }
  // Extra text is refused at run time as well: a macro line whose text
  // holds more than its command takes ("x = &t := 7") would otherwise run
  // half of it and report success. After a macro the statement first
  // becomes text (ParseErrorArg), and its run-time compile checks again.
  ParseErrorArg(kErrorExtraText, TokenSourceText(*firstExtra));
}

void ExpectEndOfBlockStatement() {
  if (AtEndOfStatement()) return;
  if (!RunTimeCompile()) ReportCompileWarning(202, u"");
  CompilerState& c = Compiler();
  while (!AtEndOfStatement()) ++c.cursor;
}

void EmitStatementText() {
  CompilerState& c = Compiler();
  const bool macroOperand = c.expressionMacro || c.statementMacro;
  // A line with a macro has its text instruction at the statement's start
  // even when the command took the macro as text of its own (a file-name
  // pattern): that instruction names the statement's text in either case,
  // never a literal that is not there.
  const bool textInstruction =
      c.lineMacro && CodeWordAt(static_cast<uint16_t>(c.statementTextSlot[0])) == OP_RECORD_STATEMENT_TEXT;
  if (!macroOperand && !textInstruction) return;
  if (macroOperand) EmitCode(OP_STATEMENT_START, {c.currentLine});
  std::u16string text = StatementSourceText();
  uint16_t literal = InternCodeString(text.data(), static_cast<uint32_t>(text.size()));
  if (textInstruction) PatchCodeWord(static_cast<uint16_t>(c.statementTextSlot[0] + 2), literal);
  c.expressionMacro = c.statementMacro = 0;
}

void EmitStatementAsText() {
  CompilerState& c = Compiler();
  CodeGenState& g = CodeGen();
  if (!c.lineMacro) c.statementTextSlot[0] = g.objectFileMode ? g.statementPosition : 0;
  SetCodePosition(c.statementTextSlot[0]);
  std::u16string text = StatementSourceText();
  uint16_t literal = InternCodeString(text.data(), static_cast<uint32_t>(text.size()));
  EmitCode(OP_RUN_STATEMENT_TEXT_2, {literal});
  EmitCode(OP_STATEMENT_MARKER, {c.currentLine});
  c.expressionMacro = c.statementMacro = 0;
}

}  // namespace vorn
