/*
 * Compiles IF, DO CASE, FOR, DO WHILE, DO ... UNTIL, SCAN, WITH, LOOP, EXIT and PRINTJOB into
 * jumps whose targets are filled in later. An opening statement emits jumps with target 0 and
 * pushes a frame on the block stack: saved state, code positions and a kind word on top. The
 * closing statement checks that kind, pops the frame in reverse and patches the jumps. Loops also
 * use the exit stack, which passes the end records of inner loops out to the loop around them.
 * Code comes in blocks, so each position is kept with its block number and jumps between blocks
 * take a far form.
 */
#include "engine/compiler/control_flow.h"

#include <algorithm>
#include <string_view>

#include "engine/builtins/set_state.h"
#include "engine/compiler/assignments.h"
#include "engine/compiler/codegen.h"
#include "engine/compiler/command_frames.h"
#include "engine/compiler/compile_manager.h"
#include "engine/compiler/expressions.h"
#include "engine/compiler/inline_blocks.h"
#include "engine/compiler/names_compile.h"
#include "engine/compiler/parse_cursor.h"
#include "engine/compiler/statements.h"
#include "engine/interp/exceptions.h"
#include "engine/interp/run_context.h"

namespace vorn {

namespace {

// The marker DO CASE keeps under its initial jump.
constexpr int kCaseMarker = 141;

// ConditionOnly compiles just the expression of a control statement; StatementOnly makes the block
// statements that test it fail with 153.
bool ConditionOnly() { return CurrentRunContext()->Has(RunFlag::ConditionOnly); }
bool StatementOnly() { return CurrentRunContext()->Has(RunFlag::StatementOnly); }
bool CoverageOn() { return GetSetState().switches[kSwitchCoverage] != 0; }

// ---- the block stack and the exit stack ----

int Capacity() { return std::min(C().stackCapacity, 500); }

// Routines ask for their whole frame at once, so error 94 comes before the frame is half pushed.
// The number asked for must match the pushes that follow.
void NeedBlock(int k) {
  if (C().blockDepth + k > Capacity()) ParseError(94);
}
void NeedExit(int k) {
  if (C().exitDepth + k > Capacity()) ParseError(94);
}
void Push(int v) {
  NeedBlock(1);
  // Entries are 16-bit words; positions, block numbers and kinds must fit.
  C().blockStack[C().blockDepth++] = static_cast<uint16_t>(v);
}
// An empty stack gives 0, the same word that ends a list of jumps, so the patch loops stop there
// too.
uint16_t Pop() { return C().blockDepth > 0 ? C().blockStack[--C().blockDepth] : 0; }
void PushExit(int v) {
  NeedExit(1);
  C().exitStack[C().exitDepth++] = static_cast<uint16_t>(v);
}
uint16_t PopExit() { return C().exitDepth > 0 ? C().exitStack[--C().exitDepth] : 0; }

// Takes the open structure's kind word when its structure matches (exactly,
// or in its low five bits); otherwise the error for the open structure, with
// the stack left as it was.
int TakeKind(unsigned emptyError, bool exact, int kind) {
  // Relies on ParseError not returning: the read of the top word below needs at least one entry.
  if (C().blockDepth == 0) ParseError(emptyError);
  const int top = C().blockStack[C().blockDepth - 1];
  // The low five bits name the structure and the bits above them its variant. The error number
  // follows from the structure that is open: ENDIF with a PRINTJOB open (kind 15) gives 72 + 15 =
  // 87.
  if (exact ? top != kind : (top & 31) != kind) ParseError(static_cast<unsigned>((top & 31) + 72));
  return Pop();
}

// The kind of the DO CASE on top for CASE and OTHERWISE.
int TakeCaseKind() {
  // After OTHERWISE neither a CASE nor a second OTHERWISE may follow.
  if (C().blockDepth > 0 && C().blockStack[C().blockDepth - 1] == kBlockCaseOtherwise) ParseError(63);
  return TakeKind(84, false, kBlockCase);
}

// ---- patches ----

// Sets a jump's first operand in `block`; a jump in a block written already
// becomes `farOpcode` into the current block.
void PatchJump(int block, uint16_t operand, uint16_t target, unsigned farOpcode) {
  // `operand` is the place of the target word. EmitCode answers the position behind the
  // instruction and words take two bytes: a jump with three operands emitted at 100 answers 108,
  // and 108 - 6 = 102 is its first operand. The second operand is emitted as 0 to leave room for
  // the block number of a far form.
  if (block == Block())
    PatchCodeWord(operand, target);
  else
    PatchWrittenJump(block, operand, target, farOpcode, 0, 0);
}

// The exit jumps of IF and CASE branches: a 95 or a 102.
void PatchBranchJump(int block, uint16_t operand, uint16_t target) {
  if (block == Block())
    PatchCodeWord(operand, target);
  else
    PatchWrittenJump(block, operand, target, 95, 474, 473);
}

// Pops (block, position after a jump) pairs down to the 0 and patches each.
void PatchBranchesTo(uint16_t target) {
  // Pairs are pushed block first, so the position comes off first. A position behind a jump is at
  // least 8, which leaves 0 free to mark the end of the list.
  for (;;) {
    const uint16_t after = Pop();
    if (after == 0) return;
    const int block = Pop();
    PatchBranchJump(block, static_cast<uint16_t>(after - 6), target);
  }
}

// The loop-end records of inner loops take the end `end` of the loop that
// began in block `startBlock`.
void PatchExitStack(uint16_t end, int startBlock) {
  // Takes the entries down to the 0 this loop pushed when it opened; entries of outer loops lie
  // below it and stay. Here the stack holds the operand's place itself, with the 6 already taken
  // off.
  for (;;) {
    const uint16_t operand = PopExit();
    if (operand == 0) return;
    const int block = PopExit();
    if (block == Block()) {
      PatchCodeWord(operand, end);
      if (block != startBlock) {
        // The record becomes its far form in place: the opcode word lies just before the operand,
        // the block number goes into the word after it.
        PatchCodeWord(static_cast<uint16_t>(operand - 2), OP_LOOP_BEGIN_FAR);
        PatchCodeWord(static_cast<uint16_t>(operand + 2), Block());
      }
    } else {
      PatchWrittenJump(block, operand, end, 475, 0, 0);
    }
  }
}

// After a loop's end: 101 for an outermost loop, else 100 that records the
// enclosing loop's end again (its operand position is answered).
uint16_t CloseLoopRecord() {
  // Reads loopDepth while it still counts the loop being closed, so it must be called before
  // FinishLoop.
  if (C().loopDepth == 1) {
    EmitCode(OP_LOOP_END);
    return 0;
  }
  return static_cast<uint16_t>(EmitCode(OP_LOOP_BEGIN, {0, 0, 0}) - 6);
}

// The loop's end is known: inner loop ends are patched, and the closing 100
// is remembered for the enclosing loop.
void FinishLoop(uint16_t end, int startBlock, uint16_t closingOperand) {
  // The order matters: the loop's own entries are popped first, and only then is its closing
  // record pushed, so that it lands above the enclosing loop's 0 and is patched when that loop
  // ends. An outermost loop leaves nothing behind.
  --C().loopDepth;
  PatchExitStack(end, startBlock);
  if (C().loopDepth > 0) {
    NeedExit(2);
    PushExit(Block());
    PushExit(closingOperand);
  }
}

void EnterLoop() {
  ++C().loopDepth;
  // Inside a TRY, 2 says the loop began within it, so LOOP and EXIT need no TRY form. Callers push
  // the old value before this call, and the loop's end restores it.
  if (C().tryContext) C().tryContext = 2;
}

// ---- common steps ----

void ResetToStatementStart() {
  // In object-file mode, drops what was emitted since the statement began, so that the jump or
  // loop record coming next stands first.
  if (G().objectFileMode) SetCodePosition(G().statementPosition);
}

void ReemitStatementSlot() {
  // The slot that records the statement's text was emitted at the statement's start. Where a jump
  // or loop record now stands in front of the condition, the slot is needed again behind it, and
  // its new place is noted.
  if (!C().lineMacro) return;
  C().statementTextSlot[0] = Pos();
  C().statementTextSlot[1] = EmitCode(OP_RECORD_STATEMENT_TEXT, {0});
}

// The statement needs macro substitution: its text is compiled at run time.
void StatementBecomesText() {
  while (!AtEndOfStatement()) Next();
  EmitStatementAsText();
}

// The condition of a control statement; answers true when the statement
// became text (opcode 106).
bool CompileCondition() {
  bool asText = false;
  try {
    CompileExpression();
    ExpectEndOfStatement();
  } catch (const CEndParsingException& e) {
    // Only the restart that asks for text is handled here; other restarts go on to the caller.
    if (e.code != ParseRestart::AsText) throw;
    StatementBecomesText();
    asText = true;
  }
  EmitStatementText();
  return asText;
}

// Condition-only compile at run time: the expression and 483 keeping it.
bool ConditionOnlyForm() {
  // Callers return at once when this answers true: no frame is pushed and no jump emitted.
  if (!ConditionOnly()) return false;
  CompileExpression();
  EmitCode(OP_KEEP_N_VALUES, {1, 0});
  return true;
}

// ---- IF ----

// The ELSEIF branch after the exit jump `exitJump` of the branch before.
void CompileElseIfBranch(int openBlock, uint16_t openJump, uint16_t exitJump) {
  ReemitStatementSlot();
  // Five words go on while CloseIfBranch took three off, so each further branch leaves one more
  // exit pair for ENDIF to patch.
  NeedBlock(5);
  CompileCondition();
  const uint16_t jump = EmitCode(OP_JUMP_IF_FALSE, {0, 0, Line()});
  Push(Block());
  Push(exitJump);
  Push(Block());
  Push(jump);
  Push(kBlockIf);
  // The false jump of the branch before lands right behind the exit jump, where this branch's code
  // begins.
  PatchJump(openBlock, static_cast<uint16_t>(openJump - 6), exitJump, OP_JUMP_IF_FALSE_FAR);
}

// Closes the open IF branch: its exit jump, and answers the jump to patch.
uint16_t CloseIfBranch(int& openBlock, uint16_t& openJump) {
  // An exact match: once ELSE has been read the kind is kBlockIfElse, so a second ELSE or an
  // ELSEIF is refused.
  TakeKind(72, true, kBlockIf);
  openJump = Pop();
  openBlock = Pop();
  ResetToStatementStart();
  EmitCoveragePoint();
  return EmitCode(OP_JUMP, {0, 0, 0});
}

// ---- DO CASE ----

// The initial jump of DO CASE goes when exactly one 2-word instruction
// follows it in the same block; answers whether it went.
bool RemoveInitialJump(uint16_t jump, int block, bool requireNoCoverage) {
  // Worked through: the jump fills 100 to 108 and the one instruction behind it 108 to 112. 108
  // equals 112 - 4, so the position goes back by 12 to 100 and both are gone. Code in between, or
  // a change of block, keeps the jump.
  if (jump != Pos() - 4 || block != Block() || (requireNoCoverage && CoverageOn())) return false;
  SetCodePosition(static_cast<uint16_t>(Pos() - 12));
  return true;
}

}  // namespace

void CompileIf() {
  if (ConditionOnlyForm()) return;
  if (StatementOnly()) ParseError(153, u"IF");
  EmitCoveragePoint();
  NeedBlock(4);
  CompileCondition();
  const uint16_t jump = EmitCode(OP_JUMP_IF_FALSE, {0, 0, Line()});
  // Ends the list of jumps that ENDIF walks. Above it lie the block and position of the false
  // jump; later branches put their exit jumps between the two.
  Push(0);
  Push(Block());
  Push(jump);
  Push(kBlockIf);
  ++C().ifDepth;
}

void CompileElse() {
  if (ConditionOnly()) {
    // In this mode only ELSE IF with a condition makes sense, so IF is demanded.
    ExpectToken(kTokIf, u"IF");
    CompileExpression();
    EmitCode(OP_KEEP_N_VALUES, {1, 0});
    return;
  }
  if (StatementOnly()) ParseError(153, u"ELSE");
  if (C().ifDepth == 0) ParseError(72);
  int openBlock;
  uint16_t openJump;
  const uint16_t exitJump = CloseIfBranch(openBlock, openJump);
  // ELSE IF on one line continues the same structure. ifDepth does not grow, and a single ENDIF
  // closes it.
  if (Tok() == kTokIf) {
    Next();
    CompileElseIfBranch(openBlock, openJump, exitJump);
    return;
  }
  // Only the exit jump stays open; the false jump is patched below to the start of the ELSE code.
  Push(Block());
  Push(exitJump);
  Push(kBlockIfElse);
  ExpectEndOfBlockStatement();
  PatchJump(openBlock, static_cast<uint16_t>(openJump - 6), exitJump, OP_JUMP_IF_FALSE_FAR);
}

void CompileElseIf() {
  if (ConditionOnlyForm()) return;
  if (StatementOnly()) ParseError(153, u"ELSEIF");
  if (C().ifDepth == 0) ParseError(72);
  int openBlock;
  uint16_t openJump;
  const uint16_t exitJump = CloseIfBranch(openBlock, openJump);
  CompileElseIfBranch(openBlock, openJump, exitJump);
}

void CompileEndIf() {
  if (StatementOnly()) ParseError(153, u"ENDIF");
  // The loose match takes an IF with or without an ELSE.
  TakeKind(72, false, kBlockIf);
  EmitCoveragePoint();
  --C().ifDepth;
  // Patches the last false jump, if no ELSE has taken it, together with the exit jumps of the
  // finished branches.
  PatchBranchesTo(Pos());
  C().appendFlag = 0;
  ExpectEndOfBlockStatement();
}

void CompileDoCase() {
  if (Tok() == kTokCase) Next();
  if (StatementOnly()) ParseError(153, u"CASE");
  EmitCoveragePoint();
  NeedBlock(6);
  // Leads over whatever is compiled between DO CASE and its first branch. The frame has six words:
  // the saved TRY state, the 0 that ends the jump list, the marker, the block, the position and
  // the kind.
  const uint16_t jump = EmitCode(OP_JUMP, {0, 0, Line()});
  Push(C().tryContext);
  Push(0);
  Push(kCaseMarker);
  Push(Block());
  Push(jump);
  Push(kBlockCaseStart);
  ExpectEndOfBlockStatement();
}

void CompileCase() {
  const uint16_t entry = Pos();
  if (ConditionOnlyForm()) return;
  if (StatementOnly()) ParseError(153, u"CASE");
  // The first CASE deals with the initial jump of DO CASE; a later one closes the branch before it
  // with an exit jump and takes over that branch's false jump.
  const bool first = TakeCaseKind() == kBlockCaseStart;
  // The jump to patch once this CASE's code is in place.
  int patchBlock = -1;
  uint16_t patchOperand = 0, patchTarget = 0;
  unsigned patchFar = 0;
  uint16_t exitJump = 0;
  if (first) {
    const uint16_t jump = Pop();
    const int block = Pop();
    EmitCoveragePoint();
    Pop();  // the marker
    if (RemoveInitialJump(jump, block, true)) {
      ReemitStatementSlot();
    } else {
      uint16_t target = Pos();
      // Without coverage the initial jump leads to where this statement's own code starts: the
      // statement position in object-file mode, else the text slot or the entry position. With
      // coverage on it lands behind the coverage point.
      if (!CoverageOn()) {
        if (G().objectFileMode)
          target = G().statementPosition;
        else
          target = C().lineMacro ? C().statementTextSlot[0] : entry;
      }
      patchBlock = block;
      patchOperand = static_cast<uint16_t>(jump - 6);
      patchTarget = target;
      patchFar = 474;
    }
  } else {
    const uint16_t jump = Pop();
    const int block = Pop();
    ResetToStatementStart();
    EmitCoveragePoint();
    exitJump = EmitCode(OP_JUMP, {0, 0, 0});
    patchBlock = block;
    patchOperand = static_cast<uint16_t>(jump - 6);
    // The position behind the exit jump, so a false condition goes straight to this CASE.
    patchTarget = exitJump;
    patchFar = 473;
    ReemitStatementSlot();
  }
  CompileCondition();
  NeedBlock(first ? 3 : 5);
  const uint16_t jump = EmitCode(OP_JUMP_IF_FALSE, {0, 0, Line()});
  if (!first) {
    Push(Block());
    Push(exitJump);
  }
  Push(Block());
  Push(jump);
  Push(kBlockCase);
  // patchBlock is still -1 when the initial jump was removed and nothing is left to patch.
  if (patchBlock >= 0) PatchJump(patchBlock, patchOperand, patchTarget, patchFar);
}

void CompileOtherwise() {
  if (StatementOnly()) ParseError(153, u"OTHERWISE");
  // OTHERWISE may come without a CASE before it. Its list of jumps is then empty, and ENDCASE
  // stops at the 0 at once.
  if (TakeCaseKind() == kBlockCaseStart) {
    const uint16_t jump = Pop();
    const int block = Pop();
    EmitCoveragePoint();
    Pop();  // the marker
    if (RemoveInitialJump(jump, block, true))
      ReemitStatementSlot();
    else
      PatchJump(block, static_cast<uint16_t>(jump - 6), Pos(), OP_JUMP_FAR);
  } else {
    const uint16_t jump = Pop();
    const int block = Pop();
    EmitCoveragePoint();
    const uint16_t exitJump = EmitCode(OP_JUMP, {0, 0, 0});
    Push(Block());
    Push(exitJump);
    // The last CASE's false jump lands behind the exit jump just emitted, on the first instruction
    // of the OTHERWISE code.
    PatchJump(block, static_cast<uint16_t>(jump - 6), Pos(), OP_JUMP_IF_FALSE_FAR);
  }
  Push(kBlockCaseOtherwise);
  ExpectEndOfBlockStatement();
}

void CompileEndCase() {
  if (StatementOnly()) ParseError(153, u"ENDCASE");
  // No branch was given: the initial jump is removed or led here, and the marker and the 0 are
  // popped by hand because PatchBranchesTo does not run. Both paths leave the saved TRY state on
  // top.
  if (TakeKind(84, false, kBlockCase) == kBlockCaseStart) {
    const uint16_t jump = Pop();
    const int block = Pop();
    if (!RemoveInitialJump(jump, block, false)) PatchJump(block, static_cast<uint16_t>(jump - 6), Pos(), OP_JUMP_FAR);
    Pop();  // the marker
    Pop();  // the 0
  } else {
    EmitCoveragePoint();
    PatchBranchesTo(Pos());
  }
  C().appendFlag = 0;
  C().tryContext = Pop();
  ExpectEndOfBlockStatement();
}

// ---- FOR ----

void CompileFor() {
  const bool conditionOnly = ConditionOnly();
  if (!conditionOnly) {
    if (StatementOnly()) ParseError(153, u"FOR");
    EmitCoveragePoint();
    NeedBlock(6);
    NeedExit(1);
  }
  try {
    // The variable is read twice: once to emit the reference to its name, then from the same token
    // as an assignment target without code, which leaves the cursor behind it.
    TokenRecord* variable = C().cursor;
    CompileNameReference(0);
    C().cursor = variable;
    CompileVariableTarget(kTargetNoCode);
    ExpectToken(kTokEq, u"=");
    CompileExpression();
    ExpectToken(kTokTo, u"TO");
    CompileExpression();
    if (Tok() == kTokStep) {
      Next();
      CompileExpression();
    } else {
      // A missing STEP is compiled as the integer literal 1, so the opcodes find a step in either
      // case.
      CVar one{};
      one.type = kTypeInteger;
      one.w[0] = 1;
      EmitCode(OP_PUSH_LITERAL, {InternCodeValue(one)});
    }
    ExpectEndOfStatement();
  } catch (const CEndParsingException& e) {
    if (e.code != ParseRestart::AsText) throw;
    StatementBecomesText();
  }
  if (conditionOnly) {
    EmitCode(OP_KEEP_N_VALUES, {5, 0});
    return;
  }
  EmitStatementText();
  const uint16_t begin = EmitCode(OP_FOR_BEGIN, {0, Line()});
  const uint16_t afterSkip = EmitCode(OP_JUMP, {0, 0, 0});
  // FOR_BEGIN has two operands, so its first lies 4 bytes before its end. It receives the position
  // behind the jump, the way into the loop; the jump itself is led past FOR_END when the loop
  // closes.
  PatchCodeWord(static_cast<uint16_t>(begin - 4), afterSkip);
  const uint16_t afterRecord = EmitCode(OP_LOOP_BEGIN, {0, 0, 0});
  const uint16_t afterTest = EmitCode(OP_FOR_TEST, {0, 0, Line()});
  PushExit(0);
  // Saved before EnterLoop can change it. ENDFOR pops this frame from the top down, so the order
  // here and there must agree.
  Push(C().tryContext);
  Push(Block());
  Push(afterSkip);
  Push(afterRecord);
  Push(afterTest);
  Push(kBlockFor);
  EnterLoop();
  // Twenty FOR loops may be nested; the twenty-first gives 95.
  if (C().forDepth >= 20) ParseError(95);
  ++C().forDepth;
}

void CompileEndFor() {
  if (Tok() == kTokLParen) {
    // NEXT( and ENDFOR( call a routine of that name.
    --C().cursor;
    // The cursor goes back to the word itself, which then counts as an ordinary name.
    C().cursor->isFunction = 0;
    CompileExpressionStatement();
    return;
  }
  if (StatementOnly()) ParseError(153, u"NEXT");
  TakeKind(78, true, kBlockFor);
  EmitCoveragePoint();
  // The declarators are evaluated from left to right, so this takes the three positions in reverse
  // order of their pushes.
  const uint16_t afterTest = Pop(), afterRecord = Pop(), afterSkip = Pop();
  const int forBlock = Pop();
  // Goes back to the position behind the loop record, which is the FOR test.
  const uint16_t end = forBlock == Block() ? EmitCode(OP_NEXT, {afterRecord, 0, Line()})
                                           : EmitCode(OP_NEXT_FAR, {afterRecord, forBlock, Line()});
  const uint16_t afterEnd = EmitCode(OP_FOR_END);
  const uint16_t closing = CloseLoopRecord();
  --C().forDepth;
  FinishLoop(end, forBlock, closing);
  // The test and the loop record go to `end`, where FOR_END stands; the skip from the start goes
  // behind it. With NEXT at 300, `end` is 308 and, FOR_END being one word, afterEnd is 310.
  PatchJump(forBlock, static_cast<uint16_t>(afterTest - 6), end, OP_FOR_TEST_FAR);
  PatchJump(forBlock, static_cast<uint16_t>(afterRecord - 6), end, OP_LOOP_BEGIN_FAR);
  PatchJump(forBlock, static_cast<uint16_t>(afterSkip - 6), afterEnd, OP_JUMP_FAR);
  C().tryContext = Pop();
  ExpectEndOfBlockStatement();
}

// ---- DO WHILE and DO ... UNTIL ----

void CompileDoWhile() {
  if (Tok() == kTokWhile) Next();
  if (ConditionOnlyForm()) return;
  if (StatementOnly()) ParseError(153, u"WHILE");
  NeedExit(1);
  NeedBlock(5);
  ResetToStatementStart();
  EmitCoveragePoint();
  // The record comes before the condition, and ENDDO jumps to the position behind it, so each pass
  // evaluates the condition again without making a new record.
  const uint16_t afterRecord = EmitCode(OP_LOOP_BEGIN, {0, 0, 0});
  ReemitStatementSlot();
  CompileCondition();
  const uint16_t afterTest = EmitCode(OP_JUMP_IF_FALSE, {0, 0, Line()});
  PushExit(0);
  Push(C().tryContext);
  Push(Block());
  Push(afterRecord);
  Push(afterTest);
  Push(kBlockWhile);
  EnterLoop();
}

void CompileEndDo() {
  if (StatementOnly()) ParseError(153, u"ENDDO");
  TakeKind(76, true, kBlockWhile);
  EmitCoveragePoint();
  const uint16_t afterTest = Pop(), afterRecord = Pop();
  const int startBlock = Pop();
  // `end` is the position behind the jump back. In each kind of loop here the last instruction
  // before `end` is the one that goes on to another pass.
  const uint16_t end = startBlock == Block() ? EmitCode(OP_JUMP, {afterRecord, 0, Line()})
                                             : EmitCode(OP_JUMP_FAR, {afterRecord, startBlock, Line()});
  const uint16_t closing = CloseLoopRecord();
  FinishLoop(end, startBlock, closing);
  PatchJump(startBlock, static_cast<uint16_t>(afterTest - 6), end, OP_JUMP_IF_FALSE_FAR);
  PatchJump(startBlock, static_cast<uint16_t>(afterRecord - 6), end, OP_LOOP_BEGIN_FAR);
  C().tryContext = Pop();
  ExpectEndOfBlockStatement();
}

void CompileDoLoop() {
  EmitCoveragePoint();
  NeedExit(1);
  NeedBlock(4);
  // There is no test at the top, so the body runs before UNTIL is first evaluated. The frame
  // therefore holds one position fewer than that of DO WHILE.
  const uint16_t afterRecord = EmitCode(OP_LOOP_BEGIN, {0, 0, 0});
  PushExit(0);
  Push(C().tryContext);
  Push(Block());
  Push(afterRecord);
  Push(kBlockUntil);
  EnterLoop();
  ExpectEndOfBlockStatement();
}

void CompileUntil() {
  if (ConditionOnlyForm()) return;
  if (StatementOnly()) ParseError(153, u"UNTIL");
  TakeKind(82, true, kBlockUntil);
  EmitCoveragePoint();
  uint16_t conditionStart = Pos();
  // When the condition became text, its start is the text slot's position, not the place noted
  // before compiling it.
  if (CompileCondition()) conditionStart = C().statementTextSlot[0];
  const uint16_t afterRecord = Pop();
  const int startBlock = Pop();
  uint16_t test, end;
  if (startBlock == Block()) {
    test = EmitCode(OP_UNTIL, {afterRecord, 0, Line()});
    // A jump back to the condition, placed last before `end`, like the instruction that continues
    // the other loops.
    end = EmitCode(OP_JUMP, {conditionStart, 0, 0});
  } else {
    test = EmitCode(OP_UNTIL_FAR, {afterRecord, startBlock, 0, Line()});
    end = EmitCode(OP_JUMP_FAR, {conditionStart, Block(), 0});
  }
  // The exit target is the operand before the line in both forms, so one offset serves: 208 - 4 =
  // 204 in the near form emitted at 200, 210 - 4 = 206 in the far one.
  PatchCodeWord(static_cast<uint16_t>(test - 4), end);
  const uint16_t closing = CloseLoopRecord();
  FinishLoop(end, startBlock, closing);
  PatchJump(startBlock, static_cast<uint16_t>(afterRecord - 6), end, OP_LOOP_BEGIN_FAR);
  C().tryContext = Pop();
}

// ---- SCAN ----

void CompileScan() {
  const bool conditionOnly = ConditionOnly();
  if (!conditionOnly) {
    if (StatementOnly()) ParseError(153, u"SCAN");
    EmitCoveragePoint();
    NeedBlock(5);
    NeedExit(1);
  }
  int fromText = 0;
  try {
    EmitCode(OP_RESERVE_3);  // the NEXT/RECORD, FOR and WHILE cells
    ClauseSet clauses;
    while (!AtEndOfStatement()) {
      if (CompileScopeClause(clauses, 1)) continue;
      const int t = Tok();
      if (t != kTokFor && t != kTokWhile) break;
      clauses.Take(t == kTokFor ? kClauseFor : kClauseWhile, TokenText(*C().cursor));
      Next();
      // Each condition becomes an inline block whose address goes into its own reserved cell, so
      // FOR and WHILE may come in either order.
      EmitCode(t == kTokFor ? OP_CODE_ADDRESS_SLOT1 : OP_CODE_ADDRESS_SLOT2, {CompileInlineBlock(0)});
    }
    clauses.ApplyDefaultScope(false);
    EmitCode(OP_PUSH_SMALL_INT, {static_cast<int>(clauses.Flags())});
    ExpectEndOfStatement();
  } catch (const CEndParsingException& e) {
    if (e.code != ParseRestart::AsText) throw;
    StatementBecomesText();
    // Handed to SCAN_START, which must know whether its clauses were compiled here or come from
    // the statement's text.
    fromText = 1;
  }
  if (conditionOnly) {
    EmitCode(OP_SCAN_CONDITION);
    EmitCode(OP_KEEP_N_VALUES, {1, 0});
    return;
  }
  EmitStatementText();
  const uint16_t afterStart = EmitCode(OP_SCAN_START, {0, 0, fromText, Line()});
  const uint16_t afterRecord = EmitCode(OP_LOOP_BEGIN, {0, 0, 0});
  PushExit(0);
  Push(C().tryContext);
  // Lies below the block number, unlike in the other loops, so ENDSCAN pops it last of the three.
  Push(afterStart);
  Push(Block());
  Push(afterRecord);
  Push(kBlockScan);
  EnterLoop();
  // The same nesting limit as for FOR: the twenty-first SCAN gives 96.
  if (C().scanDepth >= 20) ParseError(96);
  ++C().scanDepth;
}

void CompileEndScan() {
  if (StatementOnly()) ParseError(153, u"ENDSCAN");
  TakeKind(80, true, kBlockScan);
  EmitCoveragePoint();
  const uint16_t afterRecord = Pop();
  const int startBlock = Pop();
  const uint16_t afterStart = Pop();
  const uint16_t end = startBlock == Block() ? EmitCode(OP_SCAN_NEXT, {afterRecord, 0, Line()})
                                             : EmitCode(OP_SCAN_NEXT_FAR, {afterRecord, startBlock, Line()});
  // Stands exactly at `end`, so a SCAN that is led there from its start runs ENDSCAN as well.
  EmitCode(OP_ENDSCAN);
  const uint16_t closing = CloseLoopRecord();
  --C().scanDepth;
  FinishLoop(end, startBlock, closing);
  // SCAN_START has four operands instead of three, so its first lies 8 bytes before its end.
  PatchJump(startBlock, static_cast<uint16_t>(afterStart - 8), end, OP_SCAN_START_FAR);
  PatchJump(startBlock, static_cast<uint16_t>(afterRecord - 6), end, OP_LOOP_BEGIN_FAR);
  C().tryContext = Pop();
  ExpectEndOfBlockStatement();
}

// ---- WITH ----

void CompileWith() {
  if (ConditionOnlyForm()) return;
  if (StatementOnly()) ParseError(153, u"WITH");
  EmitCoveragePoint();
  NeedBlock(3);
  CompileCondition();
  EmitCode(OP_WITH, {Line()});
  Push(0);
  // The outer WITH state is kept in the frame and put back by ENDWITH, which makes nesting work.
  Push(C().inWith);
  Push(kBlockWith);
  C().inWith = 1;
  // The loop depth at this point lets LOOP and EXIT tell a WITH opened inside the current loop
  // from one around it.
  C().withLoopDepths.push_back(C().loopDepth);
}

void CompileEndWith() {
  TakeKind(74, true, kBlockWith);
  const int saved = Pop();
  Pop();
  EmitCoveragePoint();
  EmitCode(OP_ENDWITH, {Line()});
  if (!C().withLoopDepths.empty()) C().withLoopDepths.pop_back();
  C().inWith = saved;
  C().appendFlag = 0;
  ExpectEndOfBlockStatement();
}

// ---- LOOP and EXIT ----

namespace {

// With WITH depths 0, 1, 1 and a loop depth of 1, the two inner WITHs get an ENDWITH before the
// jump and the outer one stays open. The entries themselves are not removed, since the code after
// the LOOP or EXIT is still inside those WITHs.
void CompileLoopOrExit(bool isLoop) {
  CompilerState& c = C();
  if (RunTimeCompile()) {
    if (c.tryContext) ParseError(199);
    EmitCode(OP_RT_LOOP_EXIT, {isLoop ? 1 : 0, Line()});
  } else {
    if (c.blockDepth == 0) ParseError(219);
    EmitCoveragePoint();
    // A WITH opened inside the loop ends first, or each pass would leave
    // its object in the WITH slot and the saved one on the stack. (Inside a
    // TRY the FINALLY that runs before the jump still belongs to the WITH.)
    if (c.tryContext != 1)
      for (auto d = c.withLoopDepths.rbegin(); d != c.withLoopDepths.rend() && *d == c.loopDepth; ++d)
        EmitCode(OP_ENDWITH, {Line()});
    // 1 means the innermost TRY lies inside the loop, so the jump has to leave that TRY; 0 and 2
    // take the plain opcodes.
    const unsigned op = c.tryContext == 1 ? (isLoop ? OP_TRY_LOOP : OP_TRY_EXIT) : (isLoop ? OP_LOOP : OP_EXIT);
    EmitCode(op, {Line()});
  }
  ExpectEndOfBlockStatement();
}

}  // namespace

void CompileLoop() { CompileLoopOrExit(true); }
void CompileExit() { CompileLoopOrExit(false); }

void CompileRetry() {
  EmitCode(OP_RETRY, {Line()});
  ExpectEndOfStatement();
}

namespace {

// PRINTJOB ... ENDPRINTJOB frame the printing of a program file.
constexpr int kBlockPrintJob = 15;

void RequireProgramFile() {
  // Outside the compiling of a file this gives 153 for a statement compiled at run time and 115
  // otherwise.
  if (!CurrentRunContext()->Has(RunFlag::Compiling)) ParseError(RunTimeCompile() ? 153 : 115);
}

void CompilePrintJob() {
  RequireProgramFile();
  ExpectEndOfStatement();
  Push(kBlockPrintJob);
  EmitCode(OP_PRINTJOB, {Line()});
}

void CompileEndPrintJob() {
  RequireProgramFile();
  // The frame is the kind word alone: no jumps are patched, the block stack only checks the
  // pairing.
  TakeKind(86, true, kBlockPrintJob);
  ExpectEndOfStatement();
  EmitCode(OP_ENDPRINTJOB, {Line()});
}

}  // namespace

int OpenBlockKindOnStack() {
  const CompilerState& c = Compiler();
  // Answers the whole kind word, variant bits included.
  return c.blockDepth > 0 ? c.blockStack[c.blockDepth - 1] : -1;
}

void RegisterControlFlowStatements() {
  struct Row {
    int token;
    StatementCompiler routine;
  };
  // keyword          routine
  const Row rows[] = {
      {kTokIf, CompileIf},                // IF
      {kTokElse, CompileElse},            // ELSE
      {kTokElseIf, CompileElseIf},        // ELSEIF
      {kTokEndIf, CompileEndIf},          // ENDIF
      {kTokCase, CompileCase},            // CASE
      {kTokOtherwise, CompileOtherwise},  // OTHERWISE
      {kTokEndCase, CompileEndCase},      // ENDCASE
      {kTokFor, CompileFor},              // FOR
      {kTokEndFor, CompileEndFor},        // ENDFOR
      {kTokNext, CompileEndFor},          // NEXT
      {kTokEndDo, CompileEndDo},          // ENDDO
      {kTokUntil, CompileUntil},          // UNTIL
      {kTokScan, CompileScan},            // SCAN
      {kTokEndScan, CompileEndScan},      // ENDSCAN
      {kTokWith, CompileWith},            // WITH
      {kTokEndWith, CompileEndWith},      // ENDWITH
      {kTokLoop, CompileLoop},            // LOOP
      {kTokExit, CompileExit},            // EXIT
      {kTokRetry, CompileRetry},          // RETRY
      {kTokPrintjob, CompilePrintJob},    // PRINTJOB
      {kTokEndPrintJob, CompileEndPrintJob},  // ENDPRINTJOB
  };
  // The DO CASE, DO WHILE and DO ... UNTIL openers have no row, as these statements begin with DO;
  // that keyword's routine has to call them.
  for (const Row& r : rows) RegisterStatementCompiler(r.token, r.routine);
  SetOpenBlockKindQuery(OpenBlockKindOnStack);
}

}  // namespace vorn
