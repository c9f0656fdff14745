// CZqvComm: the debugger's end of the debugger link, the pipe server. It
// creates the one pipe instance ("\\.\pipe\DEBUGGER", the -d number after
// it when above 0), and its server thread accepts the engine, reads each
// notice (an int32 code and one block, debug_protocol.h) and hands it to
// the main window as message 1124 (code, DebugNoticeBlock* or null) under
// the link semaphore ("DebuggerSemaphore" and the number, count 1, maximum
// 1): it takes the semaphore before the hand-over and once more after it,
// so it waits until the UI thread has answered the engine. While a notice
// is handled (and while the debugger holds the engine at a stop) the
// current connection is set, and the UI thread's requests go out on it and
// read their replies there; without one a request writes nothing and
// answers 0 or an empty text. Every answer to a notice (ResumeDebuggee,
// RequestStopDebuggee, AcknowledgeSessionEnd) releases the semaphore once.
//
// After notice 7 (a debugged run ended) the pipe waits for the next engine;
// after notice 1, a failed read or another final code the server serves no
// further connection. A block read into a fixed record that is longer than
// the record, or a length word above 16 MB, ends the connection as a failed
// read.
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "host/os/user_types.h"

namespace vorn::debugger {

// The message the server thread sends the main window for each notice.
inline constexpr UINT kMsgDebuggeeNotice = 1124;
// The largest block the server accepts.
inline constexpr uint32_t kMaxBlockBytes = 16u << 20;

// A notice's block as the main window gets it (lParam; null when empty).
struct DebugNoticeBlock {
  const uint8_t* data = nullptr;
  size_t size = 0;
};

// A text block's characters up to its zero, or to the block's end.
std::u16string DebugBlockText(const std::vector<uint8_t>& block);

// A variable or value description (requests 7, 12, 13).
struct DebugVariableInfo {
  uint8_t record[90] = {};
  std::u16string text;
};

// One frame of the call stack (request 17).
struct DebugFrameInfo {
  uint8_t record[528] = {};
  std::u16string text;
};

class CZqvComm {
 public:
  CZqvComm();
  virtual ~CZqvComm();
  CZqvComm(const CZqvComm&) = delete;
  CZqvComm& operator=(const CZqvComm&) = delete;

  // The window notices go to; by default the application's main window.
  // The server thread hands nothing over while it answers null.
  std::function<HWND()> noticeWindow;

  bool Start(bool attach, int32_t pipeNumber);
  bool CreatePipe(int32_t pipeNumber, bool attach);
  // The pipe name for the number (empty when the machine is unknown) and
  // the semaphore name, which carries the number in every case.
  bool BuildPipeName(int32_t pipeNumber, std::u16string& name, bool attach);
  const std::u16string& PipeName() const { return pipeName_; }
  const std::u16string& SemaphoreName() const { return semaphoreName_; }

  // ---- the current connection ----
  virtual bool HasConnection() const { return current_.load() != INVALID_HANDLE_VALUE; }
  HANDLE CurrentConnection() const { return current_.load(); }
  // Peeks the current connection without reading: false when it broke.
  bool Poll();

  // ---- the semaphore ----
  void LockDebuggerSemaphore();
  void UnlockDebuggerSemaphore();

  // ---- framing (current connection; nothing without one) ----
  bool DebuggerWriteCode(int32_t code);
  bool DebuggerWriteBlock(const void* bytes, uint32_t count);
  bool DebuggerWriteInt(int32_t value) { return DebuggerWriteBlock(&value, 4); }
  bool DebuggerWriteText(std::u16string_view text);
  // A block into `out` (left alone when the length is 0); false when a read failed.
  bool DebuggerReadBlock(std::vector<uint8_t>& out, HANDLE pipe = INVALID_HANDLE_VALUE);
  bool ReceiveBlock(std::vector<uint8_t>& out) { return DebuggerReadBlock(out); }
  // Raw bytes from the current connection (the trace text after notice 0).
  bool ReadRaw(void* bytes, uint32_t count);

  // ---- answers to a notice: each releases the semaphore once ----
  void ResumeDebuggee();
  void RequestStopDebuggee();
  // Also the end of the link's (notice 1): nothing is written.
  void AcknowledgeSessionEnd();
  // Whether a handed-over notice still waits for its answer.
  bool AwaitingAnswer() const { return awaitingAnswer_.load(); }

  // ---- requests (only while the engine waits) ----
  // Virtual so that the panes can be tried over a link that serves its
  // answers from a table. A record shorter than its size, or one that
  // could not be read, answers false (the text after it is still read).
  virtual int32_t OpenVariableScope(int32_t kind, int32_t level);
  virtual void CloseVariableScope(int32_t handle);
  virtual int32_t NextScopeEntry(int32_t& handle);
  virtual bool GetVariableInfo(int32_t handle, DebugVariableInfo& info);
  virtual std::u16string EvaluateExpression(std::u16string_view text);
  std::u16string ExecuteStatement(std::u16string_view text, int32_t flag);
  virtual int32_t CheckExpression(std::u16string_view text);
  virtual int32_t CompileExpression(std::u16string_view text);
  virtual bool GetValueInfo(int32_t handle, DebugVariableInfo& info);
  bool EvaluateCondition(int32_t handle, DebugVariableInfo& info);
  virtual void ReleaseValue(const uint8_t* cell);
  virtual void ReleaseWatch(int32_t handle);
  std::vector<int32_t> GetBreakableLines(std::u16string_view file);
  virtual void RequestCallStack();
  // One frame record; `end` set at the record that closes the list (and
  // at a record shorter than its size, which ends it too).
  virtual bool ReceiveFrame(DebugFrameInfo& frame, bool& end);
  virtual std::u16string GetAssignableText(std::u16string_view text);
  virtual void AddObjectReference(const uint8_t* cell);

  // The pipes connected now and the server threads running (guarded).
  size_t ConnectedPipeCount();
  size_t ServerThreadCount();

 private:
  void DebuggerPipeThread(HANDLE pipe);
  int32_t DebuggerServeConnection(HANDLE pipe);
  bool ReadExact(HANDLE pipe, void* bytes, uint32_t count);
  bool ReadIntReply(int32_t& value);
  bool ReadFixedBlock(uint8_t* record, size_t size, size_t* got = nullptr);
  // A whole record and the text block after it.
  bool ReadRecordAndText(uint8_t* record, size_t size, std::u16string& text);
  bool ReadTextReply(std::u16string& text);
  void ReadPlainInt();
  void EndConnectionAfterFailedRead();
  void Release();
  void WriteAnswer(int32_t code);

  std::atomic<HANDLE> current_{INVALID_HANDLE_VALUE};
  // Set while a handed-over notice waits for its answer (one release).
  std::atomic<bool> awaitingAnswer_{false};
  // A reply of the UI thread's request could not be read.
  std::atomic<bool> broken_{false};
  std::u16string pipeBaseName_;
  std::u16string localMachine_;
  std::vector<std::u16string> machines_;
  std::u16string pipeName_;
  std::u16string semaphoreName_;
  std::mutex semaphoreLock_;
  HANDLE semaphore_ = nullptr;
  std::mutex listsLock_;
  std::vector<HANDLE> connectedPipes_;
  std::vector<std::thread::id> serverThreads_;
  HANDLE listeningPipe_ = INVALID_HANDLE_VALUE;
  std::thread server_;
  std::atomic<bool> stopping_{false};
};

}  // namespace vorn::debugger
