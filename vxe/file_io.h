// Positioned reads and writes, file sizes, exclusive creation and OFD
// byte-range locks over POSIX descriptors. Used by the table and memo units.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace vorn::vxe {

// Whole reads and writes at an offset (retrying short transfers); false on
// an error or, for reads, when the file ends first.
bool ReadAt(int fd, uint64_t offset, void* buffer, size_t size);
// As ReadAt, but answers the count read (short at the end of the file); -1 on an error.
long long ReadSomeAt(int fd, uint64_t offset, void* buffer, size_t size);
bool WriteAt(int fd, uint64_t offset, const void* buffer, size_t size);
bool FileSize(int fd, uint64_t& size);
// Cuts a file to `size` (what goes is saved first inside a transaction).
bool CutFile(int fd, uint64_t size);
// Makes sure the disk holds room for the first `size` bytes of a file before
// a rewrite in place starts, so that a full disk stops it before its first
// byte and not half way; false (errno set) when there is no room.
bool ReserveRoom(int fd, uint64_t size);

// The count of record writes made to a file by every descriptor of this
// process that asked for it (one counter per file, however its path was
// written): a reader whose read-ahead was filled at another count reads
// again. Null when the file cannot be identified.
std::shared_ptr<uint64_t> FileChangeCounter(int fd);

// Lock regions live far beyond any real file end, so they never cover data.
constexpr uint64_t kLockBase = 0x4000000000000000ull;
constexpr uint64_t kOpenModeRegion = kLockBase;        // shared opens: read lock; exclusive: write lock
constexpr uint64_t kTableLockRegion = kLockBase + 1;   // write lock: table lock; read lock: a writer at work
constexpr uint64_t kAppendRegion = kLockBase + 2;      // held while the record count grows
constexpr uint64_t kCantrixWriterRegion = kLockBase + 3;  // .db tables: write lock by the one writable cursor
constexpr uint64_t kRecordLockBase = kLockBase + 16;   // + record number
// Index files: write-locked by a writer from setting the mark "not known to
// agree with its table" to clearing it, so that a reader that finds the mark
// set tells a live writer from one that died; and write-locked while a
// writer writes pages, read-locked while another process reads them again.
constexpr uint64_t kIndexWriterRegion = kLockBase + 8;
constexpr uint64_t kIndexPagesRegion = kLockBase + 9;

// Non-blocking open-file-description locks: separate per descriptor, so two
// cursors of one process conflict like two processes.
bool TryLock(int fd, bool write, uint64_t offset, uint64_t length = 1);
void Unlock(int fd, uint64_t offset, uint64_t length = 1);
// Waits for a region another process holds only for a short step of its
// own (an append, a flush of index pages): tries again every few
// microseconds for a while, then sleeps between tries; false after
// `limitMs` milliseconds (rather than wait for a process that waits for
// this one).
bool WaitForRegion(int fd, bool write, uint64_t offset, unsigned limitMs);

// The append regions of tables and memo files are held only while a writer
// puts a record or blocks and the header's count down: a holder lets go
// within a step, so they are waited for that long (kShortLockWaitMs). A
// holder that keeps one longer (stopped in a debugger, starved) is answered
// as a lock conflict (kFileLocked), which the caller retries as its own
// setting says (SET REPROCESS for a work area) rather than wait here.
constexpr unsigned kShortLockWaitMs = 200;
bool TakeShortLock(int fd, uint64_t offset);

// Closes a descriptor that may hold locks, letting every lock of its open
// file description go first. Those locks last as long as the description,
// and the description outlives the close while anything else still holds
// it: a mapping of the file not yet torn down, a child between its fork and
// its exec, the kernel's own passing references. Without this a table
// closed here could still be refused to the next open for a moment.
void CloseLocked(int fd);

// Closes its descriptor (as CloseLocked) when it goes out of scope (-1:
// nothing to close).
struct ScopedFd {
  int fd = -1;
  ScopedFd() = default;
  ScopedFd(const ScopedFd&) = delete;
  ScopedFd& operator=(const ScopedFd&) = delete;
  ~ScopedFd();
};

// A name beside `path` (same folder) that did not exist and now does: created
// with O_EXCL. Answers the descriptor, or -1. `prefix` like "ZQV".
int CreateUniqueBeside(const std::string& path, const std::string& prefix, const std::string& extension,
                       std::string& created);

}  // namespace vorn::vxe
