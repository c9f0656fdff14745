// The folder and text-file commands: CD and SET DIRECTORY, DIR, DISPLAY /
// LIST FILES, TYPE (a text file to the output devices, with line numbers
// and page headings) and CLEAR of the output window. The interpreter's
// start-up calls RegisterFolderCommandHandlers, which also remembers the
// start-up folder that CD alone goes back to.
#pragma once

namespace vorn {

void RegisterFolderCommandHandlers();
void RememberStartupDirectory();

}  // namespace vorn
