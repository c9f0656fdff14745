// Value coding: engine dates, times and timestamps and their Julian day
// numbers; the byte-comparable key forms of integers, doubles and
// timestamps; the 34-byte BCD values of logical type 8. Used by field access,
// key building and the data layer's conversions.
#pragma once
#include <cstdint>
#include "vxe/types.h"

namespace vorn::vxe {

// Julian day number of engine day 1 (1 January of year 1).
constexpr int32_t kJulianDayOfEngineDay1 = 1721426;

Result DateEncode(uint16_t month, uint16_t day, int16_t year, EngineDate& date);
// The day number of a date already known to be valid (no checks, no error chain).
int32_t EngineDayOf(int year, unsigned month, unsigned day);
Result DateDecode(EngineDate date, uint16_t& month, uint16_t& day, int16_t& year);
// Time: milliseconds since midnight; `ms` counts seconds and milliseconds (0..59999).
Result TimeEncode(uint16_t hour, uint16_t minute, uint16_t ms, uint32_t& time);
Result TimeDecode(uint32_t time, uint16_t& hour, uint16_t& minute, uint16_t& ms);
Result TimeStampEncode(EngineDate date, uint32_t time, EngineTimeStamp& stamp);
Result TimeStampDecode(EngineTimeStamp stamp, EngineDate& date, uint32_t& time);
inline int32_t JulianDayOf(EngineDate date) { return date.days - 1 + kJulianDayOfEngineDay1; }
inline EngineDate DateOfJulianDay(int32_t julianDay) { return EngineDate{julianDay + 1 - kJulianDayOfEngineDay1}; }

// Byte-comparable forms (keys and level-7 fields); a null source gives zeros.
// 4-byte integer: big-endian with the sign bit flipped.
void ReverseBytes4(const int32_t* source, uint8_t out[4]);
int32_t FromReversedBytes4(const uint8_t in[4]);
// 8-byte double: big-endian; top bit set for values >= 0, every byte inverted for negatives.
void ComparableDouble(const double* source, uint8_t out[8]);
double FromComparableDouble(const uint8_t in[8]);
// 8-byte timestamp: its bytes reversed.
void ReverseTimeStamp(const EngineTimeStamp* source, uint8_t out[8]);

// 34-byte BCD (logical type 8): precision in digits, sign (bit 7) and places
// (bits 0-5), then 64 digit nibbles, the first in the high nibble of byte 2.
struct Bcd {
  uint8_t precision = 0;
  uint8_t signAndPlaces = 0;
  uint8_t digits[32] = {};
};
// kValueTooBig when the integer part needs more than precision - decimals digits.
Result BcdFromDouble(double value, uint16_t precision, uint16_t decimals, Bcd& bcd);
Result BcdToDouble(const Bcd& bcd, double& value);

// The date of today in the local time zone; tests may fix it.
EngineDate Today();
void SetTodayForTests(int16_t year, uint16_t month, uint16_t day);  // year 0 restores the clock

}  // namespace vorn::vxe
