#include "engine/objects/child_marks.h"

#include <unordered_set>
#include <vector>

#include "engine/compiler/name_table.h"
#include "engine/interp/exceptions.h"
#include "engine/interp/value.h"
#include "engine/objects/member_enum.h"
#include "engine/objects/property_bag.h"

namespace vorn {

namespace {

// The program's own object-valued properties of an object (read before
// anything changes them), each counted.
struct OwnMember {
  uint32_t id;
  ISupports* object;
};
std::vector<OwnMember> OwnObjectMembers(ISupports* object) {
  std::vector<OwnMember> members;
  IBDispatch* container = GetMemberContainer(object);
  VisitObjectMembers(object, [&](const std::u16string& name, ISupports* value) {
    const int nameId = NameTableFind(name);
    uint32_t id = 0;
    // Only the program's own properties carry marks; a class member such as
    // a reference's "ref" has none.
    if (container && nameId >= 0 && container->FindMember(static_cast<uint16_t>(nameId), &id, 0) &&
        (id & kMemberDynamicBit)) {
      value->AddRef();
      members.push_back({id, value});
    }
    return true;
  });
  return members;
}

// Each object is marked once, so that objects that hold each other end.
void MarkOnce(ISupports* object, bool recursive, std::unordered_set<ISupports*>& seen) {
  auto* bag = object ? QueryAs<IBDispatchBag>(object, kIidDispatchBag) : nullptr;
  if (!bag || !seen.insert(object).second) return;
  std::vector<OwnMember> members = OwnObjectMembers(object);
  std::vector<ISupports*> children;
  for (const OwnMember& m : members) {
    const bool owned = GetParentObject(m.object) == object;
    const uint32_t flags = bag->GetDynamicFlags(m.id);
    if (owned) {
      children.push_back(m.object);
      bag->SetDynamicFlags(m.id, flags | kSlotChild);
    } else if (flags & kSlotChild) {
      bag->SetDynamicFlags(m.id, flags & ~kSlotChild);
    }
  }
  if (recursive)
    for (ISupports* child : children) MarkOnce(child, true, seen);
  for (OwnMember& m : members) m.object->Release();
}

}  // namespace

void MarkChildProperties(ISupports* object, bool recursive) {
  std::unordered_set<ISupports*> seen;
  MarkOnce(object, recursive, seen);
}

ISupports* GetParentObject(ISupports* object) {
  CVar parent = LogicalFalseCell();
  ReleaseCellOnExit guard{parent};
  try {
    if (!ReadMemberInsideByName(object, u"parent", parent)) return nullptr;
  } catch (const RuntimeError&) {
    return nullptr;
  }
  return parent.type == kTypeObject ? parent.GetObject() : nullptr;
}

}  // namespace vorn
