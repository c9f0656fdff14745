/*
 * Answers tick counts and calendar time from the system's clocks, or from a test clock that stands
 * still until it is set, advanced or slept on. Calendar readings go through NowUnixMs, which adds
 * the offset stored by SetLocalTime to the base time; tick counts ignore that offset. The test
 * clock and the offset are shared under one mutex, while the coarse tick count uses atomics so
 * that its usual path takes no lock. The file time conversions work on their arguments and take no
 * reading of the clock.
 */
#include "host/os/clock.h"

#include <pthread.h>
#include <time.h>

#include <atomic>
#include <mutex>
#include <system_error>
#include <thread>

#include "host/os/errors.h"
#include "host/os/files.h"

namespace vorn {
namespace {

// Guards the test clock's fields and the offset. It is not recursive, so a function holding it
// must not call one that takes it, such as BaseUnixMs.
std::mutex g_lock;
bool g_testClock = false;
// g_testClock for the lock-free readers (CoarseTickCount).
std::atomic<bool> g_testClockSeen{false};
// Kept in 64 bits, so GetTickCount64 keeps counting under test where GetTickCount wraps.
uint64_t g_testTicks = 0;        // milliseconds of the test clock
int64_t g_testEpochMs = 0;       // calendar time of the test clock, ms since 1970 UTC
int64_t g_offsetMs = 0;          // SetLocalTime's move of the calendar time

// The calendar time before the offset.
int64_t BaseUnixMs() {
  {
    std::lock_guard<std::mutex> guard(g_lock);
    if (g_testClock) return g_testEpochMs;
  }
  struct timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

int64_t NowUnixMs() {
  // Read before the lock is taken, because BaseUnixMs takes the same mutex and would deadlock
  // under it.
  const int64_t base = BaseUnixMs();
  std::lock_guard<std::mutex> guard(g_lock);
  return base + g_offsetMs;
}

// struct tm counts years from 1900 and months from 0, so tm_year 124 with tm_mon 0 becomes January
// 2024. Weekdays count from Sunday as 0 on both sides and need no shift.
void FillSystemTime(const struct tm& t, int ms, SYSTEMTIME* out) {
  out->wYear = static_cast<WORD>(t.tm_year + 1900);
  out->wMonth = static_cast<WORD>(t.tm_mon + 1);
  out->wDayOfWeek = static_cast<WORD>(t.tm_wday);
  out->wDay = static_cast<WORD>(t.tm_mday);
  out->wHour = static_cast<WORD>(t.tm_hour);
  out->wMinute = static_cast<WORD>(t.tm_min);
  out->wSecond = static_cast<WORD>(t.tm_sec);
  out->wMilliseconds = static_cast<WORD>(ms);
}

}  // namespace

uint64_t GetTickCount64() {
  {
    std::lock_guard<std::mutex> guard(g_lock);
    if (g_testClock) return g_testTicks;
  }
  // The monotonic clock does not jump when the system's calendar time is set, so intervals between
  // two counts stay meaningful.
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<uint64_t>(ts.tv_sec) * 1000 + static_cast<uint64_t>(ts.tv_nsec) / 1000000;
}

// Wraps to 0 after 2^32 ms, about 49.7 days. Unsigned subtraction of two counts still gives the
// right interval across one wrap.
DWORD GetTickCount() { return static_cast<DWORD>(GetTickCount64()); }

// The coarse count is a word that a thread of its own refreshes every few
// milliseconds from the first reading on, so that a reading is one load. A
// process forked from this one has no such thread: it reads the exact count.
namespace {
constexpr auto kCoarseTickStep = std::chrono::milliseconds(4);
std::atomic<DWORD> g_coarseTicks{0};
// Set while the refreshing thread serves this process; CoarseTickCount trusts the stored word only
// then.
std::atomic<bool> g_coarseTicking{false};
// Set when there is no refreshing thread, because it could not be started or because this is a
// forked child. StartCoarseTicks then reads the exact clock each time.
std::atomic<bool> g_coarseUnavailable{false};

// Knows nothing of the test clock; CoarseTickCount checks for that before it gets here.
DWORD MonotonicTicks() {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<DWORD>(static_cast<uint64_t>(ts.tv_sec) * 1000 + static_cast<uint64_t>(ts.tv_nsec) / 1000000);
}

[[gnu::noinline]] DWORD StartCoarseTicks() {
  static std::once_flag once;
  std::call_once(once, [] {
    // Stored before the thread starts, so the first caller gets a real count without waiting for a
    // refresh.
    g_coarseTicks.store(MonotonicTicks(), std::memory_order_relaxed);
    try {
      std::thread([] {
        for (;;) {
          std::this_thread::sleep_for(kCoarseTickStep);
          g_coarseTicks.store(MonotonicTicks(), std::memory_order_relaxed);
        }
      }).detach();
    } catch (const std::system_error&) {
      // The once flag is spent even so, which means the thread is not tried again and later
      // readings stay exact.
      g_coarseUnavailable.store(true, std::memory_order_relaxed);
      return;
    }
    // Runs in the child after a fork. Without it the child would go on reading a word that no
    // thread refreshes, and its time would stand still.
    pthread_atfork(nullptr, nullptr, [] {
      g_coarseTicking.store(false, std::memory_order_relaxed);
      g_coarseUnavailable.store(true, std::memory_order_relaxed);
    });
    g_coarseTicking.store(true, std::memory_order_release);
  });
  return g_coarseUnavailable.load(std::memory_order_relaxed) ? MonotonicTicks()
                                                             : g_coarseTicks.load(std::memory_order_relaxed);
}
}  // namespace

DWORD CoarseTickCount() {
  // The test clock comes first, since the refreshing thread keeps storing real time even while a
  // test clock is in use.
  if (g_testClockSeen.load(std::memory_order_relaxed)) [[unlikely]]
    return GetTickCount();
  if (g_coarseTicking.load(std::memory_order_relaxed)) [[likely]]
    return g_coarseTicks.load(std::memory_order_relaxed);
  return StartCoarseTicks();
}

void Sleep(DWORD milliseconds) {
  {
    // Under the test clock a sleep only moves the time forward and returns at once, so waiting
    // code sees the full interval pass without delay.
    std::lock_guard<std::mutex> guard(g_lock);
    if (g_testClock) {
      g_testTicks += milliseconds;
      g_testEpochMs += milliseconds;
      return;
    }
  }
  if (milliseconds == INFINITE) milliseconds = 0x7FFFFFFF;
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// Starts with no calendar offset, so the first reading is exactly `unixSeconds`. A start tick near
// the top, such as 0xFFFFFFF0, lets a test cross the wrap of GetTickCount after 16 ms.
void UseTestClock(DWORD startTick, int64_t unixSeconds) {
  std::lock_guard<std::mutex> guard(g_lock);
  g_testClock = true;
  g_testClockSeen.store(true, std::memory_order_relaxed);
  g_testTicks = startTick;
  g_testEpochMs = unixSeconds * 1000;
  g_offsetMs = 0;
}

void AdvanceTestClock(DWORD milliseconds) {
  // Ticks and calendar time move together under one lock, so no reader sees one advanced without
  // the other.
  std::lock_guard<std::mutex> guard(g_lock);
  g_testTicks += milliseconds;
  g_testEpochMs += milliseconds;
}

void UseRealClock() {
  std::lock_guard<std::mutex> guard(g_lock);
  g_testClock = false;
  g_testClockSeen.store(false, std::memory_order_relaxed);
}

bool TestClockActive() {
  std::lock_guard<std::mutex> guard(g_lock);
  return g_testClock;
}

void GetSystemTime(SYSTEMTIME* out) {
  const int64_t ms = NowUnixMs();
  const time_t seconds = static_cast<time_t>(ms / 1000);
  struct tm t;
  gmtime_r(&seconds, &t);
  FillSystemTime(t, static_cast<int>(ms % 1000), out);
}

void GetLocalTime(SYSTEMTIME* out) {
  const int64_t ms = NowUnixMs();
  const time_t seconds = static_cast<time_t>(ms / 1000);
  struct tm t;
  localtime_r(&seconds, &t);
  FillSystemTime(t, static_cast<int>(ms % 1000), out);
}

void GetSystemTimeAsFileTime(FILETIME* out) {
  // The milliseconds are split into whole seconds and nanoseconds: 1234 ms gives 1 s and
  // 234,000,000 ns.
  const int64_t ms = NowUnixMs();
  *out = FileTimeFromUnix(ms / 1000, static_cast<long>(ms % 1000) * 1000000);
}

// The system's own clock is not touched; only this process's offset changes, and the time runs on
// from the value set.
BOOL SetLocalTime(const SYSTEMTIME* in) {
  FILETIME local, utc;
  if (!SystemTimeToFileTime(in, &local) || !LocalFileTimeToFileTime(&local, &utc)) return 0;
  long ns = 0;
  const int64_t wanted = UnixFromFileTime(utc, &ns) * 1000 + ns / 1000000;
  // Taken without the old offset, so a second call replaces the first instead of adding to it.
  // With a base of 10,000 ms and 70,000 wanted, the offset is 60,000.
  const int64_t base = BaseUnixMs();
  std::lock_guard<std::mutex> guard(g_lock);
  g_offsetMs = wanted - base;
  return 1;
}

void ResetClockOffset() {
  std::lock_guard<std::mutex> guard(g_lock);
  g_offsetMs = 0;
}

BOOL FileTimeToSystemTime(const FILETIME* fileTime, SYSTEMTIME* out) {
  // File times with the top bit set would be negative as signed 64-bit values and are refused.
  if (!fileTime || !out || (fileTime->dwHighDateTime & 0x80000000u)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  long ns = 0;
  const time_t seconds = static_cast<time_t>(UnixFromFileTime(*fileTime, &ns));
  struct tm t;
  if (!gmtime_r(&seconds, &t)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  FillSystemTime(t, static_cast<int>(ns / 1000000), out);
  return 1;
}

BOOL SystemTimeToFileTime(const SYSTEMTIME* in, FILETIME* out) {
  // The weekday is not checked or used, since it follows from the date. 1601 is the year in which
  // file times start.
  if (!in || !out || in->wMonth < 1 || in->wMonth > 12 || in->wDay < 1 || in->wDay > 31 || in->wHour > 23 ||
      in->wMinute > 59 || in->wSecond > 59 || in->wMilliseconds > 999 || in->wYear < 1601 || in->wYear > 30827) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  struct tm t {};
  t.tm_year = in->wYear - 1900;
  t.tm_mon = in->wMonth - 1;
  t.tm_mday = in->wDay;
  t.tm_hour = in->wHour;
  t.tm_min = in->wMinute;
  t.tm_sec = in->wSecond;
  // timegm normalises `t` in place, which the next check relies on: 29 February 2023 becomes 1
  // March, so tm_mday is 1 and no longer matches.
  const int64_t seconds = timegm(&t);
  if (t.tm_mday != in->wDay) {  // 31 April and the like
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  *out = FileTimeFromUnix(seconds, static_cast<long>(in->wMilliseconds) * 1000000);
  return 1;
}

BOOL FileTimeToLocalFileTime(const FILETIME* utc, FILETIME* local) {
  if (!utc || !local) return 0;
  long ns = 0;
  const int64_t seconds = UnixFromFileTime(*utc, &ns);
  const time_t s = static_cast<time_t>(seconds);
  struct tm t;
  // The offset is the one in force at that moment, daylight saving included. tm_gmtoff is in
  // seconds east of UTC, so a zone one hour ahead adds 3600.
  localtime_r(&s, &t);
  *local = FileTimeFromUnix(seconds + t.tm_gmtoff, ns);
  return 1;
}

BOOL LocalFileTimeToFileTime(const FILETIME* local, FILETIME* utc) {
  if (!local || !utc) return 0;
  long ns = 0;
  const int64_t seconds = UnixFromFileTime(*local, &ns);
  const time_t s = static_cast<time_t>(seconds);
  struct tm t;
  localtime_r(&s, &t);
  *utc = FileTimeFromUnix(seconds - t.tm_gmtoff, ns);
  return 1;
}

}  // namespace vorn
