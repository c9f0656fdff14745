// CDBFSecurity: the table-security part of an engine cursor (query id 153).
// It answers the rights checks of the cursor and the table driver: kinds 0-3
// one table right each (0 append, 1 delete, 2 edit, 3 read), kind 4 whether
// the cursor holds every right (rights value 31), kind 5 whether the table is
// open read-only. An unprotected table grants every right; a protected one
// grants a right when the table's level for it is at least the user's access
// level (1 is the most a user may have). A table open read-only refuses
// appending and editing (kinds 0 and 2 with flag 0) and deleting. The
// protected table's descriptor and the user's level are read from the engine
// at the first check and kept until FreeFieldRights.
#pragma once
#include <cstdint>

#include "vxe/database.h"
#include "vxe/types.h"

namespace vorn::data {

class CDBFSecurity {
 public:
  enum CheckKind : int { kAppend = 0, kFourth = 1, kEdit = 2, kRead = 3, kAllRights = 4, kReadOnlyOpen = 5 };
  void Init(bool isProtected, const vxe::CursorProps& props, vxe::CursorHandle cursor = 0);
  void Reset() { *this = CDBFSecurity{}; }
  bool IsProtected() const { return protected_; }
  // 1 when granted.
  int Check(int kind, int flag);
  // The descriptor is read again at the next check.
  void FreeFieldRights() { loaded_ = false; }
  // The descriptor as read (levels: read, append, edit, delete).
  const vxe::TableRights& SecurityDescriptor();
  // How many times the descriptor was read (for its tests).
  int Loads() const { return loads_; }

 private:
  void Load();
  bool protected_ = false;
  bool readOnly_ = false;
  uint16_t rights_ = 31;
  vxe::CursorHandle cursor_ = 0;
  bool loaded_ = false;
  int loads_ = 0;
  uint16_t level_ = 0;
  vxe::TableRights descriptor_;
};

}  // namespace vorn::data
