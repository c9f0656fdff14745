// Calling a built-in function: the least of the built-in function table that
// the compiler (argument-count checks) and opcode 439 (the call) need. The
// table itself is filled by the built-in function units at start-up through
// RegisterBuiltinFunction; a number nobody registered has no entry.
#pragma once
#include <cstdint>

namespace vorn {

// One row of the table. The handler pops its arguments from the value stack
// (the call instruction's second word, Regs.pc[2], says how many when the
// counts differ) and pushes exactly one result.
struct BuiltinFunction {
  uint8_t minArgs = 0;
  uint8_t maxArgs = 0;
  uint8_t flags = 0;
  void (*handler)() = nullptr;
};

constexpr unsigned kBuiltinFunctionCount = 4096;  // function numbers are 12 bits wide

// The row of function n, or null when none is registered.
const BuiltinFunction* FindBuiltinFunction(unsigned n);
// Sets (or, with a null handler, removes) the row of function n.
void RegisterBuiltinFunction(unsigned n, BuiltinFunction function);
// Gives function n a handler of a later layer; the row keeps its argument
// limits. Nothing happens for a number without a row.
void ReplaceBuiltinHandler(unsigned n, void (*handler)());

// Opcode 439: call function n (first operand) and apply the null rule.
void RegisterFunctionCallHandlers();

}  // namespace vorn
