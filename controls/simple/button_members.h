// The language members of the PushButton, CheckBox and RadioButton classes:
// their own properties (interface 23) and the member lists of the three
// class descriptors, made of them and of the control base's members.
#pragma once

namespace vorn {

// Once, before a button class's map is first built.
void RegisterButtonMembers();

}  // namespace vorn
