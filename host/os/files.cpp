/*
 * Serves the Win32 file, folder, search and volume calls from POSIX ones. A call taking a name
 * turns it into a host path, finds the entry that exists, does the work with a system call and
 * reports failure through the last-error value plus a failing return. CreateFileW produces a
 * FileObject behind a handle; the read, write, seek, time and lock calls look that object up again
 * and work on its descriptor, whose kernel offset is the file position. Sharing modes and
 * byte-range locks have no direct POSIX match, so they are kept in two process-wide maps under one
 * mutex, filled by opens and locks and emptied when the object dies. Searches take a snapshot of
 * the folder at the first call and hand it out entry by entry.
 */
#include "host/os/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <map>
#include <mutex>
#include <vector>

#include "host/os/clock.h"
#include "host/os/descriptors.h"
#include "host/os/errors.h"
#include "host/os/kernel_objects.h"
#include "host/os/paths.h"
#include "host/os/pipes.h"
#include "host/os/text.h"

namespace vorn {
namespace {

// The three Wants tests reduce an access mask to what matters here. Generic and specific rights
// count alike, and GENERIC_ALL satisfies all three.
bool WantsRead(DWORD access) { return access & (GENERIC_READ | GENERIC_ALL | FILE_READ_DATA); }
bool WantsWrite(DWORD access) { return access & (GENERIC_WRITE | GENERIC_ALL | FILE_WRITE_DATA | FILE_APPEND_DATA); }
bool WantsDelete(DWORD access) { return access & (DELETE | GENERIC_ALL); }

// Identity of a file on the host, taken from its device and inode rather than its name, so two
// hard links to one file share a key. An open descriptor keeps the inode in use, so a key cannot
// pass to a different file while an open is recorded under it.
struct FileKey {
  dev_t dev;
  ino_t ino;
  bool operator<(const FileKey& o) const { return dev != o.dev ? dev < o.dev : ino < o.ino; }
};

// A locked span covering offset up to, but not including, offset + length. The owner is the
// address of the FileObject that took it and is only compared, not dereferenced.
struct LockedRange {
  const void* owner;
  uint64_t offset, length;
};

// One live CreateFileW open: the access it asked for and what it lets others do. The owner address
// lets the destructor find its own record again.
struct OpenRecord {
  const void* owner;
  DWORD access, share;
};

// Opens and byte-range locks of this process, by file identity.
std::mutex g_shareLock;
// Both maps are touched only with g_shareLock held. Keys whose list has become empty are dropped
// by the FileObject destructor, so files no longer open leave nothing behind.
std::map<FileKey, std::vector<OpenRecord>> g_opens;
std::map<FileKey, std::vector<LockedRange>> g_ranges;

// Tells whether a new open clashes with a recorded one; the caller must hold g_shareLock. The test
// runs both ways: what the newcomer wants must be shared by every earlier open, and what each
// earlier open holds must be shared by the newcomer. With a file open for reading and sharing only
// FILE_SHARE_READ, a request for GENERIC_WRITE is a conflict whatever the request itself shares.
bool SharingConflicts(const FileKey& key, DWORD access, DWORD share) {
  auto it = g_opens.find(key);
  if (it == g_opens.end()) return false;
  for (const OpenRecord& o : it->second) {
    if ((WantsRead(access) && !(o.share & FILE_SHARE_READ)) || (WantsWrite(access) && !(o.share & FILE_SHARE_WRITE)) ||
        (WantsDelete(access) && !(o.share & FILE_SHARE_DELETE)) || (WantsRead(o.access) && !(share & FILE_SHARE_READ)) ||
        (WantsWrite(o.access) && !(share & FILE_SHARE_WRITE)) || (WantsDelete(o.access) && !(share & FILE_SHARE_DELETE)))
      return true;
  }
  return false;
}

// An open file or folder. It owns the descriptor and, from the moment CreateFileW records it, the
// matching entries in g_opens and g_ranges. Shared pointers keep it alive, so a call already using
// the object can finish while another thread closes the handle.
class FileObject : public KernelObject {
 public:
  FileObject(int fd, std::string path, FileKey key, DWORD access, DWORD share, bool deleteOnClose)
      : fd_(fd), path_(std::move(path)), key_(key), access_(access), share_(share), deleteOnClose_(deleteOnClose) {}
  // Takes back the share record and any remaining locks, then closes the descriptor. It locks
  // g_shareLock itself, so the last reference must not be dropped by a thread that already holds
  // that mutex.
  ~FileObject() override {
    {
      std::lock_guard<std::mutex> guard(g_shareLock);
      // Indexing creates an empty list when the key is absent; the empty test below removes it
      // again.
      auto& opens = g_opens[key_];
      for (size_t i = 0; i < opens.size(); ++i)
        if (opens[i].owner == this) {
          opens.erase(opens.begin() + static_cast<long>(i));
          break;
        }
      if (opens.empty()) g_opens.erase(key_);
      auto& ranges = g_ranges[key_];
      // Runs from the back because erasing shifts the later elements down, and one object may own
      // several ranges.
      for (size_t i = ranges.size(); i-- > 0;)
        if (ranges[i].owner == this) ranges.erase(ranges.begin() + static_cast<long>(i));
      if (ranges.empty()) g_ranges.erase(key_);
    }
    if (deleteOnClose_) ::unlink(path_.c_str());
    ::close(fd_);
  }
  // A file counts as signalled at all times, so a wait returns at once whatever the timeout.
  DWORD Wait(DWORD) override { return WAIT_OBJECT_0; }

  // Closed by the destructor; code that borrows the number must not close it or keep it beyond the
  // object's life.
  int fd_;
  std::string path_;
  FileKey key_;
  // The access as requested, which can be narrower than the mode of the descriptor: CreateFileW
  // may open read-write just to be able to create. ReadFile and WriteFile therefore check this
  // field and not the descriptor.
  DWORD access_, share_;
  bool deleteOnClose_;
};

// The result of one search: every match found by FindFirstFileW and the index of the next one to
// hand out. As the list is complete from the start, files made or removed later do not change a
// running search.
class FileSearchObject : public KernelObject {
 public:
  std::vector<WIN32_FIND_DATAW> entries;
  size_t next = 0;
};

// A standard descriptor as a stream: it belongs to the process, so the
// handle never closes it.
class StandardStream : public StreamObject {
 public:
  explicit StandardStream(int fd) : fd_(fd) {}
  // Makes one successful read and returns what it got, even if that is less than asked, so a
  // terminal or pipe does not hold the caller until the buffer is full. End of input is success
  // with a count of 0.
  BOOL Read(void* buffer, DWORD bytes, DWORD* bytesRead) override {
    for (;;) {
      const ssize_t n = ::read(fd_, buffer, bytes);
      if (n >= 0) {
        *bytesRead = static_cast<DWORD>(n);
        return 1;
      }
      if (errno != EINTR) {
        SetLastErrorFromErrno(errno);
        return 0;
      }
    }
  }
  // Keeps writing until all bytes are taken or an error comes, and reports the bytes that did go
  // out in either case.
  BOOL Write(const void* buffer, DWORD bytes, DWORD* bytesWritten) override {
    // SIGPIPE is held back for this thread while it writes, so a reader that
    // went away is a failed write the caller reports, not the end of the
    // process; a signal raised here is taken before the mask is restored.
    sigset_t pipeSignal, previous;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    // The mask belongs to the calling thread alone, so other threads keep their own handling of
    // SIGPIPE. The old mask is saved because the caller may have had the signal blocked already.
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
    size_t done = 0;
    int failure = 0;
    const auto* p = static_cast<const char*>(buffer);
    while (done < bytes) {
      const ssize_t n = ::write(fd_, p + done, bytes - done);
      if (n >= 0) {
        done += static_cast<size_t>(n);
      } else if (errno != EINTR) {
        failure = errno;
        break;
      }
    }
    if (failure == EPIPE) {
      const timespec none{};
      // The zero timeout makes this a poll: it collects a pending SIGPIPE and ends at once when
      // there is none, as when the process ignores the signal.
      while (sigtimedwait(&pipeSignal, nullptr, &none) == SIGPIPE) {
      }
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    *bytesWritten = static_cast<DWORD>(done);
    if (failure) {
      SetLastError(failure == EPIPE ? ERROR_BROKEN_PIPE : SetLastErrorFromErrno(failure));
      return 0;
    }
    return 1;
  }

 private:
  int fd_;
};

// Shared first step of the calls that need a real file. A null result means ERROR_INVALID_HANDLE
// is already set, so callers just return their failure value.
std::shared_ptr<FileObject> FileOf(HANDLE h) {
  auto file = LookupHandleAs<FileObject>(h);
  if (!file) SetLastError(ERROR_INVALID_HANDLE);
  return file;
}

// The host path of an existing name: 0 and the path, or the error.
DWORD ExistingHostPath(const char16_t* name, std::string& path) {
  if (!name) return ERROR_INVALID_PARAMETER;
  std::string host;
  if (DWORD error = WindowsToHostPath(name, host)) return error;
  // An empty result means that no such entry exists; the error is then worked out from the
  // converted name.
  path = ResolveHostPath(host);
  if (path.empty()) return MissingPathError(host);
  return 0;
}

// Builds the attribute bits from the mode and the last part of the name. Read-only looks at the
// owner's write bit alone, and a leading dot means hidden, except for "." and "..". A file
// "/home/u/.profile" with mode 0644 gives hidden and archive; a folder with mode 0555 gives
// directory and read-only.
DWORD AttributesOf(const std::string& path, const struct stat& st) {
  DWORD a = 0;
  if (S_ISDIR(st.st_mode)) a |= FILE_ATTRIBUTE_DIRECTORY;
  if (!(st.st_mode & S_IWUSR)) a |= FILE_ATTRIBUTE_READONLY;
  const size_t slash = path.rfind('/');
  const std::string_view base = slash == std::string::npos ? std::string_view(path) : std::string_view(path).substr(slash + 1);
  if (base.size() > 1 && base[0] == '.' && base != "..") a |= FILE_ATTRIBUTE_HIDDEN;
  if (!S_ISDIR(st.st_mode)) a |= FILE_ATTRIBUTE_ARCHIVE;
  return a ? a : FILE_ATTRIBUTE_NORMAL;
}

bool IsHostFolder(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Makes a private folder (0700) unless it exists; false when it cannot be
// had or is not a folder of this user.
bool EnsurePrivateFolder(const std::string& path) {
  if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
  struct stat st;
  // lstat looks at the name itself, so a symbolic link is turned down even when it leads to a
  // folder of this user.
  return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid();
}

// Creates each missing folder along the path, from the top down. For "/a/b" the cuts fall at 2 and
// 4, giving "/a" and then "/a/b"; starting at 1 skips the empty part before the first slash.
bool EnsureFolderChain(const std::string& path) {
  for (size_t at = 1; at <= path.size(); ++at) {
    if (at != path.size() && path[at] != '/') continue;
    const std::string part = path.substr(0, at);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  // EEXIST is also what mkdir reports for a plain file, so the last part is checked to be a
  // folder.
  return IsHostFolder(path);
}

std::u16string WindowsFullPath(std::u16string_view name);

}  // namespace

// FILETIME counts 100-nanosecond steps from 1601, so the seconds are moved to that origin first
// and anything below 100 ns is dropped. Unix time 0 becomes 116444736000000000, split into high
// 0x019DB1DE and low 0xD53E8000.
FILETIME FileTimeFromUnix(int64_t seconds, long nanoseconds) {
  const uint64_t t = static_cast<uint64_t>(seconds + 11644473600LL) * 10000000ull + static_cast<uint64_t>(nanoseconds / 100);
  return FILETIME{static_cast<DWORD>(t), static_cast<DWORD>(t >> 32)};
}

// The reverse of FileTimeFromUnix. The remainder is taken before the origin is moved, so the
// nanoseconds lie in 0 to 999999900 even for times before 1970, as timespec needs. The count
// 116444736015000000 gives 1 second and 500000000 ns.
int64_t UnixFromFileTime(const FILETIME& time, long* nanoseconds) {
  const uint64_t t = (static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
  if (nanoseconds) *nanoseconds = static_cast<long>(t % 10000000ull) * 100;
  return static_cast<int64_t>(t / 10000000ull) - 11644473600LL;
}

// Opens or creates a file and returns its handle. The order matters: the name is resolved, the
// descriptor opened, sharing checked against the file actually opened, and only then is old
// content cut. The security and template arguments are ignored.
HANDLE CreateFileW(const char16_t* name, DWORD access, DWORD share, void*, DWORD disposition, DWORD flags, HANDLE) {
  if (!name || disposition < CREATE_NEW || disposition > TRUNCATE_EXISTING) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  const std::u16string_view text(name);
  // Pipe names are not host paths, so they leave here before any path conversion.
  if (IsPipeName(text)) return OpenPipeClient(text, access);
  if (text.find_first_of(u"*?") != std::u16string_view::npos) {
    SetLastError(ERROR_INVALID_NAME);
    return INVALID_HANDLE_VALUE;
  }
  std::string host;
  if (DWORD error = WindowsToHostPath(text, host)) {
    SetLastError(error);
    return INVALID_HANDLE_VALUE;
  }
  std::string path = ResolveHostPath(host);
  const bool exists = !path.empty();
  if (!exists) {
    // A missing folder and a missing file are different errors to the caller, so the folder is
    // tested first.
    if (!HostFolderOfPathExists(host)) {
      SetLastError(ERROR_PATH_NOT_FOUND);
      return INVALID_HANDLE_VALUE;
    }
    if (disposition == OPEN_EXISTING || disposition == TRUNCATE_EXISTING) {
      SetLastError(ERROR_FILE_NOT_FOUND);
      return INVALID_HANDLE_VALUE;
    }
    path = ResolveHostPathForCreate(host);
  } else if (disposition == CREATE_NEW) {
    SetLastError(ERROR_FILE_EXISTS);
    return INVALID_HANDLE_VALUE;
  }
  // Folders open only when the caller asks for it with the backup flag; otherwise the answer is
  // access denied.
  if (exists && IsHostFolder(path) && !(flags & FILE_FLAG_BACKUP_SEMANTICS)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  // TRUNCATE_EXISTING needs a writable descriptor for ftruncate even if the caller did not ask to
  // write. The recorded access stays as requested.
  const bool read = WantsRead(access), write = WantsWrite(access) || disposition == TRUNCATE_EXISTING;
  int oflags = O_CLOEXEC | (write ? (read ? O_RDWR : O_WRONLY) : O_RDONLY);
  // O_EXCL makes the kernel refuse a file that appeared after the existence test above. O_TRUNC is
  // left out on purpose here: it would empty the file before the sharing check could turn the open
  // down.
  if (disposition == CREATE_NEW) oflags |= O_CREAT | O_EXCL;
  if (disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS) oflags |= O_CREAT;
  if ((oflags & O_CREAT) && !write) oflags = (oflags & ~O_ACCMODE) | O_RDWR;  // creating needs a writable open
  // The mode applies only to a file made by this call and is further cut by the umask. A new 0444
  // file still gives a writable descriptor to the open that created it.
  const mode_t mode = (flags & FILE_ATTRIBUTE_READONLY) ? 0444 : 0666;
  const int fd = KeepAboveStandardDescriptors(::open(path.c_str(), oflags, mode));
  if (fd < 0) {
    const int err = errno;
    SetLastError(err == EEXIST ? ERROR_FILE_EXISTS : ErrorFromErrno(err));
    return INVALID_HANDLE_VALUE;
  }
  struct stat st;
  fstat(fd, &st);
  const FileKey key{st.st_dev, st.st_ino};
  // Declared outside the locked block so that on a later failure its destructor, which takes
  // g_shareLock, runs after the guard has let go.
  std::shared_ptr<FileObject> file;
  {
    // Check and record happen under one hold of the lock; otherwise two threads could both pass
    // the check before either was recorded.
    std::lock_guard<std::mutex> guard(g_shareLock);
    if (SharingConflicts(key, access, share)) {
      ::close(fd);
      if (!exists) ::unlink(path.c_str());
      SetLastError(ERROR_SHARING_VIOLATION);
      return INVALID_HANDLE_VALUE;
    }
    file = std::make_shared<FileObject>(fd, path, key, access, share, (flags & FILE_FLAG_DELETE_ON_CLOSE) != 0);
    g_opens[key].push_back(OpenRecord{file.get(), access, share});
  }
  // For an existing file the old content goes only now, once sharing has allowed the open.
  if (exists && (disposition == CREATE_ALWAYS || disposition == TRUNCATE_EXISTING) && ::ftruncate(fd, 0) != 0) {
    SetLastErrorFromErrno(errno);
    return INVALID_HANDLE_VALUE;  // the object closes with the last reference
  }
  HANDLE h = InsertHandle(file);
  // Set last, since a successful open also reports through the last error: CREATE_ALWAYS and
  // OPEN_ALWAYS tell the caller this way that the file was there before.
  SetLastError(exists && (disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS) ? ERROR_ALREADY_EXISTS
                                                                                       : ERROR_SUCCESS);
  return h;
}

// Streams answer with whatever their Read gives. For files the loop goes on until the buffer is
// full or the end is reached, so a short count on success means end of file. The overlapped
// argument is ignored and the read starts at the current position.
BOOL ReadFile(HANDLE h, void* buffer, DWORD bytes, DWORD* bytesRead, void*) {
  if (bytesRead) *bytesRead = 0;
  if (auto stream = LookupHandleAs<StreamObject>(h)) {
    DWORD done = 0;
    const BOOL ok = stream->Read(buffer, bytes, &done);
    if (bytesRead) *bytesRead = done;
    return ok;
  }
  auto file = FileOf(h);
  if (!file) return 0;
  if (!WantsRead(file->access_)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return 0;
  }
  size_t done = 0;
  auto* p = static_cast<char*>(buffer);
  while (done < bytes) {
    const ssize_t n = ::read(file->fd_, p + done, bytes - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      SetLastErrorFromErrno(errno);
      return 0;
    }
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  if (bytesRead) *bytesRead = static_cast<DWORD>(done);
  return 1;
}

// Same path as ReadFile. A write that fails midway still reports the bytes already written, since
// the position has moved past them.
BOOL WriteFile(HANDLE h, const void* buffer, DWORD bytes, DWORD* bytesWritten, void*) {
  if (bytesWritten) *bytesWritten = 0;
  if (auto stream = LookupHandleAs<StreamObject>(h)) {
    DWORD done = 0;
    const BOOL ok = stream->Write(buffer, bytes, &done);
    if (bytesWritten) *bytesWritten = done;
    return ok;
  }
  auto file = FileOf(h);
  if (!file) return 0;
  if (!WantsWrite(file->access_)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return 0;
  }
  size_t done = 0;
  const auto* p = static_cast<const char*>(buffer);
  while (done < bytes) {
    const ssize_t n = ::write(file->fd_, p + done, bytes - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (bytesWritten) *bytesWritten = static_cast<DWORD>(done);
      SetLastErrorFromErrno(errno);
      return 0;
    }
    done += static_cast<size_t>(n);
  }
  if (bytesWritten) *bytesWritten = static_cast<DWORD>(done);
  return 1;
}

// Works out the starting point, then seeks to an absolute position. With a size of 100, FILE_END
// and -30 give base 100 and position 70, while -130 is refused as a negative seek. Positions past
// the end are accepted; the file grows only when something is written there.
BOOL SetFilePointerEx(HANDLE h, int64_t distance, int64_t* newPosition, DWORD method) {
  auto file = FileOf(h);
  if (!file) return 0;
  if (method > FILE_END) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const off_t base = method == FILE_BEGIN ? 0 : ::lseek(file->fd_, 0, method == FILE_CURRENT ? SEEK_CUR : SEEK_END);
  if (base < 0 || (distance < 0 && -distance > base)) {
    SetLastError(ERROR_NEGATIVE_SEEK);
    return 0;
  }
  const off_t at = ::lseek(file->fd_, base + distance, SEEK_SET);
  if (at < 0) {
    SetLastErrorFromErrno(errno);
    return 0;
  }
  if (newPosition) *newPosition = at;
  return 1;
}

DWORD SetFilePointer(HANDLE h, LONG distance, LONG* distanceHigh, DWORD method) {
  // The low half goes through uint32_t so that its top bit is not spread over the high half. High
  // -1 with low -16 joins to -16. Without a high part, the 32-bit distance keeps its own sign.
  const int64_t d = distanceHigh ? static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(*distanceHigh)) << 32) |
                                                        static_cast<uint32_t>(distance))
                                 : distance;
  int64_t at = 0;
  if (!SetFilePointerEx(h, d, &at, method)) return INVALID_SET_FILE_POINTER;
  if (distanceHigh) *distanceHigh = static_cast<LONG>(at >> 32);
  // The low half of a valid position can equal INVALID_SET_FILE_POINTER, so a caller tells the two
  // apart by this cleared error.
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(at);
}

BOOL GetFileSizeEx(HANDLE h, int64_t* size) {
  auto file = FileOf(h);
  if (!file) return 0;
  struct stat st;
  if (fstat(file->fd_, &st) != 0) {
    SetLastErrorFromErrno(errno);
    return 0;
  }
  if (size) *size = st.st_size;
  return 1;
}

// The size in two halves. As with SetFilePointer, the cleared last error marks a low half of
// 0xFFFFFFFF as a real size.
DWORD GetFileSize(HANDLE h, DWORD* sizeHigh) {
  int64_t size = 0;
  if (!GetFileSizeEx(h, &size)) return INVALID_FILE_SIZE;
  if (sizeHigh) *sizeHigh = static_cast<DWORD>(static_cast<uint64_t>(size) >> 32);
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(size);
}

// Makes the current position the file's length, cutting what lies behind it or filling up with
// zeros when the position is past the end.
BOOL SetEndOfFile(HANDLE h) {
  auto file = FileOf(h);
  if (!file) return 0;
  const off_t at = ::lseek(file->fd_, 0, SEEK_CUR);
  if (at < 0 || ::ftruncate(file->fd_, at) != 0) {
    // ftruncate reports a descriptor that is not writable as a bad argument, so the recorded
    // access decides whether the caller hears access denied.
    SetLastError(WantsWrite(file->access_) ? ErrorFromErrno(errno) : ERROR_ACCESS_DENIED);
    return 0;
  }
  return 1;
}

BOOL FlushFileBuffers(HANDLE h) {
  if (auto stream = LookupHandleAs<StreamObject>(h)) return stream->Flush();
  auto file = FileOf(h);
  if (!file) return 0;
  // EINVAL means the object behind the descriptor does not support syncing, which counts as done.
  if (::fsync(file->fd_) != 0 && errno != EINVAL) {
    SetLastErrorFromErrno(errno);
    return 0;
  }
  return 1;
}

BOOL GetFileTime(HANDLE h, FILETIME* creation, FILETIME* access, FILETIME* write) {
  auto file = FileOf(h);
  if (!file) return 0;
  struct stat st;
  if (fstat(file->fd_, &st) != 0) {
    SetLastErrorFromErrno(errno);
    return 0;
  }
  // struct stat carries no creation time, so the last write time stands in for it, here and in the
  // search results.
  if (creation) *creation = FileTimeFromUnix(st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
  if (access) *access = FileTimeFromUnix(st.st_atim.tv_sec, st.st_atim.tv_nsec);
  if (write) *write = FileTimeFromUnix(st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
  return 1;
}

BOOL SetFileTime(HANDLE h, const FILETIME*, const FILETIME* access, const FILETIME* write) {
  auto file = FileOf(h);
  if (!file) return 0;
  // UTIME_OMIT tells futimens to leave a time alone, so a null argument changes nothing. The
  // creation time is accepted but has nowhere to go.
  struct timespec times[2] = {{0, UTIME_OMIT}, {0, UTIME_OMIT}};
  long ns = 0;
  if (access) times[0].tv_sec = UnixFromFileTime(*access, &ns), times[0].tv_nsec = ns;
  if (write) times[1].tv_sec = UnixFromFileTime(*write, &ns), times[1].tv_nsec = ns;
  if (::futimens(file->fd_, times) != 0) {
    SetLastErrorFromErrno(errno);
    return 0;
  }
  return 1;
}

// Takes an exclusive claim on a byte range, first against this process's own list and then against
// other processes through the kernel. The mutex is held throughout so that the check and the new
// record belong together.
BOOL LockFile(HANDLE h, DWORD offsetLow, DWORD offsetHigh, DWORD bytesLow, DWORD bytesHigh) {
  auto file = FileOf(h);
  if (!file) return 0;
  const uint64_t offset = (static_cast<uint64_t>(offsetHigh) << 32) | offsetLow;
  const uint64_t length = (static_cast<uint64_t>(bytesHigh) << 32) | bytesLow;
  if (length == 0) return 1;
  std::lock_guard<std::mutex> guard(g_shareLock);
  // Ranges are half open: with 100 to 109 held, a request at 110 passes and one at 109 fails. The
  // owner is not looked at, so a handle also clashes with its own earlier range.
  for (const LockedRange& r : g_ranges[file->key_])
    if (offset < r.offset + r.length && r.offset < offset + length) {
      SetLastError(ERROR_LOCK_VIOLATION);
      return 0;
    }
  // Offsets beyond what off_t holds are locked in-process only (callers
  // lock far above the data, where nothing is ever read).
  if (offset <= static_cast<uint64_t>(INT64_MAX) && length <= static_cast<uint64_t>(INT64_MAX) - offset) {
    struct flock fl {};
    const int mode = fcntl(file->fd_, F_GETFL) & O_ACCMODE;
    // The kernel grants a write lock only on a writable descriptor, so a read-only one takes a
    // read lock, which other processes may share.
    fl.l_type = mode == O_RDONLY ? F_RDLCK : F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = static_cast<off_t>(offset);
    fl.l_len = static_cast<off_t>(length);
    // This kind of lock belongs to the open file description and not to the process, so closing
    // another descriptor of the same file does not drop it. It requires l_pid to be 0, which the
    // empty initialiser provides.
    if (fcntl(file->fd_, F_OFD_SETLK, &fl) != 0) {
      SetLastError(errno == EAGAIN || errno == EACCES ? ERROR_LOCK_VIOLATION : ErrorFromErrno(errno));
      return 0;
    }
  }
  // Recorded only after the kernel has agreed, so a refused lock leaves no entry.
  g_ranges[file->key_].push_back(LockedRange{file.get(), offset, length});
  return 1;
}

// Releases a range only when handle, offset and length all match one lock exactly; part of a
// range, or two neighbours at once, give ERROR_NOT_LOCKED.
BOOL UnlockFile(HANDLE h, DWORD offsetLow, DWORD offsetHigh, DWORD bytesLow, DWORD bytesHigh) {
  auto file = FileOf(h);
  if (!file) return 0;
  const uint64_t offset = (static_cast<uint64_t>(offsetHigh) << 32) | offsetLow;
  const uint64_t length = (static_cast<uint64_t>(bytesHigh) << 32) | bytesLow;
  std::lock_guard<std::mutex> guard(g_shareLock);
  auto& ranges = g_ranges[file->key_];
  for (size_t i = 0; i < ranges.size(); ++i) {
    if (ranges[i].owner != file.get() || ranges[i].offset != offset || ranges[i].length != length) continue;
    ranges.erase(ranges.begin() + static_cast<long>(i));
    // Must stay the same test as in LockFile, so that the kernel is asked to release just those
    // ranges it was asked to lock.
    if (offset <= static_cast<uint64_t>(INT64_MAX) && length <= static_cast<uint64_t>(INT64_MAX) - offset) {
      struct flock fl {};
      fl.l_type = F_UNLCK;
      fl.l_whence = SEEK_SET;
      fl.l_start = static_cast<off_t>(offset);
      fl.l_len = static_cast<off_t>(length);
      fcntl(file->fd_, F_OFD_SETLK, &fl);
    }
    return 1;
  }
  SetLastError(ERROR_NOT_LOCKED);
  return 0;
}

// Returns one lasting handle for each standard descriptor, made on first use and kept in a static
// table behind its own mutex.
HANDLE GetStdHandle(DWORD which) {
  static std::mutex lock;
  static HANDLE handles[3] = {};
  const int fd = which == STD_INPUT_HANDLE ? 0 : which == STD_OUTPUT_HANDLE ? 1 : which == STD_ERROR_HANDLE ? 2 : -1;
  if (fd < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  // Catches a process that was started with the descriptor closed, or has closed it since.
  if (fcntl(fd, F_GETFD) < 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return INVALID_HANDLE_VALUE;
  }
  std::lock_guard<std::mutex> guard(lock);
  // A handle the program closed is made again.
  if (!handles[fd] || !LookupHandleAs<StandardStream>(handles[fd]))
    handles[fd] = InsertHandle(std::make_shared<StandardStream>(fd));
  return handles[fd];
}

// Lends the descriptor behind a file handle, or -1 for any other handle, standard streams
// included. The object keeps ownership.
int FileDescriptorOf(HANDLE h) {
  auto file = LookupHandleAs<FileObject>(h);
  return file ? file->fd_ : -1;
}

std::string HostPathOf(HANDLE h) {
  auto file = LookupHandleAs<FileObject>(h);
  return file ? file->path_ : std::string();
}

// Removes a file by name; folders are refused and left to RemoveDirectoryW.
BOOL DeleteFileW(const char16_t* name) {
  std::string path;
  if (DWORD error = ExistingHostPath(name, path)) {
    SetLastError(error);
    return 0;
  }
  struct stat st;
  if (lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return 0;
  }
  {
    std::lock_guard<std::mutex> guard(g_shareLock);
    // The request shares everything, so the only thing that can clash is an existing open that did
    // not grant FILE_SHARE_DELETE.
    if (SharingConflicts(FileKey{st.st_dev, st.st_ino}, DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE)) {
      SetLastError(ERROR_SHARING_VIOLATION);
      return 0;
    }
  }
  if (::unlink(path.c_str()) != 0) {
    SetLastErrorFromErrno(errno);
    return 0;
  }
  return 1;
}

// Copies content, permission bits and the access and write times. The target's folder must exist;
// O_EXCL lets the kernel decide the failIfExists case, so there is no gap between test and
// creation.
BOOL CopyFileW(const char16_t* from, const char16_t* to, BOOL failIfExists) {
  std::string source;
  if (DWORD error = ExistingHostPath(from, source)) {
    SetLastError(error);
    return 0;
  }
  std::string host;
  if (!to || WindowsToHostPath(to, host) != 0) {
    SetLastError(to ? ERROR_PATH_NOT_FOUND : ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (!HostFolderOfPathExists(host)) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return 0;
  }
  const std::string target = ResolveHostPathForCreate(host);
  const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) {
    SetLastErrorFromErrno(errno);
    return 0;
  }
  struct stat st;
  fstat(in, &st);
  const int out = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | (failIfExists ? O_EXCL : 0),
                         st.st_mode & 0777);
  if (out < 0) {
    const int err = errno;
    ::close(in);
    SetLastError(err == EEXIST ? ERROR_FILE_EXISTS : ErrorFromErrno(err));
    return 0;
  }
  char buffer[65536];
  bool ok = true;
  for (;;) {
    const ssize_t n = ::read(in, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    ssize_t done = 0;
    // write may take fewer bytes than offered, so the rest of the block is offered again before
    // the next read.
    while (done < n) {
      const ssize_t w = ::write(out, buffer + done, static_cast<size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w < 0) {
        ok = false;
        break;
      }
      done += w;
    }
    if (!ok) break;
  }
  // Saved at once, because futimens and close may overwrite errno.
  const int err = errno;
  struct timespec times[2] = {st.st_atim, st.st_mtim};
  // Has to follow the last write, which would set the modification time to now.
  futimens(out, times);
  ::close(in);
  if (::close(out) != 0 && ok) ok = false;
  if (!ok) {
    SetLastErrorFromErrno(err);
    return 0;
  }
  return 1;
}

// Renames a file or folder. An existing target is refused unless it resolves to the source itself.
BOOL MoveFileW(const char16_t* from, const char16_t* to) {
  std::string source;
  if (DWORD error = ExistingHostPath(from, source)) {
    SetLastError(error);
    return 0;
  }
  std::string host;
  if (!to || WindowsToHostPath(to, host) != 0) {
    SetLastError(to ? ERROR_PATH_NOT_FOUND : ERROR_INVALID_PARAMETER);
    return 0;
  }
  const std::string existing = ResolveHostPath(host);
  // Renaming a file to another case of its own name is allowed.
  if (!existing.empty() && existing != source) {
    SetLastError(ERROR_ALREADY_EXISTS);
    return 0;
  }
  if (!HostFolderOfPathExists(host)) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return 0;
  }
  // When only the case changes, the resolved target would be the old spelling and the rename would
  // do nothing, so the name as the caller wrote it is used.
  const std::string target = existing.empty() ? ResolveHostPathForCreate(host) : host;
  if (::rename(source.c_str(), target.c_str()) == 0) return 1;
  // EXDEV means the two names lie on different file systems, where rename cannot work. A file is
  // then copied and its source removed; a folder fails.
  if (errno != EXDEV || IsHostFolder(source)) {
    SetLastErrorFromErrno(errno);
    return 0;
  }
  // Passing 1 keeps a target that appeared in the meantime from being overwritten, and the source
  // is removed only after a complete copy.
  if (!CopyFileW(from, to, 1)) return 0;
  ::unlink(source.c_str());
  return 1;
}

DWORD GetFileAttributesW(const char16_t* name) {
  std::string path;
  if (DWORD error = ExistingHostPath(name, path)) {
    SetLastError(error);
    return INVALID_FILE_ATTRIBUTES;
  }
  struct stat st;
  if (stat(path.c_str(), &st) != 0) {
    SetLastErrorFromErrno(errno);
    return INVALID_FILE_ATTRIBUTES;
  }
  return AttributesOf(path, st);
}

// Only the read-only bit has an effect; the other attributes are accepted and dropped. Setting it
// clears all three write bits, while clearing it gives back only the owner's, so mode 0664 becomes
// 0444 and then 0644.
BOOL SetFileAttributesW(const char16_t* name, DWORD attributes) {
  std::string path;
  if (DWORD error = ExistingHostPath(name, path)) {
    SetLastError(error);
    return 0;
  }
  struct stat st;
  if (stat(path.c_str(), &st) != 0) {
    SetLastErrorFromErrno(errno);
    return 0;
  }
  mode_t mode = st.st_mode & 07777;
  if (attributes & FILE_ATTRIBUTE_READONLY)
    mode &= ~static_cast<mode_t>(0222);
  else
    mode |= S_IWUSR;
  if (::chmod(path.c_str(), mode) != 0) {
    SetLastErrorFromErrno(errno);
    return 0;
  }
  return 1;
}

// Reports the plain length of the file, not the blocks it takes on disk.
DWORD GetCompressedFileSizeW(const char16_t* name, DWORD* sizeHigh) {
  std::string path;
  struct stat st;
  if (DWORD error = ExistingHostPath(name, path)) {
    SetLastError(error);
    return INVALID_FILE_SIZE;
  }
  if (stat(path.c_str(), &st) != 0) {
    SetLastErrorFromErrno(errno);
    return INVALID_FILE_SIZE;
  }
  const uint64_t size = static_cast<uint64_t>(st.st_size);
  if (sizeHigh) *sizeHigh = static_cast<DWORD>(size >> 32);
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(size);
}

// Creates one folder. An entry of any kind under that name gives ERROR_ALREADY_EXISTS, and a
// missing parent gives ERROR_PATH_NOT_FOUND, as parents are not created.
BOOL CreateDirectoryW(const char16_t* name, void*) {
  std::string host;
  if (!name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (DWORD error = WindowsToHostPath(name, host)) {
    SetLastError(error);
    return 0;
  }
  if (!ResolveHostPath(host).empty()) {
    SetLastError(ERROR_ALREADY_EXISTS);
    return 0;
  }
  if (!HostFolderOfPathExists(host)) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return 0;
  }
  if (::mkdir(ResolveHostPathForCreate(host).c_str(), 0777) != 0) {
    SetLastErrorFromErrno(errno);
    return 0;
  }
  return 1;
}

BOOL RemoveDirectoryW(const char16_t* name) {
  std::string path;
  if (DWORD error = ExistingHostPath(name, path)) {
    SetLastError(error);
    return 0;
  }
  if (!IsHostFolder(path)) {
    SetLastError(ERROR_DIRECTORY);
    return 0;
  }
  if (::rmdir(path.c_str()) != 0) {
    SetLastError(errno == EEXIST ? ERROR_DIR_NOT_EMPTY : ErrorFromErrno(errno));
    return 0;
  }
  return 1;
}

DWORD GetCurrentDirectoryW(DWORD size, char16_t* buffer) {
  std::vector<char> cwd(4096);
  // getcwd reports ERANGE when the buffer is too small; the buffer then doubles until the path
  // fits.
  while (!getcwd(cwd.data(), cwd.size())) {
    if (errno != ERANGE) {
      SetLastErrorFromErrno(errno);
      return 0;
    }
    cwd.resize(cwd.size() * 2);
  }
  return CopyOrNeed(HostToWindowsPath(cwd.data()), buffer, size);
}

BOOL SetCurrentDirectoryW(const char16_t* name) {
  std::string path;
  if (DWORD error = ExistingHostPath(name, path)) {
    SetLastError(error);
    return 0;
  }
  if (!IsHostFolder(path)) {
    SetLastError(ERROR_DIRECTORY);
    return 0;
  }
  if (::chdir(path.c_str()) != 0) {
    SetLastErrorFromErrno(errno);
    return 0;
  }
  return 1;
}

namespace {

// Lexical full name in Windows form: the current folder or drive is put in
// front, "." and ".." are worked out, separators become "\".
std::u16string WindowsFullPath(std::u16string_view name) {
  auto isSep = [](char16_t c) { return c == u'\\' || c == u'/'; };
  std::u16string prefix;  // "C:" or "" (outside every drive) or "\\server"
  std::u16string rest;
  char16_t cwd[4096];
  const DWORD n = GetCurrentDirectoryW(4096, cwd);
  // A current folder that does not fit the local buffer counts as unknown and is treated as empty.
  std::u16string current(cwd, n < 4096 ? n : 0);
  // Names that start with two separators are already complete, so just their slashes are turned;
  // "." and ".." in them stay as written.
  if (name.size() >= 2 && isSep(name[0]) && isSep(name[1])) {
    std::u16string out(name);
    for (char16_t& c : out)
      if (c == u'/') c = u'\\';
    return out;
  }
  if (name.size() >= 2 && name[1] == u':') {
    prefix = std::u16string{FoldChar(name[0]), u':'};
    name.remove_prefix(2);
    if (name.empty() || !isSep(name[0])) {
      // "C:x" is relative to the current folder only if that folder is on drive C. With "C:\work"
      // current, "C:x" becomes "C:\work\x" and "D:x" becomes "D:\x".
      const bool onThatDrive = current.size() >= 2 && FoldChar(current[0]) == prefix[0] && current[1] == u':';
      rest = onThatDrive ? current.substr(2) + u"\\" : u"\\";
    }
  } else if (!name.empty() && isSep(name[0])) {
    prefix = current.size() >= 2 && current[1] == u':' ? current.substr(0, 2) : u"";
  } else {
    const bool hasDrive = current.size() >= 2 && current[1] == u':';
    prefix = hasDrive ? current.substr(0, 2) : u"";
    rest = (hasDrive ? current.substr(2) : current) + u"\\";
  }
  rest += name;
  std::vector<std::u16string> parts;
  size_t start = 0;
  // Splits at either separator and works like a stack. With "C:\work\a" current, "..\b" gives the
  // parts work, a, "..", b and ends as "C:\work\b". A ".." at the root has nothing to pop and is
  // ignored.
  while (start <= rest.size()) {
    size_t end = start;
    while (end < rest.size() && !isSep(rest[end])) ++end;
    std::u16string part = rest.substr(start, end - start);
    start = end + 1;
    if (part.empty() || part == u".") continue;
    if (part == u"..") {
      if (!parts.empty()) parts.pop_back();
      continue;
    }
    parts.push_back(part);
  }
  std::u16string out = prefix;
  for (const std::u16string& part : parts) out += u"\\" + part;
  const bool trailing = !name.empty() && isSep(name.back());
  // A bare root needs its backslash, and a separator at the end of the given name is kept.
  if (parts.empty() || trailing) out += u"\\";
  return out;
}

}  // namespace

// Works on the text alone, so the name need not exist on disk.
DWORD GetFullPathNameW(const char16_t* name, DWORD size, char16_t* buffer, char16_t** filePart) {
  if (!name || !*name) {
    SetLastError(ERROR_INVALID_NAME);
    return 0;
  }
  const std::u16string full = WindowsFullPath(name);
  const DWORD n = CopyOrNeed(full, buffer, size);
  if (filePart) {
    *filePart = nullptr;
    const size_t cut = full.rfind(u'\\');
    // filePart is set only if the whole text was copied and does not end in a backslash. For
    // "C:\work\a.txt" the last backslash is at 7, so it points at index 8 of the buffer.
    if (n == full.size() && cut != std::u16string::npos && cut + 1 < full.size()) *filePart = buffer + cut + 1;
  }
  return n;
}

// Checks that the name exists and then returns it just as it was given, without making it
// absolute.
DWORD GetShortPathNameW(const char16_t* longName, char16_t* buffer, DWORD size) {
  std::string path;
  if (DWORD error = ExistingHostPath(longName, path)) {
    SetLastError(error);
    return 0;
  }
  return CopyOrNeed(longName, buffer, size);  // long names are the only names here
}

DWORD GetLongPathNameW(const char16_t* shortName, char16_t* buffer, DWORD size) {
  return GetShortPathNameW(shortName, buffer, size);
}

// Picks the temporary folder: TMP, then TEMP, then a per-user folder under TMPDIR or "/tmp". If
// the per-user folder cannot be had, the folder above it is used. The result ends in a backslash,
// so callers can append a name directly.
DWORD GetTempPathW(DWORD size, char16_t* buffer) {
  std::u16string folder;
  for (const char* variable : {"TMP", "TEMP"}) {
    const char* value = std::getenv(variable);
    if (value && *value) {
      folder = Utf8ToUtf16(value);
      break;
    }
  }
  if (folder.empty()) {
    const char* base = std::getenv("TMPDIR");
    std::string host = base && *base == '/' ? base : "/tmp";
    while (host.size() > 1 && host.back() == '/') host.pop_back();
    const std::string mine = host + "/vorn-" + std::to_string(geteuid());
    folder = HostToWindowsPath(EnsurePrivateFolder(mine) ? mine : host);
  } else if (folder[0] == u'/') {
    folder = HostToWindowsPath(Utf16ToUtf8(folder));
  }
  for (char16_t& c : folder)
    if (c == u'/') c = u'\\';
  if (folder.back() != u'\\') folder += u'\\';
  return CopyOrNeed(folder, buffer, size);
}

UINT GetTempFileNameW(const char16_t* path, const char16_t* prefix, UINT unique, char16_t* buffer) {
  if (!path || !buffer) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::string folder;
  if (ExistingHostPath(path, folder) != 0 || !IsHostFolder(folder)) {
    SetLastError(ERROR_DIRECTORY);
    return 0;
  }
  std::u16string base(path);
  if (!base.empty() && base.back() != u'\\' && base.back() != u'/') base += u'\\';
  const std::u16string pre = std::u16string(prefix ? prefix : u"").substr(0, 3);
  // Four hex digits follow at most three characters of prefix: folder "C:\t", prefix "abcd" and
  // number 0x2F give "C:\t\abc002F.TMP".
  auto nameFor = [&](UINT number) {
    static const char16_t kHex[] = u"0123456789ABCDEF";
    std::u16string name = base + pre;
    for (int shift = 12; shift >= 0; shift -= 4) name += kHex[(number >> shift) & 0xF];
    return name + u".TMP";
  };
  // With a number given, only the name is formed; no file is created and nothing is checked for
  // being taken.
  if (unique) {
    const std::u16string name = nameFor(unique & 0xFFFF);
    CopyTruncated(name, buffer, MAX_PATH);
    return unique & 0xFFFF;
  }
  // Time and process id only spread the starting points. Uniqueness comes from the exclusive
  // create below, which claims the name and leaves an empty file for the caller.
  UINT number = (GetTickCount() ^ static_cast<UINT>(getpid())) & 0xFFFF;
  for (int attempt = 0; attempt < 0x10000; ++attempt, number = (number + 1) & 0xFFFF) {
    // 0 is the failure result of this function, so it cannot serve as a number.
    if (number == 0) continue;
    const std::u16string name = nameFor(number);
    const std::string host = ResolveHostPathForCreate(folder + "/" + Utf16ToUtf8(name.substr(base.size())));
    const int fd = ::open(host.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      SetLastErrorFromErrno(errno);
      return 0;
    }
    ::close(fd);
    CopyTruncated(name, buffer, MAX_PATH);
    return number;
  }
  SetLastError(ERROR_FILE_EXISTS);
  return 0;
}

// Compares a name with a mask of "*" and "?" without regard to case. "*.*" matches every name,
// with or without a dot.
bool MatchesWildcard(std::u16string_view mask, std::u16string_view name) {
  if (mask == u"*.*" || mask == u"*") return true;
  if (mask.size() >= 2 && mask.substr(mask.size() - 2) == u"*." && mask.find_first_of(u"?") == std::u16string_view::npos &&
      mask.find(u'*') == mask.size() - 2) {
    // "ab*." : names without an extension that start with "ab".
    return name.find(u'.') == std::u16string_view::npos && CompareNoCase(name.substr(0, mask.size() - 2), mask.substr(0, mask.size() - 2)) == 0;
  }
  // Classic backtracking match; a mask ending in ".*" also matches a name
  // with no extension, as "name.*" finds "name".
  std::u16string_view m = mask;
  std::u16string extended;
  // Dropping the ".*" lets the rest of the mask be matched against the whole name.
  if (m.size() >= 2 && m.substr(m.size() - 2) == u".*" && name.find(u'.') == std::u16string_view::npos) m.remove_suffix(2);
  size_t mi = 0, ni = 0, star = std::u16string_view::npos, mark = 0;
  while (ni < name.size()) {
    if (mi < m.size() && (m[mi] == u'?' || FoldChar(m[mi]) == FoldChar(name[ni]))) {
      ++mi, ++ni;
    } else if (mi < m.size() && m[mi] == u'*') {
      // Remembers the star and the spot where its text begins; at first the star stands for
      // nothing. On a later mismatch it takes in one character more and matching resumes behind
      // it. For "a*b" and "aXbYb" the first b fits too early, so the star grows until it covers
      // "XbY".
      star = mi++;
      mark = ni;
    } else if (star != std::u16string_view::npos) {
      mi = star + 1;
      ni = ++mark;
    } else {
      return false;
    }
  }
  while (mi < m.size() && (m[mi] == u'*' || m[mi] == u'?' || (m[mi] == u'.' && mi + 1 == m.size()))) ++mi;
  return mi == m.size();
}

// Reads the whole folder at once, keeps the matches in the order readdir gives them and returns
// the first. No handle is made when nothing matches.
HANDLE FindFirstFileW(const char16_t* pattern, WIN32_FIND_DATAW* data) {
  if (!pattern || !data) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  std::u16string_view text(pattern);
  const size_t cut = text.find_last_of(u"\\/");
  // The separator stays with the folder part, so "\*.txt" searches the root instead of the current
  // folder.
  std::u16string folderName(cut == std::u16string_view::npos ? std::u16string_view() : text.substr(0, cut + 1));
  std::u16string mask(cut == std::u16string_view::npos ? text : text.substr(cut + 1));
  // "D:*.c" has no separator, but its drive still names the folder to search: it splits into "D:"
  // and "*.c".
  if (folderName.empty() && mask.size() >= 2 && mask[1] == u':') {
    folderName = mask.substr(0, 2);
    mask = mask.substr(2);
  }
  if (mask.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  std::string host;
  if (DWORD error = WindowsToHostPath(folderName.empty() ? u"." : folderName, host)) {
    SetLastError(error);
    return INVALID_HANDLE_VALUE;
  }
  const std::string folder = ResolveHostPath(host);
  DIR* dir = folder.empty() ? nullptr : opendir(folder.c_str());
  if (!dir) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  auto search = std::make_shared<FileSearchObject>();
  while (dirent* entry = readdir(dir)) {
    const std::u16string name = Utf8ToUtf16(entry->d_name);
    if (folder == "/" && (name == u"." || name == u"..")) continue;
    // cFileName holds MAX_PATH characters with the terminator, so a longer name is left out rather
    // than returned cut short, which would name no real file.
    if (!MatchesWildcard(mask, name) || name.size() >= MAX_PATH) continue;
    struct stat st;
    const std::string full = folder == "/" ? "/" + std::string(entry->d_name) : folder + "/" + entry->d_name;
    // A link whose target is gone fails stat, so it is listed with the details of the link itself.
    if (stat(full.c_str(), &st) != 0 && lstat(full.c_str(), &st) != 0) continue;
    WIN32_FIND_DATAW found{};
    found.dwFileAttributes = AttributesOf(full, st);
    found.ftCreationTime = FileTimeFromUnix(st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
    found.ftLastAccessTime = FileTimeFromUnix(st.st_atim.tv_sec, st.st_atim.tv_nsec);
    found.ftLastWriteTime = found.ftCreationTime;
    const uint64_t size = S_ISDIR(st.st_mode) ? 0 : static_cast<uint64_t>(st.st_size);
    found.nFileSizeHigh = static_cast<DWORD>(size >> 32);
    found.nFileSizeLow = static_cast<DWORD>(size);
    CopyTruncated(name, found.cFileName, MAX_PATH);
    search->entries.push_back(found);
  }
  closedir(dir);
  if (search->entries.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  *data = search->entries[0];
  // Entry 0 has just been handed out, so FindNextFileW goes on with entry 1.
  search->next = 1;
  return InsertHandle(search);
}

BOOL FindNextFileW(HANDLE h, WIN32_FIND_DATAW* data) {
  auto search = LookupHandleAs<FileSearchObject>(h);
  if (!search || !data) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  if (search->next >= search->entries.size()) {
    SetLastError(ERROR_NO_MORE_FILES);
    return 0;
  }
  *data = search->entries[search->next++];
  return 1;
}

BOOL FindClose(HANDLE h) {
  // Checks the kind of handle first, so a file or pipe handle passed by mistake is refused instead
  // of closed.
  if (!LookupHandleAs<FileSearchObject>(h)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  return CloseHandle(h);
}

namespace {

// The host folder of a drive root ("C:\", "C:", null for the current drive).
std::string RootFolder(const char16_t* root) {
  char16_t letter = root && *root ? FoldChar(root[0]) : CurrentDriveLetter();
  // A root without a drive letter, such as a plain path, is resolved like any other name. An empty
  // result means failure, which the callers test for.
  if (root && *root && (root[1] != u':')) {
    std::string host;
    if (WindowsToHostPath(root, host) != 0) return {};
    return ResolveHostPath(host);
  }
  // With no current drive the process is outside every drive folder, so the host root answers.
  if (!letter) return "/";
  return DriveFolder(letter);
}

}  // namespace

UINT GetDriveTypeW(const char16_t* root) {
  const std::string folder = RootFolder(root);
  return !folder.empty() && IsHostFolder(folder) ? DRIVE_FIXED : DRIVE_NO_ROOT_DIR;
}

// Reports bytes in the file system holding the folder, or the current folder when none is named.
// The first figure counts what ordinary users may still take, the last one includes space reserved
// for the superuser.
BOOL GetDiskFreeSpaceExW(const char16_t* folderName, uint64_t* freeToCaller, uint64_t* total, uint64_t* totalFree) {
  std::string folder;
  if (folderName && *folderName) {
    if (DWORD error = ExistingHostPath(folderName, folder)) {
      SetLastError(error);
      return 0;
    }
  } else {
    folder = ".";
  }
  struct statvfs vs;
  if (statvfs(folder.c_str(), &vs) != 0) {
    SetLastErrorFromErrno(errno);
    return 0;
  }
  if (freeToCaller) *freeToCaller = static_cast<uint64_t>(vs.f_bavail) * vs.f_frsize;
  if (total) *total = static_cast<uint64_t>(vs.f_blocks) * vs.f_frsize;
  if (totalFree) *totalFree = static_cast<uint64_t>(vs.f_bfree) * vs.f_frsize;
  return 1;
}

BOOL GetDiskFreeSpaceW(const char16_t* root, DWORD* sectorsPerCluster, DWORD* bytesPerSector, DWORD* freeClusters,
                       DWORD* totalClusters) {
  const std::string folder = RootFolder(root);
  struct statvfs vs;
  if (folder.empty() || statvfs(folder.c_str(), &vs) != 0) {
    SetLastError(folder.empty() ? ERROR_PATH_NOT_FOUND : ErrorFromErrno(errno));
    return 0;
  }
  // Describes the file system in sectors of 512 bytes: a fragment size of 4096 gives 8 sectors per
  // cluster. Smaller fragments are counted up to whole 512-byte clusters, so with 256 the cluster
  // count is half the block count.
  const uint64_t cluster = vs.f_frsize >= 512 ? vs.f_frsize : 512;
  // Counts beyond 32 bits stop at the largest DWORD instead of wrapping round to a small number.
  auto cap = [](uint64_t v) { return static_cast<DWORD>(v > 0xFFFFFFFFull ? 0xFFFFFFFFull : v); };
  if (sectorsPerCluster) *sectorsPerCluster = static_cast<DWORD>(cluster / 512);
  if (bytesPerSector) *bytesPerSector = 512;
  if (freeClusters) *freeClusters = cap(static_cast<uint64_t>(vs.f_bavail) * vs.f_frsize / cluster);
  if (totalClusters) *totalClusters = cap(static_cast<uint64_t>(vs.f_blocks) * vs.f_frsize / cluster);
  return 1;
}

DWORD GetLogicalDriveStringsW(DWORD size, char16_t* buffer) {
  std::u16string list;
  const DWORD mask = GetLogicalDrives();
  for (int i = 0; i < 26; ++i)
    if (mask & (1u << i)) list += std::u16string{static_cast<char16_t>(u'A' + i), u':', u'\\', 0};
  const auto n = static_cast<DWORD>(list.size());
  if (!buffer || size <= n) return n + 1;
  list.copy(buffer, n);
  buffer[n] = 0;
  return n;
}

BOOL GetVolumeInformationW(const char16_t* root, char16_t* volumeName, DWORD volumeNameSize, DWORD* serial,
                           DWORD* maxComponent, DWORD* fileSystemFlags, char16_t* fileSystemName,
                           DWORD fileSystemNameSize) {
  const std::string folder = RootFolder(root);
  struct statvfs vs;
  if (folder.empty() || statvfs(folder.c_str(), &vs) != 0) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return 0;
  }
  if (volumeName) CopyTruncated(u"", volumeName, volumeNameSize);
  // Only the low 32 bits of the file system id are kept.
  if (serial) *serial = static_cast<DWORD>(vs.f_fsid);
  if (maxComponent) *maxComponent = static_cast<DWORD>(vs.f_namemax);
  if (fileSystemFlags) *fileSystemFlags = FILE_CASE_PRESERVED_NAMES | FILE_UNICODE_ON_DISK;
  // A fixed name, whatever the host file system is.
  if (fileSystemName) CopyTruncated(u"NTFS", fileSystemName, fileSystemNameSize);
  return 1;
}

// Finds the host folder that plays the Windows directory and creates it if needed. The order is
// VORN_WINDOWS_DIR, XDG_CONFIG_HOME, HOME, then "/tmp"; values that are not absolute paths are
// passed over. Trailing slashes are cut so that GetSystemDirectoryW can append to the result.
std::string WindowsFolderHostPath() {
  std::string folder;
  const char* env = std::getenv("VORN_WINDOWS_DIR");
  if (env && *env == '/') {
    folder = env;
  } else {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    if (config && *config == '/')
      folder = std::string(config) + "/vorn/windows";
    else
      folder = std::string(home && *home == '/' ? home : "/tmp") + "/.config/vorn/windows";
  }
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  EnsureFolderChain(folder);
  return folder;
}

UINT GetWindowsDirectoryW(char16_t* buffer, UINT size) {
  return CopyOrNeed(HostToWindowsPath(WindowsFolderHostPath()), buffer, size);
}

UINT GetSystemDirectoryW(char16_t* buffer, UINT size) {
  const std::string folder = WindowsFolderHostPath() + "/SYSTEM";
  EnsureFolderChain(folder);
  return CopyOrNeed(HostToWindowsPath(folder), buffer, size);
}

}  // namespace vorn
