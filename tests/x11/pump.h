// The X11 test programs' message pump: every waiting message dispatched,
// for `ms` milliseconds or until `done` says so.
#pragma once
#include <unistd.h>

#include <chrono>
#include <functional>

#include "host/os/input.h"
#include "host/os/message_queue.h"

namespace vorn {

inline void PumpFor(int ms, const std::function<bool()>& done = nullptr) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < end) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    if (done && done()) return;
    usleep(5000);
  }
}

}  // namespace vorn
