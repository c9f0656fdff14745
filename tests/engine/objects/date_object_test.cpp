/*
 * Checks the conversions that depend on the local time zone: daylight shifts, UTC offsets,
 * milliseconds since 1970, and reading and printing date texts. A date and time travels as two
 * int32 values, the day number first and the milliseconds of the day second. The fixture pins New
 * York before a test body runs, so the expected values don't depend on the machine's own zone, and
 * a test that needs other rules switches the zone itself.
 */
#include "engine/objects/date_object.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <time.h>

#include "engine/objects/calendar.h"
#include "engine/objects/date_object_text.h"
#include "tests/engine/test_support.h"

namespace vorn {
namespace {

class DateZoneTest : public ::testing::Test {
 protected:
  static void Use(const char* zone) { testing::PinnedTimeZone::Use(zone); }
  // Google Test builds a new fixture for each test, so New York is pinned again even after a test
  // that ended in UTC.
  const testing::PinnedTimeZone zone_{"America/New_York"};
};

struct At {
  int y, m, d, h, mi;
};

int Daylight(At a) {
  const int32_t dt[2] = {DateToDayNumber(a.y, a.m, a.d), TimeFromParts(a.h, a.mi, 0)};
  return DaylightHoursAt(dt);
}

// Daylight time counts as -1, standard time as 0. The rows stand on both sides of the changes in
// 2026 (8 March, 1 November) and 2000 (2 April, 29 October), so fixed change dates would fail. The
// hour from 1:00 on 1 November is left out, since its clock times occur twice.
TEST_F(DateZoneTest, DaylightTimeByTheYearsOwnTransitions) {
  struct Row {
    At at;
    int hours;
  } rows[] = {
      {{2026, 1, 15, 12, 0}, 0},  {{2026, 7, 15, 12, 0}, -1}, {{2026, 3, 8, 1, 59}, 0},
      {{2026, 3, 8, 2, 0}, -1},   {{2026, 11, 1, 0, 59}, -1}, {{2026, 11, 1, 2, 0}, 0},
      {{2000, 4, 1, 12, 0}, 0},   {{2000, 4, 2, 3, 0}, -1},   {{2000, 10, 29, 3, 0}, 0},
  };
  for (const Row& r : rows) EXPECT_EQ(Daylight(r.at), r.hours) << r.at.y << "-" << r.at.m << "-" << r.at.d << " " << r.at.h;
  const int32_t blank[2] = {kBlankDate, kBlankTime};
  EXPECT_EQ(DaylightHoursAt(blank), 0);
}

TEST_F(DateZoneTest, SouthernZonesKeepDaylightTimeOverNewYear) {
  Use("Australia/Sydney");
  EXPECT_EQ(Daylight({2026, 1, 15, 12, 0}), -1);
  EXPECT_EQ(Daylight({2026, 12, 15, 12, 0}), -1);
  EXPECT_EQ(Daylight({2026, 7, 15, 12, 0}), 0);
  const int32_t january[2] = {DateToDayNumber(2026, 1, 15), 0};
  // Minutes east of UTC with the daylight hour included: 10 * 60 + 60 = 660.
  EXPECT_EQ(TimezoneOffsetAt(january), 660);
  Use("UTC");
  EXPECT_EQ(Daylight({2026, 7, 15, 12, 0}), 0);
  EXPECT_EQ(TimezoneOffsetAt(january), 0);
}

TEST_F(DateZoneTest, MillisecondsSince1970RoundTrip) {
  // In New York the second value is 14:30 in winter and the third 09:05:07 in summer, so both
  // offsets are tried; the last lies before 1970 and is negative.
  for (double ms : {0.0, 1797363000000.0, 1783170307000.0, -86400000.0 * 365}) {
    int32_t dt[2];
    LocalDateTimeOfUtcMs(ms, dt);
    EXPECT_EQ(UtcMsOfLocalDateTime(dt), ms) << ms;
  }
  int32_t dt[2];
  LocalDateTimeOfUtcMs(0, dt);
  EXPECT_EQ(dt[0], DateToDayNumber(1969, 12, 31));
  EXPECT_EQ(dt[1], TimeFromParts(19, 0, 0));
  // The skipped hour moves on; other times stay.
  int32_t skipped[2] = {DateToDayNumber(2026, 3, 8), TimeFromParts(2, 30, 0)};
  AdjustDaylightStart(skipped);
  EXPECT_EQ(skipped[1], TimeFromParts(3, 30, 0));
  int32_t later[2] = {DateToDayNumber(2026, 3, 8), TimeFromParts(3, 30, 0)};
  AdjustDaylightStart(later);
  EXPECT_EQ(later[1], TimeFromParts(3, 30, 0));
}

struct ParseCase {
  const char* text;
  int y, m, d, h, mi, s;  // y 0: no date
};

std::u16string Wide(const char* s) { return std::u16string(s, s + std::char_traits<char>::length(s)); }

// A two-digit 26 becomes 2026 but 45 becomes 1945. A time alone gets 30 December 1899, day 0 of
// OLE dates.
TEST_F(DateZoneTest, LocaleParserReadsCommonDateTexts) {
  const int32_t thisYear = YearOfDate(TodayDayNumber());
  const ParseCase cases[] = {
      {"12/15/2026", 2026, 12, 15, 0, 0, 0},
      {"12/15/26 2:30 PM", 2026, 12, 15, 14, 30, 0},
      {"12-15-1999 12:00:01 am", 1999, 12, 15, 0, 0, 1},
      {"2026-12-15 14:30:00", 2026, 12, 15, 14, 30, 0},
      {"2026 Dec 15 14:30:00", 2026, 12, 15, 14, 30, 0},
      {"December 15, 2026", 2026, 12, 15, 0, 0, 0},
      {"Tuesday, 15 December 2026", 2026, 12, 15, 0, 0, 0},
      {"15 dec 45", 1945, 12, 15, 0, 0, 0},
      {"Feb 29 2000", 2000, 2, 29, 0, 0, 0},
      {"3/4", thisYear, 3, 4, 0, 0, 0},
      {"14:30", 1899, 12, 30, 14, 30, 0},
      {"Feb 30 2001", 0}, {"13/1/2000", 0}, {"12/15/2026 25:00", 0}, {"13:00 PM", 0},
      {"no date", 0},     {"", 0},          {"1/2/3/4", 0},          {"Dec Jan 2000", 0},
  };
  for (const ParseCase& c : cases) {
    int32_t dt[2] = {0, 0};
    const bool ok = ParseLocaleDateText(Wide(c.text), dt);
    EXPECT_EQ(ok, c.y != 0) << c.text;
    if (!ok || !c.y) continue;
    EXPECT_EQ(dt[0], DateToDayNumber(c.y, c.m, c.d)) << c.text;
    EXPECT_EQ(dt[1], TimeFromParts(c.h, c.mi, c.s * 1000)) << c.text;
  }
}

TEST_F(DateZoneTest, FallbackReadsZonesAndDropsOverlongWords) {
  const double expected = 1797363000000.0;  // 15 December 2026 19:30 UTC
  // The zone named in the text decides, not the season: 15:30 EDT is 19:30 UTC even in December.
  for (const char* text : {"Tue Dec 15 14:30:00 EST 2026", "Tue Dec 15 14:30:00 Eastern Standard Time 2026",
                           "Tue, 15 Dec 2026 19:30:00 GMT", "Dec 15 2026 11:30:00 PST",
                           "Dec 15 2026 13:30:00 CST-0000", "Dec 15 2026 15:30:00 EDT"})
    EXPECT_EQ(ParseDateObjectText(Wide(text)), expected) << text;
  int32_t dt[2];
  ParseDateText(u"Dec 15 2026 " + std::u16string(300, u'x'), dt);
  EXPECT_EQ(dt[0], kBlankDate);
  EXPECT_EQ(dt[1], kBlankTime);
  EXPECT_EQ(ParseDateObjectText(u"no date"), 0);
  EXPECT_EQ(ParseDateObjectText(u"   "), 0);
}

TEST_F(DateZoneTest, FormatterFieldsAndYearsBeforeYearOne) {
  const int32_t dt[2] = {DateToDayNumber(2026, 7, 4), TimeFromParts(9, 5, 7000)};
  EXPECT_EQ(FormatDateObject(dt, u"%a %b %d %X %Y %% %q"), u"Sat Jul 04 09:05:07 2026 % %q");
  const int32_t bc[2] = {DateToDayNumber(100, 1, 1, false, true), 0};
  EXPECT_EQ(FormatDateObject(bc, u"%d %b %Y!"), u"01 Jan 100 BC!");
  const int32_t blank[2] = {kBlankDate, kBlankTime};
  // The blank date prints like a struct tm full of zeros: weekday 0 is Sunday, month 0 January,
  // year 0 is 1900.
  EXPECT_EQ(FormatDateObject(blank, u"%a %d %b %Y %X"), u"Sun 00 Jan 1900 00:00:00");
}

}  // namespace
}  // namespace vorn
