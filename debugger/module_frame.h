// CDebuggerModuleFrame: a source window, an MDI child of the main frame
// with its own module document and one page (CDebuggerModuleView) per
// module it shows: one page without tabs, more with tabbed windows, of
// which the selected one is shown over the frame's client area. Selecting
// a page makes its file the shown module.
#pragma once
#include <string>
#include <vector>

#include "host/framework/mdi_frame_wnd.h"

namespace vorn::debugger {

class CDebuggerModuleDoc;
class CDebuggerModuleView;

class CDebuggerModuleFrame : public CMDIChildWnd {
  VORN_MESSAGE_MAP()
  VORN_DECLARE_DYNCREATE(CDebuggerModuleFrame)

 public:
  void RecalcLayout() override;
  void OnUpdateFrameTitle(bool addToTitle) override;
  // The main frame follows: its template's bars and status panes.
  void UpdateFrameMenu(bool activate, CWnd* activated, HMENU menuAlt) override;

  CDebuggerModuleDoc* Document() const;
  const std::vector<CDebuggerModuleView*>& Pages() const { return pages_; }
  CDebuggerModuleView* SelectedPage() const;
  int SelectedIndex() const { return selected_; }
  // A new empty page, selected; null when it could not be made.
  CDebuggerModuleView* AddPage();
  void SelectPage(int index);
  // The page goes (never the last one); the one before it is selected.
  void ClosePage(int index);
  // Where the frame stands when neither minimised nor maximised.
  RECT NormalRect() const;
  // The view made by the frame's creation is its first page.
  bool OnCreateClient(CREATESTRUCTW* create, CCreateContext* context) override;

 private:
  LRESULT OnCloseMessage(WPARAM, LPARAM);
  LRESULT OnFrameMoved(WPARAM, LPARAM);

  std::vector<CDebuggerModuleView*> pages_;
  int selected_ = -1;
  UINT nextPageId_ = 0xE901;
};

}  // namespace vorn::debugger
