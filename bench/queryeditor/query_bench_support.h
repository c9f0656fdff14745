// What the query editor's benchmarks share: a median of timed runs, the
// statement server registered from where it was built, and tables t0, t1 ...
// of ten numeric fields F0 to F9 with the SELECT of all their fields.
#pragma once
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/vxe/bench_support.h"
#include "host/os/paths.h"
#include "host/os/registry.h"
#include "host/os/window_tree.h"
#include "vxe/vxe.h"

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

inline void MakeNumberTables(vxe::DatabaseHandle db, int count) {
  for (int t = 0; t < count; ++t) {
    vxe::TableDesc d;
    d.name = "t" + std::to_string(t);
    for (int f = 0; f < 10; ++f) {
      vxe::FieldDesc fd;
      fd.name = "F" + std::to_string(f);
      fd.type = vxe::kNativeNumeric;
      fd.units1 = 6;
      d.fields.push_back(fd);
    }
    vxe::bench::Check("CreateTable", vxe::CreateTable(db, false, d));
  }
}

// A shown top-level window of its own class for the editor's windows to
// live in (it answers every message the default way).
inline HWND MakeBenchHost(const char16_t* className, int width, int height) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = [](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    return DefWindowProcW(hwnd, message, wParam, lParam);
  };
  wc.lpszClassName = className;
  RegisterClassExW(&wc);
  return CreateWindowExW(0, className, u"", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr, nullptr, nullptr,
                         nullptr);
}

// "SELECT t0.F0, ..., t<count-1>.F9" (the FROM clause is the caller's).
inline std::string SelectEveryField(int count) {
  std::string text = "SELECT ";
  for (int t = 0; t < count; ++t)
    for (int f = 0; f < 10; ++f) text += (t || f ? ", " : "") + std::string("t") + std::to_string(t) + ".F" + std::to_string(f);
  return text;
}

}  // namespace vorn::queryeditor::bench
