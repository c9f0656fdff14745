// The application object that programs reach as _APP (class "Application",
// interface 14): the typing mode, the language, the error settings of the
// application (errorAction, errorLogFile, errorLogMaxSize, which the
// registered application services act on), the error page template, the
// source aliases, the language driver and character set, the program's
// file name, the stored switches (allowDEOExeOverride, allowYieldOnMsg,
// terminateTimerInterval, detailNavigationOverride, ddeServiceName), the
// default session (through the data layer's provider), addToMRU, and the
// main frame's FrameWindow object (frameWin). What only a frame has
// (frameWin, speedBar, statusBar, printer, databases) raises 198 with the
// property's name until the application frame serves it. The front end's
// start-up installs it after the interpreter's.
#pragma once
#include "engine/objects/supports.h"

namespace vorn {

// The component behind the Application object, with one reference for the caller.
ISupports* NewApplicationComponent();
// The member table of the class (once).
void RegisterApplicationClass();
// Registers the class and gives _APP the application object.
void InstallApplicationObject();

// The language object of the default data session (lent, not counted);
// the data layer registers it at start-up. Without it `session` is null.
using ApplicationObjectProvider = ISupports* (*)();
void RegisterApplicationSessionProvider(ApplicationObjectProvider provider);

}  // namespace vorn
