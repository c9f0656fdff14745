#include "engine/builtins/function_call.h"

#include <array>
#include <string>

#include "engine/interp/conversions.h"
#include "engine/interp/dispatch.h"
#include "engine/interp/errors.h"
#include "engine/interp/stack.h"

namespace vorn {

namespace {

std::array<BuiltinFunction, kBuiltinFunctionCount>& Table() {
  static std::array<BuiltinFunction, kBuiltinFunctionCount> table{};
  return table;
}

// The handlers read their arguments without checks, so a call is refused
// (error 147, as a pop past the frame is) unless its arguments are values of
// the current frame and its count word lies within the function's limits:
// a damaged compiled file may say anything there.
void RequireArgumentsOnStack(const BuiltinFunction& function) {
  if (function.minArgs == function.maxArgs) return RequireFrameCells(function.minArgs);
  RequireFrameCells(1);
  const int32_t count = CountOf(*Regs.sp);
  if (count < function.minArgs || count > function.maxArgs) ThrowRuntimeError(147);
  RequireFrameCells(int64_t{count} + 1);
}

// 439 n, info: the routine reads its own arguments. Any value accessor that
// meets a null sets NullValueFlag; the result then becomes the null of its
// own kind, so a function of a null argument yields null.
void CallBuiltinHandler() {
  const unsigned n = OperandWord(1);
  const BuiltinFunction* function = FindBuiltinFunction(n);
  if (!function) {
    RaiseNotAvailable(n);
  }
  RequireArgumentsOnStack(*function);
  NullValueFlag = 0;
  function->handler();
  if (NullValueFlag) ValueMakeNull(*Regs.sp);
}

}  // namespace

const BuiltinFunction* FindBuiltinFunction(unsigned n) {
  if (n >= kBuiltinFunctionCount) return nullptr;
  const BuiltinFunction& row = Table()[n];
  return row.handler ? &row : nullptr;
}

void RegisterBuiltinFunction(unsigned n, BuiltinFunction function) {
  if (n < kBuiltinFunctionCount) Table()[n] = function;
}

void ReplaceBuiltinHandler(unsigned n, void (*handler)()) {
  const BuiltinFunction* row = FindBuiltinFunction(n);
  if (!row) return;
  BuiltinFunction with = *row;
  with.handler = handler;
  RegisterBuiltinFunction(n, with);
}

void RegisterFunctionCallHandlers() { RegisterOpcodeHandler(OP_CALL_BUILTIN, CallBuiltinHandler); }

}  // namespace vorn
