// Registration of the bitmap push-button class by the library's entry, and
// the module whose bitmaps the buttons load: this library's own when it
// registered the class, else the library that registered it first, which
// this one keeps loaded (pinned) until it is unloaded itself. The library
// that registered the class destroys the buttons still alive when it goes.
// Internal to the library.
#pragma once
#include "host/os/win_types.h"

namespace vorn::stepskin {

BOOL RegisterBitmapButtonClass(HINSTANCE instance);
void UnregisterBitmapButtonClass();
HINSTANCE ResourceModule();

}  // namespace vorn::stepskin
