/*
 * Checks the conversions between day numbers, date and time texts, eight-digit records and
 * milliseconds of the day, along with the arithmetic on them. Many of these functions take no
 * settings as arguments but read them from global state: the SET values, the time locale, the code
 * page flags and the clock. A test therefore sets that state before it calls them, and the fixture
 * puts the SET values and the time locale back and clears the test clock afterwards. Most cases
 * are tables whose row number appears in the failure message.
 */
#include "engine/objects/date_text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/objects/calendar.h"
#include "platform/locale.h"
#include "resources/strings.h"
#include "tests/engine/test_support.h"

namespace vorn {
namespace {

std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }
std::u16string Wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }

constexpr int32_t k2000 = 2451545;  // 1 January 2000

// The SET values and the time locale are kept as whole copies, so a test may change any field of
// them without its own cleanup. CodePageFlags is in neither copy; a test that changes it must
// restore it.
class DateTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedSet_ = GetSetState();
    savedLocale_ = GetTimeLocale();
  }
  void TearDown() override {
    GetSetState() = savedSet_;
    GetTimeLocale() = savedLocale_;
    ClearTestClock();
  }
  void Use(int format, bool century, char16_t mark) {
    GetSetState().dateFormat = format;
    GetSetState().switches[kSetCentury] = century ? 1 : 0;
    GetSetState().dateSeparator = mark;
  }
  SetState savedSet_;
  TimeLocale savedLocale_;
};

// The year-by-year count that the closed form in the calendar replaces.
void CountYears(int32_t n, int32_t& year, int32_t& dayOfYear) {
  if (n > 1721425) {
    int64_t left = n - 1721425;
    int32_t y = 1;
    while (left > 365 + (IsLeapYear(y) ? 1 : 0)) {
      left -= 365 + (IsLeapYear(y) ? 1 : 0);
      ++y;
    }
    year = y;
    dayOfYear = static_cast<int32_t>(left);
    return;
  }
  // Up to 1721425 the count runs backwards from the start of year 1, so day 1 of year -1 is
  // 1721424. The number 1721425 itself leaves 0 and comes out as year -1, day 0.
  int64_t left = 1721425 - static_cast<int64_t>(n);
  int32_t k = 1, leap = 1;
  while (left > 365 + leap) {
    left -= 365 + leap;
    ++k;
    // Year -1 is a leap year, then -5, -9 and so on, with no exception for centuries.
    leap = (k + 3) % 4 == 0 ? 1 : 0;
  }
  year = -k;
  dayOfYear = static_cast<int32_t>(left);
}

// Month 0 means December of the year before, and days past the end of a month run into the next:
// 30 February 2001 is 2 March. Row 11 crosses into year -1, where days are subtracted: 5 December
// is day 335 + 5 = 340 of a leap year, hence 1721425 - 340.
TEST_F(DateTextTest, DayNumbers) {
  struct Case {
    int32_t year, month, day;
    int32_t expected;
  };
  // year, month, day, day number
  const Case cases[] = {
      {2000, 1, 1, k2000},         // 0
      {1, 1, 1, 1721426},          // 1
      {10000, 1, 1, kBlankDate},   // 2
      {-1, 1, 1, kBlankDate},      // 3
      {0, 0, 0, kBlankDate},       // 4
      {2000, 0, 15, k2000 - 17},   // 5 15 December 1999
      {2000, 13, 1, k2000 + 366},  // 6 1 January 2001
      {2000, 14, 1, k2000 + 396},  // 7 31 January 2001
      {2001, 2, 30, k2000 + 426},  // 8 2 March 2001
      {2000, 3, -1, kBlankDate},   // 9
      {0, 6, 1, kBlankDate},       // 10 there is no year 0
      {1, 0, 5, 1721425 - 340},    // 11 5 December of the year before year 1
      {9999, 12, 31, 5373484},     // 12
      {2000, 1, 0, k2000 - 1},     // 13
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    EXPECT_EQ(DateToDayNumber(c.year, c.month, c.day), c.expected) << "row " << i;
  }
  // DayNumberOfYear gives the day before 1 January, so that adding a day of the year yields the
  // date. For a negative year it gives the distance to subtract instead, as the 100 BC check
  // shows.
  EXPECT_EQ(DayNumberOfYear(1), 1721425);
  EXPECT_EQ(DayNumberOfYear(2000), k2000 - 1);
  EXPECT_EQ(DateToDayNumber(100, 1, 1, false, true), 1721425 - 1 - DayNumberOfYear(-100));
  // Huge months or days run beyond any day number: blank, not a wrapped value.
  EXPECT_EQ(DateToDayNumber(2000, 2000000000, 1), kBlankDate);
  EXPECT_EQ(DateToDayNumber(2000, 1, 2147000000), kBlankDate);
}

TEST_F(DateTextTest, DayNumbersBackToDates) {
  // The step of 1009 days is two years and 279 days, so the samples wander through the seasons and
  // the leap years instead of hitting the same date again and again.
  for (int32_t n = 1721425 - 2000 * 366; n <= 5373484; n += 1009) {
    int32_t year, dayOfYear, countedYear, countedDay;
    dayOfYear = DayNumberToYear(n);
    // DayNumberToYear returns the day of the year and leaves the year in the shared DateParts.
    // Copy it at once, because other calendar calls write there too.
    year = DateParts.year;
    CountYears(n, countedYear, countedDay);
    ASSERT_EQ(year, countedYear) << n;
    ASSERT_EQ(dayOfYear, countedDay) << n;
    int32_t y, m, d;
    DayNumberToDate(n, y, m, d);
    // Years before year 1 come back negative, while DateToDayNumber wants them positive with its
    // last argument true. A result with day 0, such as 1721425 gives below, has no date to convert
    // back and is passed over.
    if (y > 0) {
      ASSERT_EQ(DateToDayNumber(y, m, d), n) << n;
    } else if (d > 0) {
      ASSERT_EQ(DateToDayNumber(-y, m, d, false, true), n) << n;
    }
  }
  int32_t y, m, d;
  DayNumberToDate(1721424, y, m, d);  // the days before year 1 run backwards
  EXPECT_EQ((std::array{y, m, d}), (std::array{-1, 1, 1}));
  // Year -1 has 366 days and is counted backwards, so its 31 December is the number farthest from
  // year 1.
  DayNumberToDate(1721425 - 366, y, m, d);
  EXPECT_EQ((std::array{y, m, d}), (std::array{-1, 12, 31}));
  DayNumberToDate(1721425, y, m, d);
  EXPECT_EQ((std::array{y, m, d}), (std::array{-1, 1, 0}));
  DayNumberToDate(2451604, y, m, d);
  EXPECT_EQ((std::array{y, m, d}), (std::array{2000, 2, 29}));
  // The blank date must also clear DateParts, or a caller reading it would see the day of an
  // earlier call.
  EXPECT_EQ(DayOfDate(kBlankDate), 0);
  EXPECT_EQ(DateParts.day, 0);
  EXPECT_EQ(YearOfDate(k2000 + 366), 2001);
  // OLE dates count from 30 December 1899, which puts 1 January 2000 at 36526.
  EXPECT_EQ(OleDateToDayNumber(36526), k2000);
}

// A blank date is as wide as a filled one, 10 spaces with the century and 8 without, so columns
// stay aligned. Row 15 lies 400 days past 31 December 9999, on 3 February 10001; the month and day
// are right and only the year is held at 9999.
TEST_F(DateTextTest, DateTexts) {
  struct Case {
    int format;
    bool century;
    char16_t mark;
    int32_t day;
    const char* expected;
  };
  // 2000 is a leap year, so its last day is 365 days after its first.
  const int32_t newYearsEve = k2000 + 365;  // 31 December 2000
  const int32_t bc100 = DateToDayNumber(100, 1, 1, false, true);
  // format, SET CENTURY, SET MARK, day number, text
  const Case cases[] = {
      {kDateAmerican, false, u'/', newYearsEve, "12/31/00"},    // 0
      {kDateAmerican, true, u'/', newYearsEve, "12/31/2000"},   // 1
      {kDateAnsi, false, u'.', newYearsEve, "00.12.31"},        // 2
      {kDateAnsi, true, u'.', newYearsEve, "2000.12.31"},       // 3
      {kDateBritish, true, u'/', newYearsEve, "31/12/2000"},    // 4
      {kDateGerman, false, u'.', newYearsEve, "31.12.00"},      // 5
      {kDateItalian, false, u'-', newYearsEve, "31-12-00"},     // 6
      {kDateJapan, true, u'-', newYearsEve, "2000-12-31"},      // 7
      {kDateUsa, false, u'-', newYearsEve, "12-31-00"},         // 8
      {kDateYmd, false, u'/', newYearsEve, "00/12/31"},         // 9
      {kDateDmy, true, u'/', newYearsEve, "31/12/2000"},        // 10
      {kDateAmerican, true, u'/', kBlankDate, "          "},    // 11
      {kDateAmerican, false, u'/', kBlankDate, "        "},     // 12
      {kDateAmerican, true, u'/', bc100, "01/01/0100 BC"},      // 13
      {kDateAmerican, false, u'/', bc100, "01/01/00 BC"},       // 14
      {kDateAnsi, true, u'.', 5373484 + 400, "9999.02.03"},     // 15 years past 9999 show 9999
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    // DateToText reads these settings when called, so they must be in place first.
    Use(c.format, c.century, c.mark);
    EXPECT_EQ(Narrow(DateToText(c.day)), c.expected) << "row " << i;
  }
}

// Only the order of the parts comes from the date format; the marks in the text need not match it,
// as 1x2x2000 shows. Without a rest pointer, anything but spaces or BC after the date makes the
// result blank. With one, the date is kept, and the pointer goes to a following time or becomes
// null when there is none: in row 7 the time starts at offset 9, in row 6 abc is no time.
TEST_F(DateTextTest, TextsToDates) {
  struct Case {
    int format;
    const char* text;
    bool withRest;
    int32_t expected;
    int restAt;  // offset of the rest, -1 when none
  };
  const int32_t jan2 = k2000 + 1;
  const int32_t bc100 = DateToDayNumber(100, 1, 1, false, true);
  // format, text, rest pointer given, day number, rest offset
  const Case cases[] = {
      {kDateAmerican, "01/02/49", false, DateToDayNumber(2049, 1, 2), -1},   // 0 SET EPOCH 1950
      {kDateAmerican, "01/02/50", false, DateToDayNumber(1950, 1, 2), -1},   // 1
      {kDateAmerican, "01/02/049", false, DateToDayNumber(49, 1, 2), -1},    // 2 three digits: no window
      {kDateAmerican, "1x2x2000", false, jan2, -1},                          // 3
      {kDateAmerican, "1/2", false, kBlankDate, -1},                         // 4
      {kDateAmerican, "1/2/2000 abc", false, kBlankDate, -1},                // 5
      {kDateAmerican, "1/2/2000 abc", true, jan2, -1},                       // 6
      {kDateAmerican, "1/2/2000 10:30", true, jan2, 9},                      // 7
      {kDateAmerican, "1/2/2000 10:30", false, kBlankDate, -1},              // 8
      {kDateAmerican, " 1 / 2 / 2000 ", false, jan2, -1},                    // 9
      {kDateAmerican, "1/1/100 BC", false, bc100, -1},                       // 10
      {kDateAmerican, "1/1/100 bc  ", false, bc100, -1},                     // 11
      {kDateAmerican, "1/1/100 BC 10:00", true, bc100, 11},                  // 12
      {kDateAmerican, "1/1/100 BC 10:00", false, kBlankDate, -1},            // 13
      {kDateAmerican, "/1/2000", false, kBlankDate, -1},                     // 14
      {kDateAmerican, "", false, kBlankDate, -1},                            // 15
      {kDateBritish, "02/01/2000", false, jan2, -1},                         // 16
      {kDateAnsi, "2000.01.02", false, jan2, -1},                            // 17
      {kDateJapan, "00/01/02", false, jan2, -1},                             // 18
      {kDateAmerican, "13/45/2000", false, DateToDayNumber(2000, 13, 45), -1},  // 19 runs on
  };
  // The window runs for a hundred years from the epoch: with 1950, 49 is 2049 and 50 is 1950.
  SetEpochYear(1950);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    GetSetState().dateFormat = c.format;
    const std::u16string text = Wide(c.text);
    // Starting at a non-null value proves that the call itself writes null for rows without a
    // rest.
    const char16_t* rest = text.data();  // must be reset by the call
    const int32_t day = TextToDate(text.c_str(), c.withRest ? &rest : nullptr);
    EXPECT_EQ(day, c.expected) << "row " << i;
    if (c.withRest) {
      EXPECT_EQ(rest ? rest - text.data() : -1, c.restAt) << "row " << i;
    }
  }
  // The last row left the American order in force, so only the window changes here and 49 becomes
  // 1949.
  SetEpochYear(1900);
  EXPECT_EQ(TextToDate(u"01/02/49"), DateToDayNumber(1949, 1, 2));
}

// The century is on, since a two-digit year could not bring back dates from year 1 to 9999. The
// date in 44 BC proves that the BC suffix is written in a form the reader accepts.
TEST_F(DateTextTest, DateTextsReadBack) {
  const int formats[] = {kDateAmerican, kDateAnsi, kDateBritish, kDateFrench, kDateGerman, kDateItalian,
                         kDateJapan, kDateUsa, kDateMdy, kDateDmy, kDateYmd};
  for (int format : formats) {
    Use(format, true, DateFormatInfo(format).separator);
    for (int32_t day = 1721426; day < 5373484; day += 7919) {
      ASSERT_EQ(TextToDate(DateToText(day).c_str()), day) << format << " " << day;
    }
    const int32_t bc = DateToDayNumber(44, 3, 15, false, true);
    ASSERT_EQ(TextToDate(DateToText(bc).c_str()), bc) << format;
  }
}

// A record has eight digits and a ninth unit that is 1 for years before year 1 and 0 otherwise.
// The digits carry no sign, so without that unit 100 BC would read as the year 100.
TEST_F(DateTextTest, DigitRecords) {
  char16_t digits[9];
  DayNumberToDigits(k2000 + 365, digits);
  EXPECT_EQ(Narrow(std::u16string(digits, 8)), "20001231");
  EXPECT_EQ(digits[8], 0);
  DayNumberToDigits(kBlankDate, digits);
  EXPECT_EQ(Narrow(std::u16string(digits, 8)), "        ");
  DateToDigits(-100, 1, 1, digits);
  EXPECT_EQ(Narrow(std::u16string(digits, 8)), "01000101");
  EXPECT_EQ(digits[8], 1);
  EXPECT_EQ(DigitsToDayNumber("20001231"), k2000 + 365);
  EXPECT_EQ(DigitsToDayNumber("        "), kBlankDate);
  EXPECT_EQ(DigitsToDayNumber("2000 2x1"), kBlankDate);

  Use(kDateAmerican, false, u'/');
  EXPECT_EQ(Narrow(FormatDateFromDigits(u"20001231")), "12/31/00");
  // A blank record keeps its marks here, whereas DateToText turns a blank date into spaces alone.
  EXPECT_EQ(Narrow(FormatDateFromDigits(u"        ")), "  /  /  ");
  Use(kDateAnsi, true, u'.');
  EXPECT_EQ(Narrow(FormatDateFromDigits(u"20001231")), "2000.12.31");
  const char16_t bcRecord[] = {u'0', u'1', u'0', u'0', u'0', u'1', u'0', u'2', 1};
  // The array has no terminating zero, so the view needs its length, and 9 rather than 8 to take
  // in the BC unit.
  EXPECT_EQ(Narrow(FormatDateFromDigits(std::u16string_view(bcRecord, 9))), "0100.01.02 BC");
}

// Between numbers the same mark must appear twice, so 1/2-3 fails, but an empty date may mix its
// marks. A closing brace ends the constant. A colon counts only once it is the SET MARK character,
// as the last check shows.
TEST_F(DateTextTest, DateConstants) {
  struct Case {
    const char* text;
    bool expected;
  };
  // text, is a date constant
  const Case cases[] = {
      {"", true},                  // 0 the empty date
      {"  /  /  ", true},          // 1
      {" - . }", true},            // 2
      {"01/02/2000", true},        // 3
      {"1.2.3}", true},            // 4
      {" 1 - 2 - 3", true},        // 5
      {"01/02/2000 10:00", true},  // 6 a time may follow
      {"1/2-3", false},            // 7
      {"1/2", false},              // 8
      {"abc", false},              // 9
      {"1:2:3", false},            // 10
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(IsDateLiteral(Wide(cases[i].text).c_str()), cases[i].expected) << "row " << i;
  }
  GetSetState().dateSeparator = u':';
  EXPECT_TRUE(IsDateLiteral(u"1:2:3"));
}

// DTOCL() and TIMEL() read SET CENTURY, the day number and the clock here.
TEST_F(DateTextTest, LongDatesAndLocaleTimesInTheCurrentSettings) {
  // The fixture doesn't restore these flags. The checks below use EXPECT, which goes on after a
  // failure, so the last line of the test is still reached; an ASSERT could skip it.
  const uint32_t savedFlags = CodePageFlags;
  CodePageFlags = kCodePageDbcs | kCodePageJapanese | kCodePageOwnMonthNames;
  Use(0, false, u'/');
  // 8 January 1989 is the first day of the Heisei era, whose first year is written with a word
  // instead of the number 1. By the same count 1996 is year 8, hence H8 below.
  EXPECT_EQ(LongDateText(5, DateToDayNumber(1989, 1, 8)), u"平成元年 1月 8日");
  EXPECT_EQ(LongDateText(0, kBlankDate), u"        ");
  std::u16string out;
  EXPECT_EQ(FarEastDateOfDigits(3, u"19960105", out), u"H8.1.5");
  Use(0, true, u'/');
  EXPECT_EQ(LongDateText(0, kBlankDate), u"          ");
  CodePageFlags = kCodePageOwnMonthNames;
  EXPECT_EQ(LongDateText(1, DateToDayNumber(2000, 3, 4)), u"Saturday, March 04, 2000");
  // LocaleTimeText takes no time argument, so the clock is fixed to get a known result; TearDown
  // clears it.
  SetTestClock(k2000, TimeFromParts(12, 5, 9000));
  GetTimeLocale().hours24 = true;
  EXPECT_EQ(LocaleTimeText(1), u"12:05:09");
  CodePageFlags = savedFlags;
}

// The second argument asks for the 24-hour form and the third for hundredths, so 9070 ms prints as
// 09.07. On the 12-hour clock both midnight and noon show 12. A blank time keeps the full width,
// 14 characters with hundredths and designator.
TEST_F(DateTextTest, TimeTexts) {
  const int32_t t = TimeFromParts(13, 5, 9070);
  EXPECT_EQ(Narrow(TimeToText(t, false, true)), "01:05:09.07 PM");
  EXPECT_EQ(Narrow(TimeToText(t, true, false)), "13:05:09");
  EXPECT_EQ(Narrow(TimeToText(0, false, false)), "12:00:00 AM");
  EXPECT_EQ(Narrow(TimeToText(TimeFromParts(12, 0, 0), false, false)), "12:00:00 PM");
  EXPECT_EQ(Narrow(TimeToText(kBlankTime, true, false)), "  :  :  ");
  EXPECT_EQ(Narrow(TimeToText(kBlankTime, false, true)), "  :  :        ");
  GetTimeLocale().separator = u'.';
  EXPECT_EQ(Narrow(TimeToText(t, true, false)), "13.05.09");
}

// Bad input gives -1, never a wrapped time, even for the huge hour in row 16. The fraction counts
// hundredths, so .5 is 50 ms and row 2 is 45015000 + 50; three digits are refused.
TEST_F(DateTextTest, TimesFromText) {
  struct Case {
    const char* text;
    int32_t expected;
  };
  // text, milliseconds
  const Case cases[] = {
      {"12:30", 45000000},         // 0
      {"12", -1},                  // 1
      {"12:30:15.5", 45015050},    // 2
      {"12:00:00 AM", 0},          // 3
      {"12:30:00 PM", 45000000},   // 4
      {"00:30:00 PM", -1},         // 5
      {"12:00 AM", -1},            // 6 a designator only after the seconds
      {"24:00:00", -1},            // 7
      {"11:00:00 PM  ", 82800000}, // 8
      {"13:00:00 AM", -1},         // 9
      {"10:00:00 AM x", -1},       // 10
      {"10:00:00 am", -1},         // 11 designators compare exactly
      {"12:30:15.100", -1},        // 12
      {" 9 : 5 ", 32700000},       // 13
      {"9:60", -1},                // 14
      {"9:05:", -1},               // 15
      {"99999999999:0", -1},       // 16
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(ParseTime(Wide(cases[i].text).c_str()), cases[i].expected) << "row " << i;
  }
  GetTimeLocale().separator = u'.';
  GetTimeLocale().pm = u"nachm.";
  EXPECT_EQ(ParseTime(u"1.30.00 nachm."), 48600000);
  EXPECT_EQ(ParseTime(u"1:30:00 PM"), 48600000);  // the program's own designator also counts
}

// A date with a missing or bad time still counts, with the time set to 0. A bad date blanks both
// values.
TEST_F(DateTextTest, DateTimes) {
  Use(kDateAmerican, false, u'/');
  int32_t day = 0, time = 0;
  ParseDateTime(u"01/02/2000 10:30", day, time);
  EXPECT_EQ(day, k2000 + 1);
  EXPECT_EQ(time, 37800000);
  ParseDateTime(u"01/02/2000", day, time);
  EXPECT_EQ(time, 0);
  ParseDateTime(u"01/02/2000 10:70", day, time);
  EXPECT_EQ(time, 0);
  ParseDateTime(u"no date", day, time);
  EXPECT_EQ(day, kBlankDate);
  EXPECT_EQ(time, kBlankTime);

  // DateTimeText follows SET HOURS, while DateTimeText24 keeps to 24 hours even when the switch is
  // 0.
  GetSetState().switches[kSetHours] = 0;
  EXPECT_EQ(Narrow(DateTimeText(k2000 + 1, 37800000, false)), "01/02/00 10:30:00 AM");
  EXPECT_EQ(Narrow(DateTimeText24(k2000 + 1, 37800000, false)), "01/02/00 10:30:00");
  GetSetState().switches[kSetHours] = 1;
  EXPECT_EQ(Narrow(DateTimeText(kBlankDate, kBlankTime, false)), "           :  :  ");
}

TEST_F(DateTextTest, TimeArithmetic) {
  int32_t t = 86399999;
  // The return value is the number of days carried, and the time itself wraps within 0 to
  // 86399999. A caller that drops the result loses a day.
  EXPECT_EQ(AddMsToTimeOfDay(t, 1), 1);
  EXPECT_EQ(t, 0);
  EXPECT_EQ(AddMsToTimeOfDay(t, -1), -1);
  EXPECT_EQ(t, 86399999);

  int32_t dt[2] = {k2000, 0};
  DateTimeAddDays(dt, 1.5);
  // 1.5 days split into one whole day and 43200000 ms; taking off one millisecond more than that
  // half day steps back over midnight.
  EXPECT_EQ(dt[0], k2000 + 1);
  EXPECT_EQ(dt[1], 43200000);
  DateTimeAddMs(dt, -43200001.0);
  EXPECT_EQ(dt[0], k2000);
  EXPECT_EQ(dt[1], 86399999);
  // Only 47 days are left before int32 ends, so adding 100 must give the blank date rather than a
  // negative number.
  int32_t late[2] = {2147483600, 0};
  AddDaysChecked(late, 100);
  EXPECT_EQ(late[0], kBlankDate);
  EXPECT_EQ(late[1], kBlankTime);
  int32_t blank[2] = {kBlankDate, kBlankTime};
  AddDaysChecked(blank, -5);  // the empty date stays empty
  EXPECT_EQ(blank[0], kBlankDate);
  // A bare time has no day to carry into: 86399000 + 2000 wraps to 1000.
  EXPECT_EQ(TimeAddSeconds(86399000, 2.0), 1000);
  EXPECT_EQ(TimeAddSeconds(kBlankTime, 2.0), kBlankTime);

  // One day less 43200000 ms, which is half a day: 86400000 + 1000 - 43201000 = 43200000.
  const int32_t a[2] = {k2000 + 1, 1000}, b[2] = {k2000, 43201000};
  EXPECT_DOUBLE_EQ(static_cast<double>(DateTimeDifferenceDays(a, b)), 0.5);
  EXPECT_DOUBLE_EQ(static_cast<double>(DateTimeDifferenceMs(a, b)), 43200000.0);
  int differ = 0;
  EXPECT_EQ(CompareDateTimesFlag(a, b, differ), 1);
  EXPECT_EQ(differ, 1);
  // A comparison with the empty date-time gives 0 although the two differ.
  EXPECT_EQ(CompareDateTimes(a, blank), 0);
  EXPECT_EQ(HoursOfTime(45015050), 12);
  EXPECT_EQ(MinutesOfTime(45015050), 30);
  EXPECT_EQ(SecondsOfTime(45015050), 15);
  // The seconds are included, 15 * 1000 + 50, matching the third argument of TimeFromParts.
  EXPECT_EQ(MillisecondsOfTime(45015050), 15050);
  EXPECT_EQ(HoursOfTime(kBlankTime), 0);
}

TEST_F(DateTextTest, Clock) {
  Use(kDateAmerican, true, u'/');
  SetTestClock(k2000 + 59, 3723456);
  EXPECT_EQ(Narrow(TodayText()), "02/29/2000");
  EXPECT_EQ(TodayDayNumber(), k2000 + 59);
  // The time of day is cut down to whole hundredths, so 3723456 becomes 3723450.
  EXPECT_EQ(TimeOfDayMs(), 3723450);
  // The part below needs the real clock; a fixed one would not follow the zone.
  ClearTestClock();

  // The local time follows TZ: a zone 14 hours east is 14 hours later.
  const testing::PinnedTimeZone pinned("UTC0");
  // Day and milliseconds become one count, so the difference is right even when the two zones are
  // on different dates.
  auto now = [](const char* zone) {
    testing::PinnedTimeZone::Use(zone);
    int32_t day, ms;
    CurrentDateTime(day, ms);
    return static_cast<int64_t>(day) * kMsPerDay + ms;
  };
  const int64_t utc = now("UTC0");
  // POSIX zone texts count hours west of UTC, so -14 means 14 hours east.
  const int64_t east = now("XYZ-14");
  // The clock runs on between the two readings, hence a minute of tolerance.
  EXPECT_NEAR(static_cast<double>(east - utc), 14.0 * 3600000, 60000);
}

}  // namespace
}  // namespace vorn

namespace vorn {
namespace {

// A month of 00 or 13 gives 20572, a day its month doesn't have 20573 and a year of 0 20571. Leap
// years follow the full rule: 29 February is accepted for 2000 but not for 1900.
TEST_F(DateTextTest, EnteredDatesAreCheckedPartByPart) {
  struct Row {
    int format;
    bool century;
    const char* text;
    unsigned message;  // 0: valid
  } rows[] = {
      {kDateAmerican, false, "02/29/00", 0},   // 2000 in the window: a leap year
      {kDateAmerican, true, "02/29/1900", 20573},
      {kDateAmerican, true, "02/28/1900", 0},
      {kDateAmerican, false, "  /  /  ", 0},   // a blank entry is valid
      {kDateAmerican, true, "13/01/2000", 20572},
      {kDateAmerican, true, "00/10/2000", 20572},
      {kDateAmerican, true, "12/00/2000", 20573},
      {kDateAmerican, true, "12/32/2000", 20573},
      {kDateAmerican, true, "12/31/    ", 20571},  // a blank year counts as year 0
      {kDateAmerican, true, "12/31/0000", 20571},
      {kDateGerman, false, "31.04.99", 20573},
      {kDateJapan, true, "2000/04/30", 0},
      {kDateAnsi, false, "99.02.29", 20573},
  };
  for (const Row& r : rows) {
    Use(r.format, r.century, DateFormatInfo(r.format).separator);
    // A valid entry must leave the caller's message as it was, which an empty start value could
    // not show as clearly.
    std::u16string message = u"untouched";
    const bool ok = ValidateDateText(Wide(r.text), message);
    EXPECT_EQ(ok, r.message == 0) << r.text;
    if (r.message)
      EXPECT_EQ(message, std::u16string(ResourceString(r.message))) << r.text;
    else
      EXPECT_EQ(message, u"untouched") << r.text;
  }
}

}  // namespace
}  // namespace vorn
