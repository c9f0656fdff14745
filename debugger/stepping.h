// The debugger's side of a debugging run: what it does with each notice of
// the engine (a line reached, an error or exception, the program's start,
// the greeting of a run's end, the end of a runtime session, the end of the
// link), the stop checks that decide whether a reported line stops the
// program (the first true one decides, the later ones are not evaluated),
// and the run and step commands that answer a stopped engine. The window
// side (source windows, the stop mark, the window order, message boxes)
// goes through IDebuggerWindows, which the main frame implements and tests
// replace. Runs on the UI thread only, inside the handling of message 1124
// or of a command.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "debugger/breakpoints.h"
#include "debugger/zqv_comm.h"

namespace vorn::debugger {

// The debugging state of the application.
struct DebuggingState {
  std::u16string shownModule;      // lower-cased; empty: none
  std::u16string stopModule;       // lower-cased
  int32_t savedLevel = 0;
  int32_t breakpointFileIndex = -1;
  bool stepIntoPending = false;
  bool stepOverPending = false;
  bool stepOutPending = false;
  bool breakAtNextLine = false;
  int32_t runToCursorLine = -1;
  std::u16string runToCursorFile;  // lower-cased; empty: none
  int32_t currentLevel = 0;
  int32_t currentLine = 0;         // 0 while the program runs
  int32_t currentTab = -1;
  int32_t currentNotice = 8;       // 8: none
  bool stopped = false;
  int32_t rememberedLine = 0;
};

// What the notice handling asks of the windows.
class IDebuggerWindows {
 public:
  virtual ~IDebuggerWindows() = default;
  virtual bool HasModuleDocument() = 0;
  // Opens or activates the source window of the shown module.
  virtual bool OpenShownModule() = 0;
  // Marks the current line in the stop module's view (it may move the
  // current line to the first executable line at or after it).
  virtual void ShowStopPosition() = 0;
  virtual void ClearCurrentLine() = 0;
  virtual void ReturnToStopModule() = 0;
  virtual void BringToFront() = 0;
  virtual void SendToBottom() = 0;
  // A close request to the main window (the debugger ends).
  virtual void CloseMainWindow() = 0;
  // The engine's message at an error stop (caption string 36410).
  virtual void ShowStopMessage(const std::u16string& text) = 0;
  // The caret line of the shown module's view (run to cursor).
  virtual int32_t CaretLine() { return 0; }
  // Told after every handled notice (the test hook's log).
  virtual void NoticeHandled(int32_t /*code*/) {}
  // The tool windows' side of a stop, while the engine waits: the stack
  // is read afresh when the level changed (or `fullStack`), else only its
  // top line follows.
  virtual void StopShown(bool /*levelChanged*/, bool /*fullStack*/) {}
  // The trace text a stop report brought (not empty).
  virtual void TraceText(const std::u16string& /*text*/) {}
  // Before the engine runs on: the panes keep what they hold.
  virtual void LeavingStop() {}
  // A program starts (notice 5) / a run ended and a new one greets (notice 6).
  virtual void ProgramStarted() {}
  virtual void RunEnded() {}
};

class CDebugSession {
 public:
  CDebugSession(CZqvComm& comm, IDebuggerWindows& windows);

  DebuggingState state;
  // Conditions are compiled and evaluated by the engine while it waits.
  CBreakpointStore breakpoints;

  // Codes 0-7; others are ignored (no answer).
  void HandleDebuggeeNotification(int32_t code, const DebugNoticeBlock* block);

  // Whether a run or step command may be given.
  bool CanRunOrStep() const { return comm_.HasConnection() && state.stopped; }
  void DebugRun();
  void DebugStopProgram();
  void DebugRunToCursor();
  void DebugStepOver();
  void DebugStepInto();
  void DebugStepOut();
  // The module document's close: a waiting engine runs on.
  void ModuleClosing();
  // The main frame's close: no stop is held any more.
  void ClearStopped() { state.stopped = false; }

  // The stop checks, in their order.
  bool CheckBreakpointStop(const uint8_t* record);
  bool CheckStepIntoStop();
  bool CheckStepOverStop(int32_t level);
  bool CheckStepOutStop(int32_t level);
  bool CheckRunToCursorStop(const std::u16string& file, int32_t line);
  bool CheckBreakAtNextLineStop();

  // A module file name as the debugger keeps it (lower-cased by the locale).
  static std::u16string ModuleName(std::u16string_view file);
  static bool SameModule(std::u16string_view a, std::u16string_view b);

 private:
  void LineReached(const DebugNoticeBlock* block);
  void StoppedByError(const DebugNoticeBlock* block);
  void ProgramStart(const DebugNoticeBlock* block);
  void Greeting();
  void Resume();
  // The steps every run and step command starts with.
  void LeaveStop(bool toBottom);

  CZqvComm& comm_;
  IDebuggerWindows& windows_;
};

}  // namespace vorn::debugger
