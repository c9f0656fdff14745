// Date and time texts in the current SET DATE, SET CENTURY, SET MARK, SET
// EPOCH and SET HOURS settings: day numbers and times of day to text and back.
// The value display, the value conversions, date constants in braces, reports
// and the date built-ins call them. Texts are returned as std::u16string;
// the parsers read zero-terminated UTF-16 texts. Nothing here fails: a text
// that is no date or time gives the blank date (kBlankDate) or time (-1).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/far_east_dates.h"

namespace vorn {

// One SET DATE format: where day, month and year stand in the text (SET
// CENTURY off and on), and the separator SET DATE brings with it.
struct DateFormatRow {
  int code;               // the SetState dateFormat code
  const char16_t* keyword;
  int day, month, year;   // character positions, SET CENTURY off
  int dayC, monthC, yearC;  // SET CENTURY on
  char16_t separator;
};
const DateFormatRow& DateFormatInfo(int code);  // an unknown code reads as AMERICAN

// The locale's time settings (TimeLocale), read at start-up.
TimeLocale& GetTimeLocale();
void ReadTimeLocale();

// Names of a date's month and day: message 20031 for the blank date. The
// month name of CMONTH() is the user locale's unless the start-up chose the
// program's own names (or the locale has none); DMY() and MDY() use the
// program's second set; CDOW() the locale's day name but on Japanese systems.
std::u16string MonthNameText(int32_t day);
std::u16string MonthNameOfDate(int32_t day);
std::u16string DayNameText(int32_t day);

// 8 or 10 characters (SET CENTURY), " BC" after a year before year 1; blanks
// for the blank date.
std::u16string DateToText(int32_t day);
std::u16string TodayText();
std::u16string OleDateToText(int32_t oleDay);
// A date digit record (YYYYMMDD, a ninth character 1 for a year before year
// 1) placed into the date picture; eight blanks give blanks between the marks.
std::u16string FormatDateFromDigits(std::u16string_view digits);
// Three numbers separated by one character each, in the SET DATE order, an
// optional "BC". With rest given, text that follows and begins with a digit
// (a time) is left there for the caller; without it such text makes no date.
// *rest is null when nothing follows.
int32_t TextToDate(const char16_t* text, const char16_t** rest = nullptr);
// Checks an entered date in the current date picture: true for a valid or a
// blank entry; otherwise the message (invalid year, month or day) is set.
bool ValidateDateText(std::u16string_view text, std::u16string& message);
// True for a date constant's text (up to "}" or the end): only blanks and
// separators (the empty date), or three digit groups with the same separator.
bool IsDateLiteral(const char16_t* text);

// hh:mm:ss, ".hh" with hundredths, " AM"/" PM" on the 12-hour clock; blanks
// between the separators for the blank time.
std::u16string TimeToText(int32_t time, bool hours24, bool hundredths);
// hh:mm[:ss[.hh]] [designator after the seconds]; -1 when it is no time.
int32_t ParseTime(const char16_t* text);
// The check of a typed time: up to three numbers (hours to 23, or 1 to 12
// before a designator of the 12-hour clock, minutes and seconds to 59,
// hundredths after the seconds) between blanks and separators. Answers
// how many numbers it read (0 for a text of blanks and separators alone),
// or -1 with errorKind 1 to 3 naming the field at fault (message 20676 +
// errorKind).
int ParseTimeFields(std::u16string_view text, int& errorKind);
// Both parts: the blank date-time {kBlankDate, -1} when there is no date, time
// 0 when the date has no valid time.
void ParseDateTime(const char16_t* text, int32_t& day, int32_t& time);
// The date, a blank, the time (SET HOURS; the 24-hour clock for the second).
std::u16string DateTimeText(int32_t day, int32_t time, bool hundredths);
std::u16string DateTimeText24(int32_t day, int32_t time, bool hundredths);

// Long dates and locale times in the current settings. The long date of a
// day number or of a date text in the SET DATE picture (the year below 1
// shown as 0, at most 9999); blanks for the blank date.
DateTextSettings CurrentDateTextSettings();
std::u16string& FarEastDateOfDay(int form, int32_t dayNumber, std::u16string& out);
std::u16string& FarEastDateOfDigits(int form, std::u16string_view dateText, std::u16string& out);
// DTOCL(): the long date of a day number in a format (mapped first).
std::u16string LongDateText(int format, int32_t dayNumber);
// TIMEL(): the current time in a locale format 1 to 9.
std::u16string LocaleTimeText(int format);

}  // namespace vorn
