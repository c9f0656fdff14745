// Start-up of the forms and controls layer: registers what the engine asks
// of it (the control services of the language's control constructors, the
// WITH block's deferral of control windows, the end of deferral on every
// error), the Font object behind every window, the controls' window
// classes and the Container's constructor. Once, before the interpreter
// binds its built-in routines.
#pragma once

namespace vorn {

void RegisterFormsLayer();

}  // namespace vorn
