// The engine's way to the environment's source editor, which the editor
// registers when the application frame runs: opening a file for MODIFY
// COMMAND and MODIFY FILE. Without one (the terminal front end), the
// outside editor of SET EDITOR is used.
#pragma once
#include <string>

namespace vorn {

// Opens the file (made empty when it does not exist) in an editor window;
// false when it could not.
using SourceEditorOpener = bool (*)(const std::u16string& file, bool textFile);
void SetSourceEditorOpener(SourceEditorOpener opener);
SourceEditorOpener GetSourceEditorOpener();

}  // namespace vorn
