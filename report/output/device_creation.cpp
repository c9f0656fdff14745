#include "report/output/device_creation.h"

#include <new>
#include <string>

#include "engine/interp/errors.h"
#include "report/output/console_print_driver.h"
#include "report/output/file_print_driver.h"
#include "report/output/null_print_driver.h"

namespace vorn {

namespace {

template <typename Device>
std::unique_ptr<Device> Allocate() {
  std::unique_ptr<Device> device(new (std::nothrow) Device());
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

void InitOutputDrivers() {
  OutputDeviceVariables& devices = DeviceVariables();
  if (!devices.ScreenDevice) CreateConsoleDriver(devices.ScreenDevice);
  if (!devices.NullDevice) CreateNullDriver(devices.NullDevice);
}

int PrinterPageHook() { return 0; }

}  // namespace vorn
