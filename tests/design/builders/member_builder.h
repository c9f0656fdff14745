// The builder behind a row of an object's members, as the inspector runs
// it: -1 when the object has no member of that name.
#pragma once
#include <gtest/gtest.h>

#include <string_view>

#include "engine/objects/enum_props.h"
#include "engine/objects/property_bag.h"

namespace vorn::kit_tests {

inline intptr_t RunMemberBuilder(ISupports* object, std::u16string_view member) {
  ISupports* enumeratorObject = GetMemberContainer(object)->NewEnum();
  auto* members = QueryAs<IEnumProps>(enumeratorObject, kIidEnumProps);
  intptr_t result = -1;
  for (bool more = members->First(); more && !members->AtEnd(); more = members->Skip(1) != 0) {
    if (members->CurrentName(64) != member) continue;
    EXPECT_EQ(members->Builder(0), 1) << "the row has a builder";
    result = members->Builder(1);
    break;
  }
  enumeratorObject->Release();
  return result;
}

}  // namespace vorn::kit_tests
