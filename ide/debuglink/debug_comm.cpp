/*
 * Carries the engine's half of a two-way talk with the debugger over a named pipe. A connect
 * thread retries the open and publishes the handle and the connected flag through atomics, which
 * the other methods read. Outgoing data is a bare 4-byte code or a block with a 4-byte byte count
 * before it; nearly all senders are built from these two. Incoming commands pass through
 * WaitForMessage, which pumps window messages until bytes arrive, reads a code and a block, and
 * gives both to the caller's handler. StartConnect has to come before any traffic, and ClosePipe
 * ends it.
 */
#include "ide/debuglink/debug_comm.h"

#include <chrono>
#include <cstring>

#include "app/the_app.h"
#include "engine/interp/exceptions.h"
#include "engine/interp/frames.h"
#include "engine/interp/run_context.h"
#include "engine/services/debugger_link.h"
#include "host/framework/win_app.h"
#include "host/os/files.h"
#include "host/os/kernel_objects.h"
#include "host/os/sync.h"
#include "host/os/user_types.h"
#include "ide/debuglink/debug_protocol.h"
#include "platform/pipe_layer.h"
#include "platform/uni_system.h"

namespace vorn::debuglink {

namespace {
constexpr char16_t kPipeBaseName[] = u"\\\\.\\pipe\\DEBUGGER";
constexpr char16_t kOneRuntimeSemaphore[] = u"OneRuntimeDebuggedSemaphore";

void PutInt(std::vector<uint8_t>& out, int32_t value) {
  uint8_t bytes[4];
  std::memcpy(bytes, &value, 4);
  out.insert(out.end(), bytes, bytes + 4);
}
}  // namespace

CDbgComm::CDbgComm() : pipe_(INVALID_HANDLE_VALUE), name_(kPipeBaseName) {}

// The thread is joined before the pipe is closed, because it could otherwise open a pipe or take
// the semaphore after the cleanup. Its loops test stopping_ between waits of about 100 ms, so the
// join is normally short.
CDbgComm::~CDbgComm() {
  stopping_.store(true);
  if (connector_.joinable()) connector_.join();
  ClosePipe();
}

// 7 gives the base name with "7" at its end; 0 and negative numbers give the bare base name.
std::u16string CDbgComm::PipeNameFor(int32_t number) {
  std::u16string name(kPipeBaseName);
  if (number > 0) {
    const std::string digits = std::to_string(number);
    name.append(digits.begin(), digits.end());
  }
  return name;
}

bool CDbgComm::OpenPipe() {
  const HANDLE h = UniCreateFile(name_.c_str(), GENERIC_READ | GENERIC_WRITE, 3, nullptr, OPEN_EXISTING, 0x00020000,
                                 nullptr);
  if (h == INVALID_HANDLE_VALUE || !h) return false;
  DWORD mode = 0;  // byte reads, blocking waits
  PipeSetNamedPipeHandleState(h, &mode, nullptr, nullptr);
  // Stored only after the mode is set, so a thread that loads the handle finds the pipe already
  // configured.
  pipe_.store(h, std::memory_order_release);
  return true;
}

// Runs on the connect thread. When the semaphore cannot be created or its wait fails, the loop
// below still tries to connect, without holding it.
void CDbgComm::ConnectLoop(bool oneRuntime) {
  if (oneRuntime) {
    // One runtime program on the machine is debugged at a time: the others
    // wait here until its link closes or it ends (the lock goes with it).
    const HANDLE s = CreateSemaphoreW(nullptr, 1, 1, kOneRuntimeSemaphore);
    if (s) {
      while (!stopping_.load()) {
        const DWORD r = WaitForSingleObject(s, 100);
        if (r == WAIT_OBJECT_0 || r == WAIT_ABANDONED) {
          semaphore_.store(s);
          break;
        }
        if (r == WAIT_FAILED) break;
      }
      // semaphore_ is still null when the wait ended without ownership; only this handle is closed
      // then, with no release, since no count was taken.
      if (!semaphore_.load()) CloseHandle(s);
    }
  }
  while (!stopping_.load() && !Connected()) {
    if (pipe_.load() != INVALID_HANDLE_VALUE || OpenPipe()) {
      connected_.store(true, std::memory_order_release);
      NoteDebuggerConnected();
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
}

// Call it once per object: assigning to a std::thread that is still joinable ends the process.
// name_ is not atomic, so it is set before the thread that reads it starts.
void CDbgComm::StartConnect(int32_t pipeNumber, bool oneRuntime) {
  number_ = pipeNumber;
  connected_.store(false);
  name_ = PipeNameFor(pipeNumber);
  connector_ = std::thread([this, oneRuntime] { ConnectLoop(oneRuntime); });
}

// The exchanges give each handle to one caller, so a second call, such as the destructor's, finds
// nothing to close. The semaphore is given back after the pipe is closed, so the next runtime
// program cannot pass while this link is still open.
void CDbgComm::ClosePipe() {
  const HANDLE h = pipe_.exchange(INVALID_HANDLE_VALUE);
  if (h != INVALID_HANDLE_VALUE) PipeCloseHandle(h);
  connected_.store(false);
  if (const HANDLE s = semaphore_.exchange(nullptr)) {
    ReleaseSemaphore(s, 1, nullptr);
    CloseHandle(s);
  }
}

// Peeks without taking bytes from the pipe. A broken pipe does not clear connected_, so
// Connected() can still answer true where this answers false.
bool CDbgComm::Poll() {
  const HANDLE h = pipe_.load();
  return h != INVALID_HANDLE_VALUE && PipePeekNamedPipe(h, nullptr, 0, nullptr, nullptr, nullptr);
}

bool CDbgComm::Write(const void* bytes, uint32_t count) {
  const HANDLE h = pipe_.load();
  if (h == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  return PipeWriteFile(h, bytes, count, &written, nullptr) && written == count;
}

bool CDbgComm::Read(void* bytes, uint32_t count) {
  const HANDLE h = pipe_.load();
  if (h == INVALID_HANDLE_VALUE) return false;
  DWORD read = 0;
  return PipeReadFile(h, bytes, count, &read, nullptr) && read == count;
}

bool CDbgComm::SendCode(int32_t code) {
  if (!Write(&code, 4)) return false;
  PipeFlushFileBuffers(pipe_.load());
  return true;
}

// An empty block is its count alone, four zero bytes, and `bytes` may then be null.
bool CDbgComm::SendBlock(const void* bytes, uint32_t count) {
  if (!Write(&count, 4)) return false;
  if (count && !Write(bytes, count)) return false;
  PipeFlushFileBuffers(pipe_.load());
  return true;
}

// The count is in bytes and includes the terminator: "AB" gives 2 * (2 + 1) = 6, and an empty text
// still sends 2.
bool CDbgComm::SendTextBlock(std::u16string_view text) {
  std::u16string z(text);
  return SendBlock(z.c_str(), static_cast<uint32_t>(2 * (z.size() + 1)));
}

bool CDbgComm::ReceiveBlock(std::vector<uint8_t>& out) {
  uint32_t count = 0;
  if (!Read(&count, 4)) return false;
  if (count == 0) return true;
  // A count no debugger sends is a broken link, not an allocation.
  if (count > (64u << 20)) return false;
  out.assign(count, 0);
  return Read(out.data(), count);
}

// True means that a block was read, not that `value` was set: a block of 1 to 3 bytes also leaves
// it alone, so callers should initialize it. Of a longer block the first 4 bytes count.
bool CDbgComm::ReceiveInt(int32_t& value) {
  std::vector<uint8_t> block;
  if (!ReceiveBlock(block)) return false;
  if (block.size() >= 4) std::memcpy(&value, block.data(), 4);
  return true;
}

// Handles the frame's messages until the debugger has written something;
// false when the pipe broke.
bool CDbgComm::PumpUntilReadable() {
  // A debugger that lets the line pass answers within microseconds: the
  // first moments of the wait only yield, so that a debugged program does
  // not sleep at every line it reports.
  const auto started = std::chrono::steady_clock::now();
  for (;;) {
    DWORD available = 0;
    const HANDLE h = pipe_.load();
    if (h == INVALID_HANDLE_VALUE || !PipePeekNamedPipe(h, nullptr, 0, nullptr, &available, nullptr)) return false;
    if (available) return true;
    MSG msg{};
    if (CurrentWinApp() && MessageQueuePeek(&msg, nullptr, 0, 0, PM_REMOVE)) {
      RunContext context;
      PushRunContext(context);
      context.Set(RunFlag::DebuggerWait);
      try {
        TranslateKeyMessage(&msg, false);
      } catch (const CEndApplicationException&) {
        PopRunContext(context);
        throw;
      } catch (const CException&) {
        // A failure of one message does not end the wait.
      }
      PopRunContext(context);
      // Goes straight back to the peek, so waiting messages are handled without naps and the pipe
      // is still looked at after each one.
      continue;
    }
    // Nothing to do: a short nap keeps a stopped program from taking a
    // whole processor while the user looks at it.
    if (std::chrono::steady_clock::now() - started < std::chrono::microseconds(300))
      std::this_thread::yield();
    else
      std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
}

// The handler sees every code, including `expected` and the 0 that stands for a broken link,
// before the loop decides whether to stop. A null payload means an empty block or a failed read.
int32_t CDbgComm::WaitForMessage(int32_t expected, CommandHandler handler) {
  int32_t code = 1;
  do {
    code = 1;
    // What runs while the engine waits (a timer's handler, a key in a form)
    // is not stopped at.
    inWait_ = true;
    Interp().debuggerAttached = false;
    std::vector<uint8_t> payload;
    bool have = false;
    bool ok = false;
    try {
      ok = PumpUntilReadable();
    } catch (...) {
      inWait_ = false;
      Interp().debuggerAttached = Connected();
      throw;
    }
    if (ok && Read(&code, 4) && ReceiveBlock(payload)) {
      have = !payload.empty();
    } else {
      code = 0;  // the link ended
      payload.clear();
    }
    inWait_ = false;
    // Restored before the handler runs, and from the link's present state, not from a saved value,
    // because the link may have changed during the wait.
    Interp().debuggerAttached = Connected();
    if (!handler(code, have ? &payload : nullptr)) break;
  } while (code != 1 && code != 0 && code != expected);
  return code;
}

// The trace follows the record as raw text with its terminator and no count, unlike SendTextBlock;
// an empty trace adds no bytes. No wait happens here, so the caller has to start it.
bool CDbgComm::SendStop(const uint8_t* record, std::u16string_view trace) {
  bool ok = SendCode(kNoticeStop) && SendBlock(record, stop_record::kSize);
  if (ok && !trace.empty()) {
    std::u16string z(trace);
    ok = Write(z.c_str(), static_cast<uint32_t>(2 * (z.size() + 1)));
    PipeFlushFileBuffers(pipe_.load());
  }
  return ok;
}

// False covers a failed write and also a wait that ended with 0, whether the debugger sent it or
// the pipe broke.
bool CDbgComm::SendError(const uint8_t* record, std::u16string_view message, CommandHandler handler) {
  if (!(SendCode(kNoticeError) && SendBlock(record, error_record::kSize) && SendTextBlock(message))) return false;
  return WaitForMessage(kCommandHandshakeAnswer, handler) != 0;
}

bool CDbgComm::SendProgramStart(std::u16string_view program, CommandHandler handler) {
  if (!(SendCode(kNoticeProgramStart) && SendTextBlock(program))) return false;
  WaitForMessage(kCommandHandshakeAnswer, handler);
  return true;
}

bool CDbgComm::Handshake(CommandHandler handler) {
  // Reached during a wait when a pumped message runs code that ends a program. A notice and a
  // second receive loop here would cut into the outer one, so nothing is sent and the call counts
  // as done.
  if (inWait_) return true;
  if (!(SendCode(kNoticeProgramFinished) && SendBlock(nullptr, 0))) return false;
  WaitForMessage(kCommandHandshakeAnswer, handler);
  return true;
}

bool CDbgComm::SendEndOfLink() { return SendCode(kNoticeEndOfLink) && SendBlock(nullptr, 0); }
bool CDbgComm::SendSessionEnd() { return SendCode(kNoticeClientFinished) && SendBlock(nullptr, 0); }

bool CDbgComm::SendIntBlock(int32_t value) { return SendBlock(&value, 4); }

// `found` of 0 sends one block and no handle; other values send two blocks.
bool CDbgComm::SendEntry(int32_t found, int32_t handle) {
  if (!SendIntBlock(found)) return false;
  return !found || SendIntBlock(handle);
}

bool CDbgComm::SendVariable(const uint8_t* record, std::u16string_view text) {
  return SendBlock(record, variable_record::kSize) && SendTextBlock(text);
}

// Three values make one block of 12 bytes; an empty list sends a count of 0.
bool CDbgComm::SendIntArray(const std::vector<int32_t>& values) {
  std::vector<uint8_t> bytes;
  for (int32_t v : values) PutInt(bytes, v);
  return SendBlock(bytes.data(), static_cast<uint32_t>(bytes.size()));
}

bool CDbgComm::SendFrame(const uint8_t* record, std::u16string_view text) {
  if (!SendBlock(record, frame_record::kSize)) return false;
  // The record that ends the list has no text.
  int32_t frame = 0;
  std::memcpy(&frame, record + frame_record::kFrame, 4);
  return frame == 0 || SendTextBlock(text);
}

// This reply and the next are the bare code, 4 bytes, whereas the end notices above add an empty
// block and take 8.
bool CDbgComm::SendScopeClosed() { return SendCode(kReplyScopeClosed); }
bool CDbgComm::SendDone() { return SendCode(kReplyDone); }

}  // namespace vorn::debuglink
