// The controls whose language constructors the interpreter holds (NEW
// TextLabel(parent [, name]) ...): made here by kind when the interpreter
// asks the control services for one. A class whose module lives in a room
// above this one adds itself when it registers.
#pragma once
#include <cstdint>

namespace vorn {

class CPellanPanelObject;
struct IControlContainer;
struct ControlClassInfo;

// Made by kind from now on (a kind already there stays as it was).
void AddKindControl(const ControlClassInfo& info);

// The new control of that kind in the container with its language object
// made and one reference on the control for the caller; null for a kind
// this build has no class for.
CPellanPanelObject* CreateControlOfKind(int kind, IControlContainer* container, int32_t nameId);

}  // namespace vorn
