// Which front and back end a program runs with, chosen by the environment
// and never by a switch or by DISPLAY alone: VORN_UI unset or "terminal"
// runs the terminal front end over the headless back end, "headless" the
// application frame headless, "x11" the frame on X11.
#pragma once
#include <string>

namespace vorn {

enum class UserInterface { Terminal, Headless, X11, Unknown };

UserInterface ChosenUserInterface();  // from VORN_UI
// One line saying why the chosen front end cannot run (it is not built yet,
// or VORN_UI names none); empty when it can.
std::string UserInterfaceRefusal();

}  // namespace vorn
