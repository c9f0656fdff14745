// Engine dates and times, comparable byte forms, 34-byte BCD.
#include "vxe/value_coding.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/os/clock.h"
#include "vxe/result_codes.h"

namespace vorn::vxe {
namespace {

// Days from 1 March of year 0 (proleptic Gregorian), the usual civil algorithm.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // January and February count as months 10 and 11 of the year before, which puts the leap day at
  // the very end of the shifted year.
  y -= m <= 2;
  // Subtracting 399 first makes the division round down for negative years, so year -1 falls in
  // era -1 and yoe stays within 0..399.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // The 153/5 slope yields the month starts without a table: March gives 0, April (153 + 2) / 5 =
  // 31, May (306 + 2) / 5 = 61.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe);
}
void CivilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d) {
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // The corrections take out leap days before dividing by 365. On the last day of an era, doe
  // 146096, the final term keeps the result at 399 instead of 400.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  y = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  y += m <= 2;
}
// Works out to 306, the distance from 1 March of year 0; EngineDayOf and DateDecode shift by it so
// that 1 January of year 1 is day 1.
const int64_t kDay1 = DaysFromCivil(1, 1, 1);

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int DaysInMonth(int y, int m) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Year 0 means no date is fixed and Today reads the clock.
int16_t fixedYear = 0;
uint16_t fixedMonth = 0, fixedDay = 0;

// Being a double, it makes the product in TimeStampEncode floating point; in 32-bit integers it
// would overflow after a few weeks of days.
constexpr double kMsPerDay = 86400000.0;

}  // namespace

Result DateEncode(uint16_t month, uint16_t day, int16_t year, EngineDate& date) {
  // The month range is tested before DaysInMonth, which indexes its table with month - 1. On
  // failure date keeps its old value.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) {
    return Fail(kInvalidParameter);
  }
  date.days = EngineDayOf(year, month, day);
  return kOk;
}

int32_t EngineDayOf(int year, unsigned month, unsigned day) {
  return static_cast<int32_t>(DaysFromCivil(year, month, day) - kDay1 + 1);
}

Result DateDecode(EngineDate date, uint16_t& month, uint16_t& day, int16_t& year) {
  if (date.days < 1 || date.days > 3652059) return Fail(kInvalidParameter);  // 31 Dec 9999
  int64_t y;
  unsigned m, d;
  CivilFromDays(date.days - 1 + kDay1, y, m, d);
  year = static_cast<int16_t>(y);
  month = static_cast<uint16_t>(m);
  day = static_cast<uint16_t>(d);
  return kOk;
}

Result TimeEncode(uint16_t hour, uint16_t minute, uint16_t ms, uint32_t& time) {
  if (hour > 23 || minute > 59 || ms > 59999) return Fail(kInvalidParameter);
  // 13:45:30.250 arrives as 13, 45, 30250 and becomes 825 * 60000 + 30250 = 49530250.
  time = (hour * 60u + minute) * 60000u + ms;
  return kOk;
}

Result TimeDecode(uint32_t time, uint16_t& hour, uint16_t& minute, uint16_t& ms) {
  if (time >= 86400000u) return Fail(kInvalidParameter);
  hour = static_cast<uint16_t>(time / 3600000u);
  minute = static_cast<uint16_t>(time / 60000u % 60u);
  ms = static_cast<uint16_t>(time % 60000u);
  return kOk;
}

Result TimeStampEncode(EngineDate date, uint32_t time, EngineTimeStamp& stamp) {
  if (time >= 86400000u) return Fail(kInvalidParameter);
  // Midnight of engine day 1 is therefore 86400000, not 0. The date itself is not range-checked
  // here.
  stamp.ms = date.days * kMsPerDay + time;
  return kOk;
}

Result TimeStampDecode(EngineTimeStamp stamp, EngineDate& date, uint32_t& time) {
  // The upper bound keeps the day count near 4.6 million, well inside int32_t; DateDecode applies
  // its own, tighter limit.
  if (!std::isfinite(stamp.ms) || stamp.ms < 0 || stamp.ms > 4.0e14) return Fail(kInvalidParameter);
  const double days = std::floor(stamp.ms / kMsPerDay);
  date.days = static_cast<int32_t>(days);
  time = static_cast<uint32_t>(stamp.ms - days * kMsPerDay);
  return kOk;
}

void ReverseBytes4(const int32_t* source, uint8_t out[4]) {
  if (!source) {
    std::memset(out, 0, 4);
    return;
  }
  // Flipping the sign bit moves negatives below positives in byte order: -1 becomes 7F FF FF FF, 0
  // becomes 80 00 00 00.
  const uint32_t v = static_cast<uint32_t>(*source) ^ 0x80000000u;
  for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(v >> (24 - 8 * i));
}

int32_t FromReversedBytes4(const uint8_t in[4]) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v = (v << 8) | in[i];
  return static_cast<int32_t>(v ^ 0x80000000u);
}

void ComparableDouble(const double* source, uint8_t out[8]) {
  if (!source) {
    std::memset(out, 0, 8);
    return;
  }
  uint64_t bits;
  std::memcpy(&bits, source, 8);
  if (*source >= 0) {
    bits |= 0x8000000000000000ull;
    if (*source == 0) bits = 0x8000000000000000ull;  // -0 sorts as 0
  } else {
    // A larger magnitude must sort lower among negatives, so all bits are inverted: -2.0 starts 3F
    // FF and -1.0 starts 40 0F, both below 1.0 at BF F0.
    bits = ~bits;
  }
  for (int i = 0; i < 8; ++i) out[i] = static_cast<uint8_t>(bits >> (56 - 8 * i));
}

double FromComparableDouble(const uint8_t in[8]) {
  uint64_t bits = 0;
  for (int i = 0; i < 8; ++i) bits = (bits << 8) | in[i];
  // The top bit tells which transform was applied: set means a value >= 0, clear means an inverted
  // negative.
  if (bits & 0x8000000000000000ull) {
    bits &= ~0x8000000000000000ull;
  } else {
    bits = ~bits;
  }
  double value;
  std::memcpy(&value, &bits, 8);
  return value;
}

void ReverseTimeStamp(const EngineTimeStamp* source, uint8_t out[8]) {
  if (!source) {
    std::memset(out, 0, 8);
    return;
  }
  uint8_t bytes[8];
  std::memcpy(bytes, &source->ms, 8);
  // On a little-endian host this gives big-endian order, which sorts correctly for non-negative
  // stamps; unlike ComparableDouble, the sign is not transformed.
  for (int i = 0; i < 8; ++i) out[i] = bytes[7 - i];
}

Result BcdFromDouble(double value, uint16_t precision, uint16_t decimals, Bcd& bcd) {
  if (precision < 1 || precision > 64 || decimals > precision || decimals > 63 || !std::isfinite(value)) {
    return Fail(kInvalidParameter);
  }
  // Fits the longest case: 309 integer digits, the point, 63 decimals and the terminator.
  char text[400];
  // Rounding happens here, before the room check, so 9.996 with precision 3 and 2 decimals prints
  // as 10.00 and is refused as too big.
  std::snprintf(text, sizeof text, "%.*f", static_cast<int>(decimals), std::fabs(value));
  const char* point = std::strchr(text, '.');
  const size_t intDigits = point ? static_cast<size_t>(point - text) : std::strlen(text);
  const size_t room = static_cast<size_t>(precision - decimals);
  // "0" before the point needs no room.
  const bool zeroInt = intDigits == 1 && text[0] == '0';
  if (!zeroInt && intDigits > room) return Fail(kValueTooBig);
  bcd = Bcd{};
  bcd.precision = static_cast<uint8_t>(precision);
  bcd.signAndPlaces = static_cast<uint8_t>(decimals | (value < 0 ? 0x80 : 0));
  // Digits right-aligned in the integer room, then the decimals.
  std::string digits(room - (zeroInt ? 0 : intDigits), '0');
  if (!zeroInt) digits.append(text, intDigits);
  if (point) digits.append(point + 1);
  for (size_t i = 0; i < digits.size(); ++i) {
    const uint8_t nibble = static_cast<uint8_t>(digits[i] - '0');
    bcd.digits[i / 2] |= (i % 2 == 0) ? static_cast<uint8_t>(nibble << 4) : nibble;
  }
  return kOk;
}

Result BcdToDouble(const Bcd& bcd, double& value) {
  const int places = bcd.signAndPlaces & 0x3F;
  if (bcd.precision < 1 || bcd.precision > 64 || places > bcd.precision) return Fail(kInvalidParameter);
  std::string text;
  for (int i = 0; i < bcd.precision; ++i) {
    // With places equal to precision the text starts with the point, which strtod accepts; with no
    // places none is inserted.
    if (i == bcd.precision - places) text += '.';
    const uint8_t nibble = (i % 2 == 0) ? (bcd.digits[i / 2] >> 4) : (bcd.digits[i / 2] & 0x0F);
    if (nibble > 9) return Fail(kInvalidParameter);
    text += static_cast<char>('0' + nibble);
  }
  value = std::strtod(text.c_str(), nullptr);
  if (bcd.signAndPlaces & 0x80) value = -value;
  return kOk;
}

EngineDate Today() {
  EngineDate date;
  if (fixedYear != 0) {
    DateEncode(fixedMonth, fixedDay, fixedYear, date);
    return date;
  }
  // The date comes from the host clock, which follows SET DATE TO and SET
  // TIME (they move the program's clock, never the machine's), so tables
  // stamp the date the program sees. It is worked out at most once a second.
  static uint64_t last = 0;
  static EngineDate cached;
  FILETIME now{};
  GetSystemTimeAsFileTime(&now);
  // FILETIME counts 100-nanosecond units, so this is whole seconds. It serves just to detect
  // change; the date comes from the local time below.
  const uint64_t second = ((uint64_t(now.dwHighDateTime) << 32) | now.dwLowDateTime) / 10000000u;
  // Testing for inequality rather than a later time also refreshes the cache when the clock is
  // moved back.
  if (second != last) {
    SYSTEMTIME local{};
    GetLocalTime(&local);
    DateEncode(local.wMonth, local.wDay, static_cast<int16_t>(local.wYear), cached);
    last = second;
  }
  date = cached;
  return date;
}

void SetTodayForTests(int16_t year, uint16_t month, uint16_t day) {
  fixedYear = year;
  fixedMonth = month;
  fixedDay = day;
}

}  // namespace vorn::vxe
