// Language drivers of tables: the narrow character set of each driver (its
// code page, the DBF header's language byte), conversion to and from UTF-16,
// and the collation that orders index keys. The drivers, their conversions
// and their collation are those of the host's language-driver library; the
// language byte is this engine's own DBF fact. Used by cursors, table
// creation and the data layer's text conversions.
#pragma once
#include <array>
#include <cstdint>
#include <cstring>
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
  // The primary weight of each byte and its rank among the driver's
  // distinct primary weights, read from the library's one-byte sort keys;
  // only when `weighted` (a single-byte driver with sort keys). They let a
  // comparison stop at the first differing byte whose primaries differ.
  bool weighted = false;
  std::array<uint16_t, 256> primary{};
  std::array<uint8_t, 256> primaryRank{};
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
// Narrow text of one code page as the same characters in another.
std::string TransliterateText(const std::string& text, uint16_t fromCodePage, uint16_t toCodePage);
// The first driver of a code page; null when no driver has it.
const LanguageDriverDesc* DriverOfCodePage(uint16_t codePage);
// The driver of a DBF language byte; unknown bytes give the default driver.
const LanguageDriverDesc& DriverOfLanguageByte(uint8_t languageByte, const std::string& defaultDriver);
// The index of the first byte where two texts of n bytes differ (n: none).
// FirstDifferenceInline is the same, always inline (the steps of a key search).
[[gnu::always_inline]] inline size_t FirstDifferenceInline(const char* a, const char* b, size_t n) {
  size_t i = 0;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  if (n >= 8) {
    uint64_t x, y;
    for (; i + 8 <= n; i += 8) {
      std::memcpy(&x, a + i, 8);
      std::memcpy(&y, b + i, 8);
      if (x != y) return i + static_cast<size_t>(__builtin_ctzll(x ^ y)) / 8;
    }
    if (i == n) return n;
    // The last eight bytes, overlapping bytes already found equal.
    std::memcpy(&x, a + n - 8, 8);
    std::memcpy(&y, b + n - 8, 8);
    return x == y ? n : n - 8 + static_cast<size_t>(__builtin_ctzll(x ^ y)) / 8;
  }
#endif
  while (i < n && a[i] == b[i]) ++i;
  return i;
}
inline size_t FirstDifference(const char* a, const char* b, size_t n) { return FirstDifferenceInline(a, b, n); }

// CompareNative past its shortcut: the library's collation (bytes without a locale).
int CompareNativeRest(const LanguageDriverDesc& driver, const char* a, size_t aLength, const char* b,
                      size_t bLength);
// The collation of a driver, the order index keys are stored in: <0, 0, >0.
// Texts of one length that first differ in a byte of another primary weight
// are ordered by that byte alone, without the library: bytes both share weigh
// the same at every level of the sort key, so the texts order as what
// follows them does.
inline int CompareNative(const LanguageDriverDesc& driver, const char* a, size_t aLength, const char* b,
                         size_t bLength) {
  if (driver.weighted && aLength == bLength) {
    const size_t i = FirstDifference(a, b, aLength);
    if (i == aLength) return 0;
    const uint16_t pa = driver.primary[static_cast<uint8_t>(a[i])], pb = driver.primary[static_cast<uint8_t>(b[i])];
    if (pa != pb) return pa < pb ? -1 : 1;
    return CompareNativeRest(driver, a + i, aLength - i, b + i, bLength - i);
  }
  return CompareNativeRest(driver, a, aLength, b, bLength);
}
// Bytes whose memcmp orders texts of one length as CompareNative does
// (`out` holds 6 x length bytes); answers their count.
size_t NativeSortKey(const LanguageDriverDesc& driver, const char* text, size_t length, uint8_t* out);

}  // namespace vorn::vxe
