#include "debugger/stepping.h"

#include <algorithm>
#include <cstring>

#include "debugger/debugger_settings.h"
#include "debugger/values.h"
#include "platform/char_services.h"

namespace vorn::debugger {

namespace {

// The notices of the engine.
enum : int32_t {
  kNoticeLine = 0,
  kNoticeEndOfLink = 1,
  kNoticeError = 4,
  kNoticeProgramStart = 5,
  kNoticeGreeting = 6,
  kNoticeSessionEnd = 7,
  kNoNotice = 8,
};

// DebugStopRecord (1216 bytes), as far as the debugger reads it:
//   0     int32   line
//   4     1200    file name, UTF-16, zero-ended (at most 260 characters)
//   1204  int32   bytes of the trace text that follows the block raw
//   1208  int32   call level
//   1212  int32   line-marker flag
constexpr size_t kStopRecordSize = 1216, kStopLine = 0, kStopFile = 4, kStopFileBytes = 1200, kStopTrace = 1204,
                 kStopLevel = 1208, kStopMarker = 1212;
// DebugErrorRecord (536 bytes):
//   0     520     file name, UTF-16, zero-ended
//   520   int32   line
//   524   int32   call frame
//   528   int32   thrown flag (an exception's own message)
//   532   int32   show-message flag
constexpr size_t kErrorRecordSize = 536, kErrorFile = 0, kErrorFileBytes = 520, kErrorLine = 520, kErrorThrown = 528,
                 kErrorShowMessage = 532;

int32_t IntAt(const uint8_t* record, size_t at) { return RecordInt32(record + at); }

bool TextField(const uint8_t* record, size_t at, size_t bytes, std::u16string& text) {
  return RecordText(record + at, bytes, text);
}

}  // namespace

CDebugSession::CDebugSession(CZqvComm& comm, IDebuggerWindows& windows) : comm_(comm), windows_(windows) {
  breakpoints.conditionHolds = [this](std::u16string_view joined) {
    const int32_t handle = comm_.CompileExpression(joined);
    DebugVariableInfo reply;
    const bool holds = comm_.EvaluateCondition(handle, reply) && reply.text == u"T";
    // The compiled expression is needed only for this line.
    if (handle > 0) comm_.ReleaseWatch(handle);
    return holds;
  };
}

std::u16string CDebugSession::ModuleName(std::u16string_view file) { return LowerText(file); }

bool CDebugSession::SameModule(std::u16string_view a, std::u16string_view b) { return StrCollate(a, b) == 0; }

void CDebugSession::HandleDebuggeeNotification(int32_t code, const DebugNoticeBlock* block) {
  state.currentNotice = code;
  state.stopped = false;
  switch (code) {
    case kNoticeLine: LineReached(block); break;
    case kNoticeEndOfLink:
      comm_.AcknowledgeSessionEnd();
      windows_.CloseMainWindow();
      break;
    case kNoticeError: StoppedByError(block); break;
    case kNoticeProgramStart: ProgramStart(block); break;
    case kNoticeGreeting: Greeting(); break;
    case kNoticeSessionEnd: comm_.AcknowledgeSessionEnd(); break;
    default: break;  // 2, 3 and codes of 8 and above: no answer
  }
  if (code >= 0 && code < kNoNotice) windows_.NoticeHandled(code);
  state.currentNotice = kNoNotice;
}

void CDebugSession::Resume() {
  state.currentLine = 0;
  comm_.ResumeDebuggee();
}

void CDebugSession::LineReached(const DebugNoticeBlock* block) {
  // A record that is not whole is not read past: the program runs on.
  if (!block || block->size < kStopRecordSize) return Resume();
  const uint8_t* record = block->data;
  const int32_t traceBytes = IntAt(record, kStopTrace);
  std::u16string trace;
  if (traceBytes > 0) {
    // UTF-16 text with its zero, raw after the block: read whole so that
    // the link stays in step, kept up to the largest block.
    std::vector<uint8_t> bytes(std::min(static_cast<uint32_t>(traceBytes), kMaxBlockBytes));
    if (!comm_.ReadRaw(bytes.data(), static_cast<uint32_t>(bytes.size()))) return Resume();
    std::vector<uint8_t> rest(64 * 1024);
    for (uint32_t left = static_cast<uint32_t>(traceBytes) - static_cast<uint32_t>(bytes.size()); left > 0;) {
      const uint32_t n = std::min(left, static_cast<uint32_t>(rest.size()));
      if (!comm_.ReadRaw(rest.data(), n)) return Resume();
      left -= n;
    }
    trace = DebugBlockText(bytes);
  }
  if (!windows_.HasModuleDocument()) return Resume();
  std::u16string reported;
  if (!TextField(record, kStopFile, kStopFileBytes, reported)) return Resume();
  if (!trace.empty()) windows_.TraceText(trace);
  const std::u16string file = ModuleName(reported);
  const int32_t line = IntAt(record, kStopLine);
  const int32_t level = IntAt(record, kStopLevel);
  if (line == state.rememberedLine) return Resume();
  // Step out sets the current level in its check: the level before counts.
  const int32_t previousLevel = state.currentLevel;
  const bool stop = CheckBreakpointStop(record) || CheckStepIntoStop() || CheckStepOverStop(level) ||
                    CheckStepOutStop(level) || CheckRunToCursorStop(file, line) || CheckBreakAtNextLineStop();
  if (!stop) return Resume();
  // A stop before the cursor's line (a breakpoint on the way) ends the
  // run to the cursor: the next run does not stop there by surprise.
  state.runToCursorFile.clear();
  state.runToCursorLine = -1;
  state.stopModule = file;
  if (!file.empty() && state.shownModule != file) {
    state.shownModule = file;
    windows_.OpenShownModule();
  }
  state.currentLine = line;
  if (line > 0) state.rememberedLine = line;
  state.currentLevel = level;
  windows_.ShowStopPosition();
  windows_.StopShown(previousLevel != level, false);
  state.breakAtNextLine = false;
  if (IntAt(record, kStopMarker) != 0 && line == state.rememberedLine) state.rememberedLine = 0;
  windows_.BringToFront();
  state.stopped = true;
}

void CDebugSession::StoppedByError(const DebugNoticeBlock* block) {
  // The message follows the record as a block of its own.
  std::vector<uint8_t> messageBlock;
  comm_.ReceiveBlock(messageBlock);
  const std::u16string message = DebugBlockText(messageBlock);
  if (!block || block->size < kErrorRecordSize) return Resume();
  const uint8_t* record = block->data;
  std::u16string reported;
  if (!TextField(record, kErrorFile, kErrorFileBytes, reported)) return Resume();
  if (IntAt(record, kErrorThrown) != 0 && !GetOptionsShowExceptions()) return Resume();
  const std::u16string file = ModuleName(reported);
  state.shownModule = file;
  windows_.OpenShownModule();
  state.stopModule = file;
  const int32_t line = IntAt(record, kErrorLine);
  state.currentLine = line;
  if (line > 0) state.rememberedLine = line;
  windows_.ShowStopPosition();
  windows_.StopShown(true, true);
  windows_.BringToFront();
  state.stopped = true;
  if (IntAt(record, kErrorShowMessage) != 0) windows_.ShowStopMessage(message);
}

void CDebugSession::ProgramStart(const DebugNoticeBlock* block) {
  std::vector<uint8_t> bytes;
  if (block) bytes.assign(block->data, block->data + block->size);
  const std::u16string file = ModuleName(DebugBlockText(bytes));
  state.shownModule = file;
  if (!file.empty()) windows_.OpenShownModule();
  state.stopModule = file;
  state.breakAtNextLine = true;
  state.currentLine = 0;
  windows_.ProgramStarted();
  Resume();
}

void CDebugSession::Greeting() {
  windows_.RunEnded();
  // The next run may compile the files anew.
  breakpoints.ForgetBreakableLines();
  state.currentLevel = 0;
  state.currentLine = 0;
  state.stepOverPending = state.stepIntoPending = state.stepOutPending = false;
  state.rememberedLine = 0;
  windows_.SendToBottom();
  Resume();
}

// ---- the stop checks ----

bool CDebugSession::CheckBreakpointStop(const uint8_t* record) {
  std::u16string file;
  if (!TextField(record, kStopFile, kStopFileBytes, file)) return false;
  return breakpoints.CheckBreakpointStop(file, IntAt(record, kStopLine));
}

bool CDebugSession::CheckStepIntoStop() {
  if (!state.stepIntoPending) return false;
  state.stepIntoPending = false;
  return true;
}

bool CDebugSession::CheckStepOverStop(int32_t level) {
  if (!state.stepOverPending || level > state.savedLevel) return false;
  state.stepOverPending = false;
  return true;
}

bool CDebugSession::CheckStepOutStop(int32_t level) {
  if (!state.stepOutPending || level >= state.savedLevel) return false;
  state.currentLevel = level;
  state.stepOutPending = false;
  return true;
}

bool CDebugSession::CheckRunToCursorStop(const std::u16string& file, int32_t line) {
  if (state.runToCursorFile.empty() || !SameModule(state.runToCursorFile, file) || state.runToCursorLine != line)
    return false;
  state.runToCursorFile.clear();
  state.runToCursorLine = -1;
  return true;
}

bool CDebugSession::CheckBreakAtNextLineStop() {
  if (!state.breakAtNextLine) return false;
  state.breakAtNextLine = false;
  return true;
}

// ---- the run and step commands ----

void CDebugSession::LeaveStop(bool toBottom) {
  state.stopped = false;
  windows_.ReturnToStopModule();
  windows_.ClearCurrentLine();
  windows_.LeavingStop();
  if (toBottom) windows_.SendToBottom();
}

void CDebugSession::DebugRun() {
  if (!CanRunOrStep()) return;
  LeaveStop(true);
  Resume();
}

void CDebugSession::DebugStopProgram() {
  if (!CanRunOrStep()) return;
  LeaveStop(true);
  state.currentLine = 0;
  comm_.RequestStopDebuggee();
}

void CDebugSession::DebugRunToCursor() {
  if (!CanRunOrStep()) return;
  LeaveStop(true);
  state.runToCursorLine = windows_.CaretLine();
  state.runToCursorFile = state.shownModule;
  Resume();
}

void CDebugSession::DebugStepOver() {
  if (!CanRunOrStep()) return;
  LeaveStop(true);
  state.savedLevel = state.currentLevel;
  state.stepOverPending = true;
  Resume();
}

void CDebugSession::DebugStepInto() {
  if (!CanRunOrStep()) return;
  LeaveStop(false);
  state.stepIntoPending = true;
  Resume();
}

void CDebugSession::DebugStepOut() {
  if (!CanRunOrStep()) return;
  LeaveStop(true);
  state.savedLevel = state.currentLevel;
  state.stepOutPending = true;
  Resume();
}

void CDebugSession::ModuleClosing() {
  state.shownModule.clear();
  if (!comm_.HasConnection()) return;
  state.currentLine = 0;
  state.stopped = false;
  comm_.ResumeDebuggee();
}

}  // namespace vorn::debugger
