// The window classes of the system's controls and form windows ("BEntry",
// "BText", "BFormDesigner", ...), registered once at start-up with the
// framework's window procedure; a class already registered is kept.
#pragma once

namespace vorn {

// Raises the class registration error when the window layer refuses one.
void RegisterControlWindowClasses();

}  // namespace vorn
