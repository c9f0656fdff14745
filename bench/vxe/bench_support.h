// What the engine benchmarks share: a steady clock read in seconds, checks
// that end the run on an engine error, and the engine started with its
// session folder set and a database open.
#pragma once
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "vxe/vxe.h"

namespace vorn::vxe::bench {

using Clock = std::chrono::steady_clock;

inline double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

[[noreturn]] inline void Die(const char* what, Result r) {
  std::fprintf(stderr, "%s failed: 0x%04X %s\n", what, r, ErrorMessage(r).c_str());
  std::exit(1);
}

inline void Check(const char* what, Result r) {
  if (r != kOk) Die(what, r);
}

inline DatabaseHandle StartEngine(const std::string& folder) {
  EnvironmentRecord env;
  Check("DbiInitFn", DbiInitFn(kInterfaceVersion, &env));
  SessionHandle s;
  Check("CurrentSession", CurrentSession(s));
  const PropValue value = folder;
  Check("SetSessionProp", SetSessionProp(s, kSessionFolder, &value));
  DatabaseHandle db = 0;
  Check("OpenDatabase", OpenDatabase("", {}, db));
  return db;
}

}  // namespace vorn::vxe::bench
