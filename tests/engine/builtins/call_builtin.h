// Test support: calls a built-in function the way compiled code does (the
// arguments pushed first to last, the count cell when the limits differ,
// opcode 439 with the function number) and reads back its one result.
#pragma once
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/builtins/function_call.h"
#include "engine/builtins/function_table.h"
#include "engine/builtins/set_state.h"
#include "engine/interp/conversions.h"
#include "engine/interp/dispatch.h"
#include "engine/interp/errors.h"
#include "engine/interp/operators.h"
#include "engine/interp/stack.h"

namespace vorn::test {

// A value to push or to expect.
struct Val {
  uint8_t type = kTypeLogical;
  double num = 0;
  std::u16string text;
};
inline Val I(int32_t v) { return {kTypeInteger, double(v), {}}; }
inline Val N(double v) { return {kTypeNumber, v, {}}; }
inline Val S(std::u16string t) { return {kTypeString, 0, std::move(t)}; }
inline Val L(bool b) { return {kTypeLogical, b ? 1.0 : 0.0, {}}; }
inline Val Null(uint8_t kind = kTypeNull) { return {kind, 0, {}}; }
inline Val NaN() { return N(NotANumber()); }

inline void PushVal(const Val& v) {
  if (v.type >= kTypeNullInteger) return VmPushNull(v.type, 0);
  CVar* c = VmPush();
  c->type = kTypeFree;
  c->w[0] = c->w[1] = c->w[2] = c->w[3] = 0;
  switch (v.type) {
    case kTypeInteger: c->SetInt(static_cast<int32_t>(v.num)); break;
    case kTypeNumber: c->SetDouble(v.num); break;
    case kTypeString: c->SetString(std::u16string_view(v.text)); break;
    default: c->InitLogicalRaw(v.num != 0); break;
  }
}

// What a call left: the error it raised (0 none) and the result.
struct Outcome {
  unsigned error = 0;
  std::u16string errorArgument;
  Val value;
  bool balanced = true;  // exactly one result replaced the arguments
};

// Error mode: with an ON ERROR command "set", the errors that would only be
// reported as warnings travel as exceptions too, so a test sees their number.
inline bool& ErrorsAlwaysThrow() {
  static bool on = false;
  return on;
}

// The number of the function whose primary name is `name`.
inline unsigned FunctionNumber(std::u16string_view name) {
  for (unsigned n = 0; n < kBuiltinFunctionRows; ++n)
    if (name == BuiltinFunctionTable[n].name) return n;
  ADD_FAILURE() << "no function of that name";
  return 0;
}

inline Outcome CallBuiltin(unsigned n, const std::vector<Val>& args) {
  Outcome out;
  CVar* const base = Regs.sp;
  for (const Val& a : args) PushVal(a);
  const BuiltinFunctionRow& row = BuiltinFunctionTable[n];
  if (row.minArgs != row.maxArgs) VmPushRaw(args.size());
  uint16_t code[3] = {439, static_cast<uint16_t>(n), 0};
  Regs.pc = code;
  ErrorHooks().onErrorSet = ErrorsAlwaysThrow() ? +[](bool) { return true; } : nullptr;
  try {
    OpcodeHandlerTable[439]();
  } catch (const RuntimeError& e) {
    out.error = e.number;
    out.errorArgument = e.argument;
    while (Regs.sp < base) VmDrop();
    return out;
  }
  ErrorHooks().onErrorSet = nullptr;
  out.balanced = Regs.sp == base - 1;
  const CVar& top = *Regs.sp;
  out.value.type = top.type;
  if (top.type == kTypeInteger || top.type == kTypeLogical) out.value.num = top.Int();
  if (top.type == kTypeNumber) out.value.num = top.Num();
  if (top.type == kTypeString || top.type == kTypeNullString) out.value.text = std::u16string(top.View());
  while (Regs.sp < base) VmDrop();
  return out;
}

inline Outcome Call(std::u16string_view name, const std::vector<Val>& args) {
  return CallBuiltin(FunctionNumber(name), args);
}

inline void ExpectValue(const Outcome& got, const Val& want, const std::string& what) {
  ASSERT_EQ(got.error, 0u) << what;
  EXPECT_TRUE(got.balanced) << what;
  ASSERT_EQ(int(got.value.type), int(want.type)) << what;
  if (want.type == kTypeNumber) {
    if (std::isnan(want.num))
      EXPECT_TRUE(std::isnan(got.value.num)) << what;
    else
      EXPECT_DOUBLE_EQ(got.value.num, want.num) << what;
  } else if (want.type == kTypeString) {
    EXPECT_EQ(got.value.text, want.text) << what;
  } else {
    EXPECT_EQ(got.value.num, want.num) << what;
  }
}

// The value stack, the call opcode, the operators (MOD) and every row.
class BuiltinTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitValueStack();
    RegisterOperatorHandlers();
    RegisterFunctionCallHandlers();
    RegisterBuiltinFunctions();
    saved_ = GetSetState();
    GetSetState().echo = false;  // warnings print nothing
    ErrorsAlwaysThrow() = false;
  }
  void TearDown() override {
    while (Regs.sp < Regs.fp) VmDrop();
    GetSetState() = saved_;
    ErrorHooks().onErrorSet = nullptr;
    ErrorsAlwaysThrow() = false;
  }
  SetState saved_;
};

}  // namespace vorn::test
