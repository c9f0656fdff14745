// The "More" pause of the application frame (dialog 1070): shown when a
// paged listing (DISPLAY, TYPE ... MORE, REPORT FORM ... MORE) has filled
// the output window. OK goes on with the listing; Cancel, Esc or closing the
// pause ends it. The pause keeps its place on the screen between runs
// (section Dialogs, key More, of the settings file).
#pragma once

#include "host/framework/dialog.h"

namespace vorn {

class CMoreDialog : public CDialog {
 public:
  static constexpr UINT kTemplate = 1070;
  explicit CMoreDialog(CWnd* parent);
  bool OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

  bool stillOpen = false;  // set while shown; OK clears it

 private:
  void SavePosition();
};

// Runs the pause: true to go on. While the environment's windows are hidden
// for running forms no pause shows and the listing goes on.
bool ShowMorePause();

}  // namespace vorn
