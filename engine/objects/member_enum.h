// Member enumeration: the cursor that every object hands out with NewEnum
// (IEnumProps, interface 6). A plain bag's cursor lists its dynamic
// properties in the name map's bucket order (designers save in this order);
// a built-in class object's cursor lists the class's events, methods and
// properties first and the dynamic properties after them. The cursor also
// decides whether a member must be written when a design is saved. Its
// member container (interface 2) is an object of the language's Enum class.
// Also the walkers that build reference texts (form.entryfield1), collect
// the objects below an object and list an object's event handlers.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/objects/enum_props.h"
#include "engine/objects/property_bag.h"

namespace vorn {

// A new enumerator over the bag (a built-in class object gets the class
// cursor too), holding its creator's reference. The first query for
// interface 2 makes its Enum object, which then holds the enumerator: the
// creator's reference passes to that object (release the Enum object).
ISupports* NewMemberEnumerator(CBDispatchBag* bag);

// Gives the Enum class its members and methods; start-up calls it once.
void RegisterEnumClass();

// The reference text of an object (form.entryfield1.rowset ...), relative
// to another object when given.
std::u16string ObjectReferenceText(ISupports* object, ISupports* relativeTo);
// Appends the reference texts of the object and of every object below it
// (child members holding objects, depth first) with the objects.
void CollectObjectNames(ISupports* object, std::vector<std::u16string>& names, std::vector<ISupports*>& objects);
// Kinds of ListEventHandlerNames.
enum : int { kHandlerNone = 0, kHandlerCodeblock = 1, kHandlerRoutine = 2, kHandlerMissingRoutine = 3 };
// The object's events (that the assignment check does not refuse), names
// cut to 33 characters, and when kinds is given the kind of each handler.
void ListEventHandlerNames(ISupports* object, std::vector<std::u16string>& names, std::vector<int>* kinds);
// Visits the members of an object that the program assigned (and the
// member "ref") whose value is an object, in member order, with their names;
// a member whose value cannot be read is passed over; visit answers false
// to stop.
void VisitObjectMembers(ISupports* object, const std::function<bool(const std::u16string&, ISupports*)>& visit);
// Whether a member name (in any case) is the link to the object's parent,
// which walks over an object's children pass over.
bool IsParentMemberName(std::u16string_view name);
// Walks the child members of start (and the member "ref") depth first; when
// the target is found, text receives the member names joined by ".".
bool FindMemberPath(ISupports* start, ISupports* target, std::u16string& text);

}  // namespace vorn
