// The event links of a designed object and of the objects it contains
// (depth first, each object once): the methods its events are bound to
// (function pointers to interned "class::method" names), the events bound
// to one method, linking, unlinking, and relinking when the class is
// renamed, and an event's parameter list and default body as its class
// gives them. Member names are read cut to 33 characters.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/objects/supports.h"

namespace vorn::editor {

// Names read from language objects are cut to this many characters.
inline constexpr size_t kMemberNameLength = 33;

// The name id of every function pointer an event holds.
void CollectEventHandlerIds(ISupports* object, std::vector<uint16_t>& ids);

struct EventLink {
  std::u16string reference;  // the object's reference text + "." + the event
  ISupports* object = nullptr;
  std::u16string event;
};
// Every event bound to the name id.
void CollectEventLinks(ISupports* object, uint16_t nameId, std::vector<EventLink>& links);
// Binds the event to the "class::method" name id, with the object as the
// handler's context when given.
bool LinkEvent(ISupports* object, std::u16string_view event, uint16_t nameId, ISupports* context);
// The event's state in the object's change tracking (interface 64): 0 the
// object's own value, kRoutineClassMethod its class binds it (it may be
// overridden without asking), kRoutineOverridden the object overrides
// what its class binds.
inline constexpr int kRoutineClassMethod = 2, kRoutineOverridden = 3;
int EventMemberState(ISupports* object, std::u16string_view event);
// Empties the event, or puts an overridden one back to its class's
// handler; the object counts as changed in its parent.
bool UnlinkEvent(ISupports* object, std::u16string_view event);
// Every event bound to a method of oldClass is bound to the same method of
// newClass (emptied when newClass is empty); answers whether any changed.
bool RelinkClassEvents(ISupports* object, std::u16string_view oldClass, std::u16string_view newClass);
std::u16string GetEventParameterText(ISupports* object, std::u16string_view event);
std::u16string GetEventDefaultBody(ISupports* object, std::u16string_view event);

}  // namespace vorn::editor
