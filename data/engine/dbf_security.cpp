#include "data/engine/dbf_security.h"

namespace vorn::data {

void CDBFSecurity::Init(bool isProtected, const vxe::CursorProps& props) {
  protected_ = isProtected;
  readOnly_ = props.openMode == 1;
  rights_ = props.rights;
}

int CDBFSecurity::Check(int kind, int flag) const {
  switch (kind) {
    case kAppend:
    case kEdit: return flag == 0 && readOnly_ ? 0 : 1;
    case kFourth: return readOnly_ ? 0 : 1;
    case kRead: return 1;
    case kAllRights: return rights_ == 31 ? 1 : 0;
    case kReadOnlyOpen: return readOnly_ ? 1 : 0;
    default: return 0;
  }
}

}  // namespace vorn::data
