// The process's signal set-up at the application's start. With crash
// protection on (no -X switch), SIGSEGV and SIGILL are handled by the error
// action in force at the fault, with async-signal-safe calls only: 2, 3 and
// 5 write one crash entry to the error log unless the log has proved
// unusable; 4, 5 and any other action tell the crash text on standard
// error; a web-server agent writes one entry to the system log. Then the
// process ends with exit code 1. Nothing is thrown from the handler and
// nothing goes on after a fault: memory that an invalid access met cannot
// be trusted, and going on could write it into the user's tables. A built
// application's archive is closed and its private copies removed first.
// SIGFPE gets no handler: the numeric operations check their divisors and
// floating-point operations do not trap here.
#pragma once
#include <string>
#include <string_view>

namespace vorn {

// What the handler reads at the fault: the error action (0-5) and the
// flags that say the error log could not be written, owned by the
// application and living as long as the process.
struct CrashSettings {
  const int* errorAction = nullptr;
  const bool* logUnusable[2] = {};
  bool webAgent = false;
};

// The error log's host path, the program's name and the crash text are
// fixed now, so that the handler only writes.
void InstallFatalSignalHandlers(const std::string& errorLogHostPath, std::u16string_view programName,
                                std::u16string_view crashText, const CrashSettings& settings);
// The runtime program with its start-up dialogs suppressed: an abort signal
// ends the application at once with exit code 1, its archive closed, from
// async-signal-safe calls only. The handler in force before is kept and put
// back by RestoreAbortSignalHandler.
void InstallAbortSignalHandler();
void RestoreAbortSignalHandler();
// The process's open-file limit raised to at least `atLeast` where the hard limit allows.
void RaiseOpenFileLimit(unsigned atLeast);

}  // namespace vorn
