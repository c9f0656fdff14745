// CTEdit: the platform's edit control as the system's dialogs use it; its
// only change is the handling of typed characters. While ignoreBlanks is
// set a typed blank (and on double-byte systems the ideographic space) is
// swallowed; otherwise on double-byte systems the ideographic space goes on
// as two blanks. Every other character reaches the control unchanged.
#pragma once
#include "host/framework/standard_controls.h"

namespace vorn {

class CTEdit : public CEdit {
  VORN_MESSAGE_MAP()

 public:
  int ignoreBlanks = 0;

 private:
  LRESULT OnChar(WPARAM wParam, LPARAM lParam);
};

}  // namespace vorn
