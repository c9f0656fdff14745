// Names of objects held by other objects: the property that holds an object
// within its parent, the dotted path of an object inside another, and the
// naming of the controls an object holds after the properties that hold
// them (what a design does before it writes its source).
#pragma once
#include <optional>
#include <string>

#include "engine/objects/supports.h"

namespace vorn {

// The name of the property of the object's parent that holds it (the
// parent from interface 275, else its "parent" property); empty when none.
std::u16string PropertyNameInParent(ISupports* object);
// The member names from `inside` down to the object, joined by "."
// (depth first over object-valued properties and "ref"); empty when the
// object is not below it.
std::u16string ObjectPathInside(ISupports* object, ISupports* inside);
// Every assigned property of the object that holds a control gives the
// control the property's name (as a name id); the answer is the object's
// property listing, or nothing for an object without a member container.
std::optional<std::u16string> AssignChildNameIds(ISupports* object);
// The walks of AssignChildNameIds in progress (raised for each, lowered after).
int ChildNamingDepth();

}  // namespace vorn
