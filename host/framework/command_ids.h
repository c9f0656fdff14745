// The framework's standard edit commands, the one table of their ids: the
// frame, the forms, the controls and the output window send and handle them
// (with lParam 0).
#pragma once
#include "host/os/user_types.h"

namespace vorn {

inline constexpr UINT kEditClear = 0xE120, kEditCopy = 0xE122, kEditCut = 0xE123, kEditPaste = 0xE125,
                      kEditPasteLink = 0xE126, kEditSelectAll = 0xE12A, kEditUndo = 0xE12B;

}  // namespace vorn
