/*
 * Answers rights questions from state that Init copies out of the cursor properties. Check needs
 * the engine only for a protected table, and Load then fetches the descriptor once. Init has to
 * run first, since it supplies the cursor that Load asks about.
 */
#include "data/engine/dbf_security.h"

namespace vorn::data {

namespace {
// The descriptor's level for each right kind: read 0, append 1, edit 2, delete 3.
constexpr int kLevelOfKind[] = {1, 3, 2, 0};
}  // namespace

void CDBFSecurity::Init(bool isProtected, const vxe::CursorProps& props, vxe::CursorHandle cursor) {
  *this = CDBFSecurity{};
  protected_ = isProtected;
  readOnly_ = props.openMode == 1;
  rights_ = props.rights;
  cursor_ = cursor;
}

void CDBFSecurity::Load() {
  // Marked before the read, so a failed read is not retried until FreeFieldRights.
  loaded_ = true;
  ++loads_;
  descriptor_ = vxe::TableRights{};
  level_ = 0;
  // A protected table whose descriptor cannot be read grants nothing.
  if (vxe::GetCursorSecurity(cursor_, descriptor_, level_) != 0) {
    descriptor_ = vxe::TableRights{};
    // Levels of 0 against a user level of 8 fail the comparison in Check for every kind.
    for (uint16_t& level : descriptor_.levels) level = 0;
    level_ = 8;
  }
}

const vxe::TableRights& CDBFSecurity::SecurityDescriptor() {
  if (protected_ && !loaded_) Load();
  return descriptor_;
}

int CDBFSecurity::Check(int kind, int flag) {
  if (kind >= kAppend && kind <= kRead) {
    if ((kind == kAppend || kind == kEdit) && flag == 0 && readOnly_) return 0;
    if (kind == kFourth && readOnly_) return 0;
    if (!protected_) return 1;
    if (!loaded_) Load();
    return descriptor_.levels[kLevelOfKind[kind]] >= level_ ? 1 : 0;
  }
  switch (kind) {
    case kAllRights: return rights_ == 31 ? 1 : 0;
    case kReadOnlyOpen: return readOnly_ ? 1 : 0;
    default: return 0;
  }
}

}  // namespace vorn::data
