#include "report/output/device_creation.h"

#include <new>
#include <string>

#include <cwctype>

#include "engine/interp/errors.h"
#include "engine/services/output_routing.h"
#include "engine/interp/sysvars.h"
#include "engine/services/print_drivers.h"
#include "host/os/printing.h"
#include "report/output/console_print_driver.h"
#include "report/output/file_print_driver.h"
#include "report/output/null_print_driver.h"
#include "report/output/output_routing.h"
#include "report/output/printer_file_driver.h"
#include "report/output/terminal_output_window.h"
#include "report/printing/printer_devices.h"
#include "report/printing/printer_print_driver.h"

namespace vorn {

namespace {

template <typename Device, typename... Arguments>
std::unique_ptr<Device> Allocate(Arguments&&... arguments) {
  std::unique_ptr<Device> device(new (std::nothrow) Device(std::forward<Arguments>(arguments)...));
  if (!device) RaiseError(107);
  return device;
}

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

bool IsNullDeviceName(const std::u16string& name) {
  if (name.size() != 3) return false;
  for (size_t i = 0; i < 3; ++i)
    if (std::towupper(name[i]) != u"NUL"[i]) return false;
  return true;
}

// A file named *.pdf is a document of the PDF printer; any other file takes
// the printer's text as it is.
bool IsPdfFileName(const std::u16string& name) {
  const size_t dot = name.rfind(u'.');
  if (dot == std::u16string::npos || name.find_first_of(u"\\/:", dot) != std::u16string::npos) return false;
  const std::u16string_view extension = std::u16string_view(name).substr(dot + 1);
  if (extension.size() != 3) return false;
  for (size_t i = 0; i < 3; ++i)
    if (std::towupper(extension[i]) != u"PDF"[i]) return false;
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

void CreatePrinterDriver(DeviceVariable& variable, const std::u16string* deviceText, bool isFile) {
  if (deviceText && !isFile && IsNullDeviceName(*deviceText)) return CreateNullDriver(variable);
  // The printer lays the output out on its pages: the character printer
  // whatever the device text, the PDF printer on its own or into a *.pdf.
  const PrinterSettings& printer = ThePrinter();
  if (!deviceText || (isFile && IsPdfFileName(*deviceText)) ||
      IsTextPrinter(printer.driver.c_str(), printer.name.c_str()))
    return CreatePrinterDriver(variable, deviceText ? deviceText->c_str() : nullptr);
  auto device = Allocate<CPrinterFilePrintDriver>(deviceText ? *deviceText : DefaultPrinter().name,
                                                  deviceText && isFile);
  device->Open();
  variable.Own(std::move(device));
}

void InitOutputDrivers() {
  PrintDriverCreation creation;
  creation.file = CreateFileOrAppend;
  creation.printer = CreatePrinterDriver;
  creation.null = CreateNullDriver;
  creation.networkPrinter = CreateNetworkPrinterDriver;
  creation.printsToFile = [](IPrintDriver& device) {
    const auto* printer = dynamic_cast<CPrinterPrintDriver*>(&device);
    return printer && printer->PrintsToFile();
  };
  RegisterPrintDriverCreation(creation);
  LinkSystemPrinter();
  RegisterOutputRouting(&DeviceOutputRouting());
  // The terminal's window until a frame sets its own.
  if (!CurrentOutputWindow()) CurrentOutputWindow() = &TerminalOutputWindow();
  OutputDeviceVariables& devices = DeviceVariables();
  if (!devices.ScreenDevice) CreateConsoleDriver(devices.ScreenDevice);
  if (!devices.NullDevice) CreateNullDriver(devices.NullDevice);
}

int PrinterPageHook() { return 0; }

}  // namespace vorn
