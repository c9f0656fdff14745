// Handlers of the number conversion and rounding functions: STR(), VAL(),
// LENNUM(), HTOI(), ITOH(), INT(), ROUND(), ABS(), SIGN(), CEILING(),
// FLOOR(), FIXED(), FLOAT(), MOD(), MAX() and MIN(). The built-in function
// table calls them; each works on the value stack by the handler contract.
#pragma once
#include <string_view>

namespace vorn {

void BuiltinSTR();
void BuiltinVAL();
void BuiltinLENNUM();
void BuiltinHTOI();
void BuiltinITOH();
void BuiltinINT();
void BuiltinROUND();
void BuiltinABS();
void BuiltinSIGN();
void BuiltinCEILING();
void BuiltinFLOOR();
void BuiltinFIXED();
void BuiltinFLOAT();
void BuiltinMOD();
void BuiltinMAX();
void BuiltinMIN();

// The longest prefix of `text` that reads as a decimal floating-point number
// (blanks, sign, digits, point, digits, exponent), converted; 0 when none.
// VAL() and the Math class's round() read numbers with it.
double ParseFloatPrefix(std::u16string_view text);

}  // namespace vorn
