// The open and save dialogs over a list of file kinds (the kinds' filter,
// the first preselected), as the frame's Open and the picture and sound
// controls ask for a file; headless the test script answers them.
#pragma once
#include <string>

#include "host/os/user_types.h"
#include "platform/file_kinds.h"

namespace vorn {

// The chosen file's name, empty when the dialog was cancelled. An open
// dialog wants a file that exists; a save dialog asks before replacing one
// (unless `askBeforeReplacing` is false).
std::u16string ChooseFileOfKinds(HWND owner, const std::u16string& title, const CFileTypeList& kinds, bool save,
                                 bool askBeforeReplacing = true);

}  // namespace vorn
