// The way from the source editor to its properties dialog, which the design
// tools provide and register at start-up: an editor's properties commands
// (2208, 2331) and the command window's (2203) open it here. Without a
// registered dialog the call raises error 198 with the dialog's name.
#pragma once

#include "host/os/user_types.h"

namespace vorn::editor {

class CScrivoView;

struct EditorPropertiesDialogs {
  // The dialog for a source editor, and the command window's variant;
  // each answers true when the user confirmed it.
  bool (*forEditor)(CScrivoView& view, HWND owner) = nullptr;
  bool (*forCommandWindow)(CScrivoView& view, HWND owner) = nullptr;
};
EditorPropertiesDialogs& RegisteredEditorPropertiesDialogs();

// Opens the registered dialog over the view; the owner gets the focus back.
bool OpenEditorProperties(CScrivoView& view, HWND owner, bool commandWindow);

}  // namespace vorn::editor
