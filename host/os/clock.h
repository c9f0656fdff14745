// Time of the host: the 32-bit millisecond tick count that wraps (compare
// ticks by unsigned difference, TicksSince), local and UTC calendar time,
// FILETIME conversions and Sleep. Tests switch to a clock they drive: then
// ticks and calendar time move only by AdvanceTestClock and Sleep, which
// returns at once. SetLocalTime never sets the machine's clock: it moves the
// process's calendar time by an offset that every later reading keeps.
#pragma once
#include "host/os/win_types.h"

namespace vorn {

DWORD GetTickCount();
uint64_t GetTickCount64();
// Milliseconds from `start` to now, right across the wrap of the tick count.
inline DWORD TicksSince(DWORD start) { return GetTickCount() - start; }
// The tick count read cheaply (one load, no lock, no system call): it may
// lag GetTickCount by a few milliseconds, for checks of periods far longer
// than that made on every pass of a busy loop. Its readings compare only
// with its own. Under the test clock it is the test clock's count.
DWORD CoarseTickCount();
void Sleep(DWORD milliseconds);

void GetLocalTime(SYSTEMTIME* time);
void GetSystemTime(SYSTEMTIME* time);
void GetSystemTimeAsFileTime(FILETIME* time);
// The process's local calendar time becomes `time` (the tick count does not
// move); 0 with ERROR_INVALID_PARAMETER for a time that does not exist.
BOOL SetLocalTime(const SYSTEMTIME* time);
// Drops the offset that SetLocalTime made.
void ResetClockOffset();
BOOL FileTimeToSystemTime(const FILETIME* fileTime, SYSTEMTIME* time);
BOOL SystemTimeToFileTime(const SYSTEMTIME* time, FILETIME* fileTime);
BOOL FileTimeToLocalFileTime(const FILETIME* utc, FILETIME* local);
BOOL LocalFileTimeToFileTime(const FILETIME* local, FILETIME* utc);

// The test clock: ticks start at `startTick` and calendar time at
// `unixSeconds` (UTC); UseRealClock returns to the system's clocks.
void UseTestClock(DWORD startTick, int64_t unixSeconds);
void AdvanceTestClock(DWORD milliseconds);
void UseRealClock();
bool TestClockActive();

}  // namespace vorn
