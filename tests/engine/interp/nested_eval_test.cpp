// Nested evaluation from native code: expression texts and their pending
// errors, code blocks called with arguments, the code-object layout, and the
// snippet copy of inline code.
#include "engine/interp/nested_eval.h"

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/compiler/compiler_startup.h"
#include "engine/interp/errors.h"
#include "engine/interp/frames.h"
#include "engine/interp/literals.h"
#include "engine/interp/stack.h"
#include "engine/interp/startup.h"
#include "engine/services/memory_blocks.h"
#include "tests/engine/test_support.h"

namespace vorn {
namespace {

class NestedEvalTest : public testing::QelTest {
 protected:
  void SetUp() override { SetEngineRunning(false); }

  // Evaluates a text; answers the result (released by the caller) or the error.
  unsigned Evaluate(std::u16string_view text, CVar& out) {
    CVar* before = Regs.sp;
    CVar* cell = EvaluateExpressionText(text, buffer_.data());
    EXPECT_EQ(Regs.sp, before) << "the stack must be as it was";
    // A null cell means failure, and the number is then left pending instead of being thrown; 0 is
    // kept for success.
    if (!cell) return PendingErrorNumber();
    out.CopyValueFrom(*cell);
    out.flags = cell->flags;
    // The value has moved to out, so the cell is marked free to leave one owner. A borrowed text
    // is then copied, so that out does not depend on storage it does not own.
    cell->type = kTypeFree;
    if (out.type == kTypeString && out.TextBorrowed()) out.MakeOwnString();
    return 0;
  }

  std::vector<uint8_t> buffer_ = std::vector<uint8_t>(kNestedBufferSize);
};

TEST_F(NestedEvalTest, ExpressionTextErrorsArePendingNumbers) {
  struct Case {
    const char16_t* text;
    unsigned error;
    const char16_t* argument;
  };
  // text                   error  shared argument
  const Case cases[] = {
      {u"nosuchvariable",     167,   nullptr},
      {u"",                   56,    u""},
      {u";",                  56,    u""},
      {u"1+",                 63,    u""},
      {u"1 2",                97,    u"2"},
      {u"(1",                 63,    u""},
  };
  for (const Case& c : cases) {
    CVar out{};
    EXPECT_EQ(Evaluate(c.text, out), c.error) << std::string(c.text, c.text + std::u16string_view(c.text).size());
    if (c.argument) {
      EXPECT_EQ(Errors().sharedArgument, c.argument);
    }
  }
}

TEST_F(NestedEvalTest, ExpressionTextValues) {
  CVar out{};
  ASSERT_EQ(Evaluate(u"2 * 21", out), 0u);
  EXPECT_EQ(out.Int(), 42);
  ASSERT_EQ(Evaluate(u"'ab' + 'c'", out), 0u);
  EXPECT_EQ(out.View(), u"abc");
  out.Clear();
}

TEST_F(NestedEvalTest, CodeblockCalledWithArgumentsReplacesTheCallee) {
  CVar block{};
  ASSERT_EQ(Evaluate(u"{|x| x * 2}", block), 0u);
  ASSERT_EQ(block.type, kTypeCodeblock);
  void* object = block.GetCodeblock();
  EXPECT_EQ(CodeObjectText(object), u"|x| x * 2");
  EXPECT_TRUE(CodeObjectTraits(object) & kTraitExpressionBlock);

  // Calling convention: the callee cell goes on first, the arguments after it, and the call leaves
  // its result in the callee's cell. With x = 3 the cell that held the block ends as 6, and one
  // drop restores the stack.
  CVar* before = Regs.sp;
  CVar* callee = VmPush();
  // A pushed slot may still carry a dropped value's type, so it gets a plain one before
  // AssignValue writes to it.
  callee->type = kTypeLogical;
  AssignValue(block, *callee);
  VmPush()->SetInt(3);
  CallCodeblock(object, 1, nullptr);
  ASSERT_EQ(Regs.sp, callee);
  EXPECT_EQ(Regs.sp->Int(), 6);
  VmDrop();
  EXPECT_EQ(Regs.sp, before);

  // An error inside the block comes back to the caller, which gets the stack back.
  CVar bad{};
  // An unknown name compiles without complaint inside a block; the error comes only when the block
  // runs.
  ASSERT_EQ(Evaluate(u"{|x| x + nosuch}", bad), 0u);
  callee = VmPush();
  callee->type = kTypeLogical;
  AssignValue(bad, *callee);
  VmPush()->SetInt(1);
  EXPECT_THROW(CallCodeblock(bad.GetCodeblock(), 1, nullptr), RuntimeError);
  while (Regs.sp < before) VmDrop();
  bad.Clear();
  block.Clear();
}

TEST_F(NestedEvalTest, CodeBlockFromText) {
  CVar block{};
  block.type = kTypeLogical;
  // The last argument chooses the kind: false compiles an expression, whose text starts with an
  // empty parameter list as ||, and true compiles statements, whose text starts with a semicolon
  // and whose traits lack kTraitExpressionBlock.
  ASSERT_TRUE(CompileCodeBlock(u"40 + 2", block, false));
  EXPECT_EQ(CodeObjectText(block.GetCodeblock()), u"||40 + 2");
  CVar* callee = VmPush();
  callee->type = kTypeLogical;
  AssignValue(block, *callee);
  CallCodeblock(block.GetCodeblock(), 0, nullptr);
  EXPECT_EQ(Regs.sp->Int(), 42);
  VmDrop();
  EXPECT_FALSE(CompileCodeBlock(u"40 +", block, false));
  EXPECT_EQ(PendingErrorNumber(), 63);
  ASSERT_TRUE(CompileCodeBlock(u"? 1", block, true));
  EXPECT_EQ(CodeObjectText(block.GetCodeblock()), u";? 1");
  EXPECT_FALSE(CodeObjectTraits(block.GetCodeblock()) & kTraitExpressionBlock);
  block.Clear();
}

TEST_F(NestedEvalTest, CodeObjectLayoutIsLittleEndianWithTheTextLast) {
  const uint8_t code[] = {98, 0, 0, 0};
  std::vector<uint8_t> literals = {1, 2, 3, 4, 5, 6};
  // The literals are passed by the address just past their last byte, together with their size, as
  // literal areas are addressed down from their end.
  void* object = NewCodeObject(0x21, code, sizeof code, literals.data() + literals.size(), 6, u"ab");
  const auto* bytes = static_cast<const uint8_t*>(object);
  // Four 32-bit values with the low byte first: the traits 0x21, then 10 for 4 bytes of code plus
  // 6 of literals, then 6 for the literals alone, then 4. The text follows at 16 + 10 = 26.
  const uint8_t header[16] = {0x21, 0, 0, 0, 10, 0, 0, 0, 6, 0, 0, 0, 4, 0, 0, 0};
  EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + 16), std::vector<uint8_t>(header, header + 16));
  EXPECT_EQ(std::vector<uint8_t>(bytes + 16, bytes + 26), (std::vector<uint8_t>{98, 0, 0, 0, 1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(std::vector<uint8_t>(bytes + 26, bytes + 32), (std::vector<uint8_t>{'a', 0, 'b', 0, 0, 0}));
  EXPECT_EQ(CodeObjectText(object), u"ab");
  MemBlockRelease(object);
}

TEST_F(NestedEvalTest, SnippetCarriesARepeatedLiteralOnce) {
  // A block's code (98 7, 27 0, two pushes of one shared string literal,
  // 98 7) and its literal area: the cell of "same" with its characters below.
  std::vector<uint8_t> block(64 + 40, 0);
  // Literal operands count bytes back from this end, so a cell written at end - kStoredCellSize is
  // named by the operand kStoredCellSize.
  uint8_t* end = block.data() + block.size();
  VarType text{};
  text.type = kTypeString;
  text.w[1] = 4;
  WriteLiteralCell(end - kStoredCellSize, text);
  // Four characters and the terminator make 10 bytes, placed directly below the cell.
  const char16_t same[] = u"same";
  std::memcpy(end - kStoredCellSize - 10, same, 10);
  const uint16_t code[] = {98, 7, 27, 0, 54, kStoredCellSize, 54, kStoredCellSize, 98, 7};
  std::memcpy(block.data(), code, sizeof code);
  CodeBlockSlot slot;
  slot.code = block.data();
  slot.size = static_cast<uint16_t>(block.size());
  CodeBlockSlot* savedBlock = Regs.codeBlock;
  const uint8_t* savedEnd = Interp().endOfCode;
  Regs.codeBlock = &slot;
  Interp().endOfCode = end;
  // Word 4 is the first push, after 98 7 and 27 0; the copy runs on through the next 98 and its
  // operand.
  CodeSnippet snippet = ExtractCodeSnippet(buffer_.data(), reinterpret_cast<const uint16_t*>(block.data()) + 4, 98);
  Regs.codeBlock = savedBlock;
  Interp().endOfCode = savedEnd;
  EXPECT_EQ(snippet.literalSize, kStoredCellSize + 10);
  // The code, both pushes naming the one copied cell, then 313 0 and 98 0.
  const uint16_t expected[] = {54, kStoredCellSize, 54, kStoredCellSize, 98, 7, 313, 0, 98, 0};
  ASSERT_EQ(snippet.codeLength, sizeof expected);
  EXPECT_EQ(std::memcmp(buffer_.data(), expected, sizeof expected), 0);
  // The copied literals lie against the upper end of the buffer, so operands counted back from the
  // end hold unchanged.
  const uint8_t* copied = buffer_.data() + kNestedBufferSize;
  EXPECT_EQ(std::memcmp(copied - kStoredCellSize - 10, same, 10), 0);
}

TEST_F(NestedEvalTest, RunCodeObjectWithoutResultAnswersNoValue) {
  CVar* before = Regs.sp;
  // Code that ends at once leaves nothing.
  const uint16_t code[] = {98, 0};
  CVar* result = RunCodeObject(reinterpret_cast<const uint8_t*>(code), sizeof code, sizeof code, 0);
  ASSERT_NE(result, nullptr);
  // No value is still a cell, not null: its type kTypeCallee tells it from a result.
  EXPECT_EQ(result->type, kTypeCallee);
  EXPECT_EQ(Regs.sp, before);
}

}  // namespace
}  // namespace vorn
