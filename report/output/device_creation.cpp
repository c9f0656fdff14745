/*
 * Makes output devices and gives the engine the table of functions that make them. The simple
 * devices follow one path: allocate, name it if it is a file, open, and only then hand it to the
 * variable with Own, so an error on the way leaves the variable untouched. InitOutputDrivers
 * registers the table and the routing, sets a window if there is none, and then makes the two
 * standing devices.
 */
#include "report/output/device_creation.h"

#include <new>
#include <string>

#include <cwctype>

#include "engine/interp/errors.h"
#include "engine/objects/printer_object.h"
#include "engine/services/output_routing.h"
#include "report/output/console_print_driver.h"
#include "report/output/file_print_driver.h"
#include "report/output/null_print_driver.h"
#include "report/output/output_routing.h"
#include "report/output/terminal_output_window.h"
#include "report/printing/printer_devices.h"
#include "report/printing/printer_print_driver.h"

namespace vorn {

namespace {

// The nothrow form of new answers null when memory runs out, which becomes error 107 instead of a
// C++ allocation exception.
template <typename Device, typename... Arguments>
std::unique_ptr<Device> Allocate(Arguments&&... arguments) {
  std::unique_ptr<Device> device(new (std::nothrow) Device(std::forward<Arguments>(arguments)...));
  if (!device) RaiseError(107);
  return device;
}

// The name is copied because a view need not end in a zero. It must be set before the open calls,
// which use it; on a new device SetDeviceName finds no file open and so opens none itself.
void CreateFile(DeviceVariable& variable, std::u16string_view name, bool append) {
  auto device = Allocate<CFilePrintDriver>();
  const std::u16string copy(name);
  device->SetDeviceName(copy.c_str());
  if (append)
    device->OpenAppend();
  else
    device->Open();
  variable.Own(std::move(device));
}

// Case does not matter but length does: "nul" matches, while "NUL:" with its four characters does
// not.
bool IsNullDeviceName(const std::u16string& name) {
  if (name.size() != 3) return false;
  for (size_t i = 0; i < 3; ++i)
    if (std::towupper(name[i]) != u"NUL"[i]) return false;
  return true;
}

void CreateFileOrAppend(DeviceVariable& variable, std::u16string_view name, bool append) {
  CreateFile(variable, name, append);
}

}  // namespace

void CreateConsoleDriver(DeviceVariable& variable) {
  auto device = Allocate<CConsolePrintDriver>();
  device->Open();
  variable.Own(std::move(device));
}

void CreateNullDriver(DeviceVariable& variable) {
  auto device = Allocate<CNullPrintDriver>();
  device->Open();
  variable.Own(std::move(device));
}

void CreateFileDriver(DeviceVariable& variable, std::u16string_view name) { CreateFile(variable, name, false); }

void CreateFileDriverAppend(DeviceVariable& variable, std::u16string_view name) { CreateFile(variable, name, true); }

// Only a text not marked as a file is tested for NUL; a null pointer is passed on as null.
void CreatePrinterDriver(DeviceVariable& variable, const std::u16string* deviceText, bool isFile) {
  if (deviceText && !isFile && IsNullDeviceName(*deviceText)) return CreateNullDriver(variable);
  // The printer lays the output out on its pages, into the file or port
  // named or, without one, into its spool folder.
  CreatePrinterDriver(variable, deviceText ? deviceText->c_str() : nullptr);
}

void InitOutputDrivers() {
  PrintDriverCreation creation;
  creation.file = CreateFileOrAppend;
  creation.printer = CreatePrinterDriver;
  creation.null = CreateNullDriver;
  creation.networkPrinter = CreateNetworkPrinterDriver;
  // The cast gives null for a device of another class, which then answers false.
  creation.printsToFile = [](IPrintDriver& device) {
    const auto* printer = dynamic_cast<CPrinterPrintDriver*>(&device);
    return printer && printer->PrintsToFile();
  };
  RegisterPrintDriverCreation(creation);
  LinkSystemPrinter();
  // The system printer, in every front end: its settings are the default
  // printer's and _PDRIVER names it ("PDFDRV,PDF").
  CPellanPrinter::System();
  RegisterOutputRouting(&DeviceOutputRouting());
  // The terminal's window until a frame sets its own.
  if (!CurrentOutputWindow()) CurrentOutputWindow() = &TerminalOutputWindow();
  OutputDeviceVariables& devices = DeviceVariables();
  // A device already made is kept, so a second call does not replace it.
  if (!devices.ScreenDevice) CreateConsoleDriver(devices.ScreenDevice);
  if (!devices.NullDevice) CreateNullDriver(devices.NullDevice);
}

int PrinterPageHook() { return 0; }

}  // namespace vorn
