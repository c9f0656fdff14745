/*
 * Exercises the interpreter's value stack, which grows downward: a push lowers Regs.sp, and
 * Regs.sp equals Regs.fp when the frame is empty. Overflow raises 148 and popping past the frame
 * raises 147, and in both cases the pointer must stay where it was.
 */
#include <gtest/gtest.h>

#include "engine/interp/conversions.h"
#include "engine/interp/errors.h"
#include "engine/interp/stack.h"

namespace vorn {
namespace {

unsigned ErrorOf(void (*f)()) {
  try {
    f();
  } catch (const RuntimeError& e) {
    return e.number;
  }
  return 0;
}

class ValueStack : public ::testing::Test {
 protected:
  void SetUp() override { InitValueStack(); }
  void TearDown() override {
    while (Regs.sp < Regs.fp) VmDrop();
  }
};

TEST_F(ValueStack, OverflowLeavesTheStackPointerUnchanged) {
  while (Regs.sp - StackBottom > 2) VmPushLogical(1);
  // The loop stops with Regs.sp two cells above StackBottom; this push leaves one, and the next is
  // refused.
  VmPush()->InitLogicalRaw(0);  // the last cell that may be used
  CVar* before = Regs.sp;
  EXPECT_EQ(ErrorOf([] { VmPush(); }), 148u);
  EXPECT_EQ(Regs.sp, before);
}

TEST_F(ValueStack, PopBeyondTheFrameRaisesUnderflowFirst) {
  VmPush()->SetStringN(u"abc", 3);
  const char16_t* text = Regs.sp->Text();
  (void)text;
  VmPop();
  EXPECT_EQ(Regs.sp, Regs.fp);
  EXPECT_EQ(ErrorOf([] { VmPop(); }), 147u);
  EXPECT_EQ(Regs.sp, Regs.fp);
  EXPECT_EQ(ErrorOf([] { VmTopString(); }), 147u);
}

TEST_F(ValueStack, PushNullKinds) {
  VmPushNull(kTypeNullString, 3);
  EXPECT_EQ(Regs.sp->type, kTypeNullString);
  EXPECT_EQ(Regs.sp->View(), u"   ");
  VmPushNull(kTypeNull, 0);
  EXPECT_EQ(Regs.sp->Text(), SharedEmptyText());
  VmDrop();
  VmPushNull(kTypeNullDate, 0);
  EXPECT_EQ(Regs.sp->type, kTypeNullDate);
}

TEST_F(ValueStack, ArgumentCursorReadsTowardOlderValues) {
  VmPush()->SetInt(1);
  VmPush()->SetDouble(2.75);
  VmPush()->SetLogical(1);
  Regs.argCursor = Regs.sp;
  // Reading starts at the newest value: logical 1, then 2.75 cut to 2, then integer 1 as 1.0. The
  // cells are not popped, so the depth stays 3.
  EXPECT_EQ(VmNextArgLogical(), 1);
  EXPECT_EQ(VmNextArgLong(), 2);
  EXPECT_EQ(VmNextArgDouble(), 1.0);
  EXPECT_EQ(VmFrameDepth(), 3u);
}

TEST_F(ValueStack, ResultAreaPushes) {
  FunctionResultArea()[0] = 42;
  VmPushResultIntChecked();
  EXPECT_EQ(Regs.sp->type, kTypeInteger);
  EXPECT_EQ(VmPopLong(), 42);
}

}  // namespace
}  // namespace vorn
