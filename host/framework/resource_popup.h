// The context menus of windows: the first pop-up of a menu resource of the
// language library (the program's own resources without one), its items
// enabled and ticked by the owner's update handlers, tracked with the
// right button at a screen point.
#pragma once
#include "host/framework/wnd.h"

namespace vorn {

// The command chosen: 0 for none, for a grayed item and for a menu the
// library does not have. Nothing is sent.
UINT TrackResourcePopupMenu(CWnd& owner, UINT menuId, POINT screen);

}  // namespace vorn
