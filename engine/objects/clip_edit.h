// The edit state a control's window answers (interface 103): whether undo,
// cut, copy, paste, clear and select all can act on it now. The frame's
// and the form window's edit commands ask it to enable their items and
// then send the command to the window; a window without it leaves them
// disabled. The number after each operation is its slot.
#pragma once
#include "engine/objects/supports.h"

namespace vorn {

struct IControlClipEdit : ISupports {
  virtual bool CanUndo() = 0;       // 0: the text was changed
  virtual bool CanCut() = 0;        // 1
  virtual bool CanCopy() = 0;       // 2
  virtual bool CanPaste() = 0;      // 3
  virtual bool CanClear() = 0;      // 4
  virtual bool CanSelectAll() = 0;  // 5
};

}  // namespace vorn
