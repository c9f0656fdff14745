#include "ide/explorer/project_verbs.h"

#include <cstdio>

#include "host/os/kernel_objects.h"
#include "host/os/process.h"
#include "host/os/registry.h"
#include "host/os/text.h"
#include "platform/file_kinds.h"
#include "platform/path_names.h"

namespace vorn {

CCommandItems& ProjectVerbs() {
  static CCommandItems verbs;
  return verbs;
}

void CCommandItems::Add(UINT command, std::u16string_view list) {
  CCommandItem item;
  item.command = command;
  size_t start = 0;
  while (true) {
    const size_t semicolon = list.find(u';', start);
    if (semicolon == std::u16string_view::npos) {
      if (start < list.size() || item.extensions.empty()) item.extensions.emplace_back(list.substr(start));
      break;
    }
    item.extensions.emplace_back(list.substr(start, semicolon - start));
    start = semicolon + 1;
  }
  items_.push_back(std::move(item));
}

void CCommandItems::AddVerb(std::u16string_view name, std::u16string_view extensions, std::u16string_view commandLine) {
  UINT next = kFirstRegistryVerb;
  for (const CCommandItem& i : items_)
    if (i.command >= kFirstRegistryVerb && i.command >= next) next = i.command + 1;
  Add(next, extensions);
  items_.back().name = name;
  items_.back().commandLine = commandLine;
}

std::vector<UINT> CCommandItems::GetCommandsForFile(std::u16string_view file) const {
  const size_t dot = GetFileExtension(file);
  const std::u16string_view extension = dot == std::u16string_view::npos ? std::u16string_view() : file.substr(dot + 1);
  std::vector<UINT> commands;
  for (const CCommandItem& item : items_)
    for (const std::u16string& e : item.extensions)
      if (EqualNoCase(e, extension)) commands.push_back(item.command);
  return commands;
}

std::u16string CCommandItems::GetName(UINT command) const {
  for (const CCommandItem& item : items_)
    if (item.command == command) return item.name;
  return {};
}

std::u16string CCommandItems::GetCommandLine(UINT command) const {
  for (const CCommandItem& item : items_)
    if (item.command == command) return item.commandLine;
  return {};
}

namespace {

std::u16string ReadVerbValue(HKEY key, const char16_t* name) {
  char16_t buffer[51] = {};
  DWORD size = 100, type = 0;
  if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) != ERROR_SUCCESS ||
      type != REG_SZ)
    return {};
  buffer[50] = 0;
  return buffer;
}

}  // namespace

void LoadProjectVerbList(std::u16string_view registryRoot) {
  CCommandItems& verbs = ProjectVerbs();
  const std::u16string path = std::u16string(registryRoot) + u"\\Project Verbs";
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &key) == ERROR_SUCCESS) {
    for (DWORD index = 0;; ++index) {
      char16_t name[200] = {};
      DWORD size = 200;
      if (RegEnumKeyExW(key, index, name, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
      HKEY verb = nullptr;
      if (RegOpenKeyExW(key, name, 0, KEY_READ, &verb) != ERROR_SUCCESS) continue;
      verbs.AddVerb(name, ReadVerbValue(verb, u"Extensions"), ReadVerbValue(verb, u"Command"));
      RegCloseKey(verb);
    }
    RegCloseKey(key);
  }
  verbs.Add(kVerbEditSource, TextSourceExtensionList());
  verbs.Add(kVerbRun, DescribedExtensionList());
  verbs.Add(kVerbOpenInTool, SecondTextExtensionList());
  verbs.Add(kVerbCompile, CompiledSourceExtensionList());
}

bool StartVerbProgram(std::u16string_view commandLine, std::u16string_view file) {
  if (commandLine.empty()) return false;
  std::u16string line = std::u16string(commandLine) + u" " + QuoteArgument(file);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, kFalse, 0, nullptr, nullptr, &startup, &info)) {
    // The user is not told, as before; the log keeps one line.
    std::fprintf(stderr, "project verb: %s could not be started\n", Utf16ToUtf8(commandLine).c_str());
    return false;
  }
  CloseHandle(info.hProcess);
  CloseHandle(info.hThread);
  return true;
}

}  // namespace vorn
