// The creation functions of the simple devices: each makes the device, opens
// it and stores it into the device variable given. Out of memory raises 107;
// an error while opening destroys the half-made device and passes on, the
// variable keeping what it held. InitOutputDrivers makes the screen and null
// devices that live from start-up to program end.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/services/device_variables.h"

namespace vorn {

void CreateConsoleDriver(DeviceVariable& variable);
void CreateNullDriver(DeviceVariable& variable);
// A file created anew (or truncated).
void CreateFileDriver(DeviceVariable& variable, std::u16string_view name);
// An existing file written on at its end; 7 with the name when it is missing.
void CreateFileDriverAppend(DeviceVariable& variable, std::u16string_view name);

// A printer on a device text (NUL: the null device; null: the default
// printer, which lays the output out on pages) or, isFile, into the file of
// that name: a *.pdf file is a document of the default printer, any other
// file takes the printer's text as it is.
void CreatePrinterDriver(DeviceVariable& variable, const std::u16string* deviceText, bool isFile);

// Registers the creation functions and the routing with the engine and
// makes ScreenDevice and NullDevice; the screen writes to the terminal's
// window while no other output window is set.
void InitOutputDrivers();

// Called after the page number changes; no hook is set, so it answers 0.
int PrinterPageHook();

}  // namespace vorn
