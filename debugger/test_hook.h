// The debugger's test hook. Under the headless back end VORN_DEBUGGER_SCRIPT
// names a file of steps that the UI thread runs, one a line, from a timer
// of the main frame:
//   await stop         waits until a handled notice leaves the engine stopped
//   await notice N     waits until notice N has been handled
//   await front        waits until a second start brought this one forward
//   command N          the command N (WM_COMMAND) to the main frame
//   key NAME           a key (F1-F12, A-Z, Tab, Escape, Enter, with "Shift+" or "Ctrl+") to the main
//                      frame; the next step runs at the next tick, after it
//   state              writes the state line, then the rows of every
//                      visible tool window (below)
//   open FILE          opens or activates the file's source window
//   windows            writes the main frame's and each source frame's place
//   tabbed 0|1         reopens the source windows one a file or as pages,
//                      as the properties dialog does
//   caret N [C]        puts the shown module's caret on line N (column C)
//   where              writes the caret, the selection and the search text
//   text N             writes line N of the shown module and the line count
//   age N              the shown module's recorded file time N seconds older
//   focus              the shown module's view takes the focus
//   focus WHERE        the focus to a tool window's pane ("variables names",
//                      "watch values", "stack", "trace" ...) or the main
//                      frame ("frame")
//   focused            writes where the focus is once the messages posted
//                      are handled: "source", a pane, "frame", "other" or "none"
//   breaks             writes the shown module's breakpoint lines and marks
//   breakable          writes the lines the engine listed for the module
//   mark N             writes line N's state bits, the margin's bitmap and
//                      two of its pixels as painted (RRGGBB)
//   click X Y          a press and release at the point of the shown view
//   dblclick X Y       the same with the double-click message
//   rclick X Y         a press and release of the right button there
//   rest LINE COLUMN   the mouse over that character of the shown view;
//                      writes the tip's text and how often the engine was
//                      asked
//   release X Y        the left button let go there (over a selection: its
//                      tip); writes the tip, the count and the expression
//   snapshot FILE      the main frame as a PNG file
//   condition N TEXT   adds the condition TEXT to line N of the shown module
//   global TEXT        adds the global condition TEXT
//   expand PATH        expands the item of a dotted path (Variables
//   collapse PATH      window first, then Watch) / collapses it
//   edit PATH VALUE    edits the value of the path's row to VALUE
//   watch TEXT         a new watch typed into the Watch window
//   frame N            goes to row N (from 0) of the Stack window
//   place              writes the tool windows' places
//   toolbar            writes the tool bar's state and its buttons as the
//                      idle update leaves them
//   button N           a click on the tool bar's button N
//   type TEXT          the focused window's text becomes TEXT (an open label edit)
//   pane               writes the status bar's line and column pane
//   panes              writes how many panes the status bar has
//   help               writes the last help request: its command, key
//                      word and context
//   keymap             writes the source editor's key map loaded at start
//   string N           writes string N of the resource library
//   menu TITLE         writes the items of the main menu's pop-up TITLE
//   quit               a close request to the main frame
// A wait that lasts more than 20 s (or VORN_DEBUGGER_WAIT_MS) writes
// "timeout" and ends the program with exit code 3. VORN_DEBUGGER_LOG
// names the file to which every handled notice and every state step
// append one line:
//   notice CODE: MODULE line LINE level LEVEL stopped|running
//   state: MODULE line LINE level LEVEL stopped|running
//   main LEFT TOP WIDTH HEIGHT "CAPTION" language XX
//   source LEFT TOP WIDTH HEIGHT pages N "CAPTION"   (oldest first)
//   breaks: FILE LINE... marks LINE...  (store order; marked lines ascending)
//   breakable: FILE LINE... | unknown
//   mark N: bits B bitmap M pixels RRGGBB RRGGBB
//   tip: TEXT asked N
//   where: caret L C selection L C LENGTH find "TEXT"
//   text N: TEXT of COUNT
//   variables: DEPTH NAME = VALUE         (one a visible row, in order;
//   watch: DEPTH NAME = VALUE              "not aligned" when the panes
//   stack: LINE PROCEDURE FILE             drifted apart)
//   trace: TEXT
//   bar NAME shown|hidden floating|docked SIDE LEFT TOP WIDTH HEIGHT
//   string N: TEXT
//   pane: "TEXT"
//   keymap ID: SIZE bytes format N
//   menu TITLE: | ID TEXT | - ...           ("-" a separator; "none")
// (MODULE: the stop module's file name without its folder, or "-").
#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <vector>
#include <utility>

#include "host/os/user_types.h"

namespace vorn::debugger {

struct DebuggingState;
class CDebuggerModuleView;

class DebuggerTestHook {
 public:
  // Reads the environment; inactive when no script or log is named.
  void Start(HWND mainFrame, const DebuggingState* state);
  bool Active() const { return active_; }
  void NoticeHandled(int32_t code, const DebuggingState& state);
  void BroughtToFront();
  // One timer tick: runs the steps that can run now.
  void Tick();
  static std::string StateText(const DebuggingState& state);

 private:
  void Log(const std::string& line);
  bool RunStep(const std::string& step);
  void LogWindows();
  void LogMenu(const std::u16string& title);
  void LogBreakpoints();
  void LogMark(int32_t line);
  void PaintOwed();
  void LogPanes();
  void LogPlaces();
  void LogToolBar();
  std::vector<std::pair<std::string, HWND>> PaneWindows();
  bool RunPaneStep(const std::string& step);
  static CDebuggerModuleView* ShownView();

  bool active_ = false;
  HWND frame_ = nullptr;
  const DebuggingState* state_ = nullptr;
  std::string logPath_;
  std::vector<std::string> steps_;
  size_t next_ = 0;
  // The handled notices not yet taken by a wait: code and whether it stopped.
  std::deque<std::pair<int32_t, bool>> notices_;
  int frontRequests_ = 0;
  DWORD waitStart_ = 0;
  bool waiting_ = false;
  bool inStep_ = false;
};

DebuggerTestHook& TheDebuggerTestHook();
inline constexpr UINT_PTR kTestHookTimer = 0x7D01;

}  // namespace vorn::debugger
