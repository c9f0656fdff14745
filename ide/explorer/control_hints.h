// The hints of the explorer's dialogs: each control listed shows its hint
// string in the main frame's status bar while it has the focus, and the
// bar's message goes when the focus leaves it. A combo box's edit shows the
// combo's hint. Without a main frame nothing shows.
#pragma once
#include <cstddef>

#include "host/os/user_types.h"

namespace vorn {

struct ControlHint {
  int control;    // the dialog item
  unsigned hint;  // its string
};

// The controls of `dialog` that the table names (others are skipped) show
// their hints from now until they are destroyed.
void AttachControlHints(HWND dialog, const ControlHint* hints, size_t count);

}  // namespace vorn
