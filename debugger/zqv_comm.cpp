/*
 * Serves a named pipe from a background thread and lets the UI thread talk back over it. Start
 * builds the names, creates the pipe and starts the thread, which reads one notice at a time,
 * publishes the pipe in current_, sends the notice to the window and then waits on the semaphore.
 * During that wait the UI thread has the pipe to itself: each request writes a bare code and
 * length-prefixed arguments, then reads its reply before the next request. An answer ends the
 * wait. A reply that cannot be read sets broken_, which the server thread turns into the end of
 * that connection.
 */
#include "debugger/zqv_comm.h"

#include <chrono>
#include <cstring>
#include <string>

#include "debugger/ui_utils.h"
#include "host/framework/win_app.h"
#include "host/framework/wnd.h"
#include "host/os/errors.h"
#include "host/os/kernel_objects.h"
#include "host/os/message_queue.h"
#include "host/os/pipes.h"
#include "host/os/sync.h"
#include "platform/pipe_layer.h"
#include "platform/uni_system.h"

namespace vorn::debugger {

namespace {

constexpr char16_t kPipeBaseName[] = u"\\\\.\\pipe\\DEBUGGER";
constexpr char16_t kSemaphoreBaseName[] = u"DebuggerSemaphore";
constexpr char16_t kLocalMachine[] = u".";

// Request codes of the debugger.
enum : int32_t {
  kResume = 1,
  kOpenScope = 3,
  kCloseScope = 5,
  kNextEntry = 6,
  kDescribeEntry = 7,
  kEvaluate = 8,
  kExecute = 9,
  kCheck = 10,
  kCompile = 11,
  kValue = 12,
  kCondition = 13,
  kReleaseValue = 14,
  kReleaseWatch = 15,
  kStopLines = 16,
  kCallStack = 17,
  kStopProgram = 18,
  kAssignable = 20,
  kKeepObject = 21,
};
constexpr size_t kValueCellBytes = 20;
// The last four bytes of the 528-byte frame record; ReceiveFrame takes 0 there as the end of the
// list.
constexpr size_t kFrameIdAt = 524;

// Null before the application object or its main window exists; the server thread polls this
// before it takes in the first notice.
HWND MainWindowHandle() {
  CWinApp* app = CurrentWinApp();
  return app && app->mainWindow ? app->mainWindow->GetSafeHwnd() : nullptr;
}

}  // namespace

CZqvComm::CZqvComm() : pipeBaseName_(kPipeBaseName), localMachine_(kLocalMachine), semaphoreName_(kSemaphoreBaseName) {
  noticeWindow = MainWindowHandle;
}

CZqvComm::~CZqvComm() {
  // Set before anything is woken, because the server thread tests it after each wait and would
  // otherwise go back to waiting for an engine.
  stopping_.store(true);
  // A server thread held in its second wait is let go (also after a code
  // no one answers), and one blocked on the pipe is woken by the pipe's
  // closing; then it is joined.
  Release();
  // Release does nothing for a notice that awaits no answer, so a connection still set gets its
  // own release here. Should both run, the semaphore's maximum of 1 makes the surplus release fail
  // without effect.
  if (current_.load() != INVALID_HANDLE_VALUE) UnlockDebuggerSemaphore();
  const HANDLE pipe = listeningPipe_;
  listeningPipe_ = INVALID_HANDLE_VALUE;
  if (pipe != INVALID_HANDLE_VALUE) PipeCloseHandle(pipe);
  // The join comes before the semaphore is closed, since the thread may still lock or unlock it on
  // its way out.
  if (server_.joinable()) server_.join();
  std::lock_guard<std::mutex> hold(semaphoreLock_);
  if (semaphore_) CloseHandle(semaphore_);
  semaphore_ = nullptr;
}

bool CZqvComm::Start(bool attach, int32_t pipeNumber) {
  machines_.assign(1, localMachine_);
  return CreatePipe(pipeNumber, attach);
}

// The semaphore name is set before the machine check, so it changes even when false is returned.
// With attach, number 3 gives "\\.\pipe\DEBUGGER3" and "DebuggerSemaphore3", while 0 gives plain
// "\\.\pipe\DEBUGGER" but "DebuggerSemaphore0". Without attach the number is an index into
// machines_, and one out of range leaves the name empty.
bool CZqvComm::BuildPipeName(int32_t pipeNumber, std::u16string& name, bool attach) {
  name.clear();
  const std::u16string* machine = nullptr;
  if (attach)
    machine = &localMachine_;
  else if (pipeNumber >= 0 && static_cast<size_t>(pipeNumber) < machines_.size())
    machine = &machines_[static_cast<size_t>(pipeNumber)];
  semaphoreName_ = kSemaphoreBaseName + DecimalText(pipeNumber);
  if (!machine || *machine != localMachine_) return false;
  name = pipeBaseName_;
  if (pipeNumber > 0) name += DecimalText(pipeNumber);
  return true;
}

// To be called once per object: assigning a new thread to server_ while the earlier one is
// joinable would terminate the program.
bool CZqvComm::CreatePipe(int32_t pipeNumber, bool attach) {
  if (!BuildPipeName(pipeNumber, pipeName_, attach) || pipeName_.empty()) return false;
  const HANDLE pipe = UniCreateNamedPipe(pipeName_.c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT,
                                         PIPE_UNLIMITED_INSTANCES, 0, 0, 0, nullptr);
  if (pipe == INVALID_HANDLE_VALUE || !pipe) return false;
  listeningPipe_ = pipe;
  // The thread gets its own copy of the handle, so the destructor can reset listeningPipe_ without
  // changing what the thread works on.
  server_ = std::thread([this, pipe] { DebuggerPipeThread(pipe); });
  return true;
}

std::u16string DebugBlockText(const std::vector<uint8_t>& block) {
  std::u16string text;
  // Whole 16-bit units only: a block of 5 bytes yields at most 2 characters and its last byte is
  // ignored. The copy through memcpy avoids assuming that the bytes are aligned.
  for (size_t i = 0; i + 1 < block.size(); i += 2) {
    char16_t c;
    std::memcpy(&c, block.data() + i, 2);
    if (!c) break;
    text += c;
  }
  return text;
}

// ---- the server thread ----

void CZqvComm::DebuggerPipeThread(HANDLE pipe) {
  {
    std::lock_guard<std::mutex> hold(listsLock_);
    serverThreads_.push_back(std::this_thread::get_id());
  }
  for (;;) {
    // An engine that connected between the pipe's creation and this call is reported as
    // ERROR_PIPE_CONNECTED, which counts as success.
    if (!PipeConnectNamedPipe(pipe, nullptr) && GetLastError() != ERROR_PIPE_CONNECTED) {
      if (stopping_.load()) break;
      continue;
    }
    if (stopping_.load()) break;
    // Nothing is handed over before the main window exists.
    while (!stopping_.load() && !noticeWindow()) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    {
      std::lock_guard<std::mutex> hold(listsLock_);
      connectedPipes_.push_back(pipe);
    }
    const int32_t last = DebuggerServeConnection(pipe);
    PipeDisconnectNamedPipe(pipe);
    {
      std::lock_guard<std::mutex> hold(listsLock_);
      std::erase(connectedPipes_, pipe);
    }
    {
      std::lock_guard<std::mutex> hold(semaphoreLock_);
      // The handle goes with the connection; the next LockDebuggerSemaphore opens the semaphore
      // again, with count 1 if no other handle keeps it alive.
      if (semaphore_) CloseHandle(semaphore_);
      semaphore_ = nullptr;
    }
    // After a debugged run (7) or a broken connection the pipe waits for
    // the next engine; the end of the link ends the server.
    if (stopping_.load() || (last != 7 && last != -1)) break;
  }
  std::lock_guard<std::mutex> hold(listsLock_);
  std::erase(serverThreads_, std::this_thread::get_id());
}

// The last code read; -1 when the connection broke (a failed read).
int32_t CZqvComm::DebuggerServeConnection(HANDLE pipe) {
  int32_t code = -1;
  for (;;) {
    // The code and the block's length in one read (each notice is a few
    // system calls and two thread switches: every one counts).
    int32_t header[2] = {};
    std::vector<uint8_t> block;
    if (!ReadExact(pipe, header, 8)) return -1;
    // Taken as unsigned, so a negative length becomes a huge one and fails the limit below.
    const uint32_t length = static_cast<uint32_t>(header[1]);
    if (length > kMaxBlockBytes) return -1;
    block.resize(length);
    if (!ReadExact(pipe, block.data(), length)) return -1;
    code = header[0];
    // The count goes from 1 to 0 here. The second lock below then blocks until an answer raises it
    // to 1, takes it back to 0, and the final unlock leaves 1 for the next notice.
    LockDebuggerSemaphore();
    current_.store(pipe);
    if (const HWND window = noticeWindow()) {
      // Notices 0-7 are answered by the UI thread (one release each);
      // others are not, and leave the semaphore held.
      awaitingAnswer_.store(code >= 0 && code <= 7 && code != 2 && code != 3);
      // Both the notice and the block it points to live in this loop pass, so a handler that needs
      // the bytes later must copy them.
      DebugNoticeBlock notice{block.data(), block.size()};
      SendMessageW(window, kMsgDebuggeeNotice, static_cast<WPARAM>(code),
                   block.empty() ? 0 : reinterpret_cast<LPARAM>(&notice));
      LockDebuggerSemaphore();
    }
    UnlockDebuggerSemaphore();
    current_.store(INVALID_HANDLE_VALUE);
    // Reading the flag also clears it for the next connection. It outranks the code: even after
    // notice 1 the server then waits for another engine.
    if (broken_.exchange(false)) return -1;
    if (code == 1 || code == 7 || stopping_.load()) return code;
  }
}

// The handle is created on first use under the mutex, but the wait is outside it; waiting with the
// mutex held would keep UnlockDebuggerSemaphore from ever making the release.
void CZqvComm::LockDebuggerSemaphore() {
  HANDLE semaphore;
  {
    std::lock_guard<std::mutex> hold(semaphoreLock_);
    if (!semaphore_) semaphore_ = CreateSemaphoreW(nullptr, 1, 1, semaphoreName_.c_str());
    semaphore = semaphore_;
  }
  if (semaphore) WaitForSingleObject(semaphore, INFINITE);
}

void CZqvComm::UnlockDebuggerSemaphore() {
  std::lock_guard<std::mutex> hold(semaphoreLock_);
  if (semaphore_) ReleaseSemaphore(semaphore_, 1, nullptr);
}

// The one place a notice's answer releases the semaphore: once per notice.
void CZqvComm::Release() {
  if (awaitingAnswer_.exchange(false)) UnlockDebuggerSemaphore();
}

// Without a current connection the answer is true: there is nothing that could have broken.
bool CZqvComm::Poll() {
  const HANDLE pipe = current_.load();
  if (pipe == INVALID_HANDLE_VALUE) return true;
  return !broken_.load() && PipePeekNamedPipe(pipe, nullptr, 0, nullptr, nullptr, nullptr);
}

size_t CZqvComm::ConnectedPipeCount() {
  std::lock_guard<std::mutex> hold(listsLock_);
  return connectedPipes_.size();
}

size_t CZqvComm::ServerThreadCount() {
  std::lock_guard<std::mutex> hold(listsLock_);
  return serverThreads_.size();
}

// ---- framing ----

bool CZqvComm::ReadExact(HANDLE pipe, void* bytes, uint32_t count) {
  if (pipe == INVALID_HANDLE_VALUE) return false;
  DWORD read = 0;
  // A zero count succeeds without a read, which is how empty blocks pass; fewer bytes than asked
  // for count as failure.
  return count == 0 || (PipeReadFile(pipe, bytes, count, &read, nullptr) && read == count);
}

// The code goes out bare, with no length word, unlike the arguments after it. OpenVariableScope
// thus writes 4 bytes of code and two blocks of 4 + 4, 20 bytes in all.
bool CZqvComm::DebuggerWriteCode(int32_t code) {
  const HANDLE pipe = current_.load();
  if (pipe == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool ok = PipeWriteFile(pipe, &code, 4, &written, nullptr) && written == 4;
  PipeFlushFileBuffers(pipe);
  return ok;
}

bool CZqvComm::DebuggerWriteBlock(const void* bytes, uint32_t count) {
  const HANDLE pipe = current_.load();
  if (pipe == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  bool ok = PipeWriteFile(pipe, &count, 4, &written, nullptr) && written == 4;
  // An empty block is just its length word, so `bytes` may be null when the count is 0.
  if (ok && count) ok = PipeWriteFile(pipe, bytes, count, &written, nullptr) && written == count;
  PipeFlushFileBuffers(pipe);
  return ok;
}

bool CZqvComm::DebuggerWriteText(std::u16string_view text) {
  const std::u16string z(text);
  // The terminating zero is sent and counted: "ab" becomes a block of 6 bytes.
  return DebuggerWriteBlock(z.c_str(), static_cast<uint32_t>(2 * (z.size() + 1)));
}

bool CZqvComm::DebuggerReadBlock(std::vector<uint8_t>& out, HANDLE pipe) {
  if (pipe == INVALID_HANDLE_VALUE) pipe = current_.load();
  uint32_t count = 0;
  if (!ReadExact(pipe, &count, 4)) return false;
  if (count == 0) return true;
  // A length no engine sends is a broken link, not an allocation.
  if (count > kMaxBlockBytes) return false;
  out.assign(count, 0);
  return ReadExact(pipe, out.data(), count);
}

bool CZqvComm::ReadRaw(void* bytes, uint32_t count) {
  if (count > kMaxBlockBytes) return false;
  return ReadExact(current_.load(), bytes, count);
}

// A failed read of the UI thread: the connection is served no more (the
// engine sees the pipe break, the server thread waits for the next one).
void CZqvComm::EndConnectionAfterFailedRead() {
  const HANDLE pipe = current_.load();
  if (pipe == INVALID_HANDLE_VALUE) return;
  // current_ stays set until the notice is answered, so this flag is what makes the later reply
  // readers give up at once.
  broken_.store(true);
  PipeDisconnectNamedPipe(pipe);
}

// Accepts a block shorter than `size` and leaves the rest of the record as it was; `got` tells the
// real length. A longer one ends the connection, as its surplus bytes would be read as the next
// reply.
bool CZqvComm::ReadFixedBlock(uint8_t* record, size_t size, size_t* got) {
  const HANDLE pipe = current_.load();
  if (pipe == INVALID_HANDLE_VALUE || broken_.load()) return false;
  uint32_t count = 0;
  if (!ReadExact(pipe, &count, 4) || count > size || !ReadExact(pipe, record, count)) {
    EndConnectionAfterFailedRead();
    return false;
  }
  if (got) *got = count;
  return true;
}

bool CZqvComm::ReadRecordAndText(uint8_t* record, size_t size, std::u16string& text) {
  size_t got = 0;
  std::memset(record, 0, size);
  if (!ReadFixedBlock(record, size, &got)) return false;
  // The text is read in any case, so that the next reply is not taken for it.
  return ReadTextReply(text) && got == size;
}

bool CZqvComm::ReadIntReply(int32_t& value) {
  uint8_t bytes[4] = {};
  // Preloaded with the caller's value, so an empty reply block succeeds and leaves `value`
  // unchanged.
  int32_t kept = value;
  std::memcpy(bytes, &kept, 4);
  if (!ReadFixedBlock(bytes, 4)) return false;
  std::memcpy(&value, bytes, 4);
  return true;
}

bool CZqvComm::ReadTextReply(std::u16string& text) {
  std::vector<uint8_t> block;
  if (!HasConnection() || broken_.load()) return false;
  if (!DebuggerReadBlock(block)) {
    EndConnectionAfterFailedRead();
    return false;
  }
  text = DebugBlockText(block);
  return true;
}

// Takes a bare 4-byte reply without a length word. The value is dropped, but it must be read, or
// the next reply would start with it.
void CZqvComm::ReadPlainInt() {
  int32_t ignored = 0;
  if (HasConnection() && !broken_.load() && !ReadExact(current_.load(), &ignored, 4)) EndConnectionAfterFailedRead();
}

// ---- answers ----

// An answer goes out only to a notice that waits for one: a second answer
// would be taken by the engine at its next stop.
void CZqvComm::ResumeDebuggee() {
  if (!awaitingAnswer_.load()) return;
  // Written before the release, since the server thread, once let go, clears current_ and the
  // answer would have no pipe to go to.
  WriteAnswer(kResume);
  Release();
}

void CZqvComm::RequestStopDebuggee() {
  if (!awaitingAnswer_.load()) return;
  WriteAnswer(kStopProgram);
  Release();
}

// An answer's code and its empty block in one write.
void CZqvComm::WriteAnswer(int32_t code) {
  const HANDLE pipe = current_.load();
  if (pipe == INVALID_HANDLE_VALUE) return;
  const int32_t answer[2] = {code, 0};
  DWORD written = 0;
  PipeWriteFile(pipe, answer, 8, &written, nullptr);
  PipeFlushFileBuffers(pipe);
}

void CZqvComm::AcknowledgeSessionEnd() { Release(); }

// ---- requests ----

int32_t CZqvComm::OpenVariableScope(int32_t kind, int32_t level) {
  if (!DebuggerWriteCode(kOpenScope)) return 0;
  DebuggerWriteInt(kind);
  DebuggerWriteInt(level);
  int32_t handle = 0;
  return ReadIntReply(handle) ? handle : 0;
}

void CZqvComm::CloseVariableScope(int32_t handle) {
  if (!DebuggerWriteCode(kCloseScope)) return;
  DebuggerWriteInt(handle);
  ReadPlainInt();
}

// `handle` is both the position sent and, when the returned flag is nonzero, the next entry's
// handle. The second block is read only then; a result of 0 means the end or a failure.
int32_t CZqvComm::NextScopeEntry(int32_t& handle) {
  if (!DebuggerWriteCode(kNextEntry)) return 0;
  DebuggerWriteInt(handle);
  int32_t flag = 0;
  if (!ReadIntReply(flag)) return 0;
  if (flag && !ReadIntReply(handle)) return 0;
  return flag;
}

bool CZqvComm::GetVariableInfo(int32_t handle, DebugVariableInfo& info) {
  if (!DebuggerWriteCode(kDescribeEntry)) return false;
  DebuggerWriteInt(handle);
  return ReadRecordAndText(info.record, sizeof info.record, info.text);
}

// The reply is read only if both writes succeeded, as the read would otherwise wait for an answer
// to a request never fully sent. An empty result can also mean failure.
std::u16string CZqvComm::EvaluateExpression(std::u16string_view text) {
  std::u16string reply;
  if (DebuggerWriteCode(kEvaluate) && DebuggerWriteText(text)) ReadTextReply(reply);
  return reply;
}

std::u16string CZqvComm::ExecuteStatement(std::u16string_view text, int32_t flag) {
  std::u16string reply;
  if (DebuggerWriteCode(kExecute) && DebuggerWriteText(text) && DebuggerWriteInt(flag)) ReadTextReply(reply);
  return reply;
}

int32_t CZqvComm::CheckExpression(std::u16string_view text) {
  int32_t value = 0;
  if (DebuggerWriteCode(kCheck) && DebuggerWriteText(text) && ReadIntReply(value)) return value;
  return 0;
}

int32_t CZqvComm::CompileExpression(std::u16string_view text) {
  int32_t handle = 0;
  if (DebuggerWriteCode(kCompile) && DebuggerWriteText(text) && ReadIntReply(handle)) return handle;
  return 0;
}

bool CZqvComm::GetValueInfo(int32_t handle, DebugVariableInfo& info) {
  if (!DebuggerWriteCode(kValue)) return false;
  DebuggerWriteInt(handle);
  return ReadRecordAndText(info.record, sizeof info.record, info.text);
}

bool CZqvComm::EvaluateCondition(int32_t handle, DebugVariableInfo& info) {
  if (!DebuggerWriteCode(kCondition)) return false;
  DebuggerWriteInt(handle);
  return ReadFixedBlock(info.record, sizeof info.record) && ReadTextReply(info.text);
}

// `cell` must point to at least 20 readable bytes; they are sent as they are.
void CZqvComm::ReleaseValue(const uint8_t* cell) {
  if (!DebuggerWriteCode(kReleaseValue)) return;
  DebuggerWriteBlock(cell, kValueCellBytes);
  ReadPlainInt();
}

void CZqvComm::ReleaseWatch(int32_t handle) {
  if (!DebuggerWriteCode(kReleaseWatch)) return;
  DebuggerWriteInt(handle);
  ReadPlainInt();
}

std::vector<int32_t> CZqvComm::GetBreakableLines(std::u16string_view file) {
  std::vector<int32_t> lines;
  if (!DebuggerWriteCode(kStopLines) || !DebuggerWriteText(file)) return lines;
  std::vector<uint8_t> block;
  if (!DebuggerReadBlock(block)) {
    EndConnectionAfterFailedRead();
    return lines;
  }
  // The block is a plain array of 32-bit numbers: 10 bytes give two lines and the last 2 bytes are
  // ignored. An empty list stands for a failure as well as for no lines.
  for (size_t at = 0; at + 4 <= block.size(); at += 4) {
    int32_t line;
    std::memcpy(&line, block.data() + at, 4);
    lines.push_back(line);
  }
  return lines;
}

// Only sends the request. The caller must then call ReceiveFrame until `end` is set or it fails,
// or leftover frames would be taken for the reply to the next request.
void CZqvComm::RequestCallStack() {
  if (DebuggerWriteCode(kCallStack)) DebuggerWriteBlock(nullptr, 0);
}

bool CZqvComm::ReceiveFrame(DebugFrameInfo& frame, bool& end) {
  // Set first, so that a failed record read also ends the caller's loop; it becomes false only
  // once a full record with a nonzero id is in.
  end = true;
  std::memset(frame.record, 0, sizeof frame.record);
  size_t got = 0;
  if (!ReadFixedBlock(frame.record, sizeof frame.record, &got)) return false;
  int32_t id = 0;
  std::memcpy(&id, frame.record + kFrameIdAt, 4);
  // A short record ends the list: what follows it cannot be told apart.
  if (id == 0 || got < sizeof frame.record) {
    frame.text.clear();
    return true;
  }
  end = false;
  return ReadTextReply(frame.text);
}

std::u16string CZqvComm::GetAssignableText(std::u16string_view text) {
  std::u16string reply;
  if (DebuggerWriteCode(kAssignable) && DebuggerWriteText(text)) ReadTextReply(reply);
  return reply;
}

void CZqvComm::AddObjectReference(const uint8_t* cell) {
  if (!DebuggerWriteCode(kKeepObject)) return;
  DebuggerWriteBlock(cell, kValueCellBytes);
  ReadPlainInt();
}

}  // namespace vorn::debugger
