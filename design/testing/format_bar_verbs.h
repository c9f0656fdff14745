// The format bar's verbs of the test routine:
//   "formatbar"                  the bar as the user sees it: "shown|hidden
//                                floating|docked at=L,T,R,B buttons=N
//                                places=ID:W,... images=N" and each list as
//                                "NAME=COUNT@SELECTION on|off" (the font
//                                list's count and selection as "+" when it
//                                has any)
//   "formatbar", "choose", id, text  the entry of list `id` (2700-2703)
//                                whose text is `text` chosen and confirmed
//                                as the user does: .T. when it was there
//   "formatbar", "text", id      the list's selected entry ("" for none)
//   "formatbar", "entries", id   each entry as TEXT=ITEMDATA, by commas
//   "formatbar", "button", id    the button's state: "enabled|disabled checked|unchecked"
//   "formatbar", "focus", id     the list takes the focus (0: the active designer's view)
//   "formatbar", "update"        the bar's idle update (also while hidden)
//   "formatbar", "click", id     a click on that button
//   "formatbar", "checked", id   the main frame's check mark for the command (-1: none given)
//   "formatbar", "snapshot", file  a PNG of the bar's floating frame (or the main frame)
#pragma once
#include <cstdint>
#include <string_view>

namespace vorn {

struct CVar;

// False for a verb it does not know.
bool FormatBarVerb(std::u16string_view verb, uint32_t argc, CVar* const* args, CVar& result);

}  // namespace vorn
