// The engine's start in its fixed order, shared by both front ends: the
// settings file, the interpreter and the compiler, the settings that become
// SET values, the data layer, the function keys, the stored SET values and
// the snapshot that new sessions start from. Later steps read what earlier
// ones set, so the order is kept in this one place.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace vorn {

struct EngineStartHooks {
  // The front end chose the settings file already (InitSettingsFileName).
  bool settingsFileChosen = false;
  // Once the settings file is chosen: the front end reads its error settings.
  std::function<void()> afterSettingsFile;
  // Just before the stored SET values are applied.
  std::function<void()> beforeCommandSettings;
  // A built application's file (a Windows path): its folder is the home
  // folder unless the settings name another.
  std::u16string applicationFile;
};

// `settingsFolder`: the -C folder, empty for none.
void StartEngine(std::u16string_view settingsFolder, const EngineStartHooks& hooks);

// The class files of [CustomClasses] cc0 to cc98, each loaded by string
// 35165 with its name quoted safely: every key is read (a missing one does
// not end the walk), and a file that fails to load is skipped, its error
// reported by the error action.
void LoadCustomClassesFromIni();

// 1 when the runtime stub of the program folder (a folder with its trailing
// separator) begins with the version's two characters and the stub's notice,
// else 0; a missing or unreadable file is 0.
int TestRuntimeStub(std::u16string_view programFolder);

}  // namespace vorn
