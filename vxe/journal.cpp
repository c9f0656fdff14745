// The rollback journal of local transactions.
//
// A journal sits beside the file it protects, named after it with ".jnl"
// (".jnl2", ".jnl3" ... for nested levels; then "-" and the process id when
// another process's transaction has that name), created exclusively, and holds
// (all numbers little-endian):
//   offset  size  meaning
//   0       8     "VXEJRNL4" (earlier releases, still read: "VXEJRNL3",
//                 without the bytes from 24 to the entries; "VXEJRNL2",
//                 whose entries sum byte by byte as well; "VXEJRNL1", whole
//                 blocks only and its word at 20 zero, summed as "VXEJRNL2")
//   8       8     the file's size when the transaction first wrote it
//   16      4     FNV-1a checksum of bytes 0-15 and then 20 to the end of
//                 the master's name ("3": 20-23; a damaged size would cut
//                 the file or stretch it)
//   20      4     how the file is taken back (0 in an earlier release's):
//                   0  whole blocks: no one else writes the file while the
//                      level lasts (an exclusive cursor's, a statement's
//                      writer holding its table)
//                   1  a table others write too; 2 its memo file; 3 its
//                      index
//   24      8     the transaction's number (the same in all its journals)
//   32      2     length L of the master's name; 0: this is the master
//   34      L     the master's name: the file name of the journal that
//                 the transaction started first in the folder, of whatever
//                 table (an earlier release's names the first one of the
//                 journal's family: the files of one name with other
//                 extensions). A commit removes the master first; a
//                 journal whose master is gone (or is another
//                 transaction's) was committed, and the next open removes
//                 it without writing it back; one beside its master is
//                 taken back with every other journal naming it, of any
//                 table. So a commit killed between removing one table's
//                 journal and another's (or its memo's) leaves neither half
//   34+L    ...   entries, in the order the writes came:
//                   0   8  offset of the bytes in the file
//                   8   4  count n of the bytes; bit 31 set: n bytes this
//                          process added past the file's end (no bytes
//                          follow); bit 30 set (n 0): an inner level's
//                          rollback cut the file at the offset, so what
//                          the entries before say of the bytes from there
//                          on is void (others may add there next); bit 29
//                          set: the n bytes that follow are what this
//                          process was about to write there (a table's or
//                          memo's): recovering a dead process's journal
//                          writes back only the stretches still as it wrote
//                          them, not those another process changed since;
//                          bit 28 set (n 0, whole blocks): the block at the
//                          offset was saved ahead of a writer that let the
//                          file go without writing it, so the images the
//                          entries before hold of it are void (others may
//                          write it next)
//                   12  n  the bytes as they were before the write
//                   12+n 4 checksum of the 12 + n bytes before it: eight
//                          bytes (a little-endian word) at a step, the rest
//                          byte by byte, each step h = (h ^ v) * 0x100000001B3
//                          from h = 0xCBF29CE484222325, then h ^ (h >> 32)
//                          folded to 32 bits (FNV-1a byte by byte in "2" and
//                          "1": a whole table's rewrite saves megabytes, and
//                          a sum one byte at a time cost more than the copy)
// Whole blocks: the 64 KiB blocks a write touches are saved, each once per
// level and only as far as the original size (what lies past it goes when
// the file is cut back); rollback writes them back and cuts the file.
// Others writing too: just the bytes this process overwrites are saved
// (each once per level, within one block an entry), and what it adds past
// the end is noted. The journal is synced when a write reaches a block
// none before reached, as often as whole blocks are. Rollback writes back
// only those bytes, so that another process's change beside them stays, and
// takes the rest by ownership: when all that lies past the original end is
// this process's the file goes back whole, header and size too; else a
// table's header (count, date, counters) is everyone's and stays, the
// records this process added go (cut off when no one else's follow them,
// else marked deleted), a memo file's header and the blocks added stay. An
// index is not written back at all (its journal holds no entries): its
// keys are made again from the records (the restored-file hook).
// The transaction's
// process holds an open-file-description lock on byte 0 of its journals, so
// another process tells a live transaction from a dead one.
#include "vxe/journal.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <chrono>
#include <cerrno>
#include <cstring>
#include <future>
#include <map>
#include <memory>
#include <set>
#include <string_view>
#include <system_error>
#include <thread>
#include <tuple>
#include <vector>

#include "vxe/engine_state.h"
#include "vxe/file_io.h"
#include "vxe/result_codes.h"

namespace vorn::vxe {

namespace {

constexpr char kMagic[8] = {'V', 'X', 'E', 'J', 'R', 'N', 'L', '4'};
constexpr char kMagicNoMaster = '3';
constexpr char kMagicWholeBlocks = '1';  // the last byte of earlier releases' magic
constexpr char kMagicByteSums = '2';
constexpr size_t kHeaderSize = 24;
constexpr uint64_t kBlockSize = 65536;
constexpr uint64_t kAheadBlocks = 15;  // saved with a new block for a writer alone (1 MiB a sync)
// A writer alone going on through the file block after block saves twice as
// many blocks under the next sync, up to this many (16 MiB a sync): a
// statement rewriting a whole table syncs a few times, not once a MiB.
constexpr uint64_t kMostAheadBlocks = 256;
// A writer going on through the file has the blocks it left behind written
// out every this many (512 KiB), so that the commit's sync of the file
// waits for the last of them only.
constexpr uint64_t kWriteOutBlocks = 8;
constexpr Result kWriteFailed = 0x2406;
constexpr uint32_t kAddedBit = 0x80000000u;
constexpr uint32_t kCutBit = 0x40000000u;
constexpr uint32_t kWrittenBit = 0x20000000u;
constexpr uint32_t kVoidBit = 0x10000000u;

// How a journal's file is taken back (header word 20).
enum TakeBack : uint32_t {
  kWholeBlocks = 0,
  kOthersTable = 1,
  kOthersMemo = 2,
  kOthersIndex = 3,
};

struct FileJournal {
  std::string journalPath;
  int fd = -1;
  uint64_t originalSize = 0;
  uint64_t end = kHeaderSize;
  std::string master;  // the level's master journal's file name (empty: this is it)
  uint32_t takeBack = kWholeBlocks;
  std::set<uint64_t> saved;             // blocks saved whole
  // The last run of blocks saved ahead under one sync: [batchFrom, batchTo).
  uint64_t batchFrom = 0, batchTo = 0;
  // A writer alone that reaches this block (0: none) has the run after
  // [batchFrom, batchTo) saved while it goes on: the entries written at
  // once, their sync on a thread of its own (`pendingSync`), and a write
  // into blocks [pendingFrom, pendingTo) waits for it.
  uint64_t startNextAt = 0;
  // Blocks saved ahead of an exclusive cursor that no write reached yet:
  // when the cursor lets the file go inside the level they are voided, so
  // that a rollback leaves what others write there after.
  bool trackUntouched = false;
  // The blocks below this were handed to the disk's write-out (a writer
  // going on through the file: `goesOn`).
  bool goesOn = false;
  uint64_t writtenOutTo = 0;
  std::set<uint64_t> untouched;
  uint64_t pendingFrom = 0, pendingTo = 0;
  std::future<bool> pendingSync;
  // A sync of the journal failed: no write may go ahead any more. A sync
  // tried again may say it succeeded with the bytes lost (the system
  // forgets a failed write-back), so the journal is not trusted again; a
  // rollback still reads its entries back from the page cache.
  bool syncFailed = false;
  // The header and the journal's directory entry are on the disk (they go
  // with the first entries' sync, before any write of the file goes ahead).
  bool durable = false;
  std::map<uint64_t, uint64_t> ranges;  // bytes saved or added: [from, to) by from, apart
  std::set<uint64_t> reached;           // blocks a write of others' file reached
  // The size others' file had at least when last asked: it never shrinks
  // while others write it, so a write below it asks no more.
  uint64_t sizeAtLeast = 0;
  std::vector<uint8_t> entry;  // the entry being written, kept for its room
  std::vector<iovec> places;   // where a run's blocks are read to, kept for its room
};

// A table file moved (renamed) or dropped inside a transaction. A dropped
// file waits under its stash name ("<file>.jnd", or "<file>.jnd2" ... for a
// generation the transaction made) until the outermost commit, or until no
// open level wants it back; this process holds a lock on the stash
// meanwhile, so that another process tells a live transaction's stash from
// one a dead process left.
struct FileMove {
  std::string from, to;  // from is empty for a file the transaction made
  std::string fromKey, toKey;  // the same, canonical (as the levels' files are keyed)
  bool dropped = false;
  int lockFd = -1;
  std::string marker;    // the move's marker ("<from>.jnr"), held through lockFd
  bool settled = false;  // taken back by a rollback, or made final by the commit
  // The marker goes once the move is settled.
  void Settle() {
    settled = true;
    if (!marker.empty()) unlink(marker.c_str());
    marker.clear();
  }
  ~FileMove() {
    if (lockFd >= 0) close(lockFd);
  }
};

// Markers written before their moves, by the moving file's path.
std::map<std::string, int>& PendingMarkers() {
  static std::map<std::string, int> markers;
  return markers;
}

// What a level did, in order: a journal started for a file, or a move.
struct Step {
  std::string journaled;  // the file whose journal started (empty for a move)
  std::shared_ptr<FileMove> move;
};

struct Level {
  uint64_t number = 0;  // the transaction's, in its journals' headers
  std::string master;  // the file whose journal is the level's master (empty: none yet)
  uint32_t handle = 0;
  DatabaseHandle db = 0;
  int depth = 1;
  std::string folder;  // canonical
  std::map<std::string, FileJournal> files;
  std::vector<Step> steps;
  // The steps about each file (by key: the journaled file, a move's source
  // and target), in order, and the moves by the marker they took over, so
  // that asking about one file does not walk a long transaction's every
  // step. Kept by PushStep; rebuilt when steps go.
  std::map<std::string, std::vector<size_t>> stepsAbout;
  std::map<std::string, std::vector<size_t>> stepsMarked;
  void PushStep(Step step) {
    const size_t at = steps.size();
    steps.push_back(std::move(step));
    Index(at);
  }
  void IndexSteps() {
    stepsAbout.clear();
    stepsMarked.clear();
    for (size_t at = 0; at < steps.size(); ++at) Index(at);
  }

 private:
  void Index(size_t at) {
    const Step& step = steps[at];
    if (!step.move) {
      stepsAbout[step.journaled].push_back(at);
      return;
    }
    if (!step.move->marker.empty()) stepsMarked[step.move->marker].push_back(at);
    if (!step.move->fromKey.empty()) stepsAbout[step.move->fromKey].push_back(at);
    if (step.move->toKey != step.move->fromKey) stepsAbout[step.move->toKey].push_back(at);
  }
};

// Inlined: every record written asks whether a transaction is open.
[[gnu::always_inline]] inline std::vector<Level>& Levels() {
  static std::vector<Level> levels;
  return levels;
}

// Counts every change of the open levels (see TransactionsVersion).
uint64_t levelsVersion = 1;

// The files the open levels' writes went to, by device, inode and birth
// time (an inode used again by a later file is born later): a write names
// its file by a descriptor, and reading the descriptor's path from the
// system on every write would cost more than the write. Forgotten whenever
// a level opens or ends or a file moves, so that a path found here is the
// file's path now. A file system that keeps no birth time is asked every time.
struct KnownFile {
  std::string path;
  bool covered = false;  // some open level covers its folder
};
using FileIdentity = std::tuple<uint32_t, uint32_t, uint64_t, int64_t, uint32_t>;
std::map<FileIdentity, KnownFile>& KnownFiles() {
  static std::map<FileIdentity, KnownFile> files;
  return files;
}
void LevelsChanged() {
  ++levelsVersion;
  KnownFiles().clear();
}
uint32_t nextHandle = 1;
FileRestoredHook restoredHook = nullptr;
FileRoleHook roleHook = nullptr;

void Put64(uint8_t* p, uint64_t v) {
  for (int i = 0; i < 8; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
void Put32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
uint64_t Get64(const uint8_t* p) {
  uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}
uint32_t Get32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }

uint32_t Checksum(const uint8_t* p, size_t n, uint32_t h = 2166136261u) {
  for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 16777619u;
  return h;
}
// The entries' sum: eight bytes a step (see the layout above); the
// earlier releases' journals sum them as their headers, a byte a step.
uint32_t EntryChecksum(const uint8_t* p, size_t n, char version) {
  if (version == kMagicByteSums || version == kMagicWholeBlocks) return Checksum(p, n);
  uint64_t h = 0xCBF29CE484222325ull;
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t word;
    std::memcpy(&word, p + i, 8);
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
    h = (h ^ word) * 0x100000001B3ull;
  }
  for (; i < n; ++i) h = (h ^ p[i]) * 0x100000001B3ull;
  return static_cast<uint32_t>(h ^ (h >> 32));
}

// An earlier release's header sums its first 16 bytes only; this one's
// sums the master's name too (`size`: the whole header's).
uint32_t HeaderChecksum(const uint8_t* header, size_t size = kHeaderSize) {
  const uint32_t h = Checksum(header, 16);
  if (header[7] == kMagicWholeBlocks) return h;
  return header[7] == kMagic[7] ? Checksum(header + 20, size - 20, h) : Checksum(header + 20, 4, h);
}

// Writes that must not be journaled themselves (journals, restores).
bool WriteRaw(int fd, uint64_t offset, const void* buffer, size_t size) {
  size_t done = 0;
  while (done < size) {
    const ssize_t n = pwrite(fd, static_cast<const char*>(buffer) + done, size - done, static_cast<off_t>(offset + done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// Appends bytes to a journal's end. A write that fails part way (a full
// disk) leaves no part of an entry behind it: the journal is cut back to
// its last whole entry, so that what follows later (or a rollback now)
// finds only whole entries.
bool AppendToJournal(FileJournal& j, const void* bytes, size_t size) {
  if (WriteRaw(j.fd, j.end, bytes, size)) {
    j.end += size;
    return true;
  }
  const int e = errno;
  (void)!ftruncate(j.fd, static_cast<off_t>(j.end));
  errno = e;
  return false;
}

std::string Canonical(const std::string& path) {
  char buffer[PATH_MAX];
  if (realpath(path.c_str(), buffer)) return std::string(buffer);
  // A file that is not there (yet): its folder's canonical path and its name.
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string(".") : slash == 0 ? "/" : path.substr(0, slash);
  if (!realpath(folder.c_str(), buffer)) return path;
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  return std::string(buffer) + (std::string(buffer) == "/" ? "" : "/") + name;
}

std::string PathOfDescriptor(int fd) {
  char link[64];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  char buffer[PATH_MAX];
  const ssize_t n = readlink(link, buffer, sizeof buffer - 1);
  return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
}

std::string_view FolderViewOf(std::string_view path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string_view(".") : slash == 0 ? std::string_view("/") : path.substr(0, slash);
}
std::string FolderOf(const std::string& path) { return std::string(FolderViewOf(path)); }

// Whether the file now at `path` (canonical) is one the level made: the
// last of its steps about the file (before `until`, when given) created it.
// Any other last step (the file's journal, a rename into it, none at all)
// means that a rollback of the level needs the file as it is now.
bool LevelMadeFile(const Level& level, const std::string& path, const FileMove* until = nullptr) {
  bool made = false;
  const auto about = level.stepsAbout.find(path);
  if (about == level.stepsAbout.end()) return false;
  for (const size_t at : about->second) {
    const Step& step = level.steps[at];
    if (until && step.move.get() == until) break;
    if (!step.move) {
      if (step.journaled == path) made = false;
      continue;
    }
    const FileMove& m = *step.move;
    if (m.settled) continue;
    if (m.toKey == path) made = m.from.empty();
    else if (m.fromKey == path) made = false;
  }
  return made;
}

// A journal's name: the file's, ".jnl", the level when above 1, and "-" and
// the process id when another process's journal of that level has the
// plain name. `at` receives where ".jnl" starts, `nested` whether a level
// above 1 follows.
bool JournalNameParts(std::string_view name, size_t& at, bool& nested) {
  at = name.rfind(".jnl");
  if (at == std::string::npos) return false;
  size_t i = at + 4, digits = 0;
  while (i < name.size() && name[i] >= '0' && name[i] <= '9') ++i, ++digits;
  nested = digits > 0;
  if (i == name.size()) return true;
  if (name[i] != '-' || i + 1 == name.size()) return false;
  for (++i; i < name.size(); ++i)
    if (name[i] < '0' || name[i] > '9') return false;
  return true;
}

bool IsJournalName(const std::string& path) {
  size_t at = 0;
  bool nested = false;
  return JournalNameParts(path, at, nested);
}

// A folder's entries (a journal's name made or gone) reach the disk; false
// (errno set) when they may not have. A file system that cannot sync a
// folder at all (EINVAL) keeps its entries as it keeps its data: nothing
// more can be had there, and refusing would stop every transaction on it.
bool SyncDirectory(const std::string& folder) {
  const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return false;
  const bool synced = fsync(dir) == 0 || errno == EINVAL;
  const int e = errno;
  close(dir);
  errno = e;
  return synced;
}

// The journal's directory entry must survive a crash as well as its bytes.
bool SyncFolder(const std::string& path) { return SyncDirectory(FolderOf(path)); }

bool StartJournal(const Level& level, const std::string& path, int dataFd, uint32_t takeBack, FileJournal& j,
                  const std::string& master) {
  j.takeBack = takeBack;
  j.master = master;
  j.journalPath = JournalPathOf(path, level.depth);
  j.fd = open(j.journalPath.c_str(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, 0644);
  // Another process's transaction writes the file too: a name of this one's own.
  if (j.fd < 0 && errno == EEXIST) {
    j.journalPath += "-" + std::to_string(getpid());
    j.fd = open(j.journalPath.c_str(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, 0644);
  }
  if (j.fd < 0) return false;
  if (!TryLock(j.fd, true, 0) || !FileSize(dataFd, j.originalSize)) {
    close(j.fd);
    unlink(j.journalPath.c_str());
    return false;
  }
  std::vector<uint8_t> header(kHeaderSize + 10 + master.size());
  std::memcpy(header.data(), kMagic, sizeof kMagic);
  Put64(header.data() + 8, j.originalSize);
  Put32(header.data() + 20, takeBack);
  Put64(header.data() + 24, level.number);
  header[32] = static_cast<uint8_t>(master.size());
  header[33] = static_cast<uint8_t>(master.size() >> 8);
  std::memcpy(header.data() + 34, master.data(), master.size());
  Put32(header.data() + 16, HeaderChecksum(header.data(), header.size()));
  if (!WriteRaw(j.fd, 0, header.data(), header.size())) {
    close(j.fd);
    unlink(j.journalPath.c_str());
    return false;
  }
  j.end = header.size();
  return true;
}

// Syncs what the journal holds; the first time its directory entry too.
// Both come before the write they guard: the page cache may write the
// file's new bytes back at any moment after it, and a crash with those on
// the disk but not their before-images (or not the journal's name, which a
// new file's data sync does not promise) leaves a half-done transaction no
// one can take back. The two cannot be one call: neither sync of a file
// nor of its folder promises the other; but neither needs the other done
// first, so the folder's sync runs beside the data's and both are waited
// for (a file system that commits both in one go then flushes its disk
// once, not twice).
bool SyncJournal(FileJournal& j) {
  if (j.syncFailed) return false;
  if (j.durable) return !(j.syncFailed = fdatasync(j.fd) != 0);
  // The folder's sync fails the write as the data's does: without the
  // name on the disk a crash loses the journal and keeps the new bytes.
  bool folderSynced = false;
  int folderErrno = 0;
  std::thread folder;
  try {
    folder = std::thread([&] {
      folderSynced = SyncFolder(j.journalPath);
      folderErrno = errno;
    });
  } catch (const std::system_error&) {
    folderSynced = SyncFolder(j.journalPath);
    folderErrno = errno;
  }
  const bool synced = fdatasync(j.fd) == 0;
  const int dataErrno = errno;
  if (folder.joinable()) folder.join();
  j.durable = synced && folderSynced;
  j.syncFailed = !j.durable;
  errno = synced ? folderErrno : dataErrno;
  return j.durable;
}

// Appends an entry to the journal (unsynced): the before-image of
// [at, at + n) read from the file, or with `added` a note that this process
// put those bytes past the file's end (no image).
bool AppendEntry(FileJournal& j, int dataFd, uint64_t at, uint64_t n, bool added, uint64_t* got = nullptr) {
  std::vector<uint8_t>& entry = j.entry;
  entry.resize(12 + (added ? 0 : n) + 4);
  Put64(entry.data(), at);
  if (!added) {
    const long long read = ReadSomeAt(dataFd, at, entry.data() + 12, n);
    if (read < 0) return false;
    // A file cut shorter since the start: what is gone is saved as it reads now.
    n = static_cast<uint64_t>(read);
    entry.resize(12 + n + 4);
  }
  if (got) *got = n;
  Put32(entry.data() + 8, static_cast<uint32_t>(n) | (added ? kAddedBit : 0));
  Put32(entry.data() + entry.size() - 4, EntryChecksum(entry.data(), entry.size() - 4, kMagic[7]));
  return AppendToJournal(j, entry.data(), entry.size());
}

// Appends the entries of blocks [from, to) (each as far as the original
// size), as AppendEntry would one by one: what the file holds of them now.
bool AppendBlockEntries(FileJournal& j, int dataFd, uint64_t from, uint64_t to) {
  const uint64_t start = from * kBlockSize, stop = std::min(to * kBlockSize, j.originalSize);
  std::vector<uint8_t>& entries = j.entry;
  entries.resize((to - from) * 16 + (stop - start));
  // Each block's bytes are read straight into its entry's place, in one call.
  std::vector<iovec>& places = j.places;
  places.clear();
  for (uint64_t block = from, at = 0; block < to; ++block) {
    const uint64_t want = std::min(kBlockSize, stop - block * kBlockSize);
    places.push_back({entries.data() + at + 12, want});
    at += 16 + want;
  }
  uint64_t read = 0;
  for (size_t first = 0; first < places.size();) {
    const ssize_t n = preadv(dataFd, places.data() + first, static_cast<int>(std::min<size_t>(places.size() - first, IOV_MAX)),
                             static_cast<off_t>(start + read));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;  // the file ends first
    read += static_cast<uint64_t>(n);
    // On past what was read: whole places, then the rest of one read part way.
    for (size_t done = static_cast<size_t>(n); first < places.size() && done;) {
      const size_t step = std::min(done, places[first].iov_len);
      places[first].iov_base = static_cast<uint8_t*>(places[first].iov_base) + step;
      places[first].iov_len -= step;
      done -= step;
      if (places[first].iov_len == 0) ++first;
    }
  }
  size_t at = 0, packed = 0;
  for (uint64_t block = from; block < to; ++block) {
    const uint64_t offset = block * kBlockSize;
    const uint64_t want = std::min(kBlockSize, stop - offset);
    // A file cut shorter since the start: what is gone is saved as it reads
    // now (the entry shorter, moved up behind the one before).
    const uint64_t n = std::min<uint64_t>(want, read > offset - start ? read - (offset - start) : 0);
    uint8_t* entry = entries.data() + packed;
    if (packed != at) std::memmove(entry + 12, entries.data() + at + 12, n);
    Put64(entry, offset);
    Put32(entry + 8, static_cast<uint32_t>(n));
    Put32(entry + 12 + n, EntryChecksum(entry, 12 + n, kMagic[7]));
    at += 16 + want;
    packed += 16 + n;
  }
  return AppendToJournal(j, entries.data(), packed);
}

// The first byte at or after `at` (before `end`) that no entry covers yet,
// and in `gapEnd` where that stretch ends: at the next covered byte or the
// end of its block, whichever comes first.
uint64_t NextUnsaved(const FileJournal& j, uint64_t at, uint64_t end, uint64_t& gapEnd) {
  while (at < end) {
    auto next = j.ranges.upper_bound(at);
    if (next != j.ranges.begin() && std::prev(next)->second > at) {
      at = std::prev(next)->second;
      continue;
    }
    const uint64_t blockEnd = (at / kBlockSize + 1) * kBlockSize;
    gapEnd = std::min({end, blockEnd, next == j.ranges.end() ? end : next->first});
    return at;
  }
  gapEnd = end;
  return end;
}

// Notes [from, to) as covered, joined with the stretches it touches.
void NoteSaved(FileJournal& j, uint64_t from, uint64_t to) {
  auto it = j.ranges.lower_bound(from);
  if (it != j.ranges.begin() && std::prev(it)->second >= from) --it;
  while (it != j.ranges.end() && it->first <= to) {
    from = std::min(from, it->first);
    to = std::max(to, it->second);
    it = j.ranges.erase(it);
  }
  j.ranges.emplace(from, to);
}

// A file others write too: the bytes of [offset, offset + size) that the
// file holds now are saved, what lies past its end is noted as this
// process's, each once per level. Synced when the write reaches a block no
// write reached before, so a rewrite of every record syncs once a block.
bool SaveRanges(FileJournal& j, int dataFd, uint64_t offset, size_t size) {
  const uint64_t end = offset + size;
  if (end > j.sizeAtLeast && !FileSize(dataFd, j.sizeAtLeast)) return false;
  const uint64_t fileSize = j.sizeAtLeast;
  bool reachedNew = false;
  uint64_t gapEnd = 0;
  // A write past the end makes the gap before it too: this process's as well.
  const uint64_t start = std::min(offset, std::max(fileSize, j.originalSize));
  for (uint64_t at = NextUnsaved(j, start, end, gapEnd); at < end; at = NextUnsaved(j, gapEnd, end, gapEnd)) {
    uint64_t held = std::clamp(fileSize, at, gapEnd), got = 0;
    // Bytes the file no longer holds (it was cut since) count as added.
    if (held > at && !AppendEntry(j, dataFd, at, held - at, false, &got)) return false;
    held = at + got;
    if (gapEnd > held && !AppendEntry(j, dataFd, held, gapEnd - held, true)) return false;
    NoteSaved(j, at, gapEnd);
    reachedNew = j.reached.insert(at / kBlockSize).second || reachedNew;
  }
  // Before the write goes ahead (see SyncJournal). Only a write reaching a
  // new block syncs: the entries of a block already reached go to the disk
  // with the next sync, so a killed process loses nothing (the page cache
  // keeps both), but a system crash before that sync may find such a
  // write's bytes on the disk without their entry.
  return !reachedNew || SyncJournal(j);
}

// An inner level's rollback cut the file at `cutAt`: what this level noted
// from there on is forgotten (a write there is saved or noted afresh) and
// the journal says so for its own rollback.
bool NoteCut(FileJournal& j, uint64_t cutAt) {
  if (j.takeBack == kWholeBlocks) return true;
  auto it = j.ranges.lower_bound(cutAt);
  if (it != j.ranges.begin() && std::prev(it)->second > cutAt) std::prev(it)->second = cutAt;
  j.ranges.erase(it, j.ranges.end());
  j.sizeAtLeast = std::min(j.sizeAtLeast, cutAt);
  uint8_t entry[16];
  Put64(entry, cutAt);
  Put32(entry + 8, kCutBit);
  Put32(entry + 12, EntryChecksum(entry, 12, kMagic[7]));
  return AppendToJournal(j, entry, sizeof entry);
}

// Notes the bytes about to be written over [offset, offset + size) of a
// table or memo others write too (unsynced, a block an entry).
bool NoteWritten(FileJournal& j, uint64_t offset, size_t size, const void* written) {
  if (j.takeBack != kOthersTable && j.takeBack != kOthersMemo) return true;
  const auto* bytes = static_cast<const uint8_t*>(written);
  for (uint64_t at = offset, end = offset + size; at < end;) {
    const uint64_t n = std::min(end, (at / kBlockSize + 1) * kBlockSize) - at;
    std::vector<uint8_t>& entry = j.entry;
    entry.resize(12 + n + 4);
    Put64(entry.data(), at);
    Put32(entry.data() + 8, static_cast<uint32_t>(n) | kWrittenBit);
    std::memcpy(entry.data() + 12, bytes + (at - offset), n);
    Put32(entry.data() + 12 + n, EntryChecksum(entry.data(), 12 + n, kMagic[7]));
    if (!AppendToJournal(j, entry.data(), entry.size())) return false;
    at += n;
  }
  return true;
}

// Saves the 64 KiB blocks a write touches, each once per level: a scan
// that rewrites every record syncs the journal once per block, not per record.
// The bytes around [offset, offset + size) whose before-images the journal
// holds: from the write's first block to the first block not saved after it.
// Blocks whose sync still runs do not count, and the stretch ends where
// the writer is to start the next run, so that the writer asks again there.
void NarrowToSaved(const FileJournal& j, uint64_t offset, uint64_t& from, uint64_t& to) {
  uint64_t block = offset / kBlockSize;
  from = std::max(from, block * kBlockSize);
  const bool pending = j.pendingTo > j.pendingFrom;
  // A block saved ahead of an exclusive cursor is asked for once, so the
  // journal knows which of them were written.
  // A writer going on through the file asks again where the blocks behind
  // it are next written out.
  const uint64_t writeOutAt = j.goesOn ? j.writtenOutTo + kWriteOutBlocks : ~uint64_t{0};
  while (block * kBlockSize < j.originalSize && j.saved.count(block) && !(pending && block == j.pendingFrom) &&
         !(j.startNextAt && block == j.startNextAt && block * kBlockSize > offset) && !j.untouched.count(block) &&
         !(block == writeOutAt && block * kBlockSize > offset))
    ++block;
  if (block * kBlockSize < j.originalSize) to = std::min(to, block * kBlockSize);
}

// Waits for the sync of the run saved behind the writer; false when it failed
// (then every later write fails too: the run's entries may not be on the disk).
bool FinishPendingSync(FileJournal& j) {
  if (j.pendingSync.valid() && !j.pendingSync.get()) j.syncFailed = true;
  j.pendingFrom = j.pendingTo = 0;
  return !j.syncFailed;
}

// The run after [batchFrom, batchTo), twice as long (up to the most), saved
// now, synced beside the writer. Where no thread can be had it syncs here.
bool SaveNextRun(FileJournal& j, int dataFd) {
  const uint64_t lastBlock = (j.originalSize + kBlockSize - 1) / kBlockSize;
  const uint64_t from = j.batchTo, to = std::min(lastBlock, from + std::min(2 * (j.batchTo - j.batchFrom), kMostAheadBlocks));
  j.startNextAt = 0;
  if (from >= to) return true;
  for (uint64_t block = from; block < to; ++block)
    if (j.saved.count(block)) return true;  // a writer that went elsewhere first: left to the plain path
  if (!AppendBlockEntries(j, dataFd, from, to)) return false;
  for (uint64_t block = from; block < to; ++block) {
    j.saved.insert(block);
    if (j.trackUntouched) j.untouched.insert(block);
  }
  j.batchFrom = from;
  j.batchTo = to;
  if (to < lastBlock) j.startNextAt = from + (to - from) / 2;
  try {
    const int fd = j.fd;
    j.pendingSync = std::async(std::launch::async, [fd] { return fdatasync(fd) == 0; });
  } catch (const std::system_error&) {
    return SyncJournal(j);
  }
  j.pendingFrom = from;
  j.pendingTo = to;
  return true;
}

bool SaveRegion(FileJournal& j, int dataFd, uint64_t offset, size_t size, uint64_t aheadBlocks) {
  if (j.syncFailed) return false;
  if (offset >= j.originalSize || size == 0) return true;
  bool added = false;
  const uint64_t first = offset / kBlockSize;
  uint64_t last = (offset + size - 1) / kBlockSize;
  // The blocks a writer going on through the file left behind start on
  // their way to the disk now rather than all at the commit's sync. Their
  // before-images are on the disk already (no write went into them before),
  // and the page cache may write them out at any moment anyway.
  if (aheadBlocks) {
    j.goesOn = true;
    if (first >= j.writtenOutTo + kWriteOutBlocks) {
      (void)sync_file_range(dataFd, static_cast<off_t>(j.writtenOutTo * kBlockSize),
                            static_cast<off_t>((first - j.writtenOutTo) * kBlockSize), SYNC_FILE_RANGE_WRITE);
      j.writtenOutTo = first;
    }
  }
  // A write into the run whose sync still runs, or one that saves blocks
  // of its own (one sync at a time), waits for that sync first.
  if (j.pendingTo > j.pendingFrom) {
    bool wait = first < j.pendingTo && last >= j.pendingFrom;
    for (uint64_t block = first; !wait && block <= last && block * kBlockSize < j.originalSize; ++block)
      wait = !j.saved.count(block);
    if (wait && !FinishPendingSync(j)) return false;
  }
  // A block to save, for a writer that goes on through a file no one else
  // writes: the blocks after it are saved with it, under one sync; twice
  // the last run when the write goes on where that run ended.
  const uint64_t written = last;
  if (!j.untouched.empty()) j.untouched.erase(j.untouched.lower_bound(first), j.untouched.upper_bound(last));
  if (aheadBlocks && (!j.saved.count(first) || !j.saved.count(last))) {
    if (first >= j.batchFrom && first <= j.batchTo && j.batchTo > j.batchFrom)
      aheadBlocks = std::max(aheadBlocks, std::min(2 * (j.batchTo - j.batchFrom), kMostAheadBlocks) - 1);
    last += aheadBlocks;
    j.batchFrom = first;
    j.batchTo = last + 1;
  }
  for (uint64_t block = first; block <= last && block * kBlockSize < j.originalSize; ++block) {
    if (j.saved.count(block)) continue;
    // A run of blocks not saved yet: read in one call, its entries written in one.
    uint64_t end = block + 1;
    while (end <= last && end * kBlockSize < j.originalSize && !j.saved.count(end)) ++end;
    if (!AppendBlockEntries(j, dataFd, block, end)) return false;
    for (; block < end; ++block) {
      j.saved.insert(block);
      if (j.trackUntouched && block > written) j.untouched.insert(block);
    }
    --block;
    added = true;
  }
  // One sync for the whole run, before the write into its first block:
  // the next run's sync orders only the blocks after this one.
  if (added && !SyncJournal(j)) return false;
  if (!aheadBlocks) return true;
  // A writer going on through the file: halfway through a run it has the
  // next one saved, synced while it finishes this one. Only a write into
  // that very block counts (one that went past it jumped).
  if (added && j.batchTo * kBlockSize < j.originalSize) j.startNextAt = j.batchFrom + (j.batchTo - j.batchFrom) / 2;
  if (j.startNextAt && j.pendingTo == j.pendingFrom && first <= j.startNextAt && last >= j.startNextAt &&
      !SaveNextRun(j, dataFd))
    return false;
  return true;
}

struct Image {
  uint64_t offset;
  std::vector<uint8_t> bytes;
  uint64_t added = 0;  // bytes this process put past the end at `offset` (no image)
  bool written = false;  // `bytes` are what this process wrote there, not an image
};

struct JournalContents {
  uint64_t originalSize = 0;
  uint32_t takeBack = kWholeBlocks;
  uint64_t number = 0;
  std::string master;       // empty: a master (or an earlier release's journal)
  bool tornHeader = false;  // cut short inside its header: it guarded no write
  // The header passed its sum: `number` and `master` tell the journal's
  // transaction even when an entry after it is damaged.
  bool headerSound = false;
  std::vector<Image> images;
};

// Reads and checks a whole journal; nothing is written before it passed.
Result ReadJournal(int fd, const std::string& journalPath, JournalContents& journal) {
  uint64_t size = 0;
  if (!FileSize(fd, size)) return Fail(kFileCorrupt, kContextFile, journalPath, errno);
  std::vector<uint8_t> bytes(size);
  // The header goes to the disk before any write the journal guards, in
  // one piece: cut short, it guarded none.
  if (size < kHeaderSize) {
    journal.tornHeader = true;
    return kOk;
  }
  if (!ReadAt(fd, 0, bytes.data(), size) || std::memcmp(bytes.data(), kMagic, 7) != 0 ||
      (bytes[7] != kMagic[7] && bytes[7] != kMagicNoMaster && bytes[7] != kMagicByteSums &&
       bytes[7] != kMagicWholeBlocks))
    return Fail(kFileCorrupt, kContextFile, journalPath);
  size_t headerSize = kHeaderSize;
  if (bytes[7] == kMagic[7]) {
    headerSize = size < kHeaderSize + 10 ? size + 1 : kHeaderSize + 10 + (bytes[32] | (bytes[33] << 8));
    if (headerSize > size) {
      journal.tornHeader = true;
      return kOk;
    }
    journal.number = Get64(bytes.data() + 24);
    journal.master.assign(reinterpret_cast<const char*>(bytes.data()) + 34, headerSize - 34);
  }
  if (HeaderChecksum(bytes.data(), headerSize) != Get32(bytes.data() + 16))
    return Fail(kFileCorrupt, kContextFile, journalPath);
  journal.headerSound = true;
  const uint64_t originalSize = journal.originalSize = Get64(bytes.data() + 8);
  const uint32_t takeBack = journal.takeBack = bytes[7] == kMagicWholeBlocks ? kWholeBlocks : Get32(bytes.data() + 20);
  if (takeBack > kOthersIndex) return Fail(kFileCorrupt, kContextFile, journalPath);
  for (uint64_t at = headerSize; at < size;) {
    // A torn tail: the journal ends inside its last entry, cut short by a
    // kill in its write or by a crash before its bytes were all down (the
    // file's size grows with the data that reached the disk). No write of
    // the file went ahead under it: a write waits until the entries that
    // guard it are written (and, for whole blocks, synced), and a sync
    // leaves no entry before it short. So the whole entries before it are
    // the journal: each either guards a write that happened or holds bytes
    // the file still has (its write had not started; with no sync done yet
    // none had), and writing them back is right either way. An entry of its
    // whole length that fails its sum was on the disk and is damaged.
    if (size - at < 16) break;
    const uint64_t offset = Get64(bytes.data() + at);
    const uint32_t word = Get32(bytes.data() + at + 8);
    const bool added = (word & kAddedBit) != 0, cut = (word & kCutBit) != 0, written = (word & kWrittenBit) != 0;
    const bool voided = (word & kVoidBit) != 0;
    const uint32_t n = word & ~(kAddedBit | kCutBit | kWrittenBit | kVoidBit), stored = added || cut || voided ? 0 : n;
    if (size - at - 16 < stored) break;
    if ((added + cut + written + voided > 1) || (written && takeBack != kOthersTable && takeBack != kOthersMemo) ||
        (voided && (takeBack != kWholeBlocks || n != 0 || offset % kBlockSize != 0)) ||
        EntryChecksum(bytes.data() + at, 12 + stored, static_cast<char>(bytes[7])) != Get32(bytes.data() + at + 12 + stored))
      return Fail(kFileCorrupt, kContextFile, journalPath);
    if (cut && (added || n != 0 || takeBack == kWholeBlocks)) return Fail(kFileCorrupt, kContextFile, journalPath);
    if (cut) {
      // What the entries before say of the bytes from the cut on is void.
      for (Image& before : journal.images) {
        if (before.offset >= offset) {
          before.bytes.clear();
          before.added = 0;
        } else {
          before.bytes.resize(std::min<uint64_t>(before.bytes.size(), offset - before.offset));
          before.added = std::min(before.added, offset - before.offset);
        }
      }
      at += 16;
      continue;
    }
    if (voided) {
      for (Image& before : journal.images)
        if (before.offset == offset) before.bytes.clear();
      at += 16;
      continue;
    }
    if (takeBack == kWholeBlocks) {
      // Only bytes up to the original size, a block at a time.
      if (added || offset % kBlockSize != 0 || n > kBlockSize || offset > originalSize || n > originalSize - offset)
        return Fail(kFileCorrupt, kContextFile, journalPath);
    } else if (offset > ~uint64_t{0} - kBlockSize || n > kBlockSize - offset % kBlockSize) {
      // Every entry lies within one block.
      return Fail(kFileCorrupt, kContextFile, journalPath);
    }
    Image image{offset, std::vector<uint8_t>(bytes.begin() + at + 12, bytes.begin() + at + 12 + stored), added ? n : 0,
                written};
    journal.images.push_back(std::move(image));
    at += 16 + stored;
  }
  return kOk;
}

// A shared table's records this process added go: the run of them at the
// end is cut off with the count, those others' records follow are marked
// deleted. A record is this process's when it put all its bytes after the
// first past the end (the first overwrote the end mark).
using Stretches = std::map<uint64_t, uint64_t>;  // [from, to) by from, apart

// What this process added past the file's end, joined into stretches.
Stretches AddedStretches(const std::vector<Image>& images) {
  Stretches added;
  for (const Image& image : images) {
    if (!image.added) continue;
    uint64_t from = image.offset, to = image.offset + image.added;
    auto it = added.lower_bound(from);
    if (it != added.begin() && std::prev(it)->second >= from) --it;
    while (it != added.end() && it->first <= to) {
      from = std::min(from, it->first);
      to = std::max(to, it->second);
      it = added.erase(it);
    }
    added.emplace(from, to);
  }
  return added;
}

bool Covers(const Stretches& stretches, uint64_t from, uint64_t to) {
  if (from >= to) return true;
  auto it = stretches.upper_bound(from);
  return it != stretches.begin() && std::prev(it)->first <= from && std::prev(it)->second >= to;
}

bool TakeBackAddedRecords(int fd, const Stretches& added, uint64_t& cutAt) {
  uint8_t header[12];
  uint64_t size = 0;
  if (!ReadAt(fd, 0, header, sizeof header) || !FileSize(fd, size)) return false;
  const uint32_t count = Get32(header + 4);
  const uint64_t headerSize = header[8] | (header[9] << 8), recordSize = header[10] | (header[11] << 8);
  if (recordSize < 2 || added.empty()) return true;
  const auto offsetOf = [&](uint64_t n) { return headerSize + (n - 1) * recordSize; };
  const auto ours = [&](uint64_t n) { return Covers(added, offsetOf(n) + 1, offsetOf(n) + recordSize); };
  const uint64_t whole = size > headerSize ? (size - headerSize) / recordSize : 0;
  // Every whole record counts here, also one past a count a killed writer
  // left behind (the next open would count it).
  uint64_t last = whole;
  while (last >= 1 && ours(last)) --last;
  bool ok = true;
  const uint64_t firstAdded = (added.begin()->first - std::min(added.begin()->first, headerSize)) / recordSize + 1;
  for (uint64_t n = firstAdded; ok && n <= last; ++n) {
    const uint8_t deleted = '*';
    if (ours(n)) ok = WriteRaw(fd, offsetOf(n), &deleted, 1);
  }
  if (ok && last < whole) {
    uint8_t word[4];
    Put32(word, static_cast<uint32_t>(std::min<uint64_t>(count, last)));
    const uint8_t endMark = 0x1A;
    cutAt = offsetOf(last + 1) + 1;
    ok = WriteRaw(fd, offsetOf(last + 1), &endMark, 1) && ftruncate(fd, static_cast<off_t>(cutAt)) == 0 &&
         WriteRaw(fd, 4, word, 4);
  }
  return ok;
}

// Takes back what this process wrote into a file others write too (see the
// top of the file): its bytes, and what it added past the end. When all
// that lies past the original end is this process's, the file goes back to
// the way it was, header and size too; else the header is everyone's (a
// table's count, date and counters, a memo file's next free block) and the
// records it added go by ownership.
// Whether bytes [from, to) of the before-image images[i] are as this
// process left them: as one of its writes after the image made them (or
// still as the image holds them, or its last write there cut short by
// its death: the start of the bytes it wrote, the rest as before). A dead
// process's records lost their locks with it, and another process may
// have changed them since: its change stays.
// `writes`: the written entries by offset (each within one block).
using WritesByOffset = std::multimap<uint64_t, size_t>;
bool StillAsWritten(int fd, const std::vector<Image>& images, const WritesByOffset& writes, size_t i, uint64_t from,
                    uint64_t to) {
  std::vector<uint8_t> now(to - from), state(images[i].bytes.begin() + (from - images[i].offset),
                                             images[i].bytes.begin() + (to - images[i].offset));
  if (!ReadAt(fd, from, now.data(), now.size())) return false;
  if (now == state) return true;
  std::vector<size_t> later;
  for (auto it = writes.lower_bound(from > kBlockSize ? from - kBlockSize : 0); it != writes.end() && it->first < to; ++it)
    if (it->second > i) later.push_back(it->second);
  std::sort(later.begin(), later.end());
  for (const size_t w : later) {
    const Image& write = images[w];
    const uint64_t a = std::max(from, write.offset), b = std::min(to, write.offset + write.bytes.size());
    if (a >= b) continue;
    if (w == later.back()) {
      // Killed inside its last write: as far as it got, the bytes match it.
      uint64_t torn = a;
      while (torn < b && now[torn - from] == write.bytes[torn - write.offset]) ++torn;
      std::memcpy(state.data() + (a - from), write.bytes.data() + (a - write.offset), torn - a);
      if (now == state) return true;
    }
    std::memcpy(state.data() + (a - from), write.bytes.data() + (a - write.offset), b - a);
    if (now == state) return true;
  }
  return false;
}

Result ApplyOthersJournal(const std::string& path, const JournalContents& journal, uint64_t& cutAt, bool dead) {
  // An index's keys are made again from the restored records instead: its
  // pages hold others' keys beside this process's, in places that move.
  if (journal.takeBack == kOthersIndex) return kOk;
  const int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? kOk : Fail(kWriteFailed, kContextFile, path, errno);
  const bool table = journal.takeBack == kOthersTable;
  const Stretches added = AddedStretches(journal.images);
  // No one adds records or blocks while what was added is sorted out.
  const bool appendsHeld = TakeShortLock(fd, kAppendRegion);
  bool ok = appendsHeld;
  uint64_t size = 0, keepBelow = 0;
  uint8_t geometry[2] = {0, 0};
  ok = ok && FileSize(fd, size);
  const bool alone = Covers(added, journal.originalSize, size);
  if (ok && !alone) {
    if (table) ok = ReadAt(fd, 8, geometry, 2);
    keepBelow = table ? static_cast<uint64_t>(geometry[0] | (geometry[1] << 8)) : 4;
  }
  WritesByOffset writes;
  for (size_t i = 0; dead && i < journal.images.size(); ++i)
    if (journal.images[i].written) writes.emplace(journal.images[i].offset, i);
  for (size_t i = journal.images.size(); ok && i-- > 0;) {
    const Image& image = journal.images[i];
    if (image.written) continue;
    const uint64_t from = std::max(image.offset, keepBelow), to = std::min(image.offset + image.bytes.size(), size);
    if (from < to && (!dead || StillAsWritten(fd, journal.images, writes, i, from, to)))
      ok = WriteRaw(fd, from, image.bytes.data() + (from - image.offset), to - from);
  }
  if (ok && alone && size > journal.originalSize) {
    cutAt = journal.originalSize;
    ok = ftruncate(fd, static_cast<off_t>(cutAt)) == 0;
  }
  if (ok && !alone && table) ok = TakeBackAddedRecords(fd, added, cutAt);
  // A table's next append writes over its end mark, the byte before the cut.
  if (table && cutAt) --cutAt;
  ok = ok && fdatasync(fd) == 0;
  const int e = errno;
  if (appendsHeld) Unlock(fd, kAppendRegion);
  close(fd);
  return ok ? kOk : Fail(kWriteFailed, kContextFile, path, e);
}

// Writes the before-images back, latest first, and cuts the file to its
// original size (whole blocks), or takes back this process's writes among
// others'.
// `cutAt` receives where others may write next in a file others write too
// that was cut (0: it was not).
Result ApplyContents(const std::string& path, const JournalContents& journal, bool& writtenBack, uint64_t& cutAt,
                     bool dead) {
  cutAt = 0;
  writtenBack = journal.takeBack != kOthersIndex;
  // A header cut short guarded no write.
  if (journal.tornHeader) return kOk;
  if (journal.takeBack != kWholeBlocks) return ApplyOthersJournal(path, journal, cutAt, dead);
  const uint64_t originalSize = journal.originalSize;
  const std::vector<Image>& images = journal.images;
  // A file empty at the start was made by the transaction: it goes again
  // (cut to nothing it would be a damaged table).
  if (originalSize == 0) return unlink(path.c_str()) == 0 || errno == ENOENT ? kOk : Fail(kWriteFailed, kContextFile, path, errno);
  const int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? kOk : Fail(kWriteFailed, kContextFile, path, errno);
  bool ok = true;
  for (auto it = images.rbegin(); ok && it != images.rend(); ++it)
    ok = WriteRaw(fd, it->offset, it->bytes.data(), it->bytes.size());
  ok = ok && ftruncate(fd, static_cast<off_t>(originalSize)) == 0 && fdatasync(fd) == 0;
  const int e = errno;
  close(fd);
  return ok ? kOk : Fail(kWriteFailed, kContextFile, path, e);
}

Result ApplyJournal(const std::string& path, int journalFd, const std::string& journalPath, bool& writtenBack,
                    uint64_t& cutAt) {
  JournalContents journal;
  if (Result r = ReadJournal(journalFd, journalPath, journal)) return r;
  return ApplyContents(path, journal, writtenBack, cutAt, false);
}

// The name goes first, while the lock still says the transaction lives: a
// journal found unheld before it is gone would be taken for a dead
// process's and written back over what was just committed. The last close
// frees the journal's blocks, which can wait on the disk for milliseconds
// (discards), so it runs beside the caller: nothing reads the file after.
// A sync still running behind the writer (of a run no write reached) is
// waited for there too, before the close.
void DropJournal(FileJournal& j) {
  unlink(j.journalPath.c_str());
  if (j.fd >= 0) {
    const int fd = j.fd;
    try {
      std::thread([fd, sync = std::move(j.pendingSync)]() mutable {
        if (sync.valid()) sync.wait();
        close(fd);
      }).detach();
    } catch (const std::system_error&) {
      if (j.pendingSync.valid()) j.pendingSync.wait();
      close(fd);
    }
  }
  j.pendingFrom = j.pendingTo = 0;
  j.fd = -1;
}

}  // namespace

std::string JournalPathOf(const std::string& path, int level) {
  return path + ".jnl" + (level > 1 ? std::to_string(level) : std::string());
}

void SetFileRestoredHook(FileRestoredHook hook) { restoredHook = hook; }
void SetFileRoleHook(FileRoleHook hook) { roleHook = hook; }

bool JournalsOpen() { return !Levels().empty(); }

bool JournalBeforeWrite(int fd, uint64_t offset, size_t size, const void* written) {
  if (Levels().empty()) return true;
  struct statx st;
  KnownFile* known = nullptr;
  if (statx(fd, "", AT_EMPTY_PATH, STATX_INO | STATX_BTIME, &st) == 0 && (st.stx_mask & STATX_BTIME)) {
    auto [it, added] = KnownFiles().try_emplace(
        FileIdentity{st.stx_dev_major, st.stx_dev_minor, st.stx_ino, st.stx_btime.tv_sec, st.stx_btime.tv_nsec});
    known = &it->second;
    if (added) {
      known->path = PathOfDescriptor(fd);
      const std::string folder = FolderOf(known->path);
      known->covered = !known->path.empty() && !IsJournalName(known->path) &&
                       std::any_of(Levels().begin(), Levels().end(), [&](const Level& l) { return l.folder == folder; });
    }
    if (!known->covered) return true;
  }
  return JournalBeforeWriteOf(known ? known->path : PathOfDescriptor(fd), fd, offset, size, JournalWriter::kAny,
                              nullptr, written);
}

std::string JournalPathOf(int fd) { return PathOfDescriptor(fd); }

bool JournalBeforeWriteOf(const std::string& path, int fd, uint64_t offset, size_t size, JournalWriter writer,
                          SavedStretch* saved, const void* written) {
  if (saved) *saved = {0, ~uint64_t{0}};
  if (path.empty() || IsJournalName(path) || size == 0) return true;
  const std::string_view folder = FolderViewOf(path);
  const bool single =
      std::count_if(Levels().begin(), Levels().end(), [&](const Level& l) { return l.folder == folder; }) == 1;
  // A statement's writer holds its table only until its own level ends:
  // under levels around it others may write before they end.
  if (writer == JournalWriter::kStatement && !single) writer = JournalWriter::kAny;
  // Blocks saved ahead of the writes are taken back by a rollback whoever
  // wrote them since: only a writer alone on the file under a single level
  // (which ends before anyone else may write) saves ahead.
  // An exclusive cursor may let the file go before the level ends: what it
  // saved ahead and did not write is voided then (JournalSoleWriterLeaves).
  const uint64_t ahead =
      writer == JournalWriter::kStatement || (writer == JournalWriter::kSole && single) ? kAheadBlocks : 0;
  for (Level& level : Levels()) {
    if (level.folder != folder) continue;
    auto it = level.files.find(path);
    if (it == level.files.end()) {
      uint32_t takeBack = kWholeBlocks;
      if (writer == JournalWriter::kAny && roleHook) {
        static constexpr uint32_t kTakeBackOf[] = {kWholeBlocks, kOthersTable, kOthersMemo, kOthersIndex};
        takeBack = kTakeBackOf[static_cast<int>(roleHook(path))];
      }
      // The level's first journal is its master, whatever table it is of;
      // a later one names it, and starts only once the master is on the
      // disk (its name too), so that a crash never finds the one without
      // the other, and a commit that removes it first commits every table
      // the transaction wrote at once.
      std::string master;
      if (!level.master.empty()) {
        const auto masterJournal = level.files.find(level.master);
        if (masterJournal != level.files.end()) {
          if (!masterJournal->second.durable && !SyncJournal(masterJournal->second)) return false;
          const std::string& name = masterJournal->second.journalPath;
          master = name.substr(name.rfind('/') + 1);
        }
      }
      FileJournal j;
      if (!StartJournal(level, path, fd, takeBack, j, master)) return false;
      it = level.files.emplace(path, std::move(j)).first;
      level.PushStep({path, nullptr});
      if (master.empty()) level.master = path;
    }
    FileJournal& j = it->second;
    if (j.syncFailed) return false;
    if (writer == JournalWriter::kSole && ahead) j.trackUntouched = true;
    // An index others write too is never written back (its keys are made
    // again from the records): its journal only says that it was written.
    if (j.takeBack == kOthersIndex) {
      if (!j.durable && !SyncJournal(j)) return false;
      continue;
    }
    if (j.takeBack != kWholeBlocks) {
      if (!SaveRanges(j, fd, offset, size) || (written && !NoteWritten(j, offset, size, written))) return false;
      // Every write is noted: none is spared the call.
      if (saved) *saved = {offset, offset};
    } else {
      if (!SaveRegion(j, fd, offset, size, ahead)) return false;
      if (saved) NarrowToSaved(j, offset, saved->from, saved->to);
    }
    // A write that saved nothing (past the file's size) still needs the
    // header there, which says where a rollback cuts the file.
    if (!j.durable && !SyncJournal(j)) return false;
  }
  return true;
}

Result JournalSoleWriterLeaves(const std::string& path) {
  Result result = kOk;
  for (Level& level : Levels()) {
    auto it = level.files.find(path);
    if (it == level.files.end()) continue;
    FileJournal& j = it->second;
    j.trackUntouched = false;
    if (j.untouched.empty()) continue;
    // The run whose sync runs behind the writer settles first: its
    // entries come before the voids.
    FinishPendingSync(j);
    j.startNextAt = 0;
    j.batchFrom = j.batchTo = 0;
    bool ok = !j.syncFailed;
    for (const uint64_t block : j.untouched) {
      uint8_t entry[16];
      Put64(entry, block * kBlockSize);
      Put32(entry + 8, kVoidBit);
      Put32(entry + 12, EntryChecksum(entry, 12, kMagic[7]));
      ok = ok && AppendToJournal(j, entry, sizeof entry);
      j.saved.erase(block);
    }
    j.untouched.clear();
    // On the disk before anyone else may write those blocks.
    if ((!ok || !SyncJournal(j)) && result == kOk) result = Fail(kWriteFailed, kContextFile, j.journalPath, errno);
  }
  return result;
}

Result OpenTransaction(DatabaseHandle db, uint32_t& handle) {
  handle = 0;
  const Database* d = Databases().Find(db);
  if (!d) return Fail(kInvalidHandle);
  Level level;
  level.db = db;
  level.handle = nextHandle++;
  // Told apart from any other transaction's whose journal may be left with
  // the same name: the process, the clock and a count.
  static uint64_t count = 0;
  level.number = (static_cast<uint64_t>(getpid()) << 40) ^
                 static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^ ++count;
  level.folder = Canonical(DatabaseFolder(*d));
  level.depth = 1 + static_cast<int>(std::count_if(Levels().begin(), Levels().end(),
                                                   [&](const Level& l) { return l.db == db; }));
  handle = level.handle;
  Levels().push_back(std::move(level));
  LevelsChanged();
  return kOk;
}

uint64_t TransactionsVersion() { return levelsVersion; }

namespace {
std::vector<std::string>& PrivateFolders() {
  static std::vector<std::string> folders;
  return folders;
}
}  // namespace

void NotePrivateFolder(const std::string& folder) {
  if (std::find(PrivateFolders().begin(), PrivateFolders().end(), folder) == PrivateFolders().end())
    PrivateFolders().push_back(folder);
}

bool InPrivateFolder(const std::string& path) {
  return std::any_of(PrivateFolders().begin(), PrivateFolders().end(), [&](const std::string& folder) {
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/';
  });
}

bool FileInTransaction(const std::string& path) { return TransactionLevelsOver(path) > 0; }

int TransactionLevelsOver(const std::string& path) {
  if (Levels().empty()) return 0;
  const std::string folder = FolderOf(Canonical(path));
  return static_cast<int>(
      std::count_if(Levels().begin(), Levels().end(), [&](const Level& l) { return l.folder == folder; }));
}

bool InTransaction(DatabaseHandle db) {
  return std::any_of(Levels().begin(), Levels().end(), [&](const Level& l) { return l.db == db; });
}

Result CloseTransaction(uint32_t handle, bool commit) {
  std::vector<Level>& levels = Levels();
  auto it = std::find_if(levels.begin(), levels.end(), [&](const Level& l) { return l.handle == handle; });
  if (it == levels.end()) return Fail(kInvalidHandle);
  // Only the innermost level of its database ends.
  for (auto later = it + 1; later != levels.end(); ++later)
    if (later->db == it->db) return Fail(kInvalidParameter);
  Level level = std::move(*it);
  levels.erase(it);
  LevelsChanged();
  Result result = kOk;
  if (commit) {
    // The changes reach the disk before their before-images go: a crash
    // after the journal's name went but before the writes were down would
    // leave part of them, with nothing to take them back. Inner levels
    // sync nothing here: the outermost level's journal still holds all.
    // One that fails keeps every journal, so the next open takes all back.
    for (auto& [path, j] : level.files) {
      if (level.depth != 1 || result != kOk) continue;
      const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
      if (fd >= 0) {
        if (fdatasync(fd) != 0) result = Fail(kWriteFailed, kContextFile, path, errno);
        close(fd);
      }
    }
    // The master goes first: once it is gone, the level's other journals
    // count as committed (the next open removes them unread), so a commit
    // killed part way never leaves one table committed and another, or its
    // memo or index, taken back. Their names go from the disk before the commit
    // counts as done: a crash that brought one back would have the next
    // open take it for a dead process's and write its before-images over
    // the committed changes; one sync a folder. (An inner level's journal
    // that came back is taken back with the outer level's, which is not
    // committed yet.) Failing, the commit says so: the changes stand, but a
    // crash may yet bring a master back and have them taken back, so the
    // others stay to be taken back with it.
    std::set<std::string> dropFolders;
    for (const bool masters : {true, false}) {
      for (auto& [path, j] : level.files) {
        if (result != kOk || j.master.empty() != masters) continue;
        if (level.depth == 1 && masters) dropFolders.insert(FolderOf(j.journalPath));
        DropJournal(j);
      }
      if (masters)
        for (const std::string& folder : dropFolders)
          if (!SyncDirectory(folder) && result == kOk) result = Fail(kWriteFailed, kContextFile, folder, errno);
    }
    // The outermost commit lets the markers of the files it made and moved
    // go before any stash: a crash between leaves the committed files and
    // a stash nobody brings back, never a marker that would have the next
    // open remove a committed file whose predecessor is gone.
    if (result == kOk && level.depth == 1) {
      bool unmarked = false;
      for (const Step& step : level.steps) {
        if (!step.move || step.move->settled || step.move->dropped) continue;
        unmarked = unmarked || !step.move->marker.empty();
        step.move->Settle();
      }
      if (unmarked && !SyncDirectory(level.folder)) result = Fail(kWriteFailed, kContextFile, level.folder, errno);
    }
    // The outermost commit makes the drops final; an inner one leaves them
    // to the levels around it, which recorded them too, but for a
    // generation that every one of them made itself: none of them wants it
    // back, so its stash goes now rather than pile up (a statement's own
    // level inside a program's transaction rewrites a .db at each statement).
    if (result == kOk) {
      for (const Step& step : level.steps) {
        if (!step.move || step.move->settled || !step.move->dropped) continue;
        FileMove& m = *step.move;
        if (level.depth != 1) {
          bool wanted = false;
          for (const Level& outer : levels)
            if (outer.folder == level.folder && !LevelMadeFile(outer, m.fromKey, &m)) wanted = true;
          if (wanted) continue;
        }
        m.Settle();
        unlink(m.to.c_str());
        if (m.lockFd >= 0) close(m.lockFd);
        m.lockFd = -1;
      }
    }
    return result;
  }
  // Rollback: latest first, so that a file moved after its journal began
  // is back at its place before the journal is written back into it.
  for (auto step = level.steps.rbegin(); step != level.steps.rend(); ++step) {
    if (step->move) {
      FileMove& m = *step->move;
      if (m.settled) continue;
      if (m.from.empty()) {
        m.Settle();
        // Made by the transaction: it goes again.
        if (unlink(m.to.c_str()) != 0 && errno != ENOENT && result == kOk)
          result = Fail(kWriteFailed, kContextFile, m.to, errno);
        continue;
      }
      if (access(m.from.c_str(), F_OK) == 0 || rename(m.to.c_str(), m.from.c_str()) != 0) {
        if (errno != ENOENT && result == kOk) result = Fail(kWriteFailed, kContextFile, m.from, errno);
      } else {
        (void)SyncFolder(m.from);
        if (restoredHook) restoredHook(m.from, true);
      }
      m.Settle();
      continue;
    }
    FileJournal& j = level.files[step->journaled];
    bool writtenBack = true;
    uint64_t cutAt = 0;
    FinishPendingSync(j);  // its entries are read back from the page cache either way
    const Result r = ApplyJournal(step->journaled, j.fd, j.journalPath, writtenBack, cutAt);
    if (r == kOk) DropJournal(j);
    else if (result == kOk) result = r;
    // Others may add where the file was cut: the levels around this one no
    // longer count those bytes as this process's.
    for (Level& outer : levels) {
      auto it = cutAt && outer.folder == level.folder ? outer.files.find(step->journaled) : outer.files.end();
      if (it != outer.files.end() && !NoteCut(it->second, cutAt) && result == kOk)
        result = Fail(kWriteFailed, kContextFile, it->second.journalPath, errno);
    }
    if (restoredHook) restoredHook(step->journaled, writtenBack);
  }
  return result;
}

Result RecordFileMove(const std::string& from, const std::string& to) {
  KnownFiles().clear();
  const std::string folder = FolderOf(Canonical(to));
  auto move = std::make_shared<FileMove>();
  move->from = from;
  move->to = to;
  move->fromKey = from.empty() ? std::string() : Canonical(from);
  move->toKey = Canonical(to);
  const std::string marker = from.empty() ? to + ".jnc" : from + ".jnr";
  if (auto pending = PendingMarkers().find(marker); pending != PendingMarkers().end()) {
    move->lockFd = pending->second;
    move->marker = marker;
    PendingMarkers().erase(pending);
  }
  for (Level& level : Levels())
    if (level.folder == folder) level.PushStep({std::string(), move});
  return kOk;
}

namespace {

// A marker held by this process, with `text` in it; `syncFolder` false:
// the caller syncs the folder's entries once for several.
Result WriteMarker(const std::string& marker, const std::string& text, bool syncFolder = true) {
  const int fd = open(marker.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return Fail(errno == EEXIST ? kTargetExists : kNoWriteAccess, kContextFile, marker, errno);
  (void)TryLock(fd, false, 0);
  // The marker's name too is on the disk before the move it tells of.
  if (!WriteRaw(fd, 0, text.data(), text.size()) || fdatasync(fd) != 0 || (syncFolder && !SyncFolder(marker))) {
    const int e = errno;
    close(fd);
    unlink(marker.c_str());
    return Fail(kWriteFailed, kContextFile, marker, e);
  }
  PendingMarkers()[marker] = fd;
  return kOk;
}

void DropMarker(const std::string& marker) {
  auto pending = PendingMarkers().find(marker);
  if (pending == PendingMarkers().end()) return;
  close(pending->second);
  unlink(marker.c_str());
  PendingMarkers().erase(pending);
}

}  // namespace

Result MarkFileMove(const std::string& from, const std::string& to) { return WriteMarker(from + ".jnr", to); }
void UnmarkFileMove(const std::string& from) { DropMarker(from + ".jnr"); }

Result MarkFileCreated(const std::string& path) { return MarkFilesCreated({path}); }

Result MarkFilesCreated(const std::vector<std::string>& paths) {
  std::string folder;
  for (const std::string& path : paths) {
    // Only a file that is not there yet: the next open removes what the marker names.
    if (access(path.c_str(), F_OK) == 0) continue;
    // A file the transaction made there before (and dropped again) is
    // marked already: the marker stays as long as that step does, which
    // outlives any later one.
    const std::string marker = path + ".jnc";
    if (PendingMarkers().count(marker)) continue;
    const auto held = [&](const Level& l) {
      const auto about = l.stepsMarked.find(marker);
      if (about == l.stepsMarked.end()) return false;
      return std::any_of(about->second.begin(), about->second.end(), [&](size_t at) {
        const Step& step = l.steps[at];
        return step.move && !step.move->settled && step.move->marker == marker;
      });
    };
    if (std::any_of(Levels().begin(), Levels().end(), held)) continue;
    if (Result r = WriteMarker(marker, std::string(), false)) return r;
    folder = FolderOf(marker);
  }
  // The markers' names reach the disk before the files they name are made.
  if (!folder.empty() && !SyncDirectory(folder)) return Fail(kWriteFailed, kContextFile, folder, errno);
  return kOk;
}
void UnmarkFileCreated(const std::string& path) { DropMarker(path + ".jnc"); }

Result RecordFileCreated(const std::string& path) { return RecordFileMove(std::string(), path); }

void ForgetJournals(const std::vector<std::string>& paths) {
  KnownFiles().clear();
  std::set<std::string> keys;
  for (const std::string& path : paths) keys.insert(Canonical(path));
  for (Level& level : Levels()) {
    // The level's master stays while other journals of the level name it:
    // without it a crash would find them committed. Its file was made by
    // the transaction (empty when its journal began), so taking it back
    // removes whatever is left of it under that name. Going with all that
    // name it, the next journal the level starts is its master.
    const bool othersNameIt = std::any_of(level.files.begin(), level.files.end(), [&](const auto& file) {
      return !file.second.master.empty() && !keys.count(file.first);
    });
    for (const std::string& key : keys) {
      auto it = level.files.find(key);
      if (it == level.files.end()) continue;
      if (level.master == key) {
        if (othersNameIt) continue;
        level.master.clear();
      }
      DropJournal(it->second);
      level.files.erase(it);
      level.steps.erase(std::remove_if(level.steps.begin(), level.steps.end(),
                                       [&](const Step& step) { return !step.move && step.journaled == key; }),
                        level.steps.end());
      level.IndexSteps();
    }
  }
}

Result DropFileInTransaction(const std::string& path, bool replacing) {
  KnownFiles().clear();
  const std::string key = Canonical(path);
  std::vector<Level*> over;
  for (Level& level : Levels())
    if (level.folder == FolderOf(key)) over.push_back(&level);
  if (over.empty()) return Fail(kInvalidParameter, kContextFile, path);
  // A file every open level made itself is wanted back by none of them
  // (one about to be replaced stays until its successor takes its name).
  if (std::all_of(over.begin(), over.end(), [&](const Level* l) { return LevelMadeFile(*l, key); })) {
    if (!replacing && unlink(path.c_str()) != 0) return Fail(kNoWriteAccess, kContextFile, path, errno);
    return kOk;
  }
  // The stash of the file as the transaction found it is "<file>.jnd", the
  // one the next open after a crash brings back; a generation the
  // transaction made itself waits as "<file>.jnd2", "<file>.jnd3" ..., which
  // that open removes.
  std::string stash = path + ".jnd";
  if (LevelMadeFile(*over.front(), key) || access(stash.c_str(), F_OK) == 0) {
    int n = 2;
    do stash = path + ".jnd" + std::to_string(n++);
    while (access(stash.c_str(), F_OK) == 0);
  }
  if (rename(path.c_str(), stash.c_str()) != 0) return Fail(kNoWriteAccess, kContextFile, path, errno);
  auto move = std::make_shared<FileMove>();
  move->from = path;
  move->to = stash;
  move->fromKey = key;
  move->toKey = Canonical(stash);
  move->dropped = true;
  move->lockFd = open(stash.c_str(), O_RDONLY | O_CLOEXEC);
  if (move->lockFd >= 0) (void)TryLock(move->lockFd, false, 0);
  (void)SyncFolder(stash);
  // Every level keeps it: a rollback of any of them, innermost first,
  // puts back the generation it found.
  for (Level* level : over) level->PushStep({std::string(), move});
  return kOk;
}

Result UndropFileInTransaction(const std::string& path) {
  KnownFiles().clear();
  const std::string key = Canonical(path);
  for (auto level = Levels().rbegin(); level != Levels().rend(); ++level) {
    for (auto step = level->steps.rbegin(); step != level->steps.rend(); ++step) {
      if (!step->move || step->move->settled || !step->move->dropped || step->move->fromKey != key) continue;
      FileMove& m = *step->move;
      if (access(m.from.c_str(), F_OK) == 0) return Fail(kTargetExists, kContextFile, m.from);
      if (rename(m.to.c_str(), m.from.c_str()) != 0) return Fail(kWriteFailed, kContextFile, m.from, errno);
      (void)SyncFolder(m.from);
      m.Settle();
      if (m.lockFd >= 0) close(m.lockFd);
      m.lockFd = -1;
      return kOk;
    }
  }
  return kOk;
}

namespace {

// A stash or marker whose transaction's process is gone: nobody holds it.
bool LeftByTheDead(const std::string& path) {
  const int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return false;
  const bool free = TryLock(fd, true, 0);
  close(fd);
  return free;
}

// Where a rename's marker says its file went (empty: unreadable).
std::string MarkerTarget(const std::string& marker) {
  char target[4096];
  ssize_t n = 0;
  if (const int fd = open(marker.c_str(), O_RDONLY | O_CLOEXEC); fd >= 0) {
    n = pread(fd, target, sizeof target, 0);
    close(fd);
  }
  return std::string(target, n > 0 ? static_cast<size_t>(n) : 0);
}

}  // namespace

Result RecoverFamily(const std::string& tablePath) {
  const std::string folder = FolderOf(tablePath);
  const std::string base = tablePath.substr(folder.size() + (folder == "/" ? 0 : 1));
  DIR* dir = opendir(folder.c_str());
  if (!dir) return kOk;
  std::vector<std::string> names;
  while (const dirent* e = readdir(dir)) names.emplace_back(e->d_name);
  closedir(dir);
  // The files of a family (its stem: a name up to its first dot) by kind.
  struct Family {
    std::string stem;
    std::vector<std::string> journals, innerJournals, stashes, innerStashes, markers, made, members;
  };
  const auto familyOf = [&](const std::string& stem) {
    Family f;
    f.stem = stem;
    bool nested = false;
    for (const std::string& name : names) {
      if (name.size() <= stem.size() + 1) continue;
      if (name[stem.size()] != '.' || strncasecmp(name.c_str(), stem.c_str(), stem.size()) != 0) continue;
      if (name.size() <= stem.size() + 4) {
        f.members.push_back(folder + "/" + name);
        continue;
      }
      if (size_t at = 0; JournalNameParts(name, at, nested)) (nested ? f.innerJournals : f.journals).push_back(folder + "/" + name);
      if (name.compare(name.size() - 4, 4, ".jnd") == 0) f.stashes.push_back(folder + "/" + name);
      // A family file's name (with its own extension) and ".jnd2", ".jnd3" ...
      if (const size_t at = name.rfind(".jnd"); at != std::string::npos && at > stem.size() && at + 4 < name.size() &&
          name.find_first_not_of("0123456789", at + 4) == std::string::npos)
        f.innerStashes.push_back(folder + "/" + name);
      if (name.compare(name.size() - 4, 4, ".jnr") == 0) f.markers.push_back(folder + "/" + name);
      if (name.compare(name.size() - 4, 4, ".jnc") == 0) f.made.push_back(folder + "/" + name);
    }
    return f;
  };
  // Files a dead process's transaction made, dropped or renamed in a
  // family are put back before its journals are written back into them.
  static int depth = 0;
  const auto recoverMoves = [&](const Family& f) -> Result {
    // A file a dead process's transaction made goes first, so that a file
    // it replaced can come back.
    for (const std::string& marker : f.made) {
      if (!LeftByTheDead(marker)) continue;
      const std::string path = marker.substr(0, marker.size() - 4);
      if (unlink(path.c_str()) != 0 && errno != ENOENT) return Fail(kWriteFailed, kContextFile, path, errno);
      unlink(marker.c_str());
    }
    // A file a dead process's transaction dropped comes back next, so that
    // its journal finds it.
    for (const std::string& stash : f.stashes) {
      if (!LeftByTheDead(stash)) continue;
      const std::string path = stash.substr(0, stash.size() - 4);
      if (access(path.c_str(), F_OK) == 0) continue;
      if (rename(stash.c_str(), path.c_str()) != 0) return Fail(kWriteFailed, kContextFile, path, errno);
    }
    // Generations the transaction made and replaced again: never committed.
    for (const std::string& stash : f.innerStashes)
      if (LeftByTheDead(stash)) unlink(stash.c_str());
    // A file a dead process's transaction renamed comes back from its new
    // name, after what the transaction did to it there was taken back.
    for (const std::string& marker : f.markers) {
      if (!LeftByTheDead(marker)) continue;
      const std::string path = marker.substr(0, marker.size() - 4);
      const std::string to = MarkerTarget(marker);
      if (access(path.c_str(), F_OK) != 0 && !to.empty() && depth < 16) {
        ++depth;
        const Result r = RecoverFamily(to);
        --depth;
        if (r) return r;
        if (access(to.c_str(), F_OK) == 0 && rename(to.c_str(), path.c_str()) != 0)
          return Fail(kWriteFailed, kContextFile, path, errno);
      }
      unlink(marker.c_str());
    }
    return kOk;
  };
  std::vector<Family> families = {familyOf(base.substr(0, base.find('.')))};
  // A table a dead process's transaction renamed to this name goes back
  // to its own name (the recovery of the family it came from brings it),
  // so that no one opens what the transaction left under the new name.
  for (const std::string& name : names) {
    if (depth > 0 || name.size() <= 4 || name.compare(name.size() - 4, 4, ".jnr") != 0) continue;
    const std::string marker = folder + "/" + name;
    if (!LeftByTheDead(marker)) continue;
    const std::string to = MarkerTarget(marker);
    if (strcasecmp(FolderOf(to).c_str(), folder.c_str()) != 0 ||
        strncasecmp(to.c_str() + folder.size() + 1, families[0].stem.c_str(), families[0].stem.size()) != 0 ||
        to.size() <= folder.size() + 1 + families[0].stem.size() || to[folder.size() + 1 + families[0].stem.size()] != '.')
      continue;
    if (Result r = RecoverFamily(marker.substr(0, marker.size() - 4))) return r;
  }
  if (Result r = recoverMoves(families[0])) return r;
  // Every journal is read and checked before any is written back: a
  // damaged one stops the open with the files as they were.
  struct Left {
    std::string journalPath, path;
    ScopedFd fd;
    JournalContents contents;
  };
  std::vector<std::unique_ptr<Left>> left;
  // A journal nobody holds, read; null when it is held (another process's
  // transaction is still open, or this process's own).
  const auto readLeft = [&](const std::string& journalPath, std::unique_ptr<Left>& l) -> Result {
    for (const Level& level : Levels())
      for (const auto& [path, j] : level.files)
        if (j.journalPath == journalPath) return kOk;
    auto read = std::make_unique<Left>();
    read->journalPath = journalPath;
    read->fd.fd = open(journalPath.c_str(), O_RDWR | O_CLOEXEC);
    if (read->fd.fd < 0 || !TryLock(read->fd.fd, true, 0)) return kOk;
    // A damaged one comes back too, with what its header tells of it.
    const Result r = ReadJournal(read->fd.fd, journalPath, read->contents);
    size_t at = 0;
    bool nested = false;
    JournalNameParts(journalPath, at, nested);
    read->path = journalPath.substr(0, at);
    l = std::move(read);
    return r;
  };
  for (const std::string& journalPath : families[0].journals) {
    std::unique_ptr<Left> l;
    if (Result r = readLeft(journalPath, l)) return r;
    if (l) left.push_back(std::move(l));
  }
  // The transaction a journal belongs to: its master's file name and its number.
  const auto transactionOf = [&](const Left& l) {
    return std::make_pair(l.contents.master.empty() ? l.journalPath.substr(folder.size() + 1) : l.contents.master,
                          l.contents.number);
  };
  // A dead transaction wrote other tables of the folder too: their journals
  // of it are taken back with these (their files put back first), or a
  // rollback would leave one table as the transaction left it.
  std::set<std::pair<std::string, uint64_t>> transactions;
  for (const auto& l : left)
    if (!l->contents.tornHeader) transactions.insert(transactionOf(*l));
  if (!transactions.empty() && depth == 0) {
    // Stems as the families match them: whatever the case.
    const auto lower = [](std::string text) {
      for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      return text;
    };
    std::set<std::string> stems = {lower(families[0].stem)};
    bool nested = false;
    for (const std::string& name : names) {
      size_t at = 0;
      const std::string stem = name.substr(0, name.find('.'));
      if (stems.count(lower(stem)) || !JournalNameParts(name, at, nested) || nested) continue;
      std::unique_ptr<Left> l;
      if (Result r = readLeft(folder + "/" + name, l)) {
        // A damaged journal of another dead transaction is left for its own
        // table's open to refuse; one whose header cannot say whose it is
        // may be of these transactions, and stops this open too.
        if (!l || !l->contents.headerSound || transactions.count(transactionOf(*l))) return r;
        ClearErrorChain();
        continue;
      }
      if (!l || l->contents.tornHeader || !transactions.count(transactionOf(*l))) continue;
      stems.insert(lower(stem));
      families.push_back(familyOf(stem));
      if (Result r = recoverMoves(families.back())) return r;
      // The journal that told whose it is stays read and locked: read
      // again through a second descriptor, its own lock would make it look
      // held by a live transaction and leave it out (which of the family's
      // journals comes first is the folder's listing order).
      for (const std::string& journalPath : families.back().journals) {
        std::unique_ptr<Left> sibling;
        if (l && journalPath == l->journalPath) sibling = std::move(l);
        else if (Result r = readLeft(journalPath, sibling)) return r;
        if (sibling) left.push_back(std::move(sibling));
      }
    }
  }
  // A journal whose master is not among them (or is another transaction's)
  // belongs to a committed transaction: its commit removed the master first.
  // Inside the recovery of a renamed file's family (which leaves the rest
  // of the transaction to the family that opens) the master may be of
  // another family: it stays, to be taken back with that one's journals.
  const auto masterOf = [&](const Left& m, const Left& l) {
    return m.contents.master.empty() && m.contents.number == l.contents.number &&
           m.journalPath.compare(folder.size() + 1, std::string::npos, l.contents.master) == 0;
  };
  std::vector<std::unique_ptr<Left>> outside;
  for (const auto& l : left) {
    if (l->contents.master.empty() || l->contents.tornHeader) continue;
    if (std::any_of(left.begin(), left.end(), [&](const auto& m) { return masterOf(*m, *l); })) continue;
    if (std::any_of(outside.begin(), outside.end(), [&](const auto& m) { return masterOf(*m, *l); })) continue;
    std::unique_ptr<Left> m;
    if (l->contents.master.find('/') != std::string::npos) continue;
    if (Result r = readLeft(folder + "/" + l->contents.master, m)) return r;
    if (m) outside.push_back(std::move(m));
  }
  const auto committed = [&](const Left& l) {
    if (l.contents.master.empty()) return false;
    const auto named = [&](const std::unique_ptr<Left>& m) { return masterOf(*m, l); };
    return std::none_of(left.begin(), left.end(), named) && std::none_of(outside.begin(), outside.end(), named);
  };
  std::vector<bool> keep(left.size());
  for (size_t i = 0; i < left.size(); ++i) keep[i] = !committed(*left[i]) && !left[i]->contents.tornHeader;
  // The others first, the masters last: killed part way, the next open
  // still finds the master and takes the rest back.
  bool rolledBack = false;
  for (const bool masters : {false, true}) {
    for (size_t i = 0; i < left.size(); ++i) {
      Left& l = *left[i];
      if (l.contents.master.empty() != masters) continue;
      bool writtenBack = true;
      uint64_t cutAt = 0;
      // Taken back already by the recovery of a renamed file's family.
      if (access(l.journalPath.c_str(), F_OK) != 0) continue;
      if (keep[i]) {
        if (Result r = ApplyContents(l.path, l.contents, writtenBack, cutAt, true)) return r;
      }
      unlink(l.journalPath.c_str());
      if (!keep[i]) continue;
      rolledBack = true;
      if (restoredHook) restoredHook(l.path, writtenBack);
    }
  }
  for (const Family& f : families) {
    // The family's indexes get their keys made again from the records the
    // table holds now, whatever the journals held of them (an index others
    // wrote too is not written back at all; the hook leaves a file that
    // holds no keys as it is).
    if (rolledBack && restoredHook)
      for (const std::string& member : f.members) restoredHook(member, false);
    // The inner levels' journals of a dead transaction: the outermost
    // level's holds all they did.
    for (const std::string& journalPath : f.innerJournals)
      if (LeftByTheDead(journalPath)) unlink(journalPath.c_str());
  }
  return kOk;
}

}  // namespace vorn::vxe
