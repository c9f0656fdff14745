// Names and parents of new controls, shared by every control's language
// constructor: the name id a constructor's arguments give, the container a
// parent argument names, the member of a parent that holds a control, and
// unique member names (CONTAINER1, CONTAINER2, ...: engine/objects/member_names.h).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/interp/value.h"
#include "engine/objects/member_names.h"

namespace vorn {

struct IControlContainer;

// The name id of a new control of a class: one argument (or a logical
// second one) gives the class name made unique among the parent's members
// and controls; a second argument naming the class (case ignored) too;
// another name its member id in the parent (145 when taken). No argument:
// 58 "1"; more than two: 59 "2".
int32_t ControlNameIdFromArgs(std::u16string_view className, uint32_t argc, const VarType* parent,
                              const VarType* name);
// The container a parent names: a text an open form window (at most 33
// characters, blanks cut, case ignored), an object its interface 127;
// error 293 with the text (empty for an object) when there is none.
IControlContainer* ParentContainerFromArg(const VarType& parent);
// The name id of the parent's member whose value is the object, -1 when none.
int32_t FindPropertyNameOfObject(ISupports* parent, ISupports* object);
// The parent gets a dynamic member of that name referring to the child,
// when it has none that does.
void EnsureMemberRefersTo(ISupports* parent, ISupports* child, uint16_t nameId);

}  // namespace vorn
