/*
 * Keeps the reporter in one atomic pointer and passes failed checks to it.
 */
#include "platform/assertions.h"

#include <atomic>
#include <cstring>

namespace vorn {

namespace {
std::atomic<AssertionReporter> checkReporter{nullptr};
}  // namespace

void SetAssertionReporter(AssertionReporter r) { checkReporter.store(r); }

AssertionReporter CurrentAssertionReporter() { return checkReporter.load(std::memory_order_relaxed); }

void ReportFailedAssertion(const char* expression, const char* file, int line) {
  // Loaded once, so the null test and the call use the same reporter.
  const AssertionReporter r = checkReporter.load();
  if (!r) return;
  const char* name = file ? file : "";
  // Both separators count: "a/b\c.cpp" gives "c.cpp".
  for (const char* p = name; *p; ++p)
    if (*p == '/' || *p == '\\') name = p + 1;
  r(expression ? expression : "", name, line);
}

}  // namespace vorn
