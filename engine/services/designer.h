// What the engine needs of the form designer and inspector: the designer's
// busy flag (set while a designer builds or loads a form; a constructor's
// RETURN then makes no refresh call) and the inspector's entry point from
// Qel (the built-in routine "inspect"). The designer sets the flag and
// registers the inspector at start-up; without one, inspect() answers
// error 306 with "INSPECT".
#pragma once

namespace vorn {

struct CVar;

bool& DesignerBusyFlag();

// The inspector opened on an object (its arguments as the call gave them).
using InspectEntry = void (*)(CVar& result, unsigned argc, CVar* const* args);
void RegisterInspectRoutine(InspectEntry entry);
InspectEntry InspectRoutine();  // null until a designer registers one

}  // namespace vorn
