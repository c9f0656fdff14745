/*
 * Turns date-times into text by a small percent format, and text into milliseconds of universal
 * time. Reading has two stages: the locale parser takes the text as numbers, names and one time,
 * and if it refuses, ParseDateText strips a day name and a zone name, lets the same locale parser
 * read the rest and shifts the result into the local zone. The locale parser itself splits the
 * text first and decides afterwards which number is the day, month or year. Text that both stages
 * refuse ends as the blank date, which counts as 0 milliseconds.
 */
#include "engine/objects/date_object_text.h"

#include <array>
#include <cstdlib>
#include <vector>

#include "engine/objects/calendar.h"
#include "engine/objects/date_object.h"
#include "engine/objects/date_text.h"
#include "host/os/locale_info.h"
#include "platform/uni_locale_shell.h"
#include "host/os/text.h"

namespace vorn {
namespace {

// Day names Sunday first (the locale lists Monday first).
std::u16string DayName(int weekday, bool abbreviated) {
  return UserLocaleText((abbreviated ? LOCALE_SABBREVDAYNAME1 : LOCALE_SDAYNAME1) + static_cast<DWORD>((weekday + 6) % 7));
}
std::u16string MonthName(int month, bool abbreviated) {
  return UserLocaleText((abbreviated ? LOCALE_SABBREVMONTHNAME1 : LOCALE_SMONTHNAME1) + static_cast<DWORD>(month - 1));
}

// The width is a minimum: longer numbers are written in full.
void AppendNumber(std::u16string& out, int64_t value, int width) {
  std::string digits = std::to_string(value);
  while (static_cast<int>(digits.size()) < width) digits.insert(digits.begin(), '0');
  out.append(digits.begin(), digits.end());
}

// An empty word matches nothing, even where a locale string is empty.
bool Equal(std::u16string_view a, std::u16string_view b) { return !a.empty() && CompareNoCase(a, b) == 0; }

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
// Everything from 0xC0 up counts as a letter, so accented and non-Latin month names stay in one
// word.
bool IsLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c >= 0xC0; }

// ---- the locale parser ----

struct Number {
  int64_t value;
  // Leading zeros count as digits, which lets "099" be told from "99" when a year is looked for.
  size_t digits;
  size_t position;  // token index
};

struct ParsedText {
  std::vector<Number> numbers;
  int month = 0;          // from a month name
  size_t monthPosition = 0;
  // Tells a given 0:00 from no time at all, since the fields below are 0 in both cases.
  bool hasTime = false;
  int64_t hour = 0, minute = 0, second = 0, millisecond = 0;
  int designator = 0;     // 1 morning, 2 afternoon
};

// The 0 for no match also serves as false in Tokenize, so months are counted from 1.
int MonthOfName(std::u16string_view word) {
  for (int m = 1; m <= 12; ++m)
    if (Equal(word, MonthName(m, false)) || Equal(word, MonthName(m, true))) return m;
  return 0;
}

bool IsDayName(std::u16string_view word) {
  for (int d = 0; d < 7; ++d)
    if (Equal(word, DayName(d, false)) || Equal(word, DayName(d, true))) return true;
  return false;
}

int DesignatorOf(std::u16string_view word) {
  const TimeLocale& locale = GetTimeLocale();
  if (Equal(word, locale.am) || Equal(word, locale.ownAm)) return 1;
  if (Equal(word, locale.pm) || Equal(word, locale.ownPm)) return 2;
  return 0;
}

int64_t ReadDigits(std::u16string_view text, size_t& i, size_t& count) {
  int64_t v = 0;
  count = 0;
  while (i < text.size() && IsDigit(text[i])) {
    // Once the value has nine digits further ones are skipped but still counted. The value stays
    // below 1000000000, and i moves past the whole run.
    if (v < 100000000) v = v * 10 + (text[i] - u'0');
    ++i;
    ++count;
  }
  return v;
}

// Splits without regard to order, so the time may stand before or after the date. On false, out
// may be partly filled and must not be used.
bool Tokenize(std::u16string_view text, ParsedText& out) {
  size_t token = 0;
  for (size_t i = 0; i < text.size();) {
    const char16_t c = text[i];
    if (c == u' ' || c == u',' || c == u'\t') {
      ++i;
      continue;
    }
    if (IsDigit(c)) {
      size_t count;
      const int64_t value = ReadDigits(text, i, count);
      // A number directly followed by a colon or the locale's time separator opens the time.
      // Minutes are required; seconds and their fraction are optional.
      if (i < text.size() && (text[i] == u':' || text[i] == GetTimeLocale().separator)) {
        // A second time in the text makes it ambiguous, so the whole text is refused.
        if (out.hasTime) return false;
        out.hasTime = true;
        out.hour = value;
        ++i;
        if (i >= text.size() || !IsDigit(text[i])) return false;
        out.minute = ReadDigits(text, i, count);
        if (i < text.size() && (text[i] == u':' || text[i] == GetTimeLocale().separator)) {
          ++i;
          if (i >= text.size() || !IsDigit(text[i])) return false;
          out.second = ReadDigits(text, i, count);
          if (i + 1 < text.size() && text[i] == u'.' && IsDigit(text[i + 1])) {
            ++i;
            const int64_t fraction = ReadDigits(text, i, count);
            int64_t ms = fraction;
            // The fraction is brought to three digits: "5" becomes 500 and "1234" becomes 123.
            for (size_t k = count; k < 3; ++k) ms *= 10;
            for (size_t k = 3; k < count; ++k) ms /= 10;
            out.millisecond = ms;
          }
        }
      } else {
        // No date part has more than four digits, so a run such as 20240102 is refused here and
        // not cut up.
        if (count > 4) return false;
        out.numbers.push_back({value, count, token});
      }
      ++token;
      continue;
    }
    // These only separate parts; a minus is never a sign, and "5-1" gives the numbers 5 and 1.
    if (c == u'/' || c == u'-' || c == u'.') {
      ++i;
      continue;
    }
    // Any other character, such as a plus, refuses the text, which sends ParseDateObjectText on to
    // its second stage.
    if (!IsLetter(c)) return false;
    const size_t start = i;
    while (i < text.size() && IsLetter(text[i])) ++i;
    const std::u16string_view word = text.substr(start, i - start);
    if (const int m = MonthOfName(word)) {
      if (out.month) return false;
      out.month = m;
      out.monthPosition = token;
    } else if (const int d = DesignatorOf(word)) {
      if (out.designator) return false;
      // A day name passes without being compared with the date, while an unknown word, a zone name
      // included, refuses the text.
      out.designator = d;
    } else if (!IsDayName(word)) {
      return false;
    }
    ++token;
  }
  return true;
}

// "99" and "024" look like years, "12" does not.
bool LooksLikeYear(const Number& n) { return n.digits >= 3 || n.value > 31; }

int64_t FullYear(const Number& n) {
  if (n.digits > 2) return n.value;
  // Two-digit years turn at 30: 29 is 2029 and 30 is 1930. Three or more digits are taken as
  // written.
  return n.value < 30 ? 2000 + n.value : 1900 + n.value;
}

bool AssembleDate(const ParsedText& p, int64_t& year, int64_t& month, int64_t& day) {
  const auto& n = p.numbers;
  int32_t todayYear = YearOfDate(TodayDayNumber());
  if (p.month) {
    month = p.month;
    if (n.size() == 2) {
      // "2024 Jan 02" has the year first; in "Jan 2 24" neither number looks like a year, so the
      // first is the day and the second becomes 2024.
      const bool yearFirst = LooksLikeYear(n[0]) && !LooksLikeYear(n[1]);
      day = yearFirst ? n[1].value : n[0].value;
      year = FullYear(yearFirst ? n[0] : n[1]);
    } else if (n.size() == 1) {
      // A single number beside a month name is either a year, as in "Jan 2024" for the first of
      // the month, or a day of the current year.
      if (LooksLikeYear(n[0])) {
        day = 1;
        year = FullYear(n[0]);
      } else {
        day = n[0].value;
        year = todayYear;
      }
    } else {
      return false;
    }
  } else if (n.size() == 3) {
    if (LooksLikeYear(n[0])) {
      year = FullYear(n[0]), month = n[1].value, day = n[2].value;
    } else if (UserLocaleText(LOCALE_IDATE) == u"1") {
      day = n[0].value, month = n[1].value, year = FullYear(n[2]);
    } else {
      month = n[0].value, day = n[1].value, year = FullYear(n[2]);
    }
  } else if (n.size() == 2) {
    month = n[0].value;
    // "2/2024" means 1 February 2024; with a small second number it is a day of the current year.
    if (LooksLikeYear(n[1])) {
      day = 1;
      year = FullYear(n[1]);
    } else {
      day = n[1].value;
      year = todayYear;
    }
  } else if (n.empty() && p.hasTime) {
    year = 1899, month = 12, day = 30;  // a time alone: the zero day of the platform's dates
  } else {
    return false;
  }
  // The month must be checked before DaysInMonth is asked about it. Days past the end of the month
  // are refused here, so 30 February does not carry into March.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
  return day <= DaysInMonth(static_cast<int32_t>(year), static_cast<int32_t>(month));
}

bool AssembleTime(const ParsedText& p, int32_t& time) {
  int64_t hour = p.hour;
  if (p.designator) {
    // A designator needs something to belong to; alone it is no date.
    if (!p.hasTime && p.numbers.empty()) return false;
    if (hour > 12) return false;
    // On the 12-hour clock 12 AM is hour 0 and 12 PM stays 12, while 1 PM becomes 13. Hours above
    // 12 with a designator were refused above.
    if (p.designator == 1 && hour == 12) hour = 0;
    if (p.designator == 2 && hour < 12) hour += 12;
  }
  if (hour > 23 || p.minute > 59 || p.second > 59) return false;
  time = TimeFromParts(static_cast<int32_t>(hour), static_cast<int32_t>(p.minute),
                       static_cast<int32_t>(p.second * 1000 + p.millisecond));
  return true;
}

// ---- the fallback's zone names ----

struct ZoneRow {
  const char16_t* name;
  // A daylight name carries the hours of its standard name; ParseDateText adds the difference from
  // the parity of the row's index.
  int hours;  // west of Greenwich
};
// name    hours      // index: even standard, odd daylight time
constexpr ZoneRow kZones[] = {
    {u"PST", 8},  // 0
    {u"PDT", 8},  // 1
    {u"MST", 7},  // 2
    {u"MDT", 7},  // 3
    {u"CST", 6},  // 4
    {u"CDT", 6},  // 5
    {u"EST", 5},  // 6
    {u"EDT", 5},  // 7
    {u"GMT", 0},  // 8
};

// The index itself matters to the caller, so rows must keep their even and odd places. GMT at 8
// counts as a standard zone.
int ZoneIndex(std::u16string_view name) {
  for (size_t i = 0; i < std::size(kZones); ++i)
    if (Equal(name, kZones[i].name)) return static_cast<int>(i);
  return -1;
}

// Characters that are not digits are skipped, so the colon of "05:30" does no harm. The cap keeps
// the value below 1000000.
int32_t SignedNumber(char16_t sign, std::u16string_view digits) {
  int32_t v = 0;
  for (char16_t c : digits)
    if (IsDigit(c) && v < 100000) v = v * 10 + (c - u'0');
  return sign == u'-' ? -v : v;
}

std::u16string Join(const std::vector<std::u16string>& words) {
  std::u16string text;
  for (const std::u16string& w : words) {
    if (!text.empty()) text += u' ';
    text += w;
  }
  return text;
}

}  // namespace

std::u16string FormatDateObject(const int32_t dateTime[2], std::u16string_view format) {
  int32_t year = 1900, month = 1, day = 0, weekday = 0;
  if (dateTime[0] != kBlankDate) {
    DayNumberToDate(dateTime[0], year, month, day);
    weekday = ((dateTime[0] + 1) % 7 + 7) % 7;
  }
  // A negative time is written as midnight.
  const int32_t time = dateTime[1] < 0 ? 0 : dateTime[1] % kMsPerDay;
  std::u16string out;
  for (size_t i = 0; i < format.size(); ++i) {
    // A percent sign at the very end has no field letter after it and is copied as it is.
    if (format[i] != u'%' || i + 1 == format.size()) {
      out += format[i];
      continue;
    }
    switch (format[++i]) {
      case u'a': out += DayName(weekday, true); break;
      case u'b': out += MonthName(month, true); break;
      case u'd': AppendNumber(out, day, 2); break;
      case u'Y':
        AppendNumber(out, year < 0 ? -year : year, 1);
        if (year < 0) out += u" BC";
        break;
      case u'X':
        AppendNumber(out, time / 3600000, 2);
        out += u':';
        AppendNumber(out, time / 60000 % 60, 2);
        out += u':';
        AppendNumber(out, time / 1000 % 60, 2);
        break;
      case u'%': out += u'%'; break;
      // An unknown field is kept with its percent sign.
      default: out += u'%', out += format[i]; break;
    }
  }
  // Replaces each colon in the finished text, whether it came from the time or from the format.
  // Tokenize accepts both the colon and this separator, so the text can still be read.
  const char16_t separator = GetTimeLocale().separator;
  if (separator != u':')
    for (char16_t& c : out)
      if (c == u':') c = separator;
  return out;
}

bool ParseLocaleDateText(std::u16string_view text, int32_t dateTime[2]) {
  ParsedText parsed;
  if (!Tokenize(text, parsed)) return false;
  int64_t year, month, day;
  int32_t time = 0;
  if (!AssembleDate(parsed, year, month, day) || !AssembleTime(parsed, time)) return false;
  // The parts were range-checked above, so the casts lose nothing.
  dateTime[0] = DateToDayNumber(static_cast<int32_t>(year), static_cast<int32_t>(month), static_cast<int32_t>(day));
  dateTime[1] = time;
  return dateTime[0] != kBlankDate;
}

void ParseDateText(std::u16string_view text, int32_t dateTime[2]) {
  // Blank until proven otherwise: the early returns below all leave the caller with a blank date.
  dateTime[0] = kBlankDate;
  dateTime[1] = kBlankTime;
  std::vector<std::u16string> words;
  for (size_t i = 0; i < text.size();) {
    if (text[i] == u' ') {
      ++i;
      continue;
    }
    const size_t start = i;
    while (i < text.size() && text[i] != u' ') ++i;
    if (i - start > 255) return;  // an overlong word drops them all
    words.emplace_back(text.substr(start, i - start));
  }
  if (words.empty()) return;

  std::u16string first = words.front();
  // Takes the comma off forms like "Tue," that ToGmtString writes.
  if (!first.empty() && first.back() == u',') first.pop_back();
  for (int d = 0; d < 7; ++d)
    if (Equal(first, DayName(d, true))) {
      words.erase(words.begin());
      break;
    }
  if (words.empty()) return;
  // A closing year goes to the front so that a zone name before it becomes the last word. Only the
  // first character is tested, so "9:05" moves as well, which is harmless because Tokenize finds a
  // time anywhere.
  if (words.back().size() == 4 && IsDigit(words.back()[0])) {
    words.insert(words.begin(), words.back());
    words.pop_back();
  }

  // A zone name in the last word (with an offset after "+" or "-"), or
  // spelled out in the last three words.
  const std::u16string last = words.back();
  size_t split = last.find(u'+');
  if (split == std::u16string::npos) split = last.find(u'-');
  const std::u16string name = split == std::u16string::npos ? last : last.substr(0, split);
  const char16_t sign = split == std::u16string::npos ? u'+' : last[split];
  const std::u16string offset = split == std::u16string::npos ? u"0" : last.substr(split + 1);
  int zone = ZoneIndex(name);
  size_t zoneWords = 1;
  // More than three words are needed so that something is left for the date. The initials of
  // "Eastern Standard Time" give EST.
  if (zone < 0 && words.size() > 3) {
    std::u16string initials;
    for (size_t i = words.size() - 3; i < words.size(); ++i) initials += words[i][0];
    zone = ZoneIndex(initials);
    zoneWords = 3;
  }
  double correction = 0;
  if (zone >= 0) {
    words.resize(words.size() - zoneWords);
    int32_t local[2];
    // A first reading without the zone, needed because the local offset and daylight state depend
    // on the date.
    if (!ParseLocaleDateText(Join(words), local)) return;
    const int32_t year = YearOfDate(local[0]);
    // l is how many hours the local zone lies west of the named one. With Eastern US local time
    // and PST it is 5 - 8 = -3, so 12:00 PST becomes 15:00.
    int32_t l = -StandardOffsetIn(year) / 60 - kZones[zone].hours;
    const int daylight = DaylightHoursAt(local);
    // The table holds standard hours, so a mismatch is corrected here. If local time is in
    // daylight time and the name is PST, l goes from -3 to -4; if local time is standard and the
    // name is PDT, it goes to -2.
    if (zone % 2 == 0 && daylight != 0) l += daylight;
    if (zone % 2 == 1 && daylight == 0) l -= DaylightBiasIn(year) / 60;
    const std::u16string_view digits = zoneWords == 1 ? std::u16string_view(offset) : u"0";
    // The last two digits are minutes and those before them hours: "0530" splits into 5 and 30.
    const size_t cut = digits.size() >= 2 ? digits.size() - 2 : 0;
    const int32_t hours = SignedNumber(sign, digits.substr(0, cut));
    const int32_t minutes = SignedNumber(sign, digits.substr(cut));
    correction = (double(hours) - l) * 3600000 + double(minutes) * 60000;
  }
  if (!ParseLocaleDateText(Join(words), dateTime)) {
    dateTime[0] = kBlankDate;
    dateTime[1] = kBlankTime;
    return;
  }
  // Without a zone name the correction is 0 and the text is taken as local time.
  DateTimeAddMs(dateTime, correction);
}

double ParseDateObjectText(std::u16string_view text) {
  int32_t dateTime[2];
  if (!ParseLocaleDateText(text, dateTime)) ParseDateText(text, dateTime);
  // Comes after both stages, so a time in the skipped spring hour is moved before it is converted.
  // A blank date passes through unchanged and gives 0.
  AdjustDaylightStart(dateTime);
  return UtcMsOfLocalDateTime(dateTime);
}

}  // namespace vorn
