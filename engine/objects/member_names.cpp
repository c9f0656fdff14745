#include "engine/objects/member_names.h"

#include "engine/compiler/name_table.h"
#include "engine/objects/property_bag.h"
#include "engine/services/controls.h"
#include "platform/char_services.h"

namespace vorn {

namespace {

bool HasMember(ISupports* object, uint16_t nameId) {
  IBDispatch* members = object ? GetMemberContainer(object) : nullptr;
  uint32_t memberId = 0;
  return members && members->FindMember(nameId, &memberId, 0) && memberId != 0;
}

// Taken as a member, or as a control (subform) of a control container.
bool NameTaken(ISupports* object, const std::u16string& candidate, bool subForms) {
  if (HasMember(object, NameTableIntern(candidate.data(), candidate.size()))) return true;
  return object && object->QueryInterface(kIidControlContainer) &&
         Controls().ContainerHasControlNamed(object, UpperText(candidate), subForms);
}

std::u16string Numbered(ISupports* object, std::u16string_view base, bool subForms) {
  const std::u16string stem = UpperText(base);
  for (uint32_t n = 1;; ++n) {
    const std::string digits = std::to_string(n);
    std::u16string candidate = stem + std::u16string(digits.begin(), digits.end());
    if (!NameTaken(object, candidate, subForms)) return candidate;
  }
}

}  // namespace

std::u16string UniqueMemberName(ISupports* object, std::u16string_view base) { return Numbered(object, base, false); }
std::u16string UniqueMemberName2(ISupports* object, std::u16string_view base) { return Numbered(object, base, true); }

std::u16string FreeOrUniqueMemberName(ISupports* object, std::u16string_view name) {
  const std::u16string upper = UpperText(name);
  return NameTaken(object, upper, false) ? UniqueMemberName(object, upper) : upper;
}

uint32_t FindOrNameMember(ISupports* object, std::u16string* name, std::u16string_view base) {
  std::u16string made;
  std::u16string& text = name ? *name : made;
  if (text.empty()) text = UniqueMemberName(object, base);
  IBDispatch* members = object ? GetMemberContainer(object) : nullptr;
  uint32_t memberId = 0;
  if (!members || !members->FindMember(NameTableIntern(text.data(), text.size()), &memberId, kSlotCreate)) return 0;
  return memberId;
}

}  // namespace vorn
