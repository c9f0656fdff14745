#include "app/mdi_child.h"

namespace vorn {

VORN_IMPLEMENT_DYNCREATE(CSystemMDIChildWnd, CMDIChildWnd)

CSystemMDIChildWnd::ActivationHook& CSystemMDIChildWnd::ActivationChanged() {
  static ActivationHook hook = nullptr;
  return hook;
}

void CSystemMDIChildWnd::UpdateFrameMenu(bool activate, CWnd* activated, HMENU menuAlt) {
  CMDIChildWnd::UpdateFrameMenu(activate, activated, menuAlt);
  if (ActivationHook hook = ActivationChanged()) hook(this, activate, activated);
}

}  // namespace vorn
