// Helpers the form windows and their controls share: the bell of refused
// input and the width of a text in a font on the main window's screen.
#pragma once
#include <string_view>

#include "host/os/gdi_types.h"

namespace vorn {

// The bell with the bell setting's sound (SET BELL TO); callers sound it
// only while SET BELL is on.
void SoundBell();
// The width in pixels of the text drawn in the font (the device context's
// own font for null) on the main window's device context.
int GetTextWidthInFont(HFONT font, std::u16string_view text);

}  // namespace vorn
