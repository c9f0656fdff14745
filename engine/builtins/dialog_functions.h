// The language's dialog and shell functions: GETFILE(), PUTFILE(),
// GETDIRECTORY(), GETCOLOR(), GETFONT(), CHOOSEPRINTER() and SHELL(). The
// dialogs are the frame's (IApplicationServices); their arguments are
// checked before any dialog opens, and where no frame can show dialogs
// (the terminal) the file, colour and font functions stop with error 198.
// Also the texts the colour and font functions answer.
#pragma once
#include <cstdint>
#include <string>

#include "engine/services/app.h"

namespace vorn {

void BuiltinGETFILE();
void BuiltinPUTFILE();
void BuiltinGETDIRECTORY();
void BuiltinGETCOLOR();
void BuiltinGETFONT();
void BuiltinCHOOSEPRINTER();
void BuiltinSHELL();

// "R,G,B" of a colour with red in its low byte.
std::u16string ColorChoiceText(uint32_t color);
// "FACE,SIZE" with ",BIUS" letters for the effects present and the family
// name when the pitch-and-family byte names one (16 or more).
std::u16string FontChoiceText(const FontChoice& font);

}  // namespace vorn
