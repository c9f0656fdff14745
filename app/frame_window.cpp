#include "app/frame_window.h"
#include "app/show_state.h"

#include <cstdio>
#include <memory>
#include <string>

#include "app/command_line.h"
#include "app/command_window.h"
#include "app/document_templates.h"
#include "app/file_choice.h"
#include "app/file_actions.h"
#include "app/frame_messages.h"
#include "app/frame_wiring.h"
#include "app/the_app.h"
#include "app/tool_bars.h"
#include "engine/builtins/recent_lists.h"
#include "app/language_file_dialog.h"
#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/builtins/settings_store.h"
#include "engine/builtins/source_aliases.h"
#include "engine/interp/error_numbers.h"
#include "engine/interp/errors.h"
#include "engine/interp/exceptions.h"
#include "engine/interp/on_commands.h"
#include "engine/interp/program_driver.h"
#include "engine/objects/run_escape.h"
#include "engine/services/archive_files.h"
#include "engine/services/device_variables.h"
#include "engine/services/frame_window.h"
#include "engine/services/low_files.h"
#include "engine/services/program_kind.h"
#include "engine/services/status_bar.h"
#include "engine/services/workareas.h"
#include "engine/interp/task_queue.h"
#include "host/framework/document.h"
#include "host/framework/doc_template.h"
#include "host/os/atoms.h"
#include "host/os/characters.h"
#include "host/os/common_dialogs.h"
#include "host/os/sync.h"
#include "host/os/drag_drop.h"
#include "host/os/icons.h"
#include "host/os/nonclient.h"
#include "host/os/input.h"
#include "host/os/mdi.h"
#include "host/os/menus.h"
#include "host/os/message_queue.h"
#include "host/os/paths.h"
#include "host/os/system_info.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"
#include "platform/find_file.h"
#include "resources/strings.h"

namespace vorn {

namespace {

constexpr UINT kFrameIcon = 31233;
constexpr WPARAM SC_TASKLIST = 0xF130;
constexpr UINT kMsgEndSession = 0x0016;  // WM_ENDSESSION: wParam set when the session ends
constexpr unsigned kTextCaption = 20070, kTextAgentCaption = 20582, kTextNoRecentFiles = 32147;
constexpr UINT kCommandCloseChild = 2029, kCommandCloseAll = 2255;
// The class library's exit command (File > Exit in every menu resource).
constexpr UINT kCommandAppExit = 57665;
constexpr UINT kCommandPrint = 2030;
constexpr UINT kFirstRecentFile = 5001, kFirstRecentProject = 5011, kRecentItems = 8;
constexpr size_t kMaxDroppedName = 260;
constexpr UINT kMaxAtomText = 260;  // with its terminator
constexpr unsigned kTextOpenFileTitle = 33225, kTextCannotFind = 10007;
constexpr unsigned kTextOpenInSourceEditor = 32078;
constexpr UINT_PTR kRefreshTimerId = 1;
constexpr UINT kMsgSysColorChange = 0x0015, kMsgQueryNewPalette = 0x030F, kMsgPaletteChanged = 0x0311,
               kMsgWinIniChange = 0x001A;
constexpr UINT kCommandSetDialog = 2201, kCommandDatabaseAdministration = 2034;

// The kinds the new-file commands 1999-2013 and 2024 name; the others of
// the range give a form.
FileKind NewFileKind(UINT id) {
  switch (id) {
    case 1999: return 38;
    case 2000: return 40;
    case 2001: return CurrentTableFileKind(0);
    case 2002: return 32;
    case 2006: return 3;
    case 2007: return 9;
    case 2008: return 11;
    case 2009: return 17;
    case 2010: return 23;
    case 2012: return 5;
    case 2013: return 7;
    case 2024: return 0;
    default: return 1;
  }
}

// An ON KEY command queued by the type-ahead queue runs only when its entry
// is still the one that took the key; a program it interrupts goes on.
void RunQueuedOnKey(int entry, int32_t keyCode) {
  if (entry < 0 || entry >= OnKeyEntryCount() || OnKeyEntryCode(entry) != keyCode) return;
  if (!IsProgramExecuting()) return RunOnKeyEntry(entry);
  try {
    RunOnKeyEntry(entry);
  } catch (const CEndPromptException&) {
  }
}

// The modifier states a fed key's own states stood in for (a byte each:
// Shift, Ctrl, Alt, Caps Lock).
void RestoreKeyState(LPARAM saved) {
  BYTE state[256];
  GetKeyboardState(state);
  const int keys[] = {VK_SHIFT, VK_CONTROL, VK_MENU, VK_CAPITAL};
  for (int i = 0; i < 4; ++i) state[keys[i]] = static_cast<BYTE>(saved >> (8 * i));
  SetKeyboardState(state);
}

// The engine's way to the frame's status bar while the frame exists.
struct FrameStatusBar final : IStatusBarServices {
  CFrameWindow* frame = nullptr;
  void ShowStatusText(std::u16string_view text) override { SetStatusText(frame, std::u16string(text), true); }
  bool StatusBarVisible() override { return frame->statusBar.IsVisible(); }
  bool ToggleStatusBar() override {
    frame->SendMessage(WM_COMMAND, ID_VIEW_STATUS_BAR);
    return StatusBarVisible();
  }
  bool SpeedBar() override { return SpeedBarState(); }
  bool SetSpeedBar(bool visible) override { return SetSpeedBarState(visible); }
  void Progress(std::u16string_view label, int64_t total, int64_t current, bool throttled) override {
    StatusBarProgress(&frame->statusBar, label, total, current, throttled);
  }
  void RemoveProgress() override { RemoveStatusBarProgress(&frame->statusBar); }
  bool InUse() override { return frame->statusBar.hwnd && frame->statusBar.IsVisible(); }
  void ResetText() override {
    ResetStatusBarPanes(&frame->statusBar);
    ClearStatusMessage(frame, true);
  }
  void ApplyActivePanes() override { ApplyActiveTemplateStatusPanes(); }
};
FrameStatusBar frameStatusBar;

// The engine's way to the frame itself for the language's FrameWindow object.
struct FrameWindowServices final : IFrameWindowServices {
  CFrameWindow* frame = nullptr;
  intptr_t FrameHandle() override { return reinterpret_cast<intptr_t>(frame->hwnd); }
  std::u16string FrameText() override { return frame->GetWindowText(); }
  void SetFrameText(const std::u16string& text) override {
    frame->title = text;
    frame->SetWindowText(text);
  }
  bool FrameVisible() override { return frame->IsWindowVisible(); }
  void ShowFrame(bool visible) override {
    frame->ShowWindow(visible ? SW_SHOW : SW_HIDE);
    TheShell().FrameVisibilityReported(visible);
  }
  int32_t FrameWindowState() override {
    if (IsZoomed(frame->hwnd)) return 2;
    return IsIconic(frame->hwnd) ? 1 : 0;
  }
  void SetFrameWindowState(int32_t state) override {
    frame->ShowWindow(state == 1 ? SW_SHOWMINIMIZED : state == 2 ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
  }
  ISubFormList* SubForms() override { return &frame->subForms; }
};
FrameWindowServices frameWindowServices;

CRecentList& RecentListOf(UINT first) {
  if (first == kFirstRecentProject) return RecentProjects();
  return RecentFiles();
}

// What command 2015 makes for the template of the active window: the kind,
// whether the dialog offers the session's databases (a table may be chosen
// instead of a file) and whether its default is to run (else to open for
// design).
struct NewOfTemplate {
  UINT templateId;
  FileKind kind;
  bool database;
  bool run;
};
// clang-format off
constexpr NewOfTemplate kNewOfTemplate[] = {
    // template kind  database  run
    {1106,      0,    false,    true},
    {1108,      1,    false,    false},
    {1110,      9,    false,    false},
    {1112,      17,   false,    false},
    {1114,      5,    false,    false},
    {1116,      38,   false,    false},
    {1118,      32,   false,    false},
    {1122,      1,    true,     false},
    {1126,      1,    false,    true},
    {1127,      1,    true,     true},
    {1128,      32,   false,    true},
    {1129,      23,   false,    false},
    {1130,      9,    false,    true},
    {1131,      17,   false,    true},
    {1132,      42,   false,    true},
};
// clang-format on
// The file dialog's options that offer the databases in its look-in list.
constexpr uint32_t kDialogOffersDatabases = 2 | 4;

// The help request of a Help menu command: the help command and its item.
struct HelpRequestOfCommand {
  UINT id, command;
  ULONG_PTR item;
};
constexpr HelpRequestOfCommand kHelpCommands[] = {
    {2301, HELP_FINDER, 1}, {2303, HELP_FINDER, 1}, {2304, HELP_CONTEXT, 5},
    {2305, HELP_CONTEXT, 3}, {2316, HELP_HELPONHELP, 1},
};

}  // namespace

ISupports* CSubFormList::Item(int32_t index) {
  return index >= 1 && index <= Count() ? forms_[static_cast<size_t>(index - 1)] : nullptr;
}

void CSubFormList::Remove(ISupports* form) { std::erase(forms_, form); }

FrameRefreshTimer& RefreshTimer() {
  static FrameRefreshTimer timer;
  return timer;
}

void StartFrameTimer() {
  CWinApp* app = CurrentWinApp();
  CWnd* main = app ? app->mainWindow : nullptr;
  const int seconds = GetSetState().refresh;
  if (!main || !main->hwnd || seconds <= 0) return;
  FrameRefreshTimer& timer = RefreshTimer();
  timer.step = seconds < 60 ? seconds : 1;
  timer.id = SetTimer(main->hwnd, kRefreshTimerId, static_cast<UINT>(timer.step) * 1000, nullptr);
}

void KillFrameTimer() {
  FrameRefreshTimer& timer = RefreshTimer();
  if (!timer.id) return;
  CWinApp* app = CurrentWinApp();
  if (app && app->mainWindow && app->mainWindow->hwnd) KillTimer(app->mainWindow->hwnd, timer.id);
  timer.id = 0;
}

const MessageMapEntry CFrameWindow::messageEntries[] = {
    VORN_MESSAGE(kMsgRunDeferredTasks, CFrameWindow::OnRunDeferredTasks),
    VORN_MESSAGE(kMsgWebRequest, CFrameWindow::OnWebRequest),
    VORN_MESSAGE(WM_ACTIVATEAPP, CFrameWindow::OnActivateApp),
    VORN_MESSAGE(WM_TIMER, CFrameWindow::OnTimer),
    VORN_MESSAGE(kMsgSysColorChange, CFrameWindow::OnSysColorChange),
    VORN_MESSAGE(kMsgWinIniChange, CFrameWindow::OnWinIniChange),
    VORN_MESSAGE(kMsgPaletteChanged, CFrameWindow::OnPaletteChanged),
    VORN_MESSAGE(kMsgQueryNewPalette, CFrameWindow::OnQueryNewPalette),
    VORN_MESSAGE(WM_SYSCOMMAND, CFrameWindow::OnSysCommand),
    VORN_MESSAGE(kMsgReleaseHold, CFrameWindow::OnReleaseHold),
    VORN_MESSAGE(kMsgRunOnKey, CFrameWindow::OnRunOnKey),
    VORN_MESSAGE(kMsgRestoreKeyState, CFrameWindow::OnRestoreKeyState),
    VORN_MESSAGE(kMsgRunCommandLine, CFrameWindow::OnRunCommandLine),
    VORN_MESSAGE(kMsgOpenStartupFile, CFrameWindow::OnOpenStartupFile),
    VORN_MESSAGE(kMsgEndApplication, CFrameWindow::OnEndApplication),
    VORN_MESSAGE(4905, CFrameWindow::OnWindowText),
    VORN_MESSAGE(4906, CFrameWindow::OnWindowText),
    VORN_MESSAGE(4907, CFrameWindow::OnWindowText),
    VORN_MESSAGE(4908, CFrameWindow::OnWindowText),
    VORN_MESSAGE(4909, CFrameWindow::OnWindowText),
    VORN_MESSAGE(WM_CLOSE, CFrameWindow::OnCloseFrame),
    VORN_MESSAGE(WM_QUERYENDSESSION, CFrameWindow::OnQueryEndSession),
    VORN_MESSAGE(kMsgEndSession, CFrameWindow::OnEndSession),
    VORN_MESSAGE(WM_DROPFILES, CFrameWindow::OnDropFiles),
    VORN_MESSAGE(WM_ENTERIDLE, CFrameWindow::OnEnterIdle),
    VORN_MESSAGE(WM_INITMENU, CFrameWindow::OnInitMenu),
    VORN_MESSAGE(WM_MENUSELECT, CFrameWindow::OnProgramMenuSelect),
    VORN_MESSAGE(WM_MENUCHAR, CFrameWindow::OnProgramMenuChar),
    VORN_MESSAGE(WM_NCLBUTTONDBLCLK, CFrameWindow::OnNcLButtonDblClk),
    VORN_MESSAGE(WM_DESTROY, CFrameWindow::OnFrameDestroy),
    VORN_MESSAGE(WM_IDLEUPDATECMDUI, CFrameWindow::OnFrameIdleUpdate),
    VORN_COMMAND(kCommandCloseChild, CFrameWindow::OnCloseActiveChild),
    VORN_COMMAND(kCommandCloseAll, CFrameWindow::OnCloseAll),
    VORN_COMMAND(kCommandAppExit, CFrameWindow::OnAppExit),
    VORN_COMMAND(kCommandPrint, CFrameWindow::OnPrintOutputWindow),
    VORN_UPDATE(kCommandPrint, CFrameWindow::OnUpdatePrintOutputWindow),
    VORN_COMMAND_RANGE(1999, 2013, CFrameWindow::OnNewFile),
    VORN_COMMAND(2024, CFrameWindow::OnNewFile),
    VORN_UPDATE_RANGE(1999, 2013, CFrameWindow::OnUpdateNewFile),
    VORN_UPDATE(2024, CFrameWindow::OnUpdateNewFile),
    VORN_COMMAND(2015, CFrameWindow::OnNewOfActiveKind),
    VORN_COMMAND(2016, CFrameWindow::OnDropFirstMenu),
    VORN_COMMAND(2025, CFrameWindow::OnOpenFile),
    VORN_COMMAND(2107, CFrameWindow::OnToggleSpeedBar),
    VORN_UPDATE(2107, CFrameWindow::OnUpdateSpeedBar),
    VORN_COMMAND(2108, CFrameWindow::OnToggleAlignBar),
    VORN_UPDATE(2108, CFrameWindow::OnUpdateAlignBar),
    VORN_COMMAND(2109, CFrameWindow::OnToggleFormatBar),
    VORN_UPDATE(2109, CFrameWindow::OnUpdateFormatBar),
    VORN_COMMAND_RANGE(2301, 2316, CFrameWindow::OnHelp),
    VORN_UPDATE_RANGE(2301, 2316, CFrameWindow::OnUpdateHelp),
    VORN_COMMAND(2318, CFrameWindow::OnKnowledgeBase),
    VORN_COMMAND(2101, CFrameWindow::OnShowNavigator),
    VORN_COMMAND(2102, CFrameWindow::OnShowCommandWindow),
    VORN_COMMAND(2317, CFrameWindow::OnAbout),
    VORN_COMMAND(kCommandSetDialog, CFrameWindow::OnSetDialog),
    VORN_COMMAND(kCommandDatabaseAdministration, CFrameWindow::OnDatabaseAdministration),
    VORN_COMMAND(2035, CFrameWindow::OnRunTool),
    VORN_COMMAND(2036, CFrameWindow::OnRunTool),
    VORN_COMMAND_RANGE(5001, 5009, CFrameWindow::OnRecentFile),
    VORN_COMMAND_RANGE(5011, 5019, CFrameWindow::OnRecentFile),
    VORN_UPDATE(5001, CFrameWindow::OnUpdateRecentFiles),
    VORN_UPDATE(5011, CFrameWindow::OnUpdateRecentFiles),
};
const MessageMap CFrameWindow::messageMap{"CFrameWindow", &CMDIFrameWnd::messageMap, CFrameWindow::messageEntries};

std::u16string CFrameWindow::Caption(int agentPipe) {
  if (agentPipe >= 0) return ResourceStringWithNumber(kTextAgentCaption, agentPipe + 1);
  return std::u16string(ResourceString(kTextCaption));
}

void CFrameWindow::KeepOnlyCloseInSystemMenu() {
  HMENU system = GetSystemMenu(hwnd, false);
  if (!system) return;
  for (WPARAM command : {SC_SIZE, SC_MOVE, SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE, SC_TASKLIST})
    DeleteMenu(system, static_cast<UINT>(command), MF_BYCOMMAND);
  // The separator that stood before Close.
  if (GetMenuItemCount(system) > 1) DeleteMenu(system, 0, MF_BYPOSITION);
}

bool CFrameWindow::PreCreateWindow(CREATESTRUCTW& create) {
  const SettingRect stored = ReadSettingRect(u"Desktop", u"Position");
  RECT place{stored.left, stored.top, stored.right, stored.bottom};
  if (place.right <= place.left || place.bottom <= place.top)
    place = DefaultFrameRect(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  create.x = place.left;
  create.y = place.top;
  create.cx = place.right - place.left;
  create.cy = place.bottom - place.top;
  // The class of its own, with the frame's icon.
  static const char16_t kClassName[] = u"BMain";
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  if (!GetClassInfoExW(create.hInstance, kClassName, &wc)) {
    wc = WNDCLASSEXW{};
    wc.cbSize = sizeof wc;
    wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    wc.lpfnWndProc = &FrameworkWindowProc;
    wc.hInstance = create.hInstance;
    wc.hIcon = LoadIconW(create.hInstance, MAKEINTRESOURCEW(kFrameIcon));
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW));
    wc.lpszClassName = kClassName;
    RegisterClassExW(&wc);
  }
  create.lpszClass = kClassName;
  return CMDIFrameWnd::PreCreateWindow(create);
}

namespace {
FrameMenuRouter frameMenuRouter;
}  // namespace

void SetFrameMenuRouter(const FrameMenuRouter& router) { frameMenuRouter = router; }

LRESULT CFrameWindow::OnInitMenu(WPARAM wParam, LPARAM) {
  if (frameMenuRouter.initMenu) frameMenuRouter.initMenu(reinterpret_cast<HMENU>(wParam));
  return Default();
}

LRESULT CFrameWindow::OnProgramMenuSelect(WPARAM wParam, LPARAM lParam) {
  const LRESULT result = OnMenuSelect(wParam, lParam);
  if (frameMenuRouter.menuSelect)
    frameMenuRouter.menuSelect(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HMENU>(lParam));
  return result;
}

LRESULT CFrameWindow::OnProgramMenuChar(WPARAM wParam, LPARAM) {
  if (frameMenuRouter.menuChar && frameMenuRouter.menuChar(static_cast<char16_t>(LOWORD(wParam))))
    return static_cast<LRESULT>(1) << 16;  // close the menu
  return Default();
}

bool CFrameWindow::OnCmdMsg(UINT id, int code, HandlerCall& call) {
  if ((call.update || call.probe) && frameMenuRouter.commandState) {
    if (const int state = frameMenuRouter.commandState(id); state >= 0) {
      if (call.update) call.update->Enable(state == 1);
      return true;
    }
  }
  return CMDIFrameWnd::OnCmdMsg(id, code, call);
}

// A command goes to the frame it is meant for: routed here when the main
// frame is active, else sent to that other frame. A menu or accelerator
// command reaches the programs' menus before the frame's own handlers.
bool CFrameWindow::OnCommand(WPARAM wParam, LPARAM lParam) {
  CFrameWnd* target = GetActiveFrameWindow();
  HWND active = GetActiveWindow();
  if (active && active != hwnd && target && target != this && !(target->GetStyle() & WS_CHILD)) {
    vorn::SendMessageW(target->hwnd, WM_COMMAND, wParam, lParam);
    return true;
  }
  if (lParam == 0 && HIWORD(wParam) <= 1 && frameMenuRouter.command && frameMenuRouter.command(LOWORD(wParam)))
    return true;
  return CMDIFrameWnd::OnCommand(wParam, lParam);
}

LRESULT CFrameWindow::OnReleaseHold(WPARAM, LPARAM) {
  if (CTheApp* app = TheApp(); app && app->typeAhead) app->typeAhead->hold = 0;
  return 0;
}

LRESULT CFrameWindow::OnRunOnKey(WPARAM wParam, LPARAM lParam) {
  RunQueuedOnKey(static_cast<int>(wParam), static_cast<int32_t>(lParam));
  return 0;
}

LRESULT CFrameWindow::OnRestoreKeyState(WPARAM, LPARAM lParam) {
  RestoreKeyState(lParam);
  return 0;
}

// The texts of 4029 and 5054 travel with the message and are taken back here.
LRESULT CFrameWindow::OnRunCommandLine(WPARAM, LPARAM lParam) {
  std::unique_ptr<std::u16string> text(reinterpret_cast<std::u16string*>(lParam));
  if (!text) return 0;
  CTheApp* app = TheApp();
  if (!app) return 0;
  if (!RunningAsRuntime()) {
    app->ExecuteCommandLine(*text);
    return 0;
  }
  // The runtime's start command: the launcher hears that the application
  // runs; when the command is over, however it ended, an application that
  // left nothing open ends.
  if (!app->web)
    if (IArchiveFiles* archive = RegisteredArchiveFiles()) archive->NotifyLauncher();
  struct AfterStart {
    ~AfterStart() { TheShell().Update(); }
  } after;
  try {
    app->ExecuteCommandLine(*text);
  } catch (const CEndPromptException& e) {
    // The start-up program ended by an error: the run failed.
    if (e.code != kPromptCancelled) app->failed = true;
    throw;
  }
  return 0;
}

// The runtime's application has nothing left open. A form that opened
// since the message was posted keeps it running, unless the application
// is told to end whatever is open (wParam kEndWhateverIsOpen).
LRESULT CFrameWindow::OnEndApplication(WPARAM wParam, LPARAM) {
  if (!RunningAsRuntime() || (wParam != kEndWhateverIsOpen && !RuntimeApplicationIsIdle())) return 0;
  CloseMdiChildren(this, true, true, false);
  ShutdownIdeWindows();
  return 0;
}

LRESULT CFrameWindow::OnOpenStartupFile(WPARAM, LPARAM lParam) {
  std::unique_ptr<std::u16string> text(reinterpret_cast<std::u16string*>(lParam));
  // The runtime opens no file named to it this way.
  if (text && !RunningAsRuntime()) OpenFileMessage(hwnd, *text);
  return 0;
}

// 4905-4909: a text for a window, in a global atom: an embedded source
// editor's text (4905), a name to check (4906), an expression to evaluate
// (4907-4909). Only the process posts them; the text is read with its
// length checked against the 260-character buffer.
bool CFrameWindow::OnWindowText(HandlerCall& call) {
  call.result = 0;
  char16_t buffer[kMaxAtomText * 2];
  const UINT n = GlobalGetAtomNameW(static_cast<ATOM>(call.lParam), buffer, kMaxAtomText * 2);
  if (n == 0 || n >= kMaxAtomText) {
    WriteMessageLine(u"Message " + Utf8ToUtf16(std::to_string(call.message)) +
                     u": its atom is missing or its text is longer than 259 characters; nothing was done");
    return true;
  }
  // The services these texts are for come with the source editor and the forms.
  RaiseNotAvailable(call.message == 4905 ? u"embedded source editor"
                    : call.message == 4906 ? u"window name check"
                                           : u"window expression");
}

// The frame's place, whether it is maximized and whether its status bar
// shows are kept for the next start; the place only while the frame is
// neither maximized nor minimized, so that a restore comes back there.
void CFrameWindow::StorePlacement() {
  const bool maximized = IsZoomed(hwnd);
  if (!maximized && !IsIconic(hwnd)) {
    RECT place{};
    GetWindowRect(&place);
    SetDesktopPosition(SettingRect{place.left, place.top, place.right, place.bottom});
  }
  SetDesktopMaximized(maximized);
  SetDesktopStatusBar(statusBar.hwnd && statusBar.IsVisible());
}

LRESULT CFrameWindow::OnCloseFrame(WPARAM, LPARAM) {
  StorePlacement();
  EnvironmentEnding() = true;
  if (CloseMdiChildren(this, false, false, false)) ShutdownIdeWindows();
  EnvironmentEnding() = false;  // a window refused: the environment goes on
  return 0;
}

LRESULT CFrameWindow::OnQueryEndSession(WPARAM, LPARAM) { return CloseMdiChildren(this, false, false, false); }

LRESULT CFrameWindow::OnEndSession(WPARAM wParam, LPARAM) {
  if (wParam) ShutdownIdeWindows();
  return 0;
}

// Each dropped file opens by its name; the drop is ended before any of
// them runs. A file that is not there is error 2 with its name, and
// nothing is recorded for it.
LRESULT CFrameWindow::OnDropFiles(WPARAM wParam, LPARAM) {
  HDROP drop = reinterpret_cast<HDROP>(wParam);
  vorn::SetActiveWindow(hwnd);
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  std::vector<std::u16string> names;
  for (UINT i = 0; i < count; ++i) {
    char16_t name[kMaxDroppedName + 1];
    const UINT n = DragQueryFileW(drop, i, name, kMaxDroppedName + 1);
    if (n == 0 || n > kMaxDroppedName) {
      DragFinish(drop);
      RaiseError(kErrorDropUnreadable);
    }
    names.emplace_back(name, n);
  }
  DragFinish(drop);
  for (const std::u16string& name : names) {
    if (!IsDatabaseTableName(name) && !FileExists(name)) RaiseErrorArg(kErrorFileAccess, name);
    OpenFileByName(hwnd, name);
  }
  return 0;
}

// A menu or a dialog runs its own loop: the keys that wait in the type-ahead
// queue go to it one at a time.
LRESULT CFrameWindow::OnEnterIdle(WPARAM wParam, LPARAM lParam) {
  const LRESULT result = Default();
  CTheApp* app = TheApp();
  if (!app || !app->typeAhead || app->typeAhead->Count() == 0) return result;
  if (wParam == MSGF_DIALOGBOX && (GetAsyncKeyState(VK_F1) & 0x8000) && !(GetAsyncKeyState(VK_CONTROL) & 0x8000) &&
      !(GetAsyncKeyState(VK_SHIFT) & 0x8000) && !(GetAsyncKeyState(VK_MENU) & 0x8000)) {
    vorn::SendMessageW(reinterpret_cast<HWND>(lParam), WM_COMMAND, 9, 0);
    return result;
  }
  app->typeAhead->FeedQueuedKey(wParam == MSGF_MENU ? GetCapture() : vorn::GetFocus());
  return result;
}

// A double click on a maximized child's icon in the menu bar closes the child.
LRESULT CFrameWindow::OnNcLButtonDblClk(WPARAM wParam, LPARAM lParam) {
  bool maximized = false;
  CMDIChildWnd* child = MDIGetActive(&maximized);
  if (wParam == HTMENU && child && maximized) {
    RECT frame{};
    GetWindowRect(&frame);
    const int x = static_cast<int16_t>(LOWORD(lParam)), y = static_cast<int16_t>(HIWORD(lParam));
    const int left = frame.left + GetSystemMetrics(SM_CXFRAME);
    const int top = frame.top + GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME) - GetSystemMetrics(SM_CYBORDER);
    if (x >= left && x < left + GetSystemMetrics(SM_CXSIZE) && y >= top && y < top + GetSystemMetrics(SM_CYMENU)) {
      vorn::PostMessageW(child->hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
      return 0;
    }
  }
  return Default();
}

bool CFrameWindow::OnCreateClient(CREATESTRUCTW* create, CCreateContext* context) {
  if (!CMDIFrameWnd::OnCreateClient(create, context)) return false;
  if (!statusBar.Create(this)) return false;
  EnableDocking(CBRS_ALIGN_ANY);
  frameStatusBar.frame = this;
  RegisterStatusBarServices(&frameStatusBar);
  frameWindowServices.frame = this;
  RegisterFrameWindowServices(&frameWindowServices);
  if (TheFrameWiring().createOutputWindow) outputWindow.reset(TheFrameWiring().createOutputWindow(this));
  return true;
}

// The bars of a child whose document came after its activation, before
// the panes ask their update handlers.
LRESULT CFrameWindow::OnFrameIdleUpdate(WPARAM wParam, LPARAM lParam) {
  FollowActiveChildTemplate(this);
  return CMDIFrameWnd::OnIdleUpdateCmdUI(wParam, lParam);
}

LRESULT CFrameWindow::OnFrameDestroy(WPARAM wParam, LPARAM lParam) {
  if (TheFrameWiring().releaseOutputWindow) TheFrameWiring().releaseOutputWindow(outputWindow.release());
  if (frameStatusBar.frame == this) {
    RegisterStatusBarServices(nullptr);
    frameStatusBar.frame = nullptr;
  }
  if (frameWindowServices.frame == this) {
    RegisterFrameWindowServices(nullptr);
    frameWindowServices.frame = nullptr;
  }
  const LRESULT result = OnDestroy(wParam, lParam);
  PostQuitMessage(0);
  return result;
}

LRESULT CFrameWindow::OnRunDeferredTasks(WPARAM, LPARAM) {
  GetNotifier().RunAll();
  return 0;
}

// A request of the web link's thread, run here on the UI thread; the
// sender waits on the semaphore, which is released on every way out.
LRESULT CFrameWindow::OnWebRequest(WPARAM wParam, LPARAM lParam) {
  struct ReleaseOnce {
    HANDLE semaphore;
    ~ReleaseOnce() {
      if (semaphore) ReleaseSemaphore(semaphore, 1, nullptr);
    }
  } release{reinterpret_cast<HANDLE>(wParam)};
  const auto* request = reinterpret_cast<const std::u16string*>(lParam);
  if (!request) return 0;
  WebRequestOperation operation = RegisteredWebRequestOperation();
  if (!operation) RaiseNotAvailable(u"web request");
  operation(*request);
  return 0;
}

// The refresh timer runs while the application is active.
LRESULT CFrameWindow::OnActivateApp(WPARAM wParam, LPARAM lParam) {
  if (GetSetState().refresh != 0) {
    if (wParam)
      StartFrameTimer();
    else
      KillFrameTimer();
  }
  (void)lParam;
  return Default();
}

LRESULT CFrameWindow::OnTimer(WPARAM wParam, LPARAM) {
  if (wParam != kRefreshTimerId) return Default();
  RefreshTimer().elapsed += RefreshTimer().step;
  return 0;
}

// The MDI children hear of colour and palette changes as the frame does.
LRESULT CFrameWindow::SendToChildren(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT any = 0;
  if (!mdiClient) return 0;
  std::vector<HWND> children;
  for (HWND child = GetWindow(mdiClient, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) children.push_back(child);
  for (HWND child : children)
    if (IsWindow(child) && vorn::SendMessageW(child, message, wParam, lParam)) any = 1;
  return any;
}

// The host's settings changed: the printers, drivers and ports the output
// devices know are read again (a printer added or the default changed).
LRESULT CFrameWindow::OnWinIniChange(WPARAM, LPARAM) {
  if (TheFrameWiring().printerSettingsChanged) TheFrameWiring().printerSettingsChanged();
  return Default();
}

LRESULT CFrameWindow::OnSysColorChange(WPARAM wParam, LPARAM lParam) {
  SendToChildren(kMsgSysColorChange, wParam, lParam);
  return Default();
}

// Another window's palette change reaches the children with that window.
LRESULT CFrameWindow::OnPaletteChanged(WPARAM wParam, LPARAM lParam) {
  if (reinterpret_cast<HWND>(wParam) != hwnd) SendToChildren(kMsgPaletteChanged, wParam, lParam);
  return 0;
}

LRESULT CFrameWindow::OnQueryNewPalette(WPARAM wParam, LPARAM lParam) {
  return SendToChildren(kMsgQueryNewPalette, wParam, lParam);
}

// A web-server agent's frame is never restored.
LRESULT CFrameWindow::OnSysCommand(WPARAM wParam, LPARAM) {
  CTheApp* app = TheApp();
  if ((wParam & 0xFFF0) == SC_RESTORE && app && app->switches.webAgent >= 0) return 0;
  return Default();
}

void CFrameWindow::OnSetDialog() {
  if (CTheApp* app = TheApp()) app->RunCommand(u"SET");
}

// The database administration dialog comes with the designer dialogs.
void CFrameWindow::OnDatabaseAdministration() {
  auto run = TheFrameWiring().showDbAdminDialog;
  if (!run) RaiseNotAvailable(u"database administration dialog");
  run(hwnd);
}

// Command 2025: a file of any kind chosen in the open dialog runs.
void CFrameWindow::OnOpenFile() {
  CFileTypeList kinds;
  kinds.Add(kFileKindAllFiles);
  const std::u16string name = ChooseFileOfKinds(hwnd, std::u16string(ResourceString(kTextOpenFileTitle)), kinds, false);
  if (!name.empty()) RunFileAction(hwnd, FileKindOfName(name), kActionRun, name);
}

// Command 2015: a file of the kind of the active window's template, chosen
// in the language's file dialog, opened as its action choice says (preset
// to the template's default): run, or open for design (as text where the
// kind designs in the source editor).
void CFrameWindow::OnNewOfActiveKind() {
  UINT templateId = 1100;
  if (CMDIChildWnd* child = MDIGetActive())
    if (CDocument* document = child->GetActiveDocument(); document && document->GetDocTemplate())
      templateId = document->GetDocTemplate()->resourceId;
  NewOfTemplate row{templateId, 1, false, true};
  for (const NewOfTemplate& entry : kNewOfTemplate)
    if (entry.templateId == templateId) row = entry;
  // The kind as the dialog's one type; while SET DESIGN is on the dialog
  // offers its two actions, preset to the template's default.
  FileDialogRequest request;
  request.title = ResourceString(kTextOpenFileTitle);
  request.fileTypes = FileKindFilterEntry(row.kind) + u"|" + FileKindPattern(row.kind);
  if (row.database) request.options |= kDialogOffersDatabases;
  int choice = row.run ? kChoiceFirstAction : kChoiceSecondAction;
  FileDialogAnswer answer;
  const bool offersActions = GetSetState().switches[kSetDesign] != 0;
  if (!RunLanguageFileDialog(request, answer, hwnd, offersActions ? &choice : nullptr) || answer.names.empty()) return;
  const std::u16string name = answer.NameAt(0);
  constexpr FileKind kDbfTable = 30;
  const FileKind kind = answer.databaseAlias.empty() ? FileKindOfName(name) : kDbfTable;
  int action = kActionRun;
  if (choice != kChoiceFirstAction)
    action = FileKindDesignVerbId(kind) == static_cast<int>(kTextOpenInSourceEditor) ? kActionText : kActionDesign;
  RunFileAction(hwnd, kind, action, name);
}

void CFrameWindow::OnHelp(UINT id) {
  CTheApp* app = TheApp();
  if (!app || app->helpFileInUse.empty()) return;
  for (const HelpRequestOfCommand& request : kHelpCommands)
    if (request.id == id) WinHelpW(hwnd, app->helpFileInUse.c_str(), request.command, request.item);
}

void CFrameWindow::OnUpdateHelp(CommandUpdate* update) {
  CTheApp* app = TheApp();
  update->Enable(app && !app->helpFileInUse.empty());
}

void CFrameWindow::OnToggleSpeedBar() { SetSpeedBarState(!SpeedBarState()); }

void CFrameWindow::OnUpdateSpeedBar(CommandUpdate* update) { update->SetCheck(SpeedBarState() ? 1 : 0); }

void CFrameWindow::OnToggleAlignBar() { ToggleControlBar(FindToolBarInTemplates(1)); }
void CFrameWindow::OnUpdateAlignBar(CommandUpdate* update) { update->SetCheck(TemplateBarShows(1) ? 1 : 0); }
void CFrameWindow::OnToggleFormatBar() { ToggleFormatBar(); }
void CFrameWindow::OnUpdateFormatBar(CommandUpdate* update) { update->SetCheck(TemplateBarShows(2) ? 1 : 0); }

// Command 2318: the knowledge base's start page in the program folder.
void CFrameWindow::OnShowNavigator() {
  if (TheFrameWiring().showNavigator) TheFrameWiring().showNavigator();
}
void CFrameWindow::OnShowCommandWindow() { OpenCommandWindow(); }

void CFrameWindow::OnAbout() {
  if (TheFrameWiring().showAboutBox) TheFrameWiring().showAboutBox(this);
}

void CFrameWindow::OnKnowledgeBase() {
  CTheApp* app = TheApp();
  if (!app) return;
  std::u16string folder = app->exeName;
  folder.resize(folder.find_last_of(u"\\/") == std::u16string::npos ? 0 : folder.find_last_of(u"\\/") + 1);
  const std::u16string page = folder + u"Knowledgebase\\kbmenu.htm";
  const HINSTANCE result = ShellExecuteW(hwnd, u"open", page.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
  if (reinterpret_cast<intptr_t>(result) <= 32)
    app->MessageBox(std::u16string(ResourceString(kTextCannotFind)) + u" " + page, u"VORN", MB_OK | MB_ICONEXCLAMATION);
}

void CFrameWindow::OnCloseActiveChild() {
  if (CMDIChildWnd* child = MDIGetActive()) vorn::SendMessageW(child->hwnd, WM_CLOSE, 0, 0);
}

void CFrameWindow::OnCloseAll() { CloseMdiChildren(this, false, true, false); }

// Exit ends the frame as its close box does: a child that refuses to close
// (unsaved changes the user keeps) keeps the frame open.
void CFrameWindow::OnAppExit() { vorn::PostMessageW(hwnd, WM_CLOSE, 0, 0); }

// The standard tool bar's first button drops down the bar's first menu
// (File, or the first sub-menu it opens with) under itself; a maximized
// child's system menu in front of it is passed over.
void CFrameWindow::OnDropFirstMenu() {
  HMENU bar = vorn::GetMenu(hwnd);
  if (!bar) return;
  bool maximized = false;
  CMDIChildWnd* child = MDIGetActive(&maximized);
  int first = 0;
  if (child && maximized && GetSubMenu(bar, 0) == GetSystemMenu(child->hwnd, 0)) first = 1;
  HMENU menu = GetSubMenu(bar, first);
  if (!menu) return;
  if (HMENU opening = GetSubMenu(menu, 0)) menu = opening;
  POINT at{0, 0};
  CSystemToolBar* standard = StandardToolBar();
  if (standard && standard->hwnd && standard->IsWindowVisible()) {
    RECT button{};
    standard->SendMessage(TB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&button));
    at = {button.left, button.bottom};
    ClientToScreen(standard->hwnd, &at);
  } else {
    RECT frame{};
    GetWindowRect(&frame);
    at = {frame.left, frame.top};
  }
  TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, 0, hwnd, nullptr);
}

// With no document in front, File > Print prints the output window's text.
void CFrameWindow::OnPrintOutputWindow() {
  if (outputWindow && TheFrameWiring().printOutputWindow) TheFrameWiring().printOutputWindow(outputWindow.get());
}

void CFrameWindow::OnUpdatePrintOutputWindow(CommandUpdate* update) {
  update->Enable(outputWindow != nullptr && TheFrameWiring().printOutputWindow != nullptr);
}

void CFrameWindow::OnNewFile(UINT id) { RunFileAction(hwnd, NewFileKind(id), kActionNew, u""); }

void CFrameWindow::OnUpdateNewFile(CommandUpdate* update) { update->Enable(GetSetState().switches[kSetDesign] != 0); }

// The Orbesk tool (2035, with an empty argument) and the web wizards
// (2036), their files found through the source aliases; the name goes into
// the command only as the safe quoting helper makes it.
void CFrameWindow::OnRunTool(UINT id) {
  const char16_t* name = id == 2035 ? u":Orbesk:Orbesk.wfm" : u":WebWizards:WebWizard.prg";
  std::u16string path;
  if (!ResolveSourceAlias(name, path)) path = name;
  const std::optional<std::u16string> quoted = QuoteQelWord(path);
  CTheApp* app = TheApp();
  if (!quoted || !app) return;
  app->RunCommand(u"do (" + *quoted + (id == 2035 ? u") with ''" : u")"));
  WorkAreas().ReactivateWorkAreaSet();
}

void CFrameWindow::OnRecentFile(UINT id) {
  const UINT first = id >= kFirstRecentProject ? kFirstRecentProject : kFirstRecentFile;
  const auto& items = RecentListOf(first).Items();
  const size_t n = id - first;
  if (n >= items.size()) return;
  const CRecentItem item = items[n];
  // The entry chosen goes to the front of its list.
  RecentListOf(first).Add(item.path, item.action);
  RunFileAction(hwnd, FileKindOfName(item.path), item.action, item.path);
}

// The list's entries as the items first to first+8, "&1 path" on; an empty
// list one grey item.
void CFrameWindow::OnUpdateRecentFiles(CommandUpdate* update) {
  if (!update->menu) return;
  const UINT first = update->id;
  for (UINT id = first + 1; id <= first + kRecentItems; ++id)
    if (!DeleteMenu(update->menu, id, MF_BYCOMMAND)) break;
  const auto& items = RecentListOf(first).Items();
  if (items.empty()) {
    const std::u16string none(ResourceString(kTextNoRecentFiles));
    ModifyMenuW(update->menu, first, MF_BYCOMMAND | MF_STRING, first, none.c_str());
    update->Enable(false);
    return;
  }
  const size_t shown = items.size() < kRecentItems + 1 ? items.size() : kRecentItems + 1;
  for (size_t i = 0; i < shown; ++i) {
    std::string host;
    const std::u16string path =
        WindowsToHostPath(items[i].path, host) == 0 ? Utf8ToUtf16(host) : items[i].path;
    const std::u16string text = u"&" + Utf8ToUtf16(std::to_string(i + 1)) + u" " + path;
    const UINT id = first + static_cast<UINT>(i);
    if (i == 0)
      ModifyMenuW(update->menu, first, MF_BYCOMMAND | MF_STRING, id, text.c_str());
    else
      InsertMenuW(update->menu, update->index + static_cast<UINT>(i), MF_BYPOSITION | MF_STRING, id, text.c_str());
  }
  update->Enable(true);
}

CFrameWnd* GetActiveFrameWindow() {
  CWinApp* app = CurrentWinApp();
  CWnd* main = app ? app->mainWindow : nullptr;
  CWnd* window = CWnd::FromHandlePermanent(GetActiveWindow());
  if (!window) return nullptr;
  if (window == main || (window->GetExStyle() & WS_EX_TOOLWINDOW)) {
    if (main && main->IsKindOf(VORN_RUNTIME_CLASS(CMDIFrameWnd)))
      if (CMDIChildWnd* child = static_cast<CMDIFrameWnd*>(main)->MDIGetActive()) return child;
    return main && main->IsFrameWnd() ? static_cast<CFrameWnd*>(main) : nullptr;
  }
  if (window->IsFrameWnd()) return static_cast<CFrameWnd*>(window);
  CWnd* frame = window->GetParentFrame();
  return frame && frame->IsFrameWnd() ? static_cast<CFrameWnd*>(frame) : nullptr;
}

namespace {

constexpr UINT kCommandWindowTemplate = 1102, kNavigatorTemplate = 1104;

// The command window and the navigator, which some closings leave open.
bool IsToolWindow(HWND child) {
  CWnd* window = CWnd::FromHandlePermanent(child);
  if (!window || !window->IsFrameWnd()) return false;
  CDocument* document = static_cast<CFrameWnd*>(window)->GetActiveDocument();
  const CDocTemplate* docTemplate = document ? document->GetDocTemplate() : nullptr;
  return docTemplate && (docTemplate->resourceId == kCommandWindowTemplate || docTemplate->resourceId == kNavigatorTemplate);
}

}  // namespace

bool IsFrameToolWindow(HWND child) {
  if (IsToolWindow(child)) return true;
  CWinApp* app = CurrentWinApp();
  auto* frame = app ? dynamic_cast<CFrameWindow*>(app->mainWindow) : nullptr;
  HWND output = frame && frame->outputWindow && TheFrameWiring().outputWindowHandle
                    ? TheFrameWiring().outputWindowHandle(frame->outputWindow.get())
                    : nullptr;
  return output && (output == child || IsChild(child, output));
}

bool CloseMdiChildren(CMDIFrameWnd* frame, bool skipQuery, bool force, bool keepToolWindows) {
  (void)force;
  if (!frame || !frame->mdiClient) return true;
  std::vector<HWND> children;
  for (HWND child = GetWindow(frame->mdiClient, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (keepToolWindows && IsToolWindow(child)) continue;
    if (!skipQuery && !vorn::SendMessageW(child, WM_QUERYENDSESSION, 0, 0)) return false;
    children.push_back(child);
  }
  for (HWND child : children)
    if (IsWindow(child)) {
      try {
        vorn::SendMessageW(child, WM_CLOSE, 1, 0);
      } catch (const CException&) {
        // One child's failure does not keep the others open.
        WriteMessageLine(u"A window could not be closed; the others close");
      }
    }
  return true;
}

void CloseActiveWindowOrQuit() {
  if (CFrameWnd* active = GetActiveFrameWindow(); active && active->GetStyle() & WS_CHILD) {
    vorn::SendMessageW(active->hwnd, WM_CLOSE, 0, 0);
    return;
  }
  ShutdownIdeWindows();
}

bool& EnvironmentEnding() {
  static bool ending = false;
  return ending;
}

void ShutdownIdeWindows() {
  EnvironmentEnding() = true;
  CWinApp* app = CurrentWinApp();
  CWnd* main = app ? app->mainWindow : nullptr;
  if (main && main->IsKindOf(VORN_RUNTIME_CLASS(CMDIFrameWnd)))
    CloseMdiChildren(static_cast<CMDIFrameWnd*>(main), false, false, false);
  // Where the frame's own bars are comes back at the next start.
  SaveTemplateBarPlacements(DefaultBarTemplate());
  SaveRecentLists();
  if (TheFrameWiring().saveAtShutdown) TheFrameWiring().saveAtShutdown();
  if (EngineRunning()) {
    LowFileCloseAll();
    ClosePrinterDevicesAtEnd();
    WorkAreas().CloseAllWorkAreas();
  }
  if (main && main->hwnd) throw CEndApplicationException(0);
  // The runtime's launcher hears of the end before the process goes.
  CloseRegisteredArchive();
  std::fflush(nullptr);
  _exit(1);
}

}  // namespace vorn
