// The work-area and record functions (ALIAS(), BOF(), EOF(), FOUND(), RECNO(),
// RECCOUNT(), RECSIZE(), DELETED(), DBF(), FIELD(), FCOUNT(), FLENGTH(),
// FDECIMAL(), ISMARKED(), LUPDATE(), CHANGE(), LKSYS(), SELECT(), WORKAREA()): each resolves its
// work-area argument and asks the work-area layer (engine/services/workareas.h)
// one question. Rows of the built-in function table.
#pragma once

namespace vorn {

void BuiltinALIAS();
void BuiltinBOF();
void BuiltinEOF();
void BuiltinFOUND();
void BuiltinRECNO();
void BuiltinBOOKMARK();
void BuiltinRECCOUNT();
void BuiltinRECSIZE();
void BuiltinDELETED();
void BuiltinDBF();
void BuiltinFIELD();
void BuiltinFCOUNT();
void BuiltinFLENGTH();
void BuiltinFDECIMAL();
void BuiltinISMARKED();
void BuiltinLUPDATE();
void BuiltinCHANGE();
void BuiltinLKSYS();
void BuiltinSELECT();
void BuiltinWORKAREA();
void BuiltinLOCK();
void BuiltinFLOCK();
void BuiltinEMPTY();
void BuiltinISBLANK();
void BuiltinBINTYPE();

}  // namespace vorn
