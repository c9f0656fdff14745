// CDBFSecurity: the table-security part of an engine cursor (query id 153).
// It answers the rights checks of the cursor and the table driver: kinds 0-3
// one table right each (0 append, 1 the fourth right, 2 edit, 3 read), kind 4
// whether the cursor holds every right (rights value 31), kind 5 whether the
// table is open read-only. Unprotected tables grant every right; a table open
// read-only refuses appending and editing (kinds 0 and 2 with flag 0) and
// kind 1. Protected tables arrive with table security.
#pragma once
#include <cstdint>

#include "vxe/types.h"

namespace vorn::data {

class CDBFSecurity {
 public:
  enum CheckKind : int { kAppend = 0, kFourth = 1, kEdit = 2, kRead = 3, kAllRights = 4, kReadOnlyOpen = 5 };
  void Init(bool isProtected, const vxe::CursorProps& props);
  void Reset() { *this = CDBFSecurity{}; }
  bool IsProtected() const { return protected_; }
  // 1 when granted.
  int Check(int kind, int flag) const;

 private:
  bool protected_ = false;
  bool readOnly_ = false;
  uint16_t rights_ = 31;
};

}  // namespace vorn::data
