// What the engine needs of the form designer and inspector: the designer's
// busy flag (set while a designer builds or loads a form; a constructor's
// RETURN then makes no refresh call) and the inspector's entry point from
// Qel (the built-in routine "inspect"). The designer sets the flag and
// registers the inspector at start-up; without one, inspect() answers
// error 306 with "INSPECT".
#pragma once
#include <string_view>

namespace vorn {

struct CVar;

bool& DesignerBusyFlag();

// The inspector opened on an object (its arguments as the call gave them).
using InspectEntry = void (*)(CVar& result, unsigned argc, CVar* const* args);
void RegisterInspectRoutine(InspectEntry entry);
InspectEntry InspectRoutine();  // null until a designer registers one

// The notice after an executable was built, which the designers' dialogs
// register; until then the builder shows its own.
using ExecutableSizeNotice = void (*)(std::u16string_view file);
void RegisterExecutableSizeNotice(ExecutableSizeNotice notice);
ExecutableSizeNotice ExecutableSizeNoticeEntry();

}  // namespace vorn
