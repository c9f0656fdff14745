// CSystemMDIChildWnd: the frame of every window of the environment. When it
// becomes active, the main frame's status panes and tool bars become its
// template's; when the last one loses activation, the main frame's own.
// The class lives in the application's base library, below the output
// windows and the main frame: the bar switching is the main frame's, which
// registers it as the activation hook.
#pragma once
#include "host/framework/mdi_frame_wnd.h"

namespace vorn {

class CSystemMDIChildWnd : public CMDIChildWnd {
  VORN_DECLARE_DYNCREATE(CSystemMDIChildWnd)

 public:
  void UpdateFrameMenu(bool activate, CWnd* activated, HMENU menuAlt) override;

  // Called after the menu switch of every child's activation change
  // (`activated`: the child that becomes active instead, if any); none
  // until the application's templates register theirs.
  using ActivationHook = void (*)(CSystemMDIChildWnd* child, bool activate, CWnd* activated);
  static ActivationHook& ActivationChanged();
};

}  // namespace vorn
