/*
 * Answers printer questions from one fixed entry, matching names without regard to case.
 */
#include "engine/services/print_drivers.h"

#include <cwctype>


namespace vorn {

namespace {

bool EqualsNoCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::towupper(a[i]) != std::towupper(b[i])) return false;
  return true;
}

}  // namespace

const RegisteredPrinter& DefaultPrinter() {
  static const RegisteredPrinter printer{u"PDF", u"PDFDRV", u"FILE:"};
  return printer;
}

bool IsPrinterPort(std::u16string_view name) {
  const std::u16string_view port = DefaultPrinter().port;
  // The second test drops the port's last character, so "FILE:" also matches as "FILE".
  return EqualsNoCase(name, port) || EqualsNoCase(name, port.substr(0, port.size() - 1));
}

bool FindPrinterByDriver(std::u16string_view driver, RegisteredPrinter* printer) {
  const RegisteredPrinter& p = DefaultPrinter();
  if (!EqualsNoCase(driver, p.driver) && !EqualsNoCase(driver, p.name)) return false;
  // A null printer makes this a plain existence test; without a match the caller's record stays
  // untouched.
  if (printer) *printer = p;
  return true;
}

}  // namespace vorn
