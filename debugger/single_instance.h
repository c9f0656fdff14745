// One free-standing debugger at a time, across the user's processes: the
// first one serves the pipe named after its frame's window class; a second
// start finds it served, knocks (connects and leaves), and ends; the knock
// brings the first one's main frame to the front. The first one's server
// thread posts kMsgBringToFront to the frame and is woken and joined at
// exit.
#pragma once
#include <atomic>
#include <functional>
#include <thread>

#include "host/os/user_types.h"

namespace vorn::debugger {

// Posted to the main frame when a second start knocked.
inline constexpr UINT kMsgBringToFront = 0x8000 + 0x1D0;

class SingleDebuggerInstance {
 public:
  ~SingleDebuggerInstance() { Stop(); }
  // The marker is served no more (its thread woken and joined).
  void Stop();
  // Serves the marker when no debugger does. When one does: with
  // `knock`, knocks at it and answers false; without (a debugger the
  // engine started), answers true and serves nothing.
  bool Claim(std::function<HWND()> frame, bool knock);

 private:
  void Serve();
  HANDLE pipe_ = INVALID_HANDLE_VALUE;
  std::function<HWND()> frame_;
  std::atomic<bool> stopping_{false};
  std::thread server_;
};

}  // namespace vorn::debugger
