// Handlers of the mathematical, financial and bit functions: SQRT(), EXP(),
// LOG(), LOG10(), PI(), SIN(), COS(), TAN(), ASIN(), ACOS(), ATAN(), ATN2(),
// DTOR(), RTOD(), FV(), PV(), PAYMENT(), BITAND(), BITOR(), BITXOR(),
// BITNOT(), BITSET(), BITLSHIFT(), BITRSHIFT() and BITZRSHIFT(). The built-in
// function table calls them; undefined results are the shared not-a-number.
#pragma once

namespace vorn {

void BuiltinSQRT();
void BuiltinEXP();
void BuiltinLOG();
void BuiltinLOG10();
void BuiltinPI();
void BuiltinSIN();
void BuiltinCOS();
void BuiltinTAN();
void BuiltinASIN();
void BuiltinACOS();
void BuiltinATAN();
void BuiltinATN2();
void BuiltinDTOR();
void BuiltinRTOD();
void BuiltinFV();
void BuiltinPV();
void BuiltinPAYMENT();
void BuiltinBITAND();
void BuiltinBITOR();
void BuiltinBITXOR();
void BuiltinBITNOT();
void BuiltinBITSET();
void BuiltinBITLSHIFT();
void BuiltinBITRSHIFT();
void BuiltinBITZRSHIFT();

}  // namespace vorn
