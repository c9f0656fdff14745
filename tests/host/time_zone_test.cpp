/*
 * Checks the time zone calls against real zones chosen through the TZ variable. Each test switches
 * the zone with Use and then reads the bias and transition rules. TZ belongs to the whole process,
 * so the fixture saves it before a test and restores it afterwards.
 */
#include "host/os/time_zone.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <time.h>

namespace vorn {
namespace {

class TimeZoneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* tz = std::getenv("TZ");
    saved_ = tz ? tz : "";
    // saved_ is empty both for an unset TZ and for an empty one, so this flag tells them apart.
    hadTz_ = tz != nullptr;
  }
  void TearDown() override {
    if (hadTz_) setenv("TZ", saved_.c_str(), 1);
    else unsetenv("TZ");
    // The C library keeps the zone it has read, so it must be told to read TZ again.
    tzset();
  }
  static void Use(const char* zone) {
    setenv("TZ", zone, 1);
    tzset();
  }
  std::string saved_;
  bool hadTz_ = false;
};

std::string Narrow(const WCHAR* text) {
  std::string out;
  for (; *text; ++text) out.push_back(static_cast<char>(*text));
  return out;
}

TEST_F(TimeZoneTest, EasternZoneGivesItsRulesInDayOfWeekForm) {
  Use("America/New_York");
  TIME_ZONE_INFORMATION tz;
  ASSERT_TRUE(GetTimeZoneInformationForYear(2026, nullptr, &tz));
  // Minutes to add to local time to get UTC: 300 is UTC-5, and 300 - 60 = 240 in summer.
  EXPECT_EQ(tz.Bias, 300);
  EXPECT_EQ(tz.DaylightBias, -60);
  EXPECT_EQ(Narrow(tz.StandardName), "EST");
  EXPECT_EQ(Narrow(tz.DaylightName), "EDT");
  // Second Sunday of March at 2:00, first Sunday of November at 2:00.
  EXPECT_EQ(tz.DaylightDate.wMonth, 3);
  EXPECT_EQ(tz.DaylightDate.wDay, 2);
  EXPECT_EQ(tz.DaylightDate.wDayOfWeek, 0);
  EXPECT_EQ(tz.DaylightDate.wHour, 2);
  EXPECT_EQ(tz.StandardDate.wMonth, 11);
  EXPECT_EQ(tz.StandardDate.wDay, 1);
  EXPECT_EQ(tz.StandardDate.wHour, 2);
  // The rules of 2000: first Sunday of April, last Sunday of October.
  ASSERT_TRUE(GetTimeZoneInformationForYear(2000, nullptr, &tz));
  EXPECT_EQ(tz.DaylightDate.wMonth, 4);
  EXPECT_EQ(tz.DaylightDate.wDay, 1);
  EXPECT_EQ(tz.StandardDate.wMonth, 10);
  // Week 5 means the last one of the month, even when it has four such days.
  EXPECT_EQ(tz.StandardDate.wDay, 5);
}

TEST_F(TimeZoneTest, ZonesWithoutDaylightTimeHaveNoTransitions) {
  for (const char* zone : {"UTC", "Asia/Tokyo"}) {
    Use(zone);
    TIME_ZONE_INFORMATION tz;
    EXPECT_EQ(GetTimeZoneInformation(&tz), TIME_ZONE_ID_UNKNOWN) << zone;
    // Month 0 marks a zone without transitions.
    EXPECT_EQ(tz.StandardDate.wMonth, 0) << zone;
    EXPECT_EQ(tz.Bias, std::string(zone) == "UTC" ? 0 : -540) << zone;
  }
}

TEST_F(TimeZoneTest, SouthernZoneStartsDaylightTimeLateInTheYear) {
  Use("Australia/Sydney");
  TIME_ZONE_INFORMATION tz;
  ASSERT_TRUE(GetTimeZoneInformationForYear(2026, nullptr, &tz));
  EXPECT_EQ(tz.Bias, -600);
  EXPECT_EQ(tz.DaylightDate.wMonth, 10);
  EXPECT_EQ(tz.StandardDate.wMonth, 4);
  EXPECT_EQ(tz.DaylightBias, -60);
}

}  // namespace
}  // namespace vorn
