// CTEdit: the platform's edit control as the system's dialogs use it; its
// only change is the handling of typed characters. While ignoreBlanks is
// set a typed blank (and on double-byte systems the ideographic space) is
// swallowed; otherwise on double-byte systems the ideographic space goes on
// as two blanks. Every other character reaches the control unchanged; a
// subclass that filters characters hands the one it keeps to PassChar.
#pragma once
#include "host/framework/standard_controls.h"

namespace vorn {

class CTEdit : public CEdit {
  VORN_MESSAGE_MAP()

 public:
  int ignoreBlanks = 0;

 protected:
  // The typed character `ch` (which a subclass may have changed) through
  // the blank handling to the edit window.
  LRESULT PassChar(WPARAM ch, LPARAM lParam);

 private:
  LRESULT OnChar(WPARAM wParam, LPARAM lParam);
};

}  // namespace vorn
