// CExitPanel: the error panel (dialog 1160) that a run-time error or an
// interruption shows under error actions 4 and 5: the message, the source
// file (its file-name part when the whole does not fit), the procedure and
// the line, and the ways on, each enabled only where it can work. Its
// buttons end it with their own ids; RunExitPanel answers the id (0 when
// the dialog failed).
#pragma once
#include "engine/services/app.h"
#include "host/framework/dialog.h"

namespace vorn {

// The panel's ways on.
inline constexpr int kPanelCancel = 2, kPanelIgnore = 5, kPanelFix = 105, kPanelSuspend = 106,
                     kPanelDebug = 107, kPanelErrorHelp = 108, kPanelHelp = 9;

class CExitPanel : public CDialog {
 public:
  CExitPanel(const ErrorReport& report, CWnd* parent);
  bool OnInitDialog() override;
  bool OnCommand(WPARAM wParam, LPARAM lParam) override;

  // Which ways on may be taken for the report (the error number, the file,
  // whether it was compiling).
  static bool CanFix(const ErrorReport& report);
  static bool CanIgnore(const ErrorReport& report);
  static bool CanSuspend(const ErrorReport& report);
  static bool CanDebug(const ErrorReport& report);

 private:
  const ErrorReport& report_;
};

int RunExitPanel(const ErrorReport& report, CWnd* parent);
// The panel's answer as the engine's choice (0, a failed panel: go on).
ErrorChoice ErrorChoiceOfButton(int button);

}  // namespace vorn
