/*
 * Names are found by walking members, not from stored back references. One walk matches the object
 * by identity among its parent's members, FindMemberPath builds the dotted path, and the naming
 * walk pushes interned member names down into the values held, counting itself while it runs.
 */
#include "forms/core/name_paths.h"

#include <utility>
#include <vector>

#include "forms/core/control_base.h"
#include "engine/compiler/name_table.h"
#include "engine/interp/codeblock_text.h"
#include "engine/objects/companion.h"
#include "engine/objects/member_enum.h"
#include "engine/objects/property_bag.h"
#include "forms/core/form_window_base.h"
#include "platform/char_services.h"

namespace vorn {

namespace {

int namingDepth = 0;

// An object that answers the parent interface is not scanned further, even when that parent is
// null.
ISupports* ParentOf(ISupports* object) {
  if (auto* parent = QueryAs<IGetParent>(object, kIidGetParent)) return parent->GetParent();
  ISupports* found = nullptr;
  VisitObjectMembers(object, [&](const std::u16string& name, ISupports* value) {
    if (!IsParentMemberName(name)) return true;
    found = value;
    return false;
  });
  return found;
}

}  // namespace

std::u16string PropertyNameInParent(ISupports* object) {
  ISupports* parent = object ? ParentOf(object) : nullptr;
  std::u16string found;
  VisitObjectMembers(parent, [&](const std::u16string& name, ISupports* value) {
    // Identity decides, so of two properties holding the same object the first one visited gives
    // the name.
    if (value != object) return true;
    found = name;
    return false;
  });
  return found;
}

std::u16string ObjectPathInside(ISupports* object, ISupports* inside) {
  std::u16string path;
  if (!object || !inside || !FindMemberPath(inside, object, path)) return {};
  return path;
}

std::optional<std::u16string> AssignChildNameIds(ISupports* object) {
  if (!object || !GetMemberContainer(object)) return std::nullopt;
  ++namingDepth;
  // Lowers the count on every way out, an exception included.
  struct Lower {
    ~Lower() { --namingDepth; }
  } lower;
  // A design not running shows its data components by their companions
  // (the designer's maker; none without a designer).
  auto* run = QueryAs<IRunMode>(object, kIidRunMode);
  const bool designing = run && !run->RunMode();
  std::vector<std::pair<ICompanionPositionObject*, ISupports*>> components;
  VisitObjectMembers(object, [&](const std::u16string& name, ISupports* value) {
    if (auto* control = QueryAs<CPellanPanelObject>(value, kIidControl)) control->SetNameId(InternNameString(name));
    if (ICompanionPositionObject* position = designing && !IsParentMemberName(name) ? CompanionPositionOf(value) : nullptr) {
      const int32_t id = InternNameString(name);
      position->SetNameId(id);
      position->SetNameFromId(id);
      components.emplace_back(position, value);
    }
    return true;
  });
  // Companions are shown only after the walk has ended, so ShowCompanion never runs in the middle
  // of the enumeration and every companion already has its name.
  for (auto& [position, value] : components) position->ShowCompanion(object, true, value);
  return PropertyListText(object);
}

int ChildNamingDepth() { return namingDepth; }

}  // namespace vorn
