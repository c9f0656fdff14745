// The control list of a form view or a report, walked by the controls' mark
// bit (bit 0x04 of the state byte of a control's panel object). The list's
// own class gives its first and next controls; clearing the marks and
// finding the marked controls are written once here for every list.
#pragma once
#include <cstdint>

#include "engine/objects/supports.h"

namespace vorn {

inline constexpr uint8_t kControlMark = 0x04;

// A control's panel object: the state byte that holds the mark.
struct IControlPanel : ISupports {
  virtual uint8_t& StateByte() = 0;
};
// The panel object of a control, or null: its interface 54, or for a data
// component the panel of the companion that shows it (interface 163, slot 10).
IControlPanel* ControlPanelOf(ISupports* control);

class IControlList : public ISupports {
 public:
  virtual ISupports* FirstControl() = 0;                   // 0
  virtual ISupports* NextControl(ISupports* control) = 0;  // 1

  void ClearControlMarks();                                // 3
  ISupports* FirstMarkedControl();                         // 4
  ISupports* NextMarkedControl(ISupports* control);        // 5

 protected:
  ~IControlList() override = default;

 private:
  ISupports* MarkedFrom(ISupports* control);
};

}  // namespace vorn
