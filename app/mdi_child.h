// CSystemMDIChildWnd: the frame of every window of the environment. When it
// becomes active, the main frame's status panes and tool bars become its
// template's; when the last one loses activation, the main frame's own. It
// serves the indicators of the typing mode, the table, the record state and
// position, shows its template's context menu, prints itself (command 2030)
// and sends the edit commands to a focused edit control first.
#pragma once
#include "host/framework/mdi_frame_wnd.h"

namespace vorn {

class CSystemMDIChildWnd : public CMDIChildWnd {
  VORN_DECLARE_DYNCREATE(CSystemMDIChildWnd)
  VORN_MESSAGE_MAP()

 public:
  void UpdateFrameMenu(bool activate, CWnd* activated, HMENU menuAlt) override;
  // A focused "Edit" (or the edit of a focused "ComboBox") takes the
  // commands and their enable queries first.
  bool OnCmdMsg(UINT id, int code, HandlerCall& call) override;

 private:
  void OnUpdateInsertMode(CommandUpdate* update);
  void OnUpdateTableName(CommandUpdate* update);
  void OnUpdateRecordState(CommandUpdate* update);
  void OnUpdateRecordPosition(CommandUpdate* update);
  LRESULT OnContextMenu(WPARAM, LPARAM lParam);
  void OnPopupMenuAtFocus();
};

}  // namespace vorn
