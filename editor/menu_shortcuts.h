// The shortcut texts the source editor's menus show: an accelerator as the
// names of its modifiers (Shift, Ctrl, Alt) and its key, written behind the
// first tab of every menu item whose command has an accelerator.
#pragma once

#include <string>
#include <vector>

#include "host/os/menus.h"

namespace vorn {
class CDocTemplate;
}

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

// The source-editor template's keys by the key-map style: its accelerator
// table becomes resource (template id + style) of the resource module (the
// template's own id when that table is missing), the frames open on it take
// the table, and the shortcuts are written into its shared menu. A template
// seen here is remembered until it is deleted, so that a change of style
// reaches it again.
void ApplyTemplateShortcuts(CDocTemplate& editorTemplate, int style);
// Every remembered editor template still registered with the application.
void ApplyShortcutsToEditorTemplates(int style);
// The writer the application runs for each editor template it makes.
void RegisterTemplateShortcutWriter();

}  // namespace vorn::editor
