// CSystemEdit: the system's own edit control class, the base of CSpinEdit
// and of the designers' edits. For now it passes every message on to the
// edit window; the form designer completes this same class.
#pragma once
#include "host/framework/standard_controls.h"

namespace vorn {

class CSystemEdit : public CEdit {
  VORN_MESSAGE_MAP()
};

}  // namespace vorn
