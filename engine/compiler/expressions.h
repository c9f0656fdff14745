// The expression compiler: a recursive-descent parser with one routine per
// precedence level, emitting postfix code through the emitter. Statement
// compilers call CompileExpression for every expression operand.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/compiler/lexer.h"
#include "engine/interp/value.h"

namespace vorn {

// Compiles one expression at the cursor; leaves the cursor on the first token
// that does not belong to it.
void CompileExpression();
// One multiplicative term (* / % ^ and below).
void CompileProduct();
// Call arguments after "(" up to the ")" (a bare variable is passed by
// reference); answers their number. needCount is false when a lone macro
// reference stands for a run-time list and no count instruction may follow.
int CompileCallArguments(bool& needCount);
// Comma-separated expressions followed by their count instruction.
void CompileExpressionList();
// The subscripts of an element, entered at "[": the index expressions and the
// closing "]".
void CompileSubscripts();
// Compiles one expression (list 0) or a list (list 1); answers 0, or the parse
// error number after undoing the emitted code.
unsigned CompileExpressionGuarded(int list);

// The value of a number token (num, snum, hnum, onum).
VarType ParseNumberLiteral(const TokenRecord& token);
std::u16string FromAscii(std::string_view text);

}  // namespace vorn
