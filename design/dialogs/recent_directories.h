// The recent folders every look-in box offers: one list for the process,
// most recent last, no two equal ignoring case, as long as the session
// makes it (only the last ten are shown and kept). The settings
// initialisation loads it from section "Directories" (keys "0" to "9",
// "Current" the index of the folder to start in) and the shutdown writes
// the last ten back, oldest under "0"; each change of the default folder
// and each folder typed or browsed in a look-in box joins it.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace vorn {

inline constexpr size_t kShownRecentDirectories = 10;

// The list itself, most recent last.
std::vector<std::u16string>& RecentDirectories();
// Reads the list from the settings and answers the start-up folder (fixed
// by the first load; later loads answer the same folder).
std::u16string LoadRecentDirectories();
void SaveRecentDirectories();
// A folder becomes the most recent: every entry equal to it ignoring case
// goes, then it is appended. AddRecentDirectory ignores an empty path.
void AddToRecentDirectories(std::u16string_view path);
void AddRecentDirectory(std::u16string_view path);
// The last ten entries, sorted in collation order ignoring case.
std::vector<std::u16string> ShownRecentDirectories();
// The current database across a restart (with the setting "UseDefault" of
// section "Database" on): at the end its name is written under "Name" (an
// empty text when the session's default database is current), at start the
// database of that name is found or opened again. Errors are dropped.
void SaveCurrentDatabaseSetting();
void RestoreCurrentDatabase();
// Tests: the list and the start-up folder forgotten.
void ForgetRecentDirectories();

}  // namespace vorn
