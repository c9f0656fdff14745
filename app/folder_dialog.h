// The folder dialog of GETDIRECTORY() and every other caller that asks for
// a folder: the language's open dialog used to walk the folders (its list
// shows each folder's files for orientation). OK accepts the folder shown,
// or the folder whose name is typed; a file chosen is no folder and keeps
// the dialog open.
#pragma once
#include <string>

#include "host/os/user_types.h"

namespace vorn {

// Asks for a folder, starting at `path` (the current folder when it is
// empty or names no folder); path becomes the folder chosen, or empty on
// cancel. True when a folder was chosen.
bool BrowseForFolder(std::u16string& path, HWND parent);
// The program's own folder dialog takes the place of the walk through the
// open dialog once the dialog kit registers it (null: the walk again).
using FolderBrowser = bool (*)(std::u16string& path, HWND parent);
void RegisterFolderBrowser(FolderBrowser browser);

}  // namespace vorn
