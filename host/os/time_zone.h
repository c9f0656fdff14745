// The host's time-zone facts in the form the system's callers expect: the
// bias (minutes, UTC = local + bias), the standard and daylight names and
// the two transitions in day-of-week-in-month form (wYear 0; wDay the
// occurrence 1-5, 5 meaning the last; wDayOfWeek 0 = Sunday) with the daylight
// bias. Read from the C library's zone (TZ honoured, read again on every
// call). The Date class calls it.
#pragma once
#include "host/os/win_types.h"

namespace vorn {

struct TIME_ZONE_INFORMATION {
  LONG Bias;
  WCHAR StandardName[32];
  SYSTEMTIME StandardDate;  // wMonth 0: the zone keeps standard time all year
  LONG StandardBias;
  WCHAR DaylightName[32];
  SYSTEMTIME DaylightDate;
  LONG DaylightBias;
};

inline constexpr DWORD TIME_ZONE_ID_UNKNOWN = 0;
inline constexpr DWORD TIME_ZONE_ID_STANDARD = 1;
inline constexpr DWORD TIME_ZONE_ID_DAYLIGHT = 2;
inline constexpr DWORD TIME_ZONE_ID_INVALID = 0xFFFFFFFF;

// The rules of the current year; TIME_ZONE_ID_UNKNOWN for a zone without
// daylight time, else whether daylight time holds now.
DWORD GetTimeZoneInformation(TIME_ZONE_INFORMATION* info);
// The rules that hold in the given year (years outside 1970-2200 read as the
// nearest of them). False only without an out record.
BOOL GetTimeZoneInformationForYear(WORD year, void* dynamicZone, TIME_ZONE_INFORMATION* info);

}  // namespace vorn
