// MODIFY COMMAND / MODIFY FILE and CREATE COMMAND / CREATE FILE: the file
// is opened in SET EDITOR's outside editor (its text split like a command
// line, the file passed as one more argument, never through a shell), or,
// without one, in the terminal user's $VISUAL or $EDITOR; a loaded copy of
// the program is dropped afterwards so that the next call compiles the new
// source. Error 197 under SET DESIGN OFF. The interpreter's start-up calls
// RegisterEditCommandHandlers.
#pragma once

namespace vorn {

void RegisterEditCommandHandlers();

}  // namespace vorn
