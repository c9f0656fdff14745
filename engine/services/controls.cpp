/*
 * Supplies the default control services and the pointer through which callers reach the registered
 * ones. The defaults already resolve a parent's container and choose a control's name id; creating
 * controls is left to a registered implementation.
 */
#include "engine/services/controls.h"

#include <string>

#include "engine/compiler/name_table.h"
#include "engine/interp/errors.h"
#include "engine/objects/property_bag.h"
#include "platform/char_services.h"

namespace vorn {

namespace {

// A parent that is null, not an object or without a member container has no members, so every name
// is free there. A found id of 0 also counts as absent.
bool ParentHasMember(const VarType* parent, uint16_t nameId) {
  if (!parent || !parent->Is(kFlagObjectKind)) return false;
  IBDispatch* container = GetMemberContainer(parent->Ptr<ISupports>(0));
  uint32_t id = 0;
  return container && container->FindMember(nameId, &id, 0) && id != 0;
}

IControlServices defaultServices;
IControlServices* services = &defaultServices;

}  // namespace

ISupports* IControlServices::ParentContainerFromArg(const VarType& parent) {
  // Without forms no text names an open form.
  if (parent.Is(kFlagObjectKind))
    if (ISupports* container = parent.Ptr<ISupports>(0) ? parent.Ptr<ISupports>(0)->QueryInterface(kIidControlContainer)
                                                        : nullptr)
      return container;
  ThrowRuntimeError(293);
}

int32_t IControlServices::ControlNameIdFromArgs(std::u16string_view defaultName, uint32_t argc,
                                                const VarType* parent, const VarType* name) {
  if (argc == 0) ThrowRuntimeError(58, u"1");
  if (argc > 2) ThrowRuntimeError(59, u"2");
  // -1 tells the caller that no name was given.
  if (argc < 2 || !name) return -1;
  const std::u16string base = UpperText(defaultName);
  std::u16string given;
  if (name->type == kTypeLogical) {
    given = base;
  } else if (name->type == kTypeString) {
    given = UpperText(name->View());
  } else {
    RaiseKindMismatch(kKindCharacter);
  }
  // With default name "TextLabel" and a parent that already has TEXTLABEL1, the loop rejects n = 1
  // and returns the id of TEXTLABEL2. Passing "textlabel" as text takes the same path, since both
  // sides are upper-cased.
  if (given == base) {
    for (uint32_t n = 1;; ++n) {
      const std::string digits = std::to_string(n);
      const std::u16string candidate = base + std::u16string(digits.begin(), digits.end());
      const uint16_t id = InternNameString(candidate);
      if (!ParentHasMember(parent, id)) return id;
    }
  }
  const uint16_t id = InternNameString(given);
  if (ParentHasMember(parent, id)) ThrowRuntimeError(145, given);
  return id;
}

bool IControlServices::ContainerAcceptsKind(ISupports*, int) { return false; }

ISupports* IControlServices::CreateControl(int, ISupports*, int32_t) { return nullptr; }

IControlServices& Controls() { return *services; }
void RegisterControlServices(IControlServices* s) { services = s ? s : &defaultServices; }

}  // namespace vorn
