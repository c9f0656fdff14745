// CComponentTypesDialog (template 1291): which of two controls the
// designers make when a field of each kind is dropped from the field
// palette, one radio pair per kind (numeric, date, logical, memo, binary,
// OLE at items 1100 to 1111), stored as the twelve "ComponentTypes"
// settings: mode 0 the forms' keys, mode 1 those ending in ForTables.
// OK in mode 0 has the form and report field palettes rebuilt.
#pragma once
#include "host/framework/dialog.h"

namespace vorn {

inline constexpr UINT kComponentTypesTemplate = 1291;
inline constexpr int kComponentTypesFirstRadio = 1100, kComponentTypesDefaults = 1120;
inline constexpr UINT kComponentTypesFormsCaption = 33375, kComponentTypesTablesCaption = 33376;

class CComponentTypesDialog : public CDialog {
  VORN_MESSAGE_MAP()

 public:
  CComponentTypesDialog(int mode, CWnd* parent);
  bool OnInitDialog() override;
  void OnOK() override;
  UINT HelpContext(UINT) override { return 1472; }

  int mode;  // 0 forms, 1 tables

 private:
  void Show(int pair, int value);
  void OnDefaults();
};

// Runs the dialog; true on OK.
bool RunComponentTypesDialog(HWND owner, int mode);

}  // namespace vorn
