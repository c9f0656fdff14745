#include "runtime/runtime_start.h"

#include <cstdio>

#include "app/command_line.h"
#include "host/os/paths.h"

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

RuntimeOpen OpenRuntimeApplication(CPageFileSystem& archive, const std::string& hostPath, std::u16string& program) {
  RegisterArchiveFiles(&archive);
  if (IsCompiledProgramFile(hostPath)) {
    archive.SetSource(hostPath);
    program = HostToWindowsPath(hostPath);
    return RuntimeOpen::Ready;
  }
  if (archive.Open(hostPath) != 0) return RuntimeOpen::Damaged;
  program = archive.StartupEntry().name;
  return RuntimeOpen::Ready;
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
