// File actions: what the environment does when asked to create, run, open
// for design or open as text a file of a kind. One decision table turns the
// kind and the action into a Qel command made from a format string of the
// language library and the file's name, made into Qel text only by the safe
// quoting helper, which the application then runs as a typed line; a name
// that cannot be quoted, a kind nothing opens yet, or a file the shell
// cannot take, builds no command and is reported (string 31570 or 31571).
// Callers: the frame (message 5054, dropped files, the recent-file menus).
#pragma once
#include <cstdint>
#include <string>

#include "host/os/user_types.h"
#include "platform/file_kinds.h"

namespace vorn {

// The actions callers pass and the recent-file lists store.
enum FileAction : int {
  kActionNew = 1, kActionOpen = 2, kActionDesign = 3, kActionRun = 4, kActionRunSecond = 5, kActionRunThird = 6,
  kActionRunOther = 7, kActionOpenOther = 8, kActionText = 9, kActionExecute35166 = 10, kActionText35162 = 11,
  kActionExecute35179 = 12,
};

// What a table or query file gets instead of a command: a browse form on
// its rows, or the table designer on it or on a new table.
enum class FileDirectAction : uint8_t { None, BrowseTable, BrowseSqlFile, DesignTable, NewTable, ImageWindow };

struct FileActionCommand {
  std::u16string command;
  bool runCommand = false;  // the caller runs the command
  bool useShell = false;    // nothing was built: the caller reports it
  bool design = false;
  FileDirectAction direct = FileDirectAction::None;  // RunFileAction carries it out
};

FileActionCommand BuildFileActionCommand(HWND frame, FileKind kind, int action, const std::u16string& path);
// Builds and runs the command as a typed line (the file offered to the
// recent lists first), or reports that nothing opens the file.
void RunFileAction(HWND frame, FileKind kind, int action, const std::u16string& path);
// A table of a database: ":database:table".
bool IsDatabaseTableName(std::u16string_view name);
// The kind of the name (30 for a ":database:table" name); a name that is
// only an extension makes a new file of its kind, any other runs.
void OpenFileByName(HWND frame, const std::u16string& name);
// The web browser window's opener, which the environment gives: true when a
// window opened for the file. Without one an HTML file goes to the shell;
// with one that opens nothing, a notice given once says the file opens as
// text, and it does.
using HtmlWindowOpener = bool (*)(const std::u16string& path);
void RegisterHtmlWindowOpener(HtmlWindowOpener opener);
// The image file window's opener, which the environment gives: picture
// files (kinds 42 to 55) open in it; without one they go to the shell.
using ImageWindowOpener = bool (*)(const std::u16string& path);
void RegisterImageWindowOpener(ImageWindowOpener opener);
// Message 5054, a file named on the command line: resolved as a program
// file name (".prg" when it has no extension), then opened by name.
void OpenFileMessage(HWND frame, const std::u16string& name);

}  // namespace vorn
