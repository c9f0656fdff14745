/*
 * Runs the debugger's main window: it opens and arranges the source windows, routes menu commands
 * to the debug session, the source view or the tool windows, and keeps the title and status bar in
 * step. Most methods find their target through the session's state.shownModule, not through the
 * active window: FrameShowing turns that name into a frame and a page. Code that switches pages
 * must therefore update shownModule too. Stops are shown from state.stopModule and
 * state.currentLine. OnClose saves the placements before it takes the windows down.
 */
#include "debugger/dialogs/debugger_dialogs.h"
#include "debugger/main_frame.h"

#include "debugger/debugger_app.h"
#include "debugger/debugger_settings.h"
#include "debugger/module_doc.h"
#include "debugger/module_frame.h"
#include "debugger/single_instance.h"
#include "debugger/test_hook.h"
#include "debugger/ui_utils.h"
#include "debugger/views/module_view.h"
#include "host/framework/command_target.h"
#include "host/framework/win_app.h"
#include "host/os/drag_drop.h"
#include "host/os/gdi.h"
#include "host/os/icons.h"
#include "host/os/system_info.h"
#include "host/os/text.h"
#include "host/os/input.h"
#include "host/os/menus.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"

namespace vorn::debugger {

namespace {

constexpr UINT kStringTitle = 2001, kStringStopCaption = 36410;
constexpr UINT kMainIcon = 2001;
// The run and step commands.
constexpr UINT kDebugRun = 8051, kDebugStopProgram = 8052, kDebugRunToCursor = 8053, kDebugStepOver = 8056,
               kDebugStepInto = 8057, kDebugStepOut = 8058;
// The breakpoint commands.
constexpr UINT kClearAllBreakpoints = 8104, kToggleBreakpoint = 8105, kBreakAtNextLine = 8107,
               kBreakpointsDialog = 8141;
// The source window's go-to-line dialog.
constexpr UINT kGoToLine = 8021, kFindText = 8023, kCustomizeToolWindows = 8147, kHelpTopic = 2301;
constexpr UINT kSourceContextMenu = 2022, kClosePage = 8006, kOpenFileAtCursor = 8007, kStringOpenFileTitle = 33224,
               kEditCopy = 57634, kFindNextText = 8024, kStringSearchCaption = 36412;
// The status bar's line and column pane, and its format.
constexpr UINT kLinePane = 30009, kLineColumnFormat = 30025;
// The size of a source window, in pixels, while no position is stored in the settings.
constexpr int kDefaultSourceWidth = 400, kDefaultSourceHeight = 200;

// Integer parts of the screen, truncated toward zero.
int Part(int whole, int tenths) { return whole * tenths / 10; }

std::u16string FileTitle(const std::u16string& path) {
  const size_t cut = path.find_last_of(u"\\/:");
  return cut == std::u16string::npos ? path : path.substr(cut + 1);
}

}  // namespace

// Ranges include both ends: the run and step entries cover 8051 to 8053 and 8056 to 8058, so 8054
// and 8055 are not claimed here. Some ranges hold a single id because their handler is shared and
// needs to be told which command came. A new command usually needs both a command entry and an
// update entry.
const MessageMapEntry CMainFrame::messageEntries[] = {
    VORN_MESSAGE(kMsgDebuggeeNotice, CMainFrame::OnDebuggeeMessage),
    VORN_MESSAGE(WM_CLOSE, CMainFrame::OnCloseMessage),
    VORN_MESSAGE(WM_DROPFILES, CMainFrame::OnDropFiles),
    VORN_MESSAGE(WM_CONTEXTMENU, CMainFrame::OnContextMenu),
    VORN_MESSAGE(WM_TIMER, CMainFrame::OnTimer),
    VORN_MESSAGE(kMsgBringToFront, CMainFrame::OnBringToFront),
    VORN_COMMAND(8005, CMainFrame::OnExit),
    VORN_COMMAND_RANGE(kDebugRun, kDebugRunToCursor, CMainFrame::OnDebugCommand),
    VORN_COMMAND_RANGE(kDebugStepOver, kDebugStepOut, CMainFrame::OnDebugCommand),
    VORN_COMMAND_RANGE(kClearAllBreakpoints, kToggleBreakpoint, CMainFrame::OnBreakpointCommand),
    VORN_COMMAND_RANGE(kBreakAtNextLine, kBreakAtNextLine, CMainFrame::OnBreakpointCommand),
    VORN_COMMAND(kBreakpointsDialog, CMainFrame::OnBreakpointsDialog),
    VORN_COMMAND(kGoToLine, CMainFrame::OnGoToLine),
    VORN_COMMAND(kClosePage, CMainFrame::OnClosePage),
    VORN_COMMAND(kEditCopy, CMainFrame::OnCopy),
    VORN_COMMAND(kFindNextText, CMainFrame::OnFindNextText),
    VORN_UPDATE(kEditCopy, CMainFrame::OnUpdateCopy),
    VORN_COMMAND(kOpenFileAtCursor, CMainFrame::OnOpenFileAtCursor),
    VORN_UPDATE(kGoToLine, CMainFrame::OnUpdateGoToLine),
    VORN_UPDATE(kLinePane, CMainFrame::OnUpdateLinePane),
    VORN_COMMAND(kFindText, CMainFrame::OnFindText),
    VORN_COMMAND(kHelpTopic, CMainFrame::OnHelpTopic),
    VORN_COMMAND(kCustomizeToolWindows, CMainFrame::OnCustomizeToolWindows),
    VORN_UPDATE(kFindText, CMainFrame::OnUpdateGoToLine),
    VORN_UPDATE_RANGE(kClearAllBreakpoints, kToggleBreakpoint, CMainFrame::OnUpdateBreakpointCommand),
    VORN_UPDATE_RANGE(kBreakAtNextLine, kBreakAtNextLine, CMainFrame::OnUpdateBreakpointCommand),
    VORN_UPDATE_RANGE(kDebugRun, kDebugRunToCursor, CMainFrame::OnUpdateDebugCommand),
    VORN_UPDATE_RANGE(kDebugStepOver, kDebugStepOut, CMainFrame::OnUpdateDebugCommand),
    VORN_COMMAND_RANGE(kCmdEditValue, kCmdEditValue, CMainFrame::OnBarCommand),
    VORN_COMMAND_RANGE(kCmdAddWatch, kCmdDeleteAllWatches, CMainFrame::OnBarCommand),
    VORN_COMMAND_RANGE(kCmdShowWatch, kCmdShowTrace, CMainFrame::OnBarCommand),
    VORN_COMMAND_RANGE(kCmdGoToFrame, kCmdWatchAtCursor, CMainFrame::OnBarCommand),
    VORN_COMMAND_RANGE(kCmdVariableToWatch, kCmdVariableToWatch, CMainFrame::OnBarCommand),
    VORN_UPDATE_RANGE(kCmdEditValue, kCmdEditValue, CMainFrame::OnUpdateBarCommand),
    VORN_UPDATE_RANGE(kCmdAddWatch, kCmdDeleteAllWatches, CMainFrame::OnUpdateBarCommand),
    VORN_UPDATE_RANGE(kCmdShowWatch, kCmdShowTrace, CMainFrame::OnUpdateBarCommand),
    VORN_UPDATE_RANGE(kCmdGoToFrame, kCmdWatchAtCursor, CMainFrame::OnUpdateBarCommand),
    VORN_UPDATE_RANGE(kCmdVariableToWatch, kCmdVariableToWatch, CMainFrame::OnUpdateBarCommand),
};
// A message without an entry above is looked up in the map of CMDIFrameWnd.
const MessageMap CMainFrame::messageMap{"CMainFrame", &CMDIFrameWnd::messageMap, CMainFrame::messageEntries};

bool CMainFrame::PreCreateWindow(CREATESTRUCTW& create) {
  const SettingRect stored = GetDesktopPosition();
  RECT place{stored.left, stored.top, stored.right, stored.bottom};
  // Without a stored place the window takes 7/10 of the screen's width and 6/10 of its height,
  // centred. On 1920 x 1080 that is 1344 x 648 at 288, 216.
  if (!IsSetRect(stored)) {
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
    const int width = Part(screenWidth, 7), height = Part(screenHeight, 6);
    const int left = (screenWidth - width) / 2, top = (screenHeight - height) / 2;
    place = {left, top, left + width, top + height};
  }
  create.x = place.left;
  create.y = place.top;
  create.cx = place.right - place.left;
  create.cy = place.bottom - place.top;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  // The class is registered only when it is not already there with the framework's window
  // procedure. The structure is cleared again because the query may have filled it with another
  // class's values.
  if (!GetClassInfoExW(create.hInstance, kMainFrameClass, &wc) || wc.lpfnWndProc != &FrameworkWindowProc) {
    wc = WNDCLASSEXW{};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = &FrameworkWindowProc;
    wc.hInstance = create.hInstance;
    wc.hIcon = LoadIconW(CurrentResourceHandle(), MAKEINTRESOURCEW(kMainIcon));
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW));
    wc.lpszClassName = kMainFrameClass;
    RegisterClassExW(&wc);
  }
  if (CDebuggerApp* app = TheDebuggerApp()) app->frameClassRegistered = true;
  create.lpszClass = kMainFrameClass;
  return CMDIFrameWnd::PreCreateWindow(create);
}

void CMainFrame::OnClosePage() {
  // The active source window's page goes; the page then selected is the
  // shown module (none when the window had no other page and closed).
  CDebuggerApp* app = TheDebuggerApp();
  auto* frame = dynamic_cast<CDebuggerModuleFrame*>(MDIGetActive());
  if (!app || !app->session || !frame) return;
  // The last page is not removed on its own: the whole window closes through its WM_CLOSE
  // handling, and there is no next page to read afterwards.
  if (frame->Pages().size() <= 1) {
    frame->SendMessage(WM_CLOSE);
    return;
  }
  frame->ClosePage(frame->SelectedIndex());
  const CDebuggerModuleView* page = frame->SelectedPage();
  const std::u16string file = page ? page->FileName() : std::u16string();
  // ShownView, the title and the breakpoint commands all go by this name, so it has to follow the
  // page that is now selected. An empty name means no module is shown.
  app->session->state.shownModule = file.empty() ? std::u16string() : CDebugSession::ModuleName(file);
  if (CDebuggerModuleDoc* document = frame->Document()) document->SetPathName(file);
  frame->OnUpdateFrameTitle(true);
  OnUpdateFrameTitle(true);
}

void CMainFrame::OnFindNextText() {
  // Again with the text and choices of the last Find; the messages over
  // the source window, which keeps the focus.
  CDebuggerModuleView* view = ShownView();
  if (!view) return;
  const std::u16string caption = DebuggerString(kStringSearchCaption);
  // The view decides which messages are needed and gets the user's answer back. The focus is
  // returned after each box, since the box took it.
  view->FindNext([&](const std::u16string& text, UINT style) {
    const int answer = DebuggerMessageBox(view->EditorWindow(), text, caption, style);
    view->SetFocus();
    return answer;
  });
}

void CMainFrame::OnCopy() {
  if (CDebuggerModuleView* view = ShownView()) view->CopyToClipboard();
}

void CMainFrame::OnUpdateCopy(CommandUpdate* update) {
  const CDebuggerModuleView* view = ShownView();
  update->Enable(view && view->HasSelectionOrTip());
}

void CMainFrame::OnOpenFileAtCursor() {
  // The file named at the caret; one that is not there is asked for, the
  // name found offered.
  CDebuggerModuleView* view = ShownView();
  if (!view) return;
  std::u16string suggestion;
  std::u16string file = view->FileNameAtCaret(&suggestion);
  // An empty result sends the user to the file dialog, which fills in the file; cancelling opens
  // nothing and gives the focus back to the source.
  if (file.empty()) {
    std::u16string name;
    if (RunDebuggerFileDialog(suggestion, static_cast<int>(kStringOpenFileTitle), file, name) != IDOK) {
      view->SetFocus();
      return;
    }
  }
  OpenSourceWindow(file);
}

LRESULT CMainFrame::OnContextMenu(WPARAM, LPARAM lParam) {
  // A source window's menu (its template's id + 20) with the right button
  // at the mouse; from the keyboard at the centre of the focus window.
  if (!MDIGetActive()) return 0;
  HMENU menu = LoadMenuW(CurrentResourceHandle(), MAKEINTRESOURCEW(kSourceContextMenu));
  if (!menu) return 0;
  POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  if (lParam == -1) {
    RECT focus{};
    ::vorn::GetWindowRect(::vorn::GetFocus(), &focus);
    at = POINT{(focus.left + focus.right) / 2, (focus.top + focus.bottom) / 2};
  }
  // The chosen command runs before the menu goes.
  HMENU popup = GetSubMenu(menu, 0);
  // TPM_RETURNCMD makes the call return the chosen id instead of sending the command itself; 0
  // means the menu was dismissed.
  const UINT chosen = popup ? static_cast<UINT>(TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD,
                                                              at.x, at.y, 0, GetSafeHwnd(), nullptr))
                            : 0;
  DestroyMenu(menu);
  if (chosen) SendMessage(WM_COMMAND, chosen, 0);
  return 0;
}

bool CMainFrame::OnCreateClient(CREATESTRUCTW* create, CCreateContext* context) {
  if (!CMDIFrameWnd::OnCreateClient(create, context)) return false;
  static const UINT kPanes[] = {0, kLinePane};
  // One pane until a source window is active.
  if (statusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, 59393)) statusBar.SetIndicators(kPanes, 1);
  EnableDocking(CBRS_ALIGN_ANY);
  CDebuggerApp* app = TheDebuggerApp();
  // The tool windows get plain pointers to the engine connection and the session state, null where
  // the app has none. The frame owns the bars, so the callbacks set below may hold its `this`.
  bars = std::make_unique<CDebuggerBars>(this, app ? app->comm.get() : nullptr,
                                         app && app->session ? &app->session->state : nullptr);
  bars->showSource = [this](const std::u16string& file, int32_t line) { return ShowFrameSource(file, line); };
  bars->focusSource = [this] {
    CDebuggerModuleView* view = ShownView();
    if (!view) return;
    const HWND focus = ::vorn::GetFocus();
    // The focus may sit in a child of the view, such as its editor window; it is left there
    // instead of being moved up to the view.
    if (focus && (focus == view->GetSafeHwnd() || ::vorn::IsChild(view->GetSafeHwnd(), focus))) return;
    view->SetFocus();
  };
  bars->expressionAtCursor = [this] {
    const CDebuggerModuleView* view = ShownView();
    return view ? view->ExpressionAtCursor() : std::u16string();
  };
  bars->messageBox = [this](const std::u16string& text, const std::u16string& caption) {
    DebuggerMessageBox(GetSafeHwnd(), text, caption, MB_ICONEXCLAMATION | MB_OK);
  };
  return true;
}

void CMainFrame::ShowToolWindows() {
  if (bars) bars->ShowBars();
}

void CMainFrame::ShowTemplate(bool module) {
  // Asking for the set of windows that is already up does nothing, so each activation of a source
  // window can call this.
  if (!bars || module == bars->ModuleTemplateUp()) return;
  static const UINT kPanes[] = {0, kLinePane};
  if (statusBar.hwnd) {
    // The line and column pane is the second one and appears only with the module set; the layout
    // is then recalculated.
    statusBar.SetIndicators(kPanes, module ? 2 : 1);
    RecalcLayout();
  }
  bars->ShowTemplate(module);
}

// Called when a source window gains or loses activation. Gaining it brings up the module set.
// Losing it to another window changes nothing, because that window takes over. Otherwise the
// module set goes only when no other visible source window remains; `leaving` is skipped in that
// search, as it may still be among the children.
void CMainFrame::SourceFrameActivated(bool active, CWnd* activated, CDebuggerModuleFrame* leaving) {
  if (active) return ShowTemplate(true);
  if (activated) return;  // another source window takes over
  for (CDebuggerModuleFrame* frame : SourceFrames())
    if (frame != leaving && frame->GetSafeHwnd() && (GetWindowLongW(frame->GetSafeHwnd(), GWL_STYLE) & WS_VISIBLE))
      return;
  ShowTemplate(false);
}

// Finds the page of state.shownModule, whichever window is active. Null means no app, no session
// or no page with that module, and callers have to expect it. The page index is valid whenever a
// frame comes back.
CDebuggerModuleView* CMainFrame::ShownView() const {
  CDebuggerApp* app = TheDebuggerApp();
  if (!app || !app->session) return nullptr;
  int page = -1;
  CDebuggerModuleFrame* frame = FrameShowing(app->session->state.shownModule, &page);
  return frame ? frame->Pages()[static_cast<size_t>(page)] : nullptr;
}

bool CMainFrame::ShowFrameSource(const std::u16string& file, int32_t line) {
  CDebuggerApp* app = TheDebuggerApp();
  if (!app || !app->session) return false;
  DebuggingState& state = app->session->state;
  const std::u16string module = CDebugSession::ModuleName(file);
  // Nothing is opened when the wanted file and the shown one are both the stop module. Stopped in
  // A with B shown, a request for A opens A and marks the stop again; stopped in A with A shown, a
  // request for B opens B without touching the stop mark.
  if (!CDebugSession::SameModule(module, state.stopModule) || !CDebugSession::SameModule(state.shownModule, state.stopModule)) {
    const bool shownWasElsewhere = !CDebugSession::SameModule(state.shownModule, state.stopModule);
    if (!OpenSourceWindow(module)) return false;
    if (shownWasElsewhere) ShowStopPosition();
  }
  CDebuggerModuleView* view = ShownView();
  if (!view) return false;
  // The caret is placed last, so the view ends on the requested line and not on the stop position
  // that may just have been shown.
  view->SetCaretLine(line);
  view->CenterLine(line);
  view->SetFocus();
  return true;
}

// The bars come into being in OnCreateClient; until then this and the following calls that pass
// events on to them do nothing.
void CMainFrame::StopShown(bool levelChanged, bool fullStack) {
  if (bars) bars->StopShown(levelChanged, fullStack);
}

void CMainFrame::TraceText(const std::u16string& text) {
  if (bars) bars->TraceText(text);
}

void CMainFrame::LeavingStop() {
  if (bars) bars->LeavingStop();
}

void CMainFrame::ProgramStarted() {
  if (bars) bars->ProgramStarted();
}

void CMainFrame::RunEnded() {
  if (bars) bars->RunEnded();
}

void CMainFrame::OnBarCommand(UINT id) {
  if (bars) bars->OnCommand(id);
}

void CMainFrame::OnUpdateBarCommand(CommandUpdate* update) {
  // Without bars the command is disabled and unchecked. The bars judge each id themselves, so the
  // frame holds no list of conditions.
  update->Enable(bars && bars->CommandEnabled(update->id));
  update->SetCheck(bars && bars->CommandChecked(update->id) ? 1 : 0);
}

// The title is the program's name, followed by " - " and the last part of the shown module's name
// when there is one. It has to be refreshed after each change of shownModule.
void CMainFrame::OnUpdateFrameTitle(bool) {
  CDebuggerApp* app = TheDebuggerApp();
  std::u16string caption = app ? app->LoadResString(kStringTitle) : std::u16string(kDebuggerTitle);
  if (app && app->session && !app->session->state.shownModule.empty())
    caption += u" - " + FileTitle(app->session->state.shownModule);
  ::vorn::SetWindowTextW(GetSafeHwnd(), caption.c_str());
}

// ---- the window order ----

void CMainFrame::BringToFront() {
  // Raising the window to topmost lifts it over the windows of other programs. The last call takes
  // the topmost state away again, keeping position and size, so that it does not stay above them
  // for good.
  RECT r{};
  ::vorn::GetWindowRect(GetSafeHwnd(), &r);
  ::vorn::SetWindowPos(GetSafeHwnd(), HWND_TOPMOST, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_SHOWWINDOW);
  if (::vorn::IsIconic(GetSafeHwnd())) ShowWindow(SW_RESTORE);
  ::vorn::UpdateWindow(GetSafeHwnd());
  ::vorn::SetForegroundWindow(GetSafeHwnd());
  ::vorn::SetWindowPos(GetSafeHwnd(), HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

// SWP_NOACTIVATE keeps the activation where it is; position and size stay as they are too.
void CMainFrame::SendToBottom() {
  ::vorn::SetWindowPos(GetSafeHwnd(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  ::vorn::SetWindowPos(GetSafeHwnd(), HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void CMainFrame::SaveWindowPlacements() {
  const HWND self = GetSafeHwnd();
  SetDesktopMaximized(::vorn::IsZoomed(self) ? 1 : 0);
  // A maximized or minimized window has a rectangle that is no use as a normal place, so the
  // position stored earlier is kept.
  if (!::vorn::IsZoomed(self) && !::vorn::IsIconic(self)) {
    RECT r{};
    ::vorn::GetWindowRect(self, &r);
    SetDesktopPosition(r.left, r.top, r.right, r.bottom);
  }
  const std::vector<CDebuggerModuleFrame*> frames = SourceFrames();
  // Without a source window the stored source placement stays as it was. This must therefore run
  // before the source windows are closed.
  if (frames.empty()) return;
  CDebuggerModuleFrame* frame = frames.front();
  SetSourceWindowMaximized(::vorn::IsZoomed(frame->GetSafeHwnd()) ? 1 : 0);
  const RECT r = frame->NormalRect();
  SetSourceWindowPosition(r.left, r.top, r.right, r.bottom);
}

// ---- source windows ----

std::vector<CDebuggerModuleFrame*> CMainFrame::SourceFrames() const {
  // The list is a copy of the window tree at this moment, so callers can close or add windows
  // while they loop over it. Children that are not source frames are left out by the cast.
  std::vector<CDebuggerModuleFrame*> frames;
  if (!mdiClient) return frames;
  for (HWND child = ::vorn::GetWindow(mdiClient, GW_CHILD); child; child = ::vorn::GetWindow(child, GW_HWNDNEXT))
    if (auto* frame = dynamic_cast<CDebuggerModuleFrame*>(CWnd::FromHandlePermanent(child))) frames.push_back(frame);
  // Oldest first: the children stand newest first in the z order.
  std::reverse(frames.begin(), frames.end());
  return frames;
}

CDebuggerModuleFrame* CMainFrame::FrameShowing(const std::u16string& module, int* page) const {
  // The first match wins, and an empty module name matches nothing. `page` may be null, and it is
  // written only on a match, so callers start it at -1.
  for (CDebuggerModuleFrame* frame : SourceFrames()) {
    const std::vector<CDebuggerModuleView*>& pages = frame->Pages();
    for (size_t i = 0; i < pages.size(); ++i)
      if (!module.empty() && CDebugSession::SameModule(CDebugSession::ModuleName(pages[i]->FileName()), module)) {
        if (page) *page = static_cast<int>(i);
        return frame;
      }
  }
  return nullptr;
}

// Shows a file in a source window, reusing a page, adding a page or making a new frame. An empty
// name means the module already in state.shownModule; when that is empty too, a new frame opens
// without a source. On success the frame is active, and the stop position is marked again if this
// is the stop module.
bool CMainFrame::OpenSourceWindow(const std::u16string& file) {
  CDebuggerApp* app = TheDebuggerApp();
  if (!app || !app->session) return false;
  DebuggingState& state = app->session->state;
  const SettingRect stored = GetSourceWindowPosition();
  RECT place = IsSetRect(stored) ? RECT{stored.left, stored.top, stored.right, stored.bottom}
                                 : RECT{0, 0, kDefaultSourceWidth, kDefaultSourceHeight};
  if (!file.empty()) state.shownModule = CDebugSession::ModuleName(file);
  // New frames cascade by a quarter of the logical inch.
  const std::vector<CDebuggerModuleFrame*> frames = SourceFrames();
  HDC screen = GetDC(nullptr);
  // At 96 dots per inch the step is 24 pixels each way.
  const int stepX = GetDeviceCaps(screen, LOGPIXELSX) / 4, stepY = GetDeviceCaps(screen, LOGPIXELSY) / 4;
  ReleaseDC(nullptr, screen);
  // Each shift starts the search again, because the new corner may be taken as well. With frames
  // at 0,0 and 24,24 a new one starting at 0,0 moves on to 48,48. Only a match of both left and
  // top counts as taken.
  for (bool moved = true; moved;) {
    moved = false;
    for (CDebuggerModuleFrame* f : frames) {
      const RECT r = f->NormalRect();
      if (r.left == place.left && r.top == place.top) {
        OffsetRect(&place, stepX, stepY);
        moved = true;
        break;
      }
    }
  }
  CDebuggerModuleFrame* frame = nullptr;
  bool made = false;
  if (!state.shownModule.empty()) {
    // A module that is already open is never opened twice. In tabbed mode a new module becomes a
    // page of the first frame instead of a window of its own.
    frame = FrameShowing(state.shownModule);
    if (!frame && GetScrivoEditorTabbedWindow() && !frames.empty()) {
      frame = frames.front();
      if (!frame->AddPage()) return false;
    }
  }
  if (!frame) {
    frame = new CDebuggerModuleFrame;
    frame->deleteOnDestroy = true;
    // The source template's menu and keys while the frame is active.
    frame->sharedMenu = app->moduleTemplate->sharedMenu;
    frame->sharedAccelerators = app->moduleTemplate->sharedAccelerators;
    auto* document = static_cast<CDebuggerModuleDoc*>(app->moduleTemplate->CreateNewDocument());
    CCreateContext context;
    context.newViewClass = VORN_RUNTIME_CLASS(CDebuggerModuleView);
    context.currentDoc = document;
    context.newDocTemplate = app->moduleTemplate.get();
    if (!document || !frame->LoadFrame(2002, WS_CHILD | WS_OVERLAPPEDWINDOW, this, &context)) {
      delete document;
      return false;
    }
    frame->MoveWindow(place.left, place.top, place.right - place.left, place.bottom - place.top);
    app->moduleDocument = document;
    made = true;
  }
  if (!LoadShownModule(frame)) {
    frame->DestroyWindow();
    return false;
  }
  (void)made;
  ShowSourceFrame(frame);
  // The page may just have been loaded, so the stop line has to be marked on it again; a current
  // line of 0 means there is none to mark.
  if (!state.shownModule.empty() && state.shownModule == state.stopModule && state.currentLine > 0)
    ShowStopPosition();
  return true;
}

// Brings state.shownModule onto a page of this frame and makes the frame's document the app's
// current one. No module at all counts as success, which leaves a new frame empty.
bool CMainFrame::LoadShownModule(CDebuggerModuleFrame* frame) {
  CDebuggerApp* app = TheDebuggerApp();
  DebuggingState& state = app->session->state;
  if (state.shownModule.empty()) return true;
  app->moduleDocument = frame->Document();
  int page = -1;
  // A page that already holds the module is only selected, so its text is not loaded again.
  if (FrameShowing(state.shownModule, &page) == frame) {
    frame->SelectPage(page);
    return true;
  }
  // A module without a page here goes into the last page.
  frame->SelectPage(static_cast<int>(frame->Pages().size()) - 1);
  CDebuggerModuleDoc* document = frame->Document();
  if (!document) return false;
  // The document is pointed at the selected page before LoadModule runs, since a frame may have
  // several pages for the one document.
  document->view = frame->SelectedPage();
  if (!document->LoadModule(state.shownModule)) return false;
  // The marks come after loading, because MarkBreakpoints looks the lines up by the page's file
  // name.
  MarkBreakpoints(frame->SelectedPage());
  app->session->breakpoints.SelectBreakFile(state.shownModule);
  return true;
}

CDebuggerModuleView* CMainFrame::ViewShowing(std::u16string_view module) const {
  int page = -1;
  CDebuggerModuleFrame* frame = FrameShowing(std::u16string(module), &page);
  return frame ? frame->Pages()[static_cast<size_t>(page)] : nullptr;
}

// Gives the breakpoint store its view of the source windows as callbacks. They hold this frame and
// `comm` by reference, so both must live as long as the store may call them.
void CMainFrame::ConnectBreakpointStore(CBreakpointStore& store, CZqvComm& comm) {
  BreakpointWindows& w = store.windows;
  w.viewShows = [this](std::u16string_view file) { return ViewShowing(file) != nullptr; };
  // The engine is asked with the name as the window loaded it.
  w.fetchBreakableLines = [this, &comm](std::u16string_view file) {
    CDebuggerModuleView* view = ViewShowing(file);
    // Without a page or a connection the answer is an empty list, and the engine is not asked.
    return view && comm.HasConnection() ? comm.GetBreakableLines(view->FileName()) : std::vector<int32_t>();
  };
  w.nextExecutableLine = [this](std::u16string_view file, int32_t line) {
    CDebuggerModuleView* view = ViewShowing(file);
    // Without a page there is nothing to search, so the line comes back unchanged.
    return view ? view->NextExecutableLine(line) : line;
  };
  // The line numbers are ignored: all marks of the page are rebuilt from the store, and a module
  // without a page is passed over by MarkBreakpoints.
  w.lineMoved = [this](std::u16string_view file, int32_t, int32_t) { MarkBreakpoints(ViewShowing(file)); };
}

void CMainFrame::MarkBreakpoints(CDebuggerModuleView* view) {
  CDebuggerApp* app = TheDebuggerApp();
  if (!view || !app || !app->session) return;
  // Clearing first makes the page match the store exactly, however often this is called; lines
  // that lost their breakpoint would otherwise keep a mark.
  view->ClearBreakpointMarks();
  for (int32_t line : app->session->breakpoints.LinesOf(CDebugSession::ModuleName(view->FileName())))
    view->SetBreakpointMark(line, true);
}

void CMainFrame::ShowSourceFrame(CDebuggerModuleFrame* frame) {
  frame->ShowWindow(GetSourceWindowMaximized() ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
  MDIActivate(frame);
  if (CDebuggerModuleView* page = frame->SelectedPage()) ::vorn::InvalidateRect(page->GetSafeHwnd(), nullptr, true);
  // Both captions are refreshed, since the shown module may have changed along with the frame.
  frame->OnUpdateFrameTitle(true);
  OnUpdateFrameTitle(true);
}

void CMainFrame::CloseAllSourceWindows() {
  // SendMessage returns only after the frame has dealt with WM_CLOSE, so the windows close one
  // after another.
  for (CDebuggerModuleFrame* frame : SourceFrames()) frame->SendMessage(WM_CLOSE);
}

// ---- IDebuggerWindows ----

bool CMainFrame::HasModuleDocument() {
  CDebuggerApp* app = TheDebuggerApp();
  return app && app->moduleDocument;
}

// Marks the current line in the stop module's page and keeps the state in step with what the view
// shows. It opens no window: without a page for the stop module it returns. The callers here make
// sure of a session first.
void CMainFrame::ShowStopPosition() {
  CDebuggerApp* app = TheDebuggerApp();
  DebuggingState& state = app->session->state;
  int page = -1;
  CDebuggerModuleFrame* frame = FrameShowing(state.stopModule, &page);
  if (!frame) return;
  CDebuggerModuleView* view = frame->Pages()[static_cast<size_t>(page)];
  // The view answers with the line it really marked. If the state says 12 and the view marks 14,
  // both currentLine and rememberedLine become 14; an answer of 0 resets currentLine but leaves
  // rememberedLine alone.
  const int32_t shown = view->ShowCurrentLine(state.currentLine);
  if (shown != state.currentLine) {
    state.currentLine = shown;
    if (shown > 0) state.rememberedLine = shown;
  }
  state.currentTab = page;
}

void CMainFrame::ClearCurrentLine() {
  // All pages are cleared, so the caller need not know which one carries the mark.
  for (CDebuggerModuleFrame* frame : SourceFrames())
    for (CDebuggerModuleView* view : frame->Pages()) view->ClearCurrentLine();
}

void CMainFrame::ReturnToStopModule() {
  CDebuggerApp* app = TheDebuggerApp();
  DebuggingState& state = app->session->state;
  int page = -1;
  CDebuggerModuleFrame* frame = FrameShowing(state.stopModule, &page);
  // Both tests are needed: the right page can be selected in its frame while the state names a
  // module in another window. Without a page for the stop module nothing changes.
  if (!frame || (frame->SelectedIndex() == page && state.shownModule == state.stopModule)) return;
  frame->SelectPage(page);
  state.shownModule = state.stopModule;
  app->moduleDocument = frame->Document();
  MDIActivate(frame);
  OnUpdateFrameTitle(true);
}

// Posted, not sent, so the caller finishes before OnClose takes the window down.
void CMainFrame::CloseMainWindow() { PostMessage(WM_CLOSE); }

void CMainFrame::ShowStopMessage(const std::u16string& text) {
  CDebuggerApp* app = TheDebuggerApp();
  DebuggerMessageBox(GetSafeHwnd(), text, app ? app->LoadResString(kStringStopCaption) : std::u16string(),
                     MB_ICONEXCLAMATION | MB_OK);
}

int32_t CMainFrame::CaretLine() {
  CDebuggerApp* app = TheDebuggerApp();
  int page = -1;
  CDebuggerModuleFrame* frame = app ? FrameShowing(app->session->state.shownModule, &page) : nullptr;
  return frame ? frame->Pages()[static_cast<size_t>(page)]->CaretLine() : 0;
}

void CMainFrame::NoticeHandled(int32_t code) {
  CDebuggerApp* app = TheDebuggerApp();
  if (app && app->session) TheDebuggerTestHook().NoticeHandled(code, app->session->state);
}

// ---- messages and commands ----

LRESULT CMainFrame::OnDebuggeeMessage(WPARAM wParam, LPARAM lParam) {
  CDebuggerApp* app = TheDebuggerApp();
  const auto code = static_cast<int32_t>(wParam);
  // Notice codes outside 0 to 7 are dropped. lParam carries a pointer to the notice block, so the
  // block has to stay valid until the session has handled it.
  if (app && app->session && code >= 0 && code <= 7)
    app->session->HandleDebuggeeNotification(code, reinterpret_cast<const DebugNoticeBlock*>(lParam));
  return 0;
}

LRESULT CMainFrame::OnTimer(WPARAM wParam, LPARAM) {
  if (wParam == kTestHookTimer) TheDebuggerTestHook().Tick();
  return 0;
}

// A second free-standing start knocked: this debugger comes forward.
LRESULT CMainFrame::OnBringToFront(WPARAM, LPARAM) {
  if (::vorn::IsIconic(GetSafeHwnd())) ShowWindow(SW_RESTORE);
  // With a dialog open the last active popup is that dialog, which must come forward in place of
  // the main window it blocks.
  HWND popup = GetLastActivePopup(GetSafeHwnd());
  ::vorn::SetForegroundWindow(popup ? popup : GetSafeHwnd());
  TheDebuggerTestHook().BroughtToFront();
  return 0;
}

void CMainFrame::OnDebugCommand(UINT id) {
  CDebuggerApp* app = TheDebuggerApp();
  if (!app || !app->session) return;
  CDebugSession& session = *app->session;
  switch (id) {
    case kDebugRun: session.DebugRun(); break;
    case kDebugStopProgram: session.DebugStopProgram(); break;
    case kDebugRunToCursor: session.DebugRunToCursor(); break;
    case kDebugStepOver: session.DebugStepOver(); break;
    case kDebugStepInto: session.DebugStepInto(); break;
    case kDebugStepOut: session.DebugStepOut(); break;
    default: break;
  }
}

void CMainFrame::OnUpdateDebugCommand(CommandUpdate* update) {
  CDebuggerApp* app = TheDebuggerApp();
  // One test serves all run and step commands, the one that stops the program included.
  update->Enable(app && app->session && app->session->CanRunOrStep());
}

void CMainFrame::OnBreakpointCommand(UINT id) {
  CDebuggerApp* app = TheDebuggerApp();
  if (!app || !app->session) return;
  CDebugSession& session = *app->session;
  DebuggingState& state = session.state;
  if (id == kBreakAtNextLine) {
    // This command only flips a flag in the state; it needs neither a source window nor a caret.
    state.breakAtNextLine = !state.breakAtNextLine;
    return;
  }
  if (id == kClearAllBreakpoints) {
    session.breakpoints.ClearAllBreakpoints();
    // Breakpoints can lie in any module, so the marks go from the pages of all windows and not
    // just from the shown one.
    for (CDebuggerModuleFrame* frame : SourceFrames())
      for (CDebuggerModuleView* view : frame->Pages()) view->ClearBreakpointMarks();
    return;
  }
  int page = -1;
  CDebuggerModuleFrame* frame = FrameShowing(state.shownModule, &page);
  if (!frame) return;
  CDebuggerModuleView* view = frame->Pages()[static_cast<size_t>(page)];
  // Once the engine told which lines can hold one, a breakpoint goes to
  // the next of them (a breakpoint on a comment would never stop).
  int32_t line = view->CaretLine();
  if (session.breakpoints.BreakableLinesOf(state.shownModule)) line = view->NextExecutableLine(line);
  session.breakpoints.ToggleBreakpoint(state.shownModule, line);
  MarkBreakpoints(view);
}

void CMainFrame::OnBreakpointsDialog() {
  CDebuggerApp* app = TheDebuggerApp();
  if (!app || !app->session) return;
  BreakpointsDialogHost host;
  // The dialog can change breakpoints of any file, so each open page is marked anew.
  host.marksChanged = [this] {
    for (CDebuggerModuleFrame* frame : SourceFrames())
      for (CDebuggerModuleView* view : frame->Pages()) MarkBreakpoints(view);
  };
  CBreakPointsDlg dialog(this, app->session->breakpoints, host);
  if (dialog.DoModal() != IDOK) return;
  // The dialog leaves goToFile empty unless a jump to a breakpoint was asked for.
  if (!dialog.goToFile.empty()) ShowFrameSource(dialog.goToFile, dialog.goToLine);
  if (CDebuggerModuleView* view = ShownView()) view->SetFocus();
}

void CMainFrame::RunOptionsDialog() {
  OptionsDialogHost host;
  // The variables window is refreshed while the dialog is still open. Level 0 is used unless the
  // Call stack window is visible with a row selected.
  host.variablesChanged = [this] {
    if (!bars) return;
    // At the level chosen in the Call stack window, when it shows one.
    int32_t level = 0;
    if (const CDebuggerStackView* stack = bars->Stack().WindowVisible() ? bars->Stack().View() : nullptr)
      if (stack->SelectedRow() >= 0) level = stack->FrameLevel(stack->SelectedRow());
    bars->RefreshVariables(level);
  };
  host.switchTabbed = [this](bool tabbed) { SwitchTabbedWindows(tabbed); };
  COptionsDlg dialog(this, host);
  dialog.DoModal();
}

// Rebuilds the source windows after a change between tabbed and separate windows. File names and
// caret are noted first, because closing the windows loses them.
void CMainFrame::SwitchTabbedWindows(bool tabbed) {
  CDebuggerModuleView* shown = ShownView();
  const std::u16string current = shown ? shown->FileName() : std::u16string();
  const int32_t caret = shown ? shown->CaretLine() : 0;
  std::vector<std::u16string> files;
  for (CDebuggerModuleFrame* frame : SourceFrames())
    for (CDebuggerModuleView* view : frame->Pages()) files.push_back(view->FileName());
  CloseAllSourceWindows();
  // The setting changes between closing and reopening: OpenSourceWindow reads it to choose between
  // a new page and a new window.
  SetScrivoEditorTabbedWindow(tabbed ? 1 : 0);
  for (const std::u16string& file : files) OpenSourceWindow(file);
  // The file shown before is asked for once more at the end. Its page exists by now, so this only
  // selects it and brings it to the front.
  if (!current.empty()) OpenSourceWindow(current);
  RecalcLayout();
  CDebuggerApp* app = TheDebuggerApp();
  // While the program is stopped, the stop module is brought forward in place of the file shown
  // before.
  if (app && app->session && app->session->state.stopped) {
    ReturnToStopModule();
    ShowStopPosition();
  }
  // The caret goes back to the line it was on.
  if (CDebuggerModuleView* view = ShownView(); view && caret > 0 && !current.empty() &&
                                               view->FileName() == current) {
    // This runs only when the same file is still shown, since returning to the stop module may
    // have switched to another one where the old line means nothing.
    view->SetCaretLine(caret);
    view->CenterLine(caret);
  }
}

void CMainFrame::OnGoToLine() {
  CDebuggerModuleView* view = ShownView();
  if (!view || view->LineCount() < 1) return;
  // The dialog gets the caret line as its start and 1 to the line count as its range, which is why
  // a view without lines returned above.
  CGoToDlg dialog(view->CaretLine(), 1, view->LineCount(), this);
  if (dialog.DoModal() != IDOK) return;
  view->SetCaretLine(dialog.line);
  // The caret goes on to the first line at or after it that can stop.
  view->NextExecutableLine(-1);
  // The caret is read again, because the call before may have moved it past the line that was
  // typed.
  view->CenterLine(view->CaretLine());
  view->SetFocus();
}

void CMainFrame::OnCustomizeToolWindows() {
  ToolbarsDialogHost host;
  host.storeVisibility = [this] {
    if (bars) StoreBarVisibility(bars->UpBars());
  };
  host.applyBars = [this] {
    if (bars) bars->ShowBars();
    // Showing or hiding bars changes the room left for the source windows, so the layout follows.
    RecalcLayout();
  };
  CToolbarsDlg dialog(this, host);
  dialog.DoModal();
}

void CMainFrame::OnFindText() {
  CDebuggerModuleView* view = ShownView();
  if (!view || view->LineCount() < 1) return;
  // This comes before the dialog is made, as the dialog works on the same view by reference.
  view->StartFindCommand();
  CFindDlg dialog(*view, this);
  dialog.DoModal();
  view->SetFocus();
  ::vorn::InvalidateRect(view->GetSafeHwnd(), nullptr, true);
}

// The line and column pane: the shown source view's caret as string 30025
// formats it ("%d" the line, then the column); empty while a tool window
// has the focus or the caret is on no line; a blank without a source view.
void CMainFrame::OnUpdateLinePane(CommandUpdate* update) {
  update->Enable(true);
  const CDebuggerModuleView* view = ShownView();
  if (!view) return update->SetText(u" ");
  if ((bars && bars->HoldFocus()) || view->CaretLine() < 1 || view->CaretColumn() < 1) return update->SetText(u"");
  std::u16string text = DebuggerString(kLineColumnFormat);
  for (const int32_t value : {view->CaretLine(), view->CaretColumn()}) {
    const size_t at = text.find(u"%d");
    if (at != std::u16string::npos) text.replace(at, 2, Utf8ToUtf16(std::to_string(value)));
  }
  update->SetText(text);
}

// Serves both Go to line and Find, which each need at least one line of text.
void CMainFrame::OnUpdateGoToLine(CommandUpdate* update) {
  const CDebuggerModuleView* view = ShownView();
  update->Enable(view && view->LineCount() > 0);
}

void CMainFrame::OnUpdateBreakpointCommand(CommandUpdate* update) {
  CDebuggerApp* app = TheDebuggerApp();
  const DebuggingState* state = app && app->session ? &app->session->state : nullptr;
  switch (update->id) {
    case kBreakAtNextLine:
      update->Enable(state != nullptr);
      update->SetCheck(state && state->breakAtNextLine ? 1 : 0);
      break;
    // Toggling works on the caret of the shown module's page, so it is offered only when such a
    // page exists.
    case kToggleBreakpoint: update->Enable(state && FrameShowing(state->shownModule)); break;
    default:
      update->Enable(state && !app->session->breakpoints.LinesOf(state->shownModule).empty());
      break;
  }
}

LRESULT CMainFrame::OnDropFiles(WPARAM wParam, LPARAM) {
  const auto drop = reinterpret_cast<HDROP>(wParam);
  ::vorn::SetActiveWindow(GetSafeHwnd());
  // The index 0xFFFFFFFF asks for the number of dropped files instead of a name.
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    char16_t name[1024] = {};
    DragQueryFileW(drop, i, name, 1024);
    // The files open in turn, so the last one that opens is the one shown.
    OpenSourceWindow(name);
  }
  // Frees the memory of the drop, so it has to follow the last query.
  DragFinish(drop);
  return 0;
}

void CMainFrame::OnHelpTopic() {
  // The source window's own help while it has the focus; else the
  // application's.
  CDebuggerModuleView* view = ShownView();
  const HWND focus = ::vorn::GetFocus();
  if (view && focus && (focus == view->GetSafeHwnd() || ::vorn::IsChild(view->GetSafeHwnd(), focus))) {
    view->ContextHelp();
  } else if (CDebuggerApp* app = TheDebuggerApp()) {
    app->OnHelp(kHelpTopic);
  }
}

void CMainFrame::OnExit() { OnClose(); }

LRESULT CMainFrame::OnCloseMessage(WPARAM, LPARAM) {
  OnClose();
  return 0;
}

// The one way out for WM_CLOSE and the Exit command. The order matters: state and placements are
// saved while the windows exist, then the windows go, then the engine is released, and the message
// loop ends last.
void CMainFrame::OnClose() {
  // Closing sends further messages that may lead back here; the flag is never reset, so the steps
  // below run once.
  if (closing_) return;
  closing_ = true;
  CDebuggerApp* app = TheDebuggerApp();
  if (app && app->session) app->session->ClearStopped();
  SaveWindowPlacements();
  if (bars) {
    // Visibility and placement are read from the bars while they still stand on the screen, before
    // the frame is hidden.
    StoreBarVisibility(bars->UpBars());
    StoreBarPlacements(bars->UpBars());
  }
  // With the frame hidden, the source windows close out of sight.
  ShowWindow(SW_HIDE);
  CloseAllSourceWindows();
  // A module document still there lets a waiting engine run on.
  if (app && app->moduleDocument) app->moduleDocument->OnCloseDocument();
  // An engine still waiting for an answer would otherwise hold the debugged program after the
  // debugger has gone.
  if (app && app->session && app->comm && app->comm->AwaitingAnswer()) app->comm->ResumeDebuggee();
  DestroyWindow();
  PostQuitMessage(0);
}

}  // namespace vorn::debugger
