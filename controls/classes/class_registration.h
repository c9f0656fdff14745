// Registration of the system's own window classes (the tab strip, the spin
// window): style CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS, one pointer of
// window extra bytes, the arrow cursor, the background brush of the button
// text colour (system colour 18 + 1). Registered with the given instance
// and again with the framework's current resource handle, so that dialog
// templates of the resource library can name them; an identical class
// already there is kept. False when a registration fails.
#pragma once
#include "host/os/user_types.h"

namespace vorn {

// Sent to end a mouse mode (capture, auto-repeat); the window layer's
// message list does not carry it.
inline constexpr UINT WM_CANCELMODE = 0x001F;

bool RegisterSystemWindowClass(const char16_t* name, WNDPROC procedure, HINSTANCE instance);

}  // namespace vorn
