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
#include "engine/interp/startup.h"
#include "engine/objects/application_object.h"
#include "host/os/paths.h"

namespace vorn {

void StartEngine(std::u16string_view settingsFolder, const EngineStartHooks& hooks) {
  if (!hooks.settingsFileChosen) InitSettingsFileName(ChooseSettingsFile(settingsFolder));
  if (hooks.afterSettingsFile) hooks.afterSettingsFile();
  InitInterpreter();
  InstallApplicationObject();
  InitCompiler();
  std::error_code noProgramPath;
  const std::string program = std::filesystem::read_symlink("/proc/self/exe", noProgramPath).string();
  ReadAllSettings(LoadHomeFolderSetting(HostToWindowsPath(program)));
  data::InitDataLayer();
  GetSetState().switches[kSwitchDevelopment] = 1;
  // The function keys' start-up texts, then the SET values the user keeps.
  SetDefaultFunctionKeys();
  if (hooks.beforeCommandSettings) hooks.beforeCommandSettings();
  LoadCommandSettings();
  data::CaptureStartupSettings();  // what CREATE SESSION starts a session with
}

}  // namespace vorn
