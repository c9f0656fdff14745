// The program's output window in the application frame: made over the
// frame's MDI client when the frame makes its client area (80 columns by 100
// rows, title string 31259), it becomes the current output window of the
// screen device and the window INKEY() and WAIT wait in, its waits taking
// their messages from the type-ahead queue. On the headless back end its
// output also goes to standard output, as the headless screen device's
// always has. Releasing it gives the screen device back what it had.
//
// The command window's results pane is made here too: an output window of
// the same grid, a child of the command window's view, which is the
// screen's output window (INKEY() and WAIT wait in it, CLEAR clears it)
// from its making until it is destroyed; the frame's window is the
// output window again then.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "report/output_window/display_window.h"

namespace vorn {

class CMDIFrameWnd;

std::unique_ptr<CAugmentedDisplayWindow> CreateFrameOutputWindow(CMDIFrameWnd* frame);
void ReleaseFrameOutputWindow(std::unique_ptr<CAugmentedDisplayWindow>& window);

// A window's rows down to the last that holds a character, blanks cut from their ends.
std::vector<std::u16string> ShownRows(const CDisplayWindow& window);

class CWnd;
// The results pane as a child of the view (it deletes itself with its window), or null.
CWnd* CreateResultsPane(CWnd* view, const std::u16string& title);
void ClearResultsPane(CWnd* pane);
bool ResultsPaneSelection(CWnd* pane, bool drop);
std::vector<std::u16string> ResultsPaneLines(CWnd* pane);

}  // namespace vorn
