// The 80-bit extended reals of memory-variable files, converted to and from
// double explicitly (never through long double, whose size differs between
// machines). Layout, little-endian, 10 bytes:
//   offset 0, 8 bytes: the significand, its integer bit (bit 63) explicit
//   offset 8, 2 bytes: bit 15 the sign, bits 0-14 the exponent biased by 16383
// Zero is all zero bits; infinities and NaNs have the exponent 0x7FFF.
#pragma once
#include <cstdint>

namespace vorn {

void DoubleToExtended(double value, uint8_t out[10]);
double ExtendedToDouble(const uint8_t in[10]);

}  // namespace vorn
