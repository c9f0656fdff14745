// The engine's own view of the default printer ("PDF", driver "PDFDRV",
// port "FILE:"), for the output-file commands when no printer layer is
// there to ask: the _PDRIVER text at start, the port the device-name test
// knows, the driver a _PDRIVER assignment accepts. The printer list of the
// output layer answers these once it is registered.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace vorn {

// The print registry.
struct RegisteredPrinter {
  std::u16string name, driver, port;
};
// The host's one printer.
const RegisteredPrinter& DefaultPrinter();
// Whether a name is a printer port the registry lists ("FILE:", also without
// its colon, compared without regard to case).
bool IsPrinterPort(std::u16string_view name);
// The printer whose driver (or name) is `driver`.
bool FindPrinterByDriver(std::u16string_view driver, RegisteredPrinter* printer);

}  // namespace vorn
