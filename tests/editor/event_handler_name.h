// Test support: the name an event of a language object is bound to.
#pragma once
#include <string>

#include "engine/compiler/name_table.h"
#include "engine/interp/value.h"
#include "engine/objects/property_bag.h"

namespace vorn::testing_events {

// The name text of the function pointer an event holds ("" for none).
inline std::u16string HandlerName(ISupports* object, const char16_t* event) {
  CVar value{};
  value.type = kTypeLogical;
  if (!GetMemberByName(object, event, value) || value.type != kTypeFunctionPointer) return u"";
  const char16_t* text = NameTableText(uint16_t(value.GetFunctionPointer()));
  return text ? text : u"";
}

}  // namespace vorn::testing_events
