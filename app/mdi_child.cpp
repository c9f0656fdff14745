#include "app/mdi_child.h"

#include "app/document_templates.h"
#include "app/frame_window.h"
#include "app/tool_bars.h"
#include "host/framework/document.h"
#include "host/framework/view.h"

namespace vorn {

VORN_IMPLEMENT_DYNCREATE(CSystemMDIChildWnd, CMDIChildWnd)

namespace {

void ShowTemplateBars(CMDIFrameWnd* frame, CEnvironmentTemplate* t) {
  if (!t) return;
  if (auto* main = dynamic_cast<CFrameWindow*>(frame))
    SetTemplateStatusPanes(&main->statusBar, t->panes.data(), static_cast<int>(t->panes.size()));
  ShowTemplateToolBars(t, true);
}

}  // namespace

void CSystemMDIChildWnd::UpdateFrameMenu(bool activate, CWnd* activated, HMENU menuAlt) {
  CMDIChildWnd::UpdateFrameMenu(activate, activated, menuAlt);
  CMDIFrameWnd* frame = GetMDIFrame();
  if (!activate) SaveTemplateBarPlacements(CurrentBarTemplate());
  if (activate) {
    // A new child is activated before its view is the active one: its first pane tells.
    CDocument* document = GetActiveDocument();
    if (!document)
      if (auto* pane = dynamic_cast<CView*>(GetDlgItem(static_cast<int>(AFX_IDW_PANE_FIRST))))
        document = pane->GetDocument();
    ShowTemplateBars(frame, document ? dynamic_cast<CEnvironmentTemplate*>(document->GetDocTemplate()) : nullptr);
  } else if (!activated) {
    ShowTemplateBars(frame, DefaultBarTemplate());
  }
}

}  // namespace vorn
