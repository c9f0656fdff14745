#include "engine/compiler/routines.h"

#include <vector>

#include "engine/compiler/assignments.h"
#include "engine/compiler/class_statements.h"
#include "engine/compiler/codegen.h"
#include "engine/compiler/compile_manager.h"
#include "engine/compiler/command_frames.h"
#include "engine/compiler/control_flow.h"
#include "engine/compiler/expressions.h"
#include "engine/compiler/inline_blocks.h"
#include "engine/compiler/name_table.h"
#include "engine/compiler/compile_statements.h"
#include "engine/compiler/names_compile.h"
#include "engine/compiler/parse_cursor.h"
#include "engine/compiler/token_table.h"
#include "engine/interp/errors.h"
#include "engine/interp/exceptions.h"
#include "engine/interp/opcode_info.h"
#include "engine/interp/program_driver.h"
#include "engine/interp/run_context.h"
#include "engine/interp/scope_guard.h"
#include "resources/strings.h"

namespace vorn {

// The loop statements may be absent from a build: DO reaches them weakly and
// gives error 54 for their forms without them.
void CompileDoWhile() __attribute__((weak));
void CompileDoCase() __attribute__((weak));
void CompileDoLoop() __attribute__((weak));

namespace {

bool ProgramFileFlag() { return CurrentRunContext()->Has(RunFlag::Compiling); }
bool EmbeddedStatement() { return CurrentRunContext()->Has(RunFlag::EmbeddedStatement); }

// 115 outside a program file (153 while compiling at run time).
void RequireProgramFile() {
  if (!ProgramFileFlag()) ParseError(RunTimeCompile() ? 153 : 115);
}

std::u16string Upper(std::u16string s) {
  for (char16_t& ch : s)
    if (ch >= u'a' && ch <= u'z') ch = static_cast<char16_t>(ch - 32);
  return s;
}

std::u16string CutName(std::u16string s) {
  if (s.size() > static_cast<size_t>(MaxIdentifierLength())) s.resize(static_cast<size_t>(MaxIdentifierLength()));
  return s;
}

// ---- the declared names of the current routine ----

struct DeclaredNames {
  std::vector<std::u16string> locals;   // also the parameters of FUNCTION and PROCEDURE
  std::vector<std::u16string> statics;
};
DeclaredNames declared;

DeclaredNames& EnsureNameLists() {
  if (!C().declaredNames) {
    declared = DeclaredNames{};
    C().declaredNames = &declared;
  }
  return declared;
}

bool SameName(const std::u16string& a, const std::u16string& b) { return Upper(a) == Upper(b); }

bool Holds(const std::vector<std::u16string>& list, const std::u16string& name) {
  for (const std::u16string& n : list)
    if (SameName(n, name)) return true;
  return false;
}

// The name of the routine being compiled; before the first routine of a file
// the program's file name stands for the main routine.
std::u16string CurrentRoutineText() {
  CompilerState& c = C();
  if (c.currentRoutine < 0) {
    std::u16string file = ProgramDriver().moduleName;
    if (file.empty()) RaiseError(324);
    if (file.size() > static_cast<size_t>(MaxIdentifierLength()) + 33)
      file.resize(static_cast<size_t>(MaxIdentifierLength()) + 33);
    c.currentRoutine = static_cast<int16_t>(InternNameString(file));
  }
  const char16_t* text = NameTableText(static_cast<uint16_t>(c.currentRoutine));
  return text ? std::u16string(text) : std::u16string();
}

std::u16string MapDeclared(const std::u16string& name) {
  if (!C().declaredNames) return name;
  if (Holds(declared.locals, name)) return MakeDeclaredName(true, name);
  if (Holds(declared.statics, name)) return MakeDeclaredName(false, name);
  return name;
}

// Declares the name at the cursor as LOCAL or STATIC; with emit, pushes its
// internal name (9) and answers its id.
int DeclareName(bool isLocal, bool emit) {
  TokenRecord* t = C().cursor;
  int code = Code(t);
  if (AtEndOfStatement()) {
    ParseError(67, CompilerMessage(29));
  }
  if (!(code == kTokId || code < kKeywordCount || code == kTokStrC)) {
    ParseError(63, TokenText(*t));
  }
  std::u16string name = CutName(TokenText(*t));
  DeclaredNames& lists = EnsureNameLists();
  std::vector<std::u16string>& list = isLocal ? lists.locals : lists.statics;
  if (!Holds(list, name)) list.push_back(name);
  Next();
  if (!emit) return -1;
  uint16_t id = InternNameString(MakeDeclaredName(isLocal, name));
  EmitCode(OP_PUSH_NAME_ID, {id});
  return id;
}

// The parameter names of a routine header, declared LOCAL without code.
void DeclaredNameList() {
  EnsureNameLists();
  for (;;) {
    DeclareName(true, false);
    if (Tok() != kTokComma) return;
    Next();
  }
}

// ---- FUNCTION and PROCEDURE ----

bool IsBuiltinFunctionName(const std::u16string& upper) {
  int code = KeywordLookup(upper.c_str(), static_cast<int>(upper.size()), kAttrFunction);
  return code >= 0 && (TokenTable[code].attribute & kAttrFunction) != 0;
}

// PROCEDURE's name: the first token and the tokens glued to it, without an
// extension.
std::u16string ProcedureName() {
  TokenRecord* t = C().cursor;
  int code = Code(t);
  if (!(NameToken(code) || (code >= kTokNum && code <= kTokExpNum))) {
    ParseError(103);
  }
  std::u16string text = TokenText(*t);
  Next();
  while (!t->spaceAfter) {
    TokenRecord* n = C().cursor;
    int c = Code(n);
    if (!(c == kTokId || c == kTokUdf || c < kKeywordCount || c == kTokStrC || c == kTokDotId)) break;
    text += TokenText(*n);
    t = n;
    Next();
  }
  text = CutName(text);
  size_t dot = text.rfind(u'.');
  if (dot != std::u16string::npos) text.resize(dot);
  return Upper(text);
}

void CompileRoutineHeader(bool isFunction) {
  CompilerState& c = C();
  RequireProgramFile();
  if (c.tryContext) ParseError(199);
  ReleaseParserNameLists();

  std::u16string name;
  if (isFunction) {
    if (!NameToken(Tok())) ParseError(103);
    name = Upper(CutName(TokenText(*c.cursor)));
    Next();
    if (!c.inClass && IsBuiltinFunctionName(name)) {
      // A routine named like a built-in function cannot be called: it and
      // its statements up to the next routine compile to nothing.
      c.skip = kSkipBuiltinRoutine;
      c.emit = 0;
      if (!RunTimeCompile()) ReportSkippedStatement();
      while (!AtEndOfStatement()) Next();
      return;
    }
  } else {
    name = ProcedureName();
  }
  if (c.inClass) {
    // A method: CLASS::NAME, a member of the class's objects.
    ParserClassAddMember(name);
    name = CurrentClassName() + u"::" + name;
    if (c.constructorOpen) CloseClassConstructor();
  }

  EmitCoveragePoint();
  EmitCode(OP_END_OF_BODY, {Line() - 1});
  uint16_t id = InternNameString(name);
  uint16_t start = EmitCode(isFunction ? OP_FUNCTION : OP_PROCEDURE, {id, Line()});
  CodeGenState& g = CodeGen();
  int block = g.blockNumber;
  c.currentRoutine = static_cast<int16_t>(id);

  bool parameterList = !AtEndOfStatement();
  if (parameterList) {
    ExpectToken(kTokLParen, u"(");
    CompileParenthesizedParameters();
    ExpectEndOfStatement();
  }
  if (g.procedureDirectory.size() >= static_cast<size_t>(kMaxProcedures)) ParseError(102);
  g.procedureDirectory.push_back(
      {static_cast<uint8_t>(block), static_cast<uint8_t>(isFunction ? 1 : 2), start, id});
  if (!c.inClass && c.emit) RecordRoutineName(name, kCompileItemRoutine);
  c.parametersOpen = parameterList ? 0 : 1;
  c.routineKind = isFunction ? 1 : 0;
  if (c.inClass) c.constructorOpen = 0;
}

void CompileFunction() { CompileRoutineHeader(true); }
void CompileProcedure() { CompileRoutineHeader(false); }

// ---- LOCAL and STATIC ----

void CompileLocalStatic(bool isLocal) {
  CompilerState& c = C();
  RequireProgramFile();
  EnsureNameLists();
  int plain = 0;
  for (;;) {
    TokenRecord* nameToken = c.cursor;
    int id = DeclareName(isLocal, true);
    if (!isLocal && Tok() == kTokEq) {
      Next();
      EmitCode(OP_STATIC_INIT_TEST, {id});
      uint16_t jump = static_cast<uint16_t>(EmitCode(OP_JUMP_IF_FALSE, {0, 0, Line()}) - 6);
      EmitCode(OP_PUSH_SMALL_INT, {1});
      EmitCode(OP_PUBLIC, {Line()});
      CompileExpression();
      TokenRecord* end = c.cursor;
      c.cursor = nameToken;
      CompileVariableTarget(kTargetNoCode);
      c.cursor = end;
      EmitCode(OP_ASSIGN, {Line()});
      PatchCodeWord(jump, CodeGen().position);
    } else {
      ++plain;
    }
    if (Tok() != kTokComma) break;
    Next();
  }
  if (plain) {
    EmitCode(OP_PUSH_SMALL_INT, {plain});
    EmitCode(isLocal ? OP_PRIVATE : OP_PUBLIC, {Line()});
  }
  ExpectEndOfStatement();
}

void CompileLocal() { CompileLocalStatic(true); }
void CompileStatic() { CompileLocalStatic(false); }

// ---- PARAMETERS, PRIVATE, PUBLIC, DECLARE, RELEASE ----

void CompileParameters() {
  RequireProgramFile();
  if (Tok() == kTokEllipsis) {
    Next();
    EmitCode(OP_PARAMETERS, {1, Line()});
  } else {
    CompileNameReferenceList(0);
    EmitCode(OP_PARAMETERS, {0, Line()});
  }
  C().parametersOpen = 0;
  ExpectEndOfStatement();
}

// ALL [LIKE skeleton] [EXCEPT skeleton], the cursor after ALL: answers
// whether a clause followed (two frame positions were filled).
bool CompileLikeExcept() {
  if (Tok() != kTokLike && Tok() != kTokExcept) return false;
  EmitCode(OP_PUSH_PLACEHOLDERS_N, {2});
  bool like = false, except = false;
  while (Tok() == kTokLike || Tok() == kTokExcept) {
    bool isLike = Tok() == kTokLike;
    bool& seen = isLike ? like : except;
    if (seen) ParseErrorArg(98, TokenText(*C().cursor));
    seen = true;
    Next();
    CompileFileNameOperand(0);
    EmitCount(isLike ? 1 : 2);
  }
  return true;
}

void CompilePrivate() {
  if (Tok() == kTokAll) {
    Next();
    EmitCode(CompileLikeExcept() ? OP_PRIVATE_ALL_LIKE : OP_PRIVATE_ALL, {Line()});
  } else {
    CompileNameReferenceList(0);
    EmitCode(OP_PRIVATE, {Line()});
  }
  ExpectEndOfStatement();
}

// The array declarations of DECLARE and PUBLIC ARRAY, ending with `final`.
void CompileArrayDeclarations(unsigned final) {
  int arrays = 0;
  for (;;) {
    int code = Tok();
    if (code == kTokTrue) ParseError(170);
    if (code == kTokFalse) ParseError(171);
    if (code == kTokNull) ParseError(155);
    CompileNameOperand();
    ExpectToken(kTokLBracket, u"[");
    int dimensions = 0;
    for (;;) {
      CompileExpression();
      if (++dimensions >= 256) ParseError(101);
      if (Tok() != kTokComma) break;
      Next();
    }
    EmitCode(OP_PUSH_SMALL_INT, {dimensions});
    ExpectToken(kTokRBracket, u"]");
    ++arrays;
    if (Tok() != kTokComma) break;
    Next();
  }
  EmitCode(OP_PUSH_SMALL_INT, {arrays});
  EmitCode(final, {Line()});
}

void CompilePublic() {
  if (Tok() == kTokArray) {
    Next();
    CompileArrayDeclarations(284);
  } else {
    CompileNameReferenceList(0);
    EmitCode(OP_PUBLIC, {Line()});
  }
  ExpectEndOfStatement();
}

void CompileDeclare() {
  if (NameToken(Tok()) && Code(C().cursor + 1) == kTokCursor) {
    // A cursor declaration: its name, then the statement.
    CompileNameOperand();
    CompileDeclareCursor();
    return;
  }
  CompileArrayDeclarations(204);
  ExpectEndOfStatement();
}

void SkipUnsupported() {
  if (RunTimeCompile()) {
    while (!AtEndOfStatement()) Next();
    return;
  }
  ParseErrorArg(201, TokenText(*C().cursor));
}

void CompileRelease() {
  CompilerState& c = C();
  switch (Tok()) {
    case kTokAll:
      Next();
      EmitCode(CompileLikeExcept() ? OP_RELEASE_ALL_LIKE : OP_RELEASE_ALL, {Line()});
      break;
    case kTokAutomem:
    case kTokAuto:
      Next();
      EmitCode(OP_RELEASE_AUTOMEM, {Line()});
      break;
    case kTokDll:
      Next();
      if (AtEndOfStatement()) {
        EmitCode(OP_RELEASE_DLL, {Line()});
      } else {
        CompileFileNameList(1);
        EmitCode(OP_RELEASE_DLL_NAMES, {Line()});
      }
      break;
    case kTokObject:
      Next();
      CompileExpression();
      EmitCode(OP_RELEASE_OBJECT, {Line()});
      break;
    case kTokMenus: case kTokMenu: case kTokModules: case kTokPopups: case kTokPopup:
    case kTokScreens: case kTokScreen: case kTokWindows: case kTokWindow:
      SkipUnsupported();
      return;
    default:
      CompileNameReferenceList(0);
      EmitCode(OP_RELEASE, {Line()});
      break;
  }
  (void)c;
  ExpectEndOfStatement();
}

// ---- RETURN and QUIT ----

void CompileReturn() {
  CompilerState& c = C();
  EmitCoveragePoint();
  bool inFunction = c.routineKind == 1 || c.inClass;
  bool returnsTo = false;
  if (AtEndOfStatement()) {
    if (c.constructorOpen && !RunTimeCompile() && !EmbeddedStatement()) {
      // A RETURN in constructor code still hands the new object to NEW.
      if (c.tryContext) {
        EmitCode(OP_PUSH_VAR_VALUE, {InternNameString(u"THIS")});
        EmitCode(OP_TRY_RETURN_VALUE, {0, Line()});
      } else {
        CloseClassConstructor();
      }
    } else if (inFunction) {
      EmitCode(OP_END_OF_BODY, {Line()});
    } else if (RunTimeCompile()) {
      if (c.tryContext) ParseError(199);
      EmitCode(OP_RT_RETURN, {Line()});
    } else {
      EmitCode(c.tryContext ? OP_TRY_RETURN : OP_RETURN, {Line()});
    }
  } else if (Tok() == kTokTo && Code(c.cursor + 1) == kTokMaster) {
    returnsTo = true;
    c.cursor += 2;
    if (inFunction) ParseError(100);
    if (c.tryContext) ParseError(199);
    EmitCode(OP_RETURN_TO_MASTER, {Line()});
  } else if (Tok() == kTokTo) {
    returnsTo = true;
    Next();
    CompileFileNameOperand(0);
    if (inFunction) ParseError(100);
    if (c.tryContext) ParseError(199);
    EmitCode(OP_RETURN_TO, {Line()});
  } else if (RunTimeCompile() || EmbeddedStatement()) {
    if (c.tryContext) ParseError(199);
    CompileExpression();
    EmitCode(OP_RT_RETURN_VALUE, {Line()});
  } else {
    if (c.constructorOpen) ParseError(375);
    CompileExpression();
    // Inside TRY the value form takes the same operands as outside: the
    // object flag 0 and the line.
    EmitCode(c.tryContext ? OP_TRY_RETURN_VALUE : OP_RETURN_VALUE, {0, Line()});
  }
  ExpectEndOfStatement();
  // What follows a RETURN at the outer level is never reached, except after
  // RETURN TO: in the master program (or the routine named) it goes on with
  // the next statement, so that code is kept.
  // Inside a routine already skipped, the cause stays what it was.
  if (c.blockDepth == 0 && !RunTimeCompile() && !EmbeddedStatement() && !returnsTo && !c.skip)
    c.skip = kSkipUnreachable;
}

void CompileQuit() {
  if (Tok() == kTokWith) {
    Next();
    CompileExpression();
  } else {
    EmitCode(OP_PUSH_SMALL_INT, {0});
  }
  EmitCode(OP_QUIT, {Line()});
  ExpectEndOfStatement();
}

// ---- DO and DEBUG ----

// DO WHILE and DO CASE go on with the cursor on WHILE or CASE.
void CompileDo() {
  StatementCompiler branch = nullptr;
  if (Tok() == kTokWhile)
    branch = &CompileDoWhile;
  else if (Tok() == kTokCase)
    branch = &CompileDoCase;
  else if (AtEndOfStatement())
    branch = &CompileDoLoop;
  else
    return CompileProgramCall(OP_DO);
  if (!branch) {
    ParseErrorArg(54, u"DO");
    return;
  }
  branch();
}

void CompileDebug() { CompileProgramCall(203); }

// Call arguments: a bare name is passed by reference.
int CompileCallArgumentList() {
  int count = 0;
  for (;;) {
    if (!TryReferenceArgument()) CompileExpression();
    ++count;
    if (Tok() != kTokComma) return count;
    Next();
  }
}

// ---- expression statements, simple and unsupported commands ----

// A keyword followed by "(" is a call of that name; the keyword's other
// forms belong to their own statement families.
void CompileKeywordExpression() {
  TokenRecord* keyword = C().cursor - 1;
  if (Tok() != kTokLParen) {
    ParseErrorArg(54, TokenText(*keyword));
    return;
  }
  C().cursor = keyword;
  CompileExpressionStatement();
}

// RUN command, ! command: the rest of the statement is the command text,
// built at run time when it holds macro pieces. RUN( is the function.
void CompileRun() {
  if (Tok() == kTokLParen) return CompileKeywordExpression();
  if (AtEndOfStatement()) ParseError(63);
  if (C().lineMacro)
    while (!AtEndOfStatement()) CompileMacroText();
  else
    EmitStatementRestText(nullptr, C().cursor);
  EmitCode(OP_RUN, {Line()});
}

// INTDEBUG n: the expression and 519.
void CompileIntDebug() {
  CompileExpression();
  ExpectEndOfStatement();
  EmitCode(OP_INTDEBUG);
}

struct SimpleCommand {
  int token;
  unsigned opcode;
  bool programFileOnly;
};
// token          opcode  program file only
const SimpleCommand kSimpleCommands[] = {
    {kTokCancel,   157, false},  // CANCEL
    {kTokContinue, 178, false},  // CONTINUE
    {kTokDos,      223, false},  // DOS
    {kTokFlush,    233, false},  // FLUSH
    {kTokLogout,   255, false},  // LOGOUT
    {kTokPack,     271, false},  // PACK
    {kTokReindex,  289, false},  // REINDEX
    {kTokResume,   308, false},  // RESUME
    {kTokSuspend,  335, true},   // SUSPEND
    {kTokZap,      344, false},  // ZAP
};

void CompileSimpleCommand(unsigned opcode, bool programFileOnly) {
  if (programFileOnly) RequireProgramFile();
  EmitCode(opcode, {Line()});
  ExpectEndOfStatement();
}

void CompileSimpleByToken() {
  int token = Code(C().cursor - 1);
  for (const SimpleCommand& s : kSimpleCommands)
    if (s.token == token) return CompileSimpleCommand(s.opcode, s.programFileOnly);
}

void CompileProtect() {
  if (AtEndOfStatement()) return CompileSimpleCommand(282, false);
  CompileProtectMembers();
}

void CompileUnsupported() {
  --C().cursor;  // the keyword names the command in the error
  SkipUnsupported();
}

// BEGIN / END TRANSACTION are not supported; BEGIN( is a call.
void CompileBeginEnd() {
  TokenRecord* keyword = C().cursor - 1;
  if (Code(keyword) == kTokBegin && Tok() == kTokLParen) return CompileKeywordExpression();
  if (Tok() != kTokTransaction && Tok() != kTokTrans) {
    ParseErrorArg(67, u"TRANSACTION");
    return;
  }
  C().cursor = keyword;
  SkipUnsupported();
}

// ACCEPT and INPUT compile (their operands are not needed) and are refused
// when they run.
void CompileAcceptInput() {
  unsigned opcode = Code(C().cursor - 1) == kTokInput ? OP_INPUT : OP_ACCEPT;
  while (!AtEndOfStatement()) Next();
  EmitCode(opcode, {Line()});
}

}  // namespace

void CompileDeclaredNameList() { DeclaredNameList(); }

void CompileParenthesizedParameters() {
  if (Tok() != kTokRParen) {
    CompilerState& c = C();
    TokenRecord* first = c.cursor;
    DeclaredNameList();
    c.cursor = first;
    CompileNameReferenceList(0);
    EmitCode(OP_PARAMETERS, {0, Line()});
  }
  ExpectToken(kTokRParen, u")");
}

std::u16string MakeDeclaredName(bool isLocal, const std::u16string& name) {
  return Upper(CutName(name)) + (isLocal ? u"$" : u"$$") + CurrentRoutineText();
}

void ReleaseParserNameLists() {
  declared = DeclaredNames{};
  C().declaredNames = nullptr;
}

void CompileProgramCall(unsigned opcode) {
  CompilerState& c = C();
  TokenRecord* program = c.cursor;
  bool hasProgram = !(AtEndOfStatement() || Tok() == kTokWith);
  if (opcode == OP_DO && !hasProgram) ParseError(63);
  if (hasProgram) {
    // The name is compiled after the arguments: parse it without code first.
    SaveAndRestore<int32_t> noCode(c.emit, 0);
    CompileFileNameOperand(1);
  }
  int count = 0;
  if (Tok() == kTokWith) {
    Next();
    count = CompileCallArgumentList();
  }
  EmitCode(OP_PUSH_SMALL_INT, {count});
  ExpectEndOfStatement();
  TokenRecord* end = c.cursor;
  if (hasProgram) {
    c.cursor = program;
    CompileFileNameOperand(1);
    RecordCurrentFile();
    c.cursor = end;
  } else {
    EmitCode(OP_PUSH_PLACEHOLDER);
  }
  EmitCode(opcode, {Line()});
}

void RegisterRoutineStatements() {
  SetDeclaredNameMapper(MapDeclared);
  struct Row {
    int token;
    StatementCompiler routine;
  };
  // token            statement compiler
  const Row rows[] = {
      {kTokFunction,    CompileFunction},
      {kTokProcedure,   CompileProcedure},
      {kTokLocal,       CompileLocal},
      {kTokStatic,      CompileStatic},
      {kTokParameters,  CompileParameters},
      {kTokPrivate,     CompilePrivate},
      {kTokPublic,      CompilePublic},
      {kTokDeclare,     CompileDeclare},
      {kTokRelease,     CompileRelease},
      {kTokReturn,      CompileReturn},
      {kTokQuit,        CompileQuit},
      {kTokDo,          CompileDo},
      {kTokDebug,       CompileDebug},
      {kTokProtect,     CompileProtect},
      {kTokAccept,      CompileAcceptInput},
      {kTokInput,       CompileAcceptInput},
      {kTokBegin,       CompileBeginEnd},
      {kTokEnd,         CompileBeginEnd},
      {kTokRun,         CompileRun},
      {kTokIntdebug,    CompileIntDebug},
  };
  for (const Row& r : rows) RegisterStatementCompiler(r.token, r.routine);
  for (const SimpleCommand& s : kSimpleCommands) RegisterStatementCompiler(s.token, CompileSimpleByToken);
  // The commands of other environments that are not supported here.
  const int unsupported[] = {kTokActivate, kTokAssist, kTokAt, kTokCall, kTokCcall, kTokDbcheck, kTokDbdefine,
                             kTokDeactivate, kTokRunstats, kTokDexport, kTokDosint, kTokDownscroll, kTokDown,
                             kTokHide, kTokImport, kTokIntro, kTokMove, kTokOut, kTokRead, kTokReset,
                             kTokResize, kTokUpscroll};
  for (int token : unsupported)
    RegisterStatementCompiler(token, CompileUnsupported);
}

}  // namespace vorn
