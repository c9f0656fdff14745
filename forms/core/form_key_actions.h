// What a form window does for keys its controls pass on: the mnemonic
// search (Alt+letter, or a letter typed on a push button, finds the control
// whose text marks it with "&" and presses or focuses it) and the form's
// own help, shown when a control has none of its own.
#pragma once
#include <string>
#include <string_view>

#include "host/os/user_types.h"

namespace vorn {

class CDefWind;

// 1 when a control of the form took the mnemonic.
int HandleMnemonic(CDefWind* form, char16_t key);
// onHelp of the form, else its helpFile at its helpID (a "#" number as a
// context, another text as a partial key, none as the index). Always true.
bool ShowFormHelp(CDefWind* form);
// The help context a help id "#N" names (the digits after "#").
ULONG_PTR HelpContextNumber(std::u16string_view id);
// A help file opened for a window: the topic after "#" of the help id, the
// id as a key, or the index without one. The help engine is a stand-in
// that answers FALSE; the request is made all the same.
void OpenHelpFile(HWND window, const std::u16string& file, const std::u16string& id);

}  // namespace vorn
