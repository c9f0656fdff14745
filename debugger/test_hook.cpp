/*
 * Plays a script of steps against the running debugger and logs what its windows and session show.
 * Start reads the script and sets a timer; Tick hands the steps to RunStep one after another until
 * one answers false, and tries that one again at the next tick. NoticeHandled and BroughtToFront
 * record what has happened, so that an await step finds an event that came before it. Steps mostly
 * act through window messages, and the Log methods read the results back from the same windows.
 * Until Start sets active_, Tick and the two recorders do nothing.
 */
#include "debugger/test_hook.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "debugger/bars/debugger_bars.h"
#include "debugger/debugger_app.h"
#include "debugger/dialogs/msg_controls.h"
#include "debugger/key_map.h"
#include "debugger/main_frame.h"
#include "debugger/module_frame.h"
#include "debugger/stepping.h"
#include "debugger/views/module_view.h"
#include "editor/scrivo_global.h"
#include "host/os/back_end.h"
#include "host/os/characters.h"
#include "host/os/clock.h"
#include "host/os/input.h"
#include "host/os/menus.h"
#include "host/os/message_queue.h"
#include "host/os/nonclient.h"
#include "host/os/snapshot.h"
#include "host/os/text.h"
#include "host/os/user_interface.h"
#include "host/os/window_tree.h"

namespace vorn::debugger {

namespace {

// How long a wait may last; VORN_DEBUGGER_WAIT_MS gives a loaded machine more.
DWORD WaitLimitMs() {
  // Read once, at the first call; a later change of the variable has no effect. Text that is no
  // number counts as 0 and gives the 20000 ms, as a negative value does.
  static const DWORD limit = [] {
    const char* given = std::getenv("VORN_DEBUGGER_WAIT_MS");
    const long ms = given ? std::atol(given) : 0;
    return ms > 0 ? static_cast<DWORD>(ms) : DWORD{20000};
  }();
  return limit;
}

std::string FilePart(const std::u16string& path) {
  const std::string text = Utf16ToUtf8(path);
  // Either kind of slash cuts: "c:\a/b.src" gives "b.src". A path without one comes back whole,
  // and one that ends in a slash gives an empty text.
  const size_t cut = text.find_last_of("\\/");
  return cut == std::string::npos ? text : text.substr(cut + 1);
}

// The virtual key of a name: F1-F12, A-Z, Tab, Escape.
UINT KeyOf(const std::string& name) {
  // The virtual keys of the letters equal their upper-case character codes, so the character
  // passes as it is. A lower-case letter ends at the 0 below. "F" alone is the letter; a function
  // key needs at least two characters.
  if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') return static_cast<UINT>(name[0]);
  if (name == "Tab") return VK_TAB;
  if (name == "Escape") return VK_ESCAPE;
  if (name == "Enter") return VK_RETURN;
  if (name.size() >= 2 && (name[0] == 'F' || name[0] == 'f')) {
    // "F5" gives n = 5 and VK_F1 + 4, which is VK_F5. "F13" and "Fx" (n = 0) fall out of the range
    // and give 0, the answer for an unknown key.
    const int n = std::atoi(name.c_str() + 1);
    if (n >= 1 && n <= 12) return static_cast<UINT>(VK_F1 + n - 1);
  }
  return 0;
}

}  // namespace

DebuggerTestHook& TheDebuggerTestHook() {
  static DebuggerTestHook hook;
  return hook;
}

void DebuggerTestHook::Start(HWND mainFrame, const DebuggingState* state) {
  // Kept as a pointer, so that the "state" step shows the values of its own moment; the state must
  // live as long as steps run. It is set before the early return, whether the hook becomes active
  // or not.
  state_ = state;
  const char* script = std::getenv("VORN_DEBUGGER_SCRIPT");
  const char* log = std::getenv("VORN_DEBUGGER_LOG");
  // One of the two variables is enough. With a log alone there are no steps, but notices and front
  // requests are still written; with a script alone the steps run and Log drops its lines.
  if (ChosenUserInterface() == UserInterface::X11 || (!script && !log)) return;
  frame_ = mainFrame;
  if (log) logPath_ = log;
  if (script) {
    // A script that cannot be opened gives no lines, and the hook then runs with no steps.
    std::ifstream in(script);
    for (std::string line; std::getline(in, line);)
      if (!line.empty() && line[0] != '#') steps_.push_back(line);
  }
  active_ = true;
  SetTimer(frame_, kTestHookTimer, 20, nullptr);
}

std::string DebuggerTestHook::StateText(const DebuggingState& state) {
  const std::string module = state.stopModule.empty() ? "-" : FilePart(state.stopModule);
  return module + " line " + std::to_string(state.currentLine) + " level " + std::to_string(state.currentLevel) +
         (state.stopped ? " stopped" : " running");
}

void DebuggerTestHook::Log(const std::string& line) {
  if (logPath_.empty()) return;
  // Opened and closed for each line, so that what was logged is in the file even when the process
  // ends abruptly. Append mode keeps the lines of earlier runs. A file that cannot be opened loses
  // the line silently.
  if (FILE* f = std::fopen(logPath_.c_str(), "a")) {
    std::fprintf(f, "%s\n", line.c_str());
    std::fclose(f);
  }
}

void DebuggerTestHook::NoticeHandled(int32_t code, const DebuggingState& state) {
  if (!active_) return;
  Log("notice " + std::to_string(code) + ": " + StateText(state));
  // The stopped flag is copied with the code, because the state may have moved on by the time an
  // await step looks at the queue. The session calls its windows after it has dealt with the
  // notice, so the flag is already the notice's result.
  notices_.emplace_back(code, state.stopped);
}

void DebuggerTestHook::BroughtToFront() {
  if (!active_) return;
  Log("brought to front");
  // A count and not a flag: two requests satisfy two "await front" steps.
  ++frontRequests_;
}

void DebuggerTestHook::Tick() {
  // A step that runs a modal dialog ticks again inside its loop: the steps
  // wait until it returns, so that none runs twice.
  if (!active_ || inStep_) return;
  // One tick runs as many steps as finish at once. next_ moves only past a finished step, so a
  // waiting one is run again from its beginning and must change nothing before it answers false,
  // apart from the notices it has used up.
  while (next_ < steps_.size()) {
    inStep_ = true;
    const bool done = RunStep(steps_[next_]);
    inStep_ = false;
    if (!done) {
      // The clock starts at the first try that fails and not when the script starts; waiting_ is
      // cleared after each finished step, so each wait has the whole limit to itself.
      if (!waiting_) {
        waiting_ = true;
        waitStart_ = GetTickCount();
      } else if (TicksSince(waitStart_) > WaitLimitMs()) {
        // Steps are counted from 1 among those kept: empty lines and lines that start with # do
        // not count, so the number can be lower than the line in the script.
        Log("timeout at step " + std::to_string(next_ + 1) + ": " + steps_[next_]);
        // _Exit writes out no buffered streams and runs no destructors, so the open output streams
        // are flushed first.
        std::fflush(nullptr);
        std::_Exit(3);
      }
      return;
    }
    waiting_ = false;
    // A typed key is handled by the message loop: the next step waits for
    // the next tick, so that it sees what the key did.
    if (steps_[next_++].rfind("key ", 0) == 0) return;
  }
}

namespace {
std::string Place(HWND hwnd, bool inParent) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  // The rectangle is mapped as two points, its corners, from the screen to the parent's client
  // area. A window at screen (110, 90) in a parent whose client area starts at (100, 50) is logged
  // at 10 40.
  if (inParent) MapWindowPoints(nullptr, GetParent(hwnd), reinterpret_cast<POINT*>(&r), 2);
  char16_t caption[512] = {};
  GetWindowTextW(hwnd, caption, 512);
  return std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.right - r.left) + " " +
         std::to_string(r.bottom - r.top) + " \"" + Utf16ToUtf8(caption) + "\"";
}
}  // namespace

// The items of the main frame's pop-up titled `title`: "id text" each, a
// separator as "-".
void DebuggerTestHook::LogMenu(const std::u16string& title) {
  HMENU bar = GetMenu(frame_);
  for (int i = 0; bar && i < GetMenuItemCount(bar); ++i) {
    char16_t text[128] = {};
    GetMenuStringW(bar, static_cast<UINT>(i), text, 128, MF_BYPOSITION);
    // The whole text must match, including an ampersand that marks a mnemonic. The buffer is used
    // again for the items below, so nothing after this line may rely on it still holding the
    // title.
    if (text != title) continue;
    HMENU popup = GetSubMenu(bar, i);
    std::string line = "menu " + Utf16ToUtf8(title) + ":";
    for (int j = 0; popup && j < GetMenuItemCount(popup); ++j) {
      // A separator has the id 0. An item that opens a submenu has no id of its own: GetMenuItemID
      // gives -1, logged as 4294967295.
      const UINT id = GetMenuItemID(popup, j);
      GetMenuStringW(popup, static_cast<UINT>(j), text, 128, MF_BYPOSITION);
      line += id == 0 ? std::string(" | -") : " | " + std::to_string(id) + " " + Utf16ToUtf8(text);
    }
    return Log(line);
  }
  Log("menu " + Utf16ToUtf8(title) + ": none");
}

void DebuggerTestHook::LogWindows() {
  CDebuggerApp* app = TheDebuggerApp();
  CMainFrame* main = app ? app->MainFrame() : nullptr;
  if (!main) return;
  Log("main " + Place(main->GetSafeHwnd(), false) + " language " + Utf16ToUtf8(app->language));
  for (CDebuggerModuleFrame* frame : main->SourceFrames()) {
    std::string line = "source " + Place(frame->GetSafeHwnd(), true);
    // Only numbers stand before the caption, so the first blank with a quote after it is the
    // caption's start, whatever the caption holds. "source 0 0 400 300 "a"" becomes "source 0 0
    // 400 300 pages 2 "a"".
    line.insert(line.find(" \""), " pages " + std::to_string(frame->Pages().size()));
    Log(line);
  }
}

CDebuggerModuleView* DebuggerTestHook::ShownView() {
  CDebuggerApp* app = TheDebuggerApp();
  // Null when there is no application, main frame or session, as well as when no source window
  // shows the module; callers have to test for it. The view is found by the session's shown module
  // and not by the focus.
  if (!app || !app->MainFrame() || !app->session) return nullptr;
  int page = -1;
  // page is used only when a frame comes back, and FrameShowing must have set it then: the -1 is
  // no index.
  CDebuggerModuleFrame* frame = app->MainFrame()->FrameShowing(app->session->state.shownModule, &page);
  return frame ? frame->Pages()[static_cast<size_t>(page)] : nullptr;
}

void DebuggerTestHook::PaintOwed() {
  // Painting otherwise waits until the queue is empty, and a step that reads pixels or saves a
  // picture would get the old ones. The loop takes paint messages only, for any window of this
  // thread, and leaves input and posted messages queued for their normal turn.
  UpdateWindow(frame_);
  MSG owed;
  while (PeekMessageW(&owed, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) DispatchMessageW(&owed);
}

void DebuggerTestHook::LogMark(int32_t line) {
  CDebuggerModuleView* view = ShownView();
  if (!view) return Log("mark: no module");
  PaintOwed();
  // Two points of the margin's square that tell the marks apart: (4, 4)
  // lies on the breakpoint's disc only, (10, 7) on the arrow and the disc.
  RECT window{};
  GetWindowRect(frame_, &window);
  std::string pixels;
  for (const POINT at : {POINT{4, 4}, POINT{10, 7}}) {
    POINT p{at.x, at.y + (line - view->TopLine()) * view->RowHeight()};
    ClientToScreen(view->EditorWindow(), &p);
    char hex[16];
    // The pixel is addressed from the frame window's outer corner, title and border included,
    // hence the way through screen coordinates and the window rectangle.
    const COLORREF c = WindowPixel(frame_, p.x - window.left, p.y - window.top);
    std::snprintf(hex, sizeof hex, " %02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
    pixels += hex;
  }
  Log("mark " + std::to_string(line) + ": bits " + std::to_string(view->LineState(line)) + " bitmap " +
      std::to_string(view->MarkOf(line)) + " pixels" + pixels);
}

void DebuggerTestHook::LogBreakpoints() {
  CDebuggerApp* app = TheDebuggerApp();
  CDebuggerModuleView* view = ShownView();
  if (!app || !app->session || !view) return Log("breaks: no module");
  std::string line = "breaks: " + FilePart(view->FileName());
  // Two sources on one line: before "marks" the lines the breakpoint store holds for the module,
  // after it the lines the view has flagged. A difference shows that the two are out of step.
  for (int32_t at : app->session->breakpoints.LinesOf(CDebugSession::ModuleName(view->FileName())))
    line += " " + std::to_string(at);
  line += " marks";
  for (int32_t at = 1; at <= view->LineCount(); ++at)
    if (view->LineState(at) & CDebuggerModuleView::kBreakpointLine) line += " " + std::to_string(at);
  Log(line);
}

// False while the step waits.
bool DebuggerTestHook::RunStep(const std::string& step) {
  // rfind with position 0 tests for a prefix, here and in the steps below; the number added to
  // c_str() or given to substr is that prefix's length, 13 for "await notice ". Change a step's
  // name and its number together.
  if (step == "await stop" || step.rfind("await notice ", 0) == 0) {
    const bool anyStop = step == "await stop";
    const int32_t code = anyStop ? -1 : std::atoi(step.c_str() + 13);
    // Notices that do not match are dropped for good. With 6, 5 and 0 queued, "await notice 5"
    // removes 6 and 5 and leaves 0; a later "await notice 6" then waits for a new one.
    while (!notices_.empty()) {
      const auto [got, stopped] = notices_.front();
      notices_.pop_front();
      if (anyStop ? stopped : got == code) return true;
    }
    return false;
  }
  if (step == "await front") {
    if (!frontRequests_) return false;
    --frontRequests_;
    return true;
  }
  if (step.rfind("command ", 0) == 0) {
    // Sent and not posted: the step ends when the command has been handled. A command that opens a
    // modal dialog keeps this call open, and the ticks inside the dialog are turned away by
    // inStep_.
    SendMessageW(frame_, WM_COMMAND, static_cast<WPARAM>(std::atoi(step.c_str() + 8)), 0);
  } else if (step.rfind("key ", 0) == 0) {
    std::string name = step.substr(4);
    // The order is fixed: "Shift+Ctrl+F5" is understood, while "Ctrl+Shift+F5" leaves "Shift+F5"
    // as the key's name, which KeyOf does not know.
    const bool shift = name.rfind("Shift+", 0) == 0;
    if (shift) name = name.substr(6);
    const bool control = name.rfind("Ctrl+", 0) == 0;
    if (control) name = name.substr(5);
    const UINT key = KeyOf(name);
    if (!key) {
      Log("unknown key: " + step);
      return true;
    }
    // As typed: to the focus window (or the active one), through the
    // message loop and the frame's accelerators.
    if (shift) InjectKey(VK_SHIFT, true);
    if (control) InjectKey(VK_CONTROL, true);
    // The modifiers are already down and are let go only after the key, so that the key's messages
    // are taken together with them.
    InjectKey(static_cast<int>(key), true);
    InjectKey(static_cast<int>(key), false);
    if (shift) InjectKey(VK_SHIFT, false);
    if (control) InjectKey(VK_CONTROL, false);
  } else if (step == "state") {
    if (state_) Log("state: " + StateText(*state_));
    LogPanes();
  } else if (step == "place") {
    LogPlaces();
  } else if (step == "toolbar") {
    LogToolBar();
  } else if (step.rfind("button ", 0) == 0) {
    // A press and release over the button's middle, as the mouse gives them.
    CDebuggerApp* app = TheDebuggerApp();
    CDebuggerBars* bars = app && app->MainFrame() ? app->MainFrame()->bars.get() : nullptr;
    const int index = bars && bars->ToolBar().hwnd ? bars->ToolBar().CommandToIndex(std::atoi(step.c_str() + 7)) : -1;
    // The comma logs and then answers true: a step that cannot be done is finished, not waiting,
    // and the script goes on. The other steps that return this way mean the same.
    if (index < 0) return Log(step + ": no such button"), true;
    // As the idle update leaves it before anyone can click.
    bars->ToolBar().OnUpdateCmdUI(app->MainFrame(), true);
    RECT r{};
    bars->ToolBar().GetItemRect(index, &r);
    const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    bars->ToolBar().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    bars->ToolBar().SendMessage(WM_LBUTTONUP, 0, at);
  } else if (RunPaneStep(step)) {
  } else if (step.rfind("open ", 0) == 0) {
    CDebuggerApp* app = TheDebuggerApp();
    const bool opened = app && app->MainFrame() && app->MainFrame()->OpenSourceWindow(Utf8ToUtf16(step.substr(5)));
    if (!opened) Log(step + ": failed");
  } else if (step.rfind("caret ", 0) == 0) {
    int line = 1, column = 1;
    std::sscanf(step.c_str() + 6, "%d %d", &line, &column);
    if (CDebuggerModuleView* view = ShownView()) view->SetCaret(line, column);
  } else if (step.rfind("age ", 0) == 0) {
    if (CDebuggerModuleView* view = ShownView()) view->AgeRecordedTime(std::atoi(step.c_str() + 4));
  } else if (step.rfind("focus ", 0) == 0) {
    // The focus put somewhere as a click would: a tool window's pane, the
    // main frame itself.
    const std::string where = step.substr(6);
    HWND target = where == "frame" ? frame_ : nullptr;
    for (const auto& [name, window] : PaneWindows())
      if (name == where) target = window;
    if (!target) return Log(step + ": no such window"), true;
    SetFocus(target);
  } else if (step == "focused") {
    // Once what the last steps posted is handled.
    MSG posted;
    // Takes the whole queue and not only focus messages. A tick that comes out of it does nothing,
    // since this step is still running.
    while (PeekMessageW(&posted, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&posted);
      DispatchMessageW(&posted);
    }
    const HWND focus = GetFocus();
    // Later tests override earlier ones: first frame or other, then none, then the source view,
    // and the panes last. IsChild lets an open label edit count as its pane.
    std::string name = focus == frame_ ? "frame" : "other";
    if (!focus) name = "none";
    CDebuggerModuleView* view = ShownView();
    if (view && focus && (focus == view->GetSafeHwnd() || IsChild(view->GetSafeHwnd(), focus))) name = "source";
    for (const auto& [pane, window] : PaneWindows())
      if (focus && (focus == window || IsChild(window, focus))) name = pane;
    Log("focused: " + name);
  } else if (step == "focus") {
    // The shown view takes the focus from elsewhere.
    if (CDebuggerModuleView* view = ShownView()) {
      // The detour through the frame makes the next call a real change: a window that already has
      // the focus gets no WM_SETFOCUS when it is set again.
      SetFocus(frame_);
      view->SetFocus();
    }
  } else if (step.rfind("text ", 0) == 0) {
    if (CDebuggerModuleView* view = ShownView()) {
      const int32_t line = std::atoi(step.c_str() + 5);
      Log("text " + std::to_string(line) + ": " + Utf16ToUtf8(view->LineText(line)) + " of " +
          std::to_string(view->LineCount()));
    }
  } else if (step == "where") {
    if (CDebuggerModuleView* view = ShownView())
      Log("where: caret " + std::to_string(view->CaretLine()) + " " + std::to_string(view->CaretColumn()) +
          " selection " + std::to_string(view->SelectionLine()) + " " + std::to_string(view->SelectionColumn()) + " " +
          std::to_string(view->SelectionLength()) + " find \"" + Utf16ToUtf8(view->search.text) + "\"");
  } else if (step.rfind("condition ", 0) == 0 || step.rfind("global ", 0) == 0) {
    // The breakpoints dialog's additions: a line's condition, a global one.
    CDebuggerApp* app = TheDebuggerApp();
    CDebuggerModuleView* view = ShownView();
    if (!app || !app->session || !view) return Log(step + ": no module"), true;
    CBreakpointStore& store = app->session->breakpoints;
    // The first letter is enough to tell the two prefixes apart.
    if (step[0] == 'g') {
      store.AddGlobalCondition(Utf8ToUtf16(step.substr(7)));
    } else {
      char* rest = nullptr;
      const long line = std::strtol(step.c_str() + 10, &rest, 10);
      while (*rest == ' ') ++rest;
      const std::u16string module = CDebugSession::ModuleName(view->FileName());
      store.AddConditionalBreakpoint(module, static_cast<int32_t>(line), Utf8ToUtf16(rest));
      TheDebuggerApp()->MainFrame()->MarkBreakpoints(view);
    }
  } else if (step == "breaks") {
    LogBreakpoints();
  } else if (step.rfind("mark ", 0) == 0) {
    LogMark(std::atoi(step.c_str() + 5));
  } else if (step == "breakable") {
    CDebuggerApp* app = TheDebuggerApp();
    CDebuggerModuleView* view = ShownView();
    if (!app || !app->session || !view) return Log("breakable: no module"), true;
    const std::vector<int32_t>* lines =
        app->session->breakpoints.BreakableLinesOf(CDebugSession::ModuleName(view->FileName()));
    std::string line = "breakable: " + FilePart(view->FileName());
    // Null means that the breakable lines are not known; an empty list is a known answer and logs
    // no numbers.
    if (!lines) line += " unknown";
    for (size_t i = 0; lines && i < lines->size(); ++i) line += " " + std::to_string((*lines)[i]);
    Log(line);
  } else if (step.rfind("click ", 0) == 0 || step.rfind("dblclick ", 0) == 0) {
    // A press (and a release) at a point of the shown view; a double click
    // is the press, release, the double-click message and release.
    CDebuggerModuleView* view = ShownView();
    if (!view) return Log(step + ": no module"), true;
    const bool twice = step[0] == 'd';
    int x = 0, y = 0;
    // The offsets are the lengths of "dblclick " and "click ". The point is in the editor window's
    // client area, and a missing number counts as 0.
    std::sscanf(step.c_str() + (twice ? 9 : 6), "%d %d", &x, &y);
    const LPARAM at = MAKELPARAM(x, y);
    HWND editor = view->EditorWindow();
    SendMessageW(editor, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(editor, WM_LBUTTONUP, 0, at);
    if (twice) {
      SendMessageW(editor, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
      SendMessageW(editor, WM_LBUTTONUP, 0, at);
    }
  } else if (step.rfind("vscroll ", 0) == 0 || step.rfind("hscroll ", 0) == 0) {
    // A scroll bar's message to the shown view (SB_ code, position), then
    // where the view and the caret are.
    CDebuggerModuleView* view = ShownView();
    if (!view) return Log(step + ": no module"), true;
    int code = 0, position = 0;
    std::sscanf(step.c_str() + 8, "%d %d", &code, &position);
    // The message wants the code in the low word and the position in the high one, so a position
    // has 16 bits: "vscroll 4 120" sends SB_THUMBPOSITION with 120.
    SendMessageW(view->EditorWindow(), step[0] == 'v' ? WM_VSCROLL : WM_HSCROLL, static_cast<WPARAM>(MAKELPARAM(code, position)), 0);
    Log("scrolled: top " + std::to_string(view->TopLine()) + " left " + std::to_string(view->LeftColumn()) +
        " caret " + std::to_string(view->CaretLine()) + " " + std::to_string(view->CaretColumn()));
  } else if (step.rfind("rclick ", 0) == 0) {
    // A press and release of the right button at a point of the shown view.
    CDebuggerModuleView* view = ShownView();
    if (!view) return Log(step + ": no module"), true;
    int x = 0, y = 0;
    std::sscanf(step.c_str() + 7, "%d %d", &x, &y);
    SendMessageW(view->EditorWindow(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(x, y));
    SendMessageW(view->EditorWindow(), WM_RBUTTONUP, 0, MAKELPARAM(x, y));
  } else if (step.rfind("release ", 0) == 0) {
    // The left button let go at a point of the shown view (after a text
    // was selected): the tip of the selection.
    CDebuggerModuleView* view = ShownView();
    if (!view) return Log(step + ": no module"), true;
    int x = 0, y = 0;
    std::sscanf(step.c_str() + 8, "%d %d", &x, &y);
    SendMessageW(view->EditorWindow(), WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    Log("tip: " + Utf16ToUtf8(view->TipText()) + " asked " + std::to_string(view->TipRequests()) + " expression \"" +
        Utf16ToUtf8(view->LastTipExpression()) + "\"");
  } else if (step.rfind("rest ", 0) == 0) {
    // The mouse at rest, no button held, over the middle of a character.
    CDebuggerModuleView* view = ShownView();
    if (!view) return Log(step + ": no module"), true;
    int line = 0, column = 0;
    std::sscanf(step.c_str() + 5, "%d %d", &line, &column);
    const int x = (view->TextX(line, column) + view->TextX(line, column + 1)) / 2;
    const int y = (line - view->TopLine()) * view->RowHeight() + view->RowHeight() / 2;
    SendMessageW(view->EditorWindow(), WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    Log("tip: " + Utf16ToUtf8(view->TipText()) + " asked " + std::to_string(view->TipRequests()));
  } else if (step.rfind("snapshot ", 0) == 0) {
    PaintOwed();
    if (!SaveWindowPng(frame_, step.substr(9))) Log(step + ": failed");
  } else if (step == "windows") {
    LogWindows();
  } else if (step.rfind("type ", 0) == 0) {
    // The text of the focused edit (an open label edit) set as if typed.
    if (HWND focus = GetFocus()) SetWindowTextW(focus, Utf8ToUtf16(step.substr(5)).c_str());
  } else if (step == "pane") {
    CDebuggerApp* app = TheDebuggerApp();
    if (CMainFrame* main = app ? app->MainFrame() : nullptr) {
      // Updated here because the idle update may not have run since the last step; the text read
      // next would be that of an earlier state. Panes count from 0.
      main->statusBar.OnUpdateCmdUI(main, false);
      Log("pane: \"" + Utf16ToUtf8(main->statusBar.GetPaneText(1)) + "\"");
    }
  } else if (step == "help") {
    const HelpRequest asked = LastHelpRequest();
    Log("help: " + std::to_string(asked.command) + " \"" + Utf16ToUtf8(asked.key) + "\" context " +
        std::to_string(asked.context));
  } else if (step == "panes") {
    CDebuggerApp* app = TheDebuggerApp();
    if (CMainFrame* main = app ? app->MainFrame() : nullptr)
      Log("panes " + std::to_string(main->statusBar.GetCount()));
  } else if (step == "keymap") {
    // The map the source editor loaded from the resource library.
    CDebuggerApp* app = TheDebuggerApp();
    const editor::CScrivoGlobal* global = editor::TheScrivoGlobal();
    uint32_t size = 0, format = 0;
    // KeyMapHeader comes last since it needs both the application and the loaded map; size and
    // format are logged only after it has answered true.
    if (!app || !global || !global->KeyMap() ||
        !KeyMapHeader(app->ResourceLibrary(), global->KeyMapResource(), &size, &format))
      return Log("keymap none"), true;
    Log("keymap " + std::to_string(global->KeyMapResource()) + ": " + std::to_string(size) + " bytes format " +
        std::to_string(format));
  } else if (step.rfind("string ", 0) == 0) {
    Log(step + ": " + Utf16ToUtf8(DebuggerString(static_cast<UINT>(std::atoi(step.c_str() + 7)))));
  } else if (step.rfind("menu ", 0) == 0) {
    LogMenu(Utf8ToUtf16(step.substr(5)));
  } else if (step.rfind("tabbed ", 0) == 0) {
    CDebuggerApp* app = TheDebuggerApp();
    // Only "1" switches the tabs on; any other text switches them off.
    if (app && app->MainFrame()) app->MainFrame()->SwitchTabbedWindows(step.substr(7) == "1");
  } else if (step == "quit") {
    // Posted, so that this step and its tick return before the frame handles the close. Steps that
    // follow in the script still run in the same tick.
    PostMessageW(frame_, WM_CLOSE, 0, 0);
  } else {
    // Logged and passed over: a misspelt step does not stop the script.
    Log("unknown step: " + step);
  }
  return true;
}

void DebuggerTestHook::LogPanes() {
  CDebuggerApp* app = TheDebuggerApp();
  CDebuggerBars* bars = app && app->MainFrame() ? app->MainFrame()->bars.get() : nullptr;
  if (!bars) return;
  for (CInspectorPaletteBar* bar : {static_cast<CInspectorPaletteBar*>(&bars->Variables()),
                                    static_cast<CInspectorPaletteBar*>(&bars->Watch())}) {
    // A hidden bar logs nothing, so a missing line tells hidden or not created, not empty.
    if (!bar->WindowVisible()) continue;
    const std::string label = bar->isVariables ? "variables: " : "watch: ";
    for (const auto& row : bar->VisibleRows())
      Log(label + std::to_string(row.depth) + " " + Utf16ToUtf8(row.name) + " = " + Utf16ToUtf8(row.value));
    if (!bar->Aligned()) Log(label + "not aligned");
  }
  if (bars->Stack().WindowVisible() && bars->Stack().View()) {
    const CDebuggerStackView& view = *bars->Stack().View();
    for (int row = 0; row < view.Count(); ++row)
      Log("stack: " + Utf16ToUtf8(view.Text(row, 0)) + " " + Utf16ToUtf8(view.Text(row, 1)) + " " +
          FilePart(view.Text(row, 2)));
  }
  if (bars->Trace().WindowVisible() && bars->Trace().View()) {
    const CDebuggerTraceView& view = *bars->Trace().View();
    for (int row = 0; row < view.Count(); ++row) Log("trace: " + Utf16ToUtf8(view.Text(row, 0)));
  }
}

void DebuggerTestHook::LogPlaces() {
  CDebuggerApp* app = TheDebuggerApp();
  CDebuggerBars* bars = app && app->MainFrame() ? app->MainFrame()->bars.get() : nullptr;
  if (!bars) return;
  // The names must follow the order of the first four entries of ModuleBars(); the entry after
  // them, index 4, serves the standard toolbar in LogToolBar.
  const char* names[] = {"watch", "stack", "variables", "trace"};
  for (size_t i = 0; i < 4; ++i) {
    ISystemBar* bar = bars->ModuleBars()[i];
    // The rectangle and the docking below are asked only of a bar whose window exists.
    if (!bar->WindowExists()) {
      Log(std::string("bar ") + names[i] + " none");
      continue;
    }
    const RECT r = bar->GetBarRect();
    Log(std::string("bar ") + names[i] + (bar->WindowVisible() ? " shown" : " hidden") +
        (bar->GetBar()->IsFloating() ? " floating " : " docked ") + std::to_string(bar->GetCurrentDockSide()) + " " +
        std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.right - r.left) + " " +
        std::to_string(r.bottom - r.top));
  }
}

// The panes of the tool windows whose windows exist, by name.
std::vector<std::pair<std::string, HWND>> DebuggerTestHook::PaneWindows() {
  std::vector<std::pair<std::string, HWND>> panes;
  CDebuggerApp* app = TheDebuggerApp();
  CDebuggerBars* bars = app && app->MainFrame() ? app->MainFrame()->bars.get() : nullptr;
  if (!bars) return panes;
  for (CInspectorPaletteBar* bar : {static_cast<CInspectorPaletteBar*>(&bars->Variables()),
                                    static_cast<CInspectorPaletteBar*>(&bars->Watch())}) {
    if (!bar->WindowExists()) continue;
    const std::string label = bar->isVariables ? "variables" : "watch";
    // These names are what the "focus" step accepts and "focused" logs, so a change here changes
    // the scripts' words too.
    panes.emplace_back(label + " names", bar->Names().GetSafeHwnd());
    panes.emplace_back(label + " values", bar->Values().GetSafeHwnd());
  }
  if (bars->Stack().View()) panes.emplace_back("stack", bars->Stack().View()->GetSafeHwnd());
  if (bars->Trace().View()) panes.emplace_back("trace", bars->Trace().View()->GetSafeHwnd());
  return panes;
}

// "toolbar shown|hidden|none docked SIDE|floating "CAPTION" flat F tips T:"
// and the buttons, a separator as "|", a disabled button in brackets.
void DebuggerTestHook::LogToolBar() {
  CDebuggerApp* app = TheDebuggerApp();
  CMainFrame* main = app ? app->MainFrame() : nullptr;
  if (!main || !main->bars) return;
  CStandardToolBar& bar = main->bars->ToolBar();
  if (!bar.hwnd) return Log("toolbar none");
  // Brings the buttons up to the present state before they are read; without it the brackets could
  // show the state before the last step.
  bar.OnUpdateCmdUI(main, true);
  char16_t caption[128] = {};
  GetWindowTextW(bar.hwnd, caption, 128);
  std::string line = std::string("toolbar ") + (IsWindowVisible(bar.hwnd) ? "shown" : "hidden");
  line += bar.IsFloating() ? std::string(" floating") : " docked " + std::to_string(main->bars->ModuleBars()[4]->GetCurrentDockSide());
  line += " \"" + Utf16ToUtf8(caption) + "\" flat " + std::to_string((bar.GetStyle() & TBSTYLE_FLAT) ? 1 : 0) +
          " tips " + std::to_string((bar.GetBarStyle() & CBRS_TOOLTIPS) ? 1 : 0) + ":";
  for (int i = 0; i < bar.GetCount(); ++i) {
    const UINT id = bar.GetItemID(i);
    if (id == 0) {
      line += " |";
      continue;
    }
    // Asked by command id and not by position, unlike GetItemID above.
    const bool enabled = bar.SendMessage(TB_ISBUTTONENABLED, id) != 0;
    line += enabled ? " " + std::to_string(id) : " [" + std::to_string(id) + "]";
  }
  Log(line);
}

// The tool windows' steps; false for another step.
bool DebuggerTestHook::RunPaneStep(const std::string& step) {
  CDebuggerApp* app = TheDebuggerApp();
  CDebuggerBars* bars = app && app->MainFrame() ? app->MainFrame()->bars.get() : nullptr;
  // The variables are searched before the watches, so a path present in both gives the variables'
  // row. *where is set only on a hit: the bar may be used only when the item is not null.
  auto found = [&](const std::u16string& path, CInspectorPaletteBar** where) -> HTREEITEM {
    for (CInspectorPaletteBar* bar : {static_cast<CInspectorPaletteBar*>(&bars->Variables()),
                                      static_cast<CInspectorPaletteBar*>(&bars->Watch())})
      if (bar->WindowExists())
        if (HTREEITEM item = bar->FindPath(path)) {
          *where = bar;
          return item;
        }
    return nullptr;
  };
  const bool expand = step.rfind("expand ", 0) == 0, collapse = step.rfind("collapse ", 0) == 0;
  if (expand || collapse) {
    // True means here that the step is one of these, not that it succeeded. Without the bars it is
    // still claimed, or RunStep would go on and log it as unknown.
    if (!bars) return true;
    CInspectorPaletteBar* bar = nullptr;
    HTREEITEM item = found(Utf8ToUtf16(step.substr(expand ? 7 : 9)), &bar);
    if (!item) Log(step + ": no such row");
    else bar->ExpandItem(item, expand);
    return true;
  }
  if (step.rfind("edit ", 0) == 0) {
    if (!bars) return true;
    const std::string rest = step.substr(5);
    // The row's path ends at the first blank and the rest is the value: "edit total 1 + 2" sets
    // total to "1 + 2". Without a blank there is no value, and the step is logged as having no
    // such row.
    const size_t blank = rest.find(' ');
    CInspectorPaletteBar* bar = nullptr;
    HTREEITEM item = blank == std::string::npos ? nullptr : found(Utf8ToUtf16(rest.substr(0, blank)), &bar);
    // The order of the tests is the order of the edit: the value is ended only after the edit has
    // begun, and each failure has its own word in the log.
    if (!item) {
      Log(step + ": no such row");
    } else if (!bar->BeginValueEdit(item)) {
      Log(step + ": not editable");
    } else if (!bar->EndValueEdit(item, Utf8ToUtf16(rest.substr(blank + 1)))) {
      Log(step + ": refused");
    }
    return true;
  }
  if (step.rfind("watch ", 0) == 0) {
    if (!bars) return true;
    CWatchPaletteBar* watch = bars->ShowWatchBar();
    HTREEITEM item = watch ? watch->NewWatch() : nullptr;
    // The tree gives an edit control only while a label is being edited, so NewWatch has to leave
    // the new row's label open; a null here covers a missing bar or row as well.
    HWND edit = item ? reinterpret_cast<HWND>(watch->Names().SendMessage(TVM_GETEDITCONTROL)) : nullptr;
    if (!edit) return Log(step + ": no edit"), true;
    // Typed into the label's edit and ended as Enter ends it.
    SetWindowTextW(edit, Utf8ToUtf16(step.substr(6)).c_str());
    // The 0 keeps the typed text; another value would cancel the edit.
    watch->Names().SendMessage(TVM_ENDEDITLABELNOW, 0);
    return true;
  }
  if (step.rfind("frame ", 0) == 0) {
    if (!bars || !bars->Stack().View()) return true;
    // Rows count from 0, in the order in which LogPanes lists the stack; text that is no number is
    // taken as row 0.
    const int row = std::atoi(step.c_str() + 6);
    bars->Stack().View()->Remember(row);
    bars->Stack().GoToFrame(row);
    return true;
  }
  // Sends RunStep on to the rest of its own steps.
  return false;
}

}  // namespace vorn::debugger
