/*
 * Finds an object's name by walking its parent's members and comparing object pointers, as the
 * object itself is not asked.
 */
#include "data/objects/companion_place.h"

#include "engine/objects/enum_props.h"
#include "engine/objects/property_bag.h"
#include "platform/char_services.h"

namespace vorn::data {

std::u16string NameInParent(ISupports* parent, ISupports* self) {
  if (!parent || !self) return {};
  IBDispatch* container = GetMemberContainer(parent);
  ISupports* enumerator = container ? container->NewEnum() : nullptr;
  auto* cursor = QueryAs<IEnumProps>(enumerator, kIidEnumProps);
  std::u16string name;
  if (cursor)
    for (bool more = cursor->First(); more && !cursor->AtEnd() && name.empty(); cursor->Skip(1)) {
      // The cell is released on each pass, matched or not. A non-empty name ends the loop, so an
      // object held under two names gets the first one met.
      CVar value = LogicalFalseCell();
      cursor->GetCurrentValue(value);
      if (value.type == kTypeObject && value.GetObject() == self) name = cursor->CurrentName(63);
      value.Release();
    }
  if (enumerator) enumerator->Release();
  for (char16_t& c : name) c = CharToLower(c);
  return name;
}

}  // namespace vorn::data
