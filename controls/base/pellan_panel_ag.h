// CPellanPanelAg: the per-control aggregate, the language-side half of a
// control that its base creates and destroys. It keeps what the language
// properties of every control share; this build holds the border switch
// and the metric the base reads, with the language accessors to come.
#pragma once
#include "engine/objects/supports.h"

namespace vorn {

class CPellanPanelObject;

class CPellanPanelAg {
 public:
  explicit CPellanPanelAg(CPellanPanelObject* control) : control_(control) {}
  CPellanPanelObject* Control() const { return control_; }
  // The aggregate's own interfaces (25, 7, 45, 62, 71, 86, 124, 142): none
  // yet, so the control's lookup answers null for them.
  ISupports* QueryInterface(int) { return nullptr; }
  // Slot 30: the control's window is no longer the aggregate's to keep.
  void LetGoOfWindow() {}

  bool border = false;
  int metric = 0;

 private:
  CPellanPanelObject* control_;
};

}  // namespace vorn
