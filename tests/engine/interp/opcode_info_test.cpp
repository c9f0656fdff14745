// The opcode information table checked against the facts stated about it:
// totals, shapes, the opcodes the execution loop and the loop commands name,
// and the operand layouts that the writer, loader and line search rely on.
#include "engine/interp/opcode_info.h"

#include "engine/interp/loader.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>

namespace vorn {
namespace {

struct Shape {
  unsigned advance, length, flags;
  bool marker;
};

Shape ShapeOf(unsigned op) {
  const OpcodeInfo& i = GetOpcodeInfo(op);
  return {i.Advance(), i.Length(), i.OperandFlags(), i.HasLineMarker()};
}

TEST(OpcodeInfoTest, TotalsOfTheTable) {
  int markers = 0, advanceZero = 0;
  std::map<std::pair<unsigned, unsigned>, int> shapes;
  for (unsigned op = 0; op < unsigned(kOpcodeCount); ++op) {
    const OpcodeInfo& i = OpcodeInfoTable[op];
    markers += i.HasLineMarker();
    advanceZero += i.SetsProgramCounter();
    ++shapes[{i.Advance(), i.Length()}];
  }
  EXPECT_EQ(OpcodeInfoTable.size(), 551u);
  EXPECT_EQ(markers, 356);
  EXPECT_EQ(advanceZero, 47);
  EXPECT_EQ((shapes[{2, 2}]), 290);
  EXPECT_EQ((shapes[{3, 3}]), 116);
  EXPECT_EQ((shapes[{1, 1}]), 82);
}

// An opcode word and 0 to 4 operand words; a handler that does not set the
// program counter moves past exactly its own instruction, so stepping by the
// length lands on opcode words; the operand words the flags name lie inside
// the instruction; the marker byte is the one the debugger hook receives.
TEST(OpcodeInfoTest, EveryRecordIsWellFormed) {
  for (unsigned op = 0; op < unsigned(kOpcodeCount); ++op) {
    SCOPED_TRACE(op);
    const OpcodeInfo& i = OpcodeInfoTable[op];
    EXPECT_GE(i.Length(), 1u);
    EXPECT_LE(i.Length(), 5u);
    EXPECT_TRUE(i.Advance() == 0 || i.Advance() == i.Length());
    EXPECT_EQ(i.OperandFlags() & ~0x1Fu, 0u);
    EXPECT_LE(i.LineMarker(), 1u);
    if (i.HasName()) {
      EXPECT_GE(i.OperandWordCount(), i.HasTwoNames() ? 2u : 1u);
    }
    if (i.HasLiteral()) {
      EXPECT_LE(i.LiteralWord(), i.OperandWordCount());
    }
    if (i.HasCodePosition()) {
      EXPECT_LE(i.CodePositionWord(), i.OperandWordCount());
    }
    if (i.HasFarPosition()) {
      EXPECT_LE(FarBlockIndexWord(op), i.OperandWordCount());
    }
  }
}

// The loader accepts a block whose last instruction is one of these; the
// dispatch would read past the block if one of them moved on by its length.
TEST(OpcodeInfoTest, InstructionsThatEndABlockSetTheProgramCounter) {
  int ending = 0;
  for (unsigned op = 0; op < unsigned(kOpcodeCount); ++op) {
    if (!EndsCode(op)) continue;
    SCOPED_TRACE(op);
    ++ending;
    EXPECT_TRUE(GetOpcodeInfo(op).SetsProgramCounter());
  }
  EXPECT_EQ(ending, 8);
}

TEST(OpcodeInfoTest, OpcodesOfTheExecutionLoop) {
  const struct {
    unsigned op;
    Shape shape;
  } cases[] = {
      {OP_JUMP_IN_BLOCK, {0, 2, kOperandCodePosition, false}},
      {OP_END_OF_ROUTINE, {0, 1, kOperandNone, false}},
      {OP_SWITCH_CODE_BLOCK, {0, 3, kOperandFarPosition, true}},
      {OP_STATEMENT_START, {2, 2, kOperandNone, true}},
      {OP_CHECK_LOGICAL, {1, 1, kOperandNone, false}},
      {OP_NOP, {1, 1, kOperandNone, false}},
      {OP_UNWIND_TO_LOOP, {3, 3, kOperandNone, true}},
      {OP_UNWIND_TO_LOOP_2, {2, 2, kOperandNone, true}},
      {OP_UNWIND_TO_LOOP_3, {2, 2, kOperandNone, true}},
      {OP_UNWIND_TO_LOOP_4, {2, 2, kOperandNone, true}},
      // The 32-bit address of a literal cell: two plain words.
      {OP_PUSH_LITERAL_AT, {3, 3, kOperandNone, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.op);
    const Shape s = ShapeOf(c.op);
    EXPECT_EQ(s.advance, c.shape.advance);
    EXPECT_EQ(s.length, c.shape.length);
    EXPECT_EQ(s.flags, c.shape.flags);
    EXPECT_EQ(s.marker, c.shape.marker);
  }
  // The debugger hook also runs for these two, which carry no marker.
  EXPECT_FALSE(GetOpcodeInfo(OP_CALL_BUILTIN).HasLineMarker());
  EXPECT_FALSE(GetOpcodeInfo(OP_CALL).HasLineMarker());
}

// Numbers nothing compiles to are named UNAVAILABLE_n; the cursor and
// database statements, which compile but cannot run here, keep the name of
// what the compiler emits them for.
TEST(OpcodeInfoTest, UnavailableOpcodesAreNamedAsSuch) {
  const std::set<unsigned> unavailable = {195, 206, 230, 242, 489, 495, 497, 501};
  for (unsigned op = 0; op < unsigned(kOpcodeCount); ++op) {
    const std::string name = OpcodeName(op);
    EXPECT_EQ(name.rfind("UNAVAILABLE_", 0) == 0, unavailable.count(op) == 1) << op;
  }
  EXPECT_STREQ(OpcodeName(489), "UNAVAILABLE_489");
  EXPECT_STREQ(OpcodeName(490), "OPEN_CURSOR");
  EXPECT_STREQ(OpcodeName(494), "DECLARE_CURSOR");
  EXPECT_STREQ(OpcodeName(502), "START_DATABASE");
  EXPECT_STREQ(OpcodeName(505), "UNLOAD_DATA");
  // Not available either, but compiled from their statements.
  EXPECT_STREQ(OpcodeName(307), "RESTORE_STATUS");
  EXPECT_STREQ(OpcodeName(316), "SAVE_STATUS");
}

// The loop commands: 100 and 475 advance 4, 483 advances 3, 101, 235, 319 and
// 227 advance 1; every other opcode they own sets the program counter itself.
TEST(OpcodeInfoTest, LoopCommandsAdvance) {
  const std::map<unsigned, unsigned> advance = {
      {OP_JUMP, 0},          {OP_LOOP_BEGIN, 4},        {OP_LOOP_END, 1},
      {OP_JUMP_IF_FALSE, 0}, {OP_UNTIL, 0},             {OP_ENDSCAN, 1},
      {OP_EXIT, 0},          {OP_FOR_TEST, 0},          {OP_FOR_END, 1},
      {OP_FOR_BEGIN, 0},     {OP_LOOP, 0},              {OP_NEXT, 0},
      {OP_NEXT_FAR, 0},      {OP_RETRY, 0},             {OP_SCAN_NEXT, 0},
      {OP_SCAN_START, 0},    {OP_SCAN_CONDITION, 1},    {OP_JUMP_IF_FALSE_FAR, 0},
      {OP_JUMP_FAR, 0},      {OP_LOOP_BEGIN_FAR, 4},    {OP_FOR_TEST_FAR, 0},
      {OP_SCAN_START_FAR, 0}, {OP_SCAN_NEXT_FAR, 0},  {OP_UNTIL_FAR, 0},
      {OP_KEEP_N_VALUES, 3}, {OP_JUMP_IF_FALSE_IN_EXPR, 0}, {OP_RT_LOOP_EXIT, 0},
  };
  for (const auto& [op, words] : advance) EXPECT_EQ(GetOpcodeInfo(op).Advance(), words) << op;
}

TEST(OpcodeInfoTest, OperandLayouts) {
  // Far jumps and the block switch carry a code-block index.
  for (unsigned op = OP_JUMP_IF_FALSE_FAR; op <= OP_UNTIL_FAR; ++op) {
    EXPECT_TRUE(GetOpcodeInfo(op).HasFarPosition()) << op;
    EXPECT_EQ(FarBlockIndexWord(op), 2u) << op;
  }
  EXPECT_EQ(FarBlockIndexWord(OP_SWITCH_CODE_BLOCK), 1u);
  EXPECT_EQ(FarBlockIndexWord(OP_JUMP), 0u);

  // Name and literal together: the literal moves to word 2.
  EXPECT_EQ(GetOpcodeInfo(OP_MACRO_TEXT).OperandFlags(), kOperandName | kOperandLiteral);
  EXPECT_EQ(GetOpcodeInfo(OP_MACRO_TEXT).LiteralWord(), 2u);
  EXPECT_EQ(GetOpcodeInfo(OP_PUSH_LITERAL).LiteralWord(), 1u);
  // Name and code position: the position moves to word 3.
  EXPECT_EQ(GetOpcodeInfo(OP_REGISTER_HANDLER).OperandFlags(), kOperandName | kOperandCodePosition);
  EXPECT_EQ(GetOpcodeInfo(OP_REGISTER_HANDLER).CodePositionWord(), 3u);
  EXPECT_EQ(GetOpcodeInfo(OP_JUMP_IF_TRUE_EXPR).CodePositionWord(), 1u);
  // Two names in words 1 and 2.
  EXPECT_TRUE(GetOpcodeInfo(OP_WITH_NAME_TARGET).HasTwoNames());
  EXPECT_TRUE(GetOpcodeInfo(OP_WITH_NAME_VALUE).HasTwoNames());
  EXPECT_FALSE(GetOpcodeInfo(OP_PUSH_NAME_VALUE).HasTwoNames());
}

TEST(OpcodeInfoTest, LineNumberWord) {
  const std::pair<unsigned, unsigned> cases[] = {
      {OP_STATEMENT_START, 1},  {OP_SWITCH_CODE_BLOCK, 2}, {OP_JUMP, 3},
      {OP_NEXT_FAR, 3},         {OP_FUNCTION, 2},          {OP_NAME_SET_CONSTANT, 4},
      {OP_TEXT_LINE, 2},        {OP_SCAN_START_FAR, 4},
      // One-word instructions with a marker have no word for a line.
      {OP_LOOP_END, 0},         {OP_ENDSCAN, 0},           {OP_FOR_END, 0},
      // The run-time statement text: word 1 is its literal; the line number
      // follows in the statement marker.
      {OP_RUN_STATEMENT_TEXT, 0}, {OP_RUN_STATEMENT_TEXT_2, 0}, {OP_STATEMENT_MARKER, 1},
      {OP_PUSH_NAME_VALUE, 0},  {OP_CALL, 0},              {kOpcodeCount, 0},
  };
  for (const auto& [op, word] : cases) EXPECT_EQ(LineNumberWord(op), word) << op;
}

TEST(OpcodeInfoTest, NumbersThatAreNotOpcodes) {
  EXPECT_TRUE(IsOpcode(550));
  EXPECT_FALSE(IsOpcode(551));
  EXPECT_FALSE(IsOpcode(0xFFFF));
  EXPECT_STREQ(OpcodeName(551), "?");
  EXPECT_EQ(FarBlockIndexWord(551), 0u);
  EXPECT_ANY_THROW(GetOpcodeInfo(551));
}

}  // namespace
}  // namespace vorn
