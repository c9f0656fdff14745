#include "design/properties/toolbars_dialog.h"

#include <algorithm>

#include "app/tool_bars.h"
#include "design/properties/property_pages.h"
#include "engine/builtins/settings_store.h"
#include "forms/services/inspector.h"
#include "host/os/common_controls.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/window_tree.h"
#include "resources/strings.h"

namespace vorn {

namespace {

// The list's rows: caption and setting.
struct BarRow {
  unsigned caption;
  int32_t (*get)();
  void (*set)(int32_t);
};
constexpr BarRow kBarRows[] = {
    {33310, GetToolbarsStandard, SetToolbarsStandard},
    {33311, GetToolbarsAlignment, SetToolbarsAlignment},
    {33312, GetToolbarsFormat, SetToolbarsFormat},
    {33313, GetToolbarsFormDesignerComponent, SetToolbarsFormDesignerComponent},
    {33316, GetToolbarsFormDesignerField, SetToolbarsFormDesignerField},
    {33314, GetToolbarsReportDesignerComponent, SetToolbarsReportDesignerComponent},
    {33317, GetToolbarsReportDesignerField, SetToolbarsReportDesignerField},
    {33315, GetToolbarsDataModDesignerComponent, SetToolbarsDataModDesignerComponent},
    {33318, GetInspectorVisible, SetInspectorVisible},
};

// The check boxes of the pages: item and setting.
struct BoxRow {
  int item;
  int32_t (*get)();
  void (*set)(int32_t);
};
constexpr BoxRow kBoxes[] = {
    {201, GetToolbarsLargeButtons, SetToolbarsLargeButtons},
    {202, GetToolbarsShowTooltips, SetToolbarsShowTooltips},
    {203, GetToolbarsFlatButtons, SetToolbarsFlatButtons},
    {221, GetToolbarsComponentShowTabs, SetToolbarsComponentShowTabs},
    {220, GetToolbarsComponentRevertToPointer, SetToolbarsComponentRevertToPointer},
    {223, GetToolbarsComponentDockable, SetToolbarsComponentDockable},
    {241, GetToolbarsFieldShowTabs, SetToolbarsFieldShowTabs},
    {240, GetToolbarsFieldRevertToPointer, SetToolbarsFieldRevertToPointer},
    {243, GetToolbarsFieldDockable, SetToolbarsFieldDockable},
    {260, GetInspectorCategoryView, SetInspectorCategoryView},
    {262, GetInspectorDockable, SetInspectorDockable},
};

// The always-on-top boxes: stored only when changed, the Adjust value then
// turned over.
struct OnTopRow {
  int item, dockable;
  int32_t (*get)();
  void (*set)(int32_t);
  int32_t (*getAdjust)();
  void (*setAdjust)(int32_t);
};
constexpr OnTopRow kOnTopRows[] = {
    {222, 223, GetToolbarsComponentAlwaysOnTop, SetToolbarsComponentAlwaysOnTop,
     GetToolbarsComponentAlwaysOnTopAdjust, SetToolbarsComponentAlwaysOnTopAdjust},
    {242, 243, GetToolbarsFieldAlwaysOnTop, SetToolbarsFieldAlwaysOnTop, GetToolbarsFieldAlwaysOnTopAdjust,
     SetToolbarsFieldAlwaysOnTopAdjust},
    {261, 262, GetInspectorAlwaysOnTop, SetInspectorAlwaysOnTop, GetInspectorAlwaysOnTopAdjust,
     SetInspectorAlwaysOnTopAdjust},
};

// The radio groups: the buttons and their values, the value a group with
// no button checked stores, and the button another stored value shows.
struct RadioGroup {
  std::array<int, 4> items;
  std::array<int, 4> values;
  int count, noneValue, otherItem;
  int32_t (*get)();
  void (*set)(int32_t);
};
const RadioGroup kRadioGroups[] = {
    {{210, 211, 212, 213}, {1, 0, 2, 3}, 4, 0, 211, GetToolbarsComponentDrawMode, SetToolbarsComponentDrawMode},
    {{230, 231, 232, 0}, {1, 2, 3, 0}, 3, 3, 232, GetToolbarsFieldDrawMode, SetToolbarsFieldDrawMode},
    {{250, 251, 252, 0}, {1, 2, 0, 0}, 3, 1, 250, GetToolbarsFieldBuddyTextControlType,
     SetToolbarsFieldBuddyTextControlType},
};

constexpr UINT kHelpByTab[] = {1426, 1427, 1428, 1429};

}  // namespace

PaletteRefreshHooks& RegisteredPaletteRefresh() {
  static PaletteRefreshHooks hooks;
  return hooks;
}

const MessageMapEntry CToolbarsDialog::messageEntries[] = {
    VORN_NOTIFY(TCN_SELCHANGE, kToolbarsTabs, CToolbarsDialog::OnTabChange),
    VORN_CONTROL(BN_CLICKED, 222, CToolbarsDialog::OnAlwaysOnTop),
    VORN_CONTROL(BN_CLICKED, 242, CToolbarsDialog::OnAlwaysOnTop),
    VORN_CONTROL(BN_CLICKED, 261, CToolbarsDialog::OnAlwaysOnTop),
    VORN_MESSAGE(WM_DESTROY, CToolbarsDialog::OnDestroyDialog),
};
const MessageMap CToolbarsDialog::messageMap{"CToolbarsDialog", &CDialog::messageMap, CToolbarsDialog::messageEntries};

CToolbarsDialog::CToolbarsDialog(CWnd* parent)
    : CPagedDialog(kToolbarsFirstPage, kToolbarsLastPage, kToolbarsFrameTemplate, parent) {
  focusFirstControl = false;
}

UINT CToolbarsDialog::HelpContext(UINT) {
  const int tab = hwnd ? SelectedTab(hwnd, kToolbarsTabs) : -1;
  return tab >= 0 && tab < 4 ? kHelpByTab[tab] : 1426;
}

bool CToolbarsDialog::OnInitDialog() {
  const bool result = CPagedDialog::OnInitDialog();
  if (CEnvironmentTemplate* active = GetActiveDocTemplate()) SaveTemplateToolBarStates(active);
  InsertTabCaptions(hwnd, kToolbarsTabs, {33300, 33301, 33302, 33303});
  const int tab = std::clamp(GetToolbarsCurrentTab(), 0, PageCount() - 1);
  SelectTab(hwnd, kToolbarsTabs, tab);
  list.SubclassDlgItem(kToolbarsList, this);
  list.SetCheckStyle(3);
  for (int i = 0; i < static_cast<int>(std::size(kBarRows)); ++i) {
    list.AddString(std::u16string(ResourceString(kBarRows[i].caption)));
    list.SetCheck(i, kBarRows[i].get() ? 1 : 0);
  }
  list.SetCurSel(0);
  for (const BoxRow& box : kBoxes) CheckItem(hwnd, box.item, box.get());
  for (const OnTopRow& row : kOnTopRows) CheckItem(hwnd, row.item, row.get());
  const bool flat = FlatToolBarsAvailable();
  for (const RadioGroup& group : kRadioGroups) {
    int value = group.get();
    if (!flat && value == 3) value = 2;  // no flat images: the plain ones
    int shown = group.otherItem;
    for (int k = 0; k < group.count; ++k)
      if (group.values[static_cast<size_t>(k)] == value) shown = group.items[static_cast<size_t>(k)];
    CheckRadioButton(hwnd, group.items[0], group.items[static_cast<size_t>(group.count - 1)], shown);
  }
  if (!flat) {
    CheckItem(hwnd, 203, 0);
    for (int item : {203, 213, 232}) EnableDialogItem(hwnd, item, false);
  }
  ShowPage(static_cast<uint32_t>(tab));
  EnableDockables();
  return result;
}

LRESULT CToolbarsDialog::OnDestroyDialog(WPARAM, LPARAM) {
  if (list.hwnd) list.UnsubclassWindow();
  return Default();
}

void CToolbarsDialog::EnableDockables() {
  for (const OnTopRow& row : kOnTopRows) EnableDialogItem(hwnd, row.dockable, IsItemChecked(hwnd, row.item) != 0);
}

void CToolbarsDialog::OnTabChange(NMHDR*, LRESULT* result) {
  const int tab = SelectedTab(hwnd, kToolbarsTabs);
  if (tab >= 0) ShowPage(static_cast<uint32_t>(tab));
  if (result) *result = 0;
}

void CToolbarsDialog::OnOK() {
  SetToolbarsCurrentTab(std::max(0, SelectedTab(hwnd, kToolbarsTabs)));
  for (int i = 0; i < static_cast<int>(std::size(kBarRows)); ++i) kBarRows[i].set(list.GetCheck(i) ? 1 : 0);
  const int32_t categoryView = GetInspectorCategoryView();
  for (const BoxRow& box : kBoxes) box.set(IsItemChecked(hwnd, box.item));
  for (const OnTopRow& row : kOnTopRows) {
    const int checked = IsItemChecked(hwnd, row.item);
    if (checked == row.get()) continue;
    row.set(checked);
    row.setAdjust(row.getAdjust() ? 0 : 1);
  }
  for (const RadioGroup& group : kRadioGroups) {
    int value = group.noneValue;
    for (int k = 0; k < group.count; ++k)
      if (IsItemChecked(hwnd, group.items[static_cast<size_t>(k)])) value = group.values[static_cast<size_t>(k)];
    group.set(value);
  }
  if (GetInspectorCategoryView() != categoryView)
    if (IPropertiesTool* inspector = GetPropertiesTool()) inspector->RefreshCategoryView();
  const PaletteRefreshHooks& palettes = RegisteredPaletteRefresh();
  if (palettes.controlPalettes) palettes.controlPalettes(0);
  if (palettes.fieldPalettes) palettes.fieldPalettes();
  RefreshActiveToolBars();
  EndDialog(IDOK);
}

bool RunToolbarsDialog(HWND owner) {
  CToolbarsDialog dialog(CWnd::FromHandle(owner));
  return dialog.DoModal() == IDOK;
}

}  // namespace vorn
