#include "host/os/common_dialog_errors.h"

namespace vorn {
namespace {
thread_local DWORD t_commDlgError = 0;
}  // namespace

DWORD CommDlgExtendedError() { return t_commDlgError; }
void SetCommDlgExtendedError(DWORD code) { t_commDlgError = code; }

}  // namespace vorn
