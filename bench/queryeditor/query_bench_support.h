// What the query editor's benchmarks share: a median of timed runs and the
// statement server registered from where it was built.
#pragma once
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/os/paths.h"
#include "host/os/registry.h"

namespace vorn::queryeditor::bench {

using Clock = std::chrono::steady_clock;

inline double Ms(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

template <typename F>
double Median(int runs, F f) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const auto start = Clock::now();
    f();
    times.push_back(Ms(start));
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

// A registry of the benchmark's own under `folder`, naming the folder the
// server library was built in as the engine's.
inline void RegisterStatementServer(const std::string& folder, const char* serverFolder) {
  setenv("VORN_REGISTRY_DIR", (folder + "/registry").c_str(), 1);
  ResetRegistryForTests();
  HKEY key = nullptr;
  RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\QUENMARK\\DATABASE ENGINE", 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                  nullptr);
  const std::u16string dir = HostToWindowsPath(serverFolder);
  RegSetValueExW(key, u"DLLPATH", 0, REG_SZ, reinterpret_cast<const BYTE*>(dir.c_str()),
                 static_cast<DWORD>((dir.size() + 1) * 2));
  RegCloseKey(key);
}

}  // namespace vorn::queryeditor::bench
