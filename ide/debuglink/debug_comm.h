// The engine's end of the debugger link: the pipe client CDbgComm, its
// connect thread, the framing of blocks (debug_protocol.h), the senders of
// every notice and reply, and the receive loop that keeps the engine's
// windows working while it waits for the debugger.
#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "host/os/win_types.h"

namespace vorn::debuglink {

class CDbgComm {
 public:
  // Hands each command the wait received to the agent, which may read more
  // blocks and writes the reply; answers false when the link must close.
  using CommandHandler = bool (*)(int32_t code, const std::vector<uint8_t>* payload);

  CDbgComm();
  ~CDbgComm();
  CDbgComm(const CDbgComm&) = delete;
  CDbgComm& operator=(const CDbgComm&) = delete;

  // "\\.\pipe\DEBUGGER", with the number after it when it is above 0.
  static std::u16string PipeNameFor(int32_t number);

  // Starts the connect thread: it tries to open the pipe every 100 ms until
  // it is open. With `oneRuntime` it first takes the machine's
  // one-debugged-runtime semaphore, kept until the pipe closes.
  void StartConnect(int32_t pipeNumber, bool oneRuntime);
  bool Connected() const { return connected_.load(std::memory_order_acquire); }
  int32_t PipeNumber() const { return number_; }

  void ClosePipe();
  // Whether the pipe is still usable.
  bool Poll();
  bool InWait() const { return inWait_; }

  bool SendCode(int32_t code);
  bool SendBlock(const void* bytes, uint32_t count);
  bool SendTextBlock(std::u16string_view text);
  // Reads a block: false when a read failed; a count of 0 leaves `out`
  // untouched.
  bool ReceiveBlock(std::vector<uint8_t>& out);
  // Reads a block of 4 bytes into `value` (left as it is for an empty block).
  bool ReceiveInt(int32_t& value);

  // The receive loop: serves commands until the debugger sends 1 or 0, the
  // pipe breaks, or `expected` arrives; answers the last code.
  int32_t WaitForMessage(int32_t expected, CommandHandler handler);

  // Notices (each waits as the protocol says; false when a write failed).
  bool SendStop(const uint8_t* record, std::u16string_view trace);
  bool SendError(const uint8_t* record, std::u16string_view message, CommandHandler handler);
  bool SendProgramStart(std::u16string_view program, CommandHandler handler);
  bool Handshake(CommandHandler handler);
  bool SendEndOfLink();
  bool SendSessionEnd();

  // Replies.
  bool SendIntBlock(int32_t value);
  bool SendEntry(int32_t found, int32_t handle);
  bool SendVariable(const uint8_t* record, std::u16string_view text);
  bool SendIntArray(const std::vector<int32_t>& values);
  bool SendFrame(const uint8_t* record, std::u16string_view text);
  bool SendScopeClosed();
  bool SendDone();

 private:
  bool OpenPipe();
  bool Write(const void* bytes, uint32_t count);
  bool Read(void* bytes, uint32_t count);
  bool PumpUntilReadable();
  void ConnectLoop(bool oneRuntime);

  std::atomic<HANDLE> pipe_;
  std::u16string name_;
  int32_t number_ = -1;
  bool inWait_ = false;
  std::atomic<bool> connected_{false};
  std::atomic<bool> stopping_{false};
  std::atomic<HANDLE> semaphore_{nullptr};
  std::thread connector_;
};

}  // namespace vorn::debuglink
