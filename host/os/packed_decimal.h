// Packed decimal key numbers: the 12-byte numeric keys of DBF indexes and the
// conversions that build and read them. Every conversion goes through
// decimal text, so a key has exactly the digits of its number's text form.
// Used by key building, relation keys, the index-key callbacks and the
// numbers of memory-variable files.
//
// Layout (12 bytes):
//   offset 0, 2 bytes: little-endian word; bits 0-9 decimal exponent + 308,
//                      bits 10-14 digit count (0..20), bit 15 sign (1 negative)
//   offset 2, 10 bytes: up to 20 digits, two per byte, the first in the high
//                      nibble of byte 2; unused nibbles 0
// The value is 0.d1 d2 ... dn x 10^exponent. Zero is 34 01 and ten zero bytes.
// A biased exponent of 0 or above 616 is out of range.
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace vorn {

using PackedDecimal = std::array<uint8_t, 12>;

PackedDecimal& ParseDecimalToBcd(const char* text, PackedDecimal& out);
// The number as text in `width` characters with `decimals` places,
// right-aligned, all "*" when it does not fit; width 0 gives the plain form
// (".123E-2", "100", "-1.5"). Out-of-range exponents give 13 asterisks.
std::u16string FormatBcd(const PackedDecimal& bcd, int width, int decimals);
double BcdToDouble(const PackedDecimal& bcd);
int32_t BcdToLong(const PackedDecimal& bcd);
PackedDecimal& LongToBcd(int32_t value, PackedDecimal& out);
PackedDecimal& NumberToBcd(double value, PackedDecimal& out);

}  // namespace vorn
