// The checked-in tables of the single-byte language drivers: each code page's
// byte-to-wide map, and for each driver the class bits, case partners, soundex
// digit and collation weights of every byte. The language-driver library reads
// them; make_tables.py wrote them once.
#pragma once
#include <cstdint>

namespace vorn {

// Class bits of a driver byte; the library's class numbers are masks of them
// (1036 letter, 4 lower case, 8 upper case, 1038 letter or digit).
enum : uint16_t {
  kLdClassDigit = 2,
  kLdClassLower = 4,
  kLdClassUpper = 8,
  kLdClassCaseless = 1024,  // a letter without case
};

struct DriverCharRow {
  uint16_t classes;
  uint8_t upper;      // the byte of its upper-case partner (itself when none)
  uint8_t lower;
  uint8_t soundex;    // 0 to 6
  uint16_t primary;   // collation: base letter, digit or symbol
  uint16_t secondary; // accent
  uint8_t tertiary;   // case (1 upper)
};

extern const char16_t kCodePage1252ToWide[256];
extern const char16_t kCodePage437ToWide[256];
extern const char16_t kCodePage850ToWide[256];

extern const DriverCharRow kDriverTableWinUs[256];
extern const DriverCharRow kDriverTable850Us[256];
extern const DriverCharRow kDriverTableAscii437[256];

}  // namespace vorn
