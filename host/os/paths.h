// The Windows path personality over Linux file names: drive letters mapped to
// folders ("C:" is "/" unless set otherwise; VORN_DRIVES="D=/mnt/d;E=/srv"
// adds more), "\" and "/" both separate, rooted names start at the current
// drive, and an existing name is found regardless of case (the exact name
// first). Used by every file function of the host and by the engine's file
// streams.
#pragma once
#include <string>
#include <string_view>

#include "host/os/win_types.h"

namespace vorn {

// Maps drive `letter` to the absolute host folder `folder` ("" removes the
// mapping). False for a letter outside A-Z or a relative folder.
bool SetDriveFolder(char16_t letter, std::string_view folder);
std::string DriveFolder(char16_t letter);  // "" when the drive is not mapped
DWORD GetLogicalDrives();                   // bit 0 for A:, bit 2 for C: ...
// The drive letter whose folder holds the host's current folder, 0 for none.
char16_t CurrentDriveLetter();

// The host form of a Windows name, not yet matched against the disk: 0, or
// the error (ERROR_PATH_NOT_FOUND for an unmapped drive, ERROR_BAD_NETPATH
// for a network name, ERROR_INVALID_NAME for characters no name may hold).
// Relative names stay relative; ".." never climbs above a drive's folder.
DWORD WindowsToHostPath(std::u16string_view name, std::string& out);
// The Windows form of a host path ("/home/x.dbf" -> "C:\home\x.dbf" with the
// default mapping); a relative path keeps its form with "\" separators.
std::u16string HostToWindowsPath(std::string_view hostPath);

// A Windows name as this machine writes it, for what the system shows or
// answers (DBF(), HOME(), DISPLAY STATUS, error texts): the host path with
// "/", an existing file or folder in the case it has on disk, a relative
// name relative still, a final separator kept. A bare drive ("D:"), a
// network name and a name that does not map are given back as they are.
std::u16string HostPathText(std::u16string_view name);

// The existing host path matching `path` regardless of case, "" when none.
std::string ResolveHostPath(const std::string& path);

// While one of these lives on a thread, the case-blind lookups of that thread
// read each folder once and keep its names until the scope ends. For a batch
// of lookups during which the caller creates and renames nothing (checking a
// list of compiled files against their sources): a kept listing cannot see a
// file made after it was read, so it lives no longer than the batch.
class ScopedFolderListings {
 public:
  ScopedFolderListings();
  ~ScopedFolderListings();
  ScopedFolderListings(const ScopedFolderListings&) = delete;
  ScopedFolderListings& operator=(const ScopedFolderListings&) = delete;
  struct Listings;

 private:
  Listings* listings_;
  Listings* outer_;
};
// The existing path when there is one; else the resolved folder and the last
// part as given; the path unchanged when not even the folder exists.
std::string ResolveHostPathForCreate(const std::string& path);
// Both on Windows names ("" when the name does not map).
std::string ResolveWindowsPath(std::u16string_view name);
std::string ResolveWindowsPathForCreate(std::u16string_view name);

// Whether the folder part of a host path exists (tells a missing file, 2,
// from a missing folder, 3).
bool HostFolderOfPathExists(const std::string& path);
// ERROR_FILE_NOT_FOUND or ERROR_PATH_NOT_FOUND for a host path that does not exist.
DWORD MissingPathError(const std::string& path);

}  // namespace vorn
