// Each old file first gets a second name by link(2), which never replaces a
// name; the new file is then renamed over the old name (rename(2) replaces a
// name in one step, so the table's name never goes missing), and the second
// name is renamed over the backup name at the end. A failure at any step
// renames the old files back. Before the first rename a swap journal says
// what goes where (and, before a taking back, that it goes back), so that
// a process killed between two renames leaves a swap the next open of the
// table finishes: never a table with a memo or index of the other kind.
#include "data/engine/table_backups.h"

#include <unistd.h>

#include <strings.h>

#include <cerrno>
#include <cstdio>
#include <random>
#include <vector>

#include "data/engine/engine_text.h"
#include "platform/file_kinds.h"
#include "platform/file_resolution.h"
#include "vxe/cantrix_checks.h"
#include "vxe/cantrix_index.h"
#include "vxe/cantrix_table.h"
#include "vxe/dbf_table.h"
#include "vxe/family_swap.h"
#include "vxe/result_codes.h"

namespace vorn::data {
namespace {

using vorn::vxe::Result;

RenameStep& Step() {
  static RenameStep step;
  return step;
}

int Rename(const std::string& from, const std::string& to) {
  if (Step()) return Step()(from, to);
  return std::rename(from.c_str(), to.c_str());
}

// A second name for `path` beside it, made by link(2), which never replaces
// an existing name.
bool LinkToFreshName(const std::string& path, std::string& fresh) {
  const size_t slash = path.find_last_of('/');
  const std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash);
  static std::mt19937 random{std::random_device{}()};
  static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = "ZQV";
    for (int i = 0; i < 5; ++i) name += kLetters[random() % 36];
    fresh = folder + "/" + name + ".bak";
    if (link(path.c_str(), fresh.c_str()) == 0) return true;
    if (errno != EEXIST) return false;
  }
  return false;
}

struct Member {
  std::string current;  // the family file under the table's name (may not exist)
  bool existed = false;
  std::string made;     // its new file (empty: none)
  std::string backup;   // empty: the old file is not kept
  std::string kept;     // a second name of the old file while the swap runs
  bool installed = false, backedUp = false;
};

// A family file under its expected name (or the name it has in another
// case), taking `made`'s place.
Member FamilyMember(const std::string& expected, const std::string& made) {
  Member m;
  const std::string found = vxe::FindFileAnyCase(expected);
  m.existed = !found.empty();
  m.current = m.existed ? found : expected;
  m.made = made;
  return m;
}

Result SwapFamily(const std::string& tablePath, std::vector<Member>& family);

}  // namespace

std::string BackupNameOf(const std::string& path, const std::string& extension) {
  const size_t slash = path.find_last_of('/');
  const size_t dot = path.find_last_of('.');
  const bool hasExt = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  const std::string stem = hasExt ? path.substr(0, dot) : path;
  bool upper = false;
  if (hasExt) {
    for (size_t i = dot + 1; i < path.size(); ++i) upper |= path[i] >= 'A' && path[i] <= 'Z';
  }
  std::string ext = extension;
  if (upper) {
    for (char& c : ext) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  }
  return stem + ext;
}

void SetRenameStepForTests(RenameStep step) { Step() = std::move(step); }

Result SwapInRestructured(const std::string& tablePath, const vxe::RestructuredFiles& made) {
  const size_t dot = tablePath.find_last_of('.');
  const bool cantrix = dot != std::string::npos && strcasecmp(tablePath.c_str() + dot, ".db") == 0;
  if (!cantrix) return SwapInConverted(tablePath, made, false);
  const Result r = SwapInRebuiltCantrix(tablePath, made);
  if (r != vxe::kOk) (void)vxe::DeleteCantrixTable(made.table);
  return r;
}

namespace {
// "Backup of" and the file's own name.
std::string PrefixedBackupOf(const std::string& path) {
  return WideToCurrent(MakeBackupFileName(CurrentToWide(path), {}));
}
}  // namespace

Result SwapInConverted(const std::string& tablePath, const vxe::RestructuredFiles& made, bool converted,
                       bool prefixed) {
  auto member = [&](const std::string& expected, const std::string& made, FileKind kind) {
    const std::u16string_view wide = GetFileKindExtension(kind);
    const std::string extension(wide.begin(), wide.end());
    Member m = FamilyMember(expected, made);
    m.backup = prefixed && kind != FileKindCvt() ? PrefixedBackupOf(m.current) : BackupNameOf(m.current, extension);
    return m;
  };
  std::vector<Member> family;
  family.push_back(member(tablePath, made.table, converted ? FileKindCvt() : FileKindDbk()));
  family.push_back(member(vxe::MemoPathOf(tablePath), made.memo, FileKindMbk()));
  family.push_back(member(vxe::ProductionIndexPathOf(tablePath), made.index, FileKindTbk()));
  // A table whose stem ends in "t" would give its index the backup name of
  // a memo of the same stem family; its old index is replaced without one.
  {
    const size_t dot = tablePath.find_last_of('.');
    const char last = dot != std::string::npos && dot > 0 ? tablePath[dot - 1] : 0;
    if (!prefixed && (last == 't' || last == 'T')) family[2].backup.clear();
  }
  if (const Result r = SwapFamily(tablePath, family)) return r;
  if (!made.index.empty()) (void)vxe::NameIndexTable(family[2].current, family[0].current);
  // A "Backup of" family of an earlier restructure keeps no memo or index
  // of its own beside the new backups.
  if (prefixed && !converted) {
    for (size_t i = 1; i < family.size(); ++i) {
      if (family[i].existed) continue;
      const std::string stale = vxe::FindFileAnyCase(family[i].backup);
      if (!stale.empty()) unlink(stale.c_str());
    }
  }
  return vxe::kOk;
}

Result SwapInRebuiltCantrix(const std::string& tablePath, const vxe::RestructuredFiles& made) {
  using vxe::FindFileAnyCase;
  const size_t slash = tablePath.find_last_of('/');
  const size_t dot = tablePath.find_last_of('.');
  const std::string stem = dot != std::string::npos && (slash == std::string::npos || dot > slash)
                               ? tablePath.substr(0, dot) : tablePath;
  auto extensionOf = [](const std::string& path) {
    const size_t d = path.find_last_of('.');
    return d == std::string::npos ? std::string() : path.substr(d);
  };
  std::vector<Member> family;
  family.push_back(FamilyMember(tablePath, made.table));
  family.push_back(FamilyMember(vxe::BlobPathOf(tablePath), made.memo));
  // The new index and check files take the table's stem; old ones the new
  // table does without go to their backups.
  for (const std::string& file : made.family) family.push_back(FamilyMember(stem + extensionOf(file), file));
  std::vector<std::string> old = vxe::CantrixIndexFilesOf(tablePath);
  if (const std::string val = FindFileAnyCase(vxe::CantrixChecksPathOf(tablePath)); !val.empty()) old.push_back(val);
  for (const std::string& file : old) {
    bool taken = false;
    for (const Member& m : family) taken |= m.current == file;
    if (!taken) family.push_back(FamilyMember(file, {}));
  }
  for (Member& m : family) m.backup = PrefixedBackupOf(m.current);
  if (const Result r = SwapFamily(tablePath, family)) return r;
  // A backup family of an earlier rebuild keeps none of its own members
  // beside the new backups.
  const std::string backupTable = family[0].backup;
  std::vector<std::string> stale = vxe::CantrixIndexFilesOf(backupTable);
  stale.push_back(FindFileAnyCase(vxe::BlobPathOf(backupTable)));
  stale.push_back(FindFileAnyCase(vxe::CantrixChecksPathOf(backupTable)));
  for (const std::string& file : stale) {
    bool backedUp = false;
    for (const Member& m : family) backedUp |= m.existed && m.backup == file;
    if (!file.empty() && !backedUp) unlink(file.c_str());
  }
  return vxe::kOk;
}

namespace {

Result SwapFamily(const std::string& tablePath, std::vector<Member>& family) {
  Result failure = vxe::kOk;
  std::string failedFile;
  int failedErrno = 0;
  auto fail = [&](const std::string& file) {
    failure = 0x2406, failedFile = file, failedErrno = errno;
  };
  // 1. Every old file gets a second name, while it stays where it is.
  for (Member& m : family) {
    if (m.existed && !LinkToFreshName(m.current, m.kept)) {
      fail(m.current);
      break;
    }
  }
  // The plan, on disk before anything moves.
  auto plan = [&] {
    std::vector<vxe::SwapMember> members;
    for (const Member& m : family) members.push_back({m.current, m.made, m.kept, m.backup, m.existed});
    return members;
  };
  if (failure == vxe::kOk) {
    if (const Result r = vxe::WriteSwapJournal(tablePath, vxe::SwapDirection::kForward, plan())) {
      failure = r, failedFile = vxe::SwapJournalPathOf(tablePath), failedErrno = errno;
      vxe::ClearErrorChain();
    }
  }
  // 2. The new files take the names, the table first; an old file the new
  // table does without (a dropped memo) leaves its name.
  for (Member& m : family) {
    if (failure != vxe::kOk) break;
    if (!m.made.empty()) {
      if (Rename(m.made, m.current) != 0) fail(m.current);
      else m.installed = true;
    } else if (m.existed) {
      unlink(m.current.c_str());
      m.installed = true;
    }
  }
  // 3. The old files become the backups; a backup of the same name is
  // replaced by the rename alone.
  for (Member& m : family) {
    if (failure != vxe::kOk) break;
    if (m.kept.empty()) continue;
    if (m.backup.empty()) {
      unlink(m.kept.c_str());
      m.kept.clear();
      continue;
    }
    if (Rename(m.kept, m.backup) != 0) {
      fail(m.backup);
      break;
    }
    // Renaming a name onto another name of the same file leaves both.
    unlink(m.kept.c_str());
    m.backedUp = true;
  }
  if (failure != vxe::kOk) {
    // Everything back: the old files under their names, the new ones gone.
    // A death while taking back finishes taking back.
    (void)vxe::WriteSwapJournal(tablePath, vxe::SwapDirection::kBack, plan());
    vxe::ClearErrorChain();
    for (Member& m : family) {
      if (m.installed) {
        if (!m.existed) {
          unlink(m.current.c_str());
        } else if (!m.backedUp) {
          if (std::rename(m.kept.c_str(), m.current.c_str()) != 0) continue;
          m.kept.clear();
        } else {
          std::string again;
          if (LinkToFreshName(m.backup, again) && std::rename(again.c_str(), m.current.c_str()) != 0) {
            unlink(again.c_str());
          }
        }
      } else if (!m.made.empty()) {
        unlink(m.made.c_str());
      }
      if (!m.kept.empty() && !m.backedUp) unlink(m.kept.c_str());
    }
    vxe::RemoveSwapJournal(tablePath);
    return vxe::Fail(failure, vxe::kContextFile, failedFile, failedErrno);
  }
  vxe::RemoveSwapJournal(tablePath);
  return vxe::kOk;
}

}  // namespace

}  // namespace vorn::data
