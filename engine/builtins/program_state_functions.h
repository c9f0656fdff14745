// Handlers of the program-state, error and compatibility functions: TYPE(),
// ENUMERATE(),
// ARGCOUNT() (PCOUNT()), ARGVECTOR(), LISTCOUNT(), LISTSELECTED(), ERROR(),
// CERROR(), MESSAGE(), LINENO(), NETERROR(), NETWORK(), the constant
// compatibility functions (READVAL(), VARREAD(), GETINDEX(), CATALOG(),
// SETPROPERTY(), CALL(), DGEN(), UPDATED()), and the interpreter's PROGRAM()
// and RANDOM(). The built-in function table calls them.
#pragma once
#include <cstdint>
#include <string_view>

#include "engine/interp/value.h"

namespace vorn {

// TYPE() evaluates its text through this service: compile the text as an
// expression and evaluate it in a nested run that records run-time errors
// instead of reporting them. Answers 0 with the value in `result`, or the
// recorded error number (result then holds nothing). The interpreter registers
// it; without one every text has the type "U".
using ExpressionTextEvaluator = unsigned (*)(std::u16string_view text, CVar& result);
void SetExpressionTextEvaluator(ExpressionTextEvaluator evaluator);

// The generator behind RANDOM(): a positive seed restarts it from the seed, a
// negative one from the time of day, 0 goes on; answers a number in [0, 1).
double RandomNumber(int32_t seed);

void BuiltinTYPE();
void BuiltinARGCOUNT();
void BuiltinARGVECTOR();
// ENUMERATE(object): an associative array of the member names to "P", "M",
// "E" or "U".
void BuiltinENUMERATE();
void BuiltinLISTCOUNT();
void BuiltinLISTSELECTED();
void BuiltinERROR();
void BuiltinCERROR();
// The data layer's last engine error (DBERROR, DBMESSAGE) and server error (SQLERROR, SQLMESSAGE).
void BuiltinDBERROR();
void BuiltinDBMESSAGE();
void BuiltinSQLERROR();
void BuiltinSQLMESSAGE();
void BuiltinMESSAGE();
void BuiltinLINENO();
void BuiltinNETERROR();
void BuiltinNETWORK();
void BuiltinREADVAL();  // also VARREAD(), GETINDEX(), CATALOG()
void BuiltinSETPROPERTY();
void BuiltinCALL();
void BuiltinDGEN();
void BuiltinUPDATED();
void BuiltinPROGRAM();
void BuiltinRANDOM();

}  // namespace vorn
