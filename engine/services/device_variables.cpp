/*
 * Every variable enters itself in one list when it is constructed and leaves it when it is
 * destroyed; a change of an owned device walks that list to reach the variables sharing it.
 * Devices come from the registered creation functions, which are handed the variable to fill.
 * Closing takes the device out of its variable first and then closes it, so no variable in the
 * list still points at a device being closed. Row and column queries and sharing go through
 * EnsurePrintDriver, which may open the default printer on the way.
 */
#include "engine/services/device_variables.h"

#include <algorithm>
#include <vector>

#include "engine/interp/errors.h"

namespace vorn {

namespace {

// Built on first use, because the constructors of the global deviceVariables already need the list
// during static initialization; being complete before they are, it is also destroyed after them.
std::vector<DeviceVariable*>& AllVariables() {
  static std::vector<DeviceVariable*> all;
  return all;
}

PrintDriverCreation& Creation() {
  static PrintDriverCreation creation;
  return creation;
}

DefaultPrinterOpener& Opener() {
  static DefaultPrinterOpener opener = nullptr;
  return opener;
}

// For a variable that only shares, Release answers null, so nothing is closed and the owner keeps
// its device.
int Close(DeviceVariable& variable, int quiet) {
  std::unique_ptr<IPrintDriver> device = variable.Release();
  if (device) device->Close(quiet);
  return 1;
}

}  // namespace

DeviceVariable::DeviceVariable() { AllVariables().push_back(this); }

DeviceVariable::~DeviceVariable() {
  Release();
  auto& all = AllVariables();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void DeviceVariable::RepointSharers(IPrintDriver* from, IPrintDriver* to) {
  // Empty variables have a null shared_, so without this test the first Own of an empty variable
  // would make each of them share the new device.
  if (!from) return;
  for (DeviceVariable* other : AllVariables())
    if (other != this && other->shared_ == from) other->shared_ = to;
}

void DeviceVariable::Own(std::unique_ptr<IPrintDriver> device) {
  // The old device stays alive in this local until the sharers have been moved to the new one; it
  // is destroyed on return.
  std::unique_ptr<IPrintDriver> old = std::move(owned_);
  shared_ = nullptr;
  owned_ = std::move(device);
  RepointSharers(old.get(), owned_.get());
}

void DeviceVariable::Share(IPrintDriver* device) {
  owned_.reset();
  shared_ = device;
}

std::unique_ptr<IPrintDriver> DeviceVariable::Release() {
  shared_ = nullptr;
  std::unique_ptr<IPrintDriver> device = std::move(owned_);
  RepointSharers(device.get(), nullptr);
  return device;
}

OutputDeviceVariables deviceVariables;

void RegisterPrintDriverCreation(const PrintDriverCreation& creation) { Creation() = creation; }

void MakeFileDevice(DeviceVariable& variable, std::u16string_view name, bool append) {
  if (!Creation().file) RaiseErrorArg(198, u"MakeFileDevice");
  Creation().file(variable, name, append);
}

void MakePrinterDevice(DeviceVariable& variable, const std::u16string* deviceText, bool isFile) {
  if (!Creation().printer) RaiseErrorArg(198, u"MakePrinterDevice");
  Creation().printer(variable, deviceText, isFile);
}

void MakeNetworkPrinterDevice(DeviceVariable& variable, const std::u16string& path, const std::u16string& port) {
  if (!Creation().networkPrinter) RaiseErrorArg(198, u"MakeNetworkPrinterDevice");
  Creation().networkPrinter(variable, path, port);
}

void MakeNullDevice(DeviceVariable& variable) {
  if (!Creation().null) RaiseErrorArg(198, u"MakeNullDevice");
  Creation().null(variable);
}

void SetDefaultPrinterOpener(DefaultPrinterOpener opener) { Opener() = opener; }

bool EnsurePrintDriver(DeviceVariable& variable) {
  if (variable) return true;
  // The address is compared, so only the program's own PrinterDevice is filled here. The opener
  // may be unregistered or leave the variable empty, hence the second test.
  if (&variable == &DeviceVariables().PrinterDevice && Opener()) Opener()();
  if (!variable) RaiseError(266);
  return true;
}

void CopyPrintDriverRef(DeviceVariable& destination, DeviceVariable& source) {
  EnsurePrintDriver(source);
  // The raw device pointer is copied, so a source that itself shares works too: RepointSharers
  // matches by device, and the destination follows the real owner.
  destination.Share(source.get());
}

int ClosePrintDriver(DeviceVariable& variable) { return Close(variable, 0); }

int ClosePrintDriverQuietly(DeviceVariable& variable) { return Close(variable, 1); }

void EndPrintDriverDoc(DeviceVariable& variable) {
  if (!variable) return;
  if (Creation().printsToFile && Creation().printsToFile(*variable)) return;
  variable->EndDoc();
}

std::u16string PrinterOutputFile() {
  DeviceVariable& printer = DeviceVariables().PrinterDevice;
  // The tests run in this order so that the device is dereferenced only when there is one and the
  // test function only called when registered.
  if (!printer || !Creation().printsToFile || !Creation().printsToFile(*printer)) return {};
  constexpr int kMaxPrinterOutputName = 1024;
  char16_t name[kMaxPrinterOutputName];
  return printer->GetName(name, kMaxPrinterOutputName) ? std::u16string(name) : std::u16string();
}

void ClosePrinterDevicesAtEnd() {
  OutputDeviceVariables& v = DeviceVariables();
  ClosePrintDriverQuietly(v.ToPrinterDevice);
  ClosePrintDriverQuietly(v.ToFileDevice);
  ClosePrintDriverQuietly(v.SayDevice);
  ClosePrintDriverQuietly(v.PrinterDevice);
}

// The variable must already hold a device: unlike the row and column, the kind is asked without
// EnsurePrintDriver.
int GetPrintDriverKind(DeviceVariable& variable) { return variable->GetKind(); }

double GetPrintDriverRow(DeviceVariable& variable) {
  EnsurePrintDriver(variable);
  return variable ? variable->GetRow() : 0.0;
}

double GetPrintDriverColumn(DeviceVariable& variable) {
  EnsurePrintDriver(variable);
  return variable ? variable->GetColumn() : 0.0;
}

std::u16string GetPrintDriverName(DeviceVariable& variable) { return variable ? variable->Name() : std::u16string(); }

}  // namespace vorn
