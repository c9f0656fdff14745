// Literal cells of compiled code. A code block keeps its literals at its end:
// 20-byte stored cells placed downward from the end, each string's UTF-16
// characters and a terminating zero directly below its cell. An instruction's
// literal operand is the byte distance from the end of the block back to the
// cell. The text of a string literal is found from the cell's own position, so
// no pointer is stored in the cell and a block needs no fix-up when loaded.
#pragma once
#include <cstdint>

#include "engine/interp/value.h"

namespace vorn {

// The stored cell of literal index `offset` in a block that ends at `end`.
inline const uint8_t* LiteralCellAt(const uint8_t* end, uint16_t offset) { return end - offset; }

// The characters of a string literal (type 36 or 54) stored below its cell.
const char16_t* LiteralText(const uint8_t* cell);

// Reads a literal into a value cell without releasing what the cell held: a
// string borrows the block's characters (ownership bits 3), the untyped null
// the shared empty text; other kinds are copied as they are stored.
void ReadLiteral(const uint8_t* cell, CVar& out);
// The literal of `offset` in the running code block (the interpreter's end of code).
void ReadRunningLiteral(uint16_t offset, CVar& out);

// Writes a stored cell (little-endian words, type, reserved, flags, system byte).
void WriteLiteralCell(uint8_t* at, const VarType& value);

}  // namespace vorn
