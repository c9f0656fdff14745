// The array functions: ACOPY, ADEL, ADIR, ADIREXT, AELEMENT, AFIELDS, AFILL,
// AGROW, AINS, ALEN, ARESIZE, ASCAN, ASORT and ASUBSCRIPT. Each checks its arguments, supplies
// the defaults and calls one operation of the array (array_object.h). The
// function table (function_table.cpp) names these handlers; opcode 439 runs
// them with the arguments on the value stack, the array deepest.
#pragma once

namespace vorn {

void BuiltinACOPY();
void BuiltinADEL();
void BuiltinADIR();
void BuiltinADIREXT();
void BuiltinAELEMENT();
void BuiltinAFIELDS();
void BuiltinAFILL();
void BuiltinAGROW();
void BuiltinAINS();
void BuiltinALEN();
void BuiltinARESIZE();
void BuiltinASCAN();
void BuiltinASORT();
void BuiltinASUBSCRIPT();

}  // namespace vorn
