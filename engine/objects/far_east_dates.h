// Far-East date and time texts: Japanese era years, the Republic of China
// calendar, the Korean Dangi year and the Thai Buddhist year with the year,
// month, day, hour, minute and second characters of each script, and the
// user locale's time formats. Which branch applies follows the code-page
// flags of the start-up (locale.h). DTOCL() (through the long-date routine
// LongDateText) and TIMEL() call them.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace vorn {

// Appends the era name and replaces the year by the year of that era;
// answers 0 when an era applies, 1 when the Western year is to be shown.
int EraOfDate(int32_t& year, int32_t month, int32_t day, std::u16string& out, bool shortForm);
// Appends the long-date text of a format 0 to 5 and answers the text.
std::u16string& FormatFarEastDate(int format, int32_t year, int32_t month, int32_t day, int32_t dayNumber,
                                  std::u16string& out);
// The long-date text of a day number or of a date text in the SET DATE
// picture (the year below 1 shown as 0, at most 9999); blanks for the blank
// date.
std::u16string& FarEastDateOfDay(int form, int32_t dayNumber, std::u16string& out);
std::u16string& FarEastDateOfDigits(int form, std::u16string_view dateText, std::u16string& out);
// The format the long-date routine uses for the one asked for on this system.
int LongDateFormat(int format);
// DTOCL(): the long date of a day number in a format (mapped first).
std::u16string LongDateText(int format, int32_t dayNumber);

// The current time in a locale format 1 to 9; answers the text's length.
int FormatTimeByLocale(std::u16string& out, int format);
// Appends hour, first separator and minutes, then, with a second separator,
// it, the seconds and the suffix. Leading zeros, else blank fill, else plain
// hours; with twelveHour, hours from 12 on are shown less 12.
void AppendTimeParts(int32_t time, std::u16string& out, std::u16string_view firstSeparator,
                     const char16_t* secondSeparator, const char16_t* suffix, bool leadingZeros, bool blankFill,
                     bool twelveHour);

}  // namespace vorn
