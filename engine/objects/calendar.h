// The calendar: day numbers (Julian day numbers of the proleptic Gregorian
// calendar; kBlankDate is the empty date, years before year 1 are negative),
// times of day in milliseconds (kBlankTime is the empty time) and date-times
// as the pair {day, time}. The date texts, the value conversions, the Date
// class, the date built-ins and the table date fields build on it. Nothing
// here fails: bad input gives the blank date or time.
#pragma once
#include <cstdint>
#include <string>

#include "engine/interp/value.h"  // kBlankDate, kBlankTime

namespace vorn {

constexpr int32_t kMsPerDay = 86400000;
constexpr int32_t kDayBeforeYearOne = 1721425;  // 1 January of year 1 is the next day

// The decomposition record that DayNumberToYear and DayOfYearToMonthDay write
// and their callers read right afterwards (UI thread only).
struct DatePartsRecord {
  int32_t day;
  int32_t month;
  int32_t year;  // negative before year 1
};
extern DatePartsRecord DateParts;

bool IsLeapYear(int32_t year);
// Days in the month (1-12) of the year, by the leap rule of the year.
int32_t DaysInMonth(int32_t year, int32_t month);
// Day number of the day before 1 January of the year (year >= 1); for years
// of 0 and below, the distance of that year's start below kDayBeforeYearOne.
int32_t DayNumberOfYear(int32_t year);
// Days before the month in the year, plus the day.
int32_t MonthStartTable(int32_t year, int32_t month, int32_t day);
// Month 0 is December of the year before; months above 12 carry into later
// years; days beyond a month's end run on. window applies SET EPOCH to the
// year, beforeYearOne makes it a year before year 1.
int32_t DateToDayNumber(int32_t year, int32_t month, int32_t day, bool window = false,
                        bool beforeYearOne = false);
// Day of the year; the year goes to DateParts.year.
int32_t DayNumberToYear(int32_t dayNumber);
// Month and day from the day of the year, for the year in DateParts.
void DayOfYearToMonthDay(int32_t dayOfYear);
// Reentrant decomposition; the blank date gives zeros.
void DayNumberToDate(int32_t dayNumber, int32_t& year, int32_t& month, int32_t& day);
int32_t YearOfDate(int32_t dayNumber);   // 0 for the blank date
int32_t MonthOfDate(int32_t dayNumber);  // 0 for the blank date
int32_t DayOfDate(int32_t dayNumber);    // 0 for the blank date
int32_t OleDateToDayNumber(int32_t oleDay);

// Date digit records: eight characters YYYYMMDD (eight blanks for the blank
// date). The wide form has a ninth character, 1 for a year before year 1.
void DateToDigits(int32_t year, int32_t month, int32_t day, char16_t out[9]);
void DayNumberToDigits(int32_t dayNumber, char16_t out[9]);
int32_t DigitsToDayNumber(const char* digits);  // the narrow form of table fields

// The clock. Every "today" and "now" comes through CurrentDateTime: the local
// time (TZ honoured) or, in tests, the fixed test clock.
void CurrentDateTime(int32_t& day, int32_t& ms);
void SetTestClock(int32_t day, int32_t ms);
void ClearTestClock();
int32_t TodayDayNumber();
int32_t TimeOfDayMs();  // to the hundredth of a second
int32_t TimeOfDayHundredths();
// Today as the eight digits YYYYMMDD.
std::u16string DateStamp8();

// Times of day. The blank time gives 0 parts.
int32_t TimeFromParts(int32_t hours, int32_t minutes, int32_t ms);
int32_t HoursOfTime(int32_t time);
int32_t MinutesOfTime(int32_t time);
int32_t SecondsOfTime(int32_t time);
int32_t MillisecondsOfTime(int32_t time);  // within the minute
void SplitTime(int32_t time, int32_t& hours, int32_t& minutes, int32_t& ms);

// Date-time arithmetic on {day, time}. A blank date stays blank; an overflow
// of the day number gives the blank date-time.
int AddMsToTimeOfDay(int32_t& time, int32_t ms);  // day carry -1, 0, 1
void AddDaysChecked(int32_t dateTime[2], int32_t days);
void DateTimeAddDays(int32_t dateTime[2], double days);
void DateTimeAddMs(int32_t dateTime[2], double ms);
int32_t TimeAddSeconds(int32_t time, double seconds);
// 0 when either date is blank.
long double DateTimeDifferenceDays(const int32_t a[2], const int32_t b[2]);
long double DateTimeDifferenceMs(const int32_t a[2], const int32_t b[2]);
// The day difference when the days differ, else the time difference.
int CompareDateTimes(const int32_t a[2], const int32_t b[2]);
int CompareDateTimesFlag(const int32_t a[2], const int32_t b[2], int& daysDiffer);

}  // namespace vorn
