#include "engine/compiler/try_statements.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/compiler/codegen.h"
#include "engine/compiler/expressions.h"
#include "engine/compiler/name_table.h"
#include "engine/compiler/names_compile.h"
#include "engine/compiler/object_file.h"
#include "engine/compiler/parse_cursor.h"
#include "engine/compiler/statements.h"
#include "engine/interp/exceptions.h"
#include "engine/interp/run_context.h"
#include "engine/interp/scope_guard.h"

namespace vorn {

namespace {

// A CATCH or FINALLY clause, or (name id 0) a jump that leaves a part.
struct TryRecord {
  uint16_t nameId;
  int block;
  uint16_t position;  // the clause's first instruction, or the jump's target operand
  bool patched = false;  // a jump: its target is set
};
std::vector<TryRecord> catchList, exitList;
size_t catchMark = 0, exitMark = 0;

bool ConditionOnly() { return CurrentRunContext()->Has(RunFlag::ConditionOnly); }
bool StatementOnly() { return CurrentRunContext()->Has(RunFlag::StatementOnly); }

void NeedBlock(int k) {
  if (C().blockDepth + k > std::min(C().stackCapacity, 500)) ParseError(94);
}
void Push(int v) {
  NeedBlock(1);
  C().blockStack[C().blockDepth++] = static_cast<uint16_t>(v);
}
uint16_t Pop() { return C().blockDepth > 0 ? C().blockStack[--C().blockDepth] : 0; }
uint16_t Top(int below = 0) { return C().blockStack[C().blockDepth - 1 - below]; }

// The open TRY's kind on top: 90 when nothing is open, 72 + the structure
// when another structure is open on top.
int TryKind() {
  if (C().blockDepth == 0) ParseError(90);
  const int kind = Top();
  if ((kind & 31) != kBlockTryCatch) ParseError(static_cast<unsigned>((kind & 31) + 72));
  return kind;
}

// A required symbol: 63 when the token before is that symbol, else 67.
void ExpectSymbol(int code, std::u16string_view text) {
  if (Tok() == code) return;
  if (static_cast<int>(C().cursor[-1].code) == code) ParseError(63);
  ParseErrorArg(67, text);
}

// A jump with its target still open; answers its target operand's position.
uint16_t EmitOpenJump(int line) { return static_cast<uint16_t>(EmitCode(OP_JUMP, {0, 0, line}) - 6); }

void AddExit(uint16_t operand) { exitList.push_back({0, Block(), operand, false}); }

// Points the jump whose target operand lies at `operand` in `block` at target
// in targetBlock: in memory while its block is the current one, else in the
// compiled program file; across blocks it becomes the far jump.
void PatchJumpTo(int block, uint16_t operand, uint16_t target, int targetBlock) {
  if (block == Block()) {
    if (targetBlock != Block()) PatchCodeWord(static_cast<uint16_t>(operand - 2), OP_JUMP_FAR);
    PatchCodeWord(operand, target);
    if (targetBlock != Block()) PatchCodeWord(static_cast<uint16_t>(operand + 2), targetBlock);
    return;
  }
  if (!C().emit) return;
  uint8_t words[6];
  const unsigned op = block == targetBlock ? OP_JUMP : OP_JUMP_FAR;
  const uint16_t values[3] = {static_cast<uint16_t>(op), target, static_cast<uint16_t>(targetBlock)};
  for (int i = 0; i < 3; ++i) {
    words[2 * i] = static_cast<uint8_t>(values[i]);
    words[2 * i + 1] = static_cast<uint8_t>(values[i] >> 8);
  }
  WriteObjectFileBytes(WrittenBlockOffset(block) + operand - 2, words, sizeof words);
}

uint16_t ClassNameId(const TokenRecord& t) {
  std::u16string name(t.text, t.length);
  if (name.size() > static_cast<size_t>(MaxIdentifierLength())) name.resize(static_cast<size_t>(MaxIdentifierLength()));
  return InternNameString(name);
}

}  // namespace

void ResetTryLists(bool all) {
  if (all) {
    catchList.clear();
    exitList.clear();
    catchMark = exitMark = 0;
    return;
  }
  catchList.resize(std::min(catchList.size(), catchMark));
  // A jump that goes with its structure's records has its target: one still
  // open would jump to the block's start and run it again.
  for (size_t i = exitMark; i < exitList.size(); ++i)
    if (!exitList[i].patched) ParseError(63);
  exitList.resize(std::min(exitList.size(), exitMark));
}

void CompileTry() {
  if (StatementOnly()) ParseErrorArg(153, u"TRY");
  EmitCoveragePoint();
  NeedBlock(9);
  const uint16_t entry = EmitOpenJump(Line());
  Push(0);
  Push(static_cast<int>(exitMark));
  Push(static_cast<int>(catchMark));
  Push(C().tryContext);
  Push(entry);
  Push(Block());
  Push(Pos());
  Push(0);
  Push(kBlockTry);
  catchMark = catchList.size();
  exitMark = exitList.size();
  C().tryContext = 1;
  ExpectEndOfBlockStatement();
}

void CompileCatchVariable() {
  CompilerState& c = C();
  SaveAndRestore<int32_t> inWith(c.inWith, 0);
  TokenRecord* variable = c.cursor;
  CompileNameReference(0);
  EmitCode(OP_PUSH_SMALL_INT, {1});
  EmitCode(OP_PRIVATE, {0});
  ExpectSymbol(kTokRParen, u")");
  TokenRecord* close = c.cursor;
  c.cursor = variable;
  CompileVariableTarget(kTargetNoCode);
  c.cursor = close + 1;
}

void CompileCatch() {
  CompilerState& c = C();
  ExpectSymbol(kTokLParen, u"(");
  Next();
  const TokenRecord& classToken = *c.cursor;
  if (!classToken.text || !IsIdentifier(std::u16string(classToken.text, classToken.length).c_str()) ||
      AtEndOfStatement())
    ParseError(104);
  const uint16_t classId = ClassNameId(classToken);
  Next();
  if (ConditionOnly()) {
    CompileCatchVariable();
    EmitCode(OP_KEEP_N_VALUES, {2, 0});
    return;
  }
  if (StatementOnly()) ParseErrorArg(153, u"TRY");
  const int kind = TryKind();
  if (G().objectFileMode) SetCodePosition(G().statementPosition);
  const bool afterFinally = kind == kBlockTryFinally;
  uint16_t flag = 0, jump = 0;
  if (afterFinally) {
    Pop();  // the kind
    flag = Pop();
    EmitCode(OP_FINALLY_END);
    jump = EmitOpenJump(Line());
    NeedBlock(3);
    EmitCoveragePoint();
  } else {
    Pop();
    EmitCoveragePoint();
    jump = EmitOpenJump(0);
    if (c.lineMacro) {
      c.statementTextSlot[0] = Pos();
      EmitCode(OP_RECORD_STATEMENT_TEXT, {0});
    }
  }
  const uint16_t start = Pos();
  CompileCatchVariable();
  EmitCode(OP_CATCH_ENTRY, {Line()});
  ExpectEndOfStatement();
  EmitStatementText();
  // Recorded only once all of the clause's code is in the block: a CATCH
  // that does not fit is compiled again in the next block, and nothing may
  // point at the code it left in this one (the block stack's entries below
  // its depth at the start of the statement are kept as they were, too).
  if (afterFinally) {
    Push(Block());
    Push(jump);
    Push(flag);
  } else {
    AddExit(jump);
  }
  catchList.push_back({classId, Block(), start, false});
  Push(kBlockTryCatch);
}

void CompileFinally() {
  if (StatementOnly()) ParseErrorArg(153, u"FINALLY");
  const int kind = TryKind();
  if (kind == kBlockTryFinally || Top(1) != 0) ParseError(63);
  EmitCoveragePoint();
  const uint16_t start = Pos();
  EmitCode(OP_FINALLY_ENTRY, {Line()});
  NeedBlock(4);
  const TryRecord record{InternNameString(u"FINALLY"), Block(), start, false};
  catchList.insert(catchList.begin() + static_cast<std::ptrdiff_t>(std::min(catchMark, catchList.size())), record);
  Pop();  // the kind
  Pop();  // the flag 0
  Push(Block());
  Push(start);
  Push(1);
  Push(kBlockTryFinally);
  ExpectEndOfBlockStatement();
}

void CompileEndTry() {
  if (StatementOnly()) ParseErrorArg(153, u"ENDTRY");
  CompilerState& c = C();
  const int kind = TryKind();
  if (kind == kBlockTry) ParseError(63);
  // An enclosing structure's records were lost: its jumps would keep target
  // 0 and run the program again from its first line; refuse the compile.
  if (catchList.size() < catchMark || exitList.size() < exitMark) ParseError(63);
  // The rest of the structure's code is emitted without a restart between.
  const size_t clauses = catchList.size() - std::min(catchMark, catchList.size());
  EnsureCodeRoom(static_cast<int>(24 + 8 * clauses));
  Pop();
  if (kind == kBlockTryFinally) {
    const uint16_t flag = Pop();
    EmitCode(OP_FINALLY_END);
    const uint16_t jump = EmitOpenJump(Line());
    Push(Block());
    Push(jump);
    Push(flag);
    EmitCoveragePoint();
  } else {
    EmitCoveragePoint();
    AddExit(EmitOpenJump(0));
  }
  const bool withFinally = Pop() != 0;
  uint16_t finallyJump = 0, finallyStart = 0;
  int finallyJumpBlock = 0, finallyBlock = 0;
  if (withFinally) {
    finallyJump = Pop();
    finallyJumpBlock = Pop();
    finallyStart = Pop();
    finallyBlock = Pop();
  }
  const uint16_t bodyStart = Pop();
  const int bodyBlock = Pop();
  const uint16_t entry = Pop();
  const int32_t savedContext = static_cast<int16_t>(Pop());
  const size_t savedCatchMark = Pop();
  const size_t savedExitMark = Pop();
  Pop();  // the 0 at the bottom

  PatchJumpTo(bodyBlock, entry, Pos(), Block());
  EmitCode(OP_TRY_TABLE_START, {Line()});
  // The handlers in list order, the FINALLY entry last.
  std::vector<TryRecord> handlers;
  const TryRecord* finallyRecord = nullptr;
  for (size_t i = catchMark; i < catchList.size(); ++i) {
    const TryRecord& r = catchList[i];
    if (withFinally && !finallyRecord && r.position == finallyStart && r.block == finallyBlock &&
        r.nameId == InternNameString(u"FINALLY")) {
      finallyRecord = &r;
      continue;
    }
    handlers.push_back(r);
  }
  if (finallyRecord) handlers.push_back(*finallyRecord);
  // A clause in an earlier code block is reached through a far jump placed
  // after the table, so that every handler names a position of its own block.
  std::vector<std::pair<uint16_t, const TryRecord*>> trampolines;
  for (const TryRecord& r : handlers) {
    const uint16_t after = EmitCode(OP_REGISTER_HANDLER, {r.nameId, Block(), r.position});
    if (r.block != Block()) trampolines.emplace_back(static_cast<uint16_t>(after - 2), &r);
  }
  if (bodyBlock == Block())
    EmitCode(OP_JUMP, {bodyStart, 0, Line()});
  else
    EmitCode(OP_JUMP_FAR, {bodyStart, bodyBlock, Line()});
  for (const auto& [operand, record] : trampolines) {
    PatchCodeWord(operand, Pos());
    EmitCode(OP_JUMP_FAR, {record->position, record->block, 0});
  }

  uint16_t exitTarget = Pos();
  int exitBlock = Block();
  if (withFinally) {
    PatchJumpTo(finallyJumpBlock, finallyJump, Pos(), Block());
    exitTarget = finallyStart;
    exitBlock = finallyBlock;
  }
  for (size_t i = exitMark; i < exitList.size(); ++i) {
    PatchJumpTo(exitList[i].block, exitList[i].position, exitTarget, exitBlock);
    exitList[i].patched = true;
  }
  EmitCode(OP_TRY_END, {Line()});

  // Only this structure's own records go: an enclosing TRY's CATCH records
  // and its still open exit jumps lie below this structure's marks (a TRY
  // written inside a CATCH sits above the jump that ends the outer body).
  ResetTryLists(false);
  c.tryContext = savedContext;
  catchMark = savedCatchMark;
  exitMark = savedExitMark;
  c.appendFlag = 0;
  ExpectEndOfBlockStatement();
}

void CompileThrow() {
  CompileExpression();
  EmitCode(OP_THROW, {Line()});
  // Text after the expression is not checked.
  while (!AtEndOfStatement()) Next();
}

void RegisterTryStatements() {
  RegisterStatementCompiler(kTokTry, CompileTry);
  RegisterStatementCompiler(kTokCatch, CompileCatch);
  RegisterStatementCompiler(kTokFinally, CompileFinally);
  RegisterStatementCompiler(kTokEndTry, CompileEndTry);
  RegisterStatementCompiler(kTokThrow, CompileThrow);
}

}  // namespace vorn
