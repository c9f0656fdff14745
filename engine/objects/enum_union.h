// The enumeration union: several objects shown as one (the property
// inspector over a multiple selection in a designer). It gathers each
// object's members through its member enumerator, groups them by name and
// then is a member enumerator itself: reading answers the common value (an
// empty string when the objects disagree), writing converts the value to
// each object's member type and writes every object that has the member,
// and a builder run on the first object has its effects copied to the
// others. The designers make one with NewEnumUnion.
#pragma once
#include <cstddef>

#include "engine/objects/supports.h"

namespace vorn {

// Interface 55.
struct IEnumUnion : ISupports {
  // Adds an object's members; an error empties the whole union and passes on.
  virtual void AddObject(ISupports* object) = 0;                 // 0
  virtual ISupports* GetObjectAt(size_t index) = 0;              // 1: null past the end
  // Whether the object is a union of the same objects in the same order.
  virtual bool IsSameSet(ISupports* object) = 0;                 // 2
};

// A union with no objects, holding its creator's reference.
ISupports* NewEnumUnion();

}  // namespace vorn
