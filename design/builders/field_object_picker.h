// The field-object picker (CFieldObjectPicker, the field picker's template
// 1202): the form's Query objects by name in list 201 and the Field objects
// of the chosen query's rowset in list 202; the current Field preselects
// its query and itself; only the fields of the filter's kinds are listed.
// A form without queries is told with 32092.
#pragma once
#include <vector>

#include "design/dialogs/save_position_dialog.h"

namespace vorn {

struct ISupports;

class CFieldObjectPicker : public CSavePositionDialog {
  VORN_MESSAGE_MAP()

 public:
  CFieldObjectPicker(const std::vector<ISupports*>& queries, ISupports* current, CWnd* parent, int filter = 0);
  bool OnInitDialog() override;
  void OnOK() override;
  UINT HelpContext(UINT) override { return 406; }

  std::vector<ISupports*> queries;
  ISupports* picked;  // in: the current Field object (or none); out: the chosen one
  int filter;         // the field kinds offered (FieldPassesFilter)

 private:
  void FillFields(bool preselect);
  void OnQueryChanged() { FillFields(false); }
  void OnFieldDoubleClick() { OnOK(); }
};

// True when a Field object was chosen (`picked` then holds it, not counted:
// its rowset keeps it).
bool RunFieldObjectPicker(HWND owner, const std::vector<ISupports*>& queries, ISupports*& picked, int filter = 0);

}  // namespace vorn
