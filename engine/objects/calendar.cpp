/*
 * Converts between calendar dates, running day numbers and times of day in milliseconds, and does
 * arithmetic on pairs of the two. Dates become numbers through a year base plus a day of the year,
 * and the way back estimates the year and corrects it. Results outside the range become
 * kBlankDate, which the pair functions treat as no date. DateParts is shared and overwritten by
 * several functions: DayNumberToYear has to run before DayOfYearToMonthDay, which reads the year
 * from it. The clock functions take their time from CurrentDateTime, which a test clock can
 * replace.
 */
#include "engine/objects/calendar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>

#include "engine/builtins/set_state.h"
#include "host/os/clock.h"
#include "host/os/files.h"

namespace vorn {

DatePartsRecord DateParts = {0, 0, 0};

namespace {

// Days before each month (index 0 = January), and the year's length last.
constexpr int32_t kDaysBefore[2][13] = {
    {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365},  // common year
    {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366},  // leap year
};

// From year 1 on the Gregorian rule applies. Before it, every fourth year is leap with no
// exception for centuries.
bool Leap64(int64_t y) {
  if (y >= 1) return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return (y - 3) % 4 == 0;  // -1, -5, -9, ... ; year 0 is not
}

// Day number of the day before 1 January (y >= 1), or for y <= 0 the number
// of days from the start of year y up to kDayBeforeYearOne.
int64_t YearBase64(int64_t y) {
  if (y >= 1) {
    const int64_t a = y - 1;
    return kDayBeforeYearOne + 365 * a + a / 4 - a / 100 + a / 400;
  }
  // With no year 0, year -1 gives 0 and year -2 gives 366, the length of leap year -1.
  const int64_t b = -y - 1;
  return 365 * b + (b + 3) / 4;
}

int64_t MonthStart64(int64_t y, int64_t month, int64_t day) {
  // The index may reach 12, the year's length, so months above 12 count from the end of the year,
  // while month 0 or less counts as January.
  const int64_t index = std::clamp<int64_t>(month - 1, 0, 12);
  return kDaysBefore[Leap64(y) ? 1 : 0][index] + day;
}

// Days of the years -1 .. -k (each k counts one year further back).
int64_t DaysOfYearsBefore(int64_t k) { return 365 * k + (k + 3) / 4; }

// The year and the day of the year of a day number, computed in closed form
// (the same answer as counting year by year from year 1, or back from it).
void YearAndDayOfYear(int32_t n, int32_t& year, int32_t& dayOfYear) {
  if (n > kDayBeforeYearOne) {
    const int64_t offset = static_cast<int64_t>(n) - kDayBeforeYearOne;
    // 400 years have 146097 days, so this estimate is at most slightly off and the loops put it
    // right. Offset 366 first gives year 1, the second loop moves it to year 2, and the day of the
    // year is 1.
    int64_t y = 1 + (offset - 1) * 400 / 146097;
    while (y > 1 && YearBase64(y) >= n) --y;
    while (YearBase64(y + 1) < n) ++y;
    year = static_cast<int32_t>(y);
    dayOfYear = static_cast<int32_t>(n - YearBase64(y));
    return;
  }
  // Before year 1 the days run backwards: kDayBeforeYearOne - 1 is 1 January
  // of year -1, and kDayBeforeYearOne itself is day 0 of year -1.
  const int64_t back = kDayBeforeYearOne - static_cast<int64_t>(n);
  // Four years have 1461 days here. For 367 days back the estimate is 1, but year -1 holds 366, so
  // k becomes 2 and the result is day 1 of year -2.
  int64_t k = std::max<int64_t>(1, back * 4 / 1461);
  while (k > 1 && back <= DaysOfYearsBefore(k - 1)) --k;
  while (back > DaysOfYearsBefore(k)) ++k;
  year = static_cast<int32_t>(-k);
  dayOfYear = static_cast<int32_t>(back - DaysOfYearsBefore(k - 1));
}

void MonthAndDay(int32_t year, int32_t dayOfYear, int32_t& month, int32_t& day) {
  // Day 60 lies past the 59 days before March in a common year and becomes 1 March. In a leap year
  // 60 days precede March, so it stays in February as the 29th.
  const int32_t* before = kDaysBefore[Leap64(year) ? 1 : 0];
  int32_t m = 1;
  while (m < 12 && before[m] < dayOfYear) ++m;
  month = m;
  day = dayOfYear - before[m - 1];
}

bool testClockOn = false;
int32_t testDay = 0;
int32_t testMs = 0;

int32_t ClampToDay(int64_t v) {
  // kBlankDate is also the upper limit, so no computed day can be mistaken for it or lie above it.
  if (v < std::numeric_limits<int32_t>::min() || v >= kBlankDate) return kBlankDate;
  return static_cast<int32_t>(v);
}

}  // namespace

bool IsLeapYear(int32_t year) { return Leap64(year); }

int32_t DaysInMonth(int32_t year, int32_t month) {
  if (month < 1 || month > 12) return 0;
  const int32_t* before = kDaysBefore[Leap64(year) ? 1 : 0];
  // The year's length at the end of the table serves December: 365 - 334 = 31.
  return before[month] - before[month - 1];
}

int32_t DayNumberOfYear(int32_t year) {
  const int64_t base = YearBase64(year);
  return static_cast<int32_t>(std::clamp<int64_t>(base, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

int32_t MonthStartTable(int32_t year, int32_t month, int32_t day) {
  return static_cast<int32_t>(MonthStart64(year, month, day));
}

int32_t DateToDayNumber(int32_t year, int32_t month, int32_t day, bool window, bool beforeYearOne) {
  int64_t y = year, m = month, d = day;
  bool fromMonthZero = false;
  if (m == 0) {  // December of the year before
    // With month 0 the range test in the other branch is skipped, so the all-zero date has to be
    // caught here.
    if (d == 0 && y == 0) return kBlankDate;
    --y;
    m = 12;
    fromMonthZero = true;
  } else if (d < 0 || m < 0 || y < 0 || y > 9999) {
    return kBlankDate;
  }
  // The window is applied while the year is still positive, before the sign for years before 1 is
  // set.
  if (window) {
    y = WindowedYear(static_cast<int>(y));
  }
  if (beforeYearOne) y = -y;
  if (y == 0) {
    // There is no year 0: the December before year 1 lies in year -1; a
    // year 0 asked for directly is no date.
    if (!fromMonthZero) return kBlankDate;
    y = -1;
  }
  if (m > 12) {
    // Whole years are carried, and the months left over become an even share of 366 days. Month
    // 14, day 1 of 2023 gives r = 1, January 2024 and 30 more days: 31 January 2024.
    const int64_t r = (m - 1) % 12;
    y += (m - 1) / 12;
    m = 1;
    d += 366 * r / 12;
  }
  const int64_t dayOfYear = MonthStart64(y, m, d);
  const int64_t base = YearBase64(y);
  // A day past the end of its month runs on: 31 February 2023 is day 31 + 31 = 62 of the year,
  // which is 3 March. Before year 1 the count is subtracted, to match YearAndDayOfYear.
  return ClampToDay(y >= 0 ? dayOfYear + base : kDayBeforeYearOne - dayOfYear - base);
}

// The return value is the day of the year; the year itself is left in DateParts.
int32_t DayNumberToYear(int32_t dayNumber) {
  int32_t dayOfYear = 0;
  YearAndDayOfYear(dayNumber, DateParts.year, dayOfYear);
  return dayOfYear;
}

void DayOfYearToMonthDay(int32_t dayOfYear) {
  MonthAndDay(DateParts.year, dayOfYear, DateParts.month, DateParts.day);
}

void DayNumberToDate(int32_t dayNumber, int32_t& year, int32_t& month, int32_t& day) {
  // The blank date gives three zeros, so YearOfDate, MonthOfDate and DayOfDate return 0 for it.
  if (dayNumber == kBlankDate) {
    year = month = day = 0;
    return;
  }
  int32_t dayOfYear = 0;
  YearAndDayOfYear(dayNumber, year, dayOfYear);
  MonthAndDay(year, dayOfYear, month, day);
}

int32_t YearOfDate(int32_t dayNumber) {
  DayNumberToDate(dayNumber, DateParts.year, DateParts.month, DateParts.day);
  return DateParts.year;
}

int32_t MonthOfDate(int32_t dayNumber) {
  DayNumberToDate(dayNumber, DateParts.year, DateParts.month, DateParts.day);
  return DateParts.month;
}

int32_t DayOfDate(int32_t dayNumber) {
  DayNumberToDate(dayNumber, DateParts.year, DateParts.month, DateParts.day);
  return DateParts.day;
}

int32_t OleDateToDayNumber(int32_t oleDay) {
  // Day 0 of an OLE date is 30 December 1899. The sum is made in 64 bits so that a large input
  // cannot overflow before the range test.
  return ClampToDay(static_cast<int64_t>(oleDay) + 2415019);
}

void DateToDigits(int32_t year, int32_t month, int32_t day, char16_t out[9]) {
  const int32_t y = std::min(year < 0 ? -year : year, 9999);
  out[0] = static_cast<char16_t>(u'0' + y / 1000);
  out[1] = static_cast<char16_t>(u'0' + y / 100 % 10);
  out[2] = static_cast<char16_t>(u'0' + y / 10 % 10);
  out[3] = static_cast<char16_t>(u'0' + y % 10);
  out[4] = month > 9 ? u'1' : u'0';
  out[5] = static_cast<char16_t>(u'0' + (month > 9 ? month - 10 : month) % 10);
  out[6] = static_cast<char16_t>(u'0' + day / 10 % 10);
  out[7] = static_cast<char16_t>(u'0' + day % 10);
  // The ninth place is a terminator for ordinary years but the character 1 for years before 1, so
  // the digits have to be read by count and not as a terminated string.
  out[8] = year < 0 ? 1 : 0;
}

void DayNumberToDigits(int32_t dayNumber, char16_t out[9]) {
  if (dayNumber == kBlankDate) {
    std::fill(out, out + 8, u' ');
    out[8] = 0;
    return;
  }
  int32_t y, m, d;
  DayNumberToDate(dayNumber, y, m, d);
  DateToDigits(y, m, d, out);
}

int32_t DigitsToDayNumber(const char* digits) {
  int32_t value[8];
  bool blank = true;
  for (int i = 0; i < 8; ++i) {
    if (digits[i] != ' ') blank = false;
    value[i] = digits[i] - '0';
  }
  // Eight spaces are an empty date. A field that mixes spaces with digits fails the digit test
  // below.
  if (blank) return kBlankDate;
  for (int i = 0; i < 8; ++i) {
    if (value[i] < 0 || value[i] > 9) return kBlankDate;  // a damaged field
  }
  const int32_t year = value[0] * 1000 + value[1] * 100 + value[2] * 10 + value[3];
  const int32_t month = value[4] * 10 + value[5];
  const int32_t day = value[6] * 10 + value[7];
  if (year == 0) return kBlankDate;
  // Month and day are not checked against the calendar, so "20230231" becomes 3 March 2023. Month
  // 00 counts as January here, unlike in DateToDayNumber.
  return ClampToDay(MonthStart64(year, month, day) + YearBase64(year));
}

void CurrentDateTime(int32_t& day, int32_t& ms) {
  if (testClockOn) {
    day = testDay;
    ms = testMs;
    return;
  }
  // The host's calendar time, which SET TIME and SET DATE TO move for this
  // process only.
  FILETIME utc;
  GetSystemTimeAsFileTime(&utc);
  long nanoseconds = 0;
  const time_t unixSeconds = static_cast<time_t>(UnixFromFileTime(utc, &nanoseconds));
  tzset();  // a changed TZ takes effect
  std::tm local{};
  localtime_r(&unixSeconds, &local);
  day = DateToDayNumber(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
  const int seconds = std::min(local.tm_sec, 59);  // a leap second stays in its minute
  ms = ((local.tm_hour * 60 + local.tm_min) * 60 + seconds) * 1000 +
       static_cast<int32_t>(nanoseconds / 1000000);
}

void SetTestClock(int32_t day, int32_t ms) {
  testClockOn = true;
  testDay = day;
  testMs = ms;
}

void ClearTestClock() { testClockOn = false; }

int32_t TodayDayNumber() {
  int32_t day, ms;
  CurrentDateTime(day, ms);
  return day;
}

int32_t TimeOfDayMs() {
  int32_t day, ms;
  CurrentDateTime(day, ms);
  // Cut to hundredths of a second, so 12345678 becomes 12345670 and the division in
  // TimeOfDayHundredths loses nothing.
  return ms / 10 * 10;
}

int32_t TimeOfDayHundredths() { return TimeOfDayMs() / 10; }

std::u16string DateStamp8() {
  int32_t y, m, d;
  DayNumberToDate(TodayDayNumber(), y, m, d);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d%02d%02d", y, m, d);
  return std::u16string(buf, buf + 8);
}

int32_t TimeFromParts(int32_t hours, int32_t minutes, int32_t ms) {
  return hours * 3600000 + minutes * 60000 + ms;
}

int32_t HoursOfTime(int32_t time) { return time < 0 ? 0 : time / 3600000; }
int32_t MinutesOfTime(int32_t time) { return time < 0 ? 0 : time / 60000 % 60; }
int32_t SecondsOfTime(int32_t time) { return time < 0 ? 0 : time / 1000 % 60; }
// The seconds are included, up to 59999: time 3661500 splits into 1 hour, 1 minute and 1500 ms,
// which TimeFromParts joins again.
int32_t MillisecondsOfTime(int32_t time) { return time < 0 ? 0 : time % 60000; }

void SplitTime(int32_t time, int32_t& hours, int32_t& minutes, int32_t& ms) {
  hours = HoursOfTime(time);
  minutes = MinutesOfTime(time);
  ms = MillisecondsOfTime(time);
}

// Returns the day carry, -1, 0 or 1, for the caller to apply to the date. One carry is made at
// most, so the time has to lie within a day and ms has to be less than a day either way.
int AddMsToTimeOfDay(int32_t& time, int32_t ms) {
  const int64_t sum = static_cast<int64_t>(time) + ms;
  if (sum < 0) {
    time = static_cast<int32_t>(sum + kMsPerDay);
    return -1;
  }
  if (sum >= kMsPerDay) {
    time = static_cast<int32_t>(sum - kMsPerDay);
    return 1;
  }
  time = static_cast<int32_t>(sum);
  return 0;
}

namespace {

void MoveDay(int32_t dateTime[2], int64_t days) {
  const int64_t day = static_cast<int64_t>(dateTime[0]) + days;
  if (day < std::numeric_limits<int32_t>::min() || day >= kBlankDate) {
    // A date pushed out of range loses its time as well, so the pair becomes blank as a whole.
    dateTime[0] = kBlankDate;
    dateTime[1] = kBlankTime;
    return;
  }
  dateTime[0] = static_cast<int32_t>(day);
}

// Whole days of a double; kNoDay for a count beyond any day number's reach.
constexpr int64_t kNoDay = int64_t{1} << 40;
int64_t WholeDays(double days) {
  // The limit keeps the cast defined, and the values it lets through still exceed the day range,
  // which MoveDay tests.
  if (!std::isfinite(days) || std::fabs(days) > 1e10) return kNoDay;
  return static_cast<int64_t>(days);
}

// Adds whole days and a part of a day in milliseconds.
void MoveDateTime(int32_t dateTime[2], int64_t days, double ms) {
  // This comes before the cast of ms, which may be infinite or not a number when the day count was
  // rejected.
  if (days == kNoDay) return MoveDay(dateTime, kNoDay);
  const int carry = AddMsToTimeOfDay(dateTime[1], static_cast<int32_t>(ms));
  MoveDay(dateTime, days + carry);
}

}  // namespace

void AddDaysChecked(int32_t dateTime[2], int32_t days) {
  if (dateTime[0] == kBlankDate) return;
  MoveDay(dateTime, days);
}

void DateTimeAddDays(int32_t dateTime[2], double days) {
  if (dateTime[0] == kBlankDate) return;
  const int64_t whole = WholeDays(days);
  // The cut is toward zero, so both parts have the same sign. Adding -1.25 days at 03:00 gives -1
  // day and -6 hours, and the borrow makes it 21:00 two days earlier.
  MoveDateTime(dateTime, whole, (days - static_cast<double>(whole)) * kMsPerDay);
}

void DateTimeAddMs(int32_t dateTime[2], double ms) {
  if (dateTime[0] == kBlankDate) return;
  const int64_t whole = WholeDays(ms / kMsPerDay);
  MoveDateTime(dateTime, whole, ms - static_cast<double>(whole) * kMsPerDay);
}

int32_t TimeAddSeconds(int32_t time, double seconds) {
  if (time == kBlankTime) return time;
  // The remainder is less than a day either way, as AddMsToTimeOfDay needs. Its carry is dropped,
  // so 23:59:50 plus 20 seconds wraps to 00:00:10. An infinite input leaves the time unchanged.
  double ms = std::fmod(seconds * 1000, static_cast<double>(kMsPerDay));
  if (!std::isfinite(ms)) return time;
  AddMsToTimeOfDay(time, static_cast<int32_t>(ms));
  return time;
}

namespace {

// Day and millisecond difference a - b with the time borrow carried.
void Difference(const int32_t a[2], const int32_t b[2], int64_t& days, int64_t& ms) {
  ms = static_cast<int64_t>(a[1]) - b[1];
  int carry = 0;
  // The milliseconds are kept from going negative: from 23:00 on day 9 to 01:00 on day 10 is -22
  // hours and 1 day, which becomes 2 hours and 0 days.
  if (ms < 0) {
    ms += kMsPerDay;
    carry = -1;
  }
  days = static_cast<int64_t>(a[0]) - b[0] + carry;
}

int ClampToInt(int64_t v) {
  return static_cast<int>(std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

long double DateTimeDifferenceDays(const int32_t a[2], const int32_t b[2]) {
  // A blank on either side gives 0, the same result as for two equal moments.
  if (a[0] == kBlankDate || b[0] == kBlankDate) return 0;
  int64_t days, ms;
  Difference(a, b, days, ms);
  return static_cast<long double>(days) + static_cast<long double>(ms) / kMsPerDay;
}

long double DateTimeDifferenceMs(const int32_t a[2], const int32_t b[2]) {
  if (a[0] == kBlankDate || b[0] == kBlankDate) return 0;
  int64_t days, ms;
  Difference(a, b, days, ms);
  return static_cast<long double>(days) * kMsPerDay + static_cast<long double>(ms);
}

// The sign gives the order, but the size is in days when daysDiffer is set and in milliseconds
// otherwise. A blank side compares as equal.
int CompareDateTimesFlag(const int32_t a[2], const int32_t b[2], int& daysDiffer) {
  daysDiffer = 0;
  if (a[0] == kBlankDate || b[0] == kBlankDate) return 0;
  const int64_t days = static_cast<int64_t>(a[0]) - b[0];
  if (days != 0) {
    daysDiffer = 1;
    // Two day numbers can lie further apart than an int holds, so the difference is limited, which
    // keeps its sign.
    return ClampToInt(days);
  }
  return ClampToInt(static_cast<int64_t>(a[1]) - b[1]);
}

int CompareDateTimes(const int32_t a[2], const int32_t b[2]) {
  int flag = 0;
  return CompareDateTimesFlag(a, b, flag);
}

}  // namespace vorn
