/*
 * Builds the printer device held by a DeviceVariable, changes the printer it uses and answers
 * queries about it. The Create functions finish a new CPrinterPrintDriver, Open included, before
 * the variable takes it over; several of the other calls go through EnsurePrintDriver first, so
 * that they have a device to work on. LinkSystemPrinter hands the helpers near the end to the
 * system printer, which reaches the printer list and the device through them.
 */
#include "report/printing/printer_devices.h"

#include <memory>
#include <new>

#include "engine/interp/errors.h"
#include "engine/interp/exceptions.h"
#include "engine/interp/output_files.h"
#include "engine/interp/sysvars.h"
#include "engine/objects/printer_object.h"
#include "host/os/network_connections.h"
#include "host/os/text.h"
#include "report/printing/printer_list.h"
#include "report/printing/printer_print_driver.h"

namespace vorn {

namespace {

std::unique_ptr<CPrinterPrintDriver> NewPrinterDevice() {
  // The nothrow form answers null when the allocation fails, which becomes run-time error 107
  // instead of std::bad_alloc.
  auto device = std::unique_ptr<CPrinterPrintDriver>(new (std::nothrow) CPrinterPrintDriver());
  if (!device) RaiseError(107);
  return device;
}

CPrinterPrintDriver* PrinterOf(DeviceVariable& variable) {
  EnsurePrintDriver(variable);
  // Null when the variable holds no device or one of another class, so callers test the result.
  return dynamic_cast<CPrinterPrintDriver*>(variable.get());
}

// The run-time error of a network connection's answer (0: none).
unsigned ConnectionError(DWORD answer) {
  switch (answer) {
    case 0:
    case ERROR_ALREADY_ASSIGNED: return 0;
    case ERROR_ACCESS_DENIED: return 248;
    case ERROR_NOT_ENOUGH_MEMORY: return 107;
    case ERROR_BAD_NET_NAME:
    case ERROR_BAD_DEVICE: return 158;
    case ERROR_INVALID_PASSWORD: return 247;
  }
  return 196;
}

}  // namespace

void CreatePrinterDriver(DeviceVariable& variable, const char16_t* name) {
  std::unique_ptr<CPrinterPrintDriver> device = NewPrinterDevice();
  device->SetDeviceName(name ? name : u"");
  device->Open();
  // Own comes last: if Open throws, the variable is untouched and the unique_ptr destroys the new
  // device.
  variable.Own(std::move(device));
}

void CreatePrinterDriverForDevice(DeviceVariable& variable, const char16_t* driver, const char16_t* device,
                                  const char16_t* name) {
  std::unique_ptr<CPrinterPrintDriver> made = NewPrinterDevice();
  // A printer that cannot be opened is an error, not the default printer.
  if (!made->SetPrinterAndName(driver, device, name)) RaiseErrorArg(20, std::u16string(driver ? driver : u""));
  made->Open();
  variable.Own(std::move(made));
}

void CreatePrinterDriverOnPort(DeviceVariable& variable, const char16_t* driver, const char16_t* device,
                               const char16_t* remotePath, const char16_t* port) {
  const std::u16string path = remotePath ? remotePath : u"";
  std::u16string local = port ? port : u"";
  if (EqualNoCase(local, path)) local = u"LPT3";  // the command named no port
  // After the line above the two still agree only if the path itself is LPT3; nothing is connected
  // then.
  if (!EqualNoCase(local, path)) {
    // An old connection is dropped first, by force. Otherwise the port would stay on its old
    // printer, since WNetAddConnection2W answers ERROR_ALREADY_ASSIGNED and ConnectionError counts
    // that as success. The result is ignored because the port may have had no connection.
    WNetCancelConnection2W(local.c_str(), 0, 1);
    NETRESOURCEW resource{};
    resource.dwType = RESOURCETYPE_PRINT;
    resource.lpLocalName = local.data();
    // lpRemoteName points to non-const characters, so the path is copied; the copy must live until
    // the call below.
    std::u16string remote = path;
    resource.lpRemoteName = remote.data();
    if (const unsigned error = ConnectionError(WNetAddConnection2W(&resource, u"", nullptr, 0))) RaiseError(error);
  }
  std::unique_ptr<CPrinterPrintDriver> made = NewPrinterDevice();
  if (!made->SetPrinter(driver, device)) RaiseErrorArg(20, std::u16string(driver ? driver : u""));
  made->Open();
  variable.Own(std::move(made));
}

void CreateNetworkPrinterDriver(DeviceVariable& variable, const std::u16string& path, const std::u16string& port) {
  std::u16string driver, printer;
  // The fallback names are read from the device now in the variable, so this must precede the call
  // that replaces it.
  if (!FindPrinterByPort(port, driver, printer)) GetPrintDriverDevice(variable, driver, 259, printer, 259);
  CreatePrinterDriverOnPort(variable, driver.c_str(), printer.c_str(), path.c_str(), port.c_str());
  if (variable) SetSystemVarText(kSysPDriver, driver + u"," + printer);
}

void SetPrinterDriverDeviceNamed(DeviceVariable& variable, const char16_t* driver, const char16_t* device,
                                 const char16_t* name) {
  const std::u16string driverName = driver ? driver : u"";
  CPrinterPrintDriver* printer = PrinterOf(variable);
  if (!printer || !printer->SetPrinterAndName(driver, device, name)) RaiseErrorArg(266, driverName);
  printer->PublishPageLength();
}

void GetPrintDriverDevice(DeviceVariable& variable, std::u16string& driver, size_t driverSize, std::u16string& device,
                          size_t deviceSize) {
  // Cleared first, so both names are empty when the variable holds no printer device.
  driver.clear();
  device.clear();
  if (CPrinterPrintDriver* printer = PrinterOf(variable)) {
    driver = printer->DriverName().substr(0, driverSize);
    device = printer->PrinterName().substr(0, deviceSize);
  }
}

std::u16string GetPrinterDeviceText(DeviceVariable& variable, size_t size) {
  // Unlike GetPrintDriverDevice, this creates no device; an empty variable gives an empty text.
  return variable ? variable->Name().substr(0, size) : std::u16string();
}

int GetPrinterReady(DeviceVariable& variable) {
  try {
    EnsurePrintDriver(variable);
  } catch (const RuntimeError& e) {
    if (e.number != 266) throw;
    return 0;  // no printer could be opened: not ready
  }
  return variable ? variable->IsReady() : 0;
}

void ShiftPrinterColumn(DeviceVariable& variable, double delta) {
  EnsurePrintDriver(variable);
  // The variable may hold a device of another kind; the shift then does nothing.
  if (variable->GetKind() != kDeviceKindPrinter) return;
  if (auto* printer = dynamic_cast<CPrinterPrintDriver*>(variable.get())) printer->ShiftColumn(delta);
}

void ClosePrinterDevice(DeviceVariable& variable) {
  if (variable) variable->Close(0);
}

namespace {

// A new printer for the system printer: the device the variable holds is
// replaced by one on the new printer with the same device text; with a
// port, the device is switched to the printer on that port.
void SwitchPrinterDevice(const std::u16string& driver, const std::u16string& device, const std::u16string* port) {
  DeviceVariable& variable = DeviceVariables().PrinterDevice;
  // With a port, the device is reconfigured in place, even if EnsurePrintDriver has to supply it
  // first; without one, an empty variable stays empty.
  if (port) return SetPrinterDriverDeviceNamed(variable, driver.c_str(), device.c_str(), port->c_str());
  if (!variable) return;
  char16_t buffer[261] = {};
  const std::u16string text = variable->GetName(buffer, 261) ? std::u16string(buffer) : std::u16string();
  // A text that is neither an output device nor a known printer port is taken for a file:
  // "report.txt" gives true unless one of them has that name.
  const bool isFile = !text.empty() && !IsOutputDeviceName(text) && !IsPrinterPortName(text);
  MakePrinterDevice(variable, text.empty() ? nullptr : &text, isFile);
}

bool ResolvePrinterText(std::u16string_view text, std::u16string* driver, std::u16string* device) {
  return ParsePrinterDriverText(text, *driver, 259, *device, 259);
}

std::u16string FirstPort(const std::u16string& printer) {
  std::vector<std::u16string> ports;
  // front() is valid here because GetPrinterPorts answers true only for a non-empty list.
  return GetPrinterPorts(printer, ports) ? ports.front() : std::u16string();
}

std::u16string DriverOf(const std::u16string& printer) {
  std::u16string driver;
  return GetPrinterDriverName(printer, driver) ? driver : std::u16string();
}

// _PDRIVER: the system printer selects the printer the text names, and its
// publication ("driver,device") is the variable's text.
bool SelectPrinterForDriverText(std::u16string_view text, std::u16string* published) {
  return CPellanPrinter::System().SelectPrinterByDriverText(text, published);
}

}  // namespace

void LinkSystemPrinter() {
  SystemPrinterLinks links;
  links.switchDevice = SwitchPrinterDevice;
  links.resolve = ResolvePrinterText;
  links.firstPort = FirstPort;
  links.driverOf = DriverOf;
  SetSystemPrinterLinks(links);
  // The lookup for _PDRIVER has its own hook, apart from the links above.
  SetPrinterDriverLookup(SelectPrinterForDriverText);
}

}  // namespace vorn
