// The environment and keyboard functions: OS(), MEMORY(), GETENV(),
// RESOURCE(), CHARSET(), LDRIVER(), ISCOLOR(), ISMOUSE(), INKEY(), NEXTKEY(),
// READKEY(), FKLABEL(), FKMAX(), GETEXPR(), MSGBOX(), VERSION(), and the
// printer and file positions PCOL(), PROW(), FCOL(), FROW() and
// PRINTSTATUS(). The built-in
// function table holds their handlers.
#pragma once

namespace vorn {

void BuiltinOS();
void BuiltinMEMORY();
void BuiltinGETENV();
void BuiltinRESOURCE();
void BuiltinCHARSET();
void BuiltinLDRIVER();
void BuiltinISCOLOR();
void BuiltinISMOUSE();
void BuiltinINKEY();
void BuiltinNEXTKEY();
void BuiltinREADKEY();
void BuiltinFKLABEL();
void BuiltinFKMAX();
void BuiltinGETEXPR();
void BuiltinMSGBOX();
void BuiltinVERSION();
void BuiltinPCOL();
void BuiltinPROW();
void BuiltinFCOL();
void BuiltinFROW();
void BuiltinPRINTSTATUS();

}  // namespace vorn
