// The controls whose language constructors the interpreter holds (NEW
// TextLabel(parent [, name]) ...): made here by kind when the interpreter
// asks the control services for one.
#pragma once
#include <cstdint>

namespace vorn {

class CPellanPanelObject;
struct IControlContainer;

// The new control of that kind in the container with its language object
// made and one reference on the control for the caller; null for a kind
// this build has no class for.
CPellanPanelObject* CreateControlOfKind(int kind, IControlContainer* container, int32_t nameId);

}  // namespace vorn
