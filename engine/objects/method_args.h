// Argument checks and conversions shared by the methods of the built-in
// classes (Array, AssocArray, String, Math): errors 58 and 59 with the
// required or allowed count as a one-digit text, a value's text form, and a
// raise for the cases that cannot go on. The method entries of those classes
// call them.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/interp/value.h"

namespace vorn {

// 58 when fewer than `least`, 59 when more than `most` arguments were given.
void CheckMinArgs(uint32_t argc, uint32_t least);
void CheckMaxArgs(uint32_t argc, uint32_t most);
inline void CheckArgCount(uint32_t argc, uint32_t least, uint32_t most) {
  CheckMinArgs(argc, least);
  CheckMaxArgs(argc, most);
}

// Any value as text: texts as they are, other values in their display form
// (numbers padded as the interpreter shows them); the cell is untouched.
std::u16string ValueText(const VarType& value);

}  // namespace vorn
