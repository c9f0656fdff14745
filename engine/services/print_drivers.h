// The print registry: the host knows one printer ("PDF", driver "PDFDRV",
// port "FILE:"); PRN, LPT1 to LPT3 and COM1 to COM4 are device names that
// print into a spool file of the default printer, made in the spool folder.
// Called by the output-file and print-job commands, the printing functions
// and the output library's printer device.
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

// The spool file of the default printer's devices is made here (tests point
// it at their folder); empty: the folder for temporary files.
void SetSpoolFolder(const std::string& hostFolder);
// The host folder spool files go to.
std::string SpoolFolderPath();

}  // namespace vorn
