// The folder and text-file commands: CD and SET DIRECTORY, DIR, DISPLAY /
// LIST FILES, TYPE (a text file to the output devices, with line numbers
// and page headings) and CLEAR of the output window. The interpreter's
// start-up calls RegisterFolderCommandHandlers, which also remembers the
// start-up folder that CD alone goes back to. ShellOpenFile opens a file
// with the program associated with its kind.
#pragma once
#include <string>
#include <string_view>

namespace vorn {

void RegisterFolderCommandHandlers();
void RememberStartupDirectory();
// The current folder as CD leaves it in the default folder: a drive letter
// upper-cased, no trailing separator.
std::u16string CurrentDirectoryText();
// Makes the path the default folder and tells it to the recent folders and
// to the data layer, whose tables are found there from then on.
void SetDefaultDirectory(std::u16string_view path);
// The data layer's step that makes a new default folder its tables' folder
// (null: none).
using DefaultFolderFollower = void (*)(std::u16string_view folder);
void RegisterDefaultFolderFollower(DefaultFolderFollower follower);
// The recent folders a layer above keeps (the look-in boxes'): told each new
// default folder; at start they are read and answer the folder to start in
// (empty: the settings' own choice), then the database the last session had
// current is opened again. Empty slots do nothing.
struct RecentFolderHooks {
  void (*added)(std::u16string_view path) = nullptr;
  std::u16string (*loadStartupFolder)() = nullptr;
  void (*restoreDatabase)() = nullptr;
};
RecentFolderHooks& RegisteredRecentFolders();

// With a path (no extension: the picture default ".bmp"), the associated
// program opens it; a failure shows the system's text in a message box, a
// success offers the file to the recent-files list unless its kind is
// unknown. Without one, the program that opens pictures starts on its own
// (nothing is raised when it cannot start); error 371 when there is none.
void ShellOpenFile(const std::u16string* path);

}  // namespace vorn
