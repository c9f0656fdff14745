/*
 * Keeps one in-memory list of folders for the process and carries it, with the current database's
 * name, from one run to the next. Loading cleans each stored folder, drops repeats and fixes the
 * start-up folder; adding moves a folder to the end; saving writes the tail of the list under
 * one-digit keys. All of these work on the single object State() returns, so a change made through
 * the reference from RecentDirectories() is seen by the next save. The database half shares
 * nothing with the list and works through settings alone.
 */
#include "design/dialogs/recent_directories.h"

#include <algorithm>

#include "data/engine/data_objects.h"
#include "data/objects/app_databases.h"
#include "data/objects/database_names.h"
#include "data/workarea/work_areas.h"
#include "engine/builtins/settings_store.h"
#include "engine/interp/exceptions.h"
#include "engine/interp/folder_commands.h"
#include "host/os/text.h"
#include "platform/char_services.h"
#include "platform/path_names.h"

namespace vorn {

namespace {

constexpr char16_t kSection[] = u"Directories";
constexpr size_t kValueBuffer = 260;  // a value keeps at most 259 characters

// loaded is kept apart from the list because folders can be added before the first load, so a
// filled list does not prove that startup is set.
struct RecentState {
  std::vector<std::u16string> folders;
  std::u16string startup;
  bool loaded = false;
};

RecentState& State() {
  static RecentState state;
  return state;
}

// Gives a one-character key, so n must stay within 0 to 9; 10 would yield ":".
std::u16string KeyOf(size_t n) { return std::u16string(1, static_cast<char16_t>(u'0' + n)); }

bool Listed(const std::vector<std::u16string>& folders, std::u16string_view path) {
  return std::any_of(folders.begin(), folders.end(), [&](const std::u16string& f) { return EqualNoCase(f, path); });
}

}  // namespace

std::vector<std::u16string>& RecentDirectories() { return State().folders; }

std::u16string LoadRecentDirectories() {
  RecentState& s = State();
  int current = GetDirectoriesCurrent();
  for (size_t n = 0; n < kShownRecentDirectories; ++n) {
    std::u16string folder = ReadSettingString(kSection, KeyOf(n), u"", kValueBuffer);
    if (folder.empty()) continue;
    // A folder the file spells another way ("/" for "\", a trailing
    // separator, a path of the host's) is the one the system writes.
    std::replace(folder.begin(), folder.end(), u'/', u'\\');
    // When no full path can be made, the folder stays as stored, with only its slashes changed.
    if (std::u16string full; MakeFullPath(folder, full)) folder = full;
    // The length test spares a drive root: "C:\" has 3 characters and keeps its separator, while
    // "C:\DATA\" becomes "C:\DATA".
    if (folder.size() > 3 && folder.back() == u'\\') folder.pop_back();
    if (Listed(s.folders, folder)) {
      // The folders after a dropped repeat move up by one.
      if (static_cast<int>(n) <= current && current != 0) --current;
      continue;
    }
    s.folders.push_back(folder);
  }
  if (s.folders.empty()) s.folders.push_back(CurrentDirectoryText());
  // Saving stores -1 when the current directory is not among the written folders; that and an
  // index past the end both fall back to the first folder.
  if (current < 0 || static_cast<size_t>(current) >= s.folders.size()) current = 0;
  if (!s.loaded) {
    s.startup = s.folders[static_cast<size_t>(current)];
    s.loaded = true;
  }
  return s.startup;
}

void SaveRecentDirectories() {
  const std::vector<std::u16string>& folders = State().folders;
  // With 12 folders first is 2, so entries 2 to 11 go under keys "0" to "9".
  const size_t first = folders.size() > kShownRecentDirectories ? folders.size() - kShownRecentDirectories : 0;
  const std::u16string current = CurrentDirectoryText();
  int currentKey = -1;
  for (size_t i = first; i < folders.size(); ++i) {
    const size_t key = i - first;
    WriteSettingString(kSection, KeyOf(key), folders[i]);
    if (currentKey < 0 && EqualNoCase(folders[i], current)) currentKey = static_cast<int>(key);
  }
  SetDirectoriesCurrent(currentKey);
}

// The path must not view a string of the list itself, since the erase destroys or moves those
// strings before the path is copied.
void AddToRecentDirectories(std::u16string_view path) {
  std::vector<std::u16string>& folders = State().folders;
  std::erase_if(folders, [&](const std::u16string& f) { return EqualNoCase(f, path); });
  folders.emplace_back(path);
}

void AddRecentDirectory(std::u16string_view path) {
  if (!path.empty()) AddToRecentDirectories(path);
}

// Sorts a copy, because the order of the list itself records which folder is most recent.
std::vector<std::u16string> ShownRecentDirectories() {
  const std::vector<std::u16string>& folders = State().folders;
  const size_t first = folders.size() > kShownRecentDirectories ? folders.size() - kShownRecentDirectories : 0;
  std::vector<std::u16string> shown(folders.begin() + static_cast<std::ptrdiff_t>(first), folders.end());
  std::stable_sort(shown.begin(), shown.end(),
                   [](const std::u16string& a, const std::u16string& b) { return StrCollateNoCase(a, b) < 0; });
  return shown;
}

// The name is written even when it is empty, so a name left by an earlier run does not survive.
void SaveCurrentDatabaseSetting() {
  std::u16string name;
  if (GetDatabaseUseDefault() != 0)
    if (data::CDbSession* session = data::CurrentWorkAreaSet().Session();
        session && session->currentDatabase && session->currentDatabase != session->defaultDatabase)
      name = session->currentDatabase->databaseName;
  SetDatabaseName(name);
}

void RestoreCurrentDatabase() {
  if (GetDatabaseUseDefault() == 0) return;
  const std::u16string name = GetDatabaseName();
  if (name.empty()) return;
  // Engine 1 is used when the name is not among the listed databases; otherwise the first match
  // decides.
  int engine = 1;
  data::CDatabaseNamesArray names;
  names.Fill();
  for (const auto& item : names.Items())
    if (EqualNoCase(item.name, name)) {
      engine = item.engine;
      break;
    }
  ISupports* database = nullptr;
  try {
    data::FindOrOpenDatabase(&database, name, engine);
  } catch (const RuntimeError&) {
    // A database that cannot be opened any more leaves the default one current.
  }
}

// Clears loaded too, so the next load picks a start-up folder afresh.
void ForgetRecentDirectories() { State() = RecentState{}; }

}  // namespace vorn
