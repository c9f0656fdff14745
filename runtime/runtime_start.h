// What both of the runtime program's front ends do to start an
// application: the application's settings file (its name with ".INI",
// beside it or in the "-C" folder), opening the application (a built file's
// archive, or a compiled program run without one) and the start command
// that DOes its start-up program with the command line's arguments.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "runtime/page_file_system.h"
#include "runtime/runtime_command_line.h"

namespace vorn {

// The settings file of the application whose source `archive` holds: the
// "-C" folder (with its trailing separator) when one was given, else the
// application's folder, then the application's name and ".INI".
std::u16string RuntimeSettingsFileName(std::u16string_view settingsFolder, const CPageFileSystem& archive);

// Whether the file begins with the two words of a compiled program.
bool IsCompiledProgramFile(const std::string& hostPath);

enum class RuntimeOpen { Ready, Damaged };
// Opens the application file (a host path): a compiled program runs from
// its own folder without an archive (`program` its Windows path), a built
// application from its archive (`program` its start-up entry). Either way
// the archive object is registered with the engine and names the
// application; Damaged for any other file.
// `scanForWeb`: the launcher's web marker is looked for.
RuntimeOpen OpenRuntimeApplication(CPageFileSystem& archive, const std::string& hostPath, std::u16string& program,
                                   bool scanForWeb);

// The switches as the frame's start-up keeps them.
StartupSwitches ToStartupSwitches(const RuntimeSwitches& runtime);

// The application file the command line names: the program name as a host
// path (either kind of separator, a drive letter, any case), made absolute;
// or the launcher window's text, the launcher then kept by the archive.
// Empty when the line names no application.
std::string RuntimeApplicationPath(const RuntimeSwitches& switches, CPageFileSystem& archive);

// "do %s" (string 35160), or "do %s with %s" (35167) with each argument a
// Qel string; nothing when a name or argument cannot be quoted safely.
std::optional<std::u16string> MakeRuntimeStartCommand(std::u16string_view program,
                                                      const std::vector<std::u16string>& arguments);

}  // namespace vorn
