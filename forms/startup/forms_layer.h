// Start-up of the forms and controls layer: registers what the engine asks
// of it (the control services of the language's control constructors, the
// WITH block's deferral of control windows, the end of deferral on every
// error), the Font object behind every window, the controls' window
// classes and the Container's constructor. Once, before the interpreter
// binds its built-in routines.
#pragma once

namespace vorn {

void RegisterFormsLayer();

// Loads the bitmap push-button library (STEPSKIN, beside the program), whose
// class the PushButtons and glyph buttons then are; without it they stay
// standard buttons, and a line on standard error says so. The program's
// start-up calls it once; false when the library is not there.
bool LoadBitmapButtonLibrary();

}  // namespace vorn
