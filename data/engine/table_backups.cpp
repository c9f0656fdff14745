// The swap itself (second names by link(2), the swap journal, the renames
// and the taking back of a failed step) is the engine's (SwapFamilyIn):
// here the family's members and their backup names are chosen.
#include "data/engine/table_backups.h"

#include <unistd.h>

#include <strings.h>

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

using Member = vxe::SwapMember;
using vxe::FamilyMember;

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

void SetRenameStepForTests(RenameStep step) { vxe::SetSwapRenameStepForTests(std::move(step)); }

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
  if (const Result r = vxe::SwapFamilyIn(tablePath, family)) return r;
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
  for (const std::string& file : old) vxe::AddFamilyMember(family, file, {});
  for (Member& m : family) m.backup = PrefixedBackupOf(m.current);
  if (const Result r = vxe::SwapFamilyIn(tablePath, family)) return r;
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

}  // namespace vorn::data
