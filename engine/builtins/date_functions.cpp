/*
 * Converts between dates, times and texts and takes them apart, using day numbers for dates and
 * milliseconds since midnight for times. A handler reads its operands from the stack, drops them
 * and pushes one result; where the limits differ, the count cell must be popped first. Blank dates
 * and negative times are caught before the numeric parts are computed and give 0. In several
 * functions an optional argument only switches the format or precision by being present, and its
 * value is not read.
 */
#include "engine/builtins/date_functions.h"

#include <cstdlib>
#include <string>

#include "engine/builtins/builtin_args.h"
#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/interp/conversions.h"
#include "engine/objects/calendar.h"
#include "engine/objects/date_text.h"
#include "platform/far_east_dates.h"
#include "resources/strings.h"

namespace vorn {

namespace {

// The last day number shown as a year before year 1.
constexpr int32_t kLastDayBeforeYearOne = kDayBeforeYearOne - 1;

constexpr unsigned kDateKindName = 133;

void PushDate(int32_t day) { VmPush()->InitDate(day); }
void PushTime(int32_t time) { VmPush()->InitTime(time); }
void PushDateTime(int32_t day, int32_t time) { VmPush()->InitDateTime(day, time); }

// Kinds that carry a day number: dates, date-times, date objects, date and
// timestamp fields, and the null kinds of dates.
bool IsDateKind(const VarType& cell) {
  switch (cell.type) {
    case kTypeDate:
    case kTypeDateTime:
    case kTypeDateObject:
    case 2:
    case 24:
    case 11:
    case 27:
      return true;
    default:
      // A null cell must be flagged as a date as well; field cells qualify only through the types
      // listed above.
      return !cell.IsField() && cell.Is(kFlagNullKind) && cell.Is(kFlagDate);
  }
}

// The zero-terminated text of a text argument.
std::u16string ArgumentText(CVar& cell) {
  // The conversion changes the cell in place. The returned string is a copy, so it stays valid
  // after the handler drops the argument.
  ValueCoerceToString(cell);
  return std::u16string(cell.View());
}

// A time argument: texts are parsed as times, date-times give their time part.
int32_t TimeArgument(CVar& cell) {
  // Plain texts, text objects and character fields are all parsed. Callers treat a negative result
  // as no valid time.
  if (cell.type == kTypeString || cell.type == kTypeStringObject || (cell.IsField() && cell.Is(kFlagCharacter)))
    return ParseTime(ArgumentText(cell).c_str());
  return ValueToTime(cell);
}

// Shows the last two digits of a non-negative number; the fill matters only below 10, where 7
// becomes " 7" with a blank and "07" with a zero.
std::u16string TwoDigits(int32_t n, char16_t fill) {
  std::u16string text(2, fill);
  if (n >= 10) text[0] = static_cast<char16_t>(u'0' + n / 10 % 10);
  else if (fill == u'0') text[0] = u'0';
  text[1] = static_cast<char16_t>(u'0' + n % 10);
  return text;
}

// The year as DMY and MDY show it: four digits with SET CENTURY, else the
// last two zero-filled; " BC" after a year before year 1.
std::u16string YearText(int32_t year) {
  // The sign is dropped from the digits and shown by the suffix: year -44 gives "0044 BC" with SET
  // CENTURY and "44 BC" without.
  const bool beforeYearOne = year <= 0;
  int32_t shown = std::abs(year);
  std::u16string text;
  if ((GetSetState().switches[kSetCentury] != 0)) {
    std::string digits = std::to_string(shown);
    while (digits.size() < 4) digits.insert(digits.begin(), '0');
    text.assign(digits.begin(), digits.end());
  } else {
    text = TwoDigits(shown % 100, u'0');
  }
  if (beforeYearOne) text += u" BC";
  return text;
}

// The current time of day as hh:mm:ss, with ".hh" when hundredths is set.
std::u16string ClockText(bool hundredths) { return TimeToText(TimeOfDayMs(), true, hundredths); }

// DAY(), MONTH(), YEAR(): one part of a date argument; other kinds raise 163
// and give 0 with the null flag.
template <int32_t (*Part)(int32_t)>
void DatePart() {
  // The kind is tested while the cell is still on the stack. Both paths then remove it before
  // pushing, so the stack depth is the same after an error.
  CVar& cell = *Regs.sp;
  if (!IsDateKind(cell)) {
    VmDrop();
    RaiseWrongKind(kDateKindName);
    // Set after the raise, which may return, so that the 0 pushed next is marked as null.
    NullValueFlag = 1;
    return PushIntegerResult(0);
  }
  const int32_t day = VmPopDayNumber();
  // The blank date is not a real day and must not reach the calendar function.
  PushIntegerResult(day == kBlankDate ? 0 : Part(day));
}

}  // namespace

void BuiltinDATE() { PushDate(TodayDayNumber()); }

void BuiltinDATETIME() {
  // Day and time come from one call; two separate readings could fall on either side of midnight.
  int32_t day, ms;
  CurrentDateTime(day, ms);
  PushDateTime(day, ms);
}

void BuiltinTTIME() { PushTime(TimeOfDayMs()); }

void BuiltinTIME() {
  const uint32_t count = PopArgumentCount();
  DropArguments(count);  // an argument asks for the hundredths; its value is not used
  PushStringResult(ClockText(count > 0));
}

// The integer division cuts to whole hundredths before scaling: 12:34:56.789 is 45296789 ms, then
// 4529678, then 45296.78.
void BuiltinSECONDS() { PushNumberResult((TimeOfDayMs() / 10) * 0.01); }

void BuiltinSECOND() {
  const uint32_t count = PopArgumentCount();
  // Without arguments this answers the same as SECONDS(); the count cell is already gone and there
  // is nothing else to drop.
  if (count == 0) return BuiltinSECONDS();
  const int32_t time = TimeArgument(*ArgumentCell(count, 0));
  DropArguments(count);
  // One argument gives an integer; a second, whatever its value, selects the number with a
  // fraction below.
  if (count == 1) return PushIntegerResult(time < 0 ? 0 : SecondsOfTime(time));
  PushNumberResult(time < 0 ? 0 : MillisecondsOfTime(time) * 0.001);
}

void BuiltinHOUR() {
  // The function has a fixed argument count, so the top cell is the argument itself and no count
  // is popped.
  const int32_t time = TimeArgument(*Regs.sp);
  VmDrop();
  PushIntegerResult(time < 0 ? 0 : HoursOfTime(time));
}

void BuiltinMINUTE() {
  const int32_t time = TimeArgument(*Regs.sp);
  VmDrop();
  PushIntegerResult(time < 0 ? 0 : MinutesOfTime(time));
}

void BuiltinELAPSED() {
  const uint32_t count = PopArgumentCount();
  const int32_t later = TimeArgument(*ArgumentCell(count, 0));
  const int32_t earlier = TimeArgument(*ArgumentCell(count, 1));
  DropArguments(count);
  // If either time is invalid the difference is 0. It is not wrapped at midnight, so an earlier
  // first argument gives a negative result.
  const int64_t ms = later < 0 || earlier < 0 ? 0 : int64_t(later) - earlier;
  // The whole-second form cuts toward zero: -1500 ms gives -1 here, but -1.5 with a third
  // argument.
  if (count == 2) return PushIntegerResult(static_cast<int32_t>(ms / 1000));
  PushNumberResult(ms * 0.001);
}

void BuiltinCDOW() { PushStringResult(DayNameText(VmPopDayNumber())); }

void BuiltinCMONTH() { PushStringResult(MonthNameText(VmPopDayNumber())); }

void BuiltinDAY() { DatePart<DayOfDate>(); }
void BuiltinMONTH() { DatePart<MonthOfDate>(); }
void BuiltinYEAR() { DatePart<YearOfDate>(); }

void BuiltinDOW() {
  const int32_t day = VmPopDayNumber();
  // The remainder is negative for negative day numbers, so 8 is added before the second one to
  // keep the result in 1 to 7. Day 0 gives 2; days 6 and -1 both give 1.
  PushIntegerResult(day == kBlankDate ? 0 : (day % 7 + 8) % 7 + 1);
}

void BuiltinDMY() {
  const int32_t day = VmPopDayNumber();
  if (day == kBlankDate) return PushStringResult(u"");
  int32_t y, m, d;
  DayNumberToDate(day, y, m, d);
  // The day is padded with a blank, as in " 5 March 2024" with SET CENTURY on; MDY pads with a
  // zero, as in "March 05, 2024".
  PushStringResult(TwoDigits(d, u' ') + u' ' + MonthNameOfDate(day) + u' ' + YearText(y));
}

void BuiltinMDY() {
  const int32_t day = VmPopDayNumber();
  if (day == kBlankDate) return PushStringResult(u"");
  int32_t y, m, d;
  DayNumberToDate(day, y, m, d);
  PushStringResult(MonthNameOfDate(day) + u' ' + TwoDigits(d, u'0') + u", " + YearText(y));
}

void BuiltinDTOC() {
  // Checked before the pop, since the cell's type is gone afterwards. After the error an empty
  // text stands in for the date.
  if (!IsDateKind(*Regs.sp)) {
    VmDrop();
    RaiseWrongKind(kDateKindName);
    return PushStringResult(u"");
  }
  PushStringResult(DateToText(VmPopDayNumber()));
}

void BuiltinDTOS() {
  const int32_t day = VmPopDayNumber();
  char16_t digits[9];
  // Blank dates and days before year 1 give eight blanks, so the result is eight characters wide
  // in every case.
  if (day == kBlankDate || day <= kLastDayBeforeYearOne)
    return PushStringResult(u"        ");
  DayNumberToDigits(day, digits);
  PushStringResult(std::u16string_view(digits, 8));
}

void BuiltinCTOD() {
  // The text is copied out first, because dropping the cell gives up its reference to it.
  const std::u16string text = ArgumentText(*Regs.sp);
  VmDrop();
  PushDate(TextToDate(text.c_str()));
}

void BuiltinCTOT() {
  const std::u16string text = ArgumentText(*Regs.sp);
  VmDrop();
  PushTime(ParseTime(text.c_str()));
}

void BuiltinCTODT() {
  const std::u16string text = ArgumentText(*Regs.sp);
  VmDrop();
  int32_t day, time;
  ParseDateTime(text.c_str(), day, time);
  PushDateTime(day, time);
}

void BuiltinDTTOC() {
  const uint32_t count = PopArgumentCount();
  int32_t dateTime[2];
  // Slot 0 receives the day and slot 1 the time, the same layout that VmPopDateTime fills in the
  // handlers below.
  ValueToDateTime(*ArgumentCell(count, 0), dateTime);
  DropArguments(count);
  PushStringResult(DateTimeText(dateTime[0], dateTime[1], count > 1));
}

void BuiltinDTTOD() {
  int32_t dateTime[2];
  VmPopDateTime(dateTime);
  PushDate(dateTime[0]);
}

void BuiltinDTTOT() {
  int32_t dateTime[2];
  VmPopDateTime(dateTime);
  PushTime(dateTime[1]);
}

void BuiltinDTODT() {
  const VarType& cell = *Regs.sp;
  // These kinds have no time part of their own: a real date gets time 0, midnight, and a blank
  // date gets the blank time. Everything else goes through the date-time conversion below and
  // keeps its time.
  if (cell.type == kTypeDate || cell.type == 2 || cell.type == 24 ||
      (!cell.IsField() && cell.Is(kFlagNullKind) && cell.type == kTypeNullDate)) {
    const int32_t day = VmPopDayNumber();
    return PushDateTime(day, day == kBlankDate ? kBlankTime : 0);
  }
  int32_t dateTime[2];
  VmPopDateTime(dateTime);
  PushDateTime(dateTime[0], dateTime[1]);
}

void BuiltinTTOC() {
  const uint32_t count = PopArgumentCount();
  const int32_t time = TimeArgument(*ArgumentCell(count, 0));
  DropArguments(count);
  // The SET HOURS switch fills the parameter that ClockText passes as true; a second argument adds
  // the hundredths.
  PushStringResult(TimeToText(time, (GetSetState().switches[kSetHours] != 0), count > 1));
}

}  // namespace vorn

namespace vorn {

void BuiltinTIMEL() {
  const uint32_t count = PopArgumentCount();
  const int32_t format = count > 0 ? ArgumentCell(count, 0)->ToLong() : 0;
  DropArguments(count);
  // Format 0, given or by default, yields the same text as TIME() without arguments; other values
  // go to the locale formatter.
  if (format == 0) return PushStringResult(ClockText(false));
  PushStringResult(LocaleTimeText(format));
}

void BuiltinDTOCL() {
  const uint32_t count = PopArgumentCount();
  CVar& date = *ArgumentCell(count, 0);
  // Read before the kind check, because both paths below drop the arguments.
  const int32_t format = count > 1 ? ArgumentCell(count, 1)->ToLong() : 0;
  if (!IsDateKind(date)) {
    DropArguments(count);
    RaiseWrongKind(kDateKindName);
    return PushStringResult(u"");
  }
  // The text is built while the date cell is still on the stack; the reference to it is invalid
  // after the drop.
  std::u16string text = LongDateText(format, ValueToDayNumber(date));
  DropArguments(count);
  PushStringResult(text);
}

}  // namespace vorn
