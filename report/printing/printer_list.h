// Which printers, drivers and ports exist, and which printer a text means.
// The queries read the spooler (printer and driver records), the registry
// value "Default" and the profile sections "devices" and "windows"; each
// makes its own CPrintRegistry, which frees every spooler answer it fetched.
// Failures answer "none" (false); nothing here raises. Two program-wide
// caches, the upper-cased port names and printer names, are filled on first
// use and refilled by RebuildPortCache and RebuildPrinterList when the host
// announces a change of its settings. A driver here is a driver module name:
// the file name of the driver's file without folder and extension.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "host/os/win_types.h"

namespace vorn {

// The spooler answers of one query, freed together when it ends.
class CPrintRegistry {
 public:
  CPrintRegistry() = default;
  ~CPrintRegistry();
  CPrintRegistry(const CPrintRegistry&) = delete;
  CPrintRegistry& operator=(const CPrintRegistry&) = delete;
  // A zero-filled block of `bytes`, freed with the registry.
  void* Allocate(size_t bytes);
  // Printer records (flags local and shared) and driver records at level 2:
  // a pointer into a block of this registry and their count (0: none).
  const void* EnumPrinters(DWORD level, DWORD* count);
  const void* EnumDrivers(DWORD* count);

 private:
  std::vector<HGLOBAL> blocks_;
};

bool GetDefaultPrinterName(std::u16string& name);
bool GetPrinterDriverName(std::u16string_view printer, std::u16string& driver);
bool GetPrinterPorts(std::u16string_view printer, std::vector<std::u16string>& ports);
// Resolves a driver and device (either may be a printer's name) into a
// driver module name and a device; sizes cut the texts (characters kept).
bool ResolveDriverDevice(std::u16string& driver, std::u16string& device, size_t size = 259);
// A _PDRIVER text "driver,device" (or "driver device").
bool ParsePrinterDriverText(std::u16string_view text, std::u16string& driver, size_t driverSize,
                            std::u16string& device, size_t deviceSize);
bool FindPrinterByPort(std::u16string_view port, std::u16string& driver, std::u16string& printer);
// Fills printer and driver even when no port is found.
bool GetDefaultPrinter(std::u16string& printer, std::u16string& driver, std::u16string& port);
bool IsPrinterPortName(std::u16string_view name);
// Every name may be a printer: the spooler decides when it is opened.
inline int PrinterExists(std::u16string_view) { return 1; }
void RebuildPortCache();
void RebuildPrinterList();
// Both, for the application when the host announces a settings change.
inline void PrinterSettingsChanged() {
  RebuildPortCache();
  RebuildPrinterList();
}
// The printer name cache, in the spooler's order (filled on first use).
const std::vector<std::u16string>& PrinterNames();

// The module name of a driver path ("C:\drivers\PDFDRV.DLL" -> "PDFDRV").
std::u16string DriverModuleName(std::u16string_view path);

}  // namespace vorn
