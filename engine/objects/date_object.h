// The language's Date class: CDateObject holds one local date-time (day
// number and milliseconds of the calendar, blank parts allowed) and answers
// interface 180, whose first operation is the inner cell that the
// interpreter reads as a date object (type 41). Its language object is the
// built-in class object of the class "Date" (year, month, date, day, hour,
// minute, second and the JavaScript-style methods). NEW Date(...) reaches it
// through the native routine "Date::Date"; CVar::BoxDate wraps date values
// through NewDateObjectFromValue. The zone arithmetic below (daylight test,
// offsets, milliseconds since 1970 UTC) is shared with the date-text parser.
// RegisterDateClass is called once at start-up.
#pragma once
#include <cstdint>
#include <string>

#include "engine/interp/value.h"
#include "engine/objects/supports.h"

namespace vorn {

// Interface 180: the inner cell is a date-time cell (type 38) holding the
// object's local date-time.
struct IDateObject : IInnerValueCell {
  virtual int32_t* DateTimePair() = 0;             // operation 0
  virtual void StoreDateTime(CVar& cell) = 0;      // operation 1: a date-time value (type 38)
};

class CDateObject final : public CSupports, public IDateObject {
 public:
  CDateObject(int32_t day, int32_t time);
  // The current local date and time.
  CDateObject();

  ISupports* QueryInterface(int id) override;
  uint32_t AddRef() override { return CSupports::AddRef(); }
  uint32_t Release() override { return CSupports::Release(); }

  VarType* InnerCell() override { return &cell_; }
  int32_t* DateTimePair() override;  // a copy of the pair
  void StoreDateTime(CVar& cell) override;

  // A new object over the date-time; the answer is its language object,
  // holding the caller's reference.
  static ISupports* CDateObjectFromValue(int32_t day, int32_t time);

  int32_t Day() const { return cell_.Int(); }
  int32_t Time() const { return static_cast<int32_t>(cell_.w[1]); }
  void Set(int32_t day, int32_t time);

  // The members.
  int32_t Year() const;
  int32_t Month() const;      // 0-11
  int32_t Date() const;
  int32_t WeekDay() const;    // 0 = Sunday
  int32_t Hour() const;
  int32_t Minute() const;
  int32_t Second() const;
  void SetYear(int32_t v);    // below 100: v + 1900
  void SetMonth(int32_t v);   // 0-based, carries into years
  void SetDate(int32_t v);    // carries into months
  void SetHour(int32_t v);
  void SetMinute(int32_t v);
  void SetSecond(int32_t v);  // drops the milliseconds
  double GetTime() const;     // milliseconds since 1970-01-01 00:00 UTC
  void SetTime(double ms);
  int32_t TimezoneOffset() const;
  std::u16string ToGmtString() const;
  std::u16string ToLocaleString() const;
  std::u16string ToString() const;

 private:
  ~CDateObject() override;
  void SetDatePart(int which, int32_t v);
  void SetTimePart(int which, int32_t v);

  CVar cell_{};       // type 38: word 0 the day number, word 1 the milliseconds
  int32_t pair_[2]{};  // the pair as operation 0 hands it out
};

// ---- the local zone ----

// The daylight bias in whole hours (normally -1) when the local date-time
// lies in daylight time, else 0.
int DaylightHoursAt(const int32_t dateTime[2]);
// Minutes of local time east of UTC at the local date-time (-300 for an
// Eastern US winter date), and the zone's standard offset in the year.
int32_t TimezoneOffsetAt(const int32_t dateTime[2]);
int32_t StandardOffsetIn(int32_t year);
// A local date-time in the hour that daylight time skips moves past it.
void AdjustDaylightStart(int32_t dateTime[2]);
// Milliseconds since 1970-01-01 00:00 of a date-time taken as is (UTC);
// 0 for the blank date.
double MillisecondsSince1970(const int32_t dateTime[2]);
// The local date-time of a count of milliseconds since 1970 UTC, and back
// (0 for the blank date).
void LocalDateTimeOfUtcMs(double ms, int32_t dateTime[2]);
double UtcMsOfLocalDateTime(const int32_t dateTime[2]);
// The zone's daylight bias in the year in minutes (normally -60; 0 without
// daylight time).
int32_t DaylightBiasIn(int32_t year);
// A date-time from the parts year, month (0-based) and the optional day,
// hours, minutes, seconds and milliseconds (errors 58 and 59 for fewer than
// one or more than seven parts); a year below 100 is windowed.
void DateTimeFromParts(uint32_t argc, CVar* const* args, int32_t dateTime[2]);

void RegisterDateClass();
// The routine "Date::Date" of the built-in routine registry: now; one
// argument: milliseconds since 1970 UTC or a date text; two to seven: parts.
void NativeNewDate(ISupports* target, CVar& result, uint32_t argc, CVar* const* args);

}  // namespace vorn
