// The program compile-and-run driver: DO prog finds the program (a current
// compiled file, or the source compiled first through the preprocessor and the
// statement compiler into a compiled file), loads it and starts its main
// routine. Also the opcodes that end routine bodies and programs.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vorn {

struct VarType;
struct ProcedureRecord;

// Mode flags of CompileProgramFile. kDriverCompileCommand and
// kDriverRecompileCurrent skip the search and compile the file named.
constexpr unsigned kDriverCompileCommand = 1, kDriverProcedureFile = 2, kDriverDo = 4, kDriverNamedRoutine = 8,
                   kDriverCurrentFile = 0x10, kDriverRecompileCurrent = 0x20;
// Results.
constexpr int kDriverCompiled = 1, kDriverLoaded = 2, kDriverEntered = 4, kDriverReusedAgain = 8,
              kDriverReusedFirst = 16, kDriverNoFile = 32;

struct ProgramDriverState {
  std::u16string moduleName;  // file name without folder and extension, upper-cased
  std::u16string sourceFile;
  uint32_t runDepth = 0;  // command blocks running, nested ones counted
};
ProgramDriverState& ProgramDriver();

// The compiled file may be used instead of compiling the source: it exists,
// and SET DEVELOPMENT is off, or the source is missing, or the compiled
// file is not older than the source (to the second; equal times count).
bool ObjectFileIsCurrent(const std::u16string& sourceName, const std::u16string& objectName);
// Finds, compiles when needed and loads the program `name`; `definitions`
// ("NAME value") go to the preprocessor. Errors: 7 (no source, with the
// file name), the compiler's parse errors (a failed compile leaves no
// compiled file), 72 + the kind of a control structure left open.
int CompileProgramFile(unsigned mode, const std::u16string& name,
                       const std::vector<std::u16string>* definitions = nullptr);
void FinishLoadedProgram(bool compiled);
// Opens the program's frame and starts its main routine (the calling
// instruction is stepped over first).
void CallLoadedProgram(bool chain);
// The DO statement's run from the value stack (the arguments, their count
// and the program's name on top): the program's frame is entered, or, with
// no file chosen, the arguments dropped and the statement passed.
void DoProgramFile();
// Runs DO name WITH the arguments, each a string, from native code (the
// terminal front end, the runtime): no command text is made of them.
int RunProgramFile(const std::u16string& name, const std::vector<std::u16string>& arguments = {});
// The longest command line the command executor takes (error 55 beyond).
constexpr size_t kMaxCommandLine = 4096;
// Compiles one command line (tabs and line ends folded to blanks) and runs
// it at the command level, as the command window does. Errors: 55 for a line
// longer than kMaxCommandLine, 72 + the kind of a block statement left open.
void RunCommandLine(std::u16string_view line);
// The same, with an error of the line left pending instead of reported: the
// line ends at the error; answers its number, 0 when the line ran.
unsigned RunCommandLineKeepingError(std::u16string_view line);
// Runs DO name WITH arguments from native code (each argument is passed as
// a copy of its cell).
void DoProgramWithArguments(const VarType& name, const std::vector<const VarType*>& arguments);

// Enters a FUNCTION or PROCEDURE that DO names directly (the routine calls
// install it); without it DO always looks for a file.
using RoutineEntry = void (*)(ProcedureRecord* routine);
void SetRoutineEntry(RoutineEntry entry);

void RegisterProgramDriverHandlers();

// The code of the CEndPromptException by which CANCEL ends the running
// program: an end on purpose, which a front end does not count as a failure.
inline constexpr uint16_t kPromptCancelled = 1;

}  // namespace vorn
