/*
 * Writes dates and times of day as text in the Japanese, Korean, Chinese and Thai manner,
 * appending to a string of the caller. The code-page flags choose the branch and the rest comes in
 * as arguments, so nothing is kept between calls. LongDateFormat reduces a requested format to one
 * that suits the system; FormatFarEastDate does not call it and takes the number as given.
 * EraOfDate both writes the era name and replaces the year, so it has to run before the year is
 * written. FormatTimeByLocale picks the marks and the clock and leaves the digits to
 * AppendTimeParts.
 */
#include "platform/far_east_dates.h"

#include <algorithm>
#include <string>

#include "platform/locale.h"
#include "platform/uni_locale_shell.h"

namespace vorn {
namespace {

bool Flag(uint32_t bit) { return (CodePageFlags & bit) != 0; }
bool Korean() { return Flag(kCodePageKorean); }
bool Japanese() { return Flag(kCodePageJapanese); }
bool ChineseTraditional() { return Flag(kCodePageChineseTraditional); }

// Parts of a time of day in milliseconds; the blank time (-1) gives 0 parts.
int32_t Hours(int32_t time) { return time < 0 ? 0 : time / 3600000; }
// The division drops the smaller parts and the remainder the hours: 3723000 / 60000 = 62, and 62 %
// 60 = 2.
int32_t Minutes(int32_t time) { return time < 0 ? 0 : time / 60000 % 60; }
int32_t Seconds(int32_t time) { return time < 0 ? 0 : time / 1000 % 60; }

// printf's %d, %2d (blank fill) and %02d (zero fill) for one number.
std::u16string Pad(int64_t n, int width, char16_t fill) {
  const bool negative = n < 0;
  std::string digits = std::to_string(negative ? -n : n);
  if (negative) digits.insert(digits.begin(), '-');
  std::u16string text(digits.begin(), digits.end());
  // The width is a minimum, so a longer number is kept whole: 113 at width 2 stays "113". Width 0
  // gives the bare digits.
  if (static_cast<int>(text.size()) < width) text.insert(text.begin(), static_cast<size_t>(width) - text.size(), fill);
  return text;
}
std::u16string Zero(int64_t n, int width) { return Pad(n, width, u'0'); }
std::u16string Blank(int64_t n, int width) { return Pad(n, width, u' '); }

// Later first: the first whose start the date reaches applies.
struct EraRow {
  int32_t year, month, day;  // the era's first day
  // One less than the era's first year, which makes that year 1: 2019 - 2018 = 1.
  int32_t offset;            // era year = year - offset
  const char16_t* name;
  const char16_t* initial;
};
// start            offset  name     short   // era
constexpr EraRow kEras[] = {
    {2019, 5, 1,    2018,   u"令和", u"R"},  // Reiwa
    {1989, 1, 8,    1988,   u"平成", u"H"},  // Heisei
    {1926, 12, 25,  1925,   u"昭和", u"S"},  // Showa
    {1912, 7, 30,   1911,   u"大正", u"T"},  // Taisho
    {1868, 7, 8,    1867,   u"明治", u"M"},  // Meiji
};
constexpr char16_t kWesternCalendar[] = u"西暦";

// Compares year, then month, then day; the start day itself counts as reached.
bool OnOrAfter(int32_t y, int32_t m, int32_t d, int32_t y0, int32_t m0, int32_t d0) {
  if (y != y0) return y > y0;
  if (m != m0) return m > m0;
  return d >= d0;
}

// The Korean year of formats 0 and 3.
std::u16string KoreanYear(bool century, int32_t year) { return century ? Zero(year, 4) : Zero(year % 100, 2); }
// 2024 gives 4357. The cap holds the text at four places from 7666 on, where the sum reaches 9999.
int32_t DangiYear(int32_t year) { return std::min(year + 2333, 9999); }

std::u16string LocaleDate(DWORD flags, int32_t year, int32_t month, int32_t day, int dayOfWeek) {
  SYSTEMTIME date{};
  date.wYear = static_cast<WORD>(year);
  date.wMonth = static_cast<WORD>(month);
  date.wDay = static_cast<WORD>(day);
  date.wDayOfWeek = static_cast<WORD>(dayOfWeek);
  char16_t buffer[128];
  const int n = UniGetDateFormat(LOCALE_USER_DEFAULT, flags, &date, nullptr, buffer, 128);
  // The count includes the terminating null, which is left out of the string; a count of 0
  // (failure) gives an empty text.
  return n > 0 ? std::u16string(buffer, static_cast<size_t>(n - 1)) : std::u16string();
}

}  // namespace

// The year is replaced only when the answer is 0; with 1 it stays Western, and callers use the
// answer to choose its width.
int EraOfDate(const DateTextSettings& settings, int32_t& year, int32_t month, int32_t day, std::u16string& out,
              bool shortForm) {
  // With four-digit years the long form shows the plain Western year without any prefix. The short
  // form ignores the setting.
  if (settings.century && !shortForm) return 1;
  if (ChineseTraditional()) {
    // The first year of the Republic is 1912; the years before it count back
    // from 1911, the first year before the Republic.
    const bool before = year < 1912;
    // There is no year 0: 1912 becomes 1 and 1911 becomes 1 before the Republic (1912 - 1911).
    const int32_t eraYear = before ? 1912 - year : year - 1911;
    // Era years have at most three digits, so years before 913 and after 2910 stay Western. The
    // test comes before the append, leaving the output untouched in that case.
    if (eraYear > 999) return 1;
    out += before ? u"民國前" : u"民國";
    year = eraYear;
    return 0;
  }
  // Years past 9999 start again at 1 with their own mark: 10000 becomes 1.
  if (year > 9999 || (year == 9999 && (month > 12 || (month == 12 && day > 31)))) {
    year -= 9999;
    out += shortForm ? u"N" : u"NEXT";
    return 0;
  }
  // From 2088 on no era is looked up, and the long form names the Western calendar instead. Dates
  // before the oldest row end the same way below.
  if (year >= 2088) {
    if (!shortForm) out += kWesternCalendar;
    return 1;
  }
  for (const EraRow& era : kEras) {
    if (!OnOrAfter(year, month, day, era.year, era.month, era.day)) continue;
    // 7 January 1989 misses the 1989 row by a day and becomes 1989 - 1925 = 64; the next day
    // matches it and becomes 1.
    year = (year - era.offset) % 100;
    out += shortForm ? era.initial : era.name;
    return 0;
  }
  if (!shortForm) out += kWesternCalendar;
  return 1;
}

// The year is a copy, so the change EraOfDate makes to it stays inside this call. A format outside
// 0 to 5 appends nothing.
std::u16string& FormatFarEastDate(const DateTextSettings& settings, int format, int32_t year, int32_t month,
                                  int32_t day, int dayOfWeek, std::u16string& out) {
  const bool century = settings.century;
  switch (format) {
    case 0:
      if (ChineseTraditional()) {
        const bool western = EraOfDate(settings, year, month, day, out, false) != 0;
        // Year 1 of the Republic is written with the character for "first", but year 1 counted
        // back from it keeps its digit. The era name just appended tells the two apart.
        if (!western && year == 1 && out.find(u"民國前") == std::u16string::npos)
          out += u"元";
        else
          out += Blank(year, western ? 4 : year > 99 ? 3 : 2);
        out += u"年" + Blank(month, 2) + u"月" + Blank(day, 2) + u"日";
      } else if (Korean()) {
        out += KoreanYear(century, year) + u"년 " + Zero(month, 2) + u"월 " + Zero(day, 2) + u"일";
      } else if (Flag(kCodePageChineseSimplified)) {
        out += (century ? Blank(year, 4) : Blank(year % 100, 2)) + u"年" + Zero(month, 2) + u"月" +
               Zero(day, 2) + u"日";
      } else if (Flag(kCodePageThai)) {
        // The Buddhist year is 543 ahead: 2024 becomes 2567, or "67" without century.
        const int32_t buddhist = year + 543;
        out += Zero(day, 2) + u"-" + Zero(month, 2) + u"-" +
               (century ? Zero(buddhist, 4) : Zero(buddhist % 100, 2));
      } else {
        // The remaining systems, Japanese among them, use the era table. 8 January 1989 without
        // century gives "平成元年 1月 8日".
        const bool western = EraOfDate(settings, year, month, day, out, false) != 0;
        if (!western && year == 1)
          out += u"元";
        else
          out += Blank(year, western ? 4 : 2);
        out += u"年" + Blank(month, 2) + u"月" + Blank(day, 2) + u"日";
      }
      break;
    case 1:
      out += LocaleDate(DATE_LONGDATE, year, month, day, dayOfWeek);
      break;
    case 2:
      out += LocaleDate(DATE_SHORTDATE, year, month, day, dayOfWeek);
      break;
    case 3:
      if (Korean()) {
        out += KoreanYear(century, year) + u"年 " + Zero(month, 2) + u"月 " + Zero(day, 2) + u"日";
      } else {
        // The answer is not needed because nothing is padded: 1 May 2019 gives "R1.5.1", and a
        // Western year is simply written in full.
        EraOfDate(settings, year, month, day, out, true);
        out += Pad(year, 0, u' ') + u"." + Pad(month, 0, u' ') + u"." + Pad(day, 0, u' ');
      }
      break;
    case 4:
      if (Korean()) {
        out += u"단기 " + Zero(DangiYear(year), 4) + u"년 " + Zero(month, 2) + u"월 " + Zero(day, 2) + u"일";
      } else {
        // The dotted form again, now with zero fill: 1 May 2019 gives "R01.05.01", a Western year
        // four places.
        const bool western = EraOfDate(settings, year, month, day, out, true) != 0;
        out += Zero(year, western ? 4 : 2) + u"." + Zero(month, 2) + u"." + Zero(day, 2);
      }
      break;
    case 5:
      out += u"檀紀 " + Zero(DangiYear(year), 4) + u"年 " + Zero(month, 2) + u"月 " + Zero(day, 2) + u"日";
      break;
    default:
      break;
  }
  return out;
}

// The steps build on each other: a format refused by one becomes 0, and the last step then decides
// whether 0 itself can stay. Format 4 on a Western system goes 4, 0, 1, the locale's long date,
// while on a Traditional Chinese system it ends at 0.
int LongDateFormat(int format) {
  if (format > 5 || format < 0) format = 0;
  if (format == 5 && !Korean()) format = 0;
  if (format >= 3 && !Japanese() && !Korean()) format = 0;
  if (format == 0 && !IsDbcsSystem() && !Flag(kCodePageThai)) format = 1;
  return format;
}

void AppendTimeParts(int32_t time, std::u16string& out, std::u16string_view firstSeparator,
                     const char16_t* secondSeparator, const char16_t* suffix, bool leadingZeros, bool blankFill,
                     bool twelveHour) {
  int32_t hour = Hours(time);
  // Noon and midnight both show as 0: 12:05 becomes 0:05 and 13:05 becomes 1:05.
  if (twelveHour && hour >= 12) hour -= 12;
  // Minutes and seconds keep two places unless the form fills with blanks.
  auto number = [&](int32_t n, bool isHour) {
    // Leading zeros win over blank fill when both are set.
    if (leadingZeros) return Zero(n, 2);
    if (blankFill) return Blank(n, 2);
    return isHour ? Pad(n, 0, u' ') : Zero(n, 2);
  };
  out += number(hour, true);
  out += firstSeparator;
  out += number(Minutes(time), false);
  // Without a second separator the text ends at the minutes and the suffix is not written either;
  // a caller that wants a mark there adds it itself.
  if (!secondSeparator) return;
  out += secondSeparator;
  out += number(Seconds(time), false);
  if (suffix) out += suffix;
}

int FormatTimeByLocale(std::u16string& out, int format, int32_t now, const TimeLocale& locale) {
  // Drops the milliseconds. The blank time -1 becomes 0 here, since integer division truncates
  // toward zero, and is shown as midnight.
  now = now / 1000 * 1000;
  const bool afternoon = Hours(now) >= 12;
  const std::u16string designator = (afternoon ? locale.pm : locale.am).substr(0, 3);
  const std::u16string separator(1, locale.separator);
  const size_t start = out.size();
  if (format == 1) {
    const bool twelve = !locale.hours24;
    // Japanese puts the designator in front and always uses two-digit hours; elsewhere it follows
    // the time and the locale decides about the zero.
    if (Japanese()) {
      if (twelve) out += designator + u" ";
      AppendTimeParts(now, out, separator, separator.c_str(), nullptr, true, false, twelve);
    } else {
      const std::u16string suffix = twelve ? u" " + designator : std::u16string();
      AppendTimeParts(now, out, separator, separator.c_str(), suffix.c_str(), locale.leadingZero, false, twelve);
    }
  } else if (Korean() && format >= 2 && format <= 9) {
    // Formats 2 to 5 use Hangul marks and 6 to 9 Hanja. Within each group the first pair has the
    // 24-hour clock and the second the 12-hour clock, and the odd format of a pair adds seconds.
    const bool twelve = format == 4 || format == 5 || format == 8 || format == 9;
    const bool hanja = format >= 6;
    if (twelve) out += hanja ? (afternoon ? u"午後 " : u"午前 ") : (afternoon ? u"오후 " : u"오전 ");
    const bool seconds = format == 3 || format == 5 || format == 7 || format == 9;
    const char16_t* hourMark = hanja ? u"時 " : u"시 ";
    if (seconds) {
      AppendTimeParts(now, out, hourMark, hanja ? u"分 " : u"분 ", hanja ? u"秒" : u"초", true, false, twelve);
    } else {
      AppendTimeParts(now, out, hourMark, nullptr, nullptr, true, false, twelve);
      out += hanja ? u"分" : u"분";
    }
  } else if (ChineseTraditional() && format == 2) {
    AppendTimeParts(now, out, u"時", u"分", u"秒", false, true, false);
  } else if (Japanese() && format >= 2 && format <= 4) {
    // Format 2 is the 12-hour clock with its designator, 3 the 24-hour clock, and 4 the 12-hour
    // clock without a designator.
    if (format == 2) out += afternoon ? u"午後" : u"午前";
    AppendTimeParts(now, out, u"時", u"分", u"秒", false, true, format != 3);
  } else {
    // On double-byte systems format 2 keeps the 12-hour clock but drops the designator.
    const bool twelve = format == 2 || format == 4;
    const std::u16string suffix = format == 2 && !IsDbcsSystem() ? u" " + designator : std::u16string();
    AppendTimeParts(now, out, separator, separator.c_str(), suffix.c_str(), true, false, twelve);
  }
  // Counts only what this call appended, not text that was already in the string.
  return static_cast<int>(out.size() - start);
}

}  // namespace vorn
