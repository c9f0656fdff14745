// Files, folders and volumes with Windows semantics over Linux: CreateFile
// with access, share and creation modes (sharing is checked among the opens
// of this process; byte-range locks are OFD locks, so they also hold against
// other processes), reads and writes, attributes, finds with wildcards,
// current folder, full and short names, temporary names in a per-user
// folder, drive and disk queries. Names go through the path personality of
// paths.h. Every failure sets the last error.
#pragma once
#include <string>

#include "host/os/win_types.h"

namespace vorn {

inline constexpr DWORD GENERIC_READ = 0x80000000;
inline constexpr DWORD GENERIC_WRITE = 0x40000000;
inline constexpr DWORD GENERIC_ALL = 0x10000000;
inline constexpr DWORD FILE_READ_DATA = 0x1;
inline constexpr DWORD FILE_WRITE_DATA = 0x2;
inline constexpr DWORD FILE_APPEND_DATA = 0x4;
inline constexpr DWORD DELETE = 0x10000;
inline constexpr DWORD FILE_SHARE_READ = 0x1;
inline constexpr DWORD FILE_SHARE_WRITE = 0x2;
inline constexpr DWORD FILE_SHARE_DELETE = 0x4;
inline constexpr DWORD CREATE_NEW = 1;
inline constexpr DWORD CREATE_ALWAYS = 2;
inline constexpr DWORD OPEN_EXISTING = 3;
inline constexpr DWORD OPEN_ALWAYS = 4;
inline constexpr DWORD TRUNCATE_EXISTING = 5;
inline constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x1;
inline constexpr DWORD FILE_ATTRIBUTE_HIDDEN = 0x2;
inline constexpr DWORD FILE_ATTRIBUTE_SYSTEM = 0x4;
inline constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
inline constexpr DWORD FILE_ATTRIBUTE_ARCHIVE = 0x20;
inline constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
inline constexpr DWORD FILE_ATTRIBUTE_TEMPORARY = 0x100;
inline constexpr DWORD FILE_FLAG_DELETE_ON_CLOSE = 0x04000000;
inline constexpr DWORD FILE_FLAG_BACKUP_SEMANTICS = 0x02000000;
inline constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;
inline constexpr DWORD INVALID_FILE_SIZE = 0xFFFFFFFF;
inline constexpr DWORD INVALID_SET_FILE_POINTER = 0xFFFFFFFF;
inline constexpr DWORD FILE_BEGIN = 0;
inline constexpr DWORD FILE_CURRENT = 1;
inline constexpr DWORD FILE_END = 2;
inline constexpr DWORD ERROR_NEGATIVE_SEEK = 131;
inline constexpr DWORD ERROR_NOT_LOCKED = 158;
inline constexpr DWORD DRIVE_UNKNOWN = 0;
inline constexpr DWORD DRIVE_NO_ROOT_DIR = 1;
inline constexpr DWORD DRIVE_FIXED = 3;
inline constexpr DWORD FILE_CASE_PRESERVED_NAMES = 0x2;
inline constexpr DWORD FILE_UNICODE_ON_DISK = 0x4;

struct WIN32_FIND_DATAW {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  DWORD dwReserved0;
  DWORD dwReserved1;
  char16_t cFileName[MAX_PATH];
  char16_t cAlternateFileName[14];
};

HANDLE CreateFileW(const char16_t* name, DWORD access, DWORD share, void* security, DWORD disposition,
                   DWORD flagsAndAttributes, HANDLE templateFile);
BOOL ReadFile(HANDLE file, void* buffer, DWORD bytes, DWORD* bytesRead, void* overlapped);
BOOL WriteFile(HANDLE file, const void* buffer, DWORD bytes, DWORD* bytesWritten, void* overlapped);
DWORD SetFilePointer(HANDLE file, LONG distance, LONG* distanceHigh, DWORD method);
BOOL SetFilePointerEx(HANDLE file, int64_t distance, int64_t* newPosition, DWORD method);
DWORD GetFileSize(HANDLE file, DWORD* sizeHigh);
BOOL GetFileSizeEx(HANDLE file, int64_t* size);
BOOL SetEndOfFile(HANDLE file);
BOOL FlushFileBuffers(HANDLE file);
BOOL GetFileTime(HANDLE file, FILETIME* creation, FILETIME* access, FILETIME* write);
BOOL SetFileTime(HANDLE file, const FILETIME* creation, const FILETIME* access, const FILETIME* write);
BOOL LockFile(HANDLE file, DWORD offsetLow, DWORD offsetHigh, DWORD bytesLow, DWORD bytesHigh);
BOOL UnlockFile(HANDLE file, DWORD offsetLow, DWORD offsetHigh, DWORD bytesLow, DWORD bytesHigh);
// The process's standard handles (descriptors 0, 1 and 2): one handle each,
// made on first use and never closing its descriptor. A descriptor that is
// not open gives INVALID_HANDLE_VALUE. Writes to a pipe whose reader is gone
// fail with ERROR_BROKEN_PIPE instead of ending the process.
inline constexpr DWORD STD_INPUT_HANDLE = static_cast<DWORD>(-10);
inline constexpr DWORD STD_OUTPUT_HANDLE = static_cast<DWORD>(-11);
inline constexpr DWORD STD_ERROR_HANDLE = static_cast<DWORD>(-12);
HANDLE GetStdHandle(DWORD which);
// The Linux descriptor and host path behind a file handle (-1 and "" for none).
int FileDescriptorOf(HANDLE file);
std::string HostPathOf(HANDLE file);

BOOL DeleteFileW(const char16_t* name);
BOOL CopyFileW(const char16_t* from, const char16_t* to, BOOL failIfExists);
BOOL MoveFileW(const char16_t* from, const char16_t* to);
DWORD GetFileAttributesW(const char16_t* name);
BOOL SetFileAttributesW(const char16_t* name, DWORD attributes);
DWORD GetCompressedFileSizeW(const char16_t* name, DWORD* sizeHigh);
BOOL CreateDirectoryW(const char16_t* name, void* security);
BOOL RemoveDirectoryW(const char16_t* name);
DWORD GetCurrentDirectoryW(DWORD size, char16_t* buffer);
BOOL SetCurrentDirectoryW(const char16_t* name);
DWORD GetFullPathNameW(const char16_t* name, DWORD size, char16_t* buffer, char16_t** filePart);
DWORD GetShortPathNameW(const char16_t* longName, char16_t* buffer, DWORD size);
DWORD GetLongPathNameW(const char16_t* shortName, char16_t* buffer, DWORD size);
// TMP or TEMP when set, else a 0700 folder of this user below TMPDIR or /tmp;
// ends in "\".
DWORD GetTempPathW(DWORD size, char16_t* buffer);
// "<path>\<3 letters of prefix><4 hex digits>.TMP"; with `unique` 0 the file
// is created (exclusively) and its number returned.
UINT GetTempFileNameW(const char16_t* path, const char16_t* prefix, UINT unique, char16_t* buffer);
HANDLE FindFirstFileW(const char16_t* pattern, WIN32_FIND_DATAW* data);
BOOL FindNextFileW(HANDLE search, WIN32_FIND_DATAW* data);
BOOL FindClose(HANDLE search);
// Whether `name` matches the wildcard mask the Windows way ("*.*" matches
// every name, "*." the names without an extension), regardless of case.
bool MatchesWildcard(std::u16string_view mask, std::u16string_view name);

UINT GetDriveTypeW(const char16_t* root);
BOOL GetDiskFreeSpaceW(const char16_t* root, DWORD* sectorsPerCluster, DWORD* bytesPerSector, DWORD* freeClusters,
                       DWORD* totalClusters);
BOOL GetDiskFreeSpaceExW(const char16_t* folder, uint64_t* freeToCaller, uint64_t* total, uint64_t* totalFree);
DWORD GetLogicalDriveStringsW(DWORD size, char16_t* buffer);
BOOL GetVolumeInformationW(const char16_t* root, char16_t* volumeName, DWORD volumeNameSize, DWORD* serial,
                           DWORD* maxComponent, DWORD* fileSystemFlags, char16_t* fileSystemName,
                           DWORD fileSystemNameSize);
// The per-user "Windows folder" (VORN_WINDOWS_DIR, else
// $XDG_CONFIG_HOME/vorn/windows), where WIN.INI lives; the system folder is
// its SYSTEM subfolder. Both are created on first use.
UINT GetWindowsDirectoryW(char16_t* buffer, UINT size);
UINT GetSystemDirectoryW(char16_t* buffer, UINT size);
std::string WindowsFolderHostPath();

// FILETIME (100 ns since 1601, UTC) from seconds and nanoseconds since 1970.
FILETIME FileTimeFromUnix(int64_t seconds, long nanoseconds);
int64_t UnixFromFileTime(const FILETIME& time, long* nanoseconds = nullptr);

}  // namespace vorn
