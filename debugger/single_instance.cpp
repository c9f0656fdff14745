/*
 * Holds one pipe instance while the debugger runs, so that a later start fails to create its own
 * and learns that it is not alone. Claim gives the handle to a thread that loops over connect,
 * post and disconnect; Stop ends the loop through stopping_ and the closed handle. No bytes are
 * exchanged: the connection itself is the message.
 */
#include "debugger/single_instance.h"

#include <chrono>

#include "host/os/errors.h"
#include "host/os/files.h"
#include "host/os/kernel_objects.h"
#include "host/os/message_queue.h"
#include "host/os/pipes.h"
#include "platform/pipe_layer.h"
#include "platform/uni_system.h"

namespace vorn::debugger {

namespace {
constexpr char16_t kMarkerPipe[] = u"\\\\.\\pipe\\CSingleDebuggerFrame";
}  // namespace

void SingleDebuggerInstance::Stop() {
  // Set before the handle closes: a connect that fails then ends the loop and does not retry.
  stopping_.store(true);
  const HANDLE pipe = pipe_;
  pipe_ = INVALID_HANDLE_VALUE;
  if (pipe != INVALID_HANDLE_VALUE) PipeCloseHandle(pipe);
  if (server_.joinable()) server_.join();
}

bool SingleDebuggerInstance::Claim(std::function<HWND()> frame, bool knock) {
  frame_ = std::move(frame);
  // At most one instance: creation fails while another process holds the name.
  const HANDLE pipe = UniCreateNamedPipe(kMarkerPipe, PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE | PIPE_WAIT, 1, 0, 0, 0, nullptr);
  if (pipe == INVALID_HANDLE_VALUE || !pipe) {
    if (!knock) return true;
    // Served already: the first one hears the knock.
    const HANDLE door = PipeCreateFileW(kMarkerPipe, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (door != INVALID_HANDLE_VALUE && door) {
      PipeCloseHandle(door);
      return false;
    }
    // Nobody serves it (it could not be made for another reason): this one runs.
    return true;
  }
  pipe_ = pipe;
  server_ = std::thread([this, pipe] {
    while (!stopping_.load()) {
      // ERROR_PIPE_CONNECTED is a knock too: the client came before the connect call.
      if (!PipeConnectNamedPipe(pipe, nullptr) && GetLastError() != ERROR_PIPE_CONNECTED) {
        if (stopping_.load()) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        continue;
      }
      if (stopping_.load()) break;
      // A knock during the start-up waits for the frame.
      HWND window = nullptr;
      while (!stopping_.load() && !(window = frame_ ? frame_() : nullptr))
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      if (window) PostMessageW(window, kMsgBringToFront, 0, 0);
      PipeDisconnectNamedPipe(pipe);
    }
  });
  return true;
}

}  // namespace vorn::debugger
