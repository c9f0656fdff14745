#include "app/fatal_signals.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <csignal>
#include <ctime>

#include "engine/services/archive_files.h"
#include "host/os/text.h"

namespace vorn {

namespace {

// Fixed at installation: the handler reads these and nothing else.
char logPath[4096];
char entryTail[2048];  // the lines after the date: program, empty source and routine, line, number, text, "--"
size_t entryTailLength = 0;
char crashLine[600];   // the crash text and a line end
size_t crashLineLength = 0;
char eventEntry[700];  // "<11>" (user facility, error) and the program's event
size_t eventEntryLength = 0;
CrashSettings crash;

size_t CopyInto(char* out, size_t room, std::string_view text) {
  const size_t n = text.size() < room ? text.size() : room;
  for (size_t i = 0; i < n; ++i) out[i] = text[i];
  return n;
}

// Two digits of a number into the buffer.
char* TwoDigits(char* out, int n) {
  *out++ = static_cast<char>('0' + n / 10 % 10);
  *out++ = static_cast<char>('0' + n % 10);
  return out;
}

// "MM/DD/YYYY hh:mm:ss.00" of the current UTC time, from time() alone.
size_t DateTimeText(char* out) {
  const long long seconds = static_cast<long long>(time(nullptr));
  long long days = seconds / 86400;
  const int daySeconds = static_cast<int>(seconds % 86400);
  // Civil date from days since 1970-01-01.
  days += 719468;
  const long long era = days / 146097;
  const unsigned dayOfEra = static_cast<unsigned>(days - era * 146097);
  const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const unsigned mp = (5 * dayOfYear + 2) / 153;
  const int day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2));
  char* p = out;
  p = TwoDigits(p, month);
  *p++ = '/';
  p = TwoDigits(p, day);
  *p++ = '/';
  p = TwoDigits(p, year / 100);
  p = TwoDigits(p, year % 100);
  *p++ = ' ';
  p = TwoDigits(p, daySeconds / 3600);
  *p++ = ':';
  p = TwoDigits(p, daySeconds / 60 % 60);
  *p++ = ':';
  p = TwoDigits(p, daySeconds % 60);
  for (char c : {'.', '0', '0', '\n'}) *p++ = c;
  return static_cast<size_t>(p - out);
}

void WriteCrashEntry() {
  for (const bool* unusable : crash.logUnusable)
    if (unusable && *unusable) return;
  const int fd = open(logPath, O_WRONLY | O_APPEND | O_CREAT, 0644);
  if (fd < 0) return;
  char date[32];
  const size_t n = DateTimeText(date);
  (void)!write(fd, date, n);
  (void)!write(fd, entryTail, entryTailLength);
  close(fd);
}

// One datagram to the system log's socket: socket, sendto and close are
// safe in a signal handler, the C library's syslog is not.
void WriteEventLogEntry() {
  const int fd = socket(AF_UNIX, SOCK_DGRAM, 0);
  if (fd < 0) return;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  CopyInto(address.sun_path, sizeof address.sun_path - 1, "/dev/log");
  (void)!sendto(fd, eventEntry, eventEntryLength, 0, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  close(fd);
}

extern "C" void OnFatalSignal(int) {
  const int action = crash.errorAction ? *crash.errorAction : 0;
  if (action == 2 || action == 3 || action == 5) WriteCrashEntry();
  // Where the action would show the error, the text is told; the
  // environment cannot go on (see the header).
  if (action >= 4) (void)!write(2, crashLine, crashLineLength);
  if (crash.webAgent) WriteEventLogEntry();
  CloseArchiveAtFatalSignal();
  _exit(1);
}

struct sigaction savedAbortAction;
bool abortHandlerInstalled = false;

// An abort ends the application where it was raised; the windows are not
// closed from here (nothing of the window layer is safe in a handler), the
// archive is, and the end is a failure.
extern "C" void OnAbortSignal(int) {
  CloseArchiveAtFatalSignal();
  _exit(1);
}

}  // namespace

void InstallFatalSignalHandlers(const std::string& errorLogHostPath, std::u16string_view programName,
                                std::u16string_view crashText, const CrashSettings& settings) {
  crash = settings;
  logPath[CopyInto(logPath, sizeof logPath - 1, errorLogHostPath)] = '\0';
  const std::string text = Utf16ToUtf8(crashText);
  std::string tail = Utf16ToUtf8(programName) + "\n\n\n0\n0\n" + text + "\n--\n";
  entryTailLength = CopyInto(entryTail, sizeof entryTail, tail);
  crashLineLength = CopyInto(crashLine, sizeof crashLine, text + "\n");
  eventEntryLength = CopyInto(eventEntry, sizeof eventEntry, "<11>vorn: " + text);
  struct sigaction action {};
  action.sa_handler = OnFatalSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND;
  sigaction(SIGSEGV, &action, nullptr);
  sigaction(SIGILL, &action, nullptr);
}

void InstallAbortSignalHandler() {
  if (abortHandlerInstalled) return;
  struct sigaction action {};
  action.sa_handler = OnAbortSignal;
  sigemptyset(&action.sa_mask);
  abortHandlerInstalled = sigaction(SIGABRT, &action, &savedAbortAction) == 0;
}

void RestoreAbortSignalHandler() {
  if (!abortHandlerInstalled) return;
  abortHandlerInstalled = false;
  sigaction(SIGABRT, &savedAbortAction, nullptr);
}

void RaiseOpenFileLimit(unsigned atLeast) {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= atLeast) return;
  limit.rlim_cur = limit.rlim_max == RLIM_INFINITY || limit.rlim_max >= atLeast ? atLeast : limit.rlim_max;
  setrlimit(RLIMIT_NOFILE, &limit);
}

}  // namespace vorn
