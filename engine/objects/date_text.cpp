/*
 * Converts day numbers and millisecond times of day to text and back under the current date and
 * time settings. Both directions rest on one row of kDateFormats: DateToText and
 * FormatDateFromDigits write fields at its character positions, and TextToDate sorts those
 * positions to learn which number is day, month or year. ParseDateTime chains the parsers,
 * TextToDate handing the place where a time begins to ParseTime. The settings come from
 * GetSetState and from the single TimeLocale that ReadTimeLocale fills, so that call has to come
 * before any time text is to show the user's separator and designators.
 */
#include "engine/objects/date_text.h"

#include <algorithm>
#include <array>

#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/objects/calendar.h"
#include "engine/services/forms.h"
#include "host/os/locale_info.h"
#include "platform/locale.h"
#include "platform/uni_locale_shell.h"
#include "resources/strings.h"

namespace vorn {
namespace {

// code, keyword, SET CENTURY off: day, month, year; on: day, month, year; separator
constexpr DateFormatRow kDateFormats[] = {
    {kDateAmerican, u"AMERICAN", 3, 0, 6, 3, 0, 6, u'/'},  // mm/dd/yy
    {kDateAnsi, u"ANSI", 6, 3, 0, 8, 5, 0, u'.'},          // yy.mm.dd
    {kDateBritish, u"BRITISH", 0, 3, 6, 0, 3, 6, u'/'},    // dd/mm/yy
    {kDateFrench, u"FRENCH", 0, 3, 6, 0, 3, 6, u'/'},      // dd/mm/yy
    {kDateItalian, u"ITALIAN", 0, 3, 6, 0, 3, 6, u'-'},    // dd-mm-yy
    {kDateGerman, u"GERMAN", 0, 3, 6, 0, 3, 6, u'.'},      // dd.mm.yy
    {kDateJapan, u"JAPAN", 6, 3, 0, 8, 5, 0, u'/'},        // yy/mm/dd
    {kDateUsa, u"USA", 3, 0, 6, 3, 0, 6, u'-'},            // mm-dd-yy
    {kDateYmd, u"YMD", 6, 3, 0, 8, 5, 0, u'/'},            // yy/mm/dd
    {kDateMdy, u"MDY", 3, 0, 6, 3, 0, 6, u'/'},            // mm/dd/yy
    {kDateDmy, u"DMY", 0, 3, 6, 0, 3, 6, u'/'},            // dd/mm/yy
};
constexpr int kDateFormatCount = static_cast<int>(std::size(kDateFormats));

// The rows by their code, whatever order the codes are numbered in.
constexpr std::array<int, kDateFormatCount> kRowOfCode = [] {
  // Starting from -1 makes gaps visible: two rows with the same code would leave another slot at
  // -1 and stop the build at the assertion below. A code outside 0 to kDateFormatCount - 1 would
  // index past the array, which a constant expression doesn't allow.
  std::array<int, kDateFormatCount> rows{};
  for (int& r : rows) r = -1;
  for (int i = 0; i < kDateFormatCount; ++i) rows[kDateFormats[i].code] = i;
  return rows;
}();
static_assert(std::find(kRowOfCode.begin(), kRowOfCode.end(), -1) == kRowOfCode.end(),
              "every date format code has one row");

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Stops at the terminating zero as well, so callers can test *p for the end right afterwards. Tabs
// aren't skipped.
void SkipBlanks(const char16_t*& p) {
  while (*p == u' ') ++p;
}

// A run of digits; false when none. The value saturates far beyond any field.
bool ReadNumber(const char16_t*& p, int32_t& value, int& length) {
  // On false, p, value and length are left as they were.
  if (!IsDigit(*p)) return false;
  int64_t v = 0;
  length = 0;
  while (IsDigit(*p)) {
    // The 64-bit value matters: one step past the cap is 1000000000 * 10 + 9, too large for
    // int32_t, before min brings it back.
    v = std::min<int64_t>(v * 10 + (*p - u'0'), 1000000000);
    // Counts every digit, leading zeros included and also those past the cap. TextToDate relies on
    // this to tell "98" from "0098".
    ++length;
    ++p;
  }
  value = static_cast<int32_t>(v);
  return true;
}

// Fills from the right with leading zeros, so Put(text, 3, 7, 2) writes "07" at positions 3 and 4.
// Higher digits that don't fit are dropped. The text must already reach at + digits, and the value
// must not be negative.
void Put(std::u16string& text, int at, int32_t value, int digits) {
  for (int i = digits - 1; i >= 0; --i) {
    text[static_cast<size_t>(at + i)] = static_cast<char16_t>(u'0' + value % 10);
    value /= 10;
  }
}

bool YearFirst(const DateFormatRow& f) { return f.yearC == 0; }

// The positions of the separators in a date text of the format.
void PutSeparators(std::u16string& text, const DateFormatRow& f, bool century, char16_t mark) {
  // Only a four-digit year in front moves the marks: yyyy/mm/dd has them at 4 and 7, while
  // mm/dd/yyyy and every two-digit form have them at 2 and 5.
  const bool wide = century && YearFirst(f);
  text[wide ? 4 : 2] = mark;
  text[wide ? 7 : 5] = mark;
}

bool StartsWith(const char16_t* p, const std::u16string& word) {
  // An empty designator would otherwise match any text and be taken as found.
  if (word.empty()) return false;
  for (size_t i = 0; i < word.size(); ++i) {
    if (p[i] != word[i]) return false;
  }
  return true;
}

}  // namespace

const DateFormatRow& DateFormatInfo(int code) {
  // Bounds the code before it indexes kRowOfCode.
  if (code < 0 || code >= kDateFormatCount) code = kDateAmerican;
  return kDateFormats[kRowOfCode[static_cast<size_t>(code)]];
}

TimeLocale& GetTimeLocale() {
  static TimeLocale locale;
  return locale;
}

void ReadTimeLocale() {
  const auto fact = UserLocaleText;
  TimeLocale& locale = GetTimeLocale();
  const std::u16string separator = fact(LOCALE_STIME);
  // An empty answer keeps the value already in the TimeLocale; the two designators below are
  // treated the same way. Only the first character of a longer separator is used, because
  // TimeToText reserves one position for it.
  if (!separator.empty()) locale.separator = separator[0];
  // The designators are at most three characters.
  if (const std::u16string am = fact(LOCALE_S1159); !am.empty()) locale.am = am.substr(0, 3);
  if (const std::u16string pm = fact(LOCALE_S2359); !pm.empty()) locale.pm = pm.substr(0, 3);
  locale.hours24 = fact(LOCALE_ITIME) == u"1";
  locale.leadingZero = fact(LOCALE_ITLZERO) == u"1";
  // The program's own designators are kept beside the locale's, so ParseTime accepts either pair.
  locale.ownAm = std::u16string(ResourceString(20068));
  locale.ownPm = std::u16string(ResourceString(20069));
}

namespace {

constexpr unsigned kBlankDateName = 20031;
constexpr unsigned kSundayName = 20032;      // .. Saturday
constexpr unsigned kJanuaryName = 20040;     // .. December
constexpr unsigned kJanuaryName2 = 20162;    // the second set

}  // namespace

std::u16string MonthNameText(int32_t day) {
  if (day == kBlankDate) return std::u16string(ResourceString(kBlankDateName));
  const int32_t month = MonthOfDate(day);
  // Single-byte systems other than Thai and Japanese systems use the program's names.
  const bool ownNames = (CodePageFlags & kCodePageOwnMonthNames) != 0;
  std::u16string name = ownNames ? std::u16string() : UserLocaleText(LOCALE_SMONTHNAME1 + static_cast<DWORD>(month - 1));
  // The name is empty either because the program's names were chosen or because the locale gave
  // none; both cases end here.
  return name.empty() ? std::u16string(ResourceString(kJanuaryName + static_cast<unsigned>(month) - 1)) : name;
}

std::u16string MonthNameOfDate(int32_t day) {
  if (day == kBlankDate) return std::u16string(ResourceString(kBlankDateName));
  return std::u16string(ResourceString(kJanuaryName2 + static_cast<unsigned>(MonthOfDate(day)) - 1));
}

std::u16string DayNameText(int32_t day) {
  if (day == kBlankDate) return std::u16string(ResourceString(kBlankDateName));
  // Day number 0 is a Monday. The second modulo corrects negative day numbers: -1 % 7 is -1, and
  // adding 7 gives 6, a Sunday.
  const int32_t mondayFirst = (day % 7 + 7) % 7;  // 0 Monday .. 6 Sunday
  std::u16string name;
  if (!(CodePageFlags & kCodePageJapanese)) name = UserLocaleText(LOCALE_SDAYNAME1 + static_cast<DWORD>(mondayFirst));
  if (name.size() > 127) name.resize(127);
  // The program's names begin with Sunday and the locale's with Monday, hence the shift by one:
  // Sunday, 6, becomes 0.
  return name.empty() ? std::u16string(ResourceString(kSundayName + static_cast<unsigned>((mondayFirst + 1) % 7)))
                      : name;
}

std::u16string DateToText(int32_t day) {
  const SetState& set = GetSetState();
  const DateFormatRow& f = DateFormatInfo(set.dateFormat);
  const int length = (set.switches[kSetCentury] != 0) ? 10 : 8;
  std::u16string text(static_cast<size_t>(length), u' ');
  // Returns before the separators are placed, so a blank date is blank throughout, unlike the
  // result of FormatDateFromDigits for blank digits.
  if (day == kBlankDate) return text;
  int32_t y, m, d;
  DayNumberToDate(day, y, m, d);
  const bool beforeYearOne = y < 0;
  // Put takes no sign and the field has four places, so a year before year 1 is negated and
  // anything larger is cut to 9999.
  y = std::min(beforeYearOne ? -y : y, 9999);
  if ((set.switches[kSetCentury] != 0)) {
    Put(text, f.yearC, y, 4);
    Put(text, f.monthC, m, 2);
    Put(text, f.dayC, d, 2);
  } else {
    Put(text, f.year, y % 100, 2);
    Put(text, f.month, m, 2);
    Put(text, f.day, d, 2);
  }
  PutSeparators(text, f, (set.switches[kSetCentury] != 0), set.dateSeparator);
  if (beforeYearOne) text += u" BC";
  return text;
}

std::u16string TodayText() { return DateToText(TodayDayNumber()); }

std::u16string OleDateToText(int32_t oleDay) { return DateToText(OleDateToDayNumber(oleDay)); }

std::u16string FormatDateFromDigits(std::u16string_view digits) {
  const SetState& set = GetSetState();
  const DateFormatRow& f = DateFormatInfo(set.dateFormat);
  // Filling with the separator first leaves it standing in the two positions that no field
  // overwrites.
  std::u16string text((set.switches[kSetCentury] != 0) ? 10 : 8, set.dateSeparator);
  auto copy = [&](int at, size_t from, size_t count) {
    for (size_t i = 0; i < count; ++i) {
      // A record shorter than eight digits gives blanks for the missing ones.
      text[static_cast<size_t>(at) + i] = from + i < digits.size() ? digits[from + i] : u' ';
    }
  };
  if ((set.switches[kSetCentury] != 0)) {
    copy(f.yearC, 0, 4);
    copy(f.monthC, 4, 2);
    copy(f.dayC, 6, 2);
  } else {
    // Starts at digit 2 to leave out the century: "19980305" in the GERMAN format with the mark
    // '.' becomes "05.03.98".
    copy(f.year, 2, 2);
    copy(f.month, 4, 2);
    copy(f.day, 6, 2);
  }
  // The ninth character is compared with the character code 1, not with the digit '1'.
  if (digits.size() > 8 && digits[8] == 1) text += u" BC";
  return text;
}

int32_t TextToDate(const char16_t* text, const char16_t** rest) {
  if (rest) *rest = nullptr;
  const char16_t* p = text;
  int32_t number[3];
  int length[3];
  for (int i = 0; i < 3; ++i) {
    SkipBlanks(p);
    if (!ReadNumber(p, number[i], length[i])) return kBlankDate;
    SkipBlanks(p);
    if (i < 2) {
      if (*p == 0) return kBlankDate;
      // A '-' is consumed here as a separator, so no number is ever read as negative.
      ++p;  // the separator: any one character
      SkipBlanks(p);
    }
  }

  bool beforeYearOne = false;
  if (*p != 0) {
    if ((p[0] == u'B' || p[0] == u'b') && (p[1] == u'C' || p[1] == u'c')) {
      const char16_t* after = p + 2;
      SkipBlanks(after);
      if (*after == 0) {
        beforeYearOne = true;
      } else if (!rest) {
        return kBlankDate;
      } else if (IsDigit(*after)) {
        beforeYearOne = true;
        *rest = after;
      }
    } else {
      if (!rest) return kBlankDate;
      // With rest given, other trailing text that doesn't begin with a digit is ignored and *rest
      // stays null; ParseDateTime then sets time 0.
      if (IsDigit(*p)) *rest = p;
    }
  }

  // The numbers in the order the format writes them.
  const DateFormatRow& f = DateFormatInfo(GetSetState().dateFormat);
  int order[3] = {0, 1, 2};  // 0 day, 1 month, 2 year, sorted by position
  const int position[3] = {f.day, f.month, f.year};
  // For AMERICAN the positions are day 3, month 0, year 6, so order becomes 1, 0, 2 and "3/5/98"
  // gives month 3, day 5, year 98. The positions for SET CENTURY off serve both settings, since
  // each row keeps the same order in both.
  std::sort(order, order + 3, [&](int a, int b) { return position[a] < position[b]; });
  int32_t part[3];
  int yearLength = 0;
  for (int i = 0; i < 3; ++i) {
    part[order[i]] = number[i];
    if (order[i] == 2) yearLength = length[i];
  }
  // The flag depends on how many digits were typed, not on the value: it is true for "98" and
  // false for "0098".
  return DateToDayNumber(part[2], part[1], part[0], yearLength < 3, beforeYearOne);
}

bool ValidateDateText(std::u16string_view text, std::u16string& message) {
  char digits[8];
  if (EntryDateDigits(text, digits)) return true;
  auto field = [&](int at, int n) {  // blanks count as nothing
    int32_t v = 0;
    for (int i = at; i < at + n; ++i)
      if (digits[i] >= '0' && digits[i] <= '9') v = v * 10 + (digits[i] - '0');
    return v;
  };
  const int32_t year = field(0, 4), month = field(4, 2), day = field(6, 2);
  unsigned failure = 0;
  // The first failing field decides the message: "19981340" reports the month although the day is
  // out of range too. Testing the month first also means DaysInMonth is asked only about months 1
  // to 12.
  if (year < 1)
    failure = 20571;
  else if (month < 1 || month > 12)
    failure = 20572;
  else if (day == 0 || day > DaysInMonth(year, month))
    failure = 20573;
  if (!failure) return true;
  message = std::u16string(ResourceString(failure));
  return false;
}

bool IsDateLiteral(const char16_t* text) {
  const char16_t mark = GetSetState().dateSeparator;
  auto isSeparator = [mark](char16_t c) { return c == u'/' || c == u'.' || c == u'-' || c == mark; };
  const char16_t* p = text;
  while (*p && *p != u'}' && (*p == u' ' || isSeparator(*p))) ++p;
  if (*p == 0 || *p == u'}') return true;  // the empty date

  // The scan for the empty date moved p past leading blanks and separators; starting again makes
  // "/3/5/98" fail in the first group.
  p = text;
  // Takes p by reference, so each call continues where the last one stopped. Blanks on both sides
  // of the digits are allowed.
  auto group = [&p]() {
    SkipBlanks(p);
    if (!IsDigit(*p)) return false;
    while (IsDigit(*p)) ++p;
    SkipBlanks(p);
    return true;
  };
  if (!group()) return false;
  const char16_t separator = *p;
  if (!isSeparator(separator)) return false;
  ++p;
  // The second separator must equal the first: "3/5/98" passes, "3/5-98" doesn't.
  if (!group() || *p != separator) return false;
  ++p;
  // What follows the third group isn't examined, so a time after the date doesn't change the
  // answer.
  return group();
}

std::u16string TimeToText(int32_t time, bool hours24, bool hundredths) {
  const TimeLocale& locale = GetTimeLocale();
  std::u16string text(hundredths ? 11 : 8, u' ');
  if (time < 0) {
    // Keeps the blank time as wide as the longer designator plus its leading blank, so it fills
    // the same columns as a real time.
    if (!hours24) text.append(1 + std::max(locale.am.size(), locale.pm.size()), u' ');
  } else {
    // A time of a day or more wraps round to the time within the day.
    time %= kMsPerDay;
    const int32_t hour = time / 3600000;
    int32_t shown = hour;
    if (!hours24) {
      shown = hour % 12;
      // Hours 0 and 12 both show as 12. For example, 47109870 ms with hundredths is hour 13, shown
      // as 1, giving "01:05:09.87" and the afternoon designator.
      if (shown == 0) shown = 12;
    }
    Put(text, 0, shown, 2);
    Put(text, 3, time / 60000 % 60, 2);
    Put(text, 6, time / 1000 % 60, 2);
    if (hundredths) {
      text[8] = u'.';
      Put(text, 9, time % 1000 / 10, 2);
    }
    if (!hours24) {
      text += u' ';
      text += hour < 12 ? locale.am : locale.pm;
    }
  }
  // Placed last and outside the branch so that the blank time gets its separators too.
  text[2] = locale.separator;
  text[5] = locale.separator;
  return text;
}

int32_t ParseTime(const char16_t* text) {
  const TimeLocale& locale = GetTimeLocale();
  auto isTimeSeparator = [&](char16_t c) { return c == u':' || c == locale.separator; };
  const char16_t* p = text;
  int length = 0;
  int32_t hours = 0, minutes = 0, seconds = 0, hundredths = 0;

  SkipBlanks(p);
  if (!ReadNumber(p, hours, length)) return -1;
  SkipBlanks(p);
  if (!isTimeSeparator(*p)) return -1;
  ++p;
  SkipBlanks(p);
  if (!ReadNumber(p, minutes, length)) return -1;
  SkipBlanks(p);
  if (*p != 0) {
    // After the minutes only a separator may come, so a designator directly behind them, as in
    // "2:30 PM", gives -1.
    if (!isTimeSeparator(*p)) return -1;
    ++p;
    SkipBlanks(p);
    if (!ReadNumber(p, seconds, length)) return -1;
    if (*p == u'.' && IsDigit(p[1])) {
      ++p;
      ReadNumber(p, hundredths, length);
    }
    SkipBlanks(p);
    if (*p != 0) {
      // Only a designator may follow the seconds, then only blanks.
      const std::u16string* designators[] = {&locale.am, &locale.ownAm, &locale.pm, &locale.ownPm};
      int found = -1;
      for (int i = 0; i < 4 && found < 0; ++i) {
        if (StartsWith(p, *designators[i])) found = i;
      }
      if (found < 0) return -1;
      p += designators[found]->size();
      SkipBlanks(p);
      if (*p != 0) return -1;
      // Indexes 0 and 1 of designators are the morning pair, so the order of that array matters.
      // 12 in the morning becomes 0, 12 in the afternoon stays 12, and 3 in the afternoon becomes
      // 15.
      if (found < 2) {  // morning
        if (hours > 12) return -1;
        if (hours == 12) hours = 0;
      } else {  // afternoon
        if (hours == 0 || hours > 12) return -1;
        if (hours < 12) hours += 12;
      }
    }
  }
  // Tested after the designator has changed the hours. It also rejects the capped values from
  // ReadNumber before seconds is multiplied by 1000, which could overflow.
  if (hundredths >= 100 || hours >= 24 || minutes >= 60 || seconds >= 60) return -1;
  return TimeFromParts(hours, minutes, seconds * 1000 + hundredths * 10);
}

void ParseDateTime(const char16_t* text, int32_t& day, int32_t& time) {
  const char16_t* rest = nullptr;
  day = TextToDate(text, &rest);
  if (day == kBlankDate) {
    time = kBlankTime;
    return;
  }
  time = rest ? ParseTime(rest) : kBlankTime;
  // A missing time and an unreadable one both count as midnight; only a missing date gives the
  // blank time.
  if (time == kBlankTime) time = 0;
}

std::u16string DateTimeText(int32_t day, int32_t time, bool hundredths) {
  return DateToText(day) + u' ' + TimeToText(time, (GetSetState().switches[kSetHours] != 0), hundredths);
}

std::u16string DateTimeText24(int32_t day, int32_t time, bool hundredths) {
  return DateToText(day) + u' ' + TimeToText(time, true, hundredths);
}

// ---- long dates and locale times ----

DateTextSettings CurrentDateTextSettings() { return DateTextSettings{OnOffSettingIsOn(kSetCentury)}; }

namespace {
// Counts from 0 for Sunday, so day number 0, a Monday, gives 1. The blank date also gives 0.
int DayOfWeekOf(int32_t dayNumber) { return dayNumber == kBlankDate ? 0 : ((dayNumber + 1) % 7 + 7) % 7; }
}  // namespace

std::u16string& FarEastDateOfDay(int form, int32_t dayNumber, std::u16string& out) {
  const DateTextSettings settings = CurrentDateTextSettings();
  // Appends, so text already in out is kept.
  if (dayNumber == kBlankDate) return out.append(settings.century ? 10 : 8, u' ');
  int32_t year, month, day;
  DayNumberToDate(dayNumber, year, month, day);
  return FormatFarEastDate(settings, form, std::clamp(year, 0, 9999), month, day, DayOfWeekOf(dayNumber), out);
}

std::u16string& FarEastDateOfDigits(int form, std::u16string_view dateText, std::u16string& out) {
  const DateTextSettings settings = CurrentDateTextSettings();
  std::string digits;
  if (CurrentLocale) {
    std::string narrow;
    CurrentLocale->WideToEngine(narrow, dateText);
    digits = narrow;
  } else {
    // Without a locale object, characters beyond ASCII become '?', which value() below counts as
    // 0.
    for (char16_t c : dateText) digits.push_back(c < 0x80 ? static_cast<char>(c) : '?');
  }
  // Fixes the length at the eight places of YYYYMMDD: a short text is padded so that value() stays
  // in range, and anything after the day is cut off.
  digits.resize(8, ' ');
  if (digits.find_first_not_of(' ') == std::string::npos) return out.append(settings.century ? 10 : 8, u' ');
  auto value = [&](size_t at, size_t n) {
    int32_t v = 0;
    // A character that is no digit still holds its place as 0, so "199 " reads as 1990. The field
    // helper in ValidateDateText skips it instead and would read 199.
    for (size_t i = at; i < at + n; ++i) v = v * 10 + (digits[i] >= '0' && digits[i] <= '9' ? digits[i] - '0' : 0);
    return v;
  };
  const int32_t year = value(0, 4), month = value(4, 2), day = value(6, 2);
  return FormatFarEastDate(settings, form, year, month, day, DayOfWeekOf(DigitsToDayNumber(digits.c_str())), out);
}

std::u16string LongDateText(int format, int32_t dayNumber) {
  std::u16string out;
  FarEastDateOfDay(LongDateFormat(format), dayNumber, out);
  if (out.size() > 80) out.resize(80);
  return out;
}

std::u16string LocaleTimeText(int format) {
  std::u16string out;
  FormatTimeByLocale(out, format, TimeOfDayMs(), GetTimeLocale());
  return out;
}

int ParseTimeFields(std::u16string_view text, int& errorKind) {
  errorKind = 0;
  const char16_t separator = GetTimeLocale().separator;
  auto isMark = [&](char16_t c) { return c == u' ' || c == u':' || c == separator || c == u'.'; };
  // Also true for an empty text, which therefore counts as blank and not as an error.
  if (std::all_of(text.begin(), text.end(), isMark)) return 0;  // the blank time
  // A designator of the 12-hour clock may follow the numbers.
  size_t end = text.size();
  while (end > 0 && (text[end - 1] == u' ' || (!IsDigit(text[end - 1]) && !isMark(text[end - 1])))) --end;
  // end now lies behind the last number or mark. In "12:30 PM" the tail " PM" is cut off and
  // designator is true; trailing blanks alone don't set it.
  const bool designator = end < text.size() && text.substr(end).find_first_not_of(u' ') != std::u16string_view::npos;
  static constexpr int kLimits[] = {23, 59, 59};
  int field = 0;
  size_t i = 0;
  while (i < end) {
    while (i < end && text[i] == u' ') ++i;
    if (i >= end) break;
    // A fourth number is blamed on the third field. The comma expression sets errorKind first and
    // then returns -1.
    if (field >= 3) return errorKind = 3, -1;
    int number = 0, digits = 0;
    // A long run of digits stops growing once it is past every limit.
    while (i < end && IsDigit(text[i])) {
      if (number <= 99) number = number * 10 + (text[i] - u'0');
      ++i, ++digits;
    }
    while (i < end && text[i] == u' ') ++i;
    // digits is 0 when two separators meet: "12::30" fails with errorKind 2. With a designator the
    // hour must be 1 to 12, so "13:30 PM" fails with errorKind 1.
    if (digits == 0 || number > kLimits[field] || (field == 0 && designator && (number < 1 || number > 12)))
      return errorKind = field + 1, -1;
    // Blanks alone don't separate numbers: in "12 30" the 3 stands where a separator is due, and
    // errorKind is 1.
    if (i < end && !(text[i] == u':' || text[i] == separator || (field == 2 && text[i] == u'.')))
      return errorKind = field + 1, -1;
    ++field;
    // Reading ends at the point, so the hundredths are neither checked nor counted: "10:15:30.99"
    // answers 3.
    if (i < end && field == 3 && text[i] == u'.') break;  // hundredths follow the seconds
    // Steps over the separator. One at the very end is accepted, so "10:15:" answers 2.
    ++i;
  }
  return field;
}

}  // namespace vorn
