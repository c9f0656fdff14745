// The framework's standard commands, the one table of their ids: the edit
// commands, which the frame, the forms, the controls and the output window
// send and handle (with lParam 0), the MDI frame's window commands, and the
// first id of the MDI client's window list.
#pragma once
#include "host/os/user_types.h"

namespace vorn {

inline constexpr UINT kEditClear = 0xE120, kEditCopy = 0xE122, kEditCut = 0xE123, kEditPaste = 0xE125,
                      kEditPasteLink = 0xE126, kEditSelectAll = 0xE12A, kEditUndo = 0xE12B;
inline constexpr UINT kWindowArrange = 0xE131, kWindowCascade = 0xE132, kWindowTileHorizontal = 0xE133,
                      kWindowTileVertical = 0xE134;
// The window list's commands start there, one a child (the MDI client
// handles them).
inline constexpr UINT AFX_IDM_FIRST_MDICHILD = 0xFF00;

}  // namespace vorn
