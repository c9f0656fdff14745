/*
 * Runs the choice of label stock as one modal dialog over a report. The constructor rewrites the
 * merged template before the window exists; OnInitDialog then fills the label controls from the
 * report's lengths, or ends the dialog at once when that fails. OnOK lays the selected type out on
 * the report, and RunLabelTypesDialog hands back `result`, which stays 0 on each path but that
 * one.
 */
#include "design/builders/label_types_dialog.h"

#include <cstring>
#include <string>

#include "design/builders/small_tools.h"
#include "design/experts/report_tool.h"
#include "engine/builtins/settings_store.h"
#include "engine/objects/supports.h"
#include "engine/services/app.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/message_queue.h"
#include "report/engine/report.h"
#include "resources/strings.h"

namespace vorn {

namespace {

constexpr UINT kSettingChangeMessage = 0x001A;

}  // namespace

const MessageMapEntry CLabelTypesDialog::messageEntries[] = {
    VORN_CONTROL(CBN_SELCHANGE, kLabelTypeCombo, CLabelTypesDialog::OnTypeChanged),
    VORN_MESSAGE(kSettingChangeMessage, CLabelTypesDialog::OnSettingChange),
};
const MessageMap CLabelTypesDialog::messageMap{"CLabelTypesDialog", &CDialog::messageMap,
                                               CLabelTypesDialog::messageEntries};

CLabelTypesDialog::CLabelTypesDialog(ISupports* report, CWnd* parent)
    : CPagedDialog(kLabelTypesPage, kLabelTypesPage, kLabelTypesCommon, parent), report_(report) {
  // The stock page is a child page of the label expert; standing alone its
  // header is a dialog box's (the style is the header's first word).
  if (BYTE* header = const_cast<BYTE*>(MergedBytes())) {
    DWORD style = 0;
    // Copied out and back bytewise, since a byte buffer gives no promise of DWORD alignment.
    std::memcpy(&style, header, sizeof style);
    // WS_CHILD and WS_POPUP exclude each other, so the child bits have to go as the popup ones
    // come in.
    style = (style & ~static_cast<DWORD>(WS_CHILD | DS_CONTROL)) | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    std::memcpy(header, &style, sizeof style);
  }
}

bool CLabelTypesDialog::OnInitDialog() {
  CPagedDialog::OnInitDialog();
  SetWindowText(std::u16string(ResourceString(kLabelTypesCaption)));
  ShowPage(0);
  if (!FillLabelTypes(hwnd, ReportLengths(report_))) {
    App().MessageBox(ResourceString(kNoLabelTypeTable), ResourceString(kLabelTypesCaption), kMbOk | kMbIconExclamation);
    EndDialog(IDCANCEL);
    return false;
  }
  return true;
}

LRESULT CLabelTypesDialog::OnSettingChange(WPARAM, LPARAM lParam) {
  // The section name may be null in this message; it then becomes an empty view.
  const auto* section = reinterpret_cast<const char16_t*>(lParam);
  OnSettingsChange(section ? std::u16string_view(section) : std::u16string_view());
  return 0;
}

void CLabelTypesDialog::OnOK() {
  // With no type selected the report and the kept index stay as they were, and the dialog still
  // closes with result 1.
  if (CLabelType* type = SelectedLabelType()) {
    LayoutLabels(*type, report_);
    SetLabelDesignerLabelType(SelectedLabelTypeIndex());
  }
  result = 1;
  EndDialog(IDOK);
}

int RunLabelTypesDialog(HWND owner, ISupports* report) {
  CLabelTypesDialog dialog(report, OwnerOf(owner));
  dialog.DoModal();
  return dialog.result;
}

}  // namespace vorn
