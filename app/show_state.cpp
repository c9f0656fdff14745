#include "app/show_state.h"

#include "app/command_window.h"
#include "app/frame_messages.h"
#include "app/frame_window.h"
#include "app/the_app.h"
#include "engine/objects/application_object.h"
#include "engine/services/program_kind.h"
#include "host/framework/mdi_frame_wnd.h"
#include "host/framework/win_app.h"
#include "host/framework/wnd.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"

namespace vorn {

namespace {

constexpr UINT kCancelMode = 0x001F;  // WM_CANCELMODE
constexpr int kShown = 5, kHeldForForms = 9;
constexpr int kFrameShown = 1, kHiddenWhileForms = 2, kToolWindowsShown = 4, kFormsHeld = 8;

ShellWindows ApplicationWindows() {
  ShellWindows w;
  if (CWinApp* app = CurrentWinApp(); app && app->mainWindow) w.mainFrame = app->mainWindow->hwnd;
  w.commandWindow = CommandWindowFrameHandle();
  return w;
}

void ShowToolWindow(HWND window, bool shown) {
  if (!window) return;
  if (shown) {
    EnableWindow(window, kTrue);
    ShowWindow(window, SW_SHOWNA);
    return;
  }
  if (IsZoomed(window)) ShowWindow(window, SW_RESTORE);
  EnableWindow(window, kFalse);
  ShowWindow(window, SW_HIDE);
}

// A line that an ON command left for the main loop to run: until it ran, the
// command window keeps its running state and the forms' reports wait.
bool CommandPending() {
  const CTheApp* app = TheApp();
  return app && !app->pendingCommandLine.empty();
}

OpenFormWindowCounter& FormWindowCounter() {
  static OpenFormWindowCounter counter = nullptr;
  return counter;
}

constexpr int kRuntimeStartState = kHiddenWhileForms | kToolWindowsShown;  // 6

// The windows of the main frame's work area that a program opened (only
// the visible ones when `visibleOnly`): the command window, the navigator
// and the output window are left out.
int ProgramWindows(bool visibleOnly) {
  CWinApp* app = CurrentWinApp();
  auto* frame = app ? dynamic_cast<CMDIFrameWnd*>(app->mainWindow) : nullptr;
  if (!frame || !frame->mdiClient) return 0;
  int count = 0;
  for (HWND child = GetWindow(frame->mdiClient, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if ((!visibleOnly || IsWindowVisible(child)) && !IsFrameToolWindow(child)) ++count;
  return count;
}
int VisibleProgramWindows() { return ProgramWindows(true); }

}  // namespace

void SetOpenFormWindowCounter(OpenFormWindowCounter counter) { FormWindowCounter() = counter; }
int OpenFormWindowCount() { return FormWindowCounter() ? FormWindowCounter()() : 0; }

void ReportFormWindowsChanged() {
  if (RunningAsRuntime()) TheShell().Update();
}

bool RuntimeApplicationIsIdle() {
  const CShell& shell = TheShell();
  bool mdi = false;
  if (shell.IsHeldByForms(mdi, true)) return false;
  return (shell.state & kHiddenWhileForms) || VisibleProgramWindows() == 0;
}

CShell::CShell()
    : state(RunningAsRuntime() ? kRuntimeStartState : kShown), savedState(state) {}

int CShell::SetState(int newState) {
  if (InterfaceQuiet()) newState = kShown;
  holdFlag = 0;
  if ((newState & kHiddenWhileForms) && HasShellForms()) newState = kHeldForForms;
  const int old = state;
  if (newState == state) return old;
  const ShellWindows w = (windows ? windows : ApplicationWindows)();
  if (w.mainFrame) SendMessageW(w.mainFrame, kCancelMode, 0, 0);
  int show = SW_SHOW;
  if (newState & kFrameShown) {
    if (rememberMaximized && lastFrameShow_ == SW_SHOWMAXIMIZED) show = SW_SHOWMAXIMIZED;
    rememberMaximized = 0;
    const bool tools = newState & kToolWindowsShown;
    ShowToolWindow(w.navigator, tools);
    // The environment comes back: a program's run that left the command
    // window showing its results alone ends there.
    if (tools && w.commandWindow && !CommandPending()) EndCommandWindowRunningState(w.commandWindow, false);
    ShowToolWindow(w.commandWindow, tools);
  }
  if (w.mainFrame) {
    if (!(newState & kFrameShown)) {
      if (IsZoomed(w.mainFrame)) lastFrameShow_ = SW_SHOWMAXIMIZED;
      ShowWindow(w.mainFrame, SW_HIDE);
    } else {
      ShowWindow(w.mainFrame, show);
      lastFrameShow_ = show;
    }
  }
  state = newState;
  return old;
}

bool CShell::HasShellForms() const {
  // The runtime's every open form counts.
  if (RunningAsRuntime() && OpenFormWindowCount() > 0) return true;
  return formMenuLoop || holdCount > 0;
}

bool CShell::IsHeldByForms(bool& mdi, bool withMenu) const {
  if ((withMenu && formMenuLoop) || holdCount > 0) {
    mdi = true;
    return true;
  }
  mdi = false;
  if (RunningAsRuntime()) return OpenFormWindowCount() > 0;
  return formHoldCount > 0;
}

void CShell::Update() {
  if (CommandPending()) return;
  if (RunningAsRuntime()) {
    // While a command line runs, what it opens and closes decides nothing.
    const CTheApp* app = TheApp();
    if (app && app->runningCommand > 0) return;
    bool mdi = false;
    if (!IsHeldByForms(mdi, true)) {
      if (RuntimeApplicationIsIdle()) {
        CWinApp* winApp = CurrentWinApp();
        if (winApp && winApp->mainWindow && winApp->mainWindow->hwnd)
          PostMessageW(winApp->mainWindow->hwnd, kMsgEndApplication, 0, 0);
      }
    } else if (!(state & kFrameShown) && ProgramWindows(false) > 0) {
      // A form inside the frame shows the frame, the tool windows hidden.
      SetState(kHeldForForms);
    } else if (!mdi) {
      Hold(false);
    }
    return;
  }
  if (!(state & (kHiddenWhileForms | kFormsHeld))) return;
  bool mdi = false;
  if (!IsHeldByForms(mdi, true)) SetState(kShown);
  else if (!mdi) Hold(false);
  else if (state & kHiddenWhileForms) SetState(kHeldForForms);
}

void CShell::Hold(bool hold) {
  if (hold) {
    if (!(state & kHiddenWhileForms)) return;
    savedState = state;
    SetState(kHeldForForms);
    holdFlag = 1;
  } else if (holdFlag) {
    holdFlag = 0;
    SetState(savedState);
  }
}

void CShell::Restore() {
  const ShellWindows w = (windows ? windows : ApplicationWindows)();
  if (!w.commandWindow) return;
  if (state & (kHiddenWhileForms | kFormsHeld)) SetState(kShown);
  if (IsIconic(w.commandWindow)) ShowWindow(w.commandWindow, SW_SHOWNORMAL);
}

CShell& TheShell() {
  static CShell shell;
  return shell;
}

}  // namespace vorn
