// The program compile-and-run driver: DO prog finds the program (a current
// compiled file, or the source compiled first through the preprocessor and the
// statement compiler into a compiled file), loads it and starts its main
// routine. Also the opcodes that end routine bodies and programs.
#pragma once
#include <cstdint>
#include <string>

namespace vorn {

// Mode flags of CompileProgramFile.
constexpr unsigned kDriverCompileCommand = 1, kDriverProcedureFile = 2, kDriverDo = 4, kDriverNamedRoutine = 8;
// Results.
constexpr int kDriverCompiled = 1, kDriverLoaded = 2, kDriverEntered = 4;

struct ProgramDriverState {
  std::u16string moduleName;  // file name without folder and extension, upper-cased
  std::u16string sourceFile;
};
ProgramDriverState& ProgramDriver();

bool ObjectFileIsCurrent(const std::u16string& sourceName, const std::u16string& objectName);
int CompileProgramFile(unsigned mode, const std::u16string& name);
void FinishLoadedProgram(bool compiled);
// Opens the program's frame and starts its main routine (the calling
// instruction is stepped over first).
void CallLoadedProgram(bool chain);
// Runs DO name from native code (the terminal front end, the runtime).
int RunProgramFile(const std::u16string& name);

void RegisterProgramDriverHandlers();

}  // namespace vorn
