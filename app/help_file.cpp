/*
 * Locates help files through a machine-wide registry key whose value names are file names and
 * whose data are folders. FindLanguageHelpFile settles the language letters in a name, and
 * HelpFileName turns a name into a full path, falling back on a folder such as
 * ProgramWindowsFolder returns. Each call opens and closes the key itself, so nothing is kept
 * between calls.
 */
#include "app/help_file.h"

#include <filesystem>
#include <system_error>

#include "host/os/paths.h"
#include "host/os/registry.h"
#include "platform/find_file.h"

namespace vorn {

namespace {

constexpr char16_t kHelpKey[] = u"SOFTWARE\\Microsoft\\Windows\\Help";

// Folds ASCII letters only; other characters must match exactly.
char16_t Upper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; }

bool SameNoCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Upper(a[i]) != Upper(b[i])) return false;
  return true;
}

}  // namespace

bool FindLanguageHelpFile(std::u16string& pattern, std::u16string_view code) {
  const size_t at = pattern.find(u"??");
  if (at == std::u16string::npos) return false;
  std::u16string candidate = pattern;
  const bool any = code == u"??";
  if (!any) candidate.replace(at, 2, code.substr(0, 2));
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kHelpKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  bool found = false;
  for (DWORD index = 0; !found; ++index) {
    char16_t name[261] = {};
    char16_t folder[1024] = {};
    // The name size counts characters, the data size bytes; the one character held back keeps the
    // folder text zero-terminated.
    DWORD nameSize = 261, type = 0, dataSize = sizeof folder - sizeof(char16_t);
    if (RegEnumValueW(key, index, name, &nameSize, nullptr, &type, reinterpret_cast<BYTE*>(folder), &dataSize) !=
        ERROR_SUCCESS)
      break;
    const std::u16string_view value(name, nameSize);
    // Equal length keeps both substr calls below within range.
    if (value.size() != pattern.size() || type != REG_SZ) continue;
    if (!(any ? SameNoCase(value.substr(0, at), candidate.substr(0, at)) &&
                    SameNoCase(value.substr(at + 2), candidate.substr(at + 2))
              : SameNoCase(value, candidate)))
      continue;
    std::u16string path(folder);
    if (!path.empty() && path.back() != u'\\') path += u'\\';
    // A registered name whose file is missing is passed over, so a later value can still match.
    if (!FileExists(path + std::u16string(value))) continue;
    pattern.assign(value);
    found = true;
  }
  RegCloseKey(key);
  return found;
}

std::u16string ProgramWindowsFolder() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return HostToWindowsPath(program.parent_path().string()) + u"\\";
}

// The fallback folder must already end in a backslash, since none is added to it. The resulting
// path is not checked for existence.
std::u16string HelpFileName(std::u16string_view programFolder, std::u16string_view name) {
  std::u16string folder(programFolder);
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kHelpKey, 0, KEY_READ, &key) == ERROR_SUCCESS) {
    const std::u16string value(name);
    char16_t data[512] = {};
    DWORD type = 0, size = sizeof data - sizeof(char16_t);
    if (RegQueryValueExW(key, value.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(data), &size) == ERROR_SUCCESS &&
        type == REG_SZ && data[0]) {
      folder = data;
      if (folder.back() != u'\\') folder += u'\\';
    }
    RegCloseKey(key);
  }
  return folder + std::u16string(name);
}

}  // namespace vorn
