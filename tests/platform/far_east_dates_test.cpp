/*
 * Sets the global CodePageFlags to one system's flags at a time and checks the date and time texts
 * that come out. The table tests take flags, a format number and sometimes the century setting
 * from each row, call the formatter and compare its UTF-16 output, turned into UTF-8, with a
 * literal. The formatters are not told the system as an argument, so the flags have to be set
 * before each call, and the fixture puts the old value back after each test.
 */
#include "platform/far_east_dates.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/locale.h"

namespace vorn {
namespace {

// Encodes each 16-bit unit by itself in one, two or three bytes, which covers the characters the
// tables use; surrogate pairs are not joined. For example 年, U+5E74, becomes the bytes E5 B9 B4.
std::string Utf8(const std::u16string& text) {
  std::string out;
  for (char16_t c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// Each constant is a complete value for CodePageFlags, assigned as a whole. The Western one
// carries no script bit, only the month names bit that Japan has too.
constexpr uint32_t kJapan = kCodePageDbcs | kCodePageJapanese | kCodePageOwnMonthNames;
constexpr uint32_t kTaiwan = kCodePageDbcs | kCodePageChineseTraditional;
constexpr uint32_t kChina = kCodePageDbcs | kCodePageChineseSimplified;
constexpr uint32_t kKorea = kCodePageDbcs | kCodePageKorean;
constexpr uint32_t kThai = kCodePageThai;
constexpr uint32_t kWestern = kCodePageOwnMonthNames;

class FarEastDatesTest : public ::testing::Test {
 protected:
  // The flags outlive a test, and some tests assign them without Use, so saving and restoring is
  // done here for every test alike.
  void SetUp() override { savedFlags_ = CodePageFlags; }
  void TearDown() override { CodePageFlags = savedFlags_; }
  void Use(uint32_t flags, bool century) {
    CodePageFlags = flags;
    settings_.century = century;
  }
  uint32_t savedFlags_ = 0;
  DateTextSettings settings_;
};

// Day of the week, 0 Sunday, by Zeller's congruence.
int DayOfWeek(int year, int month, int day) {
  // January and February count as months 13 and 14 of the year before. The formula gives 0 for
  // Saturday, and the final shift by 6 makes Sunday 0. For 4 March 2000 the sum is 4 + 10 + 2000 +
  // 500 - 20 + 5 = 2499, a multiple of 7, so h is 0 and the answer is 6, Saturday.
  if (month < 3) month += 12, --year;
  const int h = (day + 13 * (month + 1) / 5 + year + year / 4 - year / 100 + year / 400) % 7;
  return (h + 6) % 7;
}

struct DateCase {
  uint32_t flags;
  bool century;
  int format;
  int year, month, day;
  const char* expected;
};

// Other calendars are offsets from the Western year: 2000 is 89 in Taiwan (less 1911), 4333 in the
// Korean count (plus 2333) and 2543 in Thailand (plus 543). Years outside the Japanese eras, such
// as 1850 and 2088, fall back to the Western year in four digits even with the century setting
// off.
TEST_F(FarEastDatesTest, LongDatesOfEachScript) {
  const DateCase cases[] = {
      // The era changes between 7 and 8 January 1989; an era's first year is 元.
      {kJapan, false, 0, 1989, 1, 7, "昭和64年 1月 7日"},
      {kJapan, false, 0, 1989, 1, 8, "平成元年 1月 8日"},
      {kJapan, false, 0, 1926, 12, 24, "大正15年12月24日"},
      {kJapan, false, 0, 1926, 12, 25, "昭和元年12月25日"},
      {kJapan, false, 0, 2019, 4, 30, "平成31年 4月30日"},
      {kJapan, false, 0, 2019, 5, 1, "令和元年 5月 1日"},
      {kJapan, false, 0, 2087, 12, 31, "令和69年12月31日"},
      {kJapan, false, 0, 2088, 1, 1, "西暦2088年 1月 1日"},
      {kJapan, false, 0, 1850, 3, 1, "西暦1850年 3月 1日"},
      {kJapan, true, 0, 1989, 1, 7, "1989年 1月 7日"},
      {kJapan, false, 3, 1996, 1, 5, "H8.1.5"},
      {kJapan, true, 4, 1996, 1, 5, "H08.01.05"},
      {kJapan, false, 4, 1850, 1, 5, "1850.01.05"},
      // The Republic of China counts 1912 as its first year.
      {kTaiwan, false, 0, 1912, 1, 1, "民國元年 1月 1日"},
      {kTaiwan, false, 0, 1911, 10, 10, "民國前 1年10月10日"},
      {kTaiwan, false, 0, 2000, 3, 4, "民國89年 3月 4日"},
      {kTaiwan, false, 0, 2011, 3, 4, "民國100年 3月 4日"},
      {kTaiwan, true, 0, 2000, 3, 4, "2000年 3月 4日"},
      {kKorea, false, 0, 2000, 3, 4, "00년 03월 04일"},
      {kKorea, true, 3, 2000, 3, 4, "2000年 03月 04日"},
      {kKorea, false, 4, 2000, 3, 4, "단기 4333년 03월 04일"},
      {kKorea, false, 5, 2000, 3, 4, "檀紀 4333年 03月 04日"},
      {kChina, true, 0, 2000, 3, 4, "2000年03月04日"},
      {kChina, false, 0, 2004, 3, 4, " 4年03月04日"},
      {kThai, true, 0, 2000, 3, 4, "04-03-2543"},
      {kThai, false, 0, 2000, 3, 4, "04-03-43"},
      {kWestern, false, 1, 2000, 3, 4, "Saturday, March 04, 2000"},
      {kWestern, false, 2, 2000, 3, 4, "3/4/2000"},
  };
  for (const DateCase& c : cases) {
    Use(c.flags, c.century);
    std::u16string out;
    FormatFarEastDate(settings_, c.format, c.year, c.month, c.day, DayOfWeek(c.year, c.month, c.day), out);
    EXPECT_EQ(Utf8(out), c.expected) << c.year << "-" << c.month << "-" << c.day << " format " << c.format;
  }
}

// EraOfDate rewrites the year it is given: 10001 comes back as 2. It answers 0 there and 1 where
// it leaves year and text alone, so the second call needs a fresh year and an emptied string to
// prove that nothing was written.
TEST_F(FarEastDatesTest, EraBeyondTheCalendarAndWesternAnswers) {
  Use(kJapan, false);
  std::u16string out;
  int32_t year = 10001;
  EXPECT_EQ(EraOfDate(settings_, year, 1, 1, out, true), 0);
  EXPECT_EQ(year, 2);
  EXPECT_EQ(Utf8(out), "N");
  settings_.century = true;
  out.clear();
  year = 1989;
  EXPECT_EQ(EraOfDate(settings_, year, 1, 7, out, false), 1);  // four-digit years: no era
  EXPECT_EQ(out, u"");
  EXPECT_EQ(year, 1989);
}

// A number the system has no long format for falls to a default: 1 in the Western rows, 0 in the
// Thai, Japanese and Chinese ones. Japan keeps 4 but not 5, while Korea keeps 5.
TEST_F(FarEastDatesTest, LongDateRoutineMapsFormatsBySystem) {
  struct Row {
    uint32_t flags;
    int asked, used;
  } rows[] = {
      {kWestern, 0, 1}, {kWestern, 3, 1}, {kWestern, 9, 1}, {kThai, 0, 0},  {kThai, 4, 0},
      {kJapan, 5, 0},   {kJapan, 4, 4},   {kKorea, 5, 5},   {kChina, 3, 0}, {kJapan, -2, 0},
  };
  for (const Row& r : rows) {
    CodePageFlags = r.flags;
    EXPECT_EQ(LongDateFormat(r.asked), r.used) << r.flags << " " << r.asked;
  }
}

struct TimeCase {
  uint32_t flags;
  int format;
  const char* expected;
};

TEST_F(FarEastDatesTest, LocaleTimeFormatsAtFivePastNoon) {
  // Milliseconds since midnight: 725 minutes are 43,500,000, and 9250 more make 12:05:09.25.
  const int32_t now = (12 * 60 + 5) * 60000 + 9250;  // the hundredths are dropped
  TimeLocale locale;
  locale.hours24 = false;
  locale.leadingZero = false;
  const TimeCase cases[] = {
      {kWestern, 1, "0:05:09 PM"},  // twelve-hour forms show noon as 0
      {kWestern, 2, "00:05:09 PM"},
      {kWestern, 3, "12:05:09"},
      {kWestern, 4, "00:05:09"},
      {kJapan, 1, "PM 00:05:09"},
      {kJapan, 2, "午後 0時 5分 9秒"},
      {kJapan, 3, "12時 5分 9秒"},
      {kJapan, 4, " 0時 5分 9秒"},
      {kJapan, 7, "12:05:09"},
      {kTaiwan, 2, "12時 5分 9秒"},
      {kKorea, 2, "12시 05분"},
      {kKorea, 3, "12시 05분 09초"},
      {kKorea, 4, "오후 00시 05분"},
      {kKorea, 5, "오후 00시 05분 09초"},
      {kKorea, 6, "12時 05分"},
      {kKorea, 9, "午後 00時 05分 09秒"},
  };
  for (const TimeCase& c : cases) {
    CodePageFlags = c.flags;
    // The marker shows that the text is appended to what the string already holds. The count
    // returned covers the added units alone, 8 for 12:05:09.
    std::u16string out = u">";
    const int n = FormatTimeByLocale(out, c.format, now, locale);
    EXPECT_EQ(Utf8(out.substr(1)), c.expected) << c.flags << " format " << c.format;
    EXPECT_EQ(n, static_cast<int>(out.size()) - 1);
  }
  // Format 1, which gave 0:05:09 PM above, now shows the hour as 12 without a suffix: the locale's
  // setting changes the result of the same format number.
  locale.hours24 = true;
  CodePageFlags = kWestern;
  std::u16string out;
  FormatTimeByLocale(out, 1, now, locale);
  EXPECT_EQ(out, u"12:05:09");
}

}  // namespace
}  // namespace vorn
