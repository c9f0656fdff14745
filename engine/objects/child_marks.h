// The child mark of an object's properties: a property whose object value
// has the object as its parent is the object's own child (a control, a
// query or a menu it made), which a design writes inside the object and
// releases with it. Designers, the Designer class and data modules mark an
// object's children after they load or change it.
#pragma once
#include "engine/objects/supports.h"

namespace vorn {

// Sets the child mark on every assigned object-valued property whose value
// has the object as parent and takes it off the others; `recursive` marks
// the children's own children too.
void MarkChildProperties(ISupports* object, bool recursive);

// The parent of an object: its "parent" member when that holds an object,
// else none (also when reading it fails).
ISupports* GetParentObject(ISupports* object);

}  // namespace vorn
