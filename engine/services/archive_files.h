// The files a built application carries in its archive. The runtime program
// registers its archive here at start-up; program loading then takes a
// compiled file from the archive, by its file-name part, before the disk.
// Without a registered archive (the development environment) nothing is
// found and every file comes from the disk. The frame and the fatal-error
// path reach the runtime's archive through the same interface: the launcher
// that started the application is told once, and the archive is closed
// before the process ends.
#pragma once
#include <string>
#include <string_view>

namespace vorn {

struct IArchiveFiles {
  virtual ~IArchiveFiles() = default;
  // Whether an archive is open (a compiled program runs without one).
  virtual bool HasArchive() const { return false; }
  // Whether the archive holds a file of this name (a file-name part, any case).
  virtual bool Holds(std::u16string_view namePart) = 0;
  // The file's whole contents; false when the archive has no such file or
  // its pages are damaged.
  virtual bool ReadWhole(std::u16string_view namePart, std::string& bytes) = 0;
  // Message 1126 to the launcher window, at most once in the archive's life.
  virtual void NotifyLauncher() {}
  // Whether the launcher window is still there (true without one).
  virtual bool LauncherAlive() { return true; }
  // Tells the launcher (when not yet told) and closes the archive; safe twice.
  virtual void CloseArchive() {}
  // The application file's name without folder and extension.
  virtual std::u16string ApplicationName() { return {}; }
  // The disk file of a file-name part that the application's folders hold:
  // the application folder, then the object path of its settings file
  // ([ObjectPath] objpath0 to objpath9); empty when none holds it.
  virtual std::u16string LocateOnDisk(std::u16string_view) { return {}; }
};

void RegisterArchiveFiles(IArchiveFiles* archive);  // null: no archive
IArchiveFiles* RegisteredArchiveFiles();
// The file-name part of `path` (after the last "\", "/" or ":"), looked up in
// the registered archive.
bool ArchiveHolds(std::u16string_view path);
bool ReadArchivedFile(std::u16string_view path, std::string& bytes);
// The disk file of the name's file-name part in the application's folders
// (empty without an archive or when none holds it).
std::u16string LocateApplicationFile(std::u16string_view path);
// A built application's file of that name, found the way its loaders find
// it: the name itself when the archive holds its file-name part, else the
// file in the application's folders; with no archive open, the name when
// it is on disk. Empty when none holds it.
std::u16string LocateFileOfApplication(std::u16string_view path);
// The file a runtime program reads for `name` (a Windows path): with the
// archive holding its file-name part, the archive's copy (a private read-only
// copy of its bytes, made once), unless allowDEOExeOverride is on and the
// application's folders hold the file; else the name as given when that
// file exists, else the application's folders' file; else the name as
// given. Without a registered archive: the name as given.
std::u16string RuntimeReadPath(std::u16string_view name);
// Whether a regular file of that name (a Windows path, any case) is on disk.
bool IsFileOnDisk(std::u16string_view name);
// The private copies go (the process ends).
void RemoveArchiveCopies();
// The registered archive's launcher told and the archive closed (nothing
// without one): before a runtime process ends.
void CloseRegisteredArchive();

// What a fatal signal's handler may still do for the archive, with
// async-signal-safe calls only and from state fixed beforehand: the
// archive's descriptor closed and the private copies unlinked with their
// folder. The launcher is not told (posting a message is not safe there).
void CloseArchiveAtFatalSignal();
// The archive's open descriptor (-1 when closed), kept for that handler.
void NoteArchiveDescriptor(int fd);

}  // namespace vorn
