// The project explorer's dialogs: New Project (name, folder and file of a
// new project, OK only once all three make sense), File Properties (the two
// build flags of the selected files) and Folder Properties (a folder's name
// and extensions, also for a new folder). Their templates are the language
// library's; they only exchange values with their callers.
#pragma once
#include <string>

#include "host/os/user_types.h"

namespace vorn {

inline constexpr UINT kNewProjectTemplate = 2130, kFilePropertiesTemplate = 2135, kFolderPropertiesTemplate = 2136;

// "*.prg, .wfm" gives "prg;wfm": pieces cut at ";", blanks and commas, the
// stars and dots in front of each dropped, the empty ones left out.
std::u16string NormalizeExtensionList(std::u16string_view text);

// OK: the new project's file and folder; else both emptied and false.
bool RunNewProjectDialog(HWND parent, std::u16string& file, std::u16string& folder);
bool RunFilePropertiesDialog(HWND parent, std::u16string_view fileName, bool& exclude, bool& include,
                             bool excludeChangeable, bool includeChangeable);
bool RunFolderPropertiesDialog(HWND parent, std::u16string& name, std::u16string& extensions, bool editable,
                               bool root, bool newFolder);

class CProjectExplorerDoc;
// The three pages of the project's settings, written to the control on OK.
bool RunProjectDialog(HWND parent, CProjectExplorerDoc* doc);

}  // namespace vorn
