#include "app/mdi_child.h"

#include "app/document_templates.h"
#include "app/status_bar.h"
#include "app/system_edit.h"
#include "app/tool_bars.h"
#include "engine/services/app.h"
#include "engine/services/workareas.h"
#include "host/framework/status_bar.h"
#include "resources/strings.h"

namespace vorn {

VORN_IMPLEMENT_DYNCREATE(CSystemMDIChildWnd, CMDIChildWnd)

namespace {

constexpr UINT kPaneInsertMode = 30003, kPaneRecordPosition = 30011, kPaneRecordState = 30012, kPaneTable = 30013;
constexpr UINT kTextInsertOn = 30020, kTextInsertOff = 30021;
constexpr UINT kCommandPopupAtFocus = 2330;

void ShowTemplateBars(CMDIFrameWnd* frame, CEnvironmentTemplate* t) {
  if (!t) return;
  if (frame) SetTemplateStatusPanes(frame->GetStatusBar(), t->panes.data(), static_cast<int>(t->panes.size()));
  ShowTemplateToolBars(t, true);
}

// The indicator's text from the selected work area's table.
void ShowWorkAreaText(CommandUpdate* update, AreaText text) {
  update->Enable(true);
  IWorkAreas& areas = WorkAreas();
  update->SetText(areas.WorkAreaText(areas.SelectedWorkArea(), text, 0));
}

}  // namespace

const MessageMapEntry CSystemMDIChildWnd::messageEntries[] = {
    VORN_UPDATE(kPaneInsertMode, CSystemMDIChildWnd::OnUpdateInsertMode),
    VORN_UPDATE(kPaneRecordPosition, CSystemMDIChildWnd::OnUpdateRecordPosition),
    VORN_UPDATE(kPaneRecordState, CSystemMDIChildWnd::OnUpdateRecordState),
    VORN_UPDATE(kPaneTable, CSystemMDIChildWnd::OnUpdateTableName),
    VORN_MESSAGE(WM_CONTEXTMENU, CSystemMDIChildWnd::OnContextMenu),
    VORN_COMMAND(kCommandPopupAtFocus, CSystemMDIChildWnd::OnPopupMenuAtFocus),
};
const MessageMap CSystemMDIChildWnd::messageMap{"CSystemMDIChildWnd", &CMDIChildWnd::messageMap,
                                                CSystemMDIChildWnd::messageEntries};

void CSystemMDIChildWnd::UpdateFrameMenu(bool activate, CWnd* activated, HMENU menuAlt) {
  CMDIChildWnd::UpdateFrameMenu(activate, activated, menuAlt);
  CMDIFrameWnd* frame = GetMDIFrame();
  if (!activate) {
    CEnvironmentTemplate* leaving = CurrentBarTemplate();
    SaveTemplateToolBarStates(leaving);
    SaveTemplateBarPlacements(leaving);
  }
  if (activate)
    ShowTemplateBars(frame, GetTemplateOfFrame(this));
  else if (!activated)
    ShowTemplateBars(frame, DefaultBarTemplate());
}

bool CSystemMDIChildWnd::OnCmdMsg(UINT id, int code, HandlerCall& call) {
  if (HWND edit = CSystemEdit::FocusedEdit()) {
    CSystemEdit target(edit);
    if (target.OnCmdMsg(id, code, call)) return true;
  }
  return CMDIChildWnd::OnCmdMsg(id, code, call);
}

// Forms are not built yet: every window's indicators follow the selected work area.
void CSystemMDIChildWnd::OnUpdateInsertMode(CommandUpdate* update) {
  update->Enable(true);
  update->SetText(std::u16string(ResourceString(ApplicationInsertMode() ? kTextInsertOn : kTextInsertOff)));
}

void CSystemMDIChildWnd::OnUpdateTableName(CommandUpdate* update) { ShowWorkAreaText(update, AreaText::IndicatorTable); }

void CSystemMDIChildWnd::OnUpdateRecordState(CommandUpdate* update) {
  ShowWorkAreaText(update, AreaText::IndicatorState);
}

void CSystemMDIChildWnd::OnUpdateRecordPosition(CommandUpdate* update) {
  ShowWorkAreaText(update, AreaText::IndicatorPosition);
}

LRESULT CSystemMDIChildWnd::OnContextMenu(WPARAM, LPARAM lParam) {
  ShowActiveTemplatePopupMenu(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
  return 0;
}

void CSystemMDIChildWnd::OnPopupMenuAtFocus() { ShowActiveTemplatePopupMenuAt(); }

}  // namespace vorn
