// POSIX file access for the table units.
#include "vxe/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <map>
#include <mutex>
#include <thread>

#include "vxe/journal.h"

namespace vorn::vxe {

// pread may deliver less than asked, so the loop goes on from `done` until the size is met. A read
// of 0 bytes is the end of the file and gives a short count, which ReadAt turns into false. An
// error answers -1 even when earlier rounds have already filled part of the buffer.
long long ReadSomeAt(int fd, uint64_t offset, void* buffer, size_t size) {
  size_t done = 0;
  while (done < size) {
    const ssize_t n = pread(fd, static_cast<char*>(buffer) + done, size - done, static_cast<off_t>(offset + done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  return static_cast<long long>(done);
}

bool ReadAt(int fd, uint64_t offset, void* buffer, size_t size) {
  return ReadSomeAt(fd, offset, buffer, size) == static_cast<long long>(size);
}

// The journal sees the whole range before the first byte changes, so a journal that cannot save it
// leaves the file untouched and the caller finds EIO. A pwrite that fails later may leave the
// front part of the range written.
bool WriteAt(int fd, uint64_t offset, const void* buffer, size_t size) {
  // Inside a transaction the bytes overwritten are saved first.
  if (JournalsOpen() && !JournalBeforeWrite(fd, offset, size, buffer)) {
    errno = EIO;
    return false;
  }
  size_t done = 0;
  while (done < size) {
    const ssize_t n =
        pwrite(fd, static_cast<const char*>(buffer) + done, size - done, static_cast<off_t>(offset + done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

bool CutFile(int fd, uint64_t size) {
  uint64_t current = 0;
  // Only the tail that goes is journaled: cutting 1000 bytes to 600 saves 400 bytes from offset
  // 600. A size at or past the end loses nothing and goes straight to ftruncate, which fills any
  // growth with zeros.
  if (JournalsOpen() && FileSize(fd, current) && current > size &&
      !JournalBeforeWrite(fd, size, static_cast<size_t>(current - size))) {
    errno = EIO;
    return false;
  }
  return ftruncate(fd, static_cast<off_t>(size)) == 0;
}

bool ReserveRoom(int fd, uint64_t size) {
  if (size == 0) return true;
  // posix_fallocate returns its error number and does not set errno, so errno is set by hand
  // below. It also lengthens a file shorter than `size`, which FileSize then reports.
  const int e = posix_fallocate(fd, 0, static_cast<off_t>(size));
  // A file system that cannot reserve is written as before.
  if (e == 0 || e == EOPNOTSUPP || e == EINVAL) return true;
  errno = e;
  return false;
}

bool FileSize(int fd, uint64_t& size) {
  struct stat st;
  if (fstat(fd, &st) != 0) return false;
  size = static_cast<uint64_t>(st.st_size);
  return true;
}

std::shared_ptr<uint64_t> FileChangeCounter(int fd) {
  struct stat st;
  if (fstat(fd, &st) != 0) return nullptr;
  static std::mutex guard;
  // Keyed by device and inode, so two paths or hard links to one file share a counter. The map
  // holds weak pointers only: a counter lives as long as some caller keeps it.
  static std::map<std::pair<dev_t, ino_t>, std::weak_ptr<uint64_t>> counters;
  std::lock_guard<std::mutex> lock(guard);
  std::weak_ptr<uint64_t>& slot = counters[{st.st_dev, st.st_ino}];
  std::shared_ptr<uint64_t> counter = slot.lock();
  if (!counter) {
    // Counters of files no one has open any more go with this one's making.
    for (auto it = counters.begin(); it != counters.end();) it = it->second.expired() ? counters.erase(it) : ++it;
    counter = std::make_shared<uint64_t>(0);
    // Looked up afresh, since the sweep above erases expired entries, this file's own included,
    // and `slot` may refer to one that is gone.
    counters[{st.st_dev, st.st_ino}] = counter;
  }
  return counter;
}

bool TryLock(int fd, bool write, uint64_t offset, uint64_t length) {
  // The zeroed structure matters: the F_OFD commands require l_pid to be 0. A region held by
  // another description makes fcntl fail at once, and the caller gets the same false as for any
  // other error.
  struct flock lock = {};
  lock.l_type = write ? F_WRLCK : F_RDLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = static_cast<off_t>(offset);
  lock.l_len = static_cast<off_t>(length);
  while (fcntl(fd, F_OFD_SETLK, &lock) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

bool TakeShortLock(int fd, uint64_t offset) { return WaitForRegion(fd, true, offset, kShortLockWaitMs); }

void Unlock(int fd, uint64_t offset, uint64_t length) {
  struct flock lock = {};
  lock.l_type = F_UNLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = static_cast<off_t>(offset);
  lock.l_len = static_cast<off_t>(length);
  while (fcntl(fd, F_OFD_SETLK, &lock) != 0 && errno == EINTR) {
  }
}

bool WaitForRegion(int fd, bool write, uint64_t offset, unsigned limitMs) {
  using namespace std::chrono;
  // The first try comes before any clock is read, so a limit of 0 still takes a free region. Later
  // tries run about 4 microseconds apart for the first 200, then 50 or more apart, and the limit
  // is checked before each.
  if (TryLock(fd, write, offset)) return true;
  const auto start = steady_clock::now();
  for (;;) {
    const auto now = steady_clock::now();
    const auto waited = now - start;
    if (waited > milliseconds(limitMs)) return false;
    if (waited < microseconds(200)) {
      // A few microseconds between tries, without a system call, so that
      // the holder's own lock calls are not slowed by these.
      while (steady_clock::now() - now < microseconds(4)) {
      }
    } else {
      // Then the processor goes to others (the holder among them).
      std::this_thread::sleep_for(microseconds(50));
    }
    if (TryLock(fd, write, offset)) return true;
  }
}

int CreateUniqueBeside(const std::string& path, const std::string& prefix, const std::string& extension,
                       std::string& created) {
  const size_t slash = path.find_last_of('/');
  const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  for (unsigned attempt = 0; attempt < 10000; ++attempt) {
    char name[32];
    // Process 1234 starts at 1234 * 31 = 38254, so with prefix "ZQV" it tries ZQV38254, then
    // ZQV38255, wrapping after 99999. The buffer holds 31 characters, so a long prefix would push
    // the digits out.
    std::snprintf(name, sizeof name, "%s%05u", prefix.c_str(), (static_cast<unsigned>(getpid()) * 31u + attempt) % 100000u);
    const std::string candidate = folder + name + extension;
    // O_EXCL makes the create itself the test for a free name, so two processes cannot both get
    // one. Only EEXIST leads to the next number; another error, such as a missing folder, would
    // fail for each name alike.
    const int fd = open(candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
      created = candidate;
      return fd;
    }
    if (errno != EEXIST) return -1;
  }
  return -1;
}

void CloseLocked(int fd) {
  if (fd < 0) return;
  Unlock(fd, 0, 0);  // from offset 0 to the end of any file: every region
  close(fd);
}

ScopedFd::~ScopedFd() { CloseLocked(fd); }

}  // namespace vorn::vxe
