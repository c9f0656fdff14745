/*
 * Looks files up by the last part of their path, first in a registered archive, then in the
 * application's folders or on disk. RuntimeReadPath turns an archived file into a path that can be
 * opened: the bytes are written once to a private folder and the resulting path is remembered.
 * That bookkeeping exists twice, as a map for normal code and as fixed arrays for the fatal-signal
 * handler, and both must be kept in step. RemoveArchiveCopies clears both at a normal end, while
 * CloseArchiveAtFatalSignal works from the arrays alone.
 */
#include "engine/services/archive_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>

#include "engine/objects/application_object.h"
#include "host/os/paths.h"
#include "host/os/text.h"

namespace vorn {

namespace {

// Borrowed pointer: nothing here deletes it, so the archive must outlive its registration.
IArchiveFiles* registeredArchive = nullptr;

// "C:\app\main.txt" and "C:main.txt" both give "main.txt"; a path ending in a separator gives an
// empty part, which callers test for. The view points into the caller's text.
std::u16string_view ArchiveNamePart(std::u16string_view path) {
  const size_t cut = path.find_last_of(u"\\/:");
  return cut == path.npos ? path : path.substr(cut + 1);
}

}  // namespace

void RegisterArchiveFiles(IArchiveFiles* archive) { registeredArchive = archive; }

IArchiveFiles* RegisteredArchiveFiles() { return registeredArchive; }

std::u16string LocateApplicationFile(std::u16string_view path) {
  const std::u16string_view name = ArchiveNamePart(path);
  return registeredArchive && !name.empty() ? registeredArchive->LocateOnDisk(name) : std::u16string();
}

namespace {

// The state a fatal signal's handler reads: plain characters and words
// written before what they describe exists, so that the handler sees a
// path only once it is whole.
constexpr size_t kSignalSafeCopies = 256, kSignalSafePath = 512;
volatile sig_atomic_t archiveDescriptor = -1;
char copyFolderForSignals[kSignalSafePath];
char copyPathsForSignals[kSignalSafeCopies][kSignalSafePath];
// Raised only after the slot's path is complete, so the handler never walks into a half-written
// entry.
volatile sig_atomic_t copyCountForSignals = 0;
volatile sig_atomic_t copyFolderReady = 0;

bool NoteSignalSafePath(char* into, const std::string& path) {
  // The terminating null needs a place too, so 511 characters is the longest path that fits; a
  // longer one leaves the buffer untouched.
  if (path.size() >= kSignalSafePath) return false;
  std::memcpy(into, path.c_str(), path.size() + 1);
  return true;
}

// The copies of archived files read by name, in a folder of the process's
// own that only its user can enter.
struct ArchiveCopies {
  std::string folder;
  std::map<std::u16string, std::u16string> made;  // folded name part -> Windows path
};
ArchiveCopies& Copies() {
  static ArchiveCopies copies;
  return copies;
}

// Only A to Z are folded ("README.TXT" becomes "readme.txt"); names differing in the case of other
// letters get separate copies.
std::u16string Folded(std::u16string_view name) {
  std::u16string folded(name);
  for (char16_t& c : folded)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
  return folded;
}

// A write may take only part of the bytes, so the loop resumes at the count done; an interrupted
// call is repeated. Empty content succeeds without a write.
bool WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    done += static_cast<size_t>(put);
  }
  return true;
}

// The archive's copy of a file-name part; empty when it cannot be made.
std::u16string ArchiveCopyOf(std::u16string_view part) {
  // Touching the static before std::atexit below matters: exit work runs in reverse order, so the
  // copies are removed while the map still exists.
  ArchiveCopies& copies = Copies();
  const std::u16string key = Folded(part);
  if (auto it = copies.made.find(key); it != copies.made.end()) return it->second;
  std::string bytes;
  if (!registeredArchive->ReadWhole(part, bytes)) return {};
  if (copies.folder.empty()) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/vornrun-XXXXXX";
    // mkdtemp replaces the X's in place, so pattern holds the real folder name afterwards.
    if (!::mkdtemp(pattern.data())) return {};
    copies.folder = pattern;
    copyFolderReady = NoteSignalSafePath(copyFolderForSignals, pattern) ? 1 : 0;
    std::atexit(RemoveArchiveCopies);
  }
  const std::string host = copies.folder + "/" + Utf16ToUtf8(key);
  // Noted before the file is made: a fault in between unlinks a name that
  // is not there, which does no harm.
  if (copyCountForSignals < static_cast<sig_atomic_t>(kSignalSafeCopies) &&
      NoteSignalSafePath(copyPathsForSignals[copyCountForSignals], host))
    copyCountForSignals = copyCountForSignals + 1;
  // Mode 0400 binds later opens, not this descriptor, which can still write. O_EXCL refuses a name
  // that already exists.
  const int fd = ::open(host.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0400);
  if (fd < 0) return {};
  const bool written = WriteAll(fd, bytes);
  ::close(fd);
  if (!written) return {};
  // Reached only after a complete write, so the map never offers a partial copy.
  return copies.made[key] = HostToWindowsPath(host);
}

}  // namespace

bool IsFileOnDisk(std::u16string_view name) {
  std::string host;
  if (WindowsToHostPath(name, host) != 0) return false;
  const std::string found = ResolveHostPath(host);
  // Taking an error code keeps is_regular_file from throwing; a failed query counts as no file.
  std::error_code error;
  return !found.empty() && std::filesystem::is_regular_file(found, error);
}

std::u16string RuntimeReadPath(std::u16string_view name) {
  const std::u16string given(name);
  const std::u16string_view part = ArchiveNamePart(name);
  if (!registeredArchive || part.empty() || part == u"." || part == u"..") return given;
  // For an archived name the given path is not probed on disk; it is returned only when no copy
  // could be made.
  if (registeredArchive->Holds(part)) {
    if (CurrentAllowDeoExeOverride())
      if (std::u16string disk = registeredArchive->LocateOnDisk(part); !disk.empty()) return disk;
    if (std::u16string copy = ArchiveCopyOf(part); !copy.empty()) return copy;
    return given;
  }
  if (IsFileOnDisk(given)) return given;
  const std::u16string disk = registeredArchive->LocateOnDisk(part);
  return disk.empty() ? given : disk;
}

void NoteArchiveDescriptor(int fd) { archiveDescriptor = fd; }

void CloseArchiveAtFatalSignal() {
  if (archiveDescriptor >= 0) ::close(archiveDescriptor);
  archiveDescriptor = -1;
  // Files go first, because rmdir removes only an empty folder.
  for (sig_atomic_t i = 0; i < copyCountForSignals; ++i) ::unlink(copyPathsForSignals[i]);
  // A folder that still holds a copy the table had no room for stays.
  if (copyFolderReady) ::rmdir(copyFolderForSignals);
  copyCountForSignals = 0;
  copyFolderReady = 0;
}

void RemoveArchiveCopies() {
  ArchiveCopies& copies = Copies();
  // The handler's state is emptied before the deletion starts, so a fault during it finds no
  // entries to work on.
  copyCountForSignals = 0;
  copyFolderReady = 0;
  if (copies.folder.empty()) return;
  std::error_code error;
  std::filesystem::remove_all(copies.folder, error);
  // Clearing the folder name makes a second call return early and lets a later ArchiveCopyOf start
  // a new folder.
  copies.folder.clear();
  copies.made.clear();
}

void CloseRegisteredArchive() {
  if (registeredArchive) registeredArchive->CloseArchive();
  RemoveArchiveCopies();
}

bool ArchiveHolds(std::u16string_view path) {
  const std::u16string_view name = ArchiveNamePart(path);
  return registeredArchive && !name.empty() && registeredArchive->Holds(name);
}

std::u16string LocateFileOfApplication(std::u16string_view path) {
  if (!registeredArchive || !registeredArchive->HasArchive())
    return IsFileOnDisk(path) ? std::u16string(path) : std::u16string();
  return ArchiveHolds(path) ? std::u16string(path) : LocateApplicationFile(path);
}

bool ReadArchivedFile(std::u16string_view path, std::string& bytes) {
  const std::u16string_view name = ArchiveNamePart(path);
  return registeredArchive && !name.empty() && registeredArchive->ReadWhole(name, bytes);
}

}  // namespace vorn
