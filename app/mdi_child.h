// CSystemMDIChildWnd: the frame of every window of the environment. When it
// becomes active, the main frame's status panes and tool bars become its
// template's; when the last one loses activation, the main frame's own.
#pragma once
#include "host/framework/mdi_frame_wnd.h"

namespace vorn {

class CSystemMDIChildWnd : public CMDIChildWnd {
  VORN_DECLARE_DYNCREATE(CSystemMDIChildWnd)

 public:
  void UpdateFrameMenu(bool activate, CWnd* activated, HMENU menuAlt) override;
};

}  // namespace vorn
