/*
 * Walks a designed object and its children through their member enumerators and reads the function
 * pointers their events hold. One recursive walk serves the id list, the link list and the
 * relinking of a class; each passes a visitor that picks out the values it wants. Linking and
 * unlinking go by member name instead and store through the object's container or its change
 * tracking. A separate search over a single object's enumerator yields an event's parameter text
 * or default body.
 */
#include "editor/procedure_events.h"

#include <functional>
#include <set>

#include "editor/outline_parser.h"
#include "engine/compiler/name_table.h"
#include "engine/interp/exceptions.h"
#include "engine/interp/value.h"
#include "engine/objects/enum_props.h"
#include "engine/objects/member_enum.h"
#include "engine/objects/property_bag.h"

namespace vorn::editor {

namespace {

constexpr size_t kEventNameLength = kMemberNameLength;

// Visits the event members of the object and of its child objects, depth
// first and each object once; the visitor gets the member's value.
void VisitEventMembers(ISupports* object, std::set<ISupports*>& seen,
                       const std::function<void(ISupports*, const std::u16string&, const CVar&)>& visit) {
  // The insert doubles as the visited test: an object met again through another member, or through
  // a cycle of children, ends the recursion here.
  if (object == nullptr || !seen.insert(object).second) return;
  IBDispatch* container = GetMemberContainer(object);
  ISupports* enumerator = container != nullptr ? container->NewEnum() : nullptr;
  auto* cursor = QueryAs<IEnumProps>(enumerator, kIidEnumProps);
  // Children are gathered during the enumeration and entered after it, so an object's own events
  // reach the visitor before those of its children.
  std::vector<ISupports*> children;
  if (cursor != nullptr)
    for (bool more = cursor->First(); more && !cursor->AtEnd(); cursor->Skip(1)) {
      int32_t type = cursor->CurrentType();
      // Method members are visited like events. Other members matter only when the cursor says
      // they are children.
      bool event = type == kEnumTypeEvent || type == kEnumTypeMethod;
      if (!event && !cursor->IsChild()) continue;
      CVar value = LogicalFalseCell();
      // Declared inside the loop body, so the cell is released on each way out of the iteration,
      // also on the continue after a failed read.
      ReleaseCellOnExit guard{value};
      try {
        cursor->GetCurrentValue(value);
      } catch (const RuntimeError&) {
        // One unreadable member does not end the walk; the loop still steps on to the next member.
        continue;
      }
      if (event)
        visit(object, cursor->CurrentName(kEventNameLength), value);
      else if (value.type == kTypeObject)
        children.push_back(value.GetObject());
    }
  for (ISupports* child : children) VisitEventMembers(child, seen, visit);
  if (enumerator != nullptr) enumerator->Release();
}

void VisitEvents(ISupports* object, const std::function<void(ISupports*, const std::u16string&, const CVar&)>& visit) {
  std::set<ISupports*> seen;
  VisitEventMembers(object, seen, visit);
}

// The enumeration's text of one event member (its parameters or its
// default body).
std::u16string EventMemberText(ISupports* object, std::u16string_view event, bool parameters) {
  IBDispatch* container = object != nullptr ? GetMemberContainer(object) : nullptr;
  ISupports* enumerator = container != nullptr ? container->NewEnum() : nullptr;
  auto* cursor = QueryAs<IEnumProps>(enumerator, kIidEnumProps);
  std::u16string text;
  if (cursor != nullptr)
    for (bool more = cursor->First(); more && !cursor->AtEnd(); cursor->Skip(1)) {
      // Methods are passed over here, unlike in the walk above. The first event whose name matches
      // without regard to case gives the text; with no match the text stays empty.
      if (cursor->CurrentType() != kEnumTypeEvent) continue;
      if (!EqualNoCase(cursor->CurrentName(kEventNameLength), event)) continue;
      text = parameters ? cursor->ParameterText(4096) : cursor->DefaultHandlerText(4096);
      break;
    }
  if (enumerator != nullptr) enumerator->Release();
  return text;
}

}  // namespace

void CollectEventHandlerIds(ISupports* object, std::vector<uint16_t>& ids) {
  VisitEvents(object, [&](ISupports*, const std::u16string&, const CVar& value) {
    // An id is added once for each event bound to it, so a method that handles three events
    // appears three times.
    if (value.type == kTypeFunctionPointer) ids.push_back(uint16_t(value.GetFunctionPointer()));
  });
}

void CollectEventLinks(ISupports* object, uint16_t nameId, std::vector<EventLink>& links) {
  VisitEvents(object, [&](ISupports* owner, const std::u16string& event, const CVar& value) {
    if (value.type != kTypeFunctionPointer || uint16_t(value.GetFunctionPointer()) != nameId) return;
    // The designed object itself has no reference of its own: it is "form".
    std::u16string reference = ObjectReferenceText(owner, nullptr);
    if (reference.empty()) reference = u"form";
    links.push_back(EventLink{reference + u"." + event, owner, event});
  });
}

bool LinkEvent(ISupports* object, std::u16string_view event, uint16_t nameId, ISupports* context) {
  CVar handler{};
  handler.SetFunctionPointer(nameId, 0, context);
  bool done = SetMemberByName(object, event, handler);
  // The local cell is released whether or not the member took the value.
  handler.Release();
  return done;
}

int EventMemberState(ISupports* object, std::u16string_view event) {
  auto* tracking = QueryAs<IProperties>(object, kIidProperties);
  IBDispatch* container = GetMemberContainer(object);
  uint32_t id = 0;
  // 0 is also the answer when the object has no change tracking or no such member, so it does not
  // prove that the event exists.
  if (tracking == nullptr || container == nullptr || !container->FindMember(InternNameString(event), &id, 0)) return 0;
  return tracking->RoutineKind(id);
}

bool UnlinkEvent(ISupports* object, std::u16string_view event) {
  // The object's entry in its parent counts as changed, so that the
  // designer writes the object again.
  MarkChangedInParent(object);
  auto* tracking = QueryAs<IProperties>(object, kIidProperties);
  IBDispatch* container = GetMemberContainer(object);
  uint32_t id = 0;
  if (tracking != nullptr && container != nullptr && container->FindMember(InternNameString(event), &id, 0) &&
      tracking->RoutineKind(id) == kRoutineOverridden) {
    // An event the object's class binds goes back to the class's handler.
    uint64_t binding = 0;
    tracking->RestoreMethod(id, &binding);
    return true;
  }
  // Reached for events that are not overridden, also when the object has no change tracking: the
  // member gets a null value in place of its handler.
  CVar empty{};
  empty.type = kTypeNullCode;
  return SetMemberByName(object, event, empty);
}

bool RelinkClassEvents(ISupports* object, std::u16string_view oldClass, std::u16string_view newClass) {
  struct Change {
    ISupports* object;
    std::u16string event;
    std::u16string member;
  };
  std::vector<Change> changes;
  // Collected first: the members are stored after the walk, never under
  // its cursor.
  VisitEvents(object, [&](ISupports* owner, const std::u16string& event, const CVar& value) {
    if (value.type != kTypeFunctionPointer) return;
    std::u16string cls, member;
    SplitQualifiedName(uint16_t(value.GetFunctionPointer()), &cls, &member);
    // With oldClass "a" and newClass "b", an event bound to a::click is noted as "click" and later
    // bound to b::click. A handler name without a member part is left alone.
    if (!member.empty() && EqualNoCase(cls, oldClass)) changes.push_back(Change{owner, event, member});
  });
  for (const Change& c : changes) {
    if (newClass.empty())
      UnlinkEvent(c.object, c.event);
    else
      LinkEvent(c.object, c.event, InternQualifiedName(newClass, c.member), c.object);
  }
  return !changes.empty();
}

std::u16string GetEventParameterText(ISupports* object, std::u16string_view event) {
  return EventMemberText(object, event, true);
}

std::u16string GetEventDefaultBody(ISupports* object, std::u16string_view event) {
  return EventMemberText(object, event, false);
}

}  // namespace vorn::editor
