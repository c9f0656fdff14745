// The table of the 264 built-in functions: for each function number its
// names, argument limits, whether the outside database engine may evaluate a
// call of it in a filter text, and its handler. The interpreter's start-up
// calls RegisterBuiltinFunctions, which hands every row to the call table of
// function_call.h (read by the compiler's count checks and by opcode 439);
// the filter rewriter reads engineExpressible and the primary name here. A
// function whose family is not built yet has a Pending handler, which raises
// error 198 with the function's name.
#pragma once
#include <cstdint>

namespace vorn {

constexpr unsigned kBuiltinFunctionRows = 264;

// The flag of BuiltinFunction::flags that engineExpressible sets.
constexpr uint8_t kFunctionEngineExpressible = 0x01;

struct BuiltinFunctionRow {
  const char16_t* name;      // primary name: the first of the function's tokens
  const char16_t* synonyms;  // other full names, separated by commas
  const char16_t* shortForm; // an abbreviation the token table accepts for it
  uint8_t minArgs;
  uint8_t maxArgs;
  uint8_t engineExpressible;
  void (*handler)();
};

extern const BuiltinFunctionRow BuiltinFunctionTable[kBuiltinFunctionRows];

// Registers every row with the call table.
void RegisterBuiltinFunctions();

}  // namespace vorn
