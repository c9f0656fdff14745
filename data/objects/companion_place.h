// What a non-visual data object shows of its place in a container: the
// design-time place of its icon (`left`, `top`, `width`, `height`, kept by
// its CCompanionPositionObject) and its `name`, the member of its parent
// that holds it. The accessors serve the data component classes.
#pragma once
#include <string>

#include "data/engine/data_objects.h"
#include "engine/objects/class_maps.h"

namespace vorn::data {

// The name of the member of `parent` that holds `self`, lower-cased (at
// most 63 characters); empty without a parent or such a member.
std::u16string NameInParent(ISupports* parent, ISupports* self);

// The accessor of one number of a core's place; `PlaceOf` finds the core's
// place from the interface the accessor is called with.
template <CCompanionPositionObject& (*PlaceOf)(ISupports*),
          double (CCompanionPositionObject::*member)(double, bool)>
intptr_t PlaceAccessor(ISupports* iface, AccessorValue* value, int set) {
  value->number = (PlaceOf(iface).*member)(value->number, set != 0);
  return 0;
}

}  // namespace vorn::data
