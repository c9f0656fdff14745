// The program's output window in the application frame: made over the
// frame's MDI client when the frame makes its client area (80 columns by 100
// rows, title string 31259), it becomes the current output window of the
// screen device and the window INKEY() and WAIT wait in, its waits taking
// their messages from the type-ahead queue. On the headless back end its
// output also goes to standard output, as the headless screen device's
// always has. Releasing it gives the screen device back what it had.
#pragma once
#include <memory>

#include "report/output_window/display_window.h"

namespace vorn {

class CMDIFrameWnd;

std::unique_ptr<CAugmentedDisplayWindow> CreateFrameOutputWindow(CMDIFrameWnd* frame);
void ReleaseFrameOutputWindow(std::unique_ptr<CAugmentedDisplayWindow>& window);

}  // namespace vorn
