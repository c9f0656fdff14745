// What the engine benchmarks share: a steady clock read in seconds, checks
// that end the run on an engine error, and the engine started with its
// session folder set and a database open.
#pragma once
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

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

inline FieldDesc Field(const char* name, uint16_t type, int16_t width, int16_t decimals = 0) {
  FieldDesc f;
  f.name = name;
  f.type = type;
  f.units1 = width;
  f.units2 = decimals;
  return f;
}

// A table of `fields` made anew under `name` (of the given table type; empty:
// by its name) and opened exclusively.
inline CursorHandle CreateAndOpen(DatabaseHandle db, const char* name, std::vector<FieldDesc> fields,
                                  const char* driverType = "") {
  TableDesc t;
  t.name = name;
  t.driverType = driverType;
  t.level = 4;
  t.fields = std::move(fields);
  Check("CreateTable", CreateTable(db, true, t));
  OpenTableArgs a;
  a.name = name;
  a.exclusive = true;
  CursorHandle c = 0;
  Check("OpenTable", OpenTable(db, a, c));
  return c;
}

// The fields of the bench records: 100 bytes (C40, N12.2, D, L, C38).
inline std::vector<FieldDesc> BenchFields() {
  return {Field("NAME", kNativeChar, 40), Field("AMOUNT", kNativeNumeric, 12, 2), Field("BORN", kNativeDate, 8),
          Field("OK", kNativeLogical, 1), Field("CODE", kNativeChar, 38)};
}

// The bench table "bench" of those records.
inline CursorHandle CreateBenchTable(DatabaseHandle db) { return CreateAndOpen(db, "bench", BenchFields()); }

}  // namespace vorn::vxe::bench
