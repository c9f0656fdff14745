// The start-up of the shared fonts and the system's own window classes,
// called once by every front end after the settings are read: the default
// fonts, then the tab strip and spin window classes (with the program's
// instance handle and the framework's resource handle).
#pragma once
#include "host/os/user_types.h"

namespace vorn {

void InitControlClasses(HINSTANCE instance);

}  // namespace vorn
