// CShell: the show state of the environment's windows, so that a running
// application can stand alone. State bits: 1 the main frame is shown; 4 the
// navigator and the command window are shown (read with bit 1); 2 the
// environment is hidden while forms run; 8 marks state 9 (the main frame
// kept for MDI forms, the tool windows hidden). 5 shows everything. The
// language's SHELL() sets the state, forms report through Update, menus and
// designers hold it. While the interface-quiet flag is set every state asked
// for is 5 (the flag is the Application object's `InterfaceQuiet()`).
#pragma once
#include "host/os/user_types.h"

namespace vorn {

// The windows the state switches: the main frame, the navigator and the
// command window's frame (null where there is none).
struct ShellWindows {
  HWND mainFrame = nullptr, navigator = nullptr, commandWindow = nullptr;
};
using ShellWindowsSource = ShellWindows (*)();

class CShell {
 public:
  CShell();
  // Sets the state (the steps below); answers the old state.
  int SetState(int newState);
  // After a form window opened, closed or was activated (nothing while a
  // line an ON command left waits to run).
  void Update();
  // True with a state that has bit 2: state 9 held, the old one kept; false
  // ends a hold and brings the kept state back.
  void Hold(bool hold);
  // With a command window: everything shown again, and its minimized frame
  // shown normally.
  void Restore();
  bool HasShellForms() const;
  // Whether running forms hold the environment; `mdi` tells whether one of
  // them lives inside the main frame.
  bool IsHeldByForms(bool& mdi, bool withMenu) const;
  // The main frame's own visibility operation reports here; the state is
  // not changed by it.
  void FrameVisibilityReported(bool) {}

  int state;
  int rememberMaximized = 0;
  int holdFlag = 0;
  int savedState;
  int holdCount = 0;
  int formHoldCount = 0;
  bool formMenuLoop = false;  // a form's menu loop runs
  // Where the windows come from (tests give their own).
  ShellWindowsSource windows = nullptr;

 private:
  int lastFrameShow_ = SW_SHOW;  // the main frame's last show command
};

// The application's one show state.
CShell& TheShell();

// How many form windows are open, as the forms layer counts them (none
// registered: 0).
using OpenFormWindowCounter = int (*)();
void SetOpenFormWindowCounter(OpenFormWindowCounter counter);
int OpenFormWindowCount();
// A form window opened or closed: the runtime's shell may end the
// application (nothing in the development environment).
void ReportFormWindowsChanged();
// Whether the runtime's application holds nothing any more: no hold, no
// open form, and (unless the state hides the frame) no visible window in
// the frame's work area but its tool and output windows.
bool RuntimeApplicationIsIdle();

}  // namespace vorn
