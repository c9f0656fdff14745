// Timing of the window layer's benchmarks: the best of five runs of a
// body, in nanoseconds an operation, and one printed row with its target.
#pragma once
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>

namespace vorn::bench {

using Clock = std::chrono::steady_clock;

// The best of five runs of `body` (which does `count` operations), in
// nanoseconds an operation; `setup` runs before each run, untimed.
inline double Best(long count, const std::function<void()>& body, const std::function<void()>& setup = [] {}) {
  double best = 1e300;
  for (int run = 0; run < 5; ++run) {
    setup();
    const auto start = Clock::now();
    body();
    const double ns = std::chrono::duration<double, std::nano>(Clock::now() - start).count();
    best = std::min(best, ns / static_cast<double>(count));
  }
  return best;
}

inline void Row(const char* what, double ns, const char* target) {
  if (ns < 1e3)
    std::printf("%-64s %10.1f ns   target %s\n", what, ns, target);
  else if (ns < 1e6)
    std::printf("%-64s %10.2f us   target %s\n", what, ns / 1e3, target);
  else
    std::printf("%-64s %10.2f ms   target %s\n", what, ns / 1e6, target);
}

}  // namespace vorn::bench
