// Language drivers of tables: the narrow character set of each driver (its
// code page, the DBF header's language byte), conversion to and from UTF-16,
// and the collation that orders index keys. The drivers, their conversions
// and their collation are those of the host's language-driver library; the
// language byte is this engine's own DBF fact. Used by cursors, table
// creation and the data layer's text conversions.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "host/langdriver/langdriver.h"
#include "vxe/types.h"

namespace vorn::vxe {

struct LanguageDriverDesc {
  std::string name;         // "TZWINUS0"
  std::string description;
  uint16_t codePage = 0;
  uint8_t dbfLanguageByte = 0;  // header byte 29 of DBF tables
  bool singleByte = true;
  TXHLOCALE locale = 0;     // the library's locale; 0: keys in byte order
};

Result OpenLanguageDriver(const std::string& name, LanguageDriverHandle& handle, LanguageDriverDesc& desc);
Result CloseLanguageDriver(LanguageDriverHandle handle);
// Conversion through the driver's code page; kNotRepresentable when a
// character has no form in the other set.
Result NativeToWide(LanguageDriverHandle handle, const std::string& native, std::u16string& wide);
Result WideToNative(LanguageDriverHandle handle, const std::u16string& wide, std::string& native);

// --- for engine units ---
const std::vector<LanguageDriverDesc>& LanguageDrivers();
// Null when the name (case ignored) is no driver.
const LanguageDriverDesc* FindLanguageDriver(const std::string& name);
// The driver of a DBF language byte; unknown bytes give the default driver.
const LanguageDriverDesc& DriverOfLanguageByte(uint8_t languageByte, const std::string& defaultDriver);
// The collation of a driver, the order index keys are stored in: <0, 0, >0.
int CompareNative(const LanguageDriverDesc& driver, const char* a, size_t aLength, const char* b, size_t bLength);
// Bytes whose memcmp orders texts of one length as CompareNative does
// (`out` holds 6 x length bytes); answers their count.
size_t NativeSortKey(const LanguageDriverDesc& driver, const char* text, size_t length, uint8_t* out);

}  // namespace vorn::vxe
