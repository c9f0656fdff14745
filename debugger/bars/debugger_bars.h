// CDebuggerBars: the main frame's four tool windows (Watch, Stack,
// Variables, Trace) and what the module document does with them: at each
// stop the Variables window is filled for level 0 (this, the locals, the
// globals and the system variables as [Options] chooses), the watches are
// evaluated afresh, the stack read again when the level changed (only its
// top line follows otherwise) and the trace text collected; before the
// engine runs on the panes add references to the objects they keep; a new
// run clears the trace, the end of one the stack and the values. Requests
// go out only while the engine waits at a stop. The View menu's commands
// 8142-8146 show and hide the windows, the Watch and Variables commands
// (8071, 8080-8086, 8185, 8191), go to frame (8182) and clear trace (8183)
// are served here.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "debugger/bars/palette_bar.h"
#include "debugger/bars/tool_bar.h"
#include "debugger/stepping.h"
#include "debugger/views/list_bars.h"
#include "debugger/views/variables_bar.h"

namespace vorn::debugger {

// The commands of the tool windows.
inline constexpr UINT kCmdEditValue = 8071, kCmdAddWatch = 8080, kCmdNewWatch = 8081, kCmdDeleteWatch = 8082,
                      kCmdEditWatch = 8083, kCmdEditWatchValue = 8084, kCmdDeleteAllWatches = 8086,
                      kCmdShowWatch = 8142, kCmdShowStack = 8143, kCmdShowVariables = 8144, kCmdShowTrace = 8146,
                      kCmdGoToFrame = 8182, kCmdClearTrace = 8183, kCmdWatchAtCursor = 8185,
                      kCmdVariableToWatch = 8191;
inline constexpr UINT kStringAssignCaption = 36023;

class CDebuggerBars : public IInspectionOwner, public IStackOwner {
 public:
  CDebuggerBars(CFrameWnd* frame, CZqvComm* comm, const DebuggingState* state);
  ~CDebuggerBars() override;

  CInspectorPaletteBar& Variables() { return *variables_; }
  CWatchPaletteBar& Watch() { return *watch_; }
  CStackPaletteBar& Stack() { return *stack_; }
  CTracePaletteBar& Trace() { return *trace_; }
  CStandardToolBar& ToolBar() { return toolBar_; }
  // The bar slots of the source windows' template (the tool windows, then
  // the tool bar with their buttons) and of the main frame's (the tool bar
  // with the open button alone).
  const TemplateBars& ModuleBars() const { return slots_; }
  const TemplateBars& MainBars() const { return mainSlots_; }
  static constexpr size_t kToolBarSlot = 4;
  // The bars up now: the tool windows, and the tool bar as the template
  // whose window is active has it.
  TemplateBars UpBars() const;
  // Every bar up as its settings say (at start and after the bars dialog).
  bool ShowBars();
  // The source windows' template (a source window is active) or the main
  // frame's is up: the tool bar takes its buttons, the one before keeps
  // its visibility and place in the settings.
  void ShowTemplate(bool module);
  bool ModuleTemplateUp() const { return moduleUp_; }

  // ---- the stop's side ----
  void StopShown(bool levelChanged, bool fullStack);
  void TraceText(const std::u16string& text);
  void LeavingStop();
  void ProgramStarted();
  void RunEnded();

  // ---- the module document's operations ----
  void RefreshVariables(int32_t level);
  void RefreshWatches();
  void RefreshCallStack(bool levelChanged);

  // ---- commands ----
  bool IsBarCommand(UINT id) const;
  void OnCommand(UINT id);
  // Enabled and checked for a command.
  bool CommandEnabled(UINT id);
  bool CommandChecked(UINT id);
  // Whether the focus is in one of the tool windows.
  bool HoldFocus();

  // IInspectionOwner
  CZqvComm* StoppedLink() override;
  CZqvComm* OpenLink() override;
  void ValueChanged(CInspectorPaletteBar& where) override;
  CWatchPaletteBar* ShowWatchBar() override;
  void BarShown(CPaletteBar& bar) override;
  void ShowAssignError(const std::u16string& text) override;
  std::u16string String(UINT id) override;
  // IStackOwner
  bool ShowFrameSource(const std::u16string& file, int32_t line) override;
  void RefillVariablesForLevel(int32_t level) override;

  // The main frame's side.
  std::function<bool(const std::u16string& file, int32_t line)> showSource;
  std::function<void()> focusSource;
  std::function<std::u16string()> expressionAtCursor;
  std::function<void(const std::u16string& text, const std::u16string& caption)> messageBox;
  // The strings when not the application's resource library's.
  std::function<std::u16string(UINT id)> loadString;

 private:
  ISystemBar* BarOfCommand(UINT id);
  CFrameWnd* frame_;
  CZqvComm* comm_;
  const DebuggingState* state_;
  std::unique_ptr<CWatchPaletteBar> watch_;
  std::unique_ptr<CStackPaletteBar> stack_;
  std::unique_ptr<CInspectorPaletteBar> variables_;
  std::unique_ptr<CTracePaletteBar> trace_;
  CStandardToolBar toolBar_;
  CSystemToolBarContainer mainToolBar_, moduleToolBar_;
  TemplateBars slots_{}, mainSlots_{};
  bool moduleUp_ = false;
};

}  // namespace vorn::debugger
