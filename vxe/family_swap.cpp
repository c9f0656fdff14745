#include "vxe/family_swap.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <map>
#include <random>
#include <sstream>

#include "vxe/dbf_table.h"
#include "vxe/file_io.h"
#include "vxe/journal.h"
#include "vxe/result_codes.h"

namespace vorn::vxe {
namespace {

constexpr Result kWriteFailed = 0x2406;
constexpr char kMagic[] = "VORN SWAP 1";
// More members than any family has: a .db with its .MB, .VAL and .PX and
// 255 + 36 .X?? files, each with its .Y??, stays below it.
constexpr int kMaxMembers = 1024;

// The journals this process holds (locked while its swap runs).
std::map<std::string, int>& Held() {
  static std::map<std::string, int> held;
  return held;
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string(".") : (slash == 0 ? std::string("/") : path.substr(0, slash));
}

void SyncFolder(const std::string& path) {
  const int dir = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    fsync(dir);
    close(dir);
  }
}

bool IsProductionIndexName(const std::string& path) {
  return path.size() > 4 && strcasecmp(path.c_str() + path.size() - 4, ".mdx") == 0;
}

bool Exists(const std::string& path) { return !path.empty() && access(path.c_str(), F_OK) == 0; }

bool SameFile(const std::string& a, const std::string& b) {
  struct stat sa {}, sb {};
  return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

SwapRenameStep& RenameStep() {
  static SwapRenameStep step;
  return step;
}

int Rename(const std::string& from, const std::string& to) {
  if (RenameStep()) return RenameStep()(from, to);
  return std::rename(from.c_str(), to.c_str());
}

// This process lets its journal go without removing it: the next open of
// the table, in this process too, finishes what the journal says.
void ReleaseSwapJournal(const std::string& tablePath) {
  auto& held = Held();
  if (auto it = held.find(tablePath); it != held.end()) {
    CloseLocked(it->second);
    held.erase(it);
  }
}

bool ReadJournal(int fd, SwapDirection& direction, std::vector<SwapMember>& members) {
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  std::istringstream in(text);
  std::string line;
  if (!std::getline(in, line) || line != kMagic || !std::getline(in, line)) return false;
  if (line == "forward") direction = SwapDirection::kForward;
  else if (line == "back") direction = SwapDirection::kBack;
  else return false;
  // A .db table's family holds its index and check files too.
  if (!std::getline(in, line) || line.empty() || line.size() > 4 || line.find_first_not_of("0123456789") != std::string::npos)
    return false;
  const int count = std::stoi(line);
  if (count < 1 || count > kMaxMembers) return false;
  for (int i = 0; i < count; ++i) {
    SwapMember m;
    std::string existed;
    if (!std::getline(in, m.current) || !std::getline(in, m.made) || !std::getline(in, m.kept) ||
        !std::getline(in, m.backup) || !std::getline(in, existed) || (existed != "0" && existed != "1") ||
        m.current.empty())
      return false;
    m.existed = existed == "1";
    members.push_back(std::move(m));
  }
  return std::getline(in, line) && line == "end";
}

// The swap carried to its end: every new file under its name, every old one
// under its backup name (or gone); each step is skipped once done.
Result Forward(const std::vector<SwapMember>& members) {
  for (const SwapMember& m : members) {
    if (Exists(m.made)) {
      if (rename(m.made.c_str(), m.current.c_str()) != 0) return Fail(kWriteFailed, kContextFile, m.current, errno);
    } else if (m.made.empty() && m.existed && Exists(m.kept) && SameFile(m.current, m.kept)) {
      unlink(m.current.c_str());  // the new table has no such file
    }
  }
  for (const SwapMember& m : members) {
    if (!Exists(m.kept)) continue;
    if (!m.backup.empty() && rename(m.kept.c_str(), m.backup.c_str()) != 0)
      return Fail(kWriteFailed, kContextFile, m.backup, errno);
    unlink(m.kept.c_str());  // a rename onto the same file leaves both names
  }
  // A DBF family's third member is its production index, which names its
  // table; a .db family's files carry no such name (16 bytes there would
  // land in the header of an index or check file).
  if (members.size() == 3 && !members[2].made.empty() && IsProductionIndexName(members[2].current))
    (void)NameIndexTable(members[2].current, members[0].current);
  return kOk;
}

// The swap taken back: every old file under its name again, the new ones gone.
Result Back(const std::vector<SwapMember>& members) {
  for (const SwapMember& m : members) {
    if (m.existed && Exists(m.kept)) {
      if (!SameFile(m.current, m.kept) && rename(m.kept.c_str(), m.current.c_str()) != 0)
        return Fail(kWriteFailed, kContextFile, m.current, errno);
      unlink(m.kept.c_str());
    } else if (!m.existed && !m.made.empty() && !Exists(m.made)) {
      unlink(m.current.c_str());  // the new file had taken a free name
    }
    if (Exists(m.made)) unlink(m.made.c_str());
  }
  return kOk;
}

}  // namespace

std::string SwapJournalPathOf(const std::string& tablePath) { return tablePath + ".jns"; }

Result WriteSwapJournal(const std::string& tablePath, SwapDirection direction, const std::vector<SwapMember>& members) {
  std::string text = std::string(kMagic) + "\n" + (direction == SwapDirection::kForward ? "forward" : "back") + "\n" +
                     std::to_string(members.size()) + "\n";
  for (const SwapMember& m : members) {
    for (const std::string* s : {&m.current, &m.made, &m.kept, &m.backup}) {
      if (s->find('\n') != std::string::npos) return Fail(kInvalidFileName, kContextFile, *s);
      text += *s + "\n";
    }
    text += m.existed ? "1\n" : "0\n";
  }
  text += "end\n";
  const std::string path = SwapJournalPathOf(tablePath);
  std::string temporary;
  const int fd = CreateUniqueBeside(tablePath, "ZQV", ".jns", temporary);
  if (fd < 0) return Fail(kWriteFailed, kContextFile, path, errno);
  // Held while the swap runs: an open elsewhere waits for its end.
  const bool written = TryLock(fd, true, 0) && write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) &&
                       fsync(fd) == 0 && rename(temporary.c_str(), path.c_str()) == 0;
  if (!written) {
    const int error = errno;
    close(fd);
    unlink(temporary.c_str());
    return Fail(kWriteFailed, kContextFile, path, error);
  }
  SyncFolder(path);
  auto& held = Held();
  if (auto it = held.find(tablePath); it != held.end()) CloseLocked(it->second);
  held[tablePath] = fd;
  return kOk;
}

void RemoveSwapJournal(const std::string& tablePath) {
  const std::string path = SwapJournalPathOf(tablePath);
  unlink(path.c_str());
  SyncFolder(path);
  ReleaseSwapJournal(tablePath);
}

bool LinkToFreshName(const std::string& path, std::string& fresh) {
  static std::mt19937 random{std::random_device{}()};
  static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  const std::string folder = FolderOf(path);
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = "ZQV";
    for (int i = 0; i < 5; ++i) name += kLetters[random() % 36];
    fresh = folder + "/" + name + ".bak";
    if (link(path.c_str(), fresh.c_str()) == 0) return true;
    if (errno != EEXIST) break;
  }
  fresh.clear();
  return false;
}

void SetSwapRenameStepForTests(SwapRenameStep step) { RenameStep() = std::move(step); }

SwapMember FamilyMember(const std::string& expected, const std::string& made) {
  SwapMember m;
  const std::string found = FindFileAnyCase(expected);
  m.existed = !found.empty();
  m.current = m.existed ? found : expected;
  m.made = made;
  return m;
}

void AddFamilyMember(std::vector<SwapMember>& family, const std::string& expected, const std::string& made) {
  SwapMember m = FamilyMember(expected, made);
  for (const SwapMember& other : family)
    if (other.current == m.current) return;
  family.push_back(std::move(m));
}

Result SwapFamilyIn(const std::string& tablePath, std::vector<SwapMember>& family) {
  Result failure = kOk;
  std::string failedFile;
  int failedErrno = 0;
  auto fail = [&](const std::string& file, Result code = kWriteFailed) {
    failure = code, failedFile = file, failedErrno = errno;
  };
  // 1. Every old file gets a second name, while it stays where it is.
  for (SwapMember& m : family) {
    if (m.existed && !LinkToFreshName(m.current, m.kept)) {
      fail(m.current);
      break;
    }
  }
  // The plan, on disk before anything moves.
  bool planned = false;
  if (failure == kOk) {
    if (const Result r = WriteSwapJournal(tablePath, SwapDirection::kForward, family)) {
      fail(SwapJournalPathOf(tablePath), r);
      ClearErrorChain();
    } else {
      planned = true;
    }
  }
  // 2. The new files take the names, the table first; an old file the new
  // family does without (a dropped memo or index) leaves its name.
  for (SwapMember& m : family) {
    if (failure != kOk) break;
    if (!m.made.empty()) {
      if (Rename(m.made, m.current) != 0) fail(m.current);
      else m.installed = true;
    } else if (m.existed) {
      if (unlink(m.current.c_str()) != 0 && errno != ENOENT) fail(m.current);
      else m.installed = true;
    }
  }
  // 3. The old files become the backups; a backup of the same name is
  // replaced by the rename alone. Only then do the old files without one
  // go: until every step is done, each can still come back.
  for (SwapMember& m : family) {
    if (failure != kOk) break;
    if (m.kept.empty() || m.backup.empty()) continue;
    if (Rename(m.kept, m.backup) != 0) {
      fail(m.backup);
      break;
    }
    // Renaming a name onto another name of the same file leaves both.
    unlink(m.kept.c_str());
    m.backedUp = true;
  }
  if (failure == kOk) {
    for (SwapMember& m : family) {
      if (m.kept.empty() || m.backedUp) continue;
      unlink(m.kept.c_str());
      m.kept.clear();
    }
    RemoveSwapJournal(tablePath);
    return kOk;
  }
  // Nothing moved yet: every old file is still under its name, so no
  // journal is needed to take back; the plan goes first, then the names.
  if (std::none_of(family.begin(), family.end(), [](const SwapMember& m) { return m.installed; })) {
    if (planned) RemoveSwapJournal(tablePath);
    for (SwapMember& m : family) {
      if (!m.made.empty()) unlink(m.made.c_str());
      if (!m.kept.empty()) unlink(m.kept.c_str());
      m.kept.clear();
    }
    return Fail(failure, kContextFile, failedFile, failedErrno);
  }
  // Everything back: the old files under their names, the new ones gone.
  // A death while taking back finishes taking back, and so does the next
  // open when a step of it fails here.
  const bool journaled = WriteSwapJournal(tablePath, SwapDirection::kBack, family) == kOk;
  ClearErrorChain();
  bool back = true;
  for (SwapMember& m : family) {
    if (m.installed) {
      if (!m.existed) {
        back = (unlink(m.current.c_str()) == 0 || errno == ENOENT) && back;
      } else if (!m.backedUp) {
        if (std::rename(m.kept.c_str(), m.current.c_str()) != 0) {
          back = false;
          continue;
        }
        m.kept.clear();
      } else {
        std::string again;
        if (!LinkToFreshName(m.backup, again) || std::rename(again.c_str(), m.current.c_str()) != 0) {
          if (!again.empty()) unlink(again.c_str());
          back = false;
        }
      }
    } else if (!m.made.empty()) {
      unlink(m.made.c_str());
    }
    if (!m.kept.empty() && !m.backedUp) unlink(m.kept.c_str());
  }
  if (back || !journaled) RemoveSwapJournal(tablePath);
  else ReleaseSwapJournal(tablePath);
  return Fail(failure, kContextFile, failedFile, failedErrno);
}

Result RecoverSwap(const std::string& tablePath) {
  const std::string path = SwapJournalPathOf(tablePath);
  if (Held().count(tablePath)) return kOk;  // this process's own swap is running
  const int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return kOk;
  if (!TryLock(fd, true, 0)) {
    close(fd);
    return Fail(kTableInUse, kContextTable, tablePath);
  }
  SwapDirection direction = SwapDirection::kForward;
  std::vector<SwapMember> members;
  const bool read = ReadJournal(fd, direction, members);
  close(fd);
  if (!read) return Fail(kFileCorrupt, kContextFile, path);
  const Result r = direction == SwapDirection::kForward ? Forward(members) : Back(members);
  if (r) return r;
  unlink(path.c_str());
  SyncFolder(path);
  return kOk;
}

Result SwapFamilyInTransaction(std::vector<SwapMember>& family) {
  // 1. Each old file waits in its stash for the levels that want it back.
  // One every open level made itself stays where it is (no level wants it
  // back) under a second name too, so that a failing step can still give
  // it back.
  std::vector<bool> dropped(family.size(), false);
  Result failure = kOk;
  for (size_t i = 0; i < family.size() && failure == kOk; ++i) {
    SwapMember& m = family[i];
    if (!m.existed) continue;
    if ((failure = DropFileInTransaction(m.current, true)) != kOk) break;
    dropped[i] = access(m.current.c_str(), F_OK) != 0;
    if (!dropped[i] && !LinkToFreshName(m.current, m.kept)) failure = Fail(kWriteFailed, kContextFile, m.current, errno);
  }
  // 2. The new files are marked before they take their places: the next
  // open after a crash removes a generation a transaction that never ended
  // made, and the stashed one comes back.
  if (failure == kOk) {
    std::vector<std::string> made;
    for (const SwapMember& m : family)
      if (!m.made.empty()) made.push_back(m.current);
    failure = MarkFilesCreated(made);
  }
  // 3. The renames, the table first; an old file the new family does
  // without leaves its name.
  for (SwapMember& m : family) {
    if (failure != kOk) break;
    if (m.made.empty()) {
      if (!m.kept.empty() && unlink(m.current.c_str()) != 0 && errno != ENOENT)
        failure = Fail(kWriteFailed, kContextFile, m.current, errno);
      continue;
    }
    if (Rename(m.made, m.current) != 0) {
      failure = Fail(kWriteFailed, kContextFile, m.current, errno);
      break;
    }
    m.installed = true;
  }
  if (failure == kOk) {
    for (SwapMember& m : family) {
      if (!m.kept.empty()) unlink(m.kept.c_str());
      m.kept.clear();
      if (!m.installed) continue;
      if (const Result r = RecordFileCreated(m.current); r != kOk && failure == kOk) failure = r;
    }
    for (const SwapMember& m : family) UnmarkFileCreated(m.current);
    return failure;
  }
  // Back as the level had it, latest first: the new files gone (those not
  // reached too), the old ones under their names.
  for (size_t i = family.size(); i-- > 0;) {
    SwapMember& m = family[i];
    if (m.installed) unlink(m.current.c_str());
    else if (!m.made.empty()) unlink(m.made.c_str());
    UnmarkFileCreated(m.current);
    if (!m.kept.empty()) (void)std::rename(m.kept.c_str(), m.current.c_str());
    m.kept.clear();
    if (dropped[i]) (void)UndropFileInTransaction(m.current);
  }
  return failure;
}

}  // namespace vorn::vxe
