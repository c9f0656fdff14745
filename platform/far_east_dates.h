// Far-East date and time texts: Japanese era years, the Republic of China
// calendar, the Korean Dangi year and the Thai Buddhist year with the year,
// month, day, hour, minute and second characters of each script, and the
// user locale's time formats. Which branch applies follows the code-page
// flags of the start-up (locale.h); what the engine's settings decide comes
// in as DateTextSettings and TimeLocale, filled by the engine. DTOCL() and
// TIMEL() call them through the engine's date texts.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace vorn {

// The engine's settings the long dates depend on.
struct DateTextSettings {
  bool century = false;  // SET CENTURY: four-digit years
};

// The locale's time settings, read at start-up: the time separator, the
// designators (ownAm and ownPm are the program's, also accepted), the 24-hour
// clock and leading zeros of the hour.
struct TimeLocale {
  char16_t separator = u':';
  std::u16string am = u"AM", pm = u"PM";
  std::u16string ownAm = u"AM", ownPm = u"PM";
  bool hours24 = false;
  bool leadingZero = false;
};

// Appends the era name and replaces the year by the year of that era;
// answers 0 when an era applies, 1 when the Western year is to be shown.
int EraOfDate(const DateTextSettings& settings, int32_t& year, int32_t month, int32_t day, std::u16string& out,
              bool shortForm);
// Appends the long-date text of a format 0 to 5 and answers the text;
// dayOfWeek 0 is Sunday.
std::u16string& FormatFarEastDate(const DateTextSettings& settings, int format, int32_t year, int32_t month,
                                  int32_t day, int dayOfWeek, std::u16string& out);
// The format the long-date routine uses for the one asked for on this system.
int LongDateFormat(int format);

// The time of day `now` (milliseconds) in a locale format 1 to 9; answers the
// text's length.
int FormatTimeByLocale(std::u16string& out, int format, int32_t now, const TimeLocale& locale);
// Appends hour, first separator and minutes, then, with a second separator,
// it, the seconds and the suffix. Leading zeros, else blank fill, else plain
// hours; with twelveHour, hours from 12 on are shown less 12.
void AppendTimeParts(int32_t time, std::u16string& out, std::u16string_view firstSeparator,
                     const char16_t* secondSeparator, const char16_t* suffix, bool leadingZeros, bool blankFill,
                     bool twelveHour);

}  // namespace vorn
