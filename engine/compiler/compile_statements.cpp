/*
 * Turns COMPILE, BUILD, OPEN, FETCH, START, STOP, LOAD, UNLOAD and the tail of DECLARE CURSOR into
 * operand pushes followed by one opcode that carries flag bits and the line. The routines share
 * the parse cursor in C(): each reads clauses from it until the end of the statement and raises a
 * parse error when a word does not fit. Clauses may come in a free order while the opcode wants
 * its operands in a fixed one, so some operands are read first and emitted once the whole
 * statement is known. RegisterCompileStatements ties the keywords to the routines, with a reduced
 * set for the runtime program.
 */
#include "engine/compiler/compile_statements.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/compiler/codegen.h"
#include "engine/compiler/command_frames.h"
#include "engine/compiler/expressions.h"
#include "engine/compiler/names_compile.h"
#include "engine/compiler/parse_cursor.h"
#include "engine/compiler/statements.h"
#include "engine/compiler/token_table.h"
#include "engine/interp/scope_guard.h"
#include "engine/services/program_kind.h"

namespace vorn {

namespace {

// The text is interned in the code's literals and pushed by the number that gives, so any
// characters, quotes included, can stand in it.
void EmitString(std::u16string_view text) {
  EmitCode(OP_PUSH_LITERAL, {InternCodeString(text.data(), static_cast<uint32_t>(text.size()))});
}

std::u16string KeywordText(int code) { return std::u16string(TokenTable[code].name); }

// A required keyword: 63 when its operand is what is missing (the keyword
// was just read), else 67 with the keyword's text.
void RequireKeyword(int code, int alternative = -1) {
  int t = CurrentToken();
  if (t == code || (alternative >= 0 && t == alternative)) {
    Next();
    return;
  }
  // Looks at the token before the cursor, so at least one word of the statement must have been
  // read. START alone gives 63; START followed by another word gives 67 with the text of `code`,
  // even where `alternative` would have been accepted too.
  int before = static_cast<int>((C().cursor - 1)->code);
  if (before == code || AtEndOfStatement()) ParseError(63);
  ParseErrorArg(67, KeywordText(code));
}

// A clause given twice: 98 with its keyword's text.
void TakeClause(bool& given) {
  // The cursor still stands on the repeated keyword here, which is why its text can go into the
  // error. Stepping over it comes last.
  if (given) ParseErrorArg(98, TokenText(*C().cursor));
  given = true;
  Next();
}

// A file name operand read where it stands and emitted later: the clause
// keeps its first token.
class DeferredOperand {
 public:
  // First pass: with emit at 0 the operand is parsed, which moves the cursor past it and reports
  // its syntax errors in place, but leaves no code. The guard puts emit back when the routine is
  // left.
  void Skip(unsigned flags) {
    at_ = C().cursor;
    flags_ = flags;
    SaveAndRestore<int32_t> noCode(C().emit, 0);
    CompileFileNameOperand(flags);
  }
  bool Given() const { return at_ != nullptr; }
  // Second pass: parses the same tokens again, now with code, then returns the cursor to where it
  // stood. Call it after the end of the statement has been checked; for a clause that was not
  // given it emits nothing.
  void Emit() {
    if (!at_) return;
    TokenRecord* cursor = C().cursor;
    C().cursor = at_;
    CompileFileNameOperand(flags_);
    C().cursor = cursor;
  }

 private:
  TokenRecord* at_ = nullptr;
  unsigned flags_ = 0;
};

// The source text of the statement from token `from` to its end (a ";" or
// the end of the line), without trailing blanks.
std::u16string StatementTextFrom(const TokenRecord* from) {
  // Token texts point into the source line, so the statement is cut out of it as written, spacing
  // and letter case included, instead of being put together from tokens.
  if (!from->text) return {};
  const char16_t* end = from->text;
  const TokenRecord* t = from;
  while (!AtEndOfStatementAt(t)) ++t;
  // A semicolon's own text marks the end; without one the text runs to the line's closing zero.
  if (t->code == kTokSemicolon && t->text) {
    end = t->text;
  } else {
    while (*end) ++end;
  }
  std::u16string text(from->text, static_cast<size_t>(end > from->text ? end - from->text : 0));
  while (!text.empty() && (text.back() == u' ' || text.back() == u'\r' || text.back() == u'\n')) text.pop_back();
  return text;
}

// "/" D name [= value] [, name [= value]]...: token texts.
std::vector<std::pair<std::u16string, std::u16string>> ReadDefinitions() {
  // Only the first definition carries the D. "/D MAX=5, MIN" and "/DMAX=5, MIN" both give (MAX, 5)
  // and (MIN, empty). A comma with nothing behind it comes back to the check at the top of the
  // loop and gives 63.
  std::vector<std::pair<std::u16string, std::u16string>> list;
  bool first = true;
  for (;;) {
    if (AtEndOfStatement()) ParseError(63);
    std::u16string name;
    TokenRecord* t = C().cursor;
    // D as a word of its own, with the name in the next token. When D is the last word this test
    // fails and the branch below refuses it, as its text is shorter than two characters.
    if (first && t->code == unsigned(kTokD) && !AtEndOfStatementAt(t + 1)) {
      Next();
      name = TokenText(*C().cursor);
    } else if (first) {
      std::u16string text = TokenText(*t);
      if (text.size() < 2 || (text[0] != u'D' && text[0] != u'd')) ParseError(63);
      name = text.substr(1);
    } else {
      name = TokenText(*t);
    }
    Next();
    std::u16string value;
    if (CurrentToken() == kTokEq) {
      Next();
      if (AtEndOfStatement()) ParseError(63);
      value = TokenText(*C().cursor);
      Next();
    }
    list.emplace_back(std::move(name), std::move(value));
    first = false;
    if (CurrentToken() != kTokComma) return list;
    Next();
  }
}

}  // namespace

// The skeletons are emitted as they are read; the log name and the definitions have to lie above
// them, in the order CompileFileList takes them off the stack. COMPILE a LOG b AUTO /D X=1 pushes
// the list of a, then b, "X", "1" and the count 1, and ends in the opcode with flags 3 (AUTO 1,
// LOG 2).
void CompileCompileCommand() {
  unsigned flags = 0;
  bool autoGiven = false, logGiven = false, runtimeGiven = false, definitionsGiven = false, listGiven = false;
  DeferredOperand log;
  std::vector<std::pair<std::u16string, std::u16string>> definitions;
  while (!AtEndOfStatement()) {
    int t = CurrentToken();
    if (t == kTokAuto) {
      TakeClause(autoGiven);
      flags |= 0x01;
    } else if (t == kTokLog) {
      TakeClause(logGiven);
      // The log name may stand before the file list, so emitting it here could put it below the
      // skeletons.
      log.Skip(0);
      flags |= 0x02;
    } else if (t == kTokRuntime) {
      TakeClause(runtimeGiven);
    } else if (t == kTokSlash) {
      TakeClause(definitionsGiven);
      definitions = ReadDefinitions();
    } else {
      // A second run of names is left unread, and ExpectEndOfStatement then meets it.
      if (listGiven) break;
      listGiven = true;
      CompileFileNameList(1);
    }
  }
  if (!listGiven) ParseError(63);
  ExpectEndOfStatement();
  log.Emit();
  for (const auto& [name, value] : definitions) {
    EmitString(name);
    // A name without a value still gets a second cell, so the run time can take the definitions
    // off as pairs.
    if (value.empty())
      EmitCode(OP_PUSH_PLACEHOLDER);
    else
      EmitString(value);
  }
  EmitCode(OP_PUSH_SMALL_INT, {static_cast<int>(definitions.size())});
  EmitCode(OP_COMPILE, {static_cast<int>(flags), Line()});
}

// BUILD takes either a file list or FROM with one name; giving both, in either order, is error 63,
// and so is giving neither. The flag bits tell the opcode which of the optional operands are on
// the stack.
void CompileBuild() {
  unsigned flags = 0;
  bool fromGiven = false, iconGiven = false, splashGiven = false, toGiven = false, webGiven = false,
       listGiven = false;
  DeferredOperand icon, splash, to;
  while (!AtEndOfStatement()) {
    int t = CurrentToken();
    if (t == kTokFrom) {
      if (listGiven) ParseError(63);
      TakeClause(fromGiven);
      CompileFileNameOperand(1);
      flags |= 0x01;
    } else if (t == kTokIcon) {
      TakeClause(iconGiven);
      icon.Skip(0);
      flags |= 0x02;
    } else if (t == kTokSplash) {
      TakeClause(splashGiven);
      splash.Skip(0);
      flags |= 0x04;
    } else if (t == kTokTo) {
      TakeClause(toGiven);
      to.Skip(0);
      flags |= 0x08;
    } else if (t == kTokWeb) {
      TakeClause(webGiven);
      flags |= 0x10;
    } else {
      if (fromGiven) ParseError(63);
      if (listGiven) break;
      listGiven = true;
      CompileFileNameList(1);
    }
  }
  if (!fromGiven && !listGiven) ParseError(63);
  ExpectEndOfStatement();
  // Fixed order whatever the source order was: splash, icon, then the TO name on top. The opcode's
  // run time has to take them off in reverse.
  splash.Emit();
  icon.Emit();
  to.Emit();
  EmitCode(OP_BUILD, {static_cast<int>(flags), Line()});
}

void CompileDeclareCursor() {
  RequireKeyword(kTokCursor);
  RequireKeyword(kTokFor);
  // Called only to raise its error. The cursor must stay on SELECT, because the query's text is
  // taken from that token on.
  if (CurrentToken() != kTokSelect) RequireKeyword(kTokSelect);
  TokenRecord* select = C().cursor;
  Next();
  unsigned flags = 0;
  if (CurrentToken() == kTokDistinct) {
    flags |= 4;
    Next();
  } else if (CurrentToken() == kTokAll) {
    flags |= 8;
    Next();
  }
  if (CurrentToken() == kTokStar) flags |= 2;
  // Looks ahead without moving the cursor. The tests run left to right and stop at the first
  // mismatch, so t[1] and t[2] are not read beyond the token that ends the statement. The flags
  // add up: SELECT DISTINCT * ... FOR UPDATE OF gives 4 + 2 + 1 = 7.
  for (TokenRecord* t = C().cursor; !AtEndOfStatementAt(t); ++t)
    if (t->code == unsigned(kTokFor) && t[1].code == unsigned(kTokUpdate) && t[2].code == unsigned(kTokOf)) flags |= 1;
  // The query is not compiled here: it travels as one string, and its remaining tokens are
  // skipped.
  EmitString(StatementTextFrom(select));
  while (!AtEndOfStatement()) Next();
  EmitCode(OP_DECLARE_CURSOR, {static_cast<int>(flags), Line()});
}

// OPEN DATABASE|DATA name [AUTOEXTERN|AUTO] [LOGIN text] [WITH options]:
// the name, the login text (or an empty string) above it, and with WITH the
// option texts and their count on top; bit 1 WITH, bit 2 AUTOEXTERN. A WITH
// list written before LOGIN is compiled after the other clauses.
void CompileOpenDatabase() {
  // Steps over DATABASE or DATA, on which CompileOpenCursor leaves the cursor.
  Next();
  CompileFileNameOperand(1);
  // Holds the login text's place, so the opcode finds the same cells with and without LOGIN.
  ReserveEmptyStrings(1);
  unsigned flags = 0;
  bool login = false;
  TokenRecord* withList = nullptr;
  while (!AtEndOfStatement()) {
    const int t = Tok();
    if (t == kTokAutoextern || t == kTokAuto) {
      if (flags & 2) ParseErrorArg(98, TokenText(*C().cursor));
      flags |= 2;
      Next();
    } else if (t == kTokLogin) {
      if (login) ParseErrorArg(98, TokenText(*C().cursor));
      login = true;
      Next();
      CompileFileNameOperand(0);
      EmitCount(1);
    } else if (t == kTokWith) {
      if (flags & 1) ParseErrorArg(98, TokenText(*C().cursor));
      flags |= 1;
      Next();
      if (AtEndOfStatement()) ParseError(63);
      withList = C().cursor;
      // Passed over to the next clause word; compiled at the end.
      while (!AtEndOfStatement() && Tok() != kTokLogin && Tok() != kTokAutoextern && Tok() != kTokAuto) Next();
    } else {
      ParseError(97);
    }
  }
  if (withList) {
    // The cursor stands at the end of the statement now; it goes back for the WITH list and is
    // then put here again, or the clauses behind the list would be read a second time.
    TokenRecord* end = C().cursor;
    C().cursor = withList;
    CompileExpressionList();
    C().cursor = end;
  }
  EmitCode(OP_OPEN_DATABASE, {static_cast<int>(flags), Line()});
}

// OPEN FORM expressions [ON target]: the expressions, the target's name (or
// -1) and 270.
void CompileOpenForm() {
  CompileExpressionList();
  if (Tok() == kTokOn) {
    Next();
    CompileVariableTarget(kTargetByReference);
    // The form goes to the target by its name.
    if (LastOpcode() == OP_RT_VAR_REF_2) SetLastOpcode(OP_RT_NAME_ID);
    else if (LastOpcode() == OP_PUSH_VAR_REF_2) SetLastOpcode(OP_PUSH_NAME_ID);
  } else {
    // Without ON one cell is still pushed, so the opcode can take a target off the stack in either
    // case.
    EmitCode(OP_PUSH_MINUS_ONE);
  }
  ExpectEndOfStatement();
  EmitCode(OP_OPEN_FORM, {1, Line()});
}

// OPEN is shared by three statements. DATABASE and FORM are told by their next word; anything else
// is taken as the name of a cursor.
void CompileOpenCursor() {
  if (CurrentToken() == kTokDatabase || CurrentToken() == kTokData) return CompileOpenDatabase();
  if (CurrentToken() == kTokForm) {
    Next();
    return CompileOpenForm();
  }
  if (AtEndOfStatement()) ParseError(63);
  CompileNameOperand();
  ExpectEndOfStatement();
  EmitCode(OP_OPEN_CURSOR, {Line()});
}

// Three forms, three opcodes: no operand, AUTO or AUTOMEM, or a list of variables to fill.
void CompileFetch() {
  if (AtEndOfStatement()) {
    EmitCode(OP_FETCH, {Line()});
    return;
  }
  if (CurrentToken() == kTokAuto || CurrentToken() == kTokAutomem) {
    Next();
    ExpectEndOfStatement();
    EmitCode(OP_FETCH_AUTO, {Line()});
    return;
  }
  CompileVariableTargetList(0, false);
  ExpectEndOfStatement();
  EmitCode(OP_FETCH_INTO, {Line()});
}

void CompileStart() {
  RequireKeyword(kTokDatabase, kTokData);
  if (AtEndOfStatement()) ParseError(63);
  CompileExpression();
  ExpectEndOfStatement();
  EmitCode(OP_START_DATABASE, {Line()});
}

void CompileStop() {
  RequireKeyword(kTokDatabase, kTokData);
  ExpectEndOfStatement();
  EmitCode(OP_STOP_DATABASE, {Line()});
}

namespace {

// file INTO|FROM TABLE table [TYPE] format, then the opcode.
void CompileDataTransfer(bool load) {
  // Leaves three operands in fixed order: file, table, and the delimiter or a placeholder. "x INTO
  // TABLE t TYPE WKS" pushes x, t and a placeholder and ends in the opcode with 4; DELIMITED gives
  // 128 and pushes its own operand. With no known format word the number is 0.
  CompileFileNameOperand(0);
  RequireKeyword(load ? kTokInto : kTokFrom);
  RequireKeyword(kTokTable);
  CompileFileNameOperand(2);
  if (CurrentToken() == kTokType) Next();
  static constexpr std::pair<int, unsigned> kFormats[] = {
      // keyword     flags
      {kTokSdf, 1},      // SDF
      {kTokDif, 2},      // DIF
      {kTokWks, 4},      // WKS
      {kTokSylk, 8},     // SYLK
      {kTokFw2, 16},     // FW2
      {kTokRpd, 32},     // RPD
      {kTokTazraii, 64}, // TAZRAII
  };
  unsigned format = 0;
  int t = CurrentToken();
  for (const auto& [keyword, bits] : kFormats)
    if (t == keyword) format = bits;
  if (format) {
    Next();
    EmitCode(OP_PUSH_PLACEHOLDER);
  } else if (t == kTokDelimited || t == kTokDelimite) {
    Next();
    format = 128;
    CompileDelimiterOperand();
  } else {
    EmitCode(OP_PUSH_PLACEHOLDER);
  }
  ExpectEndOfStatement();
  EmitCode(load ? OP_LOAD_DATA : OP_UNLOAD_DATA, {static_cast<int>(format), Line()});
}

// LOAD DATA FROM ..., LOAD DLL files; other LOAD forms are not supported.
void CompileLoad() {
  if (CurrentToken() == kTokDll) {
    Next();
    CompileFileNameList(1);
    ExpectEndOfStatement();
    EmitCode(OP_LOAD_DLL, {Line()});
    return;
  }
  if (CurrentToken() != kTokData) return CompileUnsupportedCommand();
  Next();
  RequireKeyword(kTokFrom);
  CompileDataTransfer(true);
}

}  // namespace

// Starts at the file name, so LOAD DATA FROM must have been read already; CompileUnloadData reads
// DATA and FROM itself.
void CompileLoadData() { CompileDataTransfer(true); }

void CompileUnloadData() {
  RequireKeyword(kTokData);
  RequireKeyword(kTokFrom);
  CompileDataTransfer(false);
}

namespace {

// The runtime program carries out no statement that only the development
// environment can: its words are passed over, and the statement compiles
// to opcode 522 with operand 0, which goes on with the next statement.
void CompilePassedOverStatement() {
  while (!AtEndOfStatement()) Next();
  EmitCode(OP_UNWIND_TO_LOOP_4, {0});
}

}  // namespace

void RegisterCompileStatements() {
  // Both branches cover the same ten keywords, so a statement added to one needs an entry in the
  // other. OPEN and LOAD are compiled in full by the runtime program too.
  if (RunningAsRuntime()) {
    for (int token : {kTokCompile, kTokBuild, kTokFetch, kTokStart, kTokStop, kTokUnload, kTokExport, kTokGraph})
      RegisterStatementCompiler(token, CompilePassedOverStatement);
    RegisterStatementCompiler(kTokOpen, CompileOpenCursor);
    RegisterStatementCompiler(kTokLoad, CompileLoad);
    return;
  }
  RegisterStatementCompiler(kTokCompile, CompileCompileCommand);
  RegisterStatementCompiler(kTokBuild, CompileBuild);
  RegisterStatementCompiler(kTokOpen, CompileOpenCursor);
  RegisterStatementCompiler(kTokFetch, CompileFetch);
  RegisterStatementCompiler(kTokStart, CompileStart);
  RegisterStatementCompiler(kTokStop, CompileStop);
  RegisterStatementCompiler(kTokLoad, CompileLoad);
  RegisterStatementCompiler(kTokUnload, CompileUnloadData);
  RegisterStatementCompiler(kTokExport, CompileUnsupportedCommand);
  RegisterStatementCompiler(kTokGraph, CompileUnsupportedCommand);
}

}  // namespace vorn
