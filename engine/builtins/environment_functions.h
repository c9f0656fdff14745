// The environment and keyboard functions: OS(), MEMORY(), GETENV(),
// RESOURCE(), CHARSET(), LDRIVER(), ISCOLOR(), ISMOUSE(), INKEY(), NEXTKEY(),
// READKEY(), FKLABEL(), FKMAX(), GETEXPR() and MSGBOX(). The built-in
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

}  // namespace vorn
