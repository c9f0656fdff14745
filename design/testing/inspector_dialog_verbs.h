// The test routine's verbs for the inspector's list dialogs and the event
// link dialogs, run as their callers run them (the modal script answers):
//   "namevalue" (name, value, flags)      EditNameValue; flags 1 name choice,
//                                         2 value editable: "1 name=value" or "0"
//   "namesvalues" (names, values, flags)  RunNamesValuesDialog over "|"-separated
//                                         lists; flags as above and 4 read-only:
//                                         "1 a=x|b=y" or "0"
//   "namechoices"                         the names a custom property may take, blank-separated
//   "eventlink" (object[, caption])       EditEventLink: the result, the chosen
//                                         object's name and the event
//   "unlinkevents" (names[, caption])     UnlinkEvents: the result and the flags
//   "lasthelp"                            the context of the last help request
#pragma once
#include <cstdint>
#include <string_view>

namespace vorn {

struct CVar;

bool RunInspectorDialogVerb(std::u16string_view verb, uint32_t argc, CVar* const* args, CVar& result);

}  // namespace vorn
