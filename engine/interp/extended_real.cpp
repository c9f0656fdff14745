#include "engine/interp/extended_real.h"

#include <bit>
#include <cmath>
#include <limits>

namespace vorn {

void DoubleToExtended(double value, uint8_t out[10]) {
  const uint64_t bits = std::bit_cast<uint64_t>(value);
  const uint16_t sign = static_cast<uint16_t>((bits >> 63) << 15);
  const int exponent = static_cast<int>((bits >> 52) & 0x7FF);
  uint64_t fraction = bits & 0xFFFFFFFFFFFFFull;
  uint64_t significand = 0;
  int biased = 0;
  if (exponent == 0x7FF) {  // infinity or NaN
    biased = 0x7FFF;
    significand = (1ull << 63) | (fraction << 11);
  } else if (exponent != 0) {
    biased = exponent - 1023 + 16383;
    significand = (1ull << 63) | (fraction << 11);
  } else if (fraction != 0) {  // a subnormal double is a normal extended
    const int leading = std::countl_zero(fraction);
    biased = 63 - leading - 1074 + 16383;
    significand = fraction << leading;
  }
  for (int i = 0; i < 8; ++i) out[i] = static_cast<uint8_t>(significand >> (8 * i));
  const uint16_t top = static_cast<uint16_t>(sign | biased);
  out[8] = static_cast<uint8_t>(top);
  out[9] = static_cast<uint8_t>(top >> 8);
}

double ExtendedToDouble(const uint8_t in[10]) {
  uint64_t significand = 0;
  for (int i = 0; i < 8; ++i) significand |= static_cast<uint64_t>(in[i]) << (8 * i);
  const uint16_t top = static_cast<uint16_t>(in[8] | in[9] << 8);
  const bool negative = (top & 0x8000) != 0;
  const int biased = top & 0x7FFF;
  double value;
  if (biased == 0x7FFF) {
    value = (significand << 1) ? std::numeric_limits<double>::quiet_NaN() : std::numeric_limits<double>::infinity();
  } else {
    // The significand as a 64-bit integer times 2^(exponent - 63); ldexp
    // rounds once and gives zero or infinity out of range.
    value = std::ldexp(static_cast<double>(significand), biased - 16383 - 63);
  }
  return negative ? -value : value;
}

}  // namespace vorn
