/*
 * Brings the engine up step by step, then offers two helpers to the front ends: one loads the
 * user's class files, the other checks the runtime stub. StartEngine calls the engine's own
 * initialisers directly and reaches the frame's through a table of optional function pointers,
 * with the caller's hooks run in between. The class loader runs ordinary command lines, so it
 * needs a started interpreter. The stub check only reads a file.
 */
#include "app/engine_startup.h"

#include <filesystem>
#include <string>

#include "data/engine/data_layer.h"
#include "data/workarea/data_sessions.h"
#include "engine/builtins/function_keys.h"
#include "engine/builtins/set_state.h"
#include "engine/builtins/settings_store.h"
#include "engine/builtins/source_aliases.h"
#include "engine/builtins/stored_settings.h"
#include "engine/compiler/compiler_startup.h"
#include "engine/compiler/version_text.h"
#include "engine/interp/startup.h"
#include "engine/objects/application_object.h"
#include "app/command_line.h"
#include "app/frame_wiring.h"
#include "engine/interp/program_driver.h"
#include "engine/services/app.h"
#include "host/framework/exceptions.h"
#include "host/os/files.h"
#include "host/os/kernel_objects.h"
#include "host/os/paths.h"
#include "engine/services/memory_buffers.h"
#include "host/os/text.h"
#include "resources/strings.h"

namespace vorn {

void StartEngine(std::u16string_view settingsFolder, const EngineStartHooks& hooks) {
  // With settingsFileChosen set, settingsFolder is ignored.
  if (!hooks.settingsFileChosen) InitSettingsFileName(ChooseSettingsFile(settingsFolder));
  if (hooks.afterSettingsFile) hooks.afterSettingsFile();
  InitInterpreter();
  // Any of these pointers may be null; its step is then skipped and the rest of the start goes on.
  const FrameWiring& wiring = TheFrameWiring();
  if (wiring.initOutputDrivers) wiring.initOutputDrivers();
  InitMemoryBuffers();
  if (wiring.initColorTable) wiring.initColorTable();
  InstallApplicationObject();
  InitCompiler();
  // Taking the error code keeps read_symlink from throwing; on failure the program path is simply
  // empty.
  std::error_code noProgramPath;
  const std::string program = std::filesystem::read_symlink("/proc/self/exe", noProgramPath).string();
  ReadAllSettings(hooks.applicationFile.empty() ? LoadHomeFolderSetting(HostToWindowsPath(program))
                                                : LoadHomeFolderSetting(hooks.applicationFile, 1));
  data::InitDataLayer();
  GetSetState().switches[kSwitchDevelopment] = 1;
  // The function keys' start-up texts, then the SET values the user keeps.
  SetDefaultFunctionKeys();
  if (hooks.beforeCommandSettings) hooks.beforeCommandSettings();
  LoadCommandSettings();
  // Taken after LoadCommandSettings, so that the snapshot includes the stored SET values.
  data::CaptureStartupSettings();  // what CREATE SESSION starts a session with
  // The default fonts from the settings, the tab and spin classes.
  if (wiring.initControlClasses) wiring.initControlClasses();
}

void LoadCustomClassesFromIni() {
  for (int n = 0; n <= 98; ++n) {
    // The number is not padded: the eighth key is cc7, and an entry written as cc07 is not found.
    const std::u16string key = u"cc" + Utf8ToUtf16(std::to_string(n));
    const std::u16string file = ReadSettingString(u"CustomClasses", key, u"", 261);
    if (file.empty()) continue;
    const std::optional<std::u16string> quoted = QuoteQelWord(file);
    if (!quoted) {
      WriteMessageLine(u"[CustomClasses] " + key + u": the name holds ', \" and ]; not loaded");
      continue;
    }
    std::u16string command(ResourceString(35165));
    command.replace(command.find(u"%s"), 2, *quoted);
    // The try sits inside the loop, so a CException ends only this entry; any other exception type
    // leaves the function.
    try {
      RunCommandLine(command);
    } catch (const CException&) {
      // Reported by the error action; the next class file loads.
    }
  }
}

int TestRuntimeStub(std::u16string_view programFolder) {
  const std::u16string name = std::u16string(programFolder) + kRuntimeStubFileName;
  const HANDLE file = CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 0;
  char prefix[kRuntimeStubPrefixLength] = {};
  DWORD got = 0;
  // ReadFile also succeeds at the end of a short file, so the byte count must match too.
  const bool read = ReadFile(file, prefix, sizeof prefix, &got, nullptr) && got == sizeof prefix;
  CloseHandle(file);
  if (!read) return 0;
  // Characters 0 and 2 of the version text are compared, skipping the one between: a text starting
  // 7.5 would need a stub starting 75, with the 25-character notice right after it.
  return prefix[0] == static_cast<char>(kProgramVersionText[0]) &&
                 prefix[1] == static_cast<char>(kProgramVersionText[2]) &&
                 std::string_view(prefix + 2, 25) == kRuntimeStubNotice
             ? 1
             : 0;
}

}  // namespace vorn
