// The code that statements compile into, as opcode sequences.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/compiler/code_listing.h"

#include "engine/compiler/codegen.h"
#include "engine/compiler/command_frames.h"
#include "engine/compiler/compiler_startup.h"
#include "engine/compiler/statements.h"
#include "engine/interp/errors.h"
#include "engine/interp/opcode_info.h"
#include "engine/interp/startup.h"

namespace vorn {
namespace {

using testing::Instruction;

class StatementCode : public testing::LineCompileTest {
 protected:
  // The byte position of instruction i in a compiled sequence.
  static uint16_t PositionOf(const std::vector<Instruction>& code, size_t i) {
    size_t bytes = 0;
    // An instruction takes one 16-bit opcode word plus one word per operand, so three instructions
    // with one operand each put the fourth at byte 12. Instruction i itself is not counted.
    for (size_t k = 0; k < i; ++k) bytes += 2 * (1 + code[k].operands.size());
    return static_cast<uint16_t>(bytes);
  }
};

using Codes = std::vector<unsigned>;

TEST_F(StatementCode, ExpressionPrecedenceAndChains) {
  EXPECT_EQ(Ops(u"? 1 + 2 * 3 ^ 2"), (Codes{54, 54, 54, 54, 454, 458, 455, 27, 274}));
  // Powers group from the left: 2 ^ 3 is computed before the second ^, which gives 64 and not 512.
  EXPECT_EQ(Ops(u"? 2 ^ 3 ^ 2"), (Codes{54, 54, 454, 54, 454, 27, 274}));
  EXPECT_EQ(Ops(u"? - - 5"), (Codes{54, 453, 453, 27, 274}));
  EXPECT_EQ(Ops(u"? + 5"), (Codes{54, 27, 274}));
  std::vector<Instruction> chain = Compile(u"? a .OR. b .OR. c");
  ASSERT_EQ(chain.size(), 8u);
  // 441 can leave the chain early with the result already decided, so its jump has to pass the
  // final 444 and land on the 27.
  EXPECT_EQ(chain[1].op, 441u);
  EXPECT_EQ(chain[3].op, 441u);
  EXPECT_EQ(chain[5].op, 444u);
  // Both jumps point just past the 444.
  uint16_t after444 = PositionOf(chain, 6);
  EXPECT_EQ(chain[1].operands[0], after444);
  EXPECT_EQ(chain[3].operands[0], after444);
  EXPECT_EQ(Ops(u"? a = b"), (Codes{0, 0, 452, 27, 274}));
  EXPECT_EQ(Ops(u"? a == b"), (Codes{0, 0, 449, 27, 274}));
}

TEST_F(StatementCode, AssignmentFastPathsAndGeneralForm) {
  EXPECT_EQ(Ops(u"x = 5"), (Codes{470}));
  EXPECT_EQ(Ops(u"x = 1"), (Codes{471}));
  std::vector<Instruction> zero = Compile(u"x := 0");
  ASSERT_EQ(zero.size(), 1u);
  EXPECT_EQ(zero[0].op, 472u);
  EXPECT_EQ(zero[0].operands[1], 1u);  // the ":=" flag
  // x on both sides makes this an addition to x: only y * 2 is computed, and 468 takes care of the
  // target. A minus is marked by a 1 in the second operand. In x - y + 1 the left side of the last
  // + is no longer x alone, so the general form with 18 and 333 is used.
  EXPECT_EQ(Ops(u"x = x + y * 2"), (Codes{0, 54, 458, 468}));
  EXPECT_EQ(Compile(u"x = x - y").back().operands[1], 1u);
  EXPECT_EQ(Ops(u"x = x - y + 1"), (Codes{0, 0, 456, 54, 455, 18, 333}));
  EXPECT_EQ(Ops(u"x = 'a' + 'b'"), (Codes{54, 54, 455, 18, 333}));
  // With several targets each gets its own 18 and the 27 counts them; with one target STORE gives
  // the same code as x = 5.
  EXPECT_EQ(Ops(u"STORE 5 TO a, b"), (Codes{54, 18, 18, 27, 332}));
  EXPECT_EQ(Ops(u"STORE 5 TO a"), (Codes{470}));
  EXPECT_EQ(Ops(u"x += 2"), (Codes{526, 54, 460}));
}

TEST_F(StatementCode, ReservedNamesAsTargets) {
  EXPECT_EQ(ErrorOf(u"THIS = 5"), 351u);
  EXPECT_EQ(ErrorOf(u"TRUE = 1"), 170u);
  EXPECT_EQ(ErrorOf(u"x = 1 2"), 97u);
}

TEST_F(StatementCode, BuiltinArgumentCounts) {
  std::u16string argument;
  EXPECT_EQ(ErrorOf(u"? LEN()", &argument), 58u);
  // The argument text begins with a blank, so the expected value is " 1" and not "1".
  EXPECT_EQ(argument, u" 1");
  EXPECT_EQ(ErrorOf(u"? IIF(c, a)", &argument), 67u);
  EXPECT_EQ(argument, u",");
  EXPECT_EQ(ErrorOf(u"? (1 + 2"), 62u);
}

TEST_F(StatementCode, OnCommandsBecomeInlineCode) {
  EXPECT_EQ(Ops(u"ON ERROR"), (Codes{91, 91, 262}));
  // The command's text comes first, then 96 jumps over the inline statement, which ends in 97, and
  // 63 pushes its start for 262. ON KEY LABEL has the same shape without the 435, and pushes one
  // more literal before 264.
  EXPECT_EQ(Ops(u"ON ERROR ? 1"), (Codes{54, 96, 54, 27, 274, 435, 97, 63, 262}));
  std::vector<Instruction> code = Compile(u"ON ERROR ? 1");
  // The jump goes over the inline code to the 63 that pushes its start.
  EXPECT_EQ(code[1].operands[0], PositionOf(code, 7));
  EXPECT_EQ(code[7].operands[0], PositionOf(code, 2));
  // A macro line keeps its text: 104 before the statement, 107 after it.
  EXPECT_EQ(Ops(u"ON ERROR &cmd"), (Codes{104, 54, 91, 262, 107}));
  EXPECT_EQ(Ops(u"ON KEY LABEL F2 ? 1"), (Codes{54, 96, 54, 27, 274, 97, 63, 54, 264}));
  EXPECT_EQ(Ops(u"ON ESCAPE"), (Codes{91, 91, 263}));
  EXPECT_EQ(ErrorOf(u"ON ERROR RETRY"), 199u);
  EXPECT_EQ(ErrorOf(u"ON WHATEVER"), 63u);
}

TEST_F(StatementCode, CodeBlocksAndArrayLiterals) {
  EXPECT_EQ(Ops(u"x = {|a| a + 1}"), (Codes{54, 96, 98, 27, 9, 27, 272, 0, 54, 455, 98, 63, 512, 18, 333}));
  std::vector<Instruction> block = Compile(u"x = {|a| a + 1}");
  EXPECT_EQ(block[12].operands[0], 0u);  // an expression block
  EXPECT_EQ(block[11].operands[0], PositionOf(block, 4));  // the entry after the 27
  EXPECT_EQ(block[1].operands[0], PositionOf(block, 11));  // the jump over the block
  // A statement block ends in 94, where an expression block leaves its value and goes straight on
  // to the 98.
  EXPECT_EQ(Ops(u"x = {; ? 1}"), (Codes{54, 96, 98, 27, 54, 27, 274, 94, 98, 63, 512, 18, 333}));
  EXPECT_EQ(Ops(u"x = {1, 2, 3}"), (Codes{54, 54, 54, 27, 510, 27, 440, 524, 18, 333}));
  EXPECT_EQ(Ops(u"x = {12/31/99}"), (Codes{54, 18, 333}));  // a date, not an array
}

TEST_F(StatementCode, DisplayAndListForms) {
  std::vector<Instruction> code = Compile(u"DISPLAY name, age");
  ASSERT_FALSE(code.empty());
  EXPECT_EQ(code.back().op, 214u);
  // 0x4090 contains the 0x80 that DISPLAY carries even when it stands alone (128 below); a plain
  // LIST has 0.
  EXPECT_EQ(code.back().operands[0], 0x4090u);
  EXPECT_EQ(code[code.size() - 2].op, 27u);
  EXPECT_EQ(code[code.size() - 2].operands[0], 2u);
  EXPECT_EQ(code[0].op, 91u);
  EXPECT_EQ(code[1].op, 85u);
  EXPECT_EQ(Compile(u"LIST").back().operands[0], 0u);
  EXPECT_EQ(Compile(u"DISPLAY").back().operands[0], 128u);
  // FOR without a scope brings ALL with it, so both flags are expected.
  EXPECT_EQ(Compile(u"LIST FOR x > 1").back().operands[0], unsigned(kClauseFor | kClauseAll));
  EXPECT_EQ(Compile(u"DISPLAY NEXT 5").back().operands[0], 128u | kClauseNext);
  EXPECT_EQ(Compile(u"DISPLAY MEMORY").back().op, 217u);
  EXPECT_EQ(Compile(u"LIST STRUCTURE").back().op, 219u);
  EXPECT_EQ(Compile(u"TYPE a.txt NUMBER").back().op, 338u);
  EXPECT_EQ(Compile(u"TYPE a.txt NUMBER").back().operands[0], 4u);
  EXPECT_EQ(ErrorOf(u"LIST FILES *.prg LIKE *.wfm"), 63u);
  EXPECT_EQ(ErrorOf(u"DISPLAY STATUS ALL"), 97u);
  EXPECT_EQ(ErrorOf(u"LIST ALL NEXT 5"), 98u);
}

}  // namespace
}  // namespace vorn
