// Statements that begin with a name (assignments, compound assignments,
// calls), STORE, and statements that are expressions.
#include "engine/compiler/assignments.h"

#include "engine/compiler/codegen.h"
#include "engine/compiler/expressions.h"
#include "engine/compiler/name_table.h"
#include "engine/compiler/names_compile.h"
#include "engine/compiler/parse_cursor.h"
#include "engine/compiler/statements.h"
#include "engine/compiler/token_table.h"
#include "engine/interp/scope_guard.h"

namespace vorn {

namespace {

bool IsSystemVariableToken(int code) { return code >= kTokSysVarFirst && code < kKeywordCount; }
// Keywords pass as names here, so a statement can assign to a variable spelled like a command
// word.
bool PlainNameToken(int code) { return code == kTokId || code < kKeywordCount || code == kTokStrC; }
bool IsNumberToken(int code) { return code >= kTokNum && code <= kTokExpNum; }

// Matches the one-character spelling only: 1 passes, while 1.0 and 01 do not and go to the
// constant form.
bool IsDigit(const TokenRecord& t, char16_t digit) { return t.length == 1 && t.text && t.text[0] == digit; }

// Parses without code from the cursor; answers the cursor after one term.
TokenRecord* SkipTerm() {
  // The result is read before the two guards put the cursor and the emit flag back, so the caller
  // gets the position after the term while the parse state stays as it was.
  CompilerState& c = C();
  SaveAndRestore<TokenRecord*> start(c.cursor);
  SaveAndRestore<int32_t> noCode(c.emit, 0);
  CompileProduct();
  return c.cursor;
}

// name = name + expression / name = name - term: 468 with 0 or 1.
bool TryIncrementForm(uint16_t targetId, int endCode) {
  CompilerState& c = C();
  TokenRecord* t = c.cursor;
  if (!PlainNameToken(Code(t)) || InternTokenNameMapped() != targetId) return false;
  int op = Code(t + 1);
  if (op != kTokPlus && op != kTokMinus) return false;
  c.cursor = t + 2;
  // Only a single term may follow the minus, because 468 subtracts the whole operand at once. With
  // x = 10, x = x - 5 - 2 must give 3, but subtracting (5 - 2) would give 7. Such a statement is
  // refused with the cursor back on the name, and the general path compiles it.
  if (op == kTokMinus) {
    TokenRecord* after = SkipTerm();
    bool ends = endCode == kTokEol ? (Code(after) == kTokEol || Code(after) == kTokSemicolon) : Code(after) == endCode;
    if (!ends) {
      c.cursor = t;
      return false;
    }
  }
  CompileExpression();
  EmitCode(OP_NAME_ADD_EXPR, {targetId, op == kTokMinus ? 1 : 0, c.currentLine});
  return true;
}

// The number comes in as a record because the callers have already moved the cursor past it. The
// flag is 1 for := and 0 for = and STORE.
void EmitConstantStore(uint16_t id, const TokenRecord& number, int assignFlag) {
  if (IsDigit(number, u'1'))
    EmitCode(OP_NAME_SET_ONE, {id, assignFlag, C().currentLine});
  else if (IsDigit(number, u'0'))
    EmitCode(OP_NAME_SET_ZERO, {id, assignFlag, C().currentLine});
  else
    EmitCode(OP_NAME_SET_CONSTANT, {id, InternCodeValue(ParseNumberLiteral(number)), assignFlag, C().currentLine});
}

bool TryIdentifierFastPath() {
  CompilerState& c = C();
  TokenRecord* t = c.cursor;
  int code = Code(t);
  if (c.inWith || !PlainNameToken(code) || IsSystemVariableToken(code)) return false;
  int op = Code(t + 1);
  if (op != kTokEq && op != kTokAssign) return false;
  int assignFlag = op == kTokAssign ? 1 : 0;
  TokenRecord* value = t + 2;
  // The number must be the whole value: x = 5 is taken here, x = 5 + 1 is not.
  if (IsNumberToken(Code(value)) && Code(value + 1) == kTokEol) {
    // Interning reads the token at the cursor, so it has to come before the cursor moves on.
    uint16_t id = InternAssignedName();
    c.cursor = value + 1;
    EmitConstantStore(id, *value, assignFlag);
    return true;
  }
  // Only = is tried, since 468 has no operand to carry the := flag.
  if (op == kTokEq) {
    uint16_t id = InternAssignedName();
    c.cursor = value;
    if (TryIncrementForm(id, kTokEol)) return true;
    c.cursor = t;
  }
  return false;
}

}  // namespace

uint16_t InternTokenNameMapped() {
  std::u16string name = TokenText(*C().cursor);
  // Cut before mapping, so names that differ only beyond the maximum length share one id.
  if (name.size() > static_cast<size_t>(MaxIdentifierLength())) name.resize(MaxIdentifierLength());
  return InternNameString(MapDeclaredName(name));
}

uint16_t InternAssignedName() {
  int code = Tok();
  if (code == kTokThis) ParseError(351);
  if (code == kTokTrue) ParseError(170);
  if (code == kTokNull) ParseError(155);
  if (code == kTokFalse) ParseError(171);
  return InternTokenNameMapped();
}

void CompileIdentifierStatement() {
  CompilerState& c = C();
  if (TryIdentifierFastPath()) {
    ExpectEndOfStatement();
    return;
  }
  TokenRecord* first = c.cursor;
  // The target parsed without code shows which form the statement has.
  {
    SaveAndRestore<int32_t> noCode(c.emit, 0);
    CompileVariableTarget(kTargetNoCode);
  }
  int op = Tok();
  TokenRecord* afterTarget = c.cursor;
  c.cursor = first;
  switch (op) {
    case kTokEq:
    case kTokAssign: {
      // Only the bare names are refused: this.a = 1 sets a member of THIS.
      if (afterTarget == first + 1) {
        if (Code(first) == kTokThis) ParseError(351);
        if (Code(first) == kTokTrue) ParseError(170);
        if (Code(first) == kTokNull) ParseError(155);
        if (Code(first) == kTokFalse) ParseError(171);
      }
      // The value is compiled first and the target after it, so the cursor jumps over the target,
      // back to it, and finally to the end of the value for the end-of-statement check.
      c.cursor = afterTarget + 1;
      CompileExpression();
      TokenRecord* end = c.cursor;
      c.cursor = first;
      CompileVariableTarget(op == kTokAssign ? kTargetMustExist : kTargetNoCode);
      c.cursor = end;
      EmitCode(OP_ASSIGN, {c.currentLine});
      break;
    }
    case kTokPlusEq:
    case kTokMinusEq:
    case kTokSlashEq:
    case kTokStarEq:
    case kTokPercentEq:
      // Unlike plain assignment, the target's code comes before the value's.
      CompileVariableTarget(kTargetMustExist);
      Next();
      CompileExpression();
      // Relies on the five compound tokens being numbered in the same order as their opcodes, with
      // += at 460.
      EmitCode(static_cast<unsigned>(460 + (op - kTokPlusEq)), {c.currentLine});
      break;
    case kTokLParen:
    case kTokPlusPlus:
    case kTokMinusMinus:
      // The cursor is back on the first token, so the whole statement is compiled again, this time
      // with code. The callee checks the end of the statement itself, hence the return.
      CompileExpressionStatement();
      return;
    case kTokScope:
      // class::member(...), SUPER::member(...) and CLASS::member(...) called
      // for their effect.
      if (NameToken(Code(afterTarget + 1)) && Code(afterTarget + 2) == kTokLParen) {
        CompileExpressionStatement();
        return;
      }
      ParseErrorArg(54, TokenText(*first));
      return;
    default:
      if (Code(first) == kTokNew) {
        CompileExpressionStatement();
        return;
      }
      ParseErrorArg(54, TokenText(*first));
      return;
  }
  ExpectEndOfStatement();
}

void CompileExpressionStatement() {
  CompileExpressionList();
  ExpectEndOfStatement();
  EmitCode(OP_DROP_N);
  EmitCode(OP_STATEMENT_MARKER, {C().currentLine});
}

void CompileStore() {
  CompilerState& c = C();
  if (Tok() == kTokAutomem || Tok() == kTokAuto) {
    Next();
    EmitCode(OP_STORE_AUTOMEM, {c.currentLine});
    ExpectEndOfStatement();
    return;
  }
  // MEMO followed by "(" is left to the expression path below as a call.
  if (Tok() == kTokMemo && Code(c.cursor + 1) != kTokLParen) {
    Next();
    CompileNameReference(1);
    if (Tok() != kTokTo) ParseErrorArg(67, u"TO");
    Next();
    if (Tok() != kTokArray) ParseErrorArg(67, u"ARRAY");
    Next();
    CompileExpression();
    // Changes the reference the expression has just emitted, so no other reference may be emitted
    // in between.
    RetargetLastReference(OP_RT_VAR_ARRAY);
    EmitCode(OP_STORE_MEMO_TO_ARRAY, {c.currentLine});
    ExpectEndOfStatement();
    return;
  }
  // STORE number TO name: the constant forms.
  TokenRecord* t = c.cursor;
  // Takes exactly one target: STORE 0 TO a matches, but STORE 0 TO a, b has a comma where the end
  // is required and goes on to the general form. The end is thus already checked when this branch
  // returns.
  if (!c.inWith && IsNumberToken(Code(t)) && Code(t + 1) == kTokTo && PlainNameToken(Code(t + 2)) &&
      Code(t + 3) == kTokEol) {
    c.cursor = t + 2;
    uint16_t id = InternAssignedName();
    c.cursor = t + 3;
    EmitConstantStore(id, *t, 0);
    return;
  }
  CompileExpression();
  if (Tok() != kTokTo) {
    // In STORE TO x the expression itself can consume TO as a name; the token before the cursor
    // reveals that and selects error 63 instead of a missing TO.
    if (Code(c.cursor - 1) == kTokTo) ParseError(63);
    ParseErrorArg(67, u"TO");
  }
  Next();
  // One target ends in the same instruction as a plain assignment; several need OP_STORE.
  bool single = CompileVariableTargetList(kTargetNoCode, true);
  EmitCode(single ? OP_ASSIGN : OP_STORE, {c.currentLine});
  ExpectEndOfStatement();
}

void CompileNumberStatement() { CompileExpressionStatement(); }

void RegisterAssignmentStatements() {
  SetIdentifierStatementCompiler(CompileIdentifierStatement);
  SetExpressionStatementCompiler(CompileExpressionStatement);
  SetNumberStatementCompiler(CompileNumberStatement);
  RegisterStatementCompiler(kTokStore, CompileStore);
}

}  // namespace vorn
