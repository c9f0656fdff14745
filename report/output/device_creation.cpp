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

void CreateFile(PrintDevice& variable, std::u16string_view name, bool append) {
  auto device = Allocate<CFilePrintDriver>();
  const std::u16string copy(name);
  device->SetDeviceName(copy.c_str());
  if (append)
    device->OpenAppend();
  else
    device->Open();
  variable = std::move(device);
}

}  // namespace

void CreateConsoleDriver(PrintDevice& variable) {
  auto device = Allocate<CConsolePrintDriver>();
  device->Open();
  variable = std::move(device);
}

void CreateNullDriver(PrintDevice& variable) {
  auto device = Allocate<CNullPrintDriver>();
  device->Open();
  variable = std::move(device);
}

void CreateFileDriver(PrintDevice& variable, std::u16string_view name) { CreateFile(variable, name, false); }

void CreateFileDriverAppend(PrintDevice& variable, std::u16string_view name) { CreateFile(variable, name, true); }

PrintDevice& ScreenDevice() {
  static PrintDevice device;
  return device;
}

PrintDevice& NullDevice() {
  static PrintDevice device;
  return device;
}

void InitOutputDrivers() {
  if (!ScreenDevice()) CreateConsoleDriver(ScreenDevice());
  if (!NullDevice()) CreateNullDriver(NullDevice());
}

int PrinterPageHook() { return 0; }

}  // namespace vorn
