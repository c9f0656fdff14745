// The language members the control base answers for every control class
// (left, top, width, height, colorNormal, anchor, on the control's
// interface 24), and the Container class's members made of them.
#pragma once

namespace vorn {

// Once, before a control class's map is first built.
void RegisterControlBaseMembers();

}  // namespace vorn
