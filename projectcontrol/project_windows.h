// The windows of the project control: its window classes (the control's
// own window, the inner frame, the splitter, the container of the viewers
// and the window that holds one viewer, all with double clicks, the arrow
// and the button-face background), the tree, tab and list controls taken
// over for what the views do with them, and the pictures of folders and
// file kinds. The views (project_views.h) make and fill them.
#pragma once
#include <string_view>

#include "host/os/com.h"
#include "host/os/common_controls.h"

namespace vorn::project {

inline constexpr const char16_t* kControlWindowClass = u"VornProjectControl";

// Registers the classes once for the process (the control's window procedure
// is the control's own).
void RegisterProjectWindowClasses(WNDPROC controlProcedure);

// A new window of `parent`'s whole client area holding `control`, which is
// activated in it when it can show itself in a window; null when no window
// can be made.
HWND ShowControlInNewWindow(IDispatch* control, HWND parent);

// Adds the picture of the file kind of `extension` (a 16-pixel one to
// `small`, a 32-pixel one to `large`), or of the folders and the blank
// document for images 0 to 2.
void AddProjectImage(HIMAGELIST small, HIMAGELIST large, int image, std::string_view extension);

}  // namespace vorn::project
