// The context menu of a picture or sound control: the first popup of a
// menu resource of the language library, its items enabled by the
// control's own update handlers, tracked at the cursor with the right
// button; the command chosen (0 for none, or for a grayed item) is sent to
// the control.
#pragma once
#include "host/framework/wnd.h"

namespace vorn {

UINT RunControlPopupMenu(CWnd& control, UINT menuId);

}  // namespace vorn
