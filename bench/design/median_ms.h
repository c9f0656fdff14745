// The median of `runs` timings of `f`, in milliseconds: what the design
// tools' benchmarks report for each figure (MedianMsAfter: each timing
// after an untimed preparation).
#pragma once
#include <algorithm>
#include <chrono>
#include <vector>

namespace vorn {

template <typename F>
double MedianMs(int runs, F f) {
  using Clock = std::chrono::steady_clock;
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const auto start = Clock::now();
    f();
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

// The same, with `prepare` run untimed before each timing; what it answers
// is handed to `f`.
template <typename Prepare, typename F>
double MedianMsAfter(int runs, Prepare prepare, F f) {
  using Clock = std::chrono::steady_clock;
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    auto prepared = prepare();
    const auto start = Clock::now();
    f(prepared);
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace vorn
