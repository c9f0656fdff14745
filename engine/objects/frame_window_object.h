// The language object of the main frame (class "FrameWindow", interface
// 22): hWnd (read-only), text, visible and windowState, each answered by
// the registered frame. The Application object's frameWin hands it out
// while a frame is registered; without a frame each property raises 198
// with its name.
#pragma once
#include "engine/objects/supports.h"

namespace vorn {

// The member table of the class (once).
void RegisterFrameWindowClass();
// The one FrameWindow object, lent (it lives as long as the program).
ISupports* FrameWindowObject();

}  // namespace vorn
