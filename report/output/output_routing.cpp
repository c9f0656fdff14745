#include "report/output/output_routing.h"

namespace vorn {

namespace {

enum class ToFilePlace { kAfterPrinters, kFirst, kNotVisited };

// operation                        place of ToFileDevice
constexpr ToFilePlace kToFilePlaces[] = {
    ToFilePlace::kAfterPrinters,  // kText
    ToFilePlace::kAfterPrinters,  // kItem
    ToFilePlace::kAfterPrinters,  // kSpacingLines
    ToFilePlace::kFirst,          // kNewLine
    ToFilePlace::kFirst,          // kCarriageReturn
    ToFilePlace::kFirst,          // kSetColumn
    ToFilePlace::kNotVisited,     // kNextPage
};

bool IsPrinterVariable(const DeviceVariable* variable) {
  OutputDeviceVariables& v = DeviceVariables();
  return variable == &v.ToPrinterDevice || variable == &v.PrinterDevice;
}

}  // namespace

OutputSwitches& CurrentOutputSwitches() {
  static OutputSwitches switches;
  return switches;
}

std::vector<DeviceVariable*> ActiveDevices(RoutingOperation operation, uint32_t flags) {
  OutputDeviceVariables& v = DeviceVariables();
  const OutputSwitches& on = CurrentOutputSwitches();
  std::vector<DeviceVariable*> devices;
  if (on.suppressed) {
    devices.push_back(&v.NullDevice);
    return devices;
  }
  const ToFilePlace toFile = kToFilePlaces[static_cast<int>(operation)];
  if (operation == RoutingOperation::kNextPage) flags = 0;
  if (!(flags & kOutputNoPrinters)) {
    if (toFile == ToFilePlace::kFirst && v.ToFileDevice) devices.push_back(&v.ToFileDevice);
    // TO PRINTER on the printer's own device while SET PRINTER is on would
    // print everything twice.
    if (v.ToPrinterDevice && !(on.printer && v.ToPrinterDevice.get() == v.PrinterDevice.get()))
      devices.push_back(&v.ToPrinterDevice);
    if (on.printer && v.PrinterDevice) devices.push_back(&v.PrinterDevice);
    if (toFile == ToFilePlace::kAfterPrinters && v.ToFileDevice) devices.push_back(&v.ToFileDevice);
  }
  if (!(flags & kOutputNoAlternate) && on.alternate && v.AlternateDevice) devices.push_back(&v.AlternateDevice);
  devices.push_back(on.console || (flags & kOutputToScreen) ? &v.ScreenDevice : &v.NullDevice);
  return devices;
}

int WriteTextToDriver(IPrintDriver& device, const char16_t* text, int count, uint32_t flags,
                      const OutputAttributes& attributes) {
  int start = 0;
  for (int i = 0; i < count; ++i) {
    const char16_t c = text[i];
    if (c != u'\r' && c != u'\n' && c != u'\f') continue;
    if (i > start) device.PutText(text + start, i - start, flags, &attributes);
    start = i + 1;
    const int answer = c == u'\n' ? device.LineFeed() : c == u'\f' ? device.EjectPage() : device.CarriageReturn();
    if (answer == 0) return 0;
  }
  return device.PutText(text + start, count - start, flags, &attributes);
}

double OutputTextAttr(const char16_t* text, uint32_t flags, int count, const OutputAttributes& attributes) {
  const uint32_t deviceFlags = flags & ~kOutputNewLine;
  double column = 0;
  bool taken = false;
  for (DeviceVariable* variable : ActiveDevices(RoutingOperation::kText, flags)) {
    if (!*variable) continue;
    WriteTextToDriver(**variable, text, count, deviceFlags, attributes);
    if (IsPrinterVariable(variable)) {
      column = (*variable)->GetColumn();
      taken = true;
    } else if (!taken) {
      column = (*variable)->GetColumn();
    }
  }
  return column;
}

double OutputTextN(const char16_t* text, int count, uint32_t flags) {
  return OutputTextAttr(text, flags, count, OutputAttributes{});
}

double OutputText(std::u16string_view text, uint32_t flags) {
  return OutputTextN(text.data(), static_cast<int>(text.size()), flags);
}

double OutputTextInCurrentColor(std::u16string_view text, uint32_t flags) {
  OutputAttributes attributes;
  attributes.colourPair = kBlackOnWhite;
  return OutputTextAttr(text.data(), flags, static_cast<int>(text.size()), attributes);
}

}  // namespace vorn
