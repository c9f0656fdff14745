/*
 * One dialog class serves both designers, with the label flag picking the template, the captions
 * and the column of setting functions. Opening it copies the stored settings into the controls,
 * and applying copies them back and then notifies the open designer, if there is one. The enabled
 * state of the Apply button is the only record of an unsaved change: a click turns it on, applying
 * turns it off, and OK reads it.
 */
#include "design/properties/report_designer_properties.h"

#include "design/properties/property_pages.h"
#include "engine/builtins/settings_store.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/window_tree.h"
#include "resources/strings.h"

namespace vorn {

namespace {

// The check boxes: item, the report designer's setting, the label
// designer's (none: the box is the report designer's only).
struct ViewOption {
  int item;
  int32_t (*reportGet)();
  void (*reportSet)(int32_t);
  int32_t (*labelGet)();
  void (*labelSet)(int32_t);
};
// OnInitDialog reads and Apply writes through this same table, so a getter and its setter must be
// both present or both null. A further check box needs a row here and an item id within 200 to
// 209, the range whose clicks the message map handles.
constexpr ViewOption kViewOptions[] = {
    {200, GetReportDesignerShowGrid, SetReportDesignerShowGrid, nullptr, nullptr},
    {205, GetReportDesignerSnapTo, SetReportDesignerSnapTo, nullptr, nullptr},
    {203, GetReportDesignerShowRuler, SetReportDesignerShowRuler, GetLabelDesignerShowRuler, SetLabelDesignerShowRuler},
    {206, GetReportDesignerShowStreamFrame, SetReportDesignerShowStreamFrame, GetLabelDesignerShowStreamFrame,
     SetLabelDesignerShowStreamFrame},
    {208, GetReportDesignerAllControls, SetReportDesignerAllControls, GetLabelDesignerAllControls,
     SetLabelDesignerAllControls},
    {209, GetReportDesignerShowShading, SetReportDesignerShowShading, nullptr, nullptr},
};
constexpr int kOneRowRadio = 201, kAllRowsRadio = 202;

}  // namespace

const MessageMapEntry CRepDesignPropsDialog::messageEntries[] = {
    VORN_MAP_ROW(Command, WM_COMMAND, BN_CLICKED, 200, 209, nullptr, CRepDesignPropsDialog::OnOptionClick,
                 "BN_CLICKED options"),
    VORN_CONTROL(BN_CLICKED, kReportDesignApply, CRepDesignPropsDialog::Apply),
};
const MessageMap CRepDesignPropsDialog::messageMap{"CRepDesignPropsDialog", &CDialog::messageMap,
                                                   CRepDesignPropsDialog::messageEntries};

CRepDesignPropsDialog::CRepDesignPropsDialog(CWnd* owner, IReportDesignerView* designer, bool label)
    : CDialog(label ? kLabelDesignPropsTemplate : kReportDesignPropsTemplate, owner),
      designer_(designer),
      label_(label) {}

bool CRepDesignPropsDialog::OnInitDialog() {
  const bool result = CDialog::OnInitDialog();
  if (label_) SetWindowText(std::u16string(ResourceString(34457)));
  InsertTabCaptions(hwnd, kReportDesignTab, {label_ ? 34456u : 34452u});
  SelectTab(hwnd, kReportDesignTab, 0);
  for (const ViewOption& option : kViewOptions) {
    // A label dialog skips the rows without label functions, such as 200, 205 and 209.
    int32_t (*get)() = label_ ? option.labelGet : option.reportGet;
    if (get) CheckItem(hwnd, option.item, get());
  }
  const int32_t oneRow = label_ ? GetLabelDesignerShowOnlyOneRow() : GetReportDesignerShowOnlyOneRow();
  CheckRadioButton(hwnd, kOneRowRadio, kAllRowsRadio, oneRow ? kOneRowRadio : kAllRowsRadio);
  // Apply must start disabled, or OK would write settings that nobody changed.
  EnableDialogItem(hwnd, kReportDesignApply, false);
  CenterWindow();
  return result;
}

void CRepDesignPropsDialog::OnOptionClick() { EnableDialogItem(hwnd, kReportDesignApply, true); }

void CRepDesignPropsDialog::Apply() {
  for (const ViewOption& option : kViewOptions) {
    void (*set)(int32_t) = label_ ? option.labelSet : option.reportSet;
    if (set) set(IsItemChecked(hwnd, option.item));
  }
  const int oneRow = IsItemChecked(hwnd, kOneRowRadio);
  if (label_)
    SetLabelDesignerShowOnlyOneRow(oneRow);
  else
    SetReportDesignerShowOnlyOneRow(oneRow);
  // The settings are all stored by now, which ReloadSettings depends on; the views are repainted
  // last, so that they show the new values. Without a designer the settings are still written.
  if (designer_) {
    designer_->ReloadSettings();
    designer_->UpdateAllViews();
  }
  // Turned off again so that OK straight after Apply does not write a second time.
  EnableDialogItem(hwnd, kReportDesignApply, false);
}

void CRepDesignPropsDialog::OnOK() {
  if (::vorn::IsWindowEnabled(::vorn::GetDlgItem(hwnd, kReportDesignApply))) Apply();
  EndDialog(IDOK);
}

// True means the dialog was closed with OK, even if nothing was changed or written.
bool RunReportDesignPropsDialog(CWnd* owner, IReportDesignerView* designer, bool label) {
  CRepDesignPropsDialog dialog(owner, designer, label);
  return dialog.DoModal() == IDOK;
}

}  // namespace vorn
