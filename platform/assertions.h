// Checks that only some programs make: a program that wants the shared
// code's internal conditions checked registers a reporter at start; the
// checks (VORN_PROGRAM_CHECK) then hand every failed condition to it, with
// the condition's text, the source file's name and the line. Without a
// reporter nothing is checked and the code behaves as it did.
#pragma once

namespace vorn {

using AssertionReporter = void (*)(const char* expression, const char* file, int line);
void SetAssertionReporter(AssertionReporter reporter);
AssertionReporter CurrentAssertionReporter();
// The file's name without its folders, then the reporter.
void ReportFailedAssertion(const char* expression, const char* file, int line);

}  // namespace vorn

#define VORN_PROGRAM_CHECK(condition, text)                                                              \
  do {                                                                                                   \
    if (::vorn::CurrentAssertionReporter() && !(condition)) ::vorn::ReportFailedAssertion(text, __FILE__, __LINE__); \
  } while (0)
