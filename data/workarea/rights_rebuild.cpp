#include "data/workarea/rights_rebuild.h"

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "data/engine/data_objects.h"
#include "data/engine/engine_text.h"
#include "data/engine/error_mapping.h"
#include "data/engine/table_backups.h"
#include "data/workarea/fenwa_driver.h"
#include "data/workarea/work_areas.h"
#include "engine/interp/errors.h"
#include "host/os/paths.h"
#include "platform/file_kinds.h"
#include "platform/file_resolution.h"

namespace vorn::data {

namespace {

// Backup kinds by the engine's file type: 1 table, 2 memo, 8 index.
FileKind BackupKindOf(uint16_t memberType) {
  switch (memberType) {
    case 1: return 73;
    case 2: return 75;
    case 8: return 74;
    default: return 0;
  }
}

std::string FolderOf(const std::string& path) { return path.substr(0, path.find_last_of('/') + 1); }

struct Moved {
  std::string from, to;
};

void PutBack(const std::vector<Moved>& moved) {
  for (auto it = moved.rbegin(); it != moved.rend(); ++it) std::rename(it->to.c_str(), it->from.c_str());
}

// The temporary table's family goes whatever happens.
struct TemporaryTable {
  DatabaseHandle db = 0;
  std::string path;
  ~TemporaryTable() {
    if (!path.empty()) vxe::DeleteTable(db, path, "TAZRA");
  }
};

}  // namespace

vxe::Result RebuildTableWithRights(const vxe::TableRights& rights) {
  CWorkAreaContext& set = CurrentWorkAreaSet();
  const int area = set.Selected();
  CFenwaDriver& driver = GetTableDriver(area);
  CDbSession* session = set.Session();
  if (!session || !session->defaultDatabase) RaiseError(244);
  const DatabaseHandle db = session->defaultDatabase->handle;
  vxe::PropValue file;
  EngineCheck(vxe::GetCursorProp(driver.EngineCursor(), vxe::kCursorFileName, file), true);
  const std::string path = std::get<std::string>(file);
  vxe::CursorProps props;
  EngineCheck(vxe::GetCursorProps(driver.EngineCursor(), props), true);
  // Backups of an unprotected table would keep its records readable.
  const bool plainBackups = props.isProtected == 0;
  CloseWorkArea(area);

  // 1, 5: the copy under a temporary name (the file that reserved it goes).
  TemporaryTable temp;
  temp.db = db;
  const std::u16string reserved = MakeTempFileName(u"ZQV");
  if (reserved.empty()) RaiseError(10);
  const std::string reservedHost = ResolveWindowsPath(reserved);
  std::remove(reservedHost.c_str());
  const std::string tempPath = reservedHost + WideToCurrent(GetFileKindExtension(30));
  EngineCheck(vxe::CopyTable(db, path, "TAZRA", tempPath, true), true);
  temp.path = tempPath;
  // 6, 7: the copy brought its production index; the rights record protects it.
  EngineCheck(vxe::SetTableRights(db, tempPath, rights), true);

  // 8: the table's files move to their backup names.
  vxe::ListHandle list = 0;
  EngineCheck(vxe::OpenFamilyList(db, path, list), true);
  std::vector<Moved> moved;
  vxe::FamilyListEntry entry;
  while (vxe::ListRead(list, entry) == 0) {
    const FileKind kind = BackupKindOf(entry.memberType);
    if (!kind) continue;
    const std::string member = FolderOf(path) + entry.name;
    const std::string backup = BackupNameOf(member, WideToCurrent(GetFileKindExtension(kind)));
    std::remove(backup.c_str());
    if (std::rename(member.c_str(), backup.c_str()) != 0) {
      vxe::ListClose(list);
      PutBack(moved);
      RaiseErrorArg(10, CurrentToWide(member));
    }
    moved.push_back({member, backup});
  }
  vxe::ListClose(list);

  // 10: the protected table takes the table's name.
  const vxe::Result result = vxe::CopyTable(db, tempPath, "TAZRA", path, false);
  if (result != 0) {
    // The table stays reachable under its name: the old files come back.
    PutBack(moved);
  } else if (plainBackups) {
    for (const Moved& m : moved) unlink(m.to.c_str());
  }
  return result;
}

}  // namespace vorn::data
