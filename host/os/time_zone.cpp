/*
 * Works out a zone's bias, names and switch dates by probing localtime_r at many instants.
 * TransitionsOf finds the changes of a year, RuleOf turns a change into a month, weekday and
 * occurrence, and GetTimeZoneInformationForYear builds the record from them.
 * GetTimeZoneInformation fills the record for the current year and then probes the present moment.
 * tzset has to run before the first probe, because localtime_r need not read TZ itself.
 */
#include "host/os/time_zone.h"

#include <time.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "host/os/clock.h"
#include "host/os/files.h"

namespace vorn {
namespace {

struct LocalFacts {
  long offset;  // seconds east of UTC
  bool daylight;
  char name[16];
};

LocalFacts FactsAt(time_t t) {
  struct tm local {};
  localtime_r(&t, &local);
  LocalFacts f{local.tm_gmtoff, local.tm_isdst > 0, {}};
  // The array starts zeroed and the last byte is never written, so a name cut to 15 characters
  // stays terminated.
  std::strncpy(f.name, local.tm_zone ? local.tm_zone : "", sizeof f.name - 1);
  return f;
}

// One change of the local offset: the first second of the new offset.
struct Transition {
  time_t at;
  LocalFacts before, after;
};

// The name is left out, so a new abbreviation alone does not count as a transition.
bool SameRule(const LocalFacts& a, const LocalFacts& b) { return a.offset == b.offset && a.daylight == b.daylight; }

std::vector<Transition> TransitionsOf(int year) {
  struct tm start {};
  start.tm_year = year - 1900;
  start.tm_mday = 1;
  const time_t first = timegm(&start);
  start.tm_year += 1;
  const time_t last = timegm(&start);
  std::vector<Transition> found;
  constexpr time_t kStep = 6 * 3600;  // no zone changes twice within six hours
  LocalFacts previous = FactsAt(first);
  // A UTC year is whole days, so the steps land exactly on last and its final six hours are
  // covered too.
  for (time_t t = first + kStep; t <= last; t += kStep) {
    const LocalFacts now = FactsAt(t);
    if (SameRule(now, previous)) continue;
    time_t lo = t - kStep, hi = t;  // previous rule at lo, the new one at hi
    // Halves the 21600-second step, about 15 probes, until lo and hi are neighbours; hi is then
    // the first second of the new rule.
    while (hi - lo > 1) {
      const time_t mid = lo + (hi - lo) / 2;
      (SameRule(FactsAt(mid), previous) ? lo : hi) = mid;
    }
    found.push_back({hi, previous, now});
    previous = now;
  }
  return found;
}

void CopyName(WCHAR* out, const char* name) {
  size_t i = 0;
  for (; name[i] && i < 31; ++i) out[i] = static_cast<unsigned char>(name[i]);
  out[i] = 0;
}

// The transition as the wall-clock time it happens at (the rule before it),
// in day-of-week-in-month form.
SYSTEMTIME RuleOf(const Transition& t) {
  // With the offset added, gmtime_r yields local wall time: 07:00 UTC at offset -18000 reads as
  // 02:00.
  const time_t wall = t.at + t.before.offset;
  struct tm when {};
  gmtime_r(&wall, &when);
  SYSTEMTIME s{};
  s.wMonth = static_cast<WORD>(when.tm_mon + 1);
  s.wDayOfWeek = static_cast<WORD>(when.tm_wday);
  static constexpr int kLength[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int length = kLength[when.tm_mon];
  const int y = when.tm_year + 1900;
  if (when.tm_mon == 1 && ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0)) length = 29;
  // A day with no same weekday after it in the month is 5, the last: in March, day 25 gives 5 (25
  // + 7 > 31) and day 10 gives 9 / 7 + 1 = 2.
  s.wDay = static_cast<WORD>(when.tm_mday + 7 > length ? 5 : (when.tm_mday - 1) / 7 + 1);
  s.wHour = static_cast<WORD>(when.tm_hour);
  s.wMinute = static_cast<WORD>(when.tm_min);
  return s;
}

}  // namespace

BOOL GetTimeZoneInformationForYear(WORD yearIn, void*, TIME_ZONE_INFORMATION* info) {
  if (!info) return 0;
  tzset();
  const int year = std::clamp<int>(yearIn, 1970, 2200);
  *info = TIME_ZONE_INFORMATION{};
  const std::vector<Transition> changes = TransitionsOf(year);
  const Transition* toDaylight = nullptr;
  const Transition* toStandard = nullptr;
  for (const Transition& t : changes) {
    if (!t.before.daylight && t.after.daylight) toDaylight = &t;
    if (t.before.daylight && !t.after.daylight) toStandard = &t;
  }
  struct tm start {};
  start.tm_year = year - 1900;
  start.tm_mday = 1;
  LocalFacts standard = FactsAt(timegm(&start));
  // Only one change each way makes a yearly rule. Standard time comes from before the daylight
  // switch, not from January, which is daylight time in southern zones.
  if (toDaylight && toStandard && changes.size() == 2) {
    standard = toDaylight->before;
    const LocalFacts& daylight = toDaylight->after;
    info->DaylightDate = RuleOf(*toDaylight);
    info->StandardDate = RuleOf(*toStandard);
    // Offsets -18000 and -14400 give -(3600) / 60 = -60.
    info->DaylightBias = static_cast<LONG>(-(daylight.offset - standard.offset) / 60);
    CopyName(info->DaylightName, daylight.name);
  } else if (standard.daylight && !changes.empty()) {
    standard = changes.back().after;  // a zone that changed for good this year
  }
  // The sign turns because UTC = local + bias: offset -18000 becomes 300.
  info->Bias = static_cast<LONG>(-standard.offset / 60);
  CopyName(info->StandardName, standard.name);
  if (!info->DaylightName[0]) CopyName(info->DaylightName, standard.name);
  return 1;
}

DWORD GetTimeZoneInformation(TIME_ZONE_INFORMATION* info) {
  if (!info) return TIME_ZONE_ID_INVALID;
  SYSTEMTIME now;
  GetSystemTime(&now);
  GetTimeZoneInformationForYear(now.wYear, nullptr, info);
  // RuleOf writes months 1 to 12, so 0 means no pair of rules was stored.
  if (info->StandardDate.wMonth == 0) return TIME_ZONE_ID_UNKNOWN;
  FILETIME utc;
  GetSystemTimeAsFileTime(&utc);
  return FactsAt(static_cast<time_t>(UnixFromFileTime(utc))).daylight ? TIME_ZONE_ID_DAYLIGHT : TIME_ZONE_ID_STANDARD;
}

}  // namespace vorn
