// CLabelTypesDialog: the label stock of a report that prints labels, on
// the label expert's stock page (template 2034) with the common buttons of
// template 1330. The label-type controls fill combo 2330 with the stocks
// of the label-type table and show the chosen one's measures; OK lays its
// labels out on the report and keeps the row as the LabelType setting.
#pragma once
#include <string_view>

#include "design/dialogs/paged_dialog.h"
#include "design/experts/label_types.h"

namespace vorn {

struct ISupports;

inline constexpr int kLabelTypesPage = 2034, kLabelTypesCommon = 1330;
inline constexpr UINT kLabelTypesCaption = 34420, kNoLabelTypeTable = 34458;

class CLabelTypesDialog : public CPagedDialog, public CLabelTypeControls {
  VORN_MESSAGE_MAP()

 public:
  CLabelTypesDialog(ISupports* report, CWnd* parent);
  bool OnInitDialog() override;
  void OnOK() override;
  UINT HelpContext(UINT) override { return 401; }

  int result = 0;  // 1 after OK

 private:
  void OnTypeChanged() { ShowLabelType(); }
  LRESULT OnSettingChange(WPARAM wParam, LPARAM lParam);

  ISupports* report_;
};

// 1 when confirmed, else 0 (also when the label-type table cannot be read:
// message 34458).
int RunLabelTypesDialog(HWND owner, ISupports* report);

}  // namespace vorn
