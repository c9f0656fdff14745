// Making and reconfiguring the printer device of a device variable (the
// caller passes PrinterDevice): on a device text, on a driver and printer,
// or on a network printer connected to a local port; the queries over the
// device behind PRINTSTATUS(), _PDRIVER and _PLOFFSET. Out of memory raises
// 107; an error while opening destroys the new device and passes on, the
// variable keeping what it held; a device switch that fails raises 266 with
// the driver's name; a network connection that fails raises 248, 107, 158,
// 247 or 196 by its answer.
#pragma once
#include <string>

#include "engine/services/device_variables.h"

namespace vorn {

// name: a port, a device or a file name (null: the default printer).
void CreatePrinterDriver(DeviceVariable& variable, const char16_t* name);
void CreatePrinterDriverForDevice(DeviceVariable& variable, const char16_t* driver, const char16_t* device,
                                  const char16_t* name);
// A network printer "\\server\printer" on a local port (the path itself
// when the command named no port: then LPT3).
void CreatePrinterDriverOnPort(DeviceVariable& variable, const char16_t* driver, const char16_t* device,
                               const char16_t* remotePath, const char16_t* port);
// SET PRINTER TO a network printer: the printer of the port (the path when
// no port was named), else the current printer device's, on the port
// connected to the path; _PDRIVER then names the driver and the printer.
void CreateNetworkPrinterDriver(DeviceVariable& variable, const std::u16string& path, const std::u16string& port);
void SetPrinterDriverDeviceNamed(DeviceVariable& variable, const char16_t* driver, const char16_t* device,
                                 const char16_t* name);
void GetPrintDriverDevice(DeviceVariable& variable, std::u16string& driver, size_t driverSize, std::u16string& device,
                          size_t deviceSize);
std::u16string GetPrinterDeviceText(DeviceVariable& variable, size_t size);
int GetPrinterReady(DeviceVariable& variable);
void ShiftPrinterColumn(DeviceVariable& variable, double delta);
void ClosePrinterDevice(DeviceVariable& variable);

// Links the system printer to the printer list and the printer device
// (a _PDRIVER text resolved and selected, the device replaced when the
// printer changes, switched when the setup dialog chose one); the output
// layer's start-up calls it.
void LinkSystemPrinter();

}  // namespace vorn
