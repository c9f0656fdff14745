// The shortcut texts the source editor's menus show: an accelerator as the
// names of its modifiers (Shift, Ctrl, Alt) and its key, written behind the
// first tab of every menu item whose command has an accelerator.
#pragma once

#include <string>
#include <vector>

#include "host/os/menus.h"

namespace vorn::editor {

// "Shift+Ctrl+F4", "Ctrl+Enter", "Ctrl+S" (a character accelerator is its
// character + 64).
std::u16string AcceleratorText(const ACCEL& accelerator);
// Every item of the menu and its pop-ups (separators and breaks skipped)
// whose command one of the accelerators runs: its text up to the first tab,
// a tab and the shortcut.
void WriteMenuShortcuts(HMENU menu, const std::vector<ACCEL>& accelerators);
// The accelerators of a table.
std::vector<ACCEL> AcceleratorsOf(HACCEL table);

}  // namespace vorn::editor
