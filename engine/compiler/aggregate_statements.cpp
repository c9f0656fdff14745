#include "engine/compiler/aggregate_statements.h"

#include <string>
#include <vector>

#include "engine/compiler/codegen.h"
#include "engine/compiler/command_frames.h"
#include "engine/compiler/expressions.h"
#include "engine/compiler/inline_blocks.h"
#include "engine/compiler/names_compile.h"
#include "engine/compiler/parse_cursor.h"
#include "engine/compiler/statements.h"
#include "engine/compiler/token_table.h"

namespace vorn {

namespace {

std::u16string Keyword() { return TokenText(*C().cursor); }

// The aggregate functions of CALCULATE and the kind each pushes for its handler.
struct AggregateRow {
  const char16_t* name;
  uint16_t kind;
};
// name    kind
constexpr AggregateRow kAggregates[] = {
    {u"AVG", 1},  // AVG(expr)
    {u"CNT", 2},  // CNT()
    {u"MAX", 3},  // MAX(expr)
    {u"MIN", 4},  // MIN(expr)
    {u"NPV", 5},  // NPV(rate, flows [, investment])
    {u"STD", 6},  // STD(expr)
    {u"SUM", 7},  // SUM(expr)
    {u"VAR", 8},  // VAR(expr)
};
constexpr uint16_t kCountKind = 2, kNpvKind = 5;

uint16_t AggregateKind(std::u16string name) {
  for (char16_t& ch : name)
    if (ch >= u'a' && ch <= u'z') ch = static_cast<char16_t>(ch - 32);
  for (const AggregateRow& row : kAggregates)
    if (name == row.name) return row.kind;
  return 0;
}

// The clauses of an aggregate command after its keyword; `list` compiles the
// command's own list (the first token that is no clause) into position 1.
struct AggregateClauses {
  ClauseSet clauses;
  TokenRecord* to = nullptr;  // a TO clause, compiled after the others
  TokenRecord* list = nullptr;
};

template <class CompileList>
AggregateClauses CompileAggregateClauses(CompileList&& compileList) {
  AggregateClauses a;
  while (!AtEndOfStatement()) {
    if (CompileScopeClause(a.clauses, 2) || CompileConditionClause(a.clauses, false, 3)) continue;
    if (Tok() == kTokTo) {
      if (a.to) ParseErrorArg(98, Keyword());
      Next();
      a.to = C().cursor;
      // Parsed now without code; the targets go on top after the clauses.
      const int32_t emit = C().emit;
      C().emit = 0;
      if (Tok() == kTokArray) {
        Next();
        CompileExpression();
      } else {
        CompileVariableTargetList(0, false);
      }
      C().emit = emit;
      continue;
    }
    if (a.list) ParseError(97);
    a.list = C().cursor;
    compileList();
    MoveToPosition(1);
  }
  a.clauses.ApplyDefaultScope(false);
  return a;
}

// TO ARRAY a (27 with 1) or TO targets (their count), or 27 with 0; answers
// the bit for the form given.
unsigned EmitTargets(const AggregateClauses& a, unsigned arrayBit) {
  if (!a.to) {
    EmitCode(OP_PUSH_SMALL_INT, {0});
    return 0;
  }
  TokenRecord* end = C().cursor;
  C().cursor = a.to;
  unsigned bit = 0x200;
  if (Tok() == kTokArray) {
    Next();
    CompileExpression();
    EmitCode(OP_PUSH_SMALL_INT, {1});
    bit = arrayBit;
  } else {
    CompileVariableTargetList(0, false);
  }
  C().cursor = end;
  return bit;
}

// COUNT [scope] [FOR c] [WHILE c] [TO variable].
void CompileCount() {
  const bool bare = AtEndOfStatement();
  ReserveZeroedCells(4);
  ClauseSet clauses;
  while (!AtEndOfStatement()) {
    if (CompileScopeClause(clauses, 2) || CompileConditionClause(clauses, false, 3)) continue;
    if (Tok() != kTokTo) ParseError(97);
    clauses.Take(0x100, Keyword());
    Next();
    CompileVariableTarget(0);
    MoveToPosition(1);
  }
  clauses.ApplyDefaultScope(false);
  const unsigned flags = clauses.Flags() | (bare ? kClauseNothing : 0);
  EmitCode(OP_COUNT, {static_cast<int>(flags), C().currentLine});
}

// SUM / AVERAGE [expressions] [scope] [FOR c] [WHILE c] [TO targets | TO ARRAY a].
void CompileSumOrAverage(unsigned opcode) {
  ReserveZeroedCells(4);
  AggregateClauses a = CompileAggregateClauses([] {
    const uint16_t entry = CompileInlineBlock(kInlineList);
    EmitCode(OP_PUSH_CODE_ADDRESS, {entry});
  });
  unsigned flags = a.clauses.Flags() | (a.list ? 0x100 : 0);
  flags |= EmitTargets(a, 0x400);
  int texts = 0;
  if (a.list) {
    TokenRecord* end = C().cursor;
    C().cursor = a.list;
    for (;;) {
      if (EmitExpressionText(false, C().cursor)) ParseError(63);
      ++texts;
      if (Tok() != kTokComma) break;
      Next();
    }
    C().cursor = end;
  }
  EmitCode(OP_PUSH_SMALL_INT, {texts});
  EmitCode(opcode, {static_cast<int>(flags), C().currentLine});
}

// One aggregate function of CALCULATE: its argument code, then 156 with its
// kind. Answers the kind.
uint16_t CompileAggregateFunction() {
  const uint16_t kind = AggregateKind(Keyword());
  if (!kind) ParseErrorArg(56, Keyword());
  Next();
  if (Tok() != kTokLParen) ParseErrorArg(67, u"(");
  Next();
  if (kind == kNpvKind) CompileExpressionList();
  else if (kind != kCountKind) CompileExpression();
  if (Tok() != kTokRParen) {
    if ((C().cursor - 1)->code == static_cast<uint32_t>(kTokRParen)) ParseError(63);
    ParseErrorArg(67, u")");
  }
  Next();
  EmitCode(OP_CALCULATE_FUNCTION, {kind});
  return kind;
}

void CompileAggregateFunctions() {
  for (;;) {
    CompileAggregateFunction();
    if (Tok() != kTokComma) break;
    Next();
  }
}

// CALCULATE functions [scope] [FOR c] [WHILE c] [TO targets | TO ARRAY a].
void CompileCalculate() {
  const bool bare = AtEndOfStatement();
  ReserveZeroedCells(4);
  AggregateClauses a = CompileAggregateClauses([] {
    const uint16_t entry = CompileInlineBlockWith(0, CompileAggregateFunctions);
    EmitCode(OP_PUSH_CODE_ADDRESS, {entry});
  });
  unsigned flags = a.clauses.Flags() | (bare ? kClauseNothing : 0);
  flags |= EmitTargets(a, 0x100);
  // The kinds from the last to the first, then each function's text.
  std::vector<uint16_t> kinds;
  std::vector<std::u16string> texts;
  if (a.list) {
    TokenRecord* end = C().cursor;
    C().cursor = a.list;
    const int32_t emit = C().emit;
    C().emit = 0;
    for (;;) {
      TokenRecord* first = C().cursor;
      kinds.push_back(CompileAggregateFunction());
      texts.push_back(SourceText(first, C().cursor));
      if (Tok() != kTokComma) break;
      Next();
    }
    C().emit = emit;
    C().cursor = end;
  }
  for (auto k = kinds.rbegin(); k != kinds.rend(); ++k) EmitCode(OP_PUSH_SMALL_INT, {*k});
  for (const std::u16string& text : texts) EmitTextLiteral(text);
  EmitCode(OP_CALCULATE, {static_cast<int>(flags), static_cast<int>(kinds.size()), C().currentLine});
}

void CompileSum() { CompileSumOrAverage(OP_SUM); }
void CompileAverage() { CompileSumOrAverage(OP_AVERAGE); }

}  // namespace

void RegisterAggregateStatements() {
  RegisterStatementCompiler(kTokCount, CompileCount);
  RegisterStatementCompiler(kTokSum, CompileSum);
  RegisterStatementCompiler(kTokAverage, CompileAverage);
  RegisterStatementCompiler(kTokCalculate, CompileCalculate);
}

}  // namespace vorn
