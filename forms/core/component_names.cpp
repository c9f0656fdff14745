#include "forms/core/component_names.h"

#include "engine/compiler/name_table.h"
#include "engine/objects/property_bag.h"
#include <cstdio>
#include <unordered_map>
#include <vector>

#include "forms/core/form_window_base.h"
#include "platform/char_services.h"

namespace vorn {

namespace {

bool FormObjectHasMember(IControlContainer* container, uint16_t nameId) {
  IBDispatch* members = container ? GetMemberContainer(container->FormObjectOfContainer()) : nullptr;
  uint32_t memberId = 0;
  return members && members->FindMember(nameId, &memberId, 0) && memberId != 0;
}

bool Taken(std::u16string_view text, uint16_t nameId, IControlContainer* container) {
  return FormObjectHasMember(container, nameId) || (container && container->HasControlNamed(text));
}

}  // namespace

namespace {

// The name ids of base + n found so far (-1: not known yet), per base, for
// as long as the name table keeps its ids: every search starts at 1, and
// the ids of the numbers already taken need no look-up of their texts.
struct NumberedNames {
  uint32_t generation = 0;
  std::vector<int32_t> ids;
};
NumberedNames& NamesOf(const std::u16string& stem) {
  static std::unordered_map<std::u16string, NumberedNames> cache;
  NumberedNames& names = cache[stem];
  if (names.generation != NameTableGeneration()) {
    names.ids.clear();
    names.generation = NameTableGeneration();
  }
  return names;
}

void AppendNumber(std::u16string& text, uint32_t n) {
  char digits[12];
  const int count = std::snprintf(digits, sizeof digits, "%u", n);
  text.append(digits, digits + count);
}

}  // namespace

uint16_t GenerateComponentName(std::u16string_view base, IControlContainer* container, std::u16string* name) {
  std::u16string stem(base);
  if (!IsIdentifier(stem.c_str())) TextToIdentifier(stem);
  stem = UpperText(stem);
  NumberedNames& known = NamesOf(stem);
  auto* form = dynamic_cast<CDefWind*>(container);
  std::u16string candidate;
  for (uint32_t n = 1;; ++n) {
    if (known.ids.size() <= n) known.ids.resize(n + 1, -1);
    int32_t id = known.ids[n];
    const bool needText = id < 0 || (container && !form);
    if (needText) {
      candidate = stem;
      AppendNumber(candidate, n);
    }
    if (id < 0) id = known.ids[n] = NameTableFind(candidate);
    // A text the name table does not hold names nothing yet: it is free.
    if (id >= 0) {
      const bool taken = FormObjectHasMember(container, static_cast<uint16_t>(id)) ||
                         (form ? form->HasControlNameId(id) : container && container->HasControlNamed(candidate));
      if (taken) continue;
    } else {
      id = known.ids[n] = NameTableInternExact(candidate.c_str());
    }
    if (name) {
      if (!needText) {
        candidate = stem;
        AppendNumber(candidate, n);
      }
      *name = std::move(candidate);
    }
    return static_cast<uint16_t>(id);
  }
}

int NameIsTaken(std::u16string_view text, IControlContainer* container) {
  const uint16_t id = NameTableIntern(text.data(), text.size());
  return Taken(text, id, container) ? 1 : 0;
}

}  // namespace vorn
