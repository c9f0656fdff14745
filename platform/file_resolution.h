// File-name resolution: the one road by which a loose file name of a command
// or built-in function (no folder, no extension, a source-alias prefix,
// wildcards) becomes a full, checked path of the expected file kind; the
// search along the program search path; the tests for names the system holds
// itself; and the names of temporary, excerpt, backup and edit copies.
// The interpreter registers what the resolver needs of it (SET PATH, SAFETY
// and CONSOLE, the overwrite question, its run-time errors, source aliases,
// the file dialogs) at start-up; until it does, nothing is expanded or
// asked and errors are thrown as FileResolutionError.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_kinds.h"

namespace vorn {

// The resolver's flags.
enum ResolveFlag : unsigned {
  kResolveSearchPath = 0x10,     // seek the name along the program search path
  kResolveForWrite = 0x20,       // about to be written: confirm an overwrite or prove it can be made
  kResolveRefuseInUse = 0x40,    // a file the system holds must open in the mode below
  kResolveMayBeMissing = 0x80,   // with 0x10: not found is no error
  kResolveKeepUnfound = 0x100,   // with 0x10 and 0x80: keep the full name of a file not found
  kResolveCleanOnly = 0x400,     // only trim and cut to 259 characters
  kResolveExclusive = 0x800,     // the in-use test opens exclusive read-write
  kResolveSaveOption9 = 0x4000,  // the save dialog with option 9
  kResolveRefuseReserved = 0x8000,  // a name an output channel holds must open in the mode above
  // The runtime program only, with 0x10: find the file among a built
  // application's files (its archive, its folder, its object path), or
  // require it to be in the archive; the search path follows when neither
  // finds it.
  kResolveLocateApplication = 0x20000,
  kResolveInArchive = 0x80000,
};

// Kinds of the dialog road beside the table's: the runnable designs and
// every source kind.
constexpr FileKind kFileKindRunnableDesigns = -3;
constexpr FileKind kFileKindAllSources = -4;

// What a file dialog is asked; the answer is the chosen name or nothing.
struct FileDialogAsk {
  bool save = false;
  unsigned option = 1;         // save dialog: 1 or 9
  std::u16string initialName;  // the pattern
  std::u16string title;
  std::u16string filter;       // "label (*.ext)|*.ext|...||"
};

struct FileResolverServices {
  // 1 and the expanded path for a name in alias form.
  bool (*resolveSourceAlias)(std::u16string_view name, std::u16string& out) = nullptr;
  std::u16string (*searchPath)() = nullptr;           // the SET PATH value
  bool (*safetyAndConsoleOn)() = nullptr;
  bool (*networkOn)() = nullptr;                      // NETWORK()
  bool (*confirmOverwrite)(std::u16string_view path, bool exclusive) = nullptr;
  // The overwrite refused: ends the running command quietly. Must throw.
  void (*endQuietly)() = nullptr;
  // Run-time error `number` with its argument. Must throw.
  void (*raiseError)(unsigned number, std::u16string_view argument) = nullptr;
  // The run-time error of a failed open or create (a Windows error number
  // and the open mode). Must throw.
  void (*raiseFileError)(unsigned windowsError, unsigned mode, std::u16string_view name) = nullptr;
  bool (*isReservedName)(std::u16string_view path) = nullptr;  // output channels, kept files
  bool (*isManagedName)(std::u16string_view path) = nullptr;   // the temporary-name manager
  bool (*webMode)() = nullptr;                                 // no dialog may be shown
  // A file dialog; nothing when it was cancelled. Absent: the program has no
  // windows to show one.
  std::optional<std::u16string> (*fileDialog)(const FileDialogAsk& ask) = nullptr;
  // The longest component a volume allows (0 when it cannot be asked); a
  // test replaces it to stand for a short-name volume.
  unsigned (*maxComponentLength)(std::u16string_view root) = nullptr;
  // The runtime program: no source alias expands, and a search without an
  // application option (0x20000, 0x80000) keeps the name as built, raising
  // nothing (the later open reports a missing file).
  bool (*runtimeProgram)() = nullptr;
  // The application's file of that full name: the name itself when the
  // archive holds it, else its file in the application folder or the
  // object path; empty when none holds it.
  std::u16string (*locateApplicationFile)(std::u16string_view path) = nullptr;
  bool (*archiveHolds)(std::u16string_view path) = nullptr;
};

// Null restores the defaults.
void SetFileResolverServices(const FileResolverServices* services);
const FileResolverServices& FileResolver();

// Thrown by the default services in place of the interpreter's errors.
struct FileResolutionError {
  unsigned number;
  std::u16string argument;
};

// The full and verified name of a file of the kind. Empty with 0x10|0x80 and
// no such file.
std::u16string ResolveFileName(FileKind kind, std::u16string_view text, unsigned flags);
// ResolveFileName, with the dialog road for a name with "*" or "?", a final
// "\" or the single "?". Nothing when the dialog was cancelled or none may
// be shown.
std::optional<std::u16string> ResolveWildcardFileName(FileKind kind, std::u16string_view text, unsigned flags,
                                                      unsigned titleId);
// Whether the name calls for the dialog road.
bool NeedsFileDialog(std::u16string_view name);
// The full name of the first existing entry (a file or a folder, as the
// file functions count them): the name as given (from the current folder),
// then below each folder of the list (separated by blanks, commas or
// semicolons; quotes keep them inside an entry). Empty when none exists.
std::u16string SearchFileInPathList(std::u16string_view name, std::u16string_view list);
bool IsReservedFileName(std::u16string_view path);
bool IsFileInUse(std::u16string_view path);
// Whether the volume of the path (the current folder's when empty) allows
// components longer than 12 characters; `length` its limit (12 when it
// cannot be asked).
bool SupportsLongFileNames(std::u16string_view path, unsigned* length = nullptr);

// The folder of temporary files in the Windows form, ending in "\": the one
// the settings chose, else the system's.
std::u16string TemporaryFolderName();
// Chooses the folder of temporary files (an existing folder; empty goes back
// to the system's). False, and nothing changes, for a text that names no folder.
bool SetTemporaryFolderName(std::u16string_view folder);
// The folder the settings chose, empty when none.
const std::u16string& ChosenTemporaryFolderName();
// A new empty file of a unique name in the temporary folder (prefix "Temp"
// when none), or in the folder of `path`; empty on failure.
std::u16string MakeTempFileName(std::u16string_view prefix);
std::u16string MakeTempFileNameIn(std::u16string_view path, std::u16string_view prefix);
// A temporary file name that shows the start of a text:
// "<temp>\<title> '<at most 14 characters>...'<kind's extension>".
std::u16string MakeExcerptFileName(std::u16string_view text, FileKind kind);
// The backup copy's name: "Backup of " before the file-name part; on a
// short-name volume the extension replaced (or the last character made "K").
std::u16string MakeBackupFileName(std::u16string_view path, std::optional<std::u16string_view> extension);
// "Edit of " before the file-name part.
std::u16string MakePrefixedFileName(std::u16string_view path);

}  // namespace vorn
