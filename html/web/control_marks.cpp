#include "html/web/control_marks.h"

#include "engine/objects/companion.h"

namespace vorn {

IControlPanel* ControlPanelOf(ISupports* control) {
  if (auto* panel = QueryAs<IControlPanel>(control, kIidControl)) return panel;
  ICompanionPositionObject* position = CompanionPositionOf(control);
  return position ? QueryAs<IControlPanel>(position->GetCompanion(), kIidControl) : nullptr;
}

void IControlList::ClearControlMarks() {
  for (ISupports* c = FirstControl(); c; c = NextControl(c))
    if (IControlPanel* panel = ControlPanelOf(c)) panel->StateByte() &= static_cast<uint8_t>(~kControlMark);
}

ISupports* IControlList::MarkedFrom(ISupports* control) {
  for (ISupports* c = control; c; c = NextControl(c)) {
    IControlPanel* panel = ControlPanelOf(c);
    if (panel && (panel->StateByte() & kControlMark)) return c;
  }
  return nullptr;
}

ISupports* IControlList::FirstMarkedControl() { return MarkedFrom(FirstControl()); }

ISupports* IControlList::NextMarkedControl(ISupports* control) {
  return control ? MarkedFrom(NextControl(control)) : nullptr;
}

}  // namespace vorn
