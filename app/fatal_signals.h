// The process's signal set-up at the application's start. With crash
// protection on (no -X switch), SIGSEGV and SIGILL write one crash entry to
// the error log, with async-signal-safe calls only, and end the process
// with exit code 1: nothing is thrown from the handler and nothing goes on
// after a fault. SIGFPE gets no handler: the numeric operations check their
// divisors and floating-point operations do not trap here.
#pragma once
#include <string>
#include <string_view>

namespace vorn {

// The error log's host path, the program's name and the crash text are
// fixed now, so that the handler only writes.
void InstallFatalSignalHandlers(const std::string& errorLogHostPath, std::u16string_view programName,
                                std::u16string_view crashText);
// The process's open-file limit raised to at least `atLeast` where the hard limit allows.
void RaiseOpenFileLimit(unsigned atLeast);

}  // namespace vorn
