// The standard project folders of the installation (project_install.h).
#include "projectcontrol/project_install.h"

#include "host/os/registry.h"
#include "projectcontrol/project_text.h"

namespace vorn::project {

namespace {

// Seeds the registry with the standard project folders, one subkey for each table row, holding its
// Text, Extensions, Level and Expand values. InstallStandardFolders first probes for the parent
// key and writes only when that cannot be opened. The rows are then written in table order through
// SetText and SetNumber, and the first failure ends the run with false.
struct StandardFolder {
  const char* key;  // the leading number is the folder's order
  const char* text;
  const char* extensions;
  DWORD level;
  DWORD expand;
};

// clang-format off
//  key              text            extensions               level expand
const StandardFolder kStandardFolders[] = {
    {"00 Project",   "Project",      "",                      0,    1},
    {"01 Forms",     "Forms",        "wfm;wfo",               1,    1},
    {"02 Menus",     "Menus",        "mnu;mno",               1,    0},
    {"03 Programs",  "Programs",     "prg;pro",               1,    1},
    {"04 Reports",   "Reports",      "rep;reo",               1,    0},
    {"05 Labels",    "Labels",       "lab;lao",               1,    0},
    {"06 Data",      "Data Modules", "dmd;dmo",               1,    0},
    {"07 Queries",   "Queries",      "qbe;qbo;sql",           1,    0},
    {"08 Tables",    "Tables",       "dbf;db",                1,    0},
    {"09 Images",    "Images",       "bmp;ico;gif;jpg",       1,    0},
    {"10 Other",     "Other",        "*",                     1,    0},
};
// clang-format on

bool SetText(HKEY key, const char16_t* name, const char* value) {
  const std::u16string wide = ToWide(value);
  // The size is in bytes and includes the terminating null that REG_SZ data carries: "Forms" has 5
  // characters, so (5 + 1) * 2 = 12.
  return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(wide.c_str()),
                        static_cast<DWORD>((wide.size() + 1) * sizeof(char16_t))) == ERROR_SUCCESS;
}

bool SetNumber(HKEY key, const char16_t* name, DWORD value) {
  return RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value) ==
         ERROR_SUCCESS;
}

}  // namespace

bool InstallStandardFolders(const std::string& registryRoot) {
  const std::u16string path = ToWide(registryRoot + "\\Project Folders");
  HKEY folders = nullptr;
  // Read access is enough to learn whether the key exists; its subkeys are not looked at.
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &folders) == ERROR_SUCCESS) {
    RegCloseKey(folders);
    return true;
  }
  if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &folders, nullptr) !=
      ERROR_SUCCESS)
    return false;
  bool ok = true;
  for (const StandardFolder& f : kStandardFolders) {
    HKEY key = nullptr;
    const std::u16string name = ToWide(f.key);
    if (RegCreateKeyExW(folders, name.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
        ERROR_SUCCESS) {
      ok = false;
      break;
    }
    // The chain stops at the first value that fails. The subkey is closed before the result is
    // tested, so neither outcome leaks its handle.
    ok = SetText(key, u"Text", f.text) && SetText(key, u"Extensions", f.extensions) &&
         SetNumber(key, u"Level", f.level) && SetNumber(key, u"Expand", f.expand);
    RegCloseKey(key);
    if (!ok) break;
  }
  // Reached after a break as well, so the parent key is closed on success and failure alike.
  RegCloseKey(folders);
  return ok;
}

}  // namespace vorn::project
