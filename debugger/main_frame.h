// CMainFrame: the debugger's MDI main frame, of window class
// "CSingleDebuggerFrame" (which also tells a second free-standing start
// that one runs). It takes the link's message 1124 to the notice handling,
// keeps its place in the window order (in front at a stop, at the bottom
// while the program runs), opens and finds the source windows (one frame a
// module, or one frame with a page a module when [ScrivoEditor]
// TabbedWindow is on; new frames cascade by a quarter of the logical inch),
// shows the stop's line, and closes once: the stop is let go, the window
// places are saved and the source windows closed.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "debugger/bars/debugger_bars.h"
#include "debugger/stepping.h"
#include "host/framework/mdi_frame_wnd.h"
#include "host/framework/status_bar.h"

namespace vorn::debugger {

class CDebuggerModuleFrame;
class CDebuggerModuleView;

inline constexpr char16_t kMainFrameClass[] = u"CSingleDebuggerFrame";

class CMainFrame : public CMDIFrameWnd, public IDebuggerWindows {
  VORN_MESSAGE_MAP()

 public:
  bool PreCreateWindow(CREATESTRUCTW& create) override;
  bool OnCreateClient(CREATESTRUCTW* create, CCreateContext* context) override;
  void OnUpdateFrameTitle(bool addToTitle) override;

  void BringToFront() override;
  void SendToBottom() override;
  void SaveWindowPlacements();
  // Opens or activates the source window of the file (the shown module
  // when empty); false when it could not be made or filled.
  bool OpenSourceWindow(const std::u16string& file = {});
  bool LoadShownModule(CDebuggerModuleFrame* frame);
  void ShowSourceFrame(CDebuggerModuleFrame* frame);
  void CloseAllSourceWindows();
  std::vector<CDebuggerModuleFrame*> SourceFrames() const;
  // The frame and page that show a module; null when none.
  CDebuggerModuleFrame* FrameShowing(const std::u16string& module, int* page = nullptr) const;
  // The store's breakpoint lines of the view's file as marks.
  void MarkBreakpoints(CDebuggerModuleView* view);
  // The page that shows a module; null when none.
  CDebuggerModuleView* ViewShowing(std::u16string_view module) const;
  // What the breakpoint store asks of the source windows and the link.
  void ConnectBreakpointStore(CBreakpointStore& store, CZqvComm& comm);

  // IDebuggerWindows
  bool HasModuleDocument() override;
  bool OpenShownModule() override { return OpenSourceWindow(); }
  void ShowStopPosition() override;
  void ClearCurrentLine() override;
  void ReturnToStopModule() override;
  void CloseMainWindow() override;
  void ShowStopMessage(const std::u16string& text) override;
  int32_t CaretLine() override;
  void NoticeHandled(int32_t code) override;
  void StopShown(bool levelChanged, bool fullStack) override;
  void TraceText(const std::u16string& text) override;
  void LeavingStop() override;
  void ProgramStarted() override;
  void RunEnded() override;

  // The tool windows whose shown setting is on, placed as they were, and
  // the tool bar.
  void ShowToolWindows();
  // The source windows' template is up (the status bar's caret pane, the
  // tool bar's stepping buttons) or the main frame's (one pane, the open
  // button alone).
  void ShowTemplate(bool module);
  // A source window was activated or deactivated (`activated` the window
  // that takes over, null when none), or is going (`leaving`): the main
  // frame's template comes up when no source window is left.
  void SourceFrameActivated(bool active, CWnd* activated, CDebuggerModuleFrame* leaving);
  // The properties dialog; reopening the source windows as pages of one
  // window or one window each, the current file last.
  void RunOptionsDialog();
  void SwitchTabbedWindows(bool tabbed);
  // The shown module's view; null when none.
  CDebuggerModuleView* ShownView() const;

  CStatusBar statusBar;
  // The tool windows (made with the frame's client).
  std::unique_ptr<CDebuggerBars> bars;

 private:
  LRESULT OnDebuggeeMessage(WPARAM wParam, LPARAM lParam);
  LRESULT OnCloseMessage(WPARAM, LPARAM);
  LRESULT OnDropFiles(WPARAM wParam, LPARAM);
  LRESULT OnContextMenu(WPARAM, LPARAM lParam);
  void OnClosePage();
  void OnOpenFileAtCursor();
  void OnCopy();
  void OnFindNextText();
  void OnUpdateCopy(CommandUpdate* update);
  LRESULT OnTimer(WPARAM wParam, LPARAM);
  LRESULT OnBringToFront(WPARAM, LPARAM);
  void OnExit();
  // F1 (2301).
  void OnHelpTopic();
  void OnClose();
  void OnDebugCommand(UINT id);
  // Clear all breakpoints, toggle the caret line's, break at next line.
  void OnBreakpointCommand(UINT id);
  void OnUpdateBreakpointCommand(CommandUpdate* update);
  // The breakpoints dialog (Go to shows the row's line); go to line.
  void OnBreakpointsDialog();
  void OnGoToLine();
  // Find text over the shown module, from the word at the caret.
  void OnFindText();
  // The tool windows dialog; OK shows and docks the windows anew.
  void OnCustomizeToolWindows();
  void OnUpdateGoToLine(CommandUpdate* update);
  void OnUpdateLinePane(CommandUpdate* update);
  void OnUpdateDebugCommand(CommandUpdate* update);
  void OnBarCommand(UINT id);
  void OnUpdateBarCommand(CommandUpdate* update);
  // A stack level's file at its line.
  bool ShowFrameSource(const std::u16string& file, int32_t line);

  bool closing_ = false;
};

}  // namespace vorn::debugger
