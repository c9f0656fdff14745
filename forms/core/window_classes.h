// The window classes of the system's controls and form windows ("BEntry",
// "BText", "BFormDesigner", ...), registered once at start-up with the
// framework's window procedure; a class already registered is kept. A
// control class's row (ControlClassInfo) may have its class registered on
// first use instead.
#pragma once

namespace vorn {

struct ControlClassInfo;

// Raises the class registration error when the window layer refuses one.
void RegisterControlWindowClasses();
// The class's window class, registered now when the row says so and no
// class of that name is there (with the plain window procedure: the
// framework subclasses the window as it is made); null without one.
const char16_t* RegisterControlWindowClass(const ControlClassInfo& info);

}  // namespace vorn
