// Helpers the form windows and their controls share: the bell of refused
// input, the width of a text in a font on the main window's screen, whether
// a data-linked control may edit its field now, and the status text and
// help of the menu item highlighted in a form's open menu.
#pragma once
#include <cstdint>
#include <string_view>

#include "host/os/gdi_types.h"

namespace vorn {

class CDefWind;
class CPellanPanelObject;

// The bell with the bell setting's sound (SET BELL TO); callers sound it
// only while SET BELL is on.
void SoundBell();
// The width in pixels of the text drawn in the font (the device context's
// own font for null) on the main window's device context.
int GetTextWidthInFont(HFONT font, std::u16string_view text);

// The menu entry highlighted last in any form's menu (the selection
// handler notes it).
void NoteHighlightedMenuCommand(int32_t id);
int32_t HighlightedMenuCommand();
// While a menu of the form is open: the highlighted item (in the form's
// active popup, its menu-bar root, then the frame's menu) shows its
// statusMessage; with F1 down and Shift up, at most once every 250 ms, its
// onHelp fires (the menu cancelled first) or, without one, its helpFile
// opens at its helpId ("#n" a context number, other text a key, none the
// contents).
void ShowHighlightedMenuHelp(CDefWind* form);

}  // namespace vorn
