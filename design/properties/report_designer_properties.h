// CRepDesignPropsDialog: the view options of the report designer (grid,
// snap, rulers, stream frames, one row or all, all controls, shading) and
// of the label designer (rulers, stream frames, one row or all, all
// controls). Apply, and OK after a change, write the designer's settings
// and tell the designer to read them again; OK without a change and Cancel
// write nothing. The report designer answers IReportDesignerView.
#pragma once
#include "host/framework/dialog.h"

namespace vorn {

inline constexpr UINT kReportDesignPropsTemplate = 1311, kLabelDesignPropsTemplate = 1312;
inline constexpr int kReportDesignTab = 204, kReportDesignApply = 500;

// What the dialog asks of the designer it was opened for.
struct IReportDesignerView {
  virtual ~IReportDesignerView() = default;
  virtual void ReloadSettings() = 0;   // the settings read again
  virtual void UpdateAllViews() = 0;   // the document's views repainted
};

class CRepDesignPropsDialog : public CDialog {
  VORN_MESSAGE_MAP()

 public:
  CRepDesignPropsDialog(CWnd* owner, IReportDesignerView* designer, bool label);
  bool OnInitDialog() override;
  void OnOK() override;
  UINT HelpContext(UINT) override { return label_ ? 1450 : 1451; }
  void Apply();

 private:
  void OnOptionClick();
  IReportDesignerView* designer_;
  bool label_;
};

bool RunReportDesignPropsDialog(CWnd* owner, IReportDesignerView* designer, bool label);

}  // namespace vorn
