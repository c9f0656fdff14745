#include "engine/services/print_drivers.h"

#include <cwctype>

#include "host/os/paths.h"
#include "platform/file_resolution.h"

namespace vorn {

namespace {

bool EqualsNoCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::towupper(a[i]) != std::towupper(b[i])) return false;
  return true;
}

std::string& SpoolFolder() {
  static std::string folder;
  return folder;
}

}  // namespace

std::string SpoolFolderPath() {
  if (!SpoolFolder().empty()) return SpoolFolder();
  std::string folder = ResolveWindowsPathForCreate(TemporaryFolderName());
  return folder.empty() ? std::string("/tmp") : folder;
}

const RegisteredPrinter& DefaultPrinter() {
  static const RegisteredPrinter printer{u"PDF", u"PDFDRV", u"FILE:"};
  return printer;
}

bool IsPrinterPort(std::u16string_view name) {
  const std::u16string_view port = DefaultPrinter().port;
  return EqualsNoCase(name, port) || EqualsNoCase(name, port.substr(0, port.size() - 1));
}

bool FindPrinterByDriver(std::u16string_view driver, RegisteredPrinter* printer) {
  const RegisteredPrinter& p = DefaultPrinter();
  if (!EqualsNoCase(driver, p.driver) && !EqualsNoCase(driver, p.name)) return false;
  if (printer) *printer = p;
  return true;
}

void SetSpoolFolder(const std::string& hostFolder) { SpoolFolder() = hostFolder; }

}  // namespace vorn
