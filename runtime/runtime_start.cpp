#include "runtime/runtime_start.h"

#include <cstdio>

#include <filesystem>

#include "host/os/paths.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"

namespace vorn {

std::u16string RuntimeSettingsFileName(std::u16string_view settingsFolder, const CPageFileSystem& archive) {
  std::u16string folder(settingsFolder);
  if (folder.empty()) folder = archive.ApplicationFolder();
  if (!folder.empty() && folder.back() != u'\\' && folder.back() != u'/') folder += u'\\';
  return folder + archive.AppName() + u".INI";
}

bool IsCompiledProgramFile(const std::string& hostPath) {
  FILE* f = std::fopen(hostPath.c_str(), "rb");
  if (!f) return false;
  unsigned char head[4] = {};
  const bool read = std::fread(head, 1, 4, f) == 4;
  std::fclose(f);
  return read && (head[0] | head[1] << 8) == 0x163A && (head[2] | head[3] << 8) == 171;
}

RuntimeOpen OpenRuntimeApplication(CPageFileSystem& archive, const std::string& hostPath, std::u16string& program,
                                   bool scanForWeb) {
  RegisterArchiveFiles(&archive);
  if (IsCompiledProgramFile(hostPath)) {
    archive.SetSource(hostPath);
    program = HostToWindowsPath(hostPath);
    return RuntimeOpen::Ready;
  }
  if (archive.Open(hostPath, scanForWeb) != 0) return RuntimeOpen::Damaged;
  program = archive.StartupEntry().name;
  return RuntimeOpen::Ready;
}

StartupSwitches ToStartupSwitches(const RuntimeSwitches& runtime) {
  StartupSwitches switches;
  switches.settingsFolder = runtime.settingsFolder;
  switches.crashProtection = runtime.crashTrapping;
  switches.statusPipe = runtime.pipeNumber;
  switches.webAgent = runtime.windowMode;
  switches.sharedRenderer = runtime.sharedRenderer;
  return switches;
}

std::string RuntimeApplicationPath(const RuntimeSwitches& switches, CPageFileSystem& archive) {
  std::u16string name;
  if (switches.hasLauncher) {
    const HWND window = WindowFromId(switches.launcher);
    if (!IsWindow(window)) return {};
    char16_t text[kMaxRuntimeName + 1] = {};
    const int n = GetWindowTextW(window, text, kMaxRuntimeName + 1);
    if (n <= 0) return {};
    name.assign(text, static_cast<size_t>(n));
    archive.SetLauncher(window);
  } else if (switches.programNamed) {
    name = switches.programName;
  }
  if (name.empty()) return {};
  std::string host;
  if (WindowsToHostPath(name, host) != 0) host = Utf16ToUtf8(name);
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(host, error);
  const std::string given = error ? host : absolute.string();
  const std::string found = ResolveHostPath(given);
  return found.empty() ? given : found;
}

std::optional<std::u16string> MakeRuntimeStartCommand(std::u16string_view program,
                                                      const std::vector<std::u16string>& arguments) {
  const std::optional<std::u16string> name = QuoteQelWord(program);
  if (!name) return std::nullopt;
  if (arguments.empty()) return FormatString(35160, {*name});
  std::u16string words;
  for (const std::u16string& argument : arguments) {
    const std::optional<std::u16string> word = QuoteQelWord(argument);
    if (!word) return std::nullopt;
    if (!words.empty()) words += u',';
    words += *word;
  }
  return FormatString(35167, {*name, words});
}

}  // namespace vorn
