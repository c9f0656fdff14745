// The query editor form's commands: their ids, the tool bar of picture
// buttons with hints, the main menu of a form that has its own window, and
// the menu's shortcuts.
#pragma once
#include "host/os/common_controls.h"
#include "host/os/user_types.h"

namespace vorn::queryeditor {

constexpr UINT kCmdNew = 300, kCmdOpen = 301, kCmdSave = 302, kCmdSaveAs = 303, kCmdExit = 304, kCmdCut = 305,
               kCmdCopy = 306, kCmdPaste = 307, kCmdRun = 308, kCmdShowSql = 309, kCmdHelpContents = 310;
// The tool bar control inside the form's bar, and the room its buttons take
// (eight buttons of 23 pixels and three dividers of 8) after the indent.
constexpr WORD kIdToolButtons = 205;
constexpr int kToolBarIndent = 4, kToolBarButtonsWidth = 8 * 23 + 3 * 8;

// The tool bar of the form's bar window: its buttons send their command to
// the bar; the image list it made goes to `images` (the caller frees it).
HWND CreateFormToolBar(HWND bar, HIMAGELIST* images);
// The hint of a tool bar button, or null.
const char16_t* ToolButtonHint(UINT command);
// The main menu: File, Edit, Query and Help.
HMENU CreateFormMenu();
// The command of a menu shortcut (Ctrl+N, Ctrl+O, Ctrl+S, Ctrl+A, F1), or 0.
// Cut, Copy and Paste are left to the focused control's own keys, which do
// the same; F7, F9 and F12 are the form's keys.
UINT MenuShortcut(WPARAM key, bool ctrl);

}  // namespace vorn::queryeditor
