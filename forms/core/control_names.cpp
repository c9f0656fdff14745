/*
 * Settles what a new control is called and where it belongs, and looks after the parent's member
 * that refers to it. A constructor's parent argument becomes a container through
 * ParentContainerFromArg, its name argument an id through ControlNameIdFromArgs; both raise a
 * runtime error instead of returning a failure. The other two work on the parent's members: one
 * searches for the member holding an object, the other creates or sets it.
 */
#include "forms/core/control_names.h"

#include "engine/compiler/name_table.h"
#include "engine/interp/error_numbers.h"
#include "engine/interp/errors.h"
#include "engine/objects/property_bag.h"
#include "forms/core/container_interface.h"
#include "forms/core/form_window_base.h"
#include "platform/char_services.h"

namespace vorn {

namespace {

constexpr unsigned kErrorMemberExists = 145;
constexpr size_t kMaxFormName = 33;

// A member id of 0 counts as not found, even when the lookup itself succeeds.
bool HasMember(ISupports* object, uint16_t nameId) {
  IBDispatch* members = GetMemberContainer(object);
  uint32_t memberId = 0;
  return members && members->FindMember(nameId, &memberId, 0) && memberId != 0;
}

ISupports* ObjectOf(const VarType* cell) {
  return cell && cell->Is(kFlagObjectKind) ? cell->Ptr<ISupports>(0) : nullptr;
}

}  // namespace

int32_t ControlNameIdFromArgs(std::u16string_view className, uint32_t argc, const VarType* parent,
                              const VarType* name) {
  const std::u16string cls(className);
  // A logical second argument is treated as if it had been left out, which leads to the generated
  // name below.
  if (argc == 2 && name && (name->type == kTypeLogical)) argc = 1;
  if (argc == 0) ThrowRuntimeError(kErrorTooFewArguments, u"1");
  if (argc > 2) ThrowRuntimeError(kErrorTooManyArguments, u"2");
  ISupports* parentObject = ObjectOf(parent);
  // A second argument that is neither text nor logical also ends here without an error; past this
  // point name->View() is known to read a string.
  if (argc == 1 || !name || name->type != kTypeString)
    return NameTableInternExact(UniqueMemberName(parentObject, cls).c_str());
  const std::u16string given(name->View());
  if (UpperText(given) == UpperText(cls))
    return NameTableInternExact(UniqueMemberName(parentObject, cls).c_str());
  const uint16_t id = InternNameString(given);
  if (HasMember(parentObject, id)) ThrowRuntimeError(kErrorMemberExists, given);
  return id;
}

IControlContainer* ParentContainerFromArg(const VarType& parent) {
  if (parent.Is(kFlagCharacter)) {
    std::u16string_view text = parent.View();
    size_t start = 0;
    while (start < text.size() && text[start] == u' ') ++start;
    // The limit is applied after the leading blanks are cut and before the trailing ones: two
    // blanks and 33 letters keep all 33 letters.
    std::u16string name(text.substr(start, kMaxFormName));
    while (!name.empty() && name.back() == u' ') name.pop_back();
    const int id = NameTableFind(UpperText(name));
    if (id >= 0) {
      const int index = CDefWind::OpenWindowIndexOfKey(id);
      if (CDefWind* form = CDefWind::OpenWindowAt(index)) return form;
    }
    ThrowRuntimeError(kErrorFormMissing, name);
  }
  if (IControlContainer* container = ContainerOf(ObjectOf(&parent))) return container;
  ThrowRuntimeError(kErrorFormMissing);
}

int32_t FindPropertyNameOfObject(ISupports* parent, ISupports* object) {
  ISupports* self = parent ? parent->QueryInterface(kIidBag) : nullptr;
  auto* bag = self ? static_cast<CBDispatchBag*>(static_cast<CSupports*>(self)) : nullptr;
  if (!bag || !object) return -1;
  for (const MemberNameMap::Entry* entry : bag->NameMap().InOrder()) {
    CVar value;
    value.MakeEmpty();
    bag->GetMember(entry->value, value);
    // The comparison has to come before Release, which gives up the cell's hold on the object.
    const bool same = value.Is(kFlagObjectKind) && value.Ptr<ISupports>(0) == object;
    value.Release();
    if (same) return entry->key;
  }
  return -1;
}

void EnsureMemberRefersTo(ISupports* parent, ISupports* child, uint16_t nameId) {
  IBDispatch* members = GetMemberContainer(parent);
  if (!members || members->IsReleased()) return;
  uint32_t memberId = 0;
  if (members->FindMember(nameId, &memberId, 0) && memberId != 0) {
    CVar value;
    value.MakeEmpty();
    members->GetMember(memberId, value);
    const bool same = value.Is(kFlagObjectKind) && value.Ptr<ISupports>(0) == child;
    value.Release();
    if (same) return;
  }
  // Reached also when a member of that name holds something else; the id this lookup gives is the
  // one the child is stored under.
  if (!members->FindMember(nameId, &memberId, 8)) return;
  CVar value;
  value.MakeEmpty();
  value.SetObject(child);
  if (auto* bag = QueryAs<IBDispatchBag>(parent, kIidDispatchBag))
    bag->StoreDynamicValue(memberId, value);
  else
    members->SetMember(memberId, value);
  value.Release();
}

}  // namespace vorn
