/*
 * Gives the shared code a reporter for failed conditions and switches its memory text streams. The
 * reporter does not go back to the failed condition: when a SIGABRT handler returns, the second
 * box and the exit still follow.
 */
#include "debugger/substitutes.h"

#include <csignal>
#include <cstdlib>

#include "engine/objects/file_streams.h"
#include "host/os/modal_answers.h"
#include "host/os/modules.h"
#include "host/os/text.h"
#include "platform/assertions.h"

namespace vorn::debugger {

std::u16string AssertionReportText(const char* expression, const char* file, int line) {
  return u"Assertion failed: " + Utf8ToUtf16(expression) + u", file " + Utf8ToUtf16(file) + u", line " +
         Utf8ToUtf16(std::to_string(line));
}

void ReportDebuggerAssertion(const char* expression, const char* file, int line) {
  char16_t program[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, program, MAX_PATH);
  const std::u16string text = AssertionReportText(expression, file, line);
  MessageBoxW(nullptr, text.c_str(), program, MB_ICONHAND | MB_OK);
  // A handler of the abort signal may take it over.
  struct sigaction current {};
  // With a null new action sigaction only reads the present one. The default action is not raised,
  // as it would end the process before the second box.
  if (sigaction(SIGABRT, nullptr, &current) == 0 && current.sa_handler != SIG_DFL && current.sa_handler != SIG_IGN)
    std::raise(SIGABRT);
  MessageBoxW(nullptr, u"Abnormal program termination", program, MB_ICONHAND | MB_OK);
  std::_Exit(3);
}

void InstallDebuggerSubstitutes() {
  SetAssertionReporter(ReportDebuggerAssertion);
  CMemTextFileStream::KeepNothing(true);
}

}  // namespace vorn::debugger
