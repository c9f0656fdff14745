// Argument and result helpers shared by the built-in function handlers.
// A handler finds its arguments on the value stack, the first deepest and the
// last on top, with the count cell above them when the function's limits
// differ; it consumes them and pushes exactly one result. These helpers give
// positional access to the arguments and push results through the function
// result area.
#pragma once
#include <cstdint>
#include <string_view>

#include "engine/interp/stack.h"

namespace vorn {

// Pops the count cell of a function whose argument limits differ.
uint32_t PopArgumentCount();
// Argument i (0 for the first) of the `count` arguments on top of the stack.
inline CVar* ArgumentCell(uint32_t count, uint32_t i) { return Regs.sp + (count - 1 - i); }
// Releases and drops `count` cells from the top.
void DropArguments(uint32_t count);

void PushIntegerResult(int32_t value);
void PushNumberResult(double value);
// An integer when -100000000 < value < 100000000 and whole, else a number.
void PushIntegerOrNumberResult(double value);
void PushStringResult(std::u16string_view text);
// Pushes the null value of a null kind (50 to 60).
void PushNullOfKind(uint8_t kind);
// Pushes an owned copy of a cell (texts and objects gain a reference).
void PushCopyOf(const VarType& cell);

// A 32-bit operand of the bit and hexadecimal functions: a number from
// 2147483648 to 4294967295 (what they answer for a set top bit) gives those
// 32 bits, where the integer conversion would cut it to 2147483647; any other
// value converts as an integer.
uint32_t ValueToBits(const VarType& cell);

// Error 163 with the kind name of the compiler's message table (130 numeric,
// 131 character, 133 date, 136 object). Returns when the program's error
// handling lets it go on; the handler then finishes with its fallback.
void RaiseWrongKind(unsigned kindName);

}  // namespace vorn
