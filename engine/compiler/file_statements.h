// The disk-file commands: COPY FILE (in either clause order), RENAME,
// MD / MKDIR, ERASE and DELETE FILE. Each leaves its file names on the value
// stack where the interpreter's file commands pop them (the source or old
// name on top).
#pragma once

namespace vorn {

// DELETE FILE [name], with the cursor on FILE (DELETE's own routine hands
// the statement over).
void CompileDeleteFile();
void RegisterFileStatements();

}  // namespace vorn
