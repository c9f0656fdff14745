/*
 * Keeps a local day and time of day as one value and does the zone arithmetic between it and
 * milliseconds of universal time. All zone knowledge comes from the yearly rules in ZoneOfYear:
 * the daylight test reads them, the offset builds on that test, and both directions of conversion
 * build on the offset. Scripts reach an object through property accessors registered by operation
 * number and through a method table, and both end in the same getters and setters. A setter takes
 * the value apart, replaces one part and puts it together again. Creation ends in
 * LanguageObjectOf, which wraps the object for the interpreter.
 */
#include "engine/objects/date_object.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "engine/interp/conversions.h"
#include "engine/interp/errors.h"
#include "engine/interp/value_text.h"
#include "engine/objects/auto_dispatch.h"
#include "engine/objects/calendar.h"
#include "engine/objects/class_maps.h"
#include "engine/objects/date_object_text.h"
#include "engine/objects/date_text.h"
#include "engine/objects/native_routines.h"
#include "host/os/time_zone.h"

namespace vorn {

namespace {

constexpr int32_t kDay1970 = 2440588;  // 1 January 1970

// Parts given by programs may lie anywhere in 32 bits: shifted parts saturate
// (any of them far out of range gives the blank date all the same).
int32_t Saturate(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }
constexpr double kMsPerMinute = 60000;

// ---- the zone's rules for a year ----

// Finding a year's transitions reads the zone many times: the rules are
// kept per year while the zone setting (TZ) stays the same.
TIME_ZONE_INFORMATION ZoneOfYear(int32_t year) {
  // Both statics live for the whole process and belong together: the rules hold only for the
  // setting saved beside them.
  static std::map<int32_t, TIME_ZONE_INFORMATION> rules;
  static std::string zoneSetting;
  const char* tz = std::getenv("TZ");
  // The leading "=" tells a TZ that is set but blank from one that is not set at all.
  const std::string setting = tz ? std::string("=") + tz : std::string();
  if (setting != zoneSetting) {
    rules.clear();
    zoneSetting = setting;
  }
  // The clamp comes before the lookup, so a year such as 12000 shares the entry of 9999 and the
  // cast to WORD below cannot wrap.
  year = std::clamp(year, 1, 9999);
  auto found = rules.find(year);
  if (found != rules.end()) return found->second;
  // Zeroed first, so that fields the call does not fill read as no bias and no daylight time.
  TIME_ZONE_INFORMATION zone{};
  GetTimeZoneInformationForYear(static_cast<WORD>(year), nullptr, &zone);
  // Bounds the cache: once it holds more than 256 years, all of them are dropped and read again on
  // demand.
  if (rules.size() > 256) rules.clear();
  rules[year] = zone;
  return zone;
}

// The day of the month of a transition in the year: rules in the
// day-of-week-in-month form are resolved; others name their day.
int32_t TransitionDay(const SYSTEMTIME& rule, int32_t year) {
  // A rule with a year names one fixed date. With year 0, wDay is the occurrence of the weekday in
  // the month, 1 to 5, where 5 stands for the last one.
  if (rule.wYear != 0) return rule.wDay;
  const int w = rule.wDayOfWeek, k = rule.wDay, m = rule.wMonth;
  // A rule outside these ranges cannot be resolved. Leaving here also keeps a month of 0 or above
  // 12 from the calendar functions below.
  if (m == 0 || m > 12 || w > 6 || k == 0 || k > 5) return rule.wDay;
  const int32_t first = DateToDayNumber(year, m, 1);
  // (first + 1) % 7 is the weekday of the first of the month, 0 for Sunday. For the second Sunday
  // of March 2024 the first is a Friday (5), so the first Sunday is 1 + 2 = 3, and one more week
  // gives the 10th.
  int32_t day = 1 + ((w - (first + 1) % 7) + 7) % 7;
  day += 7 * (k - 1);
  // Occurrence 5 may run past the month: the last Sunday of October 2024 comes out as 6 + 28 = 34
  // and steps back to the 27th.
  if (day > DaysInMonth(year, m)) day -= 7;
  return day;
}

}  // namespace

// The month decides in most cases; the transition day is worked out only when the date lies in one
// of the two transition months. The time is taken as local wall-clock time, so the value must
// already be local.
int DaylightHoursAt(const int32_t dateTime[2]) {
  if (dateTime[0] == kBlankDate) return 0;
  int32_t year, month, day;
  DayNumberToDate(dateTime[0], year, month, day);
  const TIME_ZONE_INFORMATION zone = ZoneOfYear(year);
  // Month 0 marks a zone without daylight time. The comparisons below need real transition months,
  // so this test must come first.
  if (zone.StandardDate.wMonth == 0) return 0;
  const int32_t hour = HoursOfTime(dateTime[1]);
  const int32_t sm = zone.StandardDate.wMonth, dm = zone.DaylightDate.wMonth;
  bool daylight;
  if (month == sm) {
    const int32_t sd = TransitionDay(zone.StandardDate, year);
    // The hour of StandardDate is told in daylight time. With a change at 2, the hour from 1 to 2
    // happens twice that night and counts as daylight time here.
    daylight = day < sd || (day == sd && hour < zone.StandardDate.wHour);
  } else if (month == dm) {
    const int32_t dd = TransitionDay(zone.DaylightDate, year);
    // With a start at 2, a time of 2:30 on that day counts as daylight time although the clocks
    // skip it; AdjustDaylightStart relies on this.
    daylight = day > dd || (day == dd && hour >= zone.DaylightDate.wHour);
  } else if (dm < sm) {
    // Northern zones: with March and November as transition months, April to October are daylight
    // time.
    daylight = month > dm && month < sm;
  } else {
    // Southern zones: daylight time runs across the turn of the year.
    daylight = month > dm || month < sm;
  }
  return daylight ? zone.DaylightBias / 60 : 0;
}

int32_t TimezoneOffsetAt(const int32_t dateTime[2]) {
  int32_t year = dateTime[0] == kBlankDate ? 1970 : YearOfDate(dateTime[0]);
  // Bias counts minutes west, hence the sign. An Eastern US summer date gives -(60 * -1) - 300 =
  // -240. A blank date is measured by the rules of 1970, without daylight time.
  return -(60 * DaylightHoursAt(dateTime)) - ZoneOfYear(year).Bias;
}

int32_t StandardOffsetIn(int32_t year) { return -ZoneOfYear(year).Bias; }

int32_t DaylightBiasIn(int32_t year) {
  const TIME_ZONE_INFORMATION zone = ZoneOfYear(year);
  // The month decides and not the bias, because a zone may carry a daylight bias without having
  // transition dates.
  return zone.StandardDate.wMonth == 0 ? 0 : zone.DaylightBias;
}

void AdjustDaylightStart(int32_t dateTime[2]) {
  // The daylight test comes first: it returns 0 for zones without daylight time, so the rules read
  // below do have a start date.
  if (dateTime[0] == kBlankDate || DaylightHoursAt(dateTime) == 0) return;
  int32_t year, month, day;
  DayNumberToDate(dateTime[0], year, month, day);
  const TIME_ZONE_INFORMATION zone = ZoneOfYear(year);
  // Only the hour named by the rule is moved. With a start at 2 and a bias of -60, 2:30 becomes
  // 3:30, while 3:10 is a real time and stays.
  if (month == zone.DaylightDate.wMonth && day == TransitionDay(zone.DaylightDate, year) &&
      HoursOfTime(dateTime[1]) == zone.DaylightDate.wHour)
    DateTimeAddMs(dateTime, -zone.DaylightBias * kMsPerMinute);
}

double MillisecondsSince1970(const int32_t dateTime[2]) {
  if (dateTime[0] == kBlankDate) return 0;
  // A negative time counts as midnight, so it cannot pull the result into the day before.
  const int32_t at[2] = {dateTime[0], std::max(dateTime[1], 0)};
  const int32_t epoch[2] = {kDay1970, 0};
  return static_cast<double>(DateTimeDifferenceMs(at, epoch));
}

// Works in three steps: the count is added to the start of 1970, the standard offset is applied,
// and then the daylight difference. The daylight test expects local time, so it cannot be made on
// the universal value.
void LocalDateTimeOfUtcMs(double ms, int32_t dateTime[2]) {
  dateTime[0] = kDay1970;
  dateTime[1] = 0;
  DateTimeAddMs(dateTime, ms);
  if (dateTime[0] == kBlankDate) return;
  const int32_t standard = StandardOffsetIn(YearOfDate(dateTime[0]));
  DateTimeAddMs(dateTime, standard * kMsPerMinute);
  const int32_t offset = TimezoneOffsetAt(dateTime);
  // For an Eastern US summer date the standard offset is -300 and the full offset -240, so another
  // 60 minutes are added.
  if (offset != standard) DateTimeAddMs(dateTime, (offset - standard) * kMsPerMinute);
}

void DateTimeFromParts(uint32_t argc, CVar* const* args, int32_t dateTime[2]) {
  if (argc < 1) ThrowRuntimeError(58, u"1");
  if (argc > 7) ThrowRuntimeError(59, u"7");
  // Arguments that were not given count as 0, so the time parts may be left out from the end.
  auto part = [&](uint32_t i) { return i < argc ? args[i]->ToLong() : 0; };
  const int32_t year = part(0);
  // The month arrives 0-based and is widened before 1 is added; in 32 bits the largest month would
  // overflow.
  dateTime[0] = DateToDayNumber(year, Saturate(int64_t(part(1)) + 1), part(2), year < 100, false);
  dateTime[1] = 0;
  if (argc >= 4) {
    // Computed in double because 32 bits would already overflow at 597 hours. Parts beyond their
    // range are simply added up: 25 hours mean 1 o'clock on the next day.
    const double ms = double(part(3)) * 3600000 + double(part(4)) * 60000 + double(part(5)) * 1000 + part(6);
    DateTimeAddMs(dateTime, ms);
  }
}

// ---- CDateObject ----

CDateObject::CDateObject(int32_t day, int32_t time) {
  cell_.type = kTypeLogical;
  Set(day, time);
}

CDateObject::CDateObject() {
  cell_.type = kTypeLogical;
  int32_t day, ms;
  CurrentDateTime(day, ms);
  Set(day, ms);
}

CDateObject::~CDateObject() { cell_.Release(); }

// Both ids give the IDateObject side of the object, which AsDate later casts back from. The
// pointer is handed out without AddRef, so it is good only while the caller's own reference lasts.
ISupports* CDateObject::QueryInterface(int id) {
  if (id == 1 || id == kIidInnerDate) return static_cast<IDateObject*>(this);
  return nullptr;
}

void CDateObject::Set(int32_t day, int32_t time) { cell_.SetDateTime(day, time); }

void CDateObject::StoreDateTime(CVar& cell) { cell.SetDateTime(Day(), Time()); }

// The array belongs to the object: writing to it does not change the date, and the next call fills
// it again.
int32_t* CDateObject::DateTimePair() {
  pair_[0] = Day();
  pair_[1] = Time();
  return pair_;
}

// A blank date reads as 0 in each of the four date parts. January and Sunday are also 0, so code
// that must tell them apart has to compare Day() with kBlankDate.
int32_t CDateObject::Year() const { return Day() == kBlankDate ? 0 : YearOfDate(Day()); }
int32_t CDateObject::Month() const { return Day() == kBlankDate ? 0 : MonthOfDate(Day()) - 1; }
int32_t CDateObject::Date() const { return Day() == kBlankDate ? 0 : DayOfDate(Day()); }
// The second modulo keeps the result within 0 to 6 for negative day numbers too. 1 January 1970
// gives 2440589 % 7 = 4, a Thursday.
int32_t CDateObject::WeekDay() const { return Day() == kBlankDate ? 0 : ((Day() + 1) % 7 + 7) % 7; }
int32_t CDateObject::Hour() const { return HoursOfTime(Time()); }
int32_t CDateObject::Minute() const { return MinutesOfTime(Time()); }
int32_t CDateObject::Second() const { return SecondsOfTime(Time()); }

// which: 0 year, 1 month, 2 day of the month.
void CDateObject::SetDatePart(int which, int32_t v) {
  int32_t parts[3] = {0, 0, 0};  // year, month, day
  int32_t time = Time();
  // A blank date has no parts to keep: the other two start at 0, and the time becomes midnight.
  if (Day() == kBlankDate)
    time = 0;
  else
    DayNumberToDate(Day(), parts[0], parts[1], parts[2]);
  parts[which] = v;
  // All three parts go back through the calendar together, so changing one can shift the others
  // when the day does not exist in the new month.
  Set(DateToDayNumber(parts[0], parts[1], parts[2]), time);
}

// which: 0 hours, 1 minutes, 2 milliseconds within the minute. Parts beyond
// their range carry into the day (and the days), so the time of day always
// stays within one day.
void CDateObject::SetTimePart(int which, int32_t v) {
  int32_t parts[3] = {0, 0, 0};
  // The time starts at 0 because ms below counts from midnight and already contains the parts that
  // were kept.
  int32_t dateTime[2] = {Day(), 0};
  if (Time() == kBlankTime)
    dateTime[0] = 0;
  else
    SplitTime(Time(), parts[0], parts[1], parts[2]);
  parts[which] = v;
  // Example: 10:20:30.500 with the seconds set to 75 gives 36000000 + 1200000 + 75000 = 37275000,
  // which is 10:21:15.000.
  const double ms = double(parts[0]) * 3600000 + double(parts[1]) * 60000 + parts[2];
  if (dateTime[0] == kBlankDate) {
    Set(kBlankDate, TimeAddSeconds(0, ms / 1000));  // a time without a date wraps within the day
    return;
  }
  DateTimeAddMs(dateTime, ms);
  Set(dateTime[0], dateTime[1]);
}

// 95 becomes 1995 and 100 stays the year 100. Negative values are shifted too, so -5 becomes 1895.
void CDateObject::SetYear(int32_t v) { SetDatePart(0, v >= 100 ? v : Saturate(int64_t(v) + 1900)); }
// SetDatePart counts months from 1. The sum is made in 64 bits so that the largest argument
// saturates and does not overflow.
void CDateObject::SetMonth(int32_t v) { SetDatePart(1, Saturate(int64_t(v) + 1)); }
void CDateObject::SetDate(int32_t v) { SetDatePart(2, v); }
void CDateObject::SetHour(int32_t v) { SetTimePart(0, v); }
void CDateObject::SetMinute(int32_t v) { SetTimePart(1, v); }
// The part replaced is the milliseconds within the minute, so seconds are scaled first. From
// 2147484 seconds on the product no longer fits 32 bits and is held at the limit.
void CDateObject::SetSecond(int32_t v) { SetTimePart(2, Saturate(int64_t(v) * 1000)); }

int32_t CDateObject::TimezoneOffset() const {
  const int32_t dateTime[2] = {Day(), Time()};
  return TimezoneOffsetAt(dateTime);
}

// Treats the local value as if it were universal time and then takes off the offset that holds at
// that local time: midnight with an offset of -300 is 5 o'clock universal time.
double UtcMsOfLocalDateTime(const int32_t dateTime[2]) {
  if (dateTime[0] == kBlankDate) return 0;
  return MillisecondsSince1970(dateTime) - TimezoneOffsetAt(dateTime) * kMsPerMinute;
}

double CDateObject::GetTime() const {
  const int32_t dateTime[2] = {Day(), Time()};
  return UtcMsOfLocalDateTime(dateTime);
}

void CDateObject::SetTime(double ms) {
  int32_t dateTime[2];
  // NaN and the infinities count as 0, which gives the start of 1970 in universal time. With an
  // offset of -300 that shows as 19:00 on 31 December 1969.
  LocalDateTimeOfUtcMs(std::isfinite(ms) ? ms : 0, dateTime);
  Set(dateTime[0], dateTime[1]);
}

std::u16string CDateObject::ToGmtString() const {
  int32_t dateTime[2] = {Day(), Time()};
  // Subtracting the offset turns the local copy into universal time, as the GMT suffix promises;
  // the object itself is not changed.
  DateTimeAddMs(dateTime, -TimezoneOffset() * kMsPerMinute);
  return FormatDateObject(dateTime, u"%a, %d %b %Y %X GMT");
}

std::u16string CDateObject::ToLocaleString() const { return DateTimeText(Day(), Time(), false); }

// The zone name stands before the year. ParseDateText undoes exactly this order when it moves a
// closing year to the front and then looks for the zone at the end.
std::u16string CDateObject::ToString() const {
  const int32_t dateTime[2] = {Day(), Time()};
  int32_t year = Day() == kBlankDate ? 1970 : YearOfDate(Day());
  const TIME_ZONE_INFORMATION zone = ZoneOfYear(year);
  std::u16string name(DaylightHoursAt(dateTime) != 0 ? zone.DaylightName : zone.StandardName);
  if (name.empty()) return FormatDateObject(dateTime, u"%a %d %b %X %Y");
  // The name is pasted into a format string, where a percent sign would be taken as the start of a
  // field.
  for (char16_t& c : name)
    if (c == u'%') c = u' ';
  return FormatDateObject(dateTime, u"%a %b %d %X " + name + u" %Y");
}

namespace {

// ---- the class ----

CDateObject* AsDate(ISupports* iface) { return static_cast<CDateObject*>(static_cast<IDateObject*>(iface)); }

// Property accessors (operations 2-8 of interface 180).
template <int32_t (CDateObject::*Get)() const, void (CDateObject::*Put)(int32_t)>
intptr_t PartAccessor(ISupports* iface, AccessorValue* value, int set) {
  // AsDate is a plain static cast by way of IDateObject. It is valid only for the pointer that
  // QueryInterface hands out, since the class has a second ISupports base through CSupports.
  CDateObject* date = AsDate(iface);
  if (set) (date->*Put)(value->integer);
  // The value is read back after setting too, so the caller gets the part as it ended up:
  // assigning month 12 returns 0, January of the next year.
  value->integer = (date->*Get)();
  return 0;
}

intptr_t WeekDayAccessor(ISupports* iface, AccessorValue* value, int set) {
  // The weekday follows from the date and has no setter, so assigning it is an error.
  if (set) ThrowRuntimeError(282, u"day");
  value->integer = AsDate(iface)->WeekDay();
  return 0;
}

// Only the first argument counts; further ones are ignored.
int32_t IntegerArgument(uint32_t argc, CVar* const* args) {
  if (argc < 1) ThrowRuntimeError(58, u"1");
  return args[0]->ToLong();
}

template <int32_t (CDateObject::*Get)() const>
void GetMethod(ISupports* t, CVar& result, uint32_t, CVar* const*) {
  result.SetInt((AsDate(t)->*Get)());
}

template <void (CDateObject::*Put)(int32_t)>
void SetMethod(ISupports* t, CVar& result, uint32_t argc, CVar* const* args) {
  // The argument is read before the setter runs, so a call without one throws and leaves the date
  // as it was. The result is the text of the changed date, not a number.
  CDateObject* date = AsDate(t);
  (date->*Put)(IntegerArgument(argc, args));
  result.SetString(std::u16string_view(date->ToString()));
}

void MethodGetTime(ISupports* t, CVar& result, uint32_t, CVar* const*) { result.SetDouble(AsDate(t)->GetTime()); }
void MethodGetTimezoneOffset(ISupports* t, CVar& result, uint32_t, CVar* const*) {
  result.SetInt(AsDate(t)->TimezoneOffset());
}

// Milliseconds since 1970 do not fit 32 bits: setTime takes the number whole.
void MethodSetTime(ISupports* t, CVar& result, uint32_t argc, CVar* const* args) {
  if (argc < 1) ThrowRuntimeError(58, u"1");
  CDateObject* date = AsDate(t);
  date->SetTime(args[0]->ToDouble());
  result.SetString(std::u16string_view(date->ToString()));
}

void MethodToGmtString(ISupports* t, CVar& result, uint32_t, CVar* const*) {
  result.SetString(std::u16string_view(AsDate(t)->ToGmtString()));
}
void MethodToLocaleString(ISupports* t, CVar& result, uint32_t, CVar* const*) {
  result.SetString(std::u16string_view(AsDate(t)->ToLocaleString()));
}
void MethodToString(ISupports* t, CVar& result, uint32_t, CVar* const*) {
  result.SetString(std::u16string_view(AsDate(t)->ToString()));
}

// Needs no date object, so the target is unused. Text that cannot be read gives 0, the same as the
// start of 1970.
void MethodParse(ISupports*, CVar& result, uint32_t argc, CVar* const* args) {
  if (argc < 1) ThrowRuntimeError(58, u"1");
  result.SetDouble(ParseDateObjectText(ValueToText(*args[0])));
}

// The parts are universal time: no zone conversion before counting.
void MethodUtc(ISupports*, CVar& result, uint32_t argc, CVar* const* args) {
  int32_t dateTime[2];
  DateTimeFromParts(argc, args, dateTime);
  result.SetDouble(MillisecondsSince1970(dateTime));
}

// clang-format off
// Member numbers of the Date class's property records.
enum : uint32_t { kYearRecord = kDateRecords, kMonthRecord, kDateRecord, kDayRecord, kHourRecord, kMinuteRecord, kSecondRecord };
// The last column must agree with the operation numbers in RegisterDateMembers, since that number
// joins a property to its accessor. It starts at 2 because IDateObject itself takes 0 and 1.
const MemberRecord kDateMemberRows[] = {
    //       number         name         cat  type            flags  interface      op
    Property(kYearRecord,   u"year",     0,   kMemberInteger, 0x20,  kIidInnerDate, 2),  // 753
    Property(kMonthRecord,  u"month",    0,   kMemberInteger, 0x20,  kIidInnerDate, 3),  // 754
    Property(kDateRecord,   u"date",     0,   kMemberInteger, 0x20,  kIidInnerDate, 4),  // 755
    Property(kDayRecord,    u"day",      0,   kMemberInteger, 0x21,  kIidInnerDate, 5),  // 756
    Property(kHourRecord,   u"hour",     0,   kMemberInteger, 0x20,  kIidInnerDate, 6),  // 757
    Property(kMinuteRecord, u"minute",   0,   kMemberInteger, 0x20,  kIidInnerDate, 7),  // 758
    Property(kSecondRecord, u"second",   0,   kMemberInteger, 0x20,  kIidInnerDate, 8),  // 759
};
// The list is closed by kEndOfMembers, so new members go before it.
const uint16_t kDateMembers[] = {kRecordClassName, kRecordBaseClassName, kYearRecord, kMonthRecord, kDateRecord,
                                 kDayRecord, kHourRecord, kMinuteRecord, kSecondRecord, kEndOfMembers};
const uint32_t kIntegerResult[] = {kTypeInteger};
const uint32_t kNumberResult[] = {kTypeNumber};
const uint32_t kValueResult[] = {kTypeNull};
const MethodSignature kIntegerMethod = {1 | 0x8000, kIntegerResult};
const MethodSignature kNumberMethod = {1 | 0x8000, kNumberResult};
const MethodSignature kValueMethod = {1 | 0x8000, kValueResult};
// The get methods share their getters with the property accessors, so both ways of reading a part
// agree. The row with a null name closes the table.
const MethodRecord kDateMethods[] = {
    //  name                   interface      entry                                   signature        kind text  op
    {-1, u"getDate",           kIidInnerDate, GetMethod<&CDateObject::Date>,          &kIntegerMethod, 1,   0},  // 9
    {-1, u"getDay",            kIidInnerDate, GetMethod<&CDateObject::WeekDay>,       &kIntegerMethod, 1,   0},  // 10
    {-1, u"getHours",          kIidInnerDate, GetMethod<&CDateObject::Hour>,          &kIntegerMethod, 1,   0},  // 11
    {-1, u"getMinutes",        kIidInnerDate, GetMethod<&CDateObject::Minute>,        &kIntegerMethod, 1,   0},  // 12
    {-1, u"getMonth",          kIidInnerDate, GetMethod<&CDateObject::Month>,         &kIntegerMethod, 1,   0},  // 13
    {-1, u"getSeconds",        kIidInnerDate, GetMethod<&CDateObject::Second>,        &kIntegerMethod, 1,   0},  // 14
    {-1, u"getTime",           kIidInnerDate, MethodGetTime,                          &kNumberMethod,  1,   0},  // 15
    {-1, u"getYear",           kIidInnerDate, GetMethod<&CDateObject::Year>,          &kIntegerMethod, 1,   0},  // 16
    {-1, u"getTimezoneOffset", kIidInnerDate, MethodGetTimezoneOffset,                &kIntegerMethod, 1,   0},  // 17
    {-1, u"setDate",           kIidInnerDate, SetMethod<&CDateObject::SetDate>,       &kValueMethod,   1,   0},  // 18
    {-1, u"setHours",          kIidInnerDate, SetMethod<&CDateObject::SetHour>,       &kValueMethod,   1,   0},  // 19
    {-1, u"setMinutes",        kIidInnerDate, SetMethod<&CDateObject::SetMinute>,     &kValueMethod,   1,   0},  // 20
    {-1, u"setMonth",          kIidInnerDate, SetMethod<&CDateObject::SetMonth>,      &kValueMethod,   1,   0},  // 21
    {-1, u"setSeconds",        kIidInnerDate, SetMethod<&CDateObject::SetSecond>,     &kValueMethod,   1,   0},  // 22
    {-1, u"setTime",           kIidInnerDate, MethodSetTime,                          &kValueMethod,   1,   0},  // 23
    {-1, u"setYear",           kIidInnerDate, SetMethod<&CDateObject::SetYear>,       &kValueMethod,   1,   0},  // 24
    {-1, u"toGMTString",       kIidInnerDate, MethodToGmtString,                      &kValueMethod,   1,   0},  // 25
    {-1, u"toLocaleString",    kIidInnerDate, MethodToLocaleString,                   &kValueMethod,   1,   0},  // 26
    {-1, u"toString",          kIidInnerDate, MethodToString,                         &kValueMethod,   1,   0},  // 27
    {-1, u"parse",             kIidInnerDate, MethodParse,                            &kNumberMethod,  1,   0},  // 28
    {-1, u"UTC",               kIidInnerDate, MethodUtc,                              &kNumberMethod,  1,   0},  // 29
    {0, nullptr, 0, nullptr, nullptr, 0, 0},
};
const int32_t kDateEvents[] = {kEndOfEvents};
// clang-format on
ClassDescriptor dateClass = {u"Date", kDateMembers, kDateMethods, kDateEvents, nullptr};

// Also called for each object that is wrapped, so a date made before RegisterDateClass still finds
// its members. The flag keeps the records and accessors from being added twice.
void RegisterDateMembers() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  AddMemberRecords(kDateMemberRows, std::size(kDateMemberRows));
  RegisterInterfaceOperation(kIidInnerDate, 2, PartAccessor<&CDateObject::Year, &CDateObject::SetYear>);
  RegisterInterfaceOperation(kIidInnerDate, 3, PartAccessor<&CDateObject::Month, &CDateObject::SetMonth>);
  RegisterInterfaceOperation(kIidInnerDate, 4, PartAccessor<&CDateObject::Date, &CDateObject::SetDate>);
  RegisterInterfaceOperation(kIidInnerDate, 5, WeekDayAccessor);
  RegisterInterfaceOperation(kIidInnerDate, 6, PartAccessor<&CDateObject::Hour, &CDateObject::SetHour>);
  RegisterInterfaceOperation(kIidInnerDate, 7, PartAccessor<&CDateObject::Minute, &CDateObject::SetMinute>);
  RegisterInterfaceOperation(kIidInnerDate, 8, PartAccessor<&CDateObject::Second, &CDateObject::SetSecond>);
}

ISupports* LanguageObjectOf(CDateObject* date) {
  RegisterDateMembers();
  CAutoDispatch* object = NewClassObject(static_cast<CSupports*>(date), ClassMapOf(dateClass));
  // Gives up the reference the object was created with, now that the class object stands over it.
  // A caller must not go on using its pointer after this function.
  date->Release();
  return static_cast<CBDispatchBag*>(object)->Self();
}

}  // namespace

// "Date::Date": now; one argument: milliseconds since 1970 UTC (a number) or
// a date text; two to seven: the parts.
void NativeNewDate(ISupports*, CVar& result, uint32_t argc, CVar* const* args) {
  // Without arguments nothing below changes the object, and the current time set by the
  // constructor stays.
  auto* date = new CDateObject();
  try {
    if (argc == 1) {
      if (args[0]->Is(kFlagNumeric))
        date->SetTime(args[0]->ToDouble());
      else
        date->SetTime(ParseDateObjectText(ValueToText(*args[0])));
    } else if (argc >= 2) {
      int32_t dateTime[2];
      DateTimeFromParts(argc, args, dateTime);
      // Parts may name the hour skipped in spring; it is moved here so that the stored time exists
      // on the clock. MethodUtc leaves this out, because universal time has no such hour.
      AdjustDaylightStart(dateTime);
      date->Set(dateTime[0], dateTime[1]);
    }
  } catch (...) {
    // The object is not wrapped yet, so nobody else would free it if reading an argument throws.
    // The destructor is private, which leaves Release as the way to do it.
    date->Release();
    throw;
  }
  ISupports* object = LanguageObjectOf(date);
  result.SetDateObject(object);
  // LanguageObjectOf handed over a reference; it is given up once the result has received the
  // object.
  object->Release();
}


ISupports* CDateObject::CDateObjectFromValue(int32_t day, int32_t time) {
  return LanguageObjectOf(new CDateObject(day, time));
}

ISupports* NewDateObjectFromValue(int32_t day, int32_t time) { return CDateObject::CDateObjectFromValue(day, time); }

void RegisterDateClass() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterDateMembers();
}

}  // namespace vorn
