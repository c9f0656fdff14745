// What the debugger program does otherwise than the other programs with
// the code they share, set up once at start (InstallDebuggerSubstitutes):
// the shared code's internal conditions are checked, a failed one reported
// in a box titled with the program's file name ("Assertion failed: ...,
// file ..., line ..."), then the abort signal; unless a handler takes it,
// a second box says "Abnormal program termination" and the program ends
// with exit code 3. Text streams in memory keep nothing: the source
// editor's parts that collect text through them belong to the designers,
// which the debugger does not have.
#pragma once
#include <string>

namespace vorn::debugger {

void InstallDebuggerSubstitutes();
// The report's text.
std::u16string AssertionReportText(const char* expression, const char* file, int line);
void ReportDebuggerAssertion(const char* expression, const char* file, int line);

}  // namespace vorn::debugger
