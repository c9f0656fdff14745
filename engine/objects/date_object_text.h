// The texts of the Date class: formatting a local date-time with the fields
// %a (abbreviated day name), %b (abbreviated month name), %d, %X (hh:mm:ss
// with the locale's time separator) and %Y (" BC" after a year before year
// 1), and parsing date texts: the locale parser (US English and the user's
// locale: numeric dates in either order, month and day names, ISO dates,
// times with designators) and the fallback that also reads a leading day
// name, a trailing year and a time-zone name with its offset. The Date
// class calls them (toString, toGMTString, parse, NEW Date(text)).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace vorn {

std::u16string FormatDateObject(const int32_t dateTime[2], std::u16string_view format);
// True and the local date-time when the text is a date, a time or both.
bool ParseLocaleDateText(std::u16string_view text, int32_t dateTime[2]);
// The fallback: the blank date-time {kBlankDate, -1} when it is no date.
void ParseDateText(std::u16string_view text, int32_t dateTime[2]);
// parse(): milliseconds since 1970-01-01 00:00 UTC, 0 for a text that no
// parser accepts.
double ParseDateObjectText(std::u16string_view text);

}  // namespace vorn
