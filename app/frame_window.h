// CFrameWindow: the environment's main frame, an MDI frame of window class
// "BMain" made from resource 1100 (its menu and accelerators, icon 31233,
// caption string 20070, or 20582 for a web-server agent). It takes the
// private messages of the type-ahead queue, the start-up and the file
// actions, routes commands to the frame they are meant for, keeps the File
// menu's recent entries, opens dropped files, and closes the environment in
// order. It carries the status bar, whose message pane shows the engine's
// status texts while the frame exists, and the list of forms it shows as
// subforms. While the application is active it counts the seconds of the
// SET REFRESH interval.
#pragma once
#include <memory>
#include <vector>

#include "app/frame_wiring.h"
#include "app/status_bar.h"
#include "engine/services/frame_window.h"
#include "host/framework/mdi_frame_wnd.h"

namespace vorn {

// The frame's subforms, in the order they were appended.
class CSubFormList final : public ISubFormList {
 public:
  int32_t Count() override { return static_cast<int32_t>(forms_.size()); }
  ISupports* Item(int32_t index) override;
  void Append(ISupports* form) override { forms_.push_back(form); }
  void Remove(ISupports* form) override;

 private:
  std::vector<ISupports*> forms_;
};

// The refresh timer (timer 1 of the main frame): its id while it runs, the
// seconds each WM_TIMER adds and the seconds counted.
struct FrameRefreshTimer {
  UINT_PTR id = 0;
  int step = 0;
  int elapsed = 0;
};
FrameRefreshTimer& RefreshTimer();
// Starts the timer for the SET REFRESH interval n (nothing for 0): every n
// seconds with step n below 60, else every second with step 1.
void StartFrameTimer();
void KillFrameTimer();

class CFrameWindow : public CMDIFrameWnd {
  VORN_MESSAGE_MAP()

 public:
  bool PreCreateWindow(CREATESTRUCTW& create) override;
  bool OnCommand(WPARAM wParam, LPARAM lParam) override;
  // The MDI client, then the status bar with the message pane alone.
  bool OnCreateClient(CREATESTRUCTW* create, CCreateContext* context) override;
  CSystemStatusBar statusBar;
  CSubFormList subForms;
  // The program's output window over the work area (none when it could not be made).
  FrameOutputWindowPtr outputWindow;

  // A web-server agent's frame is neither sized, moved nor minimized: its
  // system menu keeps SC_CLOSE alone.
  void KeepOnlyCloseInSystemMenu();
  // The caption: string 20070, or for an agent string 20582 with the pipe number + 1.
  static std::u16string Caption(int agentPipe);
  // Desktop Position (while neither maximized nor minimized), Maximized and StatusBar.
  void StorePlacement();

 private:
  LRESULT OnReleaseHold(WPARAM, LPARAM);
  LRESULT OnRunOnKey(WPARAM, LPARAM);
  LRESULT OnRestoreKeyState(WPARAM, LPARAM);
  LRESULT OnRunCommandLine(WPARAM, LPARAM);
  LRESULT OnOpenStartupFile(WPARAM, LPARAM);
  LRESULT OnEndApplication(WPARAM, LPARAM);
  bool OnWindowText(HandlerCall& call);
  LRESULT OnCloseFrame(WPARAM, LPARAM);
  LRESULT OnQueryEndSession(WPARAM, LPARAM);
  LRESULT OnEndSession(WPARAM, LPARAM);
  LRESULT OnDropFiles(WPARAM, LPARAM);
  LRESULT OnEnterIdle(WPARAM, LPARAM);
  LRESULT OnInitMenu(WPARAM, LPARAM);
  LRESULT OnProgramMenuSelect(WPARAM, LPARAM);
  LRESULT OnProgramMenuChar(WPARAM, LPARAM);
  // The items of a program's menu answer their own updates.
  bool OnCmdMsg(UINT id, int code, HandlerCall& call) override;
  LRESULT OnNcLButtonDblClk(WPARAM, LPARAM);
  LRESULT OnFrameDestroy(WPARAM, LPARAM);
  LRESULT OnFrameIdleUpdate(WPARAM, LPARAM);
  void OnPrintOutputWindow();
  void OnDropFirstMenu();
  void OnUpdatePrintOutputWindow(CommandUpdate* update);
  LRESULT OnRunDeferredTasks(WPARAM, LPARAM);
  LRESULT OnWebRequest(WPARAM, LPARAM);
  LRESULT OnActivateApp(WPARAM, LPARAM);
  LRESULT OnTimer(WPARAM, LPARAM);
  void OnOpenFile();
  void OnNewOfActiveKind();
  void OnHelp(UINT id);
  void OnUpdateHelp(CommandUpdate* update);
  void OnToggleSpeedBar();
  void OnUpdateSpeedBar(CommandUpdate* update);
  // 2108 and 2109: the designers' alignment and format bars shown or hidden.
  void OnToggleAlignBar();
  void OnUpdateAlignBar(CommandUpdate* update);
  void OnToggleFormatBar();
  void OnUpdateFormatBar(CommandUpdate* update);
  void OnKnowledgeBase();
  void OnShowNavigator();      // 2101
  void OnShowCommandWindow();  // 2102
  void OnAbout();              // 2317
  void OnSetDialog();
  void OnDatabaseAdministration();
  LRESULT SendToChildren(UINT message, WPARAM wParam, LPARAM lParam);  // 1 when any child answered non-zero
  LRESULT OnSysColorChange(WPARAM, LPARAM);
  LRESULT OnWinIniChange(WPARAM, LPARAM);
  LRESULT OnPaletteChanged(WPARAM, LPARAM);
  LRESULT OnQueryNewPalette(WPARAM, LPARAM);
  LRESULT OnSysCommand(WPARAM, LPARAM);
  void OnCloseActiveChild();
  void OnCloseAll();
  void OnAppExit();
  void OnNewFile(UINT id);
  void OnUpdateNewFile(CommandUpdate* update);
  void OnRunTool(UINT id);
  void OnRecentFile(UINT id);
  void OnUpdateRecentFiles(CommandUpdate* update);
};

// The menus programs give the frame and its forms, as the forms layer
// registers them: the menu and accelerator commands go to `command` first
// (true when a menu item had the command), `initMenu` hears that the
// frame's bar is about to open and `menuSelect` that an entry is
// highlighted (after the frame's own prompt, so a program's text wins).
struct FrameMenuRouter {
  bool (*command)(UINT id) = nullptr;
  void (*initMenu)(HMENU menu) = nullptr;
  void (*menuSelect)(UINT item, UINT flags, HMENU menu) = nullptr;
  // A character no item of the frame's menu marks: true when the active
  // window's mnemonics took it (the menu then closes).
  bool (*menuChar)(char16_t character) = nullptr;
  // The state a command of a program's menu shows: 1 enabled, 0 greyed,
  // -1 when no item of those menus has the id.
  int (*commandState)(UINT id) = nullptr;
};
void SetFrameMenuRouter(const FrameMenuRouter& router);

// The frame commands are meant for: the active window's frame; the main
// frame's active MDI child when the main frame (or a tool window) is active.
CFrameWnd* GetActiveFrameWindow();
// WM_QUERYENDSESSION to each child of the MDI client as it is collected
// (unless skipQuery; the first refusal answers false and closes nothing),
// then WM_CLOSE to each that still exists; keepToolWindows leaves the
// command window and the navigator out.
bool CloseMdiChildren(CMDIFrameWnd* frame, bool skipQuery, bool force, bool keepToolWindows);
// Whether a child of the MDI client is one of the frame's own: the command
// window, the navigator or the output window.
bool IsFrameToolWindow(HWND child);
// The QUIT of a window: closes the top child of the active frame, or ends the environment.
void CloseActiveWindowOrQuit();
// Set while the environment ends (its frame closing, or ShutdownIdeWindows):
// the tool windows that close then were open at the end.
bool& EnvironmentEnding();
// Ends the environment: the children close, the recent lists are saved, the
// work areas and low-level files close; then CEndApplicationException while
// the main frame exists, else the process ends with exit code 1.
[[noreturn]] void ShutdownIdeWindows();

}  // namespace vorn
