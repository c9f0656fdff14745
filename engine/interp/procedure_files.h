// Procedure files and the library file: SET PROCEDURE TO [ADDITIVE]
// [PERSISTENT], CLOSE PROCEDURE [names | PERSISTENT], SET LIBRARY TO and
// the FROM file of a CLASS statement. An open file's routines are linked
// into the name table behind those already there (the running program's
// own routines come first); a file opened twice is loaded once and counted.
// The interpreter's start-up calls RegisterProcedureFileHandlers, which also
// gives CLOSE ALL its closer.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vorn {

// Opens a program file as a procedure file (compiled first when needed);
// without additive (persistent implies it) the non-persistent ones are
// closed first. An empty name opens nothing.
void OpenProcedureFile(std::u16string_view name, bool additive, bool persistent);
// Closes every procedure file, or (all false) those not opened PERSISTENT.
void CloseProcedureFiles(bool all);
// Takes one use off the procedure file of that full file name (case
// ignored); at none left, or with `force`, the file is closed. Answers the
// use count before the call, 0 when the file is not open.
int CloseProcedureFile(std::u16string_view fullName, bool force, bool* persistent = nullptr);
// The full file name a procedure-file command means by a name.
std::u16string ProcedureFileName(std::u16string_view name);
// After the source of a program file changed: an open procedure file of
// that name that no frame runs is closed and the file's loaded copies are
// dropped; with `reload` it is opened again with its use count and
// persistent mark, so that the next call runs the new code. One whose
// routines are still running is marked instead and keeps its old code
// until ReleaseIdleProcedureFiles finds it idle.
void ReleaseProgramFile(std::u16string_view fileName, bool reload);
// The marked procedure files that nothing runs any more are released (and
// opened again when their release asked for it). Each command line calls
// it when it has run.
void ReleaseIdleProcedureFiles();
// The table of loaded program files processed: every entry whose release
// waits and that nothing runs any more is released as ReleaseIdleProcedureFiles
// does. The open editors' refresh calls it first.
inline void RefreshLoadedPrograms() { ReleaseIdleProcedureFiles(); }
// SET LIBRARY TO: the library file (at most one) is replaced; empty closes it.
void SetLibraryFile(std::u16string_view name);
// The system procedure file that the settings name, loaded like the library
// into an entry of its own (no command changes it); empty closes it.
void SetSystemProcedureFile(std::u16string_view name);

// The full names of the open procedure files, in the order they were
// opened, and of the library file (empty when none).
std::vector<std::u16string> ProcedureFileNames();
std::u16string LibraryFileName();

void RegisterProcedureFileHandlers();

}  // namespace vorn
